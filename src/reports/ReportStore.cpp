/*
 * Reads and writes rows of the report table through the shared database connection. LoadTemplate
 * queries through the scratch record set. NewReport and SaveTemplate each run their read and write
 * in one transaction; on any exception they roll it back and rethrow it. DeleteReport and
 * RenameReport run one statement each.
 */
#include "ReportStore.h"

#include "Database.h"
#include "RecordSet.h"

namespace TReportStore {

QByteArray LoadTemplate(int id)
{
    TRecordSet& scratch = ScratchSet();
    // No matching row, or Open returning zero or less, gives an empty array.
    if (scratch.Open(QStringLiteral("select * from report where Id=:Id"),
                     {DBParam(QStringLiteral("Id"), id)}) <= 0)
        return {};
    return scratch.DataSet().FieldByName(QStringLiteral("Fr3File")).AsBytes();
}

int NewReport(const QString& title, int groupId)
{
    TDatabase& db = Db();
    db.BeginTrans();
    try {
        // The key lock is taken inside the transaction before the largest Id is read, so the read
        // and the insert both happen under it.
        db.LockKeys(QStringLiteral("report"));
        // With Ids 3 and 7 in the table the new Id is 8; a value that reads as 0 gives Id 1.
        const int id =
            db.ScalarValue(QStringLiteral("select top 1 Id from report order by Id desc")).toInt() + 1;
        db.Execute(QStringLiteral("insert into report(Id,GrpId,Title)values(:Id,:GroupId,:Title)"),
                   {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("GroupId"), groupId),
                    DBParam(QStringLiteral("Title"), title)});
        db.CommitTrans();
        return id;
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}

void DeleteReport(int id)
{
    Db().Execute(QStringLiteral("delete from report where Id=:Id"), {DBParam(QStringLiteral("Id"), id)});
}

void RenameReport(int id, const QString& title)
{
    Db().Execute(QStringLiteral("update report set Title=:Title where Id=:Id"),
                 {DBParam(QStringLiteral("Title"), title), DBParam(QStringLiteral("Id"), id)});
}

void SaveTemplate(int id, const QByteArray& xml)
{
    TDatabase& db = Db();
    const TDBParameters key = {DBParam(QStringLiteral("Id"), id)};
    // The template bytes go as a blob parameter of their own, beside the key parameters.
    const TxDBParameters blob = {TxDBParameter{QStringLiteral("Fr3File"), nullptr, xml}};
    db.BeginTrans();
    try {
        // The existence check and the write share the transaction, so the row cannot be removed
        // between them by this connection's other work.
        if (db.ScalarValue(QStringLiteral("select 1 from report where Id=:Id"), key).isNull())
            db.Execute(QStringLiteral("insert into report (Fr3File,Id)values(:Fr3File,:Id)"), key, blob);
        else
            db.Execute(QStringLiteral("update report set Fr3File=:Fr3File where Id=:Id"), key, blob);
        db.CommitTrans();
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}

} // namespace TReportStore
