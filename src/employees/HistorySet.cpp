/*
 * Keeps an employee's history rows in step with their table: each delete or save goes to the table
 * first and touches the cached rows only when that succeeded.
 */
#include "HistorySet.h"

THistorySet::THistorySet(const TEntityTable& table, const QString& selectSql)
    : FTable(table), FSelectSql(selectSql)
{
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    EmpIdFld = AddField(TFieldType::Integer, QStringLiteral("EmpId"), 0, false);
}

int THistorySet::OpenFor(int empId)
{
    return Open(FSelectSql, {DBParam(QStringLiteral("EmpId"), empId)});
}

bool THistorySet::DeleteCurrentRow()
{
    TDataSet& rows = DataSet();
    if (!rows.Active() || rows.IsEmpty())
        return false;
    if (!FTable.Delete(IdFld->AsInteger()))
        return false;
    rows.Delete();
    return true;
}

bool THistorySet::SaveRow(int& id, const TDBParameters& columns, const std::function<void()>& writeRow)
{
    if (!FTable.Save(id, columns))
        return false;
    TDataSet& rows = DataSet();
    // With no rows open, the saved record is all there is to update, and the save still counts as
    // done.
    if (!rows.Active())
        return true;
    PostIfEditing();
    if (rows.Locate(QStringLiteral("Id"), id))
        rows.Edit();
    else
        rows.Append();
    writeRow();
    rows.Post();
    return true;
}
