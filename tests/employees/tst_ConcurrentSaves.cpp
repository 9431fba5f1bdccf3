/*
 * Starts this same test program twice as worker processes that save departments and employees into
 * one shared database (a SQLite file, or a schema on the PostgreSQL server), then checks from the
 * parent that every save landed and that no two departments share a code. main picks the mode: a
 * first argument of --worker runs RunWorker, anything else runs the Qt test. The parent seeds
 * forty top-level departments, counts them, sets its own connection off, then starts both workers
 * and waits. Each worker reports its failure count on standard output, and the parent requires it
 * to be 0.
 */
#include "DepartmentSet.h"
#include "EmployeeSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QTest>

namespace {

// Enough saves that unguarded keys collide in every run; QHHRM_CONCURRENT_SAVES sets more for a
// longer trial.
const int SavesPerWorker = qEnvironmentVariableIntValue("QHHRM_CONCURRENT_SAVES") > 0
                               ? qEnvironmentVariableIntValue("QHHRM_CONCURRENT_SAVES")
                               : 250;
// A department holds at most a hundred children, so the new ones spread over several parents.
constexpr int Parents = 40;

QString ParentCode(int n)
{
    // Gives the two-digit, zero-padded code of parent n modulo Parents, so n = 43 gives 43 % 40 =
    // 3 and "03". These are exactly the codes the parent seeds, so every worker insert has an
    // existing parent.
    return QStringLiteral("%1").arg(n % Parents, 2, 10, QLatin1Char('0'));
}

// One workstation: saves departments and employees through the program's own operations and
// prints how many failed.
int RunWorker(const QStringList& arguments)
{
    TScriptedPrompter prompter;
    // Arguments are the program, --worker, the engine, the location and a tag; the tag ("A" or
    // "B") keeps the two workers' names apart.
    const QString engine = arguments.value(2);
    const QString where = arguments.value(3);
    const QString tag = arguments.value(4);
    TConnectionInfo info = TConnectionInfo::ForSqlite(where);
    // For PostgreSQL the server connection replaces the SQLite one and the location is used as the
    // schema search path.
    if (engine == u"pg") {
        info = TTestDatabase::ServerInfo();
        info.SearchPath = where;
    }
    // Exit code 2 makes the parent's exit-code check fail without a count being read.
    if (!Db().Connect(info))
        return 2;
    int failed = 0;
    for (int n = 0; n < SavesPerWorker; ++n) {
        RDepartment department;
        department.ParentCode = ParentCode(n);
        department.Name = QStringLiteral("%1部门%2").arg(tag).arg(n);
        REmployee employee;
        employee.Name = QStringLiteral("%1员工%2").arg(tag).arg(n);
        employee.Birthday = QDate(1980, 1, 2).startOfDay();
        // A department failure is counted whether it comes back as false or as EDatabaseError; an
        // employee failure is counted only from a false result.
        try {
            if (!Departments().InsertDepartment(department))
                ++failed;
        } catch (const EDatabaseError&) {
            ++failed;
        }
        if (!TEmployeeSet::SaveEmployee(employee))
            ++failed;
    }
    // The count is the only output the parent reads; the exit code stays 0 even when saves failed.
    QTextStream(stdout) << failed << Qt::endl;
    return 0;
}

} // namespace

// Two workstations saving at the same moment each get their own keys: the largest key plus one is
// taken by one of them at a time.
class TestConcurrentSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void twoWorkstationsLoseNoSave();
};

void TestConcurrentSaves::twoWorkstationsLoseNoSave()
{
    TSchemaTestDatabase database;
    // Seeds Ids 1 to 40 with codes "00" to "39", matching ParentCode.
    for (int n = 0; n < Parents; ++n)
        Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (:Id, :Code, :Name)"),
                     {DBParam(QStringLiteral("Id"), n + 1), DBParam(QStringLiteral("Code"), ParentCode(n)),
                      DBParam(QStringLiteral("Name"), QStringLiteral("分公司%1").arg(n))});
    const int departments = Db().ScalarValue(QStringLiteral("select count(*) from department")).toInt();
    const QString engine = TTestDatabase::PostgresRun() ? QStringLiteral("pg") : QStringLiteral("sqlite");
    const QString where = TTestDatabase::PostgresRun() ? database.Schema() : database.Info().Database;
    Db().SetConnected(false);

    QProcess first, second;
    first.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--worker"), engine, where, "A"});
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--worker"), engine, where, "B"});
    // Waits without a time limit, since a longer trial set through the environment variable can
    // run a long time.
    for (QProcess* worker : {&first, &second}) {
        QVERIFY(worker->waitForFinished(-1));
        QCOMPARE(worker->exitCode(), 0);
        QCOMPARE(worker->readAllStandardOutput().trimmed(), QByteArray("0"));
    }
    // With the default 250 saves and 40 seeded rows, 540 departments are expected.
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from department")).toInt(),
             departments + 2 * SavesPerWorker);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from employee")).toInt(), 2 * SavesPerWorker);
    // Expects one empjoin row per saved employee.
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from empjoin")).toInt(), 2 * SavesPerWorker);
    // A distinct-code count equal to the row count shows that neither worker reused a code the
    // other had taken.
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(distinct Code) from department")).toInt(),
             departments + 2 * SavesPerWorker);
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Worker mode is checked before QTest::qExec so the test runner never sees the worker's
    // arguments.
    if (app.arguments().value(1) == u"--worker")
        return RunWorker(app.arguments());
    TestConcurrentSaves test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ConcurrentSaves.moc"
