#pragma once

#include "TestWidgets.h"

#include <QStackedWidget>

// Whether an event editor has its first view page in front (rather than an edit page).
inline bool OnViewPage(QWidget& editor)
{
    return Child<QStackedWidget>(editor, "Pages1")->currentWidget() == Child<QWidget>(editor, "pnlView1");
}
