/*
 * Tests the database layout that TSchema builds and the way it upgrades a layout through numbered
 * steps. UseFullSchema provides a database that already has the full layout, and UseEmptyDatabase
 * provides one with no tables. cleanup drops whichever is in use. Data-driven tests check keys,
 * department references and pick-list rows one by one. The EnsureSchema tests cover creating the
 * layout, running it twice, steps applied in order and recorded in dbinfo, a failing step that
 * keeps the last good version, and refusal of newer or unversioned layouts. Fails turns an
 * EDatabaseError into true, so a refusal can be asserted in one QVERIFY.
 */
#include "Database.h"
#include "Schema.h"
#include "TestDatabase.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Turns UTF-8 literals such as the Chinese pick-list labels into QString.
QString Str(const char* text)
{
    return QString::fromUtf8(text);
}

// Runs a query that returns one value and reads it as an int, for count and max checks.
int Count(const QString& sql)
{
    return Db().ScalarValue(sql).toInt();
}

// Returns true only when action throws EDatabaseError. It returns false when action finishes
// normally, and any other exception passes through.
bool Fails(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EDatabaseError&) {
        return true;
    }
    return false;
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void cleanup() { FDb.reset(); }

    void everyTableHasItsKey_data();
    void everyTableHasItsKey();
    void tablesWithoutKeyExist();
    void departmentCodeIsUnique();
    void referencedDepartmentCannotBeDeleted_data();
    void referencedDepartmentCannotBeDeleted();
    void branchDeleteRemovesNothingWhenAChildIsReferenced();
    void employeeDeleteOrderIsNotBlocked();
    void linkKeyIsNumberedByTheEngine();
    void blobColumnsKeepBytes();
    void superUserAndBackupRow();
    void pickListsByPosition_data();
    void pickListsByPosition();
    void pickListKeysFollowPositions();
    void ethnicGroupsAreComplete();
    void labelledPickListsExist();
    void ageBandsDoNotStartAtZero();
    void emptyDatabaseIsCreated();
    void ensureSchemaTwiceIsHarmless();
    void upgradeStepRunsOnce();
    void stepsAlsoRunOnCreation();
    void failingStepKeepsTheOlderVersion();
    void billLinesGainTheDepartmentReference();
    void newerLayoutIsRefused();
    void tablesWithoutVersionAreRefused();
    void stepsOutOfOrderAreRefused();
    void everyTestGetsAPristineLayout();

private:
    // The new database is built before the old one is released, so tests that switch layouts call
    // FDb.reset() first.
    void UseFullSchema() { FDb = std::make_unique<TSchemaTestDatabase>(); }
    void UseEmptyDatabase() { FDb = std::make_unique<TTestDatabase>(); }

    // Holds either kind of database. TSchemaTestDatabase can be stored here because it derives
    // from TTestDatabase.
    std::unique_ptr<TTestDatabase> FDb;
};

void TestSchema::everyTableHasItsKey_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    // The default key values are 1000 and 1001. Tables with text keys pass "k1" and "k2" instead.
    const QVariant one = 1000, two = 1001;
    // Builds "insert into <table> (<key>) values (:Key)" and uses the table name as the row tag.
    auto row = [&](const char* table, const char* key, const QVariant& a = {}, const QVariant& b = {}) {
        const QVariant first = a.isValid() ? a : one;
        const QVariant second = b.isValid() ? b : two;
        QTest::newRow(table) << table << key
                             << QStringLiteral("insert into %1 (%2) values (:Key)").arg(table, key) << first
                             << second;
    };
    row("dbinfo", "Name", QStringLiteral("k1"), QStringLiteral("k2"));
    row("Company", "Id");
    row("keyvalue", "KeyId");
    row("options", "[Key]");
    row("[operator]", "LoginId", QStringLiteral("k1"), QStringLiteral("k2"));
    row("report", "Id");
    row("link", "Id");
    row("syscols", "F02");
    // A department row needs a Code, and an insert without one fails as departmentCodeIsUnique
    // shows. So this row has its own statement with a :Code placeholder.
    QTest::newRow("department") << "department"
                                << "Id"
                                << "insert into department (Id, Code) values (:Key, :Code)" << one << two;
    row("employee", "Id");
    row("empjoin", "EmpId");
    row("photo", "EmpId");
    row("empimages", "Id");
    row("relationship", "Id");
    row("workstory", "Id");
    row("education", "Id");
    row("agecount", "Id");
    row("contracts", "ContractId");
    row("postmove", "Id");
    row("empjout", "Id");
    row("empback", "JoutId");
    row("emptrials", "EmpId");
    row("rewards", "Id");
    row("vacation", "Id");
    row("tests", "Id");
    row("certificates", "Id");
    row("tools", "Id");
    row("tooluse", "Id");
    row("Zpjobs", "Id");
    row("Zpapply", "EmpId");
    row("TrainOrgans", "OrganId");
    row("TrainCourses", "CourseId");
    row("Trains", "TrnId");
    row("gz_account", "Id");
    row("gz_accountfields", "Id");
    row("gz_accountemp", "EmpId");
    row("gz_month", "Id");
    row("gz_monthemp", "Id");
    row("gz_operatorights", "LoginId", QStringLiteral("k1"), QStringLiteral("k2"));
    row("gz_operatordepts", "Id");
    row("gz_factures", "Id");
    row("gz_fagongxu", "Id");
    row("gz_jijians", "Id");
    row("beneitems", "Id");
    row("benepay", "Id");
    row("benepaydl", "dlId");
}

