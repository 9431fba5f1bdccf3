/*
 * Holds the lines of the bill being edited in an in-memory data set and converts between its rows
 * and RBenepaydl values. Lines come in through LoadLines or StoredLines and are added with
 * AddEmployee; LinesAsArray reads them back for saving. AsLine and SetLine are the only places
 * that map fields to members, so a new column needs both.
 */
#include "BenepaydlSet.h"

#include "Employee.h"

namespace {

QVariant NullableValue(const TField& field)
{
    return field.IsNull() ? QVariant() : field.Value();
}

} // namespace

TBenepaydlSet::TBenepaydlSet()
{
    dlIdFld = AddField(TFieldType::Integer, QStringLiteral("dlId"), false);
    MastIdFld = AddField(TFieldType::Integer, QStringLiteral("MastId"), false);
    EmpIdFld = AddField(TFieldType::Integer, QStringLiteral("EmpId"), false);
    EmpNameFld =
        AddFieldDef(TFieldType::WideText, QStringLiteral("EmpName"), 30, true, QStringLiteral("职员"));
    DeptIdFld = AddField(TFieldType::Integer, QStringLiteral("DeptId"), false);
    DeptNameFld =
        AddFieldDef(TFieldType::WideText, QStringLiteral("DeptName"), 50, true, QStringLiteral("部门"));
    EmpSexFld = AddFieldDef(TFieldType::Text, QStringLiteral("EmpSex"), 10, true, QStringLiteral("性别"));
    JoindateFld =
        AddField(TFieldType::DateTime, QStringLiteral("Joindate"), true, QStringLiteral("入职日期"));
    PassdateFld =
        AddField(TFieldType::DateTime, QStringLiteral("Passdate"), true, QStringLiteral("转正日期"));
    FundFld = AddField(TFieldType::Float, QStringLiteral("Fund"), true, QStringLiteral("金额"));
    dlNoteFld = AddFieldDef(TFieldType::WideText, QStringLiteral("dlNote"), 30, true, QStringLiteral("备注"));
    // The employee's data come with him; only the amount and the note are typed.
    for (TField* field : {EmpNameFld, DeptNameFld, EmpSexFld, JoindateFld, PassdateFld})
        field->SetReadOnly(true);
    CreateDataSet();
}

void TBenepaydlSet::LoadLines(const RBenepaydls& lines)
{
    TDataSet& rows = DataSet();
    {
        // Controls stay quiet while the rows are emptied and refilled. Cancel first drops any
        // unposted edit before the rows are emptied.
        TControlsDisabled quiet(rows);
        rows.Cancel();
        rows.EmptyDataSet();
        for (const RBenepaydl& line : lines)
            AddLine(line);
    }
    rows.First();
}

void TBenepaydlSet::AddLine(const RBenepaydl& line)
{
    DataSet().Append();
    SetLine(line);
    DataSet().Post();
}

bool TBenepaydlSet::HasEmployee(int empId) const
{
    const TDataSet& rows = DataSet();
    // Reads each row's employee key by index, so the current row never moves.
    for (int row = 0; row < rows.RecordCount(); ++row) {
        if (rows.ValueAt(EmpIdFld->Index(), row).toInt() == empId)
            return true;
    }
    return false;
}

bool TBenepaydlSet::AddEmployee(const REmployee& employee)
{
    // A line still being typed is written into its record and posted first, so the duplicate check
    // sees its employee and Append does not start from an open edit.
    DataSet().UpdateRecord();
    if (DataSet().IsEditing())
        DataSet().Post();
    if (HasEmployee(employee.Id))
        return false;
    RBenepaydl line;
    line.EmpId = employee.Id;
    line.EmpName = employee.Name;
    // The line keeps the employee's duty department as it is now; a later move of the employee
    // does not change it.
    line.DeptId = employee.DutyDeptId;
    line.DeptName = employee.DutyDeptName;
    line.EmpSex = employee.Sex;
    line.Joindate = employee.Joindate;
    line.Passdate = employee.TestDate;
    AddLine(line);
    return true;
}

RBenepaydls TBenepaydlSet::LinesAsArray()
{
    TDataSet& rows = DataSet();
    // Posts the same way as AddEmployee, so an amount or note still in the editor is part of the
    // result.
    rows.UpdateRecord();
    if (rows.IsEditing())
        rows.Post();
    RBenepaydls lines;
    // The bookmark returns the cursor to the user's row after the walk over all rows.
    const TBookmark current = rows.Bookmark();
    {
        TControlsDisabled quiet(rows);
        for (rows.First(); !rows.Eof(); rows.Next())
            lines << AsLine();
        rows.GotoBookmark(current);
    }
    return lines;
}

RBenepaydls TBenepaydlSet::StoredLines(int mastId)
{
    TBenepaydlSet stored;
    QSqlQuery query = Db().Query(
        QStringLiteral(
            "SELECT d.*, e.Name as EmpName, e.Sex as EmpSex, p.Name as DeptName, j.Joindate, t.TestDate "
            "as Passdate  FROM ((((benepaydl AS d left JOIN employee AS e ON d.EmpId=e.Id)  left join "
            "department p on p.Id=d.DeptId) left join empjoin j on j.EmpId=e.Id) left join emptrials t on "
            "t.EmpId=e.Id) where d.MastId=:MastId  order by d.dlId"),
        {DBParam(QStringLiteral("MastId"), mastId)});
    // The query fills a temporary set, and LinesAsArray turns its rows into values before the set
    // goes away.
    stored.DataSet().LoadFromQuery(query);
    return stored.LinesAsArray();
}

RBenepaydl TBenepaydlSet::AsLine() const
{
    RBenepaydl line;
    line.dlId = dlIdFld->AsInteger();
    line.MastId = MastIdFld->AsInteger();
    line.EmpId = EmpIdFld->AsInteger();
    // Department and dates stay null QVariants when their field is null, so an absent date is not
    // read as a real one.
    line.DeptId = NullableValue(*DeptIdFld);
    line.EmpName = EmpNameFld->AsString();
    line.DeptName = DeptNameFld->AsString();
    line.EmpSex = EmpSexFld->AsString();
    line.Joindate = NullableValue(*JoindateFld);
    line.Passdate = NullableValue(*PassdateFld);
    line.Fund = FundFld->AsFloat();
    line.dlNote = dlNoteFld->AsString();
    return line;
}

void TBenepaydlSet::SetLine(const RBenepaydl& line)
{
    dlIdFld->SetAsInteger(line.dlId);
    MastIdFld->SetAsInteger(line.MastId);
    EmpIdFld->SetAsInteger(line.EmpId);
    DeptIdFld->SetValue(line.DeptId);
    EmpNameFld->SetAsString(line.EmpName);
    DeptNameFld->SetAsString(line.DeptName);
    EmpSexFld->SetAsString(line.EmpSex);
    JoindateFld->SetValue(line.Joindate);
    PassdateFld->SetValue(line.Passdate);
    FundFld->SetAsFloat(line.Fund);
    dlNoteFld->SetAsString(line.dlNote);
}
