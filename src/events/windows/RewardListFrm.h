#pragma once

#include "EventListFrm.h"
#include "RewardList.h"

// "奖惩记录": the rewards and punishments, with the count of this month's as a link.
class TRewardListFrm : public TEventListFrm
{
    Q_OBJECT

public:
    explicit TRewardListFrm(QWidget* owner = MainForm());

    TRewardList& List() { return static_cast<TRewardList&>(TEventListFrm::List()); }
};
