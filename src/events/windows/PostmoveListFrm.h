#pragma once

#include "EventListFrm.h"
#include "PostmoveList.h"

// "调职查询": the job transfers, with the count of this month's as a link.
class TPostmoveListFrm : public TEventListFrm
{
    Q_OBJECT

public:
    explicit TPostmoveListFrm(QWidget* owner = MainForm());

    TPostmoveList& List() { return static_cast<TPostmoveList&>(TEventListFrm::List()); }
};
