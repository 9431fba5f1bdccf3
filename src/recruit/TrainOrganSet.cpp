/*
 * Reads, saves and deletes training organisations, both through static calls on the TrainOrgans
 * table and through an open set whose cached rows follow each change. The Columns list drives the
 * condition fields, the set's fields, reading a row into an RTrainOrgan and building the save
 * parameters, and each of these pairs Columns[i] with Members()[i]. Deletion checks, inside one
 * transaction, that no course still names the organisation.
 */
#include "TrainOrganSet.h"

#include "DatabaseError.h"
#include "EntityTable.h"

#include <QSqlQuery>

namespace {

// The stored columns but the key, with their captions, in table order.
const QList<std::pair<const char*, const char*>> Columns = {
    {"Organization", "机构名称"}, {"Organtype", "机构类型"},    {"Tel", "电话号码"},
    {"Fax", "传真号码"},          {"Website", "构构网站"},      {"Addr", "机构地址"},
    {"Linkman", "联系人"},        {"LinkmanTel", "联系人电话"}, {"LinkmanEmail", "联系人电邮"},
    {"Notes", "机构备注"}};

// The members must be listed in exactly the order of Columns. ReadOrgan, Save and SaveOrgan pair
// the two by index, so swapping two entries would store the phone number under the fax column.
QList<QString RTrainOrgan::*> Members()
{
    return {&RTrainOrgan::Organization, &RTrainOrgan::Organtype,  &RTrainOrgan::Tel,
            &RTrainOrgan::Fax,          &RTrainOrgan::Website,    &RTrainOrgan::Addr,
            &RTrainOrgan::Linkman,      &RTrainOrgan::LinkmanTel, &RTrainOrgan::LinkmanEmail,
            &RTrainOrgan::Notes};
}

TEntityTable Organs()
{
    TEntityTable entity;
    entity.Table = QStringLiteral("TrainOrgans");
    entity.KeyColumn = QStringLiteral("OrganId");
    entity.InsertSql = QStringLiteral(
        "insert into TrainOrgans(Organization, Organtype, Tel, Fax, Website, Addr, Linkman, LinkmanTel, "
        "LinkmanEmail, Notes, OrganId)values(:Organization,:Organtype,:Tel,:Fax,:Website,:Addr,:Linkman,"
        ":LinkmanTel,:LinkmanEmail,:Notes,:OrganId)");
    // The parameter names are the column names, so the values Save builds from Columns bind
    // directly. OrganId is the only parameter not taken from Columns.
    entity.UpdateSql = QStringLiteral(
        "update TrainOrgans set Organization=:Organization, Organtype=:Organtype, Tel=:Tel, Fax=:Fax, "
        "Website=:Website, Addr=:Addr, Linkman=:Linkman, LinkmanTel=:LinkmanTel, "
        "LinkmanEmail=:LinkmanEmail, Notes=:Notes  where OrganId=:OrganId");
    entity.DeleteSql = QStringLiteral("delete from TrainOrgans where OrganId=:OrganId");
    return entity;
}

RTrainOrgan ReadOrgan(const TDataSet& rows)
{
    RTrainOrgan organ;
    organ.OrganId = rows.FieldByName(QStringLiteral("OrganId")).AsInteger();
    const QList<QString RTrainOrgan::*> members = Members();
    for (int i = 0; i < Columns.size(); ++i)
        organ.*members[i] = rows.FieldByName(QLatin1String(Columns[i].first)).AsString();
    return organ;
}

} // namespace

// Organtype is matched exactly and every other column as a substring. The fields come back in
// Columns order, and the index assignments below depend on that order.
TTrainOrganWhere::TTrainOrganWhere()
{
    using C = TConditionKind;
    QList<TField*> fields;
    for (const auto& [column, caption] : Columns) {
        const QString name = QLatin1String(column);
        const C kind = name == u"Organtype" ? C::TextEquals : C::TextContains;
        fields << AddCondition(kind, name, QString::fromUtf8(caption), {name});
    }
    CreateDataSet();
    OrganizationFld = fields[0];
    OrgantypeFld = fields[1];
    TelFld = fields[2];
    FaxFld = fields[3];
    WebsiteFld = fields[4];
    AddrFld = fields[5];
    LinkmanFld = fields[6];
    LinkmanTelFld = fields[7];
    LinkmanEmailFld = fields[8];
    NotesFld = fields[9];
}

