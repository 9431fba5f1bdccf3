/*
 * Maps the education table onto a THistorySet opened per employee and converts between the current
 * row and TEducationData. Save writes the record through SaveRow. It then mirrors the saved
 * record, carrying its final Id, into the current row through SetAsData.
 */
#include "EducationSet.h"

const TEntityTable& TEducationSet::Table()
{
    static const TEntityTable table{
        QStringLiteral("education"),
        QStringLiteral("Id"),
        {},
        QStringLiteral(
            "insert into education(EmpId, BeginDate, EndDate, School, Major, Attester, [Note], Id)values("
            ":EmpId, :BeginDate, :EndDate, :School, :Major, :Attester, :Note, :Id)"),
        QStringLiteral("update education set EmpId=:EmpId, BeginDate=:BeginDate, EndDate=:EndDate, "
                       "School=:School, Major=:Major, Attester=:Attester, [Note]=:Note where Id=:Id"),
        QStringLiteral("delete from education where Id=:Id"),
        {}};
    return table;
}

TEducationSet::TEducationSet()
    : THistorySet(Table(), QStringLiteral("select * from education where EmpId=:EmpId"))
{
    BeginDateFld =
        AddField(TFieldType::DateTime, QStringLiteral("BeginDate"), 0, true, QStringLiteral("开始日期"));
    EndDateFld =
        AddField(TFieldType::DateTime, QStringLiteral("EndDate"), 0, true, QStringLiteral("截止日期"));
    SchoolFld =
        AddField(TFieldType::WideText, QStringLiteral("School"), 50, true, QStringLiteral("所在学校"));
    MajorFld = AddField(TFieldType::WideText, QStringLiteral("Major"), 50, true, QStringLiteral("学历"));
    AttesterFld =
        AddField(TFieldType::WideText, QStringLiteral("Attester"), 30, true, QStringLiteral("证明人"));
    NoteFld = AddField(TFieldType::Memo, QStringLiteral("Note"), 0, true, QStringLiteral("备注"));
}

TEducationData TEducationSet::AsData() const
{
    TEducationData data;
    // Reads the row under the cursor; IdFld and EmpIdFld are not declared in this class but come
    // from the base.
    data.Id = IdFld->AsInteger();
    data.EmpId = EmpIdFld->AsInteger();
    // Dates stay QVariant, so a null date passes through unchanged.
    data.BeginDate = BeginDateFld->Value();
    data.EndDate = EndDateFld->Value();
    data.School = SchoolFld->AsString();
    data.Major = MajorFld->AsString();
    data.Attester = AttesterFld->AsString();
    data.Note = NoteFld->AsString();
    return data;
}

void TEducationSet::SetAsData(const TEducationData& data)
{
    IdFld->SetAsInteger(data.Id);
    EmpIdFld->SetAsInteger(data.EmpId);
    BeginDateFld->SetValue(data.BeginDate);
    EndDateFld->SetValue(data.EndDate);
    SchoolFld->SetAsString(data.School);
    MajorFld->SetAsString(data.Major);
    AttesterFld->SetAsString(data.Attester);
    NoteFld->SetAsString(data.Note);
}

bool TEducationSet::Save(TEducationData& data)
{
    // Id is left out of the columns; SaveRow gets it separately through id.
    const TDBParameters columns{DBParam(QStringLiteral("EmpId"), data.EmpId),
                                DBParam(QStringLiteral("BeginDate"), data.BeginDate),
                                DBParam(QStringLiteral("EndDate"), data.EndDate),
                                DBParam(QStringLiteral("School"), data.School),
                                DBParam(QStringLiteral("Major"), data.Major),
                                DBParam(QStringLiteral("Attester"), data.Attester),
                                DBParam(QStringLiteral("Note"), data.Note)};
    int id = data.Id;
    // The lambda captures id by reference, so it writes the Id SaveRow settled on into the row.
    // data takes that Id only after SaveRow succeeds.
    if (!SaveRow(id, columns, [&] {
            TEducationData saved = data;
            saved.Id = id;
            SetAsData(saved);
        }))
        return false;
    data.Id = id;
    return true;
}
