/*
 * Reads, writes and deletes piece-work entries. TJijianWhere holds the filter conditions, and
 * OpenWhere folds them into a query that joins each entry to its employee, step, product, order
 * and department. Fund is computed for each row from quantity and price. Writes go through the
 * table description built by Entries, which updates or inserts by key. Apply then mirrors the
 * saved record into the cached rows and fills the product and order columns with a separate query,
 * because the record carries only the step's key.
 */
#include "JijianSet.h"

#include "EntityTable.h"
#include "gzRecordSet.h"

#include <QSqlQuery>

namespace {

// Describes the statements for one entry keyed by Id. Save chooses update or insert from the key,
// and Delete removes by it.
TEntityTable Entries()
{
    TEntityTable entity;
    entity.Table = QStringLiteral("gz_jijians");
    entity.KeyColumn = QStringLiteral("Id");
    entity.InsertSql = QStringLiteral(
        "insert into gz_jijians(BizDate, EmpId, GongxuId, BizQty, Price, Notes, Id)values(:BizDate, :EmpId, "
        ":GongxuId, :BizQty, :Price, :Notes, :Id)");
    entity.UpdateSql = QStringLiteral(
        "update gz_jijians set BizDate=:BizDate, EmpId=:EmpId, GongxuId=:GongxuId, BizQty=:BizQty, "
        "Price=:Price, Notes=:Notes where Id=:Id");
    entity.DeleteSql = QStringLiteral("delete from gz_jijians where Id=:Id");
    return entity;
}

} // namespace

TJijianWhere::TJijianWhere()
{
    using C = TConditionKind;
    const QString bizDate = QStringLiteral("j.BizDate");
    // Both date conditions act on j.BizDate, which gives a from–to range.
    BizDate1Fld =
        AddCondition(C::DateFrom, QStringLiteral("BizDate1"), QStringLiteral("计件日期"), {bizDate});
    BizDate2Fld = AddCondition(C::DateTo, QStringLiteral("BizDate2"), QStringLiteral("至"), {bizDate});
    // Key conditions have no label and are hidden (the last argument is false); they are set from
    // code, not typed in.
    EmpIdFld = AddCondition(C::Key, QStringLiteral("EmpId"), QString(), {QStringLiteral("j.EmpId")}, false);
    // Matches the start of the department code, so a given code also selects every code that
    // begins with it.
    DeptCodeFld = AddCondition(C::TextStartsWith, QStringLiteral("DeptCode"), QStringLiteral("部门"),
                               {QStringLiteral("dp.Code")}, false);
    GongxuIdFld =
        AddCondition(C::Key, QStringLiteral("GongxuId"), QString(), {QStringLiteral("j.GongxuId")}, false);
    // Filters through the step's product (g.FaId), not through a column of the entry itself.
    FactureIdFld =
        AddCondition(C::Key, QStringLiteral("FactureId"), QString(), {QStringLiteral("g.FaId")}, false);
    CreateDataSet();
}

TJijianSet::TJijianSet()
{
    const auto text = [this](const char* name, int size, const QString& label) {
        return AddField(TFieldType::WideText, QLatin1String(name), size, true, label);
    };
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    BizDateFld = AddField(TFieldType::DateTime, QStringLiteral("BizDate"), 0, true, QStringLiteral("日期"));
    EmpIdFld = AddField(TFieldType::Integer, QStringLiteral("EmpId"), 0, false);
    EmpNameFld = text("EmpName", 30, QStringLiteral("姓名"));
    ProductNameFld = text("ProductName", 50, QStringLiteral("产品名称"));
    PartNoFld = text("PartNo", 30, QStringLiteral("型号规格"));
    OrderCodeFld = text("OrderCode", 30, QStringLiteral("订单号"));
    OrderCompanyFld = text("OrderCompany", 50, QStringLiteral("订单客户"));
    GongxuIdFld = AddField(TFieldType::Integer, QStringLiteral("GongxuId"), 0, false);
    GongxuNameFld = text("GongxuName", 30, QStringLiteral("工序"));
    BizQtyFld = AddField(TFieldType::Integer, QStringLiteral("BizQty"), 0, true, QStringLiteral("数量"));
    PriceFld = AddField(TFieldType::Float, QStringLiteral("Price"), 0, true, QStringLiteral("单价"));
    FundFld = AddField(TFieldType::Float, QStringLiteral("Fund"), 0, true, QStringLiteral("金额"));
    // A calculated field is not read from the query; the handler below sets it for each row.
    FundFld->SetCalculated(true);
    NotesFld = text("Notes", 50, QStringLiteral("备注"));
    DataSet().SetOnCalcFields(
        [this](TDataSet&) { FundFld->SetAsFloat(BizQtyFld->AsInteger() * PriceFld->AsFloat()); });
}

