/*
 * The default constructor shares one reward kind between the base list and the reward where
 * conditions. CreateEditor opens reward editors on that kind.
 */
#include "RewardList.h"

#include "RewardEditFrm.h"

TRewardList::TRewardList() : TRewardList(std::make_shared<TRewardKind>()) {}

TRewardList::TRewardList(const std::shared_ptr<const TEventKind>& kind)
    : TEventList(kind, std::make_unique<TRewardWhere>(kind))
{
}

TEventEditFrm* TRewardList::CreateEditor(QWidget* owner) const
{
    return new TRewardEditFrm(KindPtr(), owner);
}
