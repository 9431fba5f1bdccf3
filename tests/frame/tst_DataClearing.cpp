/*
 * Checks that TDataClearing empties exactly the tables of its scope and leaves no row naming a
 * deleted row. init loads Fixture into a fresh schema database, which puts at least one row in
 * each referencing table, and then confirms with Orphans that the fixture itself is consistent.
 * Orphans runs one query per entry of References and uses TargetKey to pick the key column of each
 * target table. The scope test runs TDataClearing in a given scope and then counts the rows of
 * each table. The failure test checks that a rejected run raises EDatabaseError, leaves no
 * transaction open and keeps its rows.
 */
#include "DataClearing.h"
#include "Database.h"
#include "TestDatabase.h"

#include <QTest>
#include <memory>

namespace {

// Two departments and two employees with a row in every table that names an employee or a
// department, two wage sheets of departments that a scoped operator does not all see, and a wage
// table of an account.
const QStringList Fixture = {
    QStringLiteral("insert into department(Id, Code, Name) values (1, '01', '总部')"),
    QStringLiteral("insert into department(Id, Code, Name) values (2, '0101', '车间')"),
    QStringLiteral("insert into employee(Id, Name) values (1, '张三')"),
    QStringLiteral("insert into employee(Id, Name, JoutId) values (2, '李四', 1)"),
    QStringLiteral("insert into empjoin(EmpId, JoinDeptId, DutyDeptId) values (1, 1, 2)"),
    QStringLiteral("insert into empjoin(EmpId, JoinDeptId, DutyDeptId) values (2, 2, 2)"),
    QStringLiteral("insert into photo(EmpId, Ext) values (1, '.jpg')"),
    QStringLiteral("insert into empimages(Id, EmpId, Subject) values (1, 1, '毕业证')"),
    QStringLiteral("insert into relationship(Id, EmpId, Name) values (1, 1, '张父')"),
    QStringLiteral("insert into workstory(Id, EmpId, Company) values (1, 1, '旧公司')"),
    QStringLiteral("insert into education(Id, EmpId, School) values (1, 1, '大学')"),
    QStringLiteral("insert into contracts(ContractId, EmpId) values (1, 1)"),
    QStringLiteral("insert into postmove(Id, EmpId, DeptId1, DeptId2) values (1, 1, 1, 2)"),
    QStringLiteral("insert into empjout(Id, EmpId, OutDeptId) values (1, 2, 2)"),
    QStringLiteral("insert into empback(JoutId, BackDeptId) values (1, 1)"),
    QStringLiteral("insert into emptrials(EmpId) values (1)"),
    QStringLiteral("insert into rewards(Id, EmpId) values (1, 1)"),
    QStringLiteral("insert into vacation(Id, EmpId) values (1, 1)"),
    QStringLiteral("insert into tests(Id, EmpId) values (1, 1)"),
    QStringLiteral("insert into certificates(Id, EmpId) values (1, 1)"),
    QStringLiteral("insert into tools(Id, Name) values (1, '笔记本电脑')"),
    QStringLiteral("insert into tooluse(Id, ToolId, EmpId, DeptId) values (1, 1, 1, 2)"),
    QStringLiteral("insert into Zpjobs(Id, JobName) values (1, '会计')"),
    QStringLiteral("insert into Zpapply(EmpId, JobId) values (2, 1)"),
    QStringLiteral("insert into TrainOrgans(OrganId, Organization) values (1, '培训中心')"),
    QStringLiteral("insert into TrainCourses(CourseId, OrganId) values (1, 1)"),
    QStringLiteral("insert into Trains(TrnId, TrnEmpid, TrnCourseId) values (1, 1, 1)"),
    QStringLiteral("insert into gz_account(Id, AcountName, Acountable) values (1, '月薪', 'gz_accoutable1')"),
    QStringLiteral("insert into gz_accountfields(Id, AcountId, FieldLabel) values (1, 1, '基本工资')"),
    QStringLiteral("insert into gz_accountemp(EmpId, AccountId) values (1, 1)"),
    QStringLiteral("insert into gz_month(Id, YearX, MonthX, DeptId) values (1, 2013, 3, 1)"),
    QStringLiteral("insert into gz_month(Id, YearX, MonthX, DeptId) values (2, 2013, 3, 2)"),
    QStringLiteral("insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId) values (1, 1, 1, 1)"),
    QStringLiteral("insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId) values (2, 2, 2, 2)"),
    QStringLiteral("create table gz_accoutable1 (Id integer primary key, "
                   "MonthempId integer references gz_monthemp (Id), F1 float)"),
    QStringLiteral("insert into gz_accoutable1(Id, MonthempId, F1) values (1, 1, 3000)"),
    QStringLiteral("insert into gz_accoutable1(Id, MonthempId, F1) values (2, 2, 2800)"),
    QStringLiteral("insert into [operator](LoginId, Name) values ('clerk', '会计')"),
    QStringLiteral("insert into gz_operatorights(LoginId, AllDepts) values ('clerk', 0)"),
    QStringLiteral("insert into gz_operatordepts(Id, LoginId, DeptId) values (1, 'clerk', 1)"),
    QStringLiteral("insert into gz_factures(Id, ProductName) values (1, '零件')"),
    QStringLiteral("insert into gz_fagongxu(Id, FaId, Name, Price) values (1, 1, '车削', 2.5)"),
    QStringLiteral("insert into gz_jijians(Id, EmpId, GongxuId, BizQty, Price) values (1, 1, 1, 10, 2.5)"),
    QStringLiteral("insert into beneitems(Id, Name) values (1, '过节费')"),
    QStringLiteral("insert into benepay(Id, ItemId, DeptId) values (1, 1, 1)"),
    QStringLiteral("insert into benepaydl(dlId, MastId, EmpId, DeptId, Fund) values (1, 1, 1, 2, 200)"),
    QStringLiteral("insert into link(GroupId, Title, lpFile) values (0, '计算器', 'IEXPLORE.EXE')"),
    QStringLiteral("update [backup] set TypeId=1, BackDir='/tmp/'"),
    QStringLiteral("insert into Company(Id, CompanyName) values (1, '青禾科技')"),
};

// Every column that names a row of another table, with that table's key.
struct TReference
{
    // Table holds the referencing column, Column is that column, and Target is the table whose key
    // it must match.
    QString Table;
    QString Column;
    QString Target;
};

// Orphans checks only the pairs listed here. A new referencing column added to Fixture also needs
// an entry here, and TargetKey must know its target's key.
const QList<TReference> References = {
    {"empjoin", "EmpId", "employee"},
    {"photo", "EmpId", "employee"},
    {"empimages", "EmpId", "employee"},
    {"relationship", "EmpId", "employee"},
    {"workstory", "EmpId", "employee"},
    {"education", "EmpId", "employee"},
    {"contracts", "EmpId", "employee"},
    {"postmove", "EmpId", "employee"},
    {"empjout", "EmpId", "employee"},
    {"emptrials", "EmpId", "employee"},
    {"rewards", "EmpId", "employee"},
    {"vacation", "EmpId", "employee"},
    {"tests", "EmpId", "employee"},
    {"certificates", "EmpId", "employee"},
    {"tooluse", "EmpId", "employee"},
    {"Zpapply", "EmpId", "employee"},
    {"Trains", "TrnEmpid", "employee"},
    {"gz_accountemp", "EmpId", "employee"},
    {"gz_monthemp", "EmpId", "employee"},
    {"gz_jijians", "EmpId", "employee"},
    {"benepaydl", "EmpId", "employee"},
    {"employee", "JoutId", "empjout"},
    {"empjoin", "JoinDeptId", "department"},
    {"empjoin", "DutyDeptId", "department"},
    {"postmove", "DeptId1", "department"},
    {"postmove", "DeptId2", "department"},
    {"empjout", "OutDeptId", "department"},
    {"empback", "BackDeptId", "department"},
    {"tooluse", "DeptId", "department"},
    {"gz_month", "DeptId", "department"},
    {"gz_monthemp", "EmpDeptId", "department"},
    {"gz_operatordepts", "DeptId", "department"},
    {"benepay", "DeptId", "department"},
    {"benepaydl", "DeptId", "department"},
    {"empback", "JoutId", "empjout"},
    {"gz_monthemp", "MonthId", "gz_month"},
    {"gz_accoutable1", "MonthempId", "gz_monthemp"},
    {"benepaydl", "MastId", "benepay"},
    {"Trains", "TrnCourseId", "TrainCourses"},
    {"TrainCourses", "OrganId", "TrainOrgans"},
    {"Zpapply", "JobId", "Zpjobs"},
};

// Seven targets use Id and TrainCourses uses CourseId. Any other name falls through to OrganId,
// which in References is only TrainOrgans, so a new target with a different key must be added
// above.
QString TargetKey(const QString& table)
{
    if (table == u"empjout" || table == u"employee" || table == u"department" || table == u"gz_month" ||
        table == u"gz_monthemp" || table == u"benepay" || table == u"Zpjobs")
        return QStringLiteral("Id");
    if (table == u"TrainCourses")
        return QStringLiteral("CourseId");
    return QStringLiteral("OrganId");
}

int Count(const QString& table)
{
    // The table name is pasted into the SQL as given, so bracketed names such as "[operator]"
    // reach the engine in their quoted form.
    return Db().ScalarValue(QStringLiteral("select count(*) from ") + table).toInt();
}

QStringList Orphans()
{
    QStringList orphans;
    for (const TReference& reference : References) {
        // For the entry {gz_monthemp, MonthId, gz_month}, this builds "select count(*) from
        // gz_monthemp where MonthId is not null and MonthId not in (select Id from gz_month)". A
        // null reference is unset, so it does not count as an orphan.
        const int count = Db().ScalarValue(QStringLiteral("select count(*) from %1 where %2 is not null and "
                                                          "%2 not in (select %3 from %4)")
                                               .arg(reference.Table, reference.Column,
                                                    TargetKey(reference.Target), reference.Target))
                              .toInt();
        // The failure message names each broken reference as Table.Column, for example
        // "gz_monthemp.MonthId".
        if (count > 0)
            orphans << reference.Table + u'.' + reference.Column;
    }
    return orphans;
}

} // namespace

