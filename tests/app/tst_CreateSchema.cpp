/*
 * Runs the program's create-schema mode as a separate process against a temporary home, then
 * checks the database it built. In a server run, the test first creates an empty database with a
 * unique name and saves a configuration that points at it. Afterwards it checks each listed table,
 * a single sa operator, the options rows and the stored schema version. Finally it drops the
 * server database and resets the home.
 */
#include "Configer.h"
#include "Database.h"
#include "ProgramHome.h"
#include "Schema.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every fixed table of the program's database.
const QStringList Tables = {
    "Company",       "keyvalue",     "options",     "operator",         "report",
    "link",          "backup",       "syscols",     "department",       "employee",
    "empjoin",       "photo",        "empimages",   "relationship",     "workstory",
    "education",     "agecount",     "contracts",   "postmove",         "empjout",
    "empback",       "emptrials",    "rewards",     "vacation",         "tests",
    "certificates",  "tools",        "tooluse",     "Zpjobs",           "Zpapply",
    "TrainOrgans",   "TrainCourses", "Trains",      "gz_account",       "gz_accountfields",
    "gz_accountemp", "gz_month",     "gz_monthemp", "gz_operatorights", "gz_operatordepts",
    "gz_factures",   "gz_fagongxu",  "gz_touchans", "gz_jijians",       "beneitems",
    "benepay",       "benepaydl",    "dbinfo"};

} // namespace

// `qhhrm --create-schema` on a new home: the embedded file, or an empty PostgreSQL database.
class TestCreateSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void createsEveryTableAndTheInitialRows();

private:
    TScriptedPrompter FPrompter;
};

void TestCreateSchema::createsEveryTableAndTheInitialRows()
{
    QTemporaryDir home;
    SetProgramHome(home.path());
    // The process id keeps the name apart from other test runs on the same server.
    const QString database = QStringLiteral("qh_create_%1").arg(QCoreApplication::applicationPid());
    TDatabase admin(QStringLiteral("qh_create_admin"));
    if (TTestDatabase::PostgresRun()) {
        const TConnectionInfo server = TTestDatabase::ServerInfo();
        QVERIFY(admin.Connect(server));
        admin.Execute(QStringLiteral("create database ") + database);
        TConfiger configer;
        // The connection settings go into the mssql-named fields even for the PostgresServer
        // provider.
        configer.providerIdx = TConfiger::PostgresServer;
        configer.mssqlServer = server.Host;
        configer.mssqlPort = server.Port;
        configer.mssqlDb = database;
        configer.mssqlUser = server.User;
        configer.mssqlPw = server.Password;
        // Saved after SetProgramHome, so the file lands in the home that the child process is
        // given.
        configer.Save();
    }

    QProcess program;
    program.start(QStringLiteral(QHHRM_BINARY),
                  {QStringLiteral("--create-schema"), QStringLiteral("--home"), home.path()});
    // The schema build gets up to two minutes.
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), 0);

    {
        // The inner scope closes this connection before the database is dropped below.
        TDatabase created(QStringLiteral("qh_created"));
        QVERIFY(created.Connect(TConfiger().ConnectionString()));
        // The engine read back from the configuration must be the server only in a server run.
        QCOMPARE(created.IsSqlServer(), TTestDatabase::PostgresRun());
        for (const QString& table : Tables)
            QVERIFY2(TSchema::TableExists(created, table), qPrintable(table));
        QCOMPARE(
            created.ScalarValue(QStringLiteral("select count(*) from [operator] where LoginId='sa'")).toInt(),
            1);
        // At least 29 initial option rows; more are allowed.
        QVERIFY(created.ScalarValue(QStringLiteral("select count(*) from options")).toInt() >= 29);
        QCOMPARE(TSchema::StoredVersion(created), TSchema::CurrentVersion());
    }
    if (TTestDatabase::PostgresRun())
        admin.Execute(QStringLiteral("drop database ") + database);
    // Resets the home so that later code does not use the deleted temporary folder.
    SetProgramHome(QString());
}

QTEST_GUILESS_MAIN(TestCreateSchema)
#include "tst_CreateSchema.moc"
