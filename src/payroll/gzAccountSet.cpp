/*
 * Manages wage accounts, each of which owns a wage table named after its key. The fields mirror
 * gz_account. Accounts and AsData copy cached rows into records, and SetAsData does the reverse.
 * SaveCurrent writes the current row; for a new account it first draws a key, then names and
 * creates the wage table inside the same transaction. Apply goes through ApplyRow. Remove checks
 * that the wage table is empty, then clears memberships, drops the table, and deletes the items
 * and the account.
 */
#include "gzAccountSet.h"

#include "EntityTable.h"

TgzAccountSet::TgzAccountSet()
{
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    AcountNameFld =
        AddField(TFieldType::WideText, QStringLiteral("AcountName"), 50, true, QStringLiteral("账套名称"));
    AcountNotesFld =
        AddField(TFieldType::Memo, QStringLiteral("AcountNotes"), 0, true, QStringLiteral("账套说明"));
    AcountableFld =
        AddField(TFieldType::WideText, QStringLiteral("Acountable"), 50, true, QStringLiteral("账套表名"));
    ActiveFld = AddField(TFieldType::Boolean, QStringLiteral("Active"), 0, true, QStringLiteral("有效性"));
    ArchitectFld =
        AddField(TFieldType::WideText, QStringLiteral("Architect"), 50, true, QStringLiteral("创建人"));
    ArchitimeFld =
        AddField(TFieldType::DateTime, QStringLiteral("Architime"), 0, true, QStringLiteral("创建时间"));
}

int TgzAccountSet::OpenAll()
{
    // Without an order by, rows come in whatever order the database returns them.
    return Open(QStringLiteral("select * from gz_account"));
}

RgzAccounts TgzAccountSet::Accounts() const
{
    RgzAccounts accounts;
    const TDataSet& rows = DataSet();
    if (!rows.Active())
        return accounts;
    // Reads by row index, so the cursor does not move.
    for (int row = 0; row < rows.RecordCount(); ++row) {
        RgzAccount account;
        account.Id = rows.ValueAt(IdFld->Index(), row).toInt();
        account.AcountName = rows.TextAt(AcountNameFld->Index(), row);
        account.AcountNotes = rows.TextAt(AcountNotesFld->Index(), row);
        account.Acountable = rows.TextAt(AcountableFld->Index(), row);
        account.Active = rows.ValueAt(ActiveFld->Index(), row).toBool();
        account.Architect = rows.TextAt(ArchitectFld->Index(), row);
        // A null time converts to an invalid QDateTime.
        account.Architime = rows.ValueAt(ArchitimeFld->Index(), row).toDateTime();
        accounts << account;
    }
    return accounts;
}

RgzAccount TgzAccountSet::AsData() const
{
    RgzAccount account;
    account.Id = IdFld->AsInteger();
    account.AcountName = AcountNameFld->AsString();
    account.AcountNotes = AcountNotesFld->AsString();
    account.Acountable = AcountableFld->AsString();
    account.Active = ActiveFld->AsBoolean();
    account.Architect = ArchitectFld->AsString();
    account.Architime = ArchitimeFld->AsDateTime();
    return account;
}

void TgzAccountSet::SetAsData(const RgzAccount& account)
{
    IdFld->SetAsInteger(account.Id);
    AcountNameFld->SetAsString(account.AcountName);
    AcountNotesFld->SetAsString(account.AcountNotes);
    AcountableFld->SetAsString(account.Acountable);
    ActiveFld->SetAsBoolean(account.Active);
    ArchitectFld->SetAsString(account.Architect);
    // An unset (invalid) time clears the field, so that null is saved instead of an invalid value.
    if (account.Architime.isValid())
        ArchitimeFld->SetAsDateTime(account.Architime);
    else
        ArchitimeFld->Clear();
}

QString TgzAccountSet::WageTableName(int id)
{
    // For example, key 7 gives "gz_accoutable7".
    return QStringLiteral("gz_accoutable%1").arg(id);
}

