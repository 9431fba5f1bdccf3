/*
 * A profile section for one employee's rewards and punishments; querying opens the reward list
 * window owned by the main form.
 */
#include "EmpRewardFra.h"

#include "RewardListFrm.h"

TEmpRewardFra::TEmpRewardFra(QWidget* parent) : TEmpEventFra(std::make_unique<TRewardList>(), parent)
{
    setObjectName(QStringLiteral("EmpRewardFra"));
}

void TEmpRewardFra::QueryRecords()
{
    auto* window = new TRewardListFrm(MainForm());
    window->StartUp();
}
