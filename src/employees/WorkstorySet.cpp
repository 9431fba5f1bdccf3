/*
 * Maps the workstory table onto a history set. Table() holds the table's SQL, and the constructor
 * adds the columns beyond Id and EmpId, which this class uses but does not add. AsData and
 * SetAsData copy the current row to and from a TWorkstoryData. Save sends a record through the
 * base set's SaveRow and hands back its Id.
 */
#include "WorkstorySet.h"

const TEntityTable& TWorkstorySet::Table()
{
    // Built once, on the first call, and shared by every set. The insert and update statements
    // take their values by parameter name, and Save's DBParam names are the same as these.
    static const TEntityTable table{
        QStringLiteral("workstory"),
        QStringLiteral("Id"),
        {},
        QStringLiteral(
            "insert into workstory(EmpId, BeginDate, EndDate, Company, Duty, Attester, [Note], Id)values("
            ":EmpId, :BeginDate, :EndDate, :Company, :Duty, :Attester, :Note, :Id)"),
        QStringLiteral("update workstory set EmpId=:EmpId, BeginDate=:BeginDate, EndDate=:EndDate, "
                       "Company=:Company, Duty=:Duty, Attester=:Attester, [Note]=:Note where Id=:Id"),
        QStringLiteral("delete from workstory where Id=:Id"),
        {}};
    return table;
}

// The select takes :EmpId, so an open set holds the rows of a single employee.
TWorkstorySet::TWorkstorySet()
    : THistorySet(Table(), QStringLiteral("select * from workstory where EmpId=:EmpId"))
{
    BeginDateFld =
        AddField(TFieldType::DateTime, QStringLiteral("BeginDate"), 0, true, QStringLiteral("开始日期"));
    EndDateFld =
        AddField(TFieldType::DateTime, QStringLiteral("EndDate"), 0, true, QStringLiteral("截止日期"));
    CompanyFld =
        AddField(TFieldType::WideText, QStringLiteral("Company"), 50, true, QStringLiteral("工作单位"));
    DutyFld = AddField(TFieldType::WideText, QStringLiteral("Duty"), 50, true, QStringLiteral("职务"));
    AttesterFld =
        AddField(TFieldType::WideText, QStringLiteral("Attester"), 30, true, QStringLiteral("证明人"));
    NoteFld = AddField(TFieldType::Memo, QStringLiteral("Note"), 0, true, QStringLiteral("备注"));
}

TWorkstoryData TWorkstorySet::AsData() const
{
    TWorkstoryData data;
    data.Id = IdFld->AsInteger();
    data.EmpId = EmpIdFld->AsInteger();
    // Dates are taken with Value() rather than converted, so the record gets whatever the field
    // holds, a null included, where the text columns go through AsString.
    data.BeginDate = BeginDateFld->Value();
    data.EndDate = EndDateFld->Value();
    data.Company = CompanyFld->AsString();
    data.Duty = DutyFld->AsString();
    data.Attester = AttesterFld->AsString();
    data.Note = NoteFld->AsString();
    return data;
}

void TWorkstorySet::SetAsData(const TWorkstoryData& data)
{
    IdFld->SetAsInteger(data.Id);
    EmpIdFld->SetAsInteger(data.EmpId);
    BeginDateFld->SetValue(data.BeginDate);
    EndDateFld->SetValue(data.EndDate);
    CompanyFld->SetAsString(data.Company);
    DutyFld->SetAsString(data.Duty);
    AttesterFld->SetAsString(data.Attester);
    NoteFld->SetAsString(data.Note);
}

bool TWorkstorySet::Save(TWorkstoryData& data)
{
    const TDBParameters columns{DBParam(QStringLiteral("EmpId"), data.EmpId),
                                DBParam(QStringLiteral("BeginDate"), data.BeginDate),
                                DBParam(QStringLiteral("EndDate"), data.EndDate),
                                DBParam(QStringLiteral("Company"), data.Company),
                                DBParam(QStringLiteral("Duty"), data.Duty),
                                DBParam(QStringLiteral("Attester"), data.Attester),
                                DBParam(QStringLiteral("Note"), data.Note)};
    // SaveRow works on a local copy of the Id, so data.Id changes only after SaveRow returns true.
    // The lambda captures id by reference and writes the record with whatever id holds when it
    // runs.
    int id = data.Id;
    if (!SaveRow(id, columns, [&] {
            TWorkstoryData saved = data;
            saved.Id = id;
            SetAsData(saved);
        }))
        return false;
    data.Id = id;
    return true;
}
