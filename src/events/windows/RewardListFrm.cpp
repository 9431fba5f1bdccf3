/*
 * Hosts a new reward list in the generic event list window.
 */
#include "RewardListFrm.h"

TRewardListFrm::TRewardListFrm(QWidget* owner) : TEventListFrm(std::make_unique<TRewardList>(), owner)
{
    setObjectName(QStringLiteral("RewardListFrm"));
}
