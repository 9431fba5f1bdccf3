#pragma once

#include "EventList.h"
#include "TrialSet.h"

// The probation records of the list window; its editors are probation editors.
class TTrialList : public TEventList
{
public:
    TTrialList();

    TTrialWhere& Where() { return static_cast<TTrialWhere&>(TEventList::Where()); }

    // Nothing on an empty list.
    TEventEditFrm* EditCurrent() override;

protected:
    TEventEditFrm* CreateEditor(QWidget* owner) const override;

private:
    explicit TTrialList(const std::shared_ptr<const TEventKind>& kind);
};