void TestSchema::everyTableHasItsKey()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, insert);
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    UseFullSchema();
    // Only statements that contain a Code placeholder also get a Code value, which here means only
    // the department row.
    const bool withCode = TSqlDialect::Placeholders(insert).contains(QStringLiteral("Code"));
    // Every call passes a different code (90, 91, 92), so the second call can fail only because of
    // the repeated key, not the unique Code.
    auto insertRow = [&](const QVariant& value, const QString& code) {
        TDBParameters params = {DBParam(QStringLiteral("Key"), value)};
        if (withCode)
            params << DBParam(QStringLiteral("Code"), code);
        return Db().ExecSql(insert, params);
    };
    // Some tables are seeded with rows (operator, dbinfo, options, backup), so the count is taken
    // relative to what is already there.
    const int before = Count(QStringLiteral("select count(*) from %1").arg(table));
    QCOMPARE(insertRow(first, QStringLiteral("90")), 1);
    QVERIFY(Fails([&] { insertRow(first, QStringLiteral("91")); }));
    QCOMPARE(insertRow(second, QStringLiteral("92")), 1);
    // The key is read back and compared as text, so integer and text keys are checked the same
    // way.
    QSqlQuery keys = Db().Query(QStringLiteral("select %1 from %2 where %1=:Key").arg(key, table),
                                {DBParam(QStringLiteral("Key"), first)});
    QVERIFY(keys.next());
    QCOMPARE(keys.value(0).toString(), first.toString());
    QCOMPARE(Count(QStringLiteral("select count(*) from %1").arg(table)), before + 2);
}

void TestSchema::tablesWithoutKeyExist()
{
    UseFullSchema();
    // The full layout ships exactly one backup row.
    QCOMPARE(Count(QStringLiteral("select count(*) from [backup]")), 1);
    // The same row is inserted twice and both succeed, which shows gz_touchans has no key.
    Db().Execute(
        QStringLiteral("insert into gz_touchans (ProductId, OrderCode, OrderCompany) values (1, 'A', 'B')"));
    Db().Execute(
        QStringLiteral("insert into gz_touchans (ProductId, OrderCode, OrderCompany) values (1, 'A', 'B')"));
    QCOMPARE(Count(QStringLiteral("select count(*) from gz_touchans where ProductId=1")), 2);
}

void TestSchema::departmentCodeIsUnique()
{
    UseFullSchema();
    // Code must be unique and must be given. A repeated '00' fails, a row without Code fails, and
    // only the first row remains.
    Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (1, '00', 'A')"));
    QVERIFY(Fails([] {
        Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (2, '00', 'B')"));
    }));
    QVERIFY(Fails([] { Db().Execute(QStringLiteral("insert into department (Id, Name) values (3, 'C')")); }));
    QCOMPARE(Count(QStringLiteral("select count(*) from department")), 1);
}

