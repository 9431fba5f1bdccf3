#pragma once

#include "EventListFrm.h"
#include "VacationList.h"

// "休假记录": the leaves, with the sum of their leave days under the grid. Every condition is in
// view: the panel does not fold.
class TVacationListFrm : public TEventListFrm
{
    Q_OBJECT

public:
    explicit TVacationListFrm(QWidget* owner = MainForm());

    TVacationList& List() { return static_cast<TVacationList&>(TEventListFrm::List()); }
};
