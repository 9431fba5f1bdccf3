#pragma once

#include "gzRecordSet.h"

#include <QDateTime>

// One wage account (table gz_account).
struct RgzAccount
{
    int Id = 0;
    QString AcountName;
    QString AcountNotes;
    QString Acountable;
    bool Active = true;
    QString Architect;
    QDateTime Architime;
};
using RgzAccounts = QList<RgzAccount>;

// The wage accounts. Every account owns a wage table of its own, created with the account and
// dropped with it; its items are columns of that table (TgzAccountfieldsSet).
class TgzAccountSet : public TgzRecordSet
{
public:
    TgzAccountSet();

    // Every account in the table's natural order; the record count.
    int OpenAll();
    // The cached accounts, first to last.
    RgzAccounts Accounts() const;

    RgzAccount AsData() const;
    // Into the current row, which the caller has put into edit or insert state.
    void SetAsData(const RgzAccount& account);

    // Writes the current row (a new account gets its key and its wage table) in one transaction;
    // true when exactly one row was written. Statement errors reach the caller.
    bool SaveCurrent() override;
    // Locates or appends the account's row, saves it and posts it; on success the record holds
    // the stored row (a new account learns its key and table name). An account that is not among
    // the cached rows is refused with a message.
    bool Apply(RgzAccount& account);
    // The account with its items, its wage table and its members' membership, in one transaction;
    // refused (false) while its wage table holds rows. The cached row goes on success.
    bool Remove(const RgzAccount& account);

    // True when the account's wage table has no rows.
    static bool HasNoWageData(const RgzAccount& account);
    static void CreateWageTable(const QString& table);
    // "gz_accoutable1" for the account with key 1.
    static QString WageTableName(int id);

    TField* IdFld;
    TField* AcountNameFld;
    TField* AcountNotesFld;
    TField* AcountableFld;
    TField* ActiveFld;
    TField* ArchitectFld;
    TField* ArchitimeFld;
};