void TestSchema::referencedDepartmentCannotBeDeleted_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("table");
    // Each row inserts a reference to :DeptId into one column that points at department. The table
    // column names the table that is emptied later so the department can be deleted.
    QTest::newRow("empjoin.JoinDeptId") << "insert into empjoin (EmpId, JoinDeptId) values (1, :DeptId)"
                                        << "empjoin";
    QTest::newRow("empjoin.DutyDeptId") << "insert into empjoin (EmpId, DutyDeptId) values (1, :DeptId)"
                                        << "empjoin";
    QTest::newRow("postmove.DeptId1") << "insert into postmove (Id, EmpId, DeptId1) values (1, 1, :DeptId)"
                                      << "postmove";
    QTest::newRow("postmove.DeptId2") << "insert into postmove (Id, EmpId, DeptId2) values (1, 1, :DeptId)"
                                      << "postmove";
    QTest::newRow("empjout.OutDeptId") << "insert into empjout (Id, EmpId, OutDeptId) values (1, 1, :DeptId)"
                                       << "empjout";
    QTest::newRow("empback.BackDeptId") << "insert into empback (JoutId, BackDeptId) values (1, :DeptId)"
                                        << "empback";
    QTest::newRow("tooluse.DeptId") << "insert into tooluse (Id, EmpId, DeptId) values (1, 1, :DeptId)"
                                    << "tooluse";
    QTest::newRow("gz_month.DeptId")
        << "insert into gz_month (Id, YearX, MonthX, DeptId) values (1, 2013, 3, :DeptId)"
        << "gz_month";
    QTest::newRow("gz_monthemp.EmpDeptId")
        << "insert into gz_monthemp (Id, MonthId, EmpId, EmpDeptId) values (1, 1, 1, :DeptId)"
        << "gz_monthemp";
    QTest::newRow("gz_operatordepts.DeptId")
        << "insert into gz_operatordepts (Id, LoginId, DeptId) values (1, 'op', :DeptId)"
        << "gz_operatordepts";
    QTest::newRow("benepay.DeptId")
        << "insert into benepay (Id, Title, ItemId, DeptId) values (1, 'x', 0, :DeptId)"
        << "benepay";
    QTest::newRow("benepaydl.DeptId")
        << "insert into benepaydl (dlId, MastId, EmpId, DeptId, Fund) values (1, 1, 1, :DeptId, 10)"
        << "benepaydl";
}

void TestSchema::referencedDepartmentCannotBeDeleted()
{
    QFETCH(QString, insert);
    QFETCH(QString, table);
    UseFullSchema();
    Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (1, '00', 'A')"));
    Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (2, '01', 'B')"));
    // A LIKE prefix deletes a department together with its branch. Here '00%' matches only Code
    // '00' and '01%' matches only '01'.
    const QString deleteBranch = QStringLiteral("delete from department where Code like :Code");
    // A missing department cannot be referenced at all.
    QVERIFY(Fails([&] { Db().Execute(insert, {DBParam(QStringLiteral("DeptId"), 9)}); }));
    // The row that refers to department 1 goes in.
    Db().Execute(insert, {DBParam(QStringLiteral("DeptId"), 1)});

    // Department 1 cannot be deleted while it is referenced, and the count below shows it is still
    // there.
    QVERIFY(
        Fails([&] { Db().Execute(deleteBranch, {DBParam(QStringLiteral("Code"), QStringLiteral("00%"))}); }));
    QCOMPARE(Count(QStringLiteral("select count(*) from department where Id=1")), 1);
    // Department 2 has no references, so it is deleted.
    QCOMPARE(Db().ExecSql(deleteBranch, {DBParam(QStringLiteral("Code"), QStringLiteral("01%"))}), 1);

    // Once the referencing row is gone, department 1 can be deleted too.
    Db().Execute(QStringLiteral("delete from %1").arg(table));
    QCOMPARE(Db().ExecSql(deleteBranch, {DBParam(QStringLiteral("Code"), QStringLiteral("00%"))}), 1);
    QCOMPARE(Count(QStringLiteral("select count(*) from department")), 0);
}

void TestSchema::branchDeleteRemovesNothingWhenAChildIsReferenced()
{
    UseFullSchema();
    Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (1, '00', 'A')"));
    Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (2, '0000', 'A1')"));
    Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (3, '0001', 'A2')"));
    Db().Execute(QStringLiteral("insert into empjoin (EmpId, DutyDeptId) values (1, 3)"));
    // '00%' matches all three codes, but only Id 3 is referenced. The whole delete still fails and
    // all three rows remain, so no partial delete takes place.
    QVERIFY(Fails([] {
        Db().Execute(QStringLiteral("delete from department where Code like :Code"),
                     {DBParam(QStringLiteral("Code"), QStringLiteral("00%"))});
    }));
    QCOMPARE(Count(QStringLiteral("select count(*) from department")), 3);
}

