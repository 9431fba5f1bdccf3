/*
 * Checks which backup plan writes a file on which day, what the written file is named, and how the
 * typed backup folder is stored and resolved. Each test function, and each data row, gets a fresh
 * schema database and temporary folder from init, and cleanup drops both. A test first stores a
 * plan through StorePlan and then calls AutoBackup for a fixed day. It then compares the returned
 * path and the folder's contents with the expected file name, which is "bak" followed by the day
 * as yyyyMMdd and ".bak".
 */
#include "Backup.h"
#include "BackupFixture.h"
#include "Database.h"
#include "DatabaseBackup.h"
#include "ProgramHome.h"
#include "TestDatabase.h"

#include <QDir>
#include <QTest>
#include <memory>

namespace {

// Hidden files are listed as well, so a stray dot-file in the folder also fails the comparison.
// Sorting by name keeps the list order deterministic.
QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestBackupPlans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        FDir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        FDb.reset();
        FDir.reset();
    }

    void planOnADay_data();
    void planOnADay();
    void secondExitOfTheDayReplacesTheFile();
    void folderIsStoredWithSeparator_data();
    void folderIsStoredWithSeparator();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
    std::unique_ptr<QTemporaryDir> FDir;
};

void TestBackupPlans::planOnADay_data()
{
    QTest::addColumn<int>("plan");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("written");
    // Plan 0 writes nothing, plan 1 writes on any day, plan 2 only on a Monday and plan 3 only on
    // the first of a month. An id outside these, such as 7, writes nothing. The expected name
    // comes from the day, so 2013-04-01 gives bak20130401.bak.
    QTest::newRow("no backup") << 0 << QDate(2013, 3, 11) << "";
    QTest::newRow("every exit, a Tuesday") << 1 << QDate(2013, 3, 12) << "bak20130312.bak";
    QTest::newRow("Mondays, a Monday") << 2 << QDate(2013, 3, 11) << "bak20130311.bak";
    QTest::newRow("Mondays, a Tuesday") << 2 << QDate(2013, 3, 12) << "";
    QTest::newRow("first of month, the first") << 3 << QDate(2013, 4, 1) << "bak20130401.bak";
    QTest::newRow("first of month, the second") << 3 << QDate(2013, 3, 2) << "";
    QTest::newRow("unknown plan") << 7 << QDate(2013, 4, 1) << "";
}

void TestBackupPlans::planOnADay()
{
    QFETCH(int, plan);
    QFETCH(QDate, day);
    QFETCH(QString, written);
    StorePlan(plan, FDir->path());
    const QString file = AutoBackup(day);
    // When nothing is written, the returned path must have an empty file name, for example an
    // empty string, and the folder must stay empty.
    QCOMPARE(QFileInfo(file).fileName(), written);
    QCOMPARE(Files(FDir->path()), written.isEmpty() ? QStringList() : QStringList{written});
}

void TestBackupPlans::secondExitOfTheDayReplacesTheFile()
{
    StorePlan(RBackup::AtEveryExit, FDir->path());
    const QDate day(2013, 3, 12);
    // The first backup of the day is taken before the row exists. Only a file from the second call
    // can therefore bring the row back on restore.
    AutoBackup(day);
    Db().Execute(QStringLiteral("insert into employee(Id, Name) values (1, '张三')"));
    const QString file = AutoBackup(day);
    // Both backups fall on the same day, so the second one must reuse the name bak20130312.bak
    // rather than add a second file.
    QCOMPARE(Files(FDir->path()), QStringList{QStringLiteral("bak20130312.bak")});
    Db().Execute(QStringLiteral("delete from employee"));
    // The table is emptied first, so the name read afterwards can only come from the restored
    // file.
    TDatabaseBackup(Db()).RestoreFrom(file);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Name from employee")).toString(),
             QStringLiteral("张三"));
}

void TestBackupPlans::folderIsStoredWithSeparator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("folder"); // below the program home when relative
    QTest::newRow("without separator") << "/srv/backup"
                                       << "/srv/backup/"
                                       << "/srv/backup/";
    QTest::newRow("with separator") << "/srv/backup/"
                                    << "/srv/backup/"
                                    << "/srv/backup/";
    QTest::newRow("relative") << "backup"
                              << "backup/"
                              << "~/backup/";
    // An empty entry is stored empty, and Folder then resolves it to the program home.
    QTest::newRow("none: the program home") << ""
                                            << ""
                                            << "~/";
}

void TestBackupPlans::folderIsStoredWithSeparator()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, folder);
    StorePlan(RBackup::OnMondays, typed);
    RBackup plan;
    plan.Load();
    QCOMPARE(plan.TypeId, int(RBackup::OnMondays));
    QCOMPARE(plan.BackDir, stored);
    // Every '~' in the expected folder becomes ProgramHome(), so "~/backup/" means the backup
    // folder directly under the program home.
    QCOMPARE(plan.Folder(), QString(folder).replace(u'~', ProgramHome()));
    // The file name is appended to Folder() with no separator added, so Folder() must already end
    // with one.
    QCOMPARE(plan.PlanFileName(QDate(2013, 3, 11)), plan.Folder() + QStringLiteral("bak20130311.bak"));
}

QTEST_GUILESS_MAIN(TestBackupPlans)
#include "tst_BackupPlans.moc"
