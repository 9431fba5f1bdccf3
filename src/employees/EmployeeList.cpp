/*
 * Runs the employee list's commands and keeps its rows in step with the database. New, Open and
 * Import go through callbacks that may be unset, then show a "not finished" notice. Each Post or
 * Drop method first saves through its Save, Cancel or Delete call and mirrors the values into the
 * list only when that succeeds, so the grid shows the saved state without reloading. MirrorInto is
 * the shared path: find the row by Id, edit it (or append one when asked), run the writer, post.
 */
#include "EmployeeList.h"

#include "Operator.h"
#include "qxLib.h"

namespace {

const QString NotFinished = QStringLiteral("此功能尚未完成.");

} // namespace

void TEmployeeList::New()
{
    if (!OpenNewEditor) {
        ShowInfo(NotFinished);
        return;
    }
    OpenNewEditor(*this);
}

void TEmployeeList::Open()
{
    // An inactive or empty list has no current employee to open.
    if (!DataSet().Active() || DataSet().IsEmpty())
        return;
    if (!OpenEditor) {
        ShowInfo(NotFinished);
        return;
    }
    OpenEditor(*this, AsEmployees());
}

bool TEmployeeList::Delete()
{
    if (!DataSet().Active() || DataSet().IsEmpty())
        return false;
    const QString text = QStringLiteral("\r\n您确定要删除%1的所有信息吗?").arg(NameFld->AsString());
    // Cancel is the default button, so pressing Enter does not delete.
    if (Prompter().Ask(TPrompter::Warning, text, TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) !=
        TPrompter::Ok)
        return false;
    return DropEmployee(IdFld->AsInteger());
}

void TEmployeeList::Import()
{
    if (!CurrentOperator().RequireRight(ImportRight, false))
        return;
    if (!ImportEmployees) {
        ShowInfo(NotFinished);
        return;
    }
    // The list is reopened only when the import reports success.
    if (ImportEmployees(*this))
        OpenWhere();
}

QList<TDataSet*> TEmployeeList::ReportDataSets()
{
    // The Where record is updated before its data set is handed to the report with the list.
    Where().UpdateRecord();
    return {&DataSet(), &Where().DataSet()};
}

bool TEmployeeList::PostEmployee(REmployee& employee)
{
    if (!SaveEmployee(employee))
        return false;
    // The only mirror that appends: a newly saved employee missing from the list gets a row.
    MirrorInto(
        employee.Id, [&] { SetAsEmployee(employee); }, true);
    return true;
}

bool TEmployeeList::PostOtherInfo(const REmployee& e)
{
    if (!SaveOtherInfo(e))
        return false;
    MirrorInto(e.Id, [&] {
        MiliviceFld->SetAsString(e.Milivice);
        StatureFld->SetAsInteger(e.Stature);
        BloodtypeFld->SetAsString(e.Bloodtype);
        ReligionFld->SetAsString(e.Religion);
        SchoolFld->SetAsString(e.School);
        GraduateDateFld->SetValue(e.GraduateDate);
        DegreeFld->SetAsString(e.Degree);
        SpecialtyFld->SetAsString(e.Specialty);
        BiographyFld->SetAsString(e.Biography);
        SocialRelationFld->SetAsString(e.SocialRelation);
        RewardsFld->SetAsString(e.Rewards);
        TechtitlesFld->SetAsString(e.Techtitles);
        TrainingFld->SetAsString(e.Training);
        YangBaoIdFld->SetAsString(e.YangBaoId);
        YiBaoIdFld->SetAsString(e.YiBaoId);
    });
    return true;
}

bool TEmployeeList::PostCustomFields(const REmployee& e)
{
    if (!SaveCustomFields(e))
        return false;
    MirrorInto(e.Id, [&] {
        OtherNoteFld->SetAsString(e.OtherNote);
        const QList<TField*> texts = CustomTextFields();
        for (int i = 0; i < texts.size(); ++i)
            texts[i]->SetAsString(e.*REmployee::CustomTexts()[i]);
        const QList<TField*> numbers = CustomNumberFields();
        for (int i = 0; i < numbers.size(); ++i)
            numbers[i]->SetValue(e.*REmployee::CustomNumbers()[i]);
        const QList<TField*> dates = CustomDateFields();
        for (int i = 0; i < dates.size(); ++i)
            dates[i]->SetValue(e.*REmployee::CustomDates()[i]);
    });
    return true;
}

bool TEmployeeList::PostJoinInfo(const REmpjoin& j)
{
    if (!SaveJoinInfo(j))
        return false;
    // The code is written by the same statement; the row shows it too.
    MirrorInto(j.EmpId, [&] {
        CodeFld->SetAsString(j.Code);
        JoindateFld->SetValue(j.JoinDate);
        ComeFromFld->SetAsString(j.ComeFrom);
        EmployTypeFld->SetAsString(j.EmployType);
    });
    return true;
}

