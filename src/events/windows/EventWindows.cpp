#include "EventWindows.h"

#include "EmpPostmoveFra.h"
#include "EmponEditFrm.h"
#include "EmponListFrm.h"
#include "PostmoveEditFrm.h"
#include "PostmoveListFrm.h"
#include "qxLib.h"

namespace {

// "调职" of the employee list: a new transfer for the current employee, saved with only OnPost
// and closing after the save; the row then shows where the transfer left him.
void TransferCurrent(TEmponListFrm& window)
{
    TEmployeeList& list = window.List();
    if (!list.DataSet().Active() || list.DataSet().IsEmpty())
        return;
    auto* editor = new TPostmoveEditFrm(&window);
    editor->SetViewVisible(false);
    editor->OnPost = [&list, editor](REvent& event) {
        if (!editor->Kind().Save(event))
            return false;
        REmployee moved;
        if (TEmployeeSet::LoadEmployee(event.EmpId, moved))
            list.MirrorDuty(moved);
        ShowInfo(QStringLiteral("数据已成功保存.\t"));
        return true;
    };
    editor->NewRecord(list.AsEmployee());
    editor->show();
}

// "调职记录": the current employee's transfers, found by his id, so that a code that is part of
// another's does not bring that one's transfers too.
void ShowTransfers(TEmponListFrm& window)
{
    TEmployeeList& list = window.List();
    if (!list.DataSet().Active() || list.DataSet().IsEmpty())
        return;
    auto* transfers = new TPostmoveListFrm(MainForm());
    transfers->show();
    transfers->ShowForCode(list.CodeFld->AsString(), list.IdFld->AsInteger());
}

} // namespace

void RegisterEventWindows()
{
    TEmponEditFrm::SetSectionFactory(QStringLiteral("调职记录"),
                                     [](QWidget* parent) { return new TEmpPostmoveFra(parent); });
    TEmponListFrm::SetCommand(QStringLiteral("调职"), TransferCurrent);
    TEmponListFrm::SetCommand(QStringLiteral("调职记录"), ShowTransfers);
}
