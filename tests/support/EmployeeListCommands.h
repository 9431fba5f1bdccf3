#pragma once

#include "EmponListFrm.h"
#include "TestWidgets.h"

#include <QApplication>

// The editor that a personnel command of the employee list opens for the employee: the list is
// started, the employee made current and the action triggered; nullptr when he is not listed or
// no such editor opened.
template <class E> E* EditorOfCommand(TEmponListFrm& window, int empId, const char* action)
{
    window.StartUp();
    if (!window.List().DataSet().Locate(QStringLiteral("Id"), empId))
        return nullptr;
    TestWidgets::Trigger(window, action);
    return window.findChild<E*>();
}

// The shown top-level window of that class, such as a list a command opened on its own.
template <class W> W* ShownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<W*>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}
