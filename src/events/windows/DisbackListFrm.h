#pragma once

#include "EmpbackList.h"
#include "EventListFrm.h"

// "离职记录": the departures with their returns, with this month's departures and returns as links.
class TDisbackListFrm : public TEventListFrm
{
    Q_OBJECT

public:
    explicit TDisbackListFrm(QWidget* owner = MainForm());

    TEmpbackList& List() { return static_cast<TEmpbackList&>(TEventListFrm::List()); }
};
