#pragma once

#include "EventListFrm.h"
#include "TestList.h"

// "考核记录": the assessments, with "选项" for the assessment's pick lists.
class TTestListFrm : public TEventListFrm
{
    Q_OBJECT

public:
    explicit TTestListFrm(QWidget* owner = MainForm());

    TTestList& List() { return static_cast<TTestList&>(TEventListFrm::List()); }
};