TTrainOrganSet::TTrainOrganSet()
{
    OrganIdFld = AddField(TFieldType::Integer, QStringLiteral("OrganId"), 0, false);
    for (const auto& [column, caption] : Columns) {
        // Notes is the one memo column, with size 0. The other columns are wide text of size 50.
        const bool memo = qstrcmp(column, "Notes") == 0;
        AddField(memo ? TFieldType::Memo : TFieldType::WideText, QLatin1String(column), memo ? 0 : 50, true,
                 QString::fromUtf8(caption));
    }
}

int TTrainOrganSet::OpenWhere(TTrainOrganWhere& where)
{
    where.UpdateRecord();
    return Open(where.Statement(QStringLiteral("select * from TrainOrgans %s")));
}

RTrainOrgan TTrainOrganSet::AsData() const
{
    return ReadOrgan(DataSet());
}

bool TTrainOrganSet::Save(RTrainOrgan& organ)
{
    TDBParameters values;
    const QList<QString RTrainOrgan::*> members = Members();
    for (int i = 0; i < Columns.size(); ++i)
        values << DBParam(QLatin1String(Columns[i].first), organ.*members[i]);
    return Organs().Save(organ.OrganId, values);
}

bool TTrainOrganSet::SaveOrgan(RTrainOrgan& organ)
{
    if (!Save(organ))
        return false;
    TDataSet& rows = DataSet();
    if (!rows.Active())
        return true;
    // A row found by key is edited in place. Otherwise, for a new organisation or one that the
    // current conditions left out, a row is appended. IsEmpty is checked first, so Locate never
    // runs on an empty set.
    if (!rows.IsEmpty() && rows.Locate(QStringLiteral("OrganId"), organ.OrganId))
        rows.Edit();
    else
        rows.Append();
    OrganIdFld->SetAsInteger(organ.OrganId);
    const QList<QString RTrainOrgan::*> members = Members();
    for (int i = 0; i < Columns.size(); ++i)
        rows.FieldByName(QLatin1String(Columns[i].first)).SetAsString(organ.*members[i]);
    rows.Post();
    return true;
}

bool TTrainOrganSet::DeleteCurrentRow()
{
    TDataSet& rows = DataSet();
    if (!rows.Active() || rows.IsEmpty())
        return false;
    // The key is copied first because the lambda works by key, not by the current row. For
    // example, an organisation named by two courses gives a count of 2 and throws before the
    // delete, so both the table and the cached row are left as they were.
    const int key = OrganIdFld->AsInteger();
    const bool deleted = InTransaction([key] {
        if (Db().ScalarValue(QStringLiteral("select count(*) from TrainCourses where OrganId=:OrganId"),
                             {DBParam(QStringLiteral("OrganId"), key)})
                .toInt() > 0)
            throw EDatabaseError(QStringLiteral("该培训机构还有培训课程, 不能删除."));
        return Organs().Delete(key);
    });
    // The cached row is removed only after the table delete reports success.
    if (deleted)
        rows.Delete();
    return deleted;
}

QString TTrainOrganSet::OrganTypes()
{
    QStringList types;
    // The group by yields each type once. A null type reads as an empty line, and with no
    // organisations the result is an empty string.
    QSqlQuery query = Db().Query(QStringLiteral("select OrganType from TrainOrgans group by OrganType"));
    while (query.next())
        types << query.value(0).toString();
    return types.join(u'\n');
}

RTrainOrgans TTrainOrganSet::LoadOrgans()
{
    TRecordSet all;
    RTrainOrgans organs;
    // Uses a temporary set, so this static call leaves any open list alone. An Open result of 0 or
    // less means there is nothing to read.
    if (all.Open(QStringLiteral("select * from TrainOrgans")) <= 0)
        return organs;
    TDataSet& rows = all.DataSet();
    for (rows.First(); !rows.Eof(); rows.Next())
        organs << ReadOrgan(rows);
    return organs;
}
