#pragma once

#include "EventList.h"
#include "ZpapplySet.h"

// The interviews of the interview list window; its editors are interview editors.
class TZpapplyList : public TEventList
{
public:
    TZpapplyList();

    TZpapplyWhere& Where() { return static_cast<TZpapplyWhere&>(TEventList::Where()); }

    // Nothing on an empty list.
    TEventEditFrm* EditCurrent() override;

protected:
    TEventEditFrm* CreateEditor(QWidget* owner) const override;

private:
    explicit TZpapplyList(const std::shared_ptr<const TEventKind>& kind);
};
