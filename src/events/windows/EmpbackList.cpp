/*
 * An event list of departures whose delete and return actions work on the departure's return. It
 * creates departure editors and wires their return callbacks to PostReturn and DropReturn. After
 * the kind saves or undoes a return, it mirrors the changed event into the list's row.
 */
#include "EmpbackList.h"

#include "DisbackEditFrm.h"
#include "qxLib.h"

TEmpbackList::TEmpbackList() : TEmpbackList(std::make_shared<TEmpbackKind>()) {}

TEmpbackList::TEmpbackList(const std::shared_ptr<const TEventKind>& kind)
    : TEventList(kind, std::make_unique<TEmpbackWhere>(kind))
{
}

TEventEditFrm* TEmpbackList::CreateEditor(QWidget* owner) const
{
    return new TDisbackEditFrm(KindPtr(), owner);
}

void TEmpbackList::Wire(TEventEditFrm& editor)
{
    TEventList::Wire(editor);
    if (auto* departures = qobject_cast<TDisbackEditFrm*>(&editor)) {
        departures->OnPostBack = [this](REvent& event) { return PostReturn(event); };
        departures->OnDropBack = [this](REvent& event) { return DropReturn(event); };
    }
}

void TEmpbackList::RemoveCurrent()
{
    if (!DataSet().Active() || DataSet().IsEmpty())
        return;
    REvent event = AsEvent();
    if (!Departures().ConfirmUndoReturn(event))
        return;
    bool undone = false;
    try {
        // A database error shows its message and ends here; a plain false shows the kind's
        // delete-failed text instead.
        undone = DropReturn(event);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    if (!undone)
        ShowInfo(Kind().DeleteFailedText);
}

bool TEmpbackList::PostReturn(REvent& event)
{
    if (!Departures().SaveReturn(event))
        return false;
    MirrorRow(event);
    return true;
}

bool TEmpbackList::DropReturn(REvent& event)
{
    // The row is located by id first so the mirrored change lands on it; if no row has that id,
    // nothing is undone.
    if (!LocateKey(event.Id) || !Departures().UndoReturn(event))
        return false;
    MirrorRow(event);
    return true;
}
