#include "PayrollFixture.h"
#include "TestDatabase.h"
#include "gz_operatordeptSet.h"

using namespace PayrollFixture;

namespace {

// The sheets an operator's scope lets through, by department key (0 for a sheet without one).
QList<int> VisibleSheets(const QString& loginId)
{
    QList<int> depts;
    QSqlQuery query =
        Db().Query(QStringLiteral("select m.DeptId from gz_month m where m.Id>0 %1 order by m.Id")
                       .arg(Tgz_operatordeptSet::ScopeCondition(loginId, QStringLiteral("m.DeptId"))));
    while (query.next())
        depts << query.value(0).toInt();
    return depts;
}

QList<int> StoredDepts(const QString& loginId)
{
    QList<int> depts;
    QSqlQuery query = Db().Query(
        QStringLiteral("select DeptId from gz_operatordepts where LoginId=:LoginId order by DeptId"),
        {DBParam(QStringLiteral("LoginId"), loginId)});
    while (query.next())
        depts << query.value(0).toInt();
    return depts;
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
        Exec(QStringLiteral(
            "insert into gz_operatorights(LoginId, AllDepts) values ('all1', 1), ('all2', -1), "
            "('scoped', 0)"));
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
    QTest::addColumn<QList<int>>("sheets");
    QTest::newRow("sa") << "sa" << true << QList<int>{1, 3, 2, 0};
    QTest::newRow("SA is not sa") << "SA" << false << QList<int>{};
    QTest::newRow("all stored as 1") << "all1" << true << QList<int>{1, 3, 2, 0};
    QTest::newRow("all stored as -1") << "all2" << true << QList<int>{1, 3, 2, 0};
    // The department's own sheet only, not the one of the department below it.
    QTest::newRow("scoped to a department") << "scoped" << false << QList<int>{1};
    QTest::newRow("departments without a setting") << "unset" << false << QList<int>{2};
    QTest::newRow("nothing stored") << "nobody" << false << QList<int>{};
}

void TestGzOperatorScope::scope()
{
    QFETCH(QString, loginId);
    QFETCH(bool, allDepts);
    QFETCH(QList<int>, sheets);
    QCOMPARE(Tgz_operatordeptSet::IsAllDepts(loginId), allDepts);
    QList<int> visible = VisibleSheets(loginId);
    std::sort(visible.begin(), visible.end());
    std::sort(sheets.begin(), sheets.end());
    QCOMPARE(visible, sheets);
}

void TestGzOperatorScope::saveKeepsWhatIsListed()
{
    Rgz_operatorights rights;
    Rgz_operatordepts depts;
    Tgz_operatordeptSet::LoadScope(rights, depts);
    QCOMPARE(rights.size(), 3);
    QCOMPARE(depts.size(), 2);
    QCOMPARE(depts[0].DeptName, QStringLiteral("财务部"));

    // "scoped" also gets Sales; "unset" loses his department and sees all now.
    depts.removeIf([](const Rgz_operatordept& d) { return d.LoginId == QStringLiteral("unset"); });
    depts << Rgz_operatordept{0, QStringLiteral("scoped"), Sales, QStringLiteral("销售部")};
    rights << Rgz_operatoright{QStringLiteral("unset"), true};
    QVERIFY(Tgz_operatordeptSet::SaveScope(rights, depts));
    QCOMPARE(depts.last().Id, 2);
    QCOMPARE(StoredDepts(QStringLiteral("scoped")), (QList<int>{Finance, Sales}));
    QCOMPARE(StoredDepts(QStringLiteral("unset")), QList<int>{});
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
    rights[2].AllDepts = true;
    depts << Rgz_operatordept{0, QStringLiteral("scoped"), Sales, QStringLiteral("销售部")};
    // A row another workstation deleted meanwhile cannot be updated.
    depts << Rgz_operatordept{9, QStringLiteral("scoped"), Cashiers, QStringLiteral("出纳组")};
    QVERIFY(!Tgz_operatordeptSet::SaveScope(rights, depts));
    QCOMPARE(depts[2].Id, 0);
    QVERIFY(!Tgz_operatordeptSet::IsAllDepts(QStringLiteral("scoped")));
    QCOMPARE(StoredDepts(QStringLiteral("scoped")), QList<int>{Finance});
    QCOMPARE(Count(QStringLiteral("gz_operatordepts")), 2);
}

QTEST_MAIN(TestGzOperatorScope)
#include "tst_gzOperatorScope.moc"
