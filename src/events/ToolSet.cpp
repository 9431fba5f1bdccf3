/*
 * Keeps the catalogue of articles that can be issued. It holds a keyword condition set and a query
 * set that opens the tools table and moves one row to and from an RTool. Static save and delete
 * run SQL through a table description built by Tools(). OpenWhere posts the condition fields
 * before the statement is built. A delete first checks the article's issues in tooluse.
 */
#include "ToolSet.h"

#include "EntityTable.h"
#include "qxLib.h"

namespace {

// Built anew on each call. Id is not in the parameter list Save passes, so the key is bound from
// the key argument.
TEntityTable Tools()
{
    TEntityTable entity;
    entity.Table = QStringLiteral("tools");
    entity.KeyColumn = QStringLiteral("Id");
    entity.InsertSql = QStringLiteral(
        "insert into tools(Cata, Code, Name, Partno, Unitx, Price, QtyTotal, Notes, Id)values(:Cata, :Code, "
        ":Name, :Partno, :Unitx, :Price, :QtyTotal, :Notes, :Id)");
    entity.UpdateSql =
        QStringLiteral("update tools set Cata=:Cata, Code=:Code, Name=:Name, Partno=:Partno, Unitx=:Unitx, "
                       "Price=:Price, QtyTotal=:QtyTotal, Notes=:Notes where Id=:Id");
    entity.DeleteSql = QStringLiteral("delete from tools where Id=:Id");
    return entity;
}

} // namespace

TToolWhere::TToolWhere()
{
    // t is the alias OpenWhere gives the tools table; the keyword condition tests both t.Code and
    // t.Name.
    IdFld =
        AddCondition(TConditionKind::Key, QStringLiteral("Id"), QString(), {QStringLiteral("t.Id")}, false);
    KeywordFld = AddCondition(TConditionKind::Keyword, QStringLiteral("Keyword"), QStringLiteral("关键字"),
                              {QStringLiteral("t.Code"), QStringLiteral("t.Name")});
    // Runs last, after both conditions have been added.
    CreateDataSet();
}

TToolSet::TToolSet()
{
    // IdFld keeps the key field for SetAsData and for callers.
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    AddField(TFieldType::Text, QStringLiteral("Cata"), 30, true, QStringLiteral("类别"));
    AddField(TFieldType::Text, QStringLiteral("Code"), 30, true, QStringLiteral("物品编码"));
    AddField(TFieldType::WideText, QStringLiteral("Name"), 50, true, QStringLiteral("物品名称"));
    AddField(TFieldType::WideText, QStringLiteral("Partno"), 50, true, QStringLiteral("型号规格"));
    AddField(TFieldType::Text, QStringLiteral("Unitx"), 20, true, QStringLiteral("单位"));
    AddField(TFieldType::Float, QStringLiteral("Price"), 0, true, QStringLiteral("单价"));
    AddField(TFieldType::Float, QStringLiteral("QtyTotal"), 0, true, QStringLiteral("数量"));
    // QtyFree has no column in the insert or update statements, so Save never writes it.
    AddField(TFieldType::Float, QStringLiteral("QtyFree"), 0, false, QStringLiteral("可用数量"));
    AddField(TFieldType::WideText, QStringLiteral("Notes"), 250, true, QStringLiteral("备注"));
}

int TToolSet::OpenWhere()
{
    // Posts the condition fields first, so the statement is built from their current values; %s
    // marks where the where clause goes.
    FWhere.UpdateRecord();
    return Open(FWhere.Statement(QStringLiteral("select * from tools t %s order by t.Id")));
}

RTool TToolSet::AsData() const
{
    const TDataSet& rows = DataSet();
    RTool tool;
    tool.Id = rows.FieldByName(QStringLiteral("Id")).AsInteger();
    tool.Cata = rows.FieldByName(QStringLiteral("Cata")).AsString();
    tool.Code = rows.FieldByName(QStringLiteral("Code")).AsString();
    tool.Name = rows.FieldByName(QStringLiteral("Name")).AsString();
    tool.Partno = rows.FieldByName(QStringLiteral("Partno")).AsString();
    tool.Unitx = rows.FieldByName(QStringLiteral("Unitx")).AsString();
    // Price and quantities stay variants, so a null column reaches RTool as null rather than zero.
    tool.Price = rows.FieldByName(QStringLiteral("Price")).Value();
    tool.QtyTotal = rows.FieldByName(QStringLiteral("QtyTotal")).Value();
    tool.QtyFree = rows.FieldByName(QStringLiteral("QtyFree")).Value();
    tool.Notes = rows.FieldByName(QStringLiteral("Notes")).AsString();
    return tool;
}

void TToolSet::SetAsData(const RTool& tool)
{
    TDataSet& rows = DataSet();
    IdFld->SetAsInteger(tool.Id);
    rows.FieldByName(QStringLiteral("Cata")).SetAsString(tool.Cata);
    rows.FieldByName(QStringLiteral("Code")).SetAsString(tool.Code);
    rows.FieldByName(QStringLiteral("Name")).SetAsString(tool.Name);
    rows.FieldByName(QStringLiteral("Partno")).SetAsString(tool.Partno);
    rows.FieldByName(QStringLiteral("Unitx")).SetAsString(tool.Unitx);
    rows.FieldByName(QStringLiteral("Price")).SetValue(tool.Price);
    rows.FieldByName(QStringLiteral("QtyTotal")).SetValue(tool.QtyTotal);
    rows.FieldByName(QStringLiteral("QtyFree")).SetValue(tool.QtyFree);
    rows.FieldByName(QStringLiteral("Notes")).SetAsString(tool.Notes);
}

bool TToolSet::Save(RTool& tool)
{
    // Binds every column but Id and QtyFree; Id goes in as the key argument.
    return Tools().Save(
        tool.Id,
        {DBParam(QStringLiteral("Cata"), tool.Cata), DBParam(QStringLiteral("Code"), tool.Code),
         DBParam(QStringLiteral("Name"), tool.Name), DBParam(QStringLiteral("Partno"), tool.Partno),
         DBParam(QStringLiteral("Unitx"), tool.Unitx), DBParam(QStringLiteral("Price"), tool.Price),
         DBParam(QStringLiteral("QtyTotal"), tool.QtyTotal), DBParam(QStringLiteral("Notes"), tool.Notes)});
}

bool TToolSet::Delete(int id)
{
    bool out = false;
    // deleted is the transaction's result; the lambda returns false when an issue is still out.
    // The count uses the same test as the not-returned choice of the issue register: return is
    // required (abs covers 1 and -1) and less has come back than was issued.
    const bool deleted = InTransaction([&] {
        // Checked inside the transaction, so that no issue can appear before the delete.
        out = Db().ScalarValue(QStringLiteral("select count(*) from tooluse where ToolId=:Id and "
                                              "abs(Retmust)=1 and QtyReturn<Qty"),
                               {DBParam(QStringLiteral("Id"), id)})
                  .toInt() > 0;
        if (out)
            return false;
        // Settled issues go with their article: left behind, they would show under whichever
        // article is given this key next.
        Db().ExecSql(QStringLiteral("delete from tooluse where ToolId=:Id"),
                     {DBParam(QStringLiteral("Id"), id)});
        return Tools().Delete(id);
    });
    // The message is shown only after the transaction has ended, outside the lambda.
    if (out)
        ShowInfo(QStringLiteral("该物品还有未归还的领用记录, 不能删除."));
    return deleted;
}
