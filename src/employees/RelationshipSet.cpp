/*
 * Holds an employee's family relationship rows. The shared table object carries the insert, update
 * and delete statements, and the constructor adds the columns after the inherited Id and EmpId.
 * AsData and SetAsData copy between the current row and a TRelationshipData. Save writes a record
 * through SaveRow, which also keeps the open rows in step.
 */
#include "RelationshipSet.h"

const TEntityTable& TRelationshipSet::Table()
{
    // A function-level static built on first use, so the one table object lives for the whole run;
    // THistorySet keeps only a reference to it.
    static const TEntityTable table{
        QStringLiteral("relationship"),
        QStringLiteral("Id"),
        {},
        QStringLiteral("insert into relationship(EmpId, Name, Relation, Birthday, CompanyDuty, [Note], "
                       "Id)values(:EmpId, :Name, :Relation, :Birthday, :CompanyDuty, :Note, :Id)"),
        QStringLiteral("update relationship set EmpId=:EmpId, Name=:Name, Relation=:Relation, "
                       "Birthday=:Birthday, CompanyDuty=:CompanyDuty, [Note]=:Note where Id=:Id"),
        QStringLiteral("delete from relationship where Id=:Id"),
        {}};
    return table;
}

TRelationshipSet::TRelationshipSet()
    : THistorySet(Table(), QStringLiteral("select * from relationship where EmpId=:EmpId"))
{
    NameFld = AddField(TFieldType::WideText, QStringLiteral("Name"), 30, true, QStringLiteral("姓名"));
    RelationFld =
        AddField(TFieldType::WideText, QStringLiteral("Relation"), 20, true, QStringLiteral("关系"));
    BirthdayFld =
        AddField(TFieldType::DateTime, QStringLiteral("Birthday"), 0, true, QStringLiteral("出生日期"));
    CompanyDutyFld = AddField(TFieldType::WideText, QStringLiteral("CompanyDuty"), 150, true,
                              QStringLiteral("工作单位及职务"));
    // Note is a Memo with no size, unlike the sized text columns.
    NoteFld = AddField(TFieldType::Memo, QStringLiteral("Note"), 0, true, QStringLiteral("备注"));
}

TRelationshipData TRelationshipSet::AsData() const
{
    TRelationshipData data;
    data.Id = IdFld->AsInteger();
    data.EmpId = EmpIdFld->AsInteger();
    data.Name = NameFld->AsString();
    data.Relation = RelationFld->AsString();
    data.Birthday = BirthdayFld->Value();
    data.CompanyDuty = CompanyDutyFld->AsString();
    data.Note = NoteFld->AsString();
    return data;
}

void TRelationshipSet::SetAsData(const TRelationshipData& data)
{
    IdFld->SetAsInteger(data.Id);
    EmpIdFld->SetAsInteger(data.EmpId);
    NameFld->SetAsString(data.Name);
    RelationFld->SetAsString(data.Relation);
    BirthdayFld->SetValue(data.Birthday);
    CompanyDutyFld->SetAsString(data.CompanyDuty);
    NoteFld->SetAsString(data.Note);
}

bool TRelationshipSet::Save(TRelationshipData& data)
{
    const TDBParameters columns{DBParam(QStringLiteral("EmpId"), data.EmpId),
                                DBParam(QStringLiteral("Name"), data.Name),
                                DBParam(QStringLiteral("Relation"), data.Relation),
                                DBParam(QStringLiteral("Birthday"), data.Birthday),
                                DBParam(QStringLiteral("CompanyDuty"), data.CompanyDuty),
                                DBParam(QStringLiteral("Note"), data.Note)};
    int id = data.Id;
    // The row is written from a copy that carries the new key, because data itself keeps its old
    // Id until the save is known to have worked.
    if (!SaveRow(id, columns, [&] {
            TRelationshipData saved = data;
            saved.Id = id;
            SetAsData(saved);
        }))
        return false;
    // Only a successful save hands a new record its key; after a failure, data.Id is as it was.
    data.Id = id;
    return true;
}