bool TEmployeeList::PostWageInfo(const REmpjoin& j)
{
    if (!SaveWageInfo(j))
        return false;
    MirrorInto(j.EmpId, [&] { BankIdFld->SetAsString(j.BankId); });
    return true;
}

bool TEmployeeList::PostDeparture(REmpback& departure)
{
    if (!SaveDeparture(departure))
        return false;
    MirrorDeparture(departure);
    return true;
}

bool TEmployeeList::DropDeparture(const REmpback& departure)
{
    if (!CancelDeparture(departure))
        return false;
    MirrorDepartureCancelled(departure.EmpId);
    return true;
}

bool TEmployeeList::DropEmployee(int id)
{
    if (!DeleteEmployee(id))
        return false;
    // The list row is removed only after the database delete succeeded and the row is found.
    if (LocateEmployee(id))
        DataSet().Delete();
    return true;
}

bool TEmployeeList::PriorEmployee(REmployees& employees)
{
    return MoveFrom(employees, -1);
}

bool TEmployeeList::NextEmployee(REmployees& employees)
{
    return MoveFrom(employees, 1);
}

void TEmployeeList::MirrorDeparture(const REmpback& departure)
{
    MirrorInto(departure.EmpId, [&] {
        JoutIdFld->SetAsInteger(departure.Id);
        DisDateFld->SetValue(departure.Disdate);
        DisTypeFld->SetAsString(departure.Distype);
        DismarksFld->SetAsString(departure.Dismarks);
        DismanFld->SetAsString(departure.Disman);
    });
}

void TEmployeeList::MirrorDepartureCancelled(int empId)
{
    MirrorInto(empId, [&] {
        // Clearing these fields shows the employee as not departed.
        for (TField* field : {JoutIdFld, DisDateFld, DisTypeFld, DismarksFld, DismanFld})
            field->Clear();
    });
}

void TEmployeeList::MirrorTrial(const REmpTrial& trial)
{
    MirrorInto(trial.EmpId, [&] {
        // The probation id shown is the employee's Id.
        TryIdFld->SetAsInteger(trial.EmpId);
        TryJobFld->SetAsString(trial.TryJob);
        TryDate1Fld->SetValue(trial.TryDate1);
        TryDate2Fld->SetValue(trial.TryDate2);
        TryWageFld->SetAsFloat(trial.TryWage);
        TryPlanFld->SetAsString(trial.TryPlan);
        TestDateFld->SetValue(trial.TestDate);
        TestmanFld->SetAsString(trial.Testman);
        TryResultFld->SetAsString(trial.TryResult);
    });
}

void TEmployeeList::MirrorTrialDeleted(int empId)
{
    MirrorInto(empId, [&] {
        for (TField* field : {TryIdFld, TryJobFld, TryDate1Fld, TryDate2Fld, TryWageFld, TryPlanFld,
                              TestDateFld, TestmanFld, TryResultFld})
            field->Clear();
    });
}

void TEmployeeList::MirrorDuty(const REmployee& employee)
{
    MirrorInto(employee.Id, [&] {
        DeptIdFld->SetValue(employee.DutyDeptId);
        DutyDeptCodeFld->SetAsString(employee.DutyDeptCode);
        DutyDeptNameFld->SetAsString(employee.DutyDeptName);
        DutyNameFld->SetAsString(employee.DutyName);
    });
}

bool TEmployeeList::LocateEmployee(int id)
{
    // Locate also makes the found row current, which MirrorInto and MoveFrom rely on.
    return DataSet().Active() && !DataSet().IsEmpty() && DataSet().Locate(QStringLiteral("Id"), id);
}

void TEmployeeList::MirrorInto(int id, const std::function<void()>& write, bool appendMissing)
{
    TDataSet& rows = DataSet();
    // An inactive list is left alone.
    if (!rows.Active())
        return;
    // An employee not in the list is skipped unless appendMissing is set.
    if (LocateEmployee(id))
        rows.Edit();
    else if (appendMissing)
        rows.Append();
    else
        return;
    write();
    rows.Post();
}

bool TEmployeeList::MoveFrom(REmployees& employees, int distance)
{
    if (!DataSet().Active() || DataSet().IsEmpty())
        return false;
    // An employee not found in the list does not move it; the current row is returned instead, and
    // false only comes from an inactive or empty list.
    if (LocateEmployee(employees.Id))
        DataSet().MoveBy(distance);
    employees = AsEmployees();
    return true;
}
