#pragma once

#include "EmpEventFra.h"
#include "RewardList.h"

// The profile's "奖惩记录": the employee's rewards and punishments.
class TEmpRewardFra : public TEmpEventFra
{
    Q_OBJECT

public:
    explicit TEmpRewardFra(QWidget* parent = nullptr);

    // The reward list window, listing every reward and punishment.
    void QueryRecords() override;
};
