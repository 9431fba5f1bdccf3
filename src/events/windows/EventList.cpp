/*
 * Carries out the user's operations on a list of events and serves the editors it opens. AddNew
 * and EditCurrent create an editor, Wire binds its four callbacks to this list and records it, and
 * then the editor is filled and shown. The editor's save, move and delete come back through
 * PostRecord, MoveFrom and DropRecord, which keep the dataset's rows in step. The destructor
 * deletes the editors still open, since their callbacks hold this list.
 */
#include "EventList.h"

#include "DatabaseError.h"
#include "EmpPickFrm.h"
#include "EventEditFrm.h"
#include "Operator.h"
#include "ProjRep.h"
#include "qxLib.h"

TEventList::TEventList(std::shared_ptr<const TEventKind> kind, std::unique_ptr<TEventWhere> where)
    : TEventSet(std::move(kind), std::move(where))
{
}

TEventList::~TEventList()
{
    // The QPointer of an editor already destroyed is null, and deleting null does nothing.
    for (const QPointer<TEventEditFrm>& editor : FEditors)
        delete editor.data();
}

TEventEditFrm* TEventList::CreateEditor(QWidget* owner) const
{
    return new TEventEditFrm(KindPtr(), owner);
}

void TEventList::Wire(TEventEditFrm& editor)
{
    editor.OnPost = [this](REvent& event) { return PostRecord(event); };
    editor.OnPrev = [this](REvent& event) { return PriorRecord(event); };
    editor.OnNext = [this](REvent& event) { return NextRecord(event); };
    editor.OnDrop = [this](REvent& event) { return DropRecord(event); };
    // Entries of destroyed editors are dropped first, so the list does not grow with every editor
    // ever opened.
    FEditors.removeIf([](const QPointer<TEventEditFrm>& e) { return e.isNull(); });
    FEditors << &editor;
}

QList<TEventEditFrm*> TEventList::Editors() const
{
    QList<TEventEditFrm*> editors;
    for (const QPointer<TEventEditFrm>& editor : FEditors) {
        if (editor)
            editors << editor.data();
    }
    return editors;
}

void TEventList::AddNew()
{
    if (Kind().AddRight != TEventKind::NoRight && !CurrentOperator().RequireRight(Kind().AddRight, false))
        return;
    REmployee employee;
    if (TEmpPickFrm::Execute(0, employee, FOwner))
        AddFor(employee);
}

TEventEditFrm* TEventList::AddFor(const REmployee& employee)
{
    TEventEditFrm* editor = CreateEditor(FOwner);
    Wire(*editor);
    editor->NewRecord(employee);
    editor->show();
    return editor;
}

TEventEditFrm* TEventList::EditCurrent()
{
    TEventEditFrm* editor = CreateEditor(FOwner);
    Wire(*editor);
    editor->ShowRecord(AsEvent());
    editor->show();
    return editor;
}

void TEventList::RemoveCurrent()
{
    if (!DataSet().Active() || DataSet().IsEmpty())
        return;
    if (Kind().DeleteRight != TEventKind::NoRight &&
        !CurrentOperator().RequireRight(Kind().DeleteRight, false))
        return;
    if (!ConfirmListDelete())
        return;
    try {
        // The row goes only when the kind reports the event deleted; a database error is shown
        // instead.
        if (Kind().Delete(KeyFld->AsInteger()))
            DataSet().Delete();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

bool TEventList::ConfirmListDelete() const
{
    // Otherwise the kind's text gets the row's EmpName through arg, and only Ok, not the default
    // Cancel, goes on.
    if (Kind().ListDeleteConfirmText.isEmpty())
        return ConfirmDelete();
    const QString question =
        Kind().ListDeleteConfirmText.arg(DataSet().FieldByName(QStringLiteral("EmpName")).AsString());
    return Prompter().Ask(TPrompter::Question, question, TPrompter::Ok | TPrompter::Cancel,
                          TPrompter::Cancel) == TPrompter::Ok;
}

void TEventList::PrintList(const QList<TPrintedColumn>& columns)
{
    TProjRep::ShowReports(ReportDataSets(), Kind().ListReportGroup, Kind().ListCaption, FOwner, columns);
}

void TEventList::PrintRecord(const std::shared_ptr<const TEventKind>& kind, int key, QWidget* owner)
{
    TEventSet one(kind);
    if (one.Where().IdFld)
        one.Where().IdFld->SetAsInteger(key);
    one.OpenWhere();
    TProjRep::ShowReports({&one.DataSet()}, kind->RecordReportGroup, kind->EditorCaption, owner);
}

bool TEventList::PostRecord(REvent& event)
{
    if (!Kind().Save(event))
        return false;
    MirrorRow(event);
    return true;
}

bool TEventList::MoveFrom(REvent& event, int distance)
{
    TDataSet& rows = DataSet();
    if (!rows.Active() || rows.IsEmpty())
        return false;
    // When the event's row is found, the cursor moves by distance from it, e.g. -1 from the third
    // row to the second; when it is not found, the cursor stays put. Either way event becomes the
    // cursor's row.
    if (LocateKey(event.Id))
        rows.MoveBy(distance);
    event = AsEvent();
    return true;
}

bool TEventList::PriorRecord(REvent& event)
{
    return MoveFrom(event, -1);
}

bool TEventList::NextRecord(REvent& event)
{
    return MoveFrom(event, 1);
}

bool TEventList::DropRecord(REvent& event)
{
    // An unlisted event is not deleted at all; after the kind's delete, the row LocateKey moved to
    // is removed.
    if (!LocateKey(event.Id) || !Kind().Delete(event.Id))
        return false;
    DataSet().Delete();
    return true;
}