void TestSchema::employeeDeleteOrderIsNotBlocked()
{
    UseFullSchema();
    Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (1, '00', 'A')"));
    // Every row below refers to employee 1 or department 1. The set covers the tables whose rows
    // must go before the employee row can be deleted.
    const QStringList rows = {
        "insert into employee (Id, JoutId, Name) values (1, 1, 'x')",
        "insert into empjoin (EmpId, JoinDeptId, DutyDeptId) values (1, 1, 1)",
        "insert into certificates (Id, EmpId) values (1, 1)",
        "insert into empimages (Id, EmpId) values (1, 1)",
        "insert into contracts (ContractId, EmpId) values (1, 1)",
        "insert into postmove (Id, EmpId, DeptId1, DeptId2) values (1, 1, 1, 1)",
        "insert into Trains (TrnId, TrnEmpid, TrnCourseId) values (1, 1, 1)",
        "insert into tests (Id, EmpId) values (1, 1)",
        "insert into vacation (Id, EmpId) values (1, 1)",
        "insert into rewards (Id, EmpId) values (1, 1)",
        "insert into Zpapply (EmpId, JobId) values (1, 1)",
        "insert into emptrials (EmpId) values (1)",
        "insert into empjout (Id, EmpId, OutDeptId) values (1, 1, 1)",
        "insert into empback (JoutId, BackDeptId) values (1, 1)",
        "insert into photo (EmpId, Ext) values (1, '.jpg')",
        "insert into gz_accountemp (EmpId, AccountId) values (1, null)",
        "insert into relationship (Id, EmpId) values (1, 1)",
        "insert into workstory (Id, EmpId) values (1, 1)",
        "insert into education (Id, EmpId) values (1, 1)",
    };
    for (const QString& sql : rows)
        Db().Execute(sql);
    // Child rows are deleted first. empback is found through empjout's EmpId, so it must be
    // cleared while the empjout rows still exist. "trains" is written in lower case, while Trains
    // was used in the inserts.
    const QStringList deletes = {
        "delete from certificates where EmpId=:EmpId",
        "delete from empimages where EmpId=:EmpId",
        "delete from contracts where EmpId=:EmpId",
        "delete from postmove where EmpId=:EmpId",
        "delete from trains where TrnEmpid=:EmpId",
        "delete from tests where EmpId=:EmpId",
        "delete from vacation where EmpId=:EmpId",
        "delete from rewards where EmpId=:EmpId",
        "delete from Zpapply where EmpId=:EmpId",
        "delete from emptrials where EmpId=:EmpId",
        "delete from empjoin where EmpId=:EmpId",
        "delete from empback where JoutId in (select Id from empjout where EmpId=:EmpId)",
        "delete from empjout where EmpId=:EmpId",
        "delete from photo where EmpId=:EmpId",
        "delete from gz_accountemp where EmpId=:EmpId",
        "delete from relationship where EmpId=:EmpId",
        "delete from workstory where EmpId=:EmpId",
        "delete from education where EmpId=:EmpId",
    };
    // Each delete runs in one transaction and must hit exactly one row, so no child table is left
    // holding a reference to the employee.
    Db().BeginTrans();
    for (const QString& sql : deletes)
        QCOMPARE(Db().ExecSql(sql, {DBParam(QStringLiteral("EmpId"), 1)}), 1);
    // The employee row comes last, after all its children are gone.
    QCOMPARE(
        Db().ExecSql(QStringLiteral("delete from employee where Id=:Id"), {DBParam(QStringLiteral("Id"), 1)}),
        1);
    Db().CommitTrans();
    // After the commit nothing refers to department 1 any more, so it can be deleted.
    QCOMPARE(Db().ExecSql(QStringLiteral("delete from department")), 1);
}

void TestSchema::linkKeyIsNumberedByTheEngine()
{
    UseFullSchema();
    // Id is not given. The engine assigns it.
    const QString insert = QStringLiteral(
        "insert into "
        "link(GroupId,Title,lpFile,lpParameters,[Note])values(:GroupId,:Title,:lpFile,:lpParameters,:Note)");
    for (const QString& title : {QStringLiteral("甲"), QStringLiteral("乙")}) {
        QCOMPARE(Db().ExecSql(insert,
                              {DBParam(QStringLiteral("GroupId"), 0), DBParam(QStringLiteral("Title"), title),
                               DBParam(QStringLiteral("lpFile"), QStringLiteral("IEXPLORE.EXE")),
                               DBParam(QStringLiteral("lpParameters"), QStringLiteral("http://")),
                               DBParam(QStringLiteral("Note"), QString())}),
                 1);
    }
    QSqlQuery q = Db().Query(QStringLiteral("select Id, Title from link order by Id"));
    QVERIFY(q.next());
    const int first = q.value(0).toInt();
    QVERIFY(first > 0);
    QVERIFY(q.next());
    // Ids are positive and rise in the order of insert, and the higher Id belongs to the second
    // title.
    QVERIFY(q.value(0).toInt() > first);
    QCOMPARE(q.value(1).toString(), QStringLiteral("乙"));
}

void TestSchema::blobColumnsKeepBytes()
{
    UseFullSchema();
    // The value is 4096 bytes long and includes zero bytes.
    QByteArray bytes(4096, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 13);
    Db().Execute(
        QStringLiteral("insert into photo (EmpId, Ext, Photo) values (:EmpId, :Ext, :Photo)"),
        {DBParam(QStringLiteral("EmpId"), 1), DBParam(QStringLiteral("Ext"), QStringLiteral(".jpg"))},
        {TxDBParameter{QStringLiteral("Photo"), nullptr, bytes}});
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Photo from photo where EmpId=1")).toByteArray(), bytes);
}

