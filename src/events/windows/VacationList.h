#pragma once

#include "EventList.h"
#include "VacationSet.h"

// The leaves of a list window or a profile frame; its editors are leave editors.
class TVacationList : public TEventList
{
public:
    TVacationList();

    TVacationWhere& Where() { return static_cast<TVacationWhere&>(TEventList::Where()); }

protected:
    TEventEditFrm* CreateEditor(QWidget* owner) const override;

private:
    explicit TVacationList(const std::shared_ptr<const TEventKind>& kind);
};