class TestDataClearing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        // The fixture creates gz_accoutable1 with a reference to gz_monthemp, so the statements
        // must run in list order.
        for (const QString& statement : Fixture)
            Db().Execute(statement);
        // The fixture is checked before any clearing, so an orphan found later can only come from
        // TDataClearing.
        QVERIFY(Orphans().isEmpty());
    }
    void cleanup() { FDb.reset(); }

    void scopeLeavesNoOrphan_data();
    void scopeLeavesNoOrphan();
    void failureDeletesNothing();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
};

void TestDataClearing::scopeLeavesNoOrphan_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QStringList>("kept");
    // Tables in details are emptied by both scopes. Tables in personal are emptied only by
    // Everything, and tables in always are never emptied. Fixture adds no rows to keyvalue,
    // options or agecount, so their rows must come with the schema database for the kept check to
    // pass.
    const QStringList details = {"gz_accoutable1", "gz_monthemp", "gz_month", "gz_accountemp", "certificates",
                                 "tests",          "Zpapply",     "Zpjobs",   "Trains",        "TrainCourses",
                                 "TrainOrgans",    "contracts",   "postmove", "rewards",       "vacation",
                                 "emptrials",      "benepaydl",   "benepay",  "beneitems"};
    const QStringList personal = {"relationship",     "workstory", "education", "tooluse", "gz_jijians",
                                  "gz_operatordepts", "empback",   "empjout",   "empjoin", "photo",
                                  "empimages",        "employee",  "department"};
    const QStringList always = {
        "[operator]", "gz_operatorights", "keyvalue", "Company",     "options",     "link",    "[backup]",
        "gz_account", "gz_accountfields", "tools",    "gz_factures", "gz_fagongxu", "agecount"};
    // The Details row must keep personal and always, while the Everything row keeps only always.
    QTest::newRow("detail records") << int(TDataClearing::Details) << details << personal + always;
    QTest::newRow("all data") << int(TDataClearing::Everything) << details + personal << always;
}