void TestSchema::superUserAndBackupRow()
{
    UseFullSchema();
    // The layout ships exactly one operator, sa, whose password is empty text, not null.
    QSqlQuery sa = Db().Query(QStringLiteral("select LoginId, [Password], Rights from [operator]"));
    QVERIFY(sa.next());
    QCOMPARE(sa.value(0).toString(), QStringLiteral("sa"));
    QCOMPARE(sa.value(1).toString(), QString());
    QVERIFY(!sa.value(1).isNull());
    QVERIFY(!sa.next());
    // It also ships exactly one backup row, with TypeId 0.
    QSqlQuery backup = Db().Query(QStringLiteral("select TypeId, BackDir from [backup]"));
    QVERIFY(backup.next());
    QCOMPARE(backup.value(0).toInt(), 0);
    QVERIFY(!backup.next());
    // The one row is changed in place, never inserted.
    QCOMPARE(Db().ExecSql(QStringLiteral("update [backup] set TypeId=:TypeId, BackDir=:BackDir"),
                          {DBParam(QStringLiteral("TypeId"), 1),
                           DBParam(QStringLiteral("BackDir"), QStringLiteral("/b/"))}),
             1);
}

void TestSchema::pickListsByPosition_data()
{
    // position is the zero-based row among options ordered by Key. items is the number of
    // CRLF-separated entries in List, and firstItem is the first of those entries.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("firstItem");
    QTest::addColumn<int>("items");
    QTest::newRow("ethnic group") << 0 << Str("民族") << Str("汉族") << 56;
    QTest::newRow("diploma") << 1 << Str("学历") << Str("小学") << 10;
    QTest::newRow("marital status") << 4 << Str("婚姻") << Str("未婚") << 4;
    QTest::newRow("origin") << 5 << Str("来源") << Str("社会招聘") << 7;
    QTest::newRow("political status") << 6 << Str("政貌") << Str("中共党员") << 13;
    QTest::newRow("degree") << 7 << Str("学位") << Str("无") << 4;
    QTest::newRow("employment type") << 8 << Str("用工形式") << Str("正式工") << 7;
    QTest::newRow("approvers") << 9 << Str("批准人") << QString() << 0;
    QTest::newRow("transfer reason") << 10 << Str("调职原因") << Str("工作需要") << 6;
    QTest::newRow("reward titles") << 11 << Str("奖惩类别") << Str("嘉奖") << 12;
    QTest::newRow("unused 12") << 12 << Str(" ") << QString() << 0;
    QTest::newRow("departure type") << 13 << Str("离职类型") << Str("辞职") << 7;
    QTest::newRow("leave type") << 15 << Str("休假类型") << Str("年假") << 10;
    QTest::newRow("post grade") << 25 << Str("岗次") << QString() << 0;
    QTest::newRow("skill standard") << 28 << Str("技能标准") << QString() << 0;
}

void TestSchema::pickListsByPosition()
{
    QFETCH(int, position);
    QFETCH(QString, label);
    QFETCH(QString, firstItem);
    QFETCH(int, items);
    UseFullSchema();
    QSqlQuery q = Db().Query(QStringLiteral("select [Key], [Label], [List] from options order by [Key]"));
    // Advancing position+1 rows leaves the query on the row at that zero-based position.
    for (int row = 0; row <= position; ++row)
        QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), label);
    const QString list = q.value(2).toString();
    // Even an empty list is stored as empty text, not null.
    QVERIFY(!list.isNull());
    // An empty List counts as zero items, not as one empty item.
    const QStringList values = list.isEmpty() ? QStringList() : list.split(QStringLiteral("\r\n"));
    QCOMPARE(values.size(), items);
    if (items > 0)
        QCOMPARE(values.first(), firstItem);
    // There are no doubled or trailing separators, since either would produce an empty item.
    QVERIFY(!values.contains(QString()));
    // Any LF that follows a character must follow CR, so the list does not mix line endings.
    QVERIFY(!list.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
}

void TestSchema::pickListKeysFollowPositions()
{
    UseFullSchema();
    QVERIFY(Count(QStringLiteral("select count(*) from options")) >= 29);
    QSqlQuery q = Db().Query(QStringLiteral("select [Key] from options order by [Key]"));
    // Keys run 1 to 29 without gaps, so position p in pickListsByPosition is the row with Key p+1.
    for (int key = 1; key <= 29; ++key) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), key);
    }
}

void TestSchema::ethnicGroupsAreComplete()
{
    UseFullSchema();
    // Key 1 is position 0, the ethnic-group list.
    const QStringList groups = Db().ScalarValue(QStringLiteral("select [List] from options where [Key]=1"))
                                   .toString()
                                   .split(QStringLiteral("\r\n"));
    QCOMPARE(groups.size(), 56);
    // Converting to a set removes duplicates, so a size of 56 again shows that every entry is
    // distinct.
    QCOMPARE(QSet<QString>(groups.begin(), groups.end()).size(), 56);
    for (const char* group : {"汉族", "壮族", "维吾尔族", "柯尔克孜族", "基诺族"})
        QVERIFY2(groups.contains(Str(group)), group);
    // Each entry must end with the same final character.
    for (const QString& group : groups)
        QVERIFY2(group.endsWith(Str("族")), qPrintable(group));
}

