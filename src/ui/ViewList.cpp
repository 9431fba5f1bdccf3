/*
 * Implements the lists' shared deletion as a guarded prompt, then the caller's key-based delete,
 * then removal of the cached row.
 */
#include "ViewList.h"

#include "DataSet.h"
#include "qxLib.h"

bool DeleteCurrentRecord(TDataSet& rows, const QString& keyField,
                         const std::function<bool(const QVariant& key)>& deleteByKey)
{
    if (!rows.Active() || rows.IsEmpty())
        return false;
    if (Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n确定要删除记录吗?\t\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return false;
    if (!deleteByKey(rows.FieldByName(keyField).Value()))
        return false;
    // Reached only after deleteByKey returned true, so a failed delete leaves the row in the list.
    rows.Delete();
    return true;
}
