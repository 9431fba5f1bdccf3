#pragma once

#include "EventListFrm.h"
#include "TrialList.h"

// "试用记录": the probation records; every condition is in view.
class TTrialListFrm : public TEventListFrm
{
    Q_OBJECT

public:
    explicit TTrialListFrm(QWidget* owner = MainForm());

    TTrialList& List() { return static_cast<TTrialList&>(TEventListFrm::List()); }
};
