#pragma once

#include "EventListFrm.h"
#include "TrainList.h"

// "培训记录": the training records; "设置" also opens the organisations and the courses.
class TTrainListFrm : public TEventListFrm
{
    Q_OBJECT

public:
    explicit TTrainListFrm(QWidget* owner = MainForm());

    TTrainList& List() { return static_cast<TTrainList&>(TEventListFrm::List()); }
};
