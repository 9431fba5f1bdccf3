#pragma once

#include "QxClientDataSet.h"

#include <QString>

class TDatabase;

// Copies the connected database into a backup file and back. SQLite copies through its online
// backup, so a file taken while this or another workstation writes holds one consistent state;
// PostgreSQL runs pg_dump and pg_restore (custom format) with the connection's parameters, so the
// file is written and read on this workstation. Failures raise EDatabaseError with the reason.
class TDatabaseBackup
{
public:
    // Progress goes to OnProgress as a position out of this count.
    static constexpr int ProgressCount = 1000;

    explicit TDatabaseBackup(TDatabase& db);

    TCalcProgressEvent OnProgress;

    // The file appears, or replaces an older one, only once the backup is complete.
    void BackupTo(const QString& fileName);
    // Raises when the file is no complete backup of this program's database that the connection
    // can take: not a database, another program's, damaged or cut short, of a newer layout, or
    // (PostgreSQL) made from another schema.
    void Verify(const QString& fileName);
    // Verifies, then replaces the database's content and brings an older layout up to date. A
    // failure leaves the database as it was, or says what state it is in.
    void RestoreFrom(const QString& fileName);

    // How long a copy waits for another workstation to let go of the tables (30 seconds).
    static void SetWaitLimit(int milliseconds);

    // SQLite keeps the database it replaces in this file until the restored one has opened.
    static QString SafetyCopyName(const QString& databaseFile);

    // What pg_restore -l tells of an archive.
    struct TArchiveContents
    {
        QString Schema; // the one that holds the program's tables
        QString List;   // the table of contents
    };

private:
    void Report(int position) const;
    // Reports the part of the whole that runs from from to to.
    std::function<void(qint64 done, qint64 total)> Share(int from, int to) const;
    TArchiveContents VerifiedArchive(const QString& fileName);
    void RestoreSqlite(const QString& fileName);
    void Reconnect();

    TDatabase& FDb;
};