void TestDataClearing::scopeLeavesNoOrphan()
{
    QFETCH(int, scope);
    QFETCH(QStringList, emptied);
    QFETCH(QStringList, kept);
    // The scope travels through the data table as an int and is cast back to TScope here.
    TDataClearing::Run(Db(), TDataClearing::TScope(scope));
    // Comparing with an empty list makes a failure print the names of the broken references.
    QCOMPARE(Orphans(), QStringList());
    for (const QString& table : emptied)
        QVERIFY2(Count(table) == 0, qPrintable(table));
    for (const QString& table : kept)
        QVERIFY2(Count(table) > 0, qPrintable(table));
    // A depth of 0 shows that Run closed every transaction it opened.
    QCOMPARE(Db().TransactionDepth(), 0);
}

void TestDataClearing::failureDeletesNothing()
{
    // A table the clearing does not know still names an employee: the engine refuses the delete.
    Db().Execute(QStringLiteral("create table extra_notes (Id integer primary key, "
                                "EmpId integer references employee (Id))"));
    Db().Execute(QStringLiteral("insert into extra_notes values (1, 1)"));
    // Only EDatabaseError is caught here. Any other exception escapes and fails the test on its
    // own.
    bool failed = false;
    try {
        TDataClearing::Run(Db(), TDataClearing::Everything);
    } catch (const EDatabaseError&) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(Db().TransactionDepth(), 0);
    // The tables checked include detail tables, such as gz_accoutable1 and postmove, as well as
    // personal ones. Every delete made before the refused statement must therefore have been
    // undone, not just the failing one.
    for (const QString& table :
         {QStringLiteral("gz_accoutable1"), QStringLiteral("gz_month"), QStringLiteral("postmove"),
          QStringLiteral("relationship"), QStringLiteral("employee"), QStringLiteral("department")})
        QVERIFY2(Count(table) > 0, qPrintable(table));
}

QTEST_GUILESS_MAIN(TestDataClearing)
#include "tst_DataClearing.moc"
