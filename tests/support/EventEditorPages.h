#pragma once

#include "EventEditFrm.h"
#include "EventListFrm.h"
#include "ReportCapture.h"
#include "TestWidgets.h"

#include <QStackedWidget>

// Whether an event editor has its first view page in front (rather than an edit page).
inline bool OnViewPage(QWidget& editor)
{
    return Child<QStackedWidget>(editor, "Pages1")->currentWidget() == Child<QWidget>(editor, "pnlView1");
}

// "打印" of an event list window, or with a key "打印" of an editor opened on that event from the
// list; what was printed. Removes the modal hook it sets.
inline TPrintedReport PrintFromList(TEventListFrm& window, int key = 0)
{
    TPrintedReport report;
    CapturePrinting(report);
    if (key > 0) {
        window.List().LocateKey(key);
        TestWidgets::Trigger(*window.List().EditCurrent(), "PrintAction1");
    } else {
        TestWidgets::Trigger(window, "PrintAction1");
    }
    SetModalHook(nullptr);
    return report;
}