int TJijianSet::OpenWhere()
{
    // Moves the edited conditions into the where record before the statement is built from them.
    FWhere.UpdateRecord();
    // The conditions replace %s. The empjoin and department joins exist so that the department
    // condition has dp.Code to test. Rows are ordered by date, then by key.
    return Open(FWhere.Statement(QStringLiteral(
        "select j.*, e.Name as EmpName, g.Name as GongxuName, f.ProductName, f.PartNo, t.OrderCode, "
        "t.OrderCompany from ((((((gz_jijians j left join employee e on j.EmpId=e.Id) left join gz_fagongxu "
        "g "
        "on g.Id=j.GongxuId)  left join gz_factures f on f.Id=g.FaId)  left join gz_touchans t on "
        "t.ProductId=f.Id) left join empjoin ji on ji.EmpId=e.Id) left join department dp on "
        "dp.Id=ji.DutyDeptId) %s order by j.BizDate, j.Id")));
}

RJijian TJijianSet::AsData() const
{
    RJijian entry;
    entry.Id = IdFld->AsInteger();
    entry.BizDate = BizDateFld->AsDate();
    entry.EmpId = EmpIdFld->AsInteger();
    entry.EmpName = EmpNameFld->AsString();
    entry.GongxuId = GongxuIdFld->AsInteger();
    entry.GongxuName = GongxuNameFld->AsString();
    entry.BizQty = BizQtyFld->AsInteger();
    entry.Price = PriceFld->AsFloat();
    entry.Notes = NotesFld->AsString();
    return entry;
}

void TJijianSet::SetAsData(const RJijian& entry)
{
    IdFld->SetAsInteger(entry.Id);
    BizDateFld->SetAsDate(entry.BizDate);
    EmpIdFld->SetAsInteger(entry.EmpId);
    EmpNameFld->SetAsString(entry.EmpName);
    GongxuIdFld->SetAsInteger(entry.GongxuId);
    GongxuNameFld->SetAsString(entry.GongxuName);
    BizQtyFld->SetAsInteger(entry.BizQty);
    PriceFld->SetAsFloat(entry.Price);
    NotesFld->SetAsString(entry.Notes);
}

bool TJijianSet::SaveEntry(RJijian& entry)
{
    // Only keys are stored. The employee and step names in the record are not parameters; they
    // come back through the joins.
    return Entries().Save(
        entry.Id,
        {DBParam(QStringLiteral("BizDate"), entry.BizDate), DBParam(QStringLiteral("EmpId"), entry.EmpId),
         DBParam(QStringLiteral("GongxuId"), entry.GongxuId), DBParam(QStringLiteral("BizQty"), entry.BizQty),
         DBParam(QStringLiteral("Price"), entry.Price), DBParam(QStringLiteral("Notes"), entry.Notes)});
}

void TJijianSet::ReadStepProduct(int gongxuId)
{
    QSqlQuery query = Db().Query(
        QStringLiteral(
            "select f.ProductName, f.PartNo, t.OrderCode, t.OrderCompany from ((gz_fagongxu g left "
            "join gz_factures f on f.Id=g.FaId) left join gz_touchans t on t.ProductId=f.Id) where "
            "g.Id=:Id"),
        {DBParam(QStringLiteral("Id"), gongxuId)});
    // When the step has no row, all four fields get empty text instead of keeping stale values
    // from an earlier row.
    const bool found = query.next();
    // The order must follow the select list, because column i of the query goes into fields[i].
    const QList<TField*> fields = {ProductNameFld, PartNoFld, OrderCodeFld, OrderCompanyFld};
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->SetAsString(found ? query.value(i).toString() : QString());
}

bool TJijianSet::Apply(RJijian& entry)
{
    // The cache is touched only after the database has accepted the entry.
    if (!SaveEntry(entry))
        return false;
    // The lambda fills the row located by the entry's key, or a new one: first from the record,
    // then the product columns.
    MirrorRow(DataSet(), entry.Id, [&] {
        SetAsData(entry);
        // The record carries only GongxuId, so the product and order names are read from the step.
        ReadStepProduct(entry.GongxuId);
    });
    return true;
}

bool TJijianSet::DeleteEntry(int id)
{
    // When the delete fails, the cached row stays.
    if (!Entries().Delete(id))
        return false;
    // The cached row is removed only if the set is open and holds it; an unopened set still
    // reports true.
    if (DataSet().Active() && DataSet().Locate(QStringLiteral("Id"), id))
        DataSet().Delete();
    return true;
}
