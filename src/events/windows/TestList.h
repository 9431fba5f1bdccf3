#pragma once

#include "EventList.h"
#include "TestSet.h"

// The assessments of a list window or a profile frame; its editors are assessment editors.
class TTestList : public TEventList
{
public:
    TTestList();

    TTestWhere& Where() { return static_cast<TTestWhere&>(TEventList::Where()); }

protected:
    TEventEditFrm* CreateEditor(QWidget* owner) const override;

private:
    explicit TTestList(const std::shared_ptr<const TEventKind>& kind);
};