void TestSchema::labelledPickListsExist()
{
    UseFullSchema();
    // Each of these labels must name a list with at least three entries.
    for (const char* label : {"考核类别", "考核等级", "考核期间"}) {
        const QString list =
            Db().ScalarValue(QStringLiteral("select [List] from options where [Label]=:Label"),
                             {DBParam(QStringLiteral("Label"), Str(label))})
                .toString();
        QVERIFY2(list.split(QStringLiteral("\r\n")).size() >= 3, label);
    }
    // The labelled lists lie beyond the 29 numbered keys, so max(Key) is above 29.
    QVERIFY(Db().ScalarValue(QStringLiteral("select max([Key]) from options")).toInt() > 29);
}

void TestSchema::ageBandsDoNotStartAtZero()
{
    UseFullSchema();
    QVERIFY(Count(QStringLiteral("select count(*) from agecount")) >= 3);
    // Bands must not start at zero or below, and each must end above where it starts.
    QCOMPARE(Count(QStringLiteral("select count(*) from agecount where Agemin<=0 or Agemax<=Agemin")), 0);
    // Consecutive bands leave no gap and do not overlap.
    QSqlQuery q = Db().Query(QStringLiteral("select Agemin, Agemax from agecount order by Agemin"));
    // -1 marks that no band has been seen yet. After that, each band must start where the one
    // before ended. For example, 18–25 followed by 25–35 passes, while 18–25 followed by 26–35
    // fails.
    int previousMax = -1;
    while (q.next()) {
        if (previousMax >= 0)
            QCOMPARE(q.value(0).toInt(), previousMax);
        previousMax = q.value(1).toInt();
    }
}

void TestSchema::emptyDatabaseIsCreated()
{
    UseEmptyDatabase();
    QVERIFY(TSchema::IsEmpty(Db()));
    // A database with no tables reports version 0.
    QCOMPARE(TSchema::StoredVersion(Db()), 0);
    TSchema::EnsureSchema(Db());
    QVERIFY(!TSchema::IsEmpty(Db()));
    QCOMPARE(TSchema::StoredVersion(Db()), TSchema::CurrentVersion());
    // TableExists ignores case, since "TRAINS" matches the table created as Trains.
    QVERIFY(TSchema::TableExists(Db(), QStringLiteral("TRAINS")));
    QVERIFY(TSchema::TableExists(Db(), QStringLiteral("gz_touchans")));
    // gz_accoutable1 is not part of the layout. Tests create it themselves, as
    // everyTestGetsAPristineLayout shows.
    QVERIFY(!TSchema::TableExists(Db(), QStringLiteral("gz_accoutable1")));
    QCOMPARE(Count(QStringLiteral("select count(*) from [operator] where LoginId='sa'")), 1);
    // The dialect functions come with the layout.
    Db().Execute(QStringLiteral("insert into employee (Id, Birthday) values (1, :Birthday)"),
                 {DBParam(QStringLiteral("Birthday"), QDate(1980, 2, 29))});
    // 29 February 1980 is a valid leap day, and year() must return 1980.
    QCOMPARE(Count(QStringLiteral("select year(Birthday) from employee")), 1980);
}

void TestSchema::ensureSchemaTwiceIsHarmless()
{
    UseFullSchema();
    Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (1, '00', 'A')"));
    const int options = Count(QStringLiteral("select count(*) from options"));
    // Running EnsureSchema on a current layout twice changes nothing. Seeded rows are not added
    // again, user rows stay, and the version stays the same.
    TSchema::EnsureSchema(Db());
    TSchema::EnsureSchema(Db());
    QCOMPARE(Count(QStringLiteral("select count(*) from options")), options);
    QCOMPARE(Count(QStringLiteral("select count(*) from [operator]")), 1);
    QCOMPARE(Count(QStringLiteral("select count(*) from [backup]")), 1);
    QCOMPARE(Count(QStringLiteral("select count(*) from department")), 1);
    QCOMPARE(Count(QStringLiteral("select count(*) from dbinfo")), 1);
    QCOMPARE(TSchema::StoredVersion(Db()), TSchema::CurrentVersion());
}

