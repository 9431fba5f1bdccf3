/*
 * Saves one cached row at a time. ApplyRow opens the row for edit or append, lets the callback
 * fill it, and writes it with SaveCurrent. It posts the row only after that write succeeds.
 */
#include "gzRecordSet.h"

#include "qxLib.h"

bool TgzRecordSet::ApplyRow(int id, const std::function<void()>& write)
{
    TDataSet& rows = DataSet();
    if (id > 0) {
        if (!rows.Active() || !rows.Locate(QStringLiteral("Id"), id)) {
            ShowInfo(QStringLiteral("没有定位到%1").arg(id));
            return false;
        }
        rows.Edit();
    } else {
        rows.Append();
    }
    write();
    bool saved = false;
    try {
        saved = SaveCurrent();
    } catch (...) {
        rows.Cancel();
        throw;
    }
    if (!saved) {
        rows.Cancel();
        ShowInfo(QStringLiteral("保存失败, 记录可能已被其他用户删除."));
        return false;
    }
    rows.Post();
    return true;
}

void MirrorRow(TDataSet& rows, int id, const std::function<void()>& write)
{
    if (!rows.Active())
        return;
    if (rows.Locate(QStringLiteral("Id"), id))
        rows.Edit();
    else
        rows.Append();
    write();
    rows.Post();
}
