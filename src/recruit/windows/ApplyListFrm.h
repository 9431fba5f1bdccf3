/*
 * Interview list window whose list is a TZpapplyList.
 */
#pragma once

#include "EventListFrm.h"
#include "ZpapplyList.h"

// "面试记录": the interviews.
class TApplyListFrm : public TEventListFrm
{
    Q_OBJECT

public:
    explicit TApplyListFrm(QWidget* owner = MainForm());

    // The cast holds because the only constructor passes a TZpapplyList.
    TZpapplyList& List() { return static_cast<TZpapplyList&>(TEventListFrm::List()); }
};