void TestSchema::upgradeStepRunsOnce()
{
    UseFullSchema();
    int runs = 0;
    const int shipped = TSchema::CurrentVersion();
    // The shipped steps get two more steps. A script step at shipped+1 runs two statements
    // separated by ';', and a code step at shipped+2 counts how often it runs.
    const TSchemaSteps steps =
        TSchema::Steps() +
        TSchemaSteps{
            TSchema::ScriptStep(
                shipped + 1,
                QStringLiteral("create table upgraded (Id integer primary key, [Note] varchar(20));"
                               "insert into upgraded (Id, [Note]) values (1, 'a')")),
            {shipped + 2,
             [&runs](TDatabase& db) {
                 ++runs;
                 db.Execute(QStringLiteral("insert into upgraded (Id, [Note]) values (2, 'b')"));
             }},
        };
    // The current version of a step list is its highest step number.
    QCOMPARE(TSchema::CurrentVersion(steps), shipped + 2);
    // Both new steps run once, and the version reached is stored.
    TSchema::EnsureSchema(Db(), steps);
    QCOMPARE(TSchema::StoredVersion(Db()), shipped + 2);
    QCOMPARE(runs, 1);
    // The stored version already equals the latest step, so nothing runs. runs stays 1, and the
    // table keeps the two rows 'a' and 'b'.
    TSchema::EnsureSchema(Db(), steps);
    QCOMPARE(runs, 1);
    QCOMPARE(Count(QStringLiteral("select count(*) from upgraded")), 2);
}

void TestSchema::stepsAlsoRunOnCreation()
{
    UseEmptyDatabase();
    int runs = 0;
    // A database built from nothing still runs a step numbered above BaseVersion, and stores that
    // step's number.
    TSchema::EnsureSchema(Db(), {{TSchema::BaseVersion + 1, [&runs](TDatabase&) { ++runs; }}});
    QCOMPARE(runs, 1);
    QCOMPARE(TSchema::StoredVersion(Db()), TSchema::BaseVersion + 1);
}

void TestSchema::failingStepKeepsTheOlderVersion()
{
    UseFullSchema();
    const int shipped = TSchema::CurrentVersion();
    // Step shipped+1 works. Step shipped+2 creates a table and then fails on a table that does not
    // exist.
    const TSchemaStep second =
        TSchema::ScriptStep(shipped + 1, QStringLiteral("create table second (Id integer)"));
    const TSchemaSteps broken =
        TSchema::Steps() +
        TSchemaSteps{second,
                     TSchema::ScriptStep(shipped + 2, QStringLiteral("create table third (Id integer); "
                                                                     "insert into nowhere values (1)"))};
    try {
        TSchema::EnsureSchema(Db(), broken);
        QFAIL("a failing step must raise");
    } catch (const EDatabaseError& e) {
        // The error names the number of the step that failed.
        QVERIFY(e.Message().contains(QString::number(shipped + 2)));
    }
    // No transaction is left open after the failure.
    QCOMPARE(Db().TransactionDepth(), 0);
    // The failed step is undone completely, including its create table, and the version stays at
    // the last step that succeeded.
    QCOMPARE(TSchema::StoredVersion(Db()), shipped + 1);
    QVERIFY(TSchema::TableExists(Db(), QStringLiteral("second")));
    QVERIFY(!TSchema::TableExists(Db(), QStringLiteral("third")));

    // second is still in the list but must not run again, because creating its table again would
    // fail. Only the repaired shipped+2 step runs.
    TSchema::EnsureSchema(
        Db(), TSchema::Steps() +
                  TSchemaSteps{second, TSchema::ScriptStep(
                                           shipped + 2, QStringLiteral("create table third (Id integer)"))});
    QCOMPARE(TSchema::StoredVersion(Db()), shipped + 2);
    QVERIFY(TSchema::TableExists(Db(), QStringLiteral("third")));
}

// A database made before bill lines referenced their department: a line of a vanished department
// keeps its amount without the dangling key, and new dangling keys are refused afterwards.
void TestSchema::billLinesGainTheDepartmentReference()
{
    UseEmptyDatabase();
    // With an empty step list, the layout is built without later steps. The rows below are then
    // written in the old form.
    TSchema::Create(Db(), {});
    Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (1, '00', 'A')"));
    // Department 1 exists, but department 9 does not, so row 2 holds a reference that points
    // nowhere.
    Db().Execute(
        QStringLiteral("insert into benepaydl (dlId, MastId, EmpId, DeptId, Fund) values (1, 1, 1, 1, 10)"));
    Db().Execute(
        QStringLiteral("insert into benepaydl (dlId, MastId, EmpId, DeptId, Fund) values (2, 1, 2, 9, 20)"));
    // The upgrade brings the database to the current version.
    TSchema::Upgrade(Db());
    QCOMPARE(TSchema::StoredVersion(Db()), TSchema::CurrentVersion());
    QCOMPARE(Count(QStringLiteral("select count(*) from benepaydl where DeptId=1 and Fund=10")), 1);
    // The line whose department is missing keeps its Fund of 20, and its DeptId is set to null.
    QCOMPARE(Count(QStringLiteral("select count(*) from benepaydl where DeptId is null and Fund=20")), 1);
    // After the upgrade, a reference to a missing department is refused.
    QVERIFY(Fails([] {
        Db().Execute(
            QStringLiteral("insert into benepaydl (dlId, MastId, EmpId, DeptId) values (3, 1, 1, 9)"));
    }));
    // Department 1 is referenced now, so deleting it fails.
    QVERIFY(Fails([] { Db().Execute(QStringLiteral("delete from department where Id=1")); }));
}

