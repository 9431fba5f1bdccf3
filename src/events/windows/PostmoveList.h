#pragma once

#include "EventList.h"
#include "PostmoveSet.h"

// The job transfers of a list window or a profile frame; its editors are transfer editors.
class TPostmoveList : public TEventList
{
public:
    TPostmoveList();

    TPostmoveWhere& Where() { return static_cast<TPostmoveWhere&>(TEventList::Where()); }

protected:
    TEventEditFrm* CreateEditor(QWidget* owner) const override;

private:
    explicit TPostmoveList(const std::shared_ptr<const TEventKind>& kind);
};
