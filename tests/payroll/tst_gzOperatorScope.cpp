/*
 * Checks which payroll month sheets an operator may see, and how the scope that ties operators to
 * departments is loaded and saved through Tgz_operatordeptSet. Before each test function and each
 * data row, init builds a fresh schema database with the fixture departments, four sheets, three
 * rights rows and two department rows, and cleanup drops it, so a save in one case never reaches
 * another. VisibleSheets puts the SQL fragment from ScopeCondition into a query over the sheets,
 * and StoredDepts reads back the department rows saved for one login.
 */
#include "PayrollFixture.h"
#include "TestDatabase.h"
#include "gz_operatordeptSet.h"

using namespace PayrollFixture;

namespace {

// The sheets an operator's scope lets through: 1 of Finance, 2 of Cashiers below it, 3 of Sales, 4
// without department.
QStringList VisibleSheets(const QString& loginId)
{
    // ScopeCondition's fragment follows the fixed condition m.Id>0, so it has to read as a
    // continuation of the where clause; m.DeptId names the column that holds the sheet's
    // department.
    return Column(QStringLiteral("select m.Id from gz_month m where m.Id>0 %1 order by m.Id")
                      .arg(Tgz_operatordeptSet::ScopeCondition(loginId, QStringLiteral("m.DeptId"))));
}

QStringList StoredDepts(const QString& loginId)
{
    // Department ids come back as text in ascending order, e.g. {"1", "2"} once Finance and Sales
    // are stored for a login.
    return Column(
        QStringLiteral("select DeptId from gz_operatordepts where LoginId=:LoginId order by DeptId"),
        {DBParam(QStringLiteral("LoginId"), loginId)});
}

} // namespace

class TestGzOperatorScope : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        AddDepartments();
        // Sheets of Finance, of Cashiers below it, of Sales and one without department.
        Exec(QStringLiteral("insert into gz_month(Id, YearX, MonthX, DeptId) values (1, 2024, 5, 1), "
                            "(2, 2024, 5, 3), (3, 2024, 5, 2), (4, 2024, 5, null)"));
        // Both 1 and -1 count as all departments in scope(); 0 limits the operator to his
        // department rows.
        Exec(QStringLiteral(
            "insert into gz_operatorights(LoginId, AllDepts) values ('all1', 1), ('all2', -1), "
            "('scoped', 0)"));
        // 'unset' has a department row but no rights row, which scope() expects not to count as
        // all departments.
        Exec(QStringLiteral("insert into gz_operatordepts(Id, LoginId, DeptId) values (1, 'scoped', 1), "
                            "(2, 'unset', 2)"));
    }
    void cleanup() { FDb.reset(); }

    void scope_data();
    void scope();
    void saveKeepsWhatIsListed();
    void failedSaveChangesNothing();

private:
    std::unique_ptr<TTestDatabase> FDb;
};

void TestGzOperatorScope::scope_data()
{
    QTest::addColumn<QString>("loginId");
    QTest::addColumn<bool>("allDepts");
    QTest::addColumn<QStringList>("sheets");
    // 'sa' sees every sheet, including the one without department, though it has no rights row.
    QTest::newRow("sa") << "sa" << true << QStringList{"1", "2", "3", "4"};
    // The login match is case-sensitive.
    QTest::newRow("SA is not sa") << "SA" << false << QStringList{};
    QTest::newRow("all stored as 1") << "all1" << true << QStringList{"1", "2", "3", "4"};
    QTest::newRow("all stored as -1") << "all2" << true << QStringList{"1", "2", "3", "4"};
    // The department's own sheet only, not the one of the department below it.
    QTest::newRow("scoped to a department") << "scoped" << false << QStringList{"1"};
    // Like 'scoped', he is not shown sheet 4, which has no department.
    QTest::newRow("departments without a setting") << "unset" << false << QStringList{"3"};
    QTest::newRow("nothing stored") << "nobody" << false << QStringList{};
}

void TestGzOperatorScope::scope()
{
    QFETCH(QString, loginId);
    QFETCH(bool, allDepts);
    QFETCH(QStringList, sheets);
    QCOMPARE(Tgz_operatordeptSet::IsAllDepts(loginId), allDepts);
    QCOMPARE(VisibleSheets(loginId), sheets);
}

void TestGzOperatorScope::saveKeepsWhatIsListed()
{
    Rgz_operatorights rights;
    Rgz_operatordepts depts;
    // LoadScope fills both lists from every stored row: three rights rows and two department rows,
    // the latter with the department name joined in.
    Tgz_operatordeptSet::LoadScope(rights, depts);
    QCOMPARE(rights.size(), 3);
    QCOMPARE(depts.size(), 2);
    QCOMPARE(depts[0].DeptName, QStringLiteral("财务部"));

    // "scoped" also gets Sales; "unset" loses his department and sees all now.
    depts.removeIf([](const Rgz_operatordept& d) { return d.LoginId == QStringLiteral("unset"); });
    // Id 0 marks a row not stored yet.
    depts << Rgz_operatordept{0, QStringLiteral("scoped"), Sales, QStringLiteral("销售部")};
    rights << Rgz_operatoright{QStringLiteral("unset"), true};
    QVERIFY(Tgz_operatordeptSet::SaveScope(rights, depts));
    // The save writes the key of the inserted row back into the caller's list.
    QCOMPARE(depts.last().Id, 2);
    QCOMPARE(StoredDepts(QStringLiteral("scoped")), (QStringList{"1", "2"}));
    QCOMPARE(StoredDepts(QStringLiteral("unset")), QStringList{});
    QVERIFY(Tgz_operatordeptSet::IsAllDepts(QStringLiteral("unset")));

    // Nothing listed: every department row goes.
    depts.clear();
    QVERIFY(Tgz_operatordeptSet::SaveScope(rights, depts));
    QCOMPARE(Count(QStringLiteral("gz_operatordepts")), 0);
}

void TestGzOperatorScope::failedSaveChangesNothing()
{
    Rgz_operatorights rights;
    Rgz_operatordepts depts;
    Tgz_operatordeptSet::LoadScope(rights, depts);
    // A rights change that the failed save must also leave unsaved.
    rights[2].AllDepts = true;
    depts << Rgz_operatordept{0, QStringLiteral("scoped"), Sales, QStringLiteral("销售部")};
    // A row another workstation deleted meanwhile cannot be updated.
    depts << Rgz_operatordept{9, QStringLiteral("scoped"), Cashiers, QStringLiteral("出纳组")};
    // The row with key 9 is not stored, so its update fails and the whole save reports false.
    QVERIFY(!Tgz_operatordeptSet::SaveScope(rights, depts));
    // On failure the new row's key stays 0 instead of being written back.
    QCOMPARE(depts[2].Id, 0);
    QVERIFY(!Tgz_operatordeptSet::IsAllDepts(QStringLiteral("scoped")));
    QCOMPARE(StoredDepts(QStringLiteral("scoped")), QStringList{"1"});
    // Both fixture rows remain and the new Sales row was not kept.
    QCOMPARE(Count(QStringLiteral("gz_operatordepts")), 2);
}

QTEST_MAIN(TestGzOperatorScope)
#include "tst_gzOperatorScope.moc"