void TestSchema::newerLayoutIsRefused()
{
    UseFullSchema();
    // 99 stands above the shipped version, so the stored layout counts as newer than the program.
    Db().Execute(QStringLiteral("update dbinfo set Value='99' where Name='SchemaVersion'"));
    QVERIFY(Fails([] { TSchema::EnsureSchema(Db()); }));
    // The refusal leaves the stored version unchanged.
    QCOMPARE(TSchema::StoredVersion(Db()), 99);
}

void TestSchema::tablesWithoutVersionAreRefused()
{
    UseEmptyDatabase();
    // A table exists but dbinfo does not, so the layout's version cannot be known.
    Db().Execute(QStringLiteral("create table Employee (Id integer primary key)"));
    QVERIFY(!TSchema::IsEmpty(Db()));
    QVERIFY(Fails([] { TSchema::EnsureSchema(Db()); }));
    // The refusal creates nothing, not even dbinfo.
    QVERIFY(!TSchema::TableExists(Db(), QStringLiteral("dbinfo")));
    QVERIFY(!TSchema::TableExists(Db(), QStringLiteral("department")));
}

void TestSchema::stepsOutOfOrderAreRefused()
{
    UseEmptyDatabase();
    auto nothing = [](TDatabase&) {};
    // Step numbers must rise. Steps numbered 3 and then 2 are refused, and so is a step at
    // BaseVersion itself.
    QVERIFY(Fails([&] { TSchema::EnsureSchema(Db(), {{3, nothing}, {2, nothing}}); }));
    QVERIFY(Fails([&] { TSchema::EnsureSchema(Db(), {{TSchema::BaseVersion, nothing}}); }));
    // Both refusals happen before anything is created, so the database stays empty.
    QVERIFY(TSchema::IsEmpty(Db()));
}

void TestSchema::everyTestGetsAPristineLayout()
{
    UseFullSchema();
    // Schema() names the schema this database uses, and it is compared after the next setup.
    const QString used = FDb->Schema();
    Db().Execute(QStringLiteral("insert into department (Id, Code, Name) values (1, '00', 'A')"));
    Db().Execute(QStringLiteral("insert into link (GroupId, Title) values (0, 'x')"));
    Db().Execute(QStringLiteral("insert into link (GroupId, Title) values (0, 'y')"));
    Db().Execute(QStringLiteral("update [operator] set [Password]='x'"));
    Db().Execute(QStringLiteral("update dbinfo set Value='7'"));
    // The extra table refers to gz_monthemp, so the next setup must remove it before gz_monthemp
    // can be rebuilt.
    Db().Execute(QStringLiteral("create table gz_accoutable1 (Id integer primary key, MonthempId integer "
                                "references gz_monthemp (Id))"));
    // The old database is released before the next one is built, so the two never exist at the
    // same time.
    FDb.reset();

    UseFullSchema();
    // PostgreSQL reuses the schema of the test before, refilled.
    QCOMPARE(FDb->Schema(), used);
    // The rows added, the changed password, the changed version and the extra table are all gone.
    QCOMPARE(Count(QStringLiteral("select count(*) from department")), 0);
    QCOMPARE(Count(QStringLiteral("select count(*) from link")), 0);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select [Password] from [operator]")).toString(), QString());
    QCOMPARE(TSchema::StoredVersion(Db()), TSchema::CurrentVersion());
    QVERIFY(!TSchema::TableExists(Db(), QStringLiteral("gz_accoutable1")));
    Db().Execute(QStringLiteral("insert into link (GroupId, Title) values (0, 'z')"));
    // The single new link row has Id 1, so the engine's numbering starts again as well.
    QCOMPARE(Count(QStringLiteral("select Id from link")), 1);
    // A column added to a shipped table must also be gone in the next round.
    Db().Execute(QStringLiteral("alter table employee add Extra integer"));
    FDb.reset();

    UseFullSchema();
    // The column is gone, and options is filled again with at least the 29 numbered lists.
    QVERIFY(Fails([] { Db().Execute(QStringLiteral("select Extra from employee")); }));
    QVERIFY(Count(QStringLiteral("select count(*) from options")) >= 29);
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_Schema.moc"
