/*
 * Checks backup and restore of the schema database through TDatabaseBackup on either engine. Each
 * test starts from a fresh TSchemaTestDatabase holding one employee, plus a temporary folder for
 * backup files; cleanup() drops both. Helpers read employee names in Id order, turn a raised
 * EDatabaseError into its message, and write raw files. The tests show that a backup or restore
 * blocked by another connection's transaction fails within a short wait limit and leaves things as
 * they were, and that wrong or damaged files are refused.
 */
#include "Database.h"
#include "DatabaseBackup.h"
#include "EmployeeRows.h"
#include "Schema.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

// Names in Id order, so a whole table can be compared as one list.
QStringList Employees()
{
    QStringList names;
    QSqlQuery query = Db().Query(QStringLiteral("select Name from employee order by Id"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

// The message of the error the action raised; empty when it raised none.
QString Failure(const std::function<void()>& action)
{
    // Only EDatabaseError is caught, so any other exception still reaches QTest.
    try {
        action();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return {};
}

// Stops the whole run if the file cannot be written in full, because later checks would then test
// the wrong content.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class TestDatabaseBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        FDir = std::make_unique<QTemporaryDir>();
        // Employee 1 is there before any backup, so each backup holds this one name.
        AddEmployee(Db(), 1, QStringLiteral("张三"));
    }
    void cleanup()
    {
        FDb.reset();
        FDir.reset();
    }

    void backupWhileAnotherWorkstationWrites_data();
    void backupWhileAnotherWorkstationWrites();
    void restoreDropsTablesMadeSince();
    void restoreBlockedByAnotherWorkstationChangesNothing();
    void wrongFileIsRefused_data();
    void wrongFileIsRefused();
    void backupIntoMissingFolderFails();
    void backupReplacesTheDaysFileWhole();

private:
    // A path inside the temporary folder, which is removed with its files when FDir is released.
    QString File(const QString& name) const { return FDir->filePath(name); }

    std::unique_ptr<TSchemaTestDatabase> FDb;
    std::unique_ptr<QTemporaryDir> FDir;
};

void TestDatabaseBackup::backupWhileAnotherWorkstationWrites_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("a few rows") << 1;
    // SQLite then writes the uncommitted rows into the database file itself.
    QTest::newRow("more rows than its cache holds") << 3000;
}

void TestDatabaseBackup::backupWhileAnotherWorkstationWrites()
{
    QFETCH(int, rows);
    TDatabase other(QStringLiteral("other workstation"));
    QVERIFY(other.Connect(FDb->Info()));
    // On SQLite, a negative cache_size is in KiB, so this 64 KiB cache makes the 3000-row case
    // spill uncommitted pages to disk.
    if (!other.IsSqlServer())
        other.Execute(QStringLiteral("PRAGMA cache_size=-64"));
    other.BeginTrans();
    other.Execute(QStringLiteral("update employee set Name='改了一半' where Id=1"));
    for (int id = 2; id < rows + 2; ++id)
        AddEmployee(other, id, QStringLiteral("未提交的%1").arg(id).leftJustified(30, u'.'));

    TDatabaseBackup backup(Db());
    QList<int> positions;
    // Every progress call must report the fixed total. Positions are kept so the last one can be
    // checked to reach it.
    backup.OnProgress = [&positions](int count, int position) {
        QCOMPARE(count, TDatabaseBackup::ProgressCount);
        positions << position;
    };
    const QString file = File(QStringLiteral("day.bak"));
    // The short limit keeps a blocked backup from waiting long. It is restored to 30000 before any
    // check can fail.
    TDatabaseBackup::SetWaitLimit(300);
    const QString failure = Failure([&] { backup.BackupTo(file); });
    TDatabaseBackup::SetWaitLimit(30000);
    // The other connection ends its transaction and disconnects before the checks, so the restore
    // below is not blocked.
    other.RollbackTrans();
    other.SetConnected(false);
    // A copy of the file as it lies would hold half a transaction: SQLite refuses until the writer ends.
    if (!failure.isEmpty()) {
        // Only SQLite with more than one uncommitted row may refuse. Even then, no file, hidden or
        // not, is left in the folder.
        QVERIFY(!Db().IsSqlServer() && rows > 1);
        QVERIFY2(failure.contains(QStringLiteral("占用")), qPrintable(failure));
        QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        return;
    }
    QCOMPARE(positions.last(), TDatabaseBackup::ProgressCount);

    // The live data is changed so the restore has something to undo.
    Db().Execute(QStringLiteral("delete from employee"));
    AddEmployee(Db(), 1, QStringLiteral("后来的"));
    positions.clear();
    backup.RestoreFrom(file);
    QCOMPARE(positions.last(), TDatabaseBackup::ProgressCount);
    QCOMPARE(Employees(), QStringList{QStringLiteral("张三")});
    QCOMPARE(TSchema::StoredVersion(Db()), TSchema::CurrentVersion());
    // The dialect functions came back with the tables.
    QCOMPARE(Db().ScalarValue(QStringLiteral("select len(Name) from employee")).toInt(), 2);
    if (!Db().IsSqlServer()) {
        QCOMPARE(Db().ScalarValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // No file with the safety-copy name is left beside the database afterwards.
        QVERIFY(!QFile::exists(TDatabaseBackup::SafetyCopyName(FDb->Info().Database)));
    }
}

// A table created after the backup is gone after restoring, and the employees are those of the
// backup.
void TestDatabaseBackup::restoreDropsTablesMadeSince()
{
    TDatabaseBackup backup(Db());
    backup.BackupTo(File(QStringLiteral("before.bak")));
    // A wage table made after the backup refers to a table the restore makes again.
    Db().Execute(QStringLiteral("create table gz_accoutable7 (Id integer primary key, "
                                "MonthempId integer references gz_monthemp (Id))"));
    backup.RestoreFrom(File(QStringLiteral("before.bak")));
    QVERIFY(!TSchema::TableExists(Db(), QStringLiteral("gz_accoutable7")));
    QCOMPARE(Employees(), QStringList{QStringLiteral("张三")});
}

// While another connection holds a transaction, the restore must fail with the unchanged-database
// text. It must leave the added employee, the new table and the schema version in place.
void TestDatabaseBackup::restoreBlockedByAnotherWorkstationChangesNothing()
{
    TDatabaseBackup backup(Db());
    backup.BackupTo(File(QStringLiteral("before.bak")));
    AddEmployee(Db(), 2, QStringLiteral("李四"));
    Db().Execute(QStringLiteral("create table gz_accoutable7 (Id integer primary key)"));
    TDatabase other(QStringLiteral("other workstation"));
    QVERIFY(other.Connect(FDb->Info()));
    other.BeginTrans();
    // Reading holds the tables on PostgreSQL; SQLite lets no one replace pages under a writer.
    other.ScalarValue(QStringLiteral("select count(*) from employee"));
    if (!other.IsSqlServer())
        other.Execute(QStringLiteral("update employee set Name=Name"));
    // A short wait limit, restored right after, so the blocked restore fails quickly.
    TDatabaseBackup::SetWaitLimit(300);
    const QString failure = Failure([&] { backup.RestoreFrom(File(QStringLiteral("before.bak"))); });
    TDatabaseBackup::SetWaitLimit(30000);
    other.RollbackTrans();
    other.SetConnected(false);
    QVERIFY2(failure.contains(QStringLiteral("数据库仍是恢复前的样子")), qPrintable(failure));
    QCOMPARE(Employees(), QStringList({QStringLiteral("张三"), QStringLiteral("李四")}));
    QVERIFY(TSchema::TableExists(Db(), QStringLiteral("gz_accoutable7")));
    QCOMPARE(TSchema::StoredVersion(Db()), TSchema::CurrentVersion());
}

// Each kind builds a different wrong file, paired with the text the error must contain.
void TestDatabaseBackup::wrongFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("text") << "text"
                          << "不是本程序的数据库备份";
    QTest::newRow("empty file") << "empty"
                                << "不是本程序的数据库备份";
    QTest::newRow("another program's SQLite database") << "other sqlite"
                                                       << "不是本程序的数据库备份";
    QTest::newRow("backup cut in half") << "half"
                                        << "已损坏或不完整";
    QTest::newRow("backup missing its end") << "end"
                                            << "已损坏或不完整";
    QTest::newRow("backup of a newer layout") << "newer"
                                              << "本程序只能用版本";
    QTest::newRow("missing file") << "missing"
                                  << "备份文件不存在";
}

void TestDatabaseBackup::wrongFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString file = File(QStringLiteral("chosen.bak"));
    TDatabaseBackup backup(Db());
    if (kind == u"text") {
        WriteFile(file, QByteArrayLiteral("备份\r\n这是一个文本文件.\r\n"));
    } else if (kind == u"empty") {
        WriteFile(file, QByteArray());
    } else if (kind == u"other sqlite") {
        TDatabase stranger(QStringLiteral("stranger"));
        QVERIFY(stranger.Connect(TConnectionInfo::ForSqlite(file, true)));
        stranger.Execute(QStringLiteral("create table notes (Id integer primary key, Text varchar(50))"));
        stranger.Execute(QStringLiteral("insert into notes values (1, 'x')"));
        stranger.SetConnected(false);
    } else if (kind == u"half" || kind == u"end") {
        // Roughly 400 employees make the backup large enough that halving it, or cutting its last
        // 64 bytes, leaves a damaged file.
        for (int i = 2; i < 400; ++i)
            AddEmployee(Db(), i, QString(30, QChar(u'名')));
        backup.BackupTo(file);
        QFile cut(file);
        QVERIFY(cut.resize(kind == u"half" ? cut.size() / 2 : cut.size() - 64));
        // The extra rows are deleted again, so only employees 1 and 500 remain for the final
        // check.
        Db().Execute(QStringLiteral("delete from employee where Id>1"));
    } else if (kind == u"newer") {
        // The backup records schema version 99, then the live database is set back to the current
        // version.
        Db().Execute(QStringLiteral("update dbinfo set Value='99' where Name='SchemaVersion'"));
        backup.BackupTo(file);
        Db().Execute(QStringLiteral("update dbinfo set Value=:Value where Name='SchemaVersion'"),
                     {DBParam(QStringLiteral("Value"), QString::number(TSchema::CurrentVersion()))});
    }
    // This employee is added after the file was made and must still be there, showing the refused
    // restore changed nothing.
    AddEmployee(Db(), 500, QStringLiteral("李四"));

    const QString failure = Failure([&] { backup.RestoreFrom(file); });
    QVERIFY2(failure.contains(message), qPrintable(failure));
    QCOMPARE(Employees(), QStringList({QStringLiteral("张三"), QStringLiteral("李四")}));
    QCOMPARE(TSchema::StoredVersion(Db()), TSchema::CurrentVersion());
    if (!Db().IsSqlServer())
        QVERIFY(!QFile::exists(TDatabaseBackup::SafetyCopyName(FDb->Info().Database)));
}

void TestDatabaseBackup::backupIntoMissingFolderFails()
{
    // The target folder does not exist, so the backup must fail and its message must contain the
    // expected text.
    const QString failure =
        Failure([] { TDatabaseBackup(Db()).BackupTo(QStringLiteral("/nonexistent-qhhrm/day.bak")); });
    QVERIFY2(failure.contains(QStringLiteral("备份目录不存在")), qPrintable(failure));
}

// Backing up twice to the same file replaces it whole. Restoring then brings back both employees
// from the second backup.
void TestDatabaseBackup::backupReplacesTheDaysFileWhole()
{
    const QString file = File(QStringLiteral("bak20130312.bak"));
    TDatabaseBackup backup(Db());
    backup.BackupTo(file);
    AddEmployee(Db(), 2, QStringLiteral("李四"));
    backup.BackupTo(file);
    // Nothing is left beside the file from writing it.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("bak20130312.bak")});
    Db().Execute(QStringLiteral("delete from employee"));
    backup.RestoreFrom(file);
    QCOMPARE(Employees(), QStringList({QStringLiteral("张三"), QStringLiteral("李四")}));
}

QTEST_GUILESS_MAIN(TestDatabaseBackup)
#include "tst_DatabaseBackup.moc"