void TgzAccountSet::CreateWageTable(const QString& table)
{
    // The table starts with only Id and MonthempId; each wage row must refer to an existing
    // gz_monthemp row.
    Db().Execute(QStringLiteral("create table %1(  Id int PRIMARY KEY,  MonthempId int CONSTRAINT "
                                "%1_MonthempId_constraint1 REFERENCES gz_monthemp)")
                     .arg(table));
}

bool TgzAccountSet::SaveCurrent()
{
    // Brings pending edits into the fields before they are read below.
    UpdateRecord();
    int id = IdFld->AsInteger();
    // A key of 0 marks a new account.
    const bool inserting = id == 0;
    const bool saved = InTransaction([&] {
        if (inserting) {
            // The key is drawn inside the transaction, so the table name and the inserted row use
            // the same number.
            id = NextKey(QStringLiteral("gz_account"));
            // For a new account this replaces any table name the caller set, so the name always
            // follows the key.
            AcountableFld->SetAsString(WageTableName(id));
            CreateWageTable(AcountableFld->AsString());
        }
        const TDBParameters params = {
            DBParam(QStringLiteral("AcountName"), AcountNameFld->AsString()),
            DBParam(QStringLiteral("AcountNotes"), AcountNotesFld->AsString()),
            DBParam(QStringLiteral("Acountable"), AcountableFld->AsString()),
            DBParam(QStringLiteral("Active"), ActiveFld->AsBoolean()),
            DBParam(QStringLiteral("Architect"), ArchitectFld->AsString()),
            DBParam(QStringLiteral("Architime"), ArchitimeFld->IsNull() ? QVariant() : ArchitimeFld->Value()),
            DBParam(QStringLiteral("Id"), id)};
        const QString sql =
            inserting
                ? QStringLiteral("insert into gz_account(AcountName, AcountNotes, Acountable, Active, "
                                 "Architect, Architime, Id)values(:AcountName,:AcountNotes,:Acountable,"
                                 ":Active,:Architect,:Architime,:Id)")
                : QStringLiteral("update gz_account set AcountName=:AcountName,AcountNotes=:AcountNotes,"
                                 "Acountable=:Acountable,Active=:Active,Architect=:Architect,"
                                 "Architime=:Architime  where Id=:Id");
        // The lambda returns true only when exactly one row changed; InTransaction's result
        // follows from it.
        return Db().ExecSql(sql, params) == 1;
    });
    // The key reaches the row only after success, so after a failed insert the row still reads as
    // new (Id 0).
    if (saved)
        IdFld->SetAsInteger(id);
    return saved;
}

bool TgzAccountSet::Apply(RgzAccount& account)
{
    // Reread from the row, because SaveCurrent may have set Id and Acountable.
    if (!ApplyRow(account.Id, [&] { SetAsData(account); }))
        return false;
    account = AsData();
    return true;
}

bool TgzAccountSet::HasNoWageData(const RgzAccount& account)
{
    // One row is enough to decide: any row at all makes the result non-null.
    return Db().ScalarValue(QStringLiteral("select top 1 Id from ") + account.Acountable).isNull();
}

bool TgzAccountSet::Remove(const RgzAccount& account)
{
    // Every statement below binds this one parameter, including the one that matches the AccountId
    // column.
    const TDBParameters byAccount = {DBParam(QStringLiteral("AcountId"), account.Id)};
    const bool removed = InTransaction([&] {
        // Checked again inside the transaction: a sheet made meanwhile must not lose its rows.
        if (!HasNoWageData(account))
            return false;
        TDatabase& db = Db();
        // Members keep their rows but no longer belong to the account.
        db.ExecSql(QStringLiteral("update gz_accountemp set AccountId=null where AccountId=:AcountId"),
                   byAccount);
        // The table name comes from the caller's record. Only the last statement's row count
        // decides the result.
        db.Execute(QStringLiteral("drop table ") + account.Acountable);
        db.ExecSql(QStringLiteral("delete from gz_accountfields where AcountId=:AcountId"), byAccount);
        return db.ExecSql(QStringLiteral("delete from gz_account where Id=:AcountId"), byAccount) == 1;
    });
    // The cached row is removed only after the transaction has succeeded.
    if (removed && DataSet().Active() && DataSet().Locate(QStringLiteral("Id"), account.Id))
        DataSet().Delete();
    return removed;
}
