/*
 * Keeps the welfare items (Id, Name, Note) of the beneitems table. OpenAll loads them in Id order.
 * SaveItem and DeleteItem write through an entity description of that table. Apply saves an item
 * and then mirrors it into the open rows, so the list shows it without a reload.
 */
#include "BeneItemSet.h"

#include "EntityTable.h"
#include "gzRecordSet.h"
#include "qxLib.h"

namespace {

TEntityTable BeneItems()
{
    TEntityTable entity;
    entity.Table = QStringLiteral("beneitems");
    entity.KeyColumn = QStringLiteral("Id");
    entity.InsertSql = QStringLiteral("insert into beneitems(Name, [Note], Id)values(:Name, :Note, :Id)");
    entity.UpdateSql = QStringLiteral("update beneitems set Name=:Name, [Note]=:Note where Id=:Id");
    entity.DeleteSql = QStringLiteral("delete from beneitems where Id=:Id");
    return entity;
}

} // namespace

TBeneItemSet::TBeneItemSet()
{
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    NameFld = AddField(TFieldType::WideText, QStringLiteral("Name"), 30, true, QStringLiteral("福利名称"));
    NoteFld = AddField(TFieldType::WideText, QStringLiteral("Note"), 50, true, QStringLiteral("备注"));
}

int TBeneItemSet::OpenAll()
{
    return Open(QStringLiteral("select * from beneitems order by Id"));
}

RBeneItem TBeneItemSet::AsData() const
{
    return {IdFld->AsInteger(), NameFld->AsString(), NoteFld->AsString()};
}

bool TBeneItemSet::SaveItem(RBeneItem& item)
{
    return BeneItems().Save(
        item.Id, {DBParam(QStringLiteral("Name"), item.Name), DBParam(QStringLiteral("Note"), item.Note)});
}

bool TBeneItemSet::DeleteItem(int id)
{
    int bills = 0;
    // When any benepay bill uses the item, nothing is deleted, the call returns false and the user
    // is told the count. Example: 3 bills give the message with 3.
    const bool deleted = InTransaction([&] {
        // Counted inside the transaction, so that no bill takes the item before it goes.
        bills = Db().ScalarValue(QStringLiteral("select count(*) from benepay where ItemId=:Id"),
                                 {DBParam(QStringLiteral("Id"), id)})
                    .toInt();
        return bills == 0 && BeneItems().Delete(id);
    });
    if (bills > 0)
        ShowInfo(QStringLiteral("该福利项目已被 %1 张福利费单据使用, 不能删除.").arg(bills));
    return deleted;
}

bool TBeneItemSet::Apply(RBeneItem& item)
{
    // When saving fails, the open rows are left untouched.
    if (!SaveItem(item))
        return false;
    MirrorRow(DataSet(), item.Id, [&] {
        IdFld->SetAsInteger(item.Id);
        NameFld->SetAsString(item.Name);
        NoteFld->SetAsString(item.Note);
    });
    return true;
}
