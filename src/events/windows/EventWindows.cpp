#include "EventWindows.h"

#include "DatabaseError.h"
#include "DisbackEditFrm.h"
#include "EmpCertificateFra.h"
#include "EmpContractFra.h"
#include "EmpPostmoveFra.h"
#include "EmpRewardFra.h"
#include "EmpTestFra.h"
#include "EmpVacationFra.h"
#include "EmponEditFrm.h"
#include "EmponListFrm.h"
#include "Hinter.h"
#include "Operator.h"
#include "PickerFrm.h"
#include "PostmoveEditFrm.h"
#include "PostmoveListFrm.h"
#include "RewardEditFrm.h"
#include "TestEditFrm.h"
#include "TrialEditFrm.h"
#include "TrialSet.h"
#include "VacationEditFrm.h"
#include "VacationListFrm.h"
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

// "休假" of the employee list: a new leave for the current employee, saved with only OnPost and
// closing after the save.
void LeaveCurrent(TEmponListFrm& window)
{
    TEmployeeList& list = window.List();
    if (!list.DataSet().Active() || list.DataSet().IsEmpty())
        return;
    auto* editor = new TVacationEditFrm(&window);
    editor->SetViewVisible(false);
    editor->OnPost = [editor](REvent& event) {
        if (!editor->Kind().Save(event))
            return false;
        ShowInfo(QStringLiteral("数据已成功保存.\t"));
        return true;
    };
    editor->NewRecord(list.AsEmployee());
    editor->show();
}

// "休假记录": the current employee's leaves, found by his id.
void ShowLeaves(TEmponListFrm& window)
{
    TEmployeeList& list = window.List();
    if (!list.DataSet().Active() || list.DataSet().IsEmpty())
        return;
    auto* leaves = new TVacationListFrm(MainForm());
    leaves->show();
    leaves->ShowForCode(list.CodeFld->AsString(), list.IdFld->AsInteger());
}

// "离职" of the employee list, for an employee who has not left: a new departure, saved through the
// list so that his row shows it.
void DepartCurrent(TEmponListFrm& window)
{
    TEmployeeList& list = window.List();
    if (!list.DataSet().Active() || list.DataSet().IsEmpty() || !list.DisDateFld->IsNull())
        return;
    TDisbackEditFrm* editor = TDisbackEditFrm::SavingThrough(
        &window, [&list](REmpback& departure) { return list.PostDeparture(departure); });
    editor->NewRecord(list.AsEmployee());
    editor->show();
}

// The profile's "离职" (a new departure) and "修改" (the one the employee is away on, read whole, as
// the profile holds only part of it).
void EditProfileDeparture(QWidget* owner, const REmployees& employees,
                          const std::function<bool(REmpback&)>& save)
{
    REvent departure;
    if (employees.Empback.Id > 0 && !TEmpbackKind().LoadDeparture(employees.Empback.Id, departure)) {
        ShowInfo(QStringLiteral("该离职记录不存在或已被删除."));
        return;
    }
    TDisbackEditFrm* editor = TDisbackEditFrm::SavingThrough(owner, save);
    if (employees.Empback.Id > 0)
        editor->EditDeparture(MembersOf<REmpback>().FromEvent(departure));
    else
        editor->NewRecord(employees.Employee);
    editor->show();
}

// The profile's "建立" and "修改" of "试用记录": the probation editor, saving with OnPost alone and
// closing after the save. An employee's probation row may hold no more than his confirmation date,
// which "建立" then keeps.
void EditProfileTrial(QWidget* owner, const REmployees& employees,
                      const std::function<void(const REmpTrial&)>& saved)
{
    auto* editor = new TTrialEditFrm(owner);
    editor->SetViewVisible(false);
    editor->OnPost = [editor, saved](REvent& event) {
        if (!editor->Kind().Save(event))
            return false;
        saved(MembersOf<REmpTrial>().FromEvent(event));
        return true;
    };
    if (employees.Trial.TryId > 0) {
        editor->ShowRecord(MembersOf<REmpTrial>().ToEvent(employees.Trial));
        editor->EditActionExecute();
    } else {
        editor->NewRecord(employees.Employee);
    }
    editor->show();
}

// The profile's "删除" of "试用记录", confirmed there.
bool DropProfileTrial(const REmployee& employee)
{
    if (!CurrentOperator().RequireRight(TTrialKind::DeleteRightCode, false))
        return false;
    try {
        if (TTrialSet::Delete(employee.Id))
            return true;
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return false;
    }
    ShowInfo(QStringLiteral("操作失败, 数据不完整或其它未知原因."));
    return false;
}

} // namespace

void NewEventOfCurrent(TEmponListFrm& window, const std::function<TEventEditFrm*(QWidget* owner)>& create)
{
    TEmployeeList& list = window.List();
    if (!list.DataSet().Active() || list.DataSet().IsEmpty())
        return;
    TEventEditFrm* editor = create(&window);
    editor->SetViewVisible(false);
    editor->NewRecord(list.AsEmployee());
    editor->show();
}

void RegisterEventWindows()
{
    TEmponEditFrm::SetSectionFactory(QStringLiteral("合同管理"),
                                     [](QWidget* parent) { return new TEmpContractFra(parent); });
    TEmponListFrm::SetReminders([] {
        QList<std::pair<QString, RWhere>> nodes;
        for (const THinter::RReminder& reminder : THinter().Reminders()) {
            RWhere status;
            status.Apply = reminder.Apply;
            nodes.append({reminder.Text, status});
        }
        return nodes;
    });
    TEmponEditFrm::SetSectionFactory(QStringLiteral("证照资料"),
                                     [](QWidget* parent) { return new TEmpCertificateFra(parent); });
    TEmponEditFrm::SetSectionFactory(QStringLiteral("调职记录"),
                                     [](QWidget* parent) { return new TEmpPostmoveFra(parent); });
    TEmponEditFrm::SetSectionFactory(QStringLiteral("考核情况"),
                                     [](QWidget* parent) { return new TEmpTestFra(parent); });
    TEmponEditFrm::SetSectionFactory(QStringLiteral("休假记录"),
                                     [](QWidget* parent) { return new TEmpVacationFra(parent); });
    TEmponListFrm::SetCommand(QStringLiteral("调职"), TransferCurrent);
    TEmponListFrm::SetCommand(QStringLiteral("休假"), LeaveCurrent);
    TEmponListFrm::SetCommand(QStringLiteral("休假记录"), ShowLeaves);
    TEmponEditFrm::SetSectionFactory(QStringLiteral("奖惩记录"),
                                     [](QWidget* parent) { return new TEmpRewardFra(parent); });
    TEmponListFrm::SetCommand(QStringLiteral("奖惩"), [](TEmponListFrm& window) {
        NewEventOfCurrent(window, [](QWidget* owner) { return new TRewardEditFrm(owner); });
    });
    TEmponListFrm::SetCommand(QStringLiteral("考核"), [](TEmponListFrm& window) {
        NewEventOfCurrent(window, [](QWidget* owner) { return new TTestEditFrm(owner); });
    });
    TEmponListFrm::SetCommand(QStringLiteral("调职记录"), ShowTransfers);
    TEmponListFrm::SetCommand(QStringLiteral("离职"), DepartCurrent);
    TEmponEditFrm::SetDepartureEditor(EditProfileDeparture);
    TEmponEditFrm::SetTrialSection({EditProfileTrial, DropProfileTrial});
    RegisterToolPicker();
}
