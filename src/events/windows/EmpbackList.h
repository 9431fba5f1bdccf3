#pragma once

#include "EmpbackSet.h"
#include "EventList.h"

// The departures of the departure list window; its editors are departure editors with all six
// callbacks. "删除" withdraws a return.
class TEmpbackList : public TEventList
{
public:
    TEmpbackList();

    TEmpbackWhere& Where() { return static_cast<TEmpbackWhere&>(TEventList::Where()); }

    // CanUndoReturn and the confirmation, then the current row's return goes; a failure says so.
    void RemoveCurrent() override;
    void Wire(TEventEditFrm& editor) override;

    // The return's callbacks: SaveReturn and UndoReturn; the row follows only what succeeded.
    bool PostReturn(REvent& event);
    bool DropReturn(REvent& event);

protected:
    TEventEditFrm* CreateEditor(QWidget* owner) const override;

private:
    explicit TEmpbackList(const std::shared_ptr<const TEventKind>& kind);
    const TEmpbackKind& Departures() const { return static_cast<const TEmpbackKind&>(Kind()); }
};
