#pragma once

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QtGlobal>

// The named control of a window; a missing one ends the test run, as the window is then wrong.
template <class T> T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// What a user does with a window's named controls; named here, so that tests with helpers of their
// own keep them.
namespace TestWidgets {

inline void Click(QWidget& window, const char* button)
{
    Child<QPushButton>(window, button)->click();
}

inline void Trigger(QWidget& window, const char* action)
{
    Child<QAction>(window, action)->trigger();
}

// The text a named text box shows.
inline QString Shown(QWidget& window, const char* box)
{
    return Child<QLineEdit>(window, box)->text();
}

} // namespace TestWidgets
