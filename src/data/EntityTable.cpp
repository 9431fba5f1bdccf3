/*
 * Saves, deletes and steps between the rows of a table-backed entity using the statements held in
 * a TEntityTable, and supplies the transaction wrapper and key allocator these build on. Save
 * takes a new key from NextKey and writes the row inside one transaction, so the key lock is held
 * until that row is committed or rolled back. Delete and LoadNeighbour open no transaction of
 * their own.
 */
#include "EntityTable.h"

#include "ConditionBuilder.h"
#include "RecordSet.h"

bool InTransaction(const std::function<bool()>& body)
{
    TDatabase& db = Db();
    db.BeginTrans();
    try {
        if (!body()) {
            db.RollbackTrans();
            return false;
        }
        db.CommitTrans();
        return true;
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}

int NextKey(const QString& table, const QString& keyColumn)
{
    TDatabase& db = Db();
    db.LockKeys(table);
    // The maximum of an empty table is null, and toInt turns null into 0, so the first key is 1;
    // with keys 3 and 7 the result is 8.
    return db.ScalarValue(QStringLiteral("select max(%1) from %2").arg(keyColumn, table)).toInt() + 1;
}

QString TEntityTable::KeyParameter() const
{
    // A bracketed key column "[Key]" becomes "Key", which matches the ":Key" placeholder used in
    // the statements.
    QString name = KeyColumn;
    name.remove(u'[').remove(u']');
    return name;
}

bool TEntityTable::Save(int& key, TDBParameters columns) const
{
    const QString parameter = KeyParameter();
    // Any key of 0 or below, negative ones included, means a new row.
    const bool inserting = key <= 0;
    TDatabase& db = Db();
    db.BeginTrans();
    try {
        const int id = inserting ? NextKey(Table, KeyColumn) : key;
        // A caller-supplied parameter named like the key (compared case-insensitively) is dropped,
        // so the key appended next is the only one and always equals id.
        columns.removeIf(
            [&](const TDBParameter& p) { return p.Name.compare(parameter, Qt::CaseInsensitive) == 0; });
        columns.append(DBParam(parameter, id));
        // Any row count other than one rolls back, for example 0 when the row to update no longer
        // exists, so a key taken by NextKey is not kept.
        if (db.ExecSql(inserting ? InsertSql : UpdateSql, columns) != 1) {
            db.RollbackTrans();
            return false;
        }
        db.CommitTrans();
        // key changes only after a successful commit; on failure or an exception the caller's
        // value stays as it was.
        key = id;
        return true;
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}

bool TEntityTable::Delete(int key) const
{
    return Db().ExecSql(DeleteSql, {DBParam(KeyParameter(), key)}) == 1;
}

bool TEntityTable::LoadNeighbour(int key, int direction,
                                 const std::function<void(const TDataSet&)>& read) const
{
    // The condition may use a qualified KeyExpression such as r.Id, while the parameter keeps the
    // bare column name.
    const QString expression = KeyExpression.isEmpty() ? KeyColumn : KeyExpression;
    const QString parameter = u':' + KeyParameter();
    QString condition;
    switch (direction) {
    case 0:
        condition = expression + u'=' + parameter;
        break;
    case 1:
        // With key 5, direction 1 builds "Id>:Id order by Id", so the top-1 select returns the
        // smallest key above 5; direction 2 orders descending and returns the largest key below
        // it.
        condition = expression + u'>' + parameter + QStringLiteral(" order by ") + expression;
        break;
    case 2:
        condition = expression + u'<' + parameter + QStringLiteral(" order by ") + expression +
                    QStringLiteral(" desc");
        break;
    default:
        return false;
    }
    TRecordSet set;
    // A result of zero or less means there is no row in that direction, for example asking for the
    // row after the last one.
    if (set.Open(TConditionBuilder::FormatStatement(NeighbourSql, condition),
                 {DBParam(KeyParameter(), key)}) <= 0)
        return false;
    // The key is looked up under its bare parameter name, so NeighbourSql must return it under
    // that name.
    const TField* keyField = set.DataSet().FindField(KeyParameter());
    if (!keyField || keyField->AsInteger() <= 0)
        return false;
    read(set.DataSet());
    return true;
}
