#pragma once

#include "EventList.h"
#include "RewardSet.h"

// The rewards and punishments of a list window or a profile frame; its editors are reward editors.
class TRewardList : public TEventList
{
public:
    TRewardList();

    TRewardWhere& Where() { return static_cast<TRewardWhere&>(TEventList::Where()); }

protected:
    TEventEditFrm* CreateEditor(QWidget* owner) const override;

private:
    explicit TRewardList(const std::shared_ptr<const TEventKind>& kind);
};
