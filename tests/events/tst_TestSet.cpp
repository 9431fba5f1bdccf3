/*
 * Checks the assessment record set against a fresh schema database. Each test starts from two
 * employees and four saved assessments, then either filters them through the set's Where
 * conditions or saves and reloads a fifth record. The stored records take keys 1 to 4 in the order
 * of the list, and the expected key strings depend on that order.
 */
#include "EventFixture.h"
#include "TestDatabase.h"
#include "TestSet.h"

#include <QTest>

using namespace EventFixture;

namespace {

// Builds an assessment for one employee with a fixed test day, so only the employee, the category
// and the mark differ between rows.
RTest Assessment(int empId, const QString& type, double mark)
{
    RTest test;
    test.EmpId = empId;
    test.TesType = type;
    test.Testday = QDate(2024, 6, 30);
    test.Tesmark = mark;
    return test;
}

} // namespace

class TestTestSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup() { FDb.reset(); }

    void conditions_data();
    void conditions();
    void markTravelsWithItsDecimals_data();
    void markTravelsWithItsDecimals();

private:
    std::unique_ptr<TTestDatabase> FDb;
    int FZhang = 0;
    int FLi = 0;
};

void TestTestSet::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"));
    // Marks 59.99 and 80.5 sit just outside the range 60 to 80, so the bound rows show whether
    // each end of the range is inclusive.
    const QList<RTest> stored = {
        Assessment(FZhang, QStringLiteral("年度"), 59.99), Assessment(FZhang, QStringLiteral("季度"), 60),
        Assessment(FLi, QStringLiteral("年度"), 80), Assessment(FLi, QStringLiteral("年度"), 80.5)};
    for (RTest test : stored)
        QVERIFY(TTestSet::Save(test));
}

// An empty category or an invalid QVariant sets no condition on that column; QVariant(0) is valid,
// so it applies as a bound.
void TestTestSet::conditions_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("from");
    QTest::addColumn<QVariant>("to");
    QTest::addColumn<QString>("keys");
    QTest::newRow("no condition") << "" << QVariant() << QVariant() << "1,2,3,4";
    QTest::newRow("one category, compared whole") << "年度" << QVariant() << QVariant() << "1,3,4";
    QTest::newRow("a part of a category finds nothing") << "年" << QVariant() << QVariant() << "";
    QTest::newRow("marks 60 to 80 include both bounds") << "" << QVariant(60) << QVariant(80) << "2,3";
    QTest::newRow("a lower bound of 0 is a bound") << "" << QVariant(0) << QVariant() << "1,2,3,4";
    QTest::newRow("an upper bound alone") << "" << QVariant() << QVariant(60) << "1,2";
    QTest::newRow("category and bounds together") << "年度" << QVariant(60) << QVariant(100) << "3,4";
}

void TestTestSet::conditions()
{
    QFETCH(QString, type);
    QFETCH(QVariant, from);
    QFETCH(QVariant, to);
    QFETCH(QString, keys);
    TTestSet set;
    set.Where().TesTypeFld->SetAsString(type);
    set.Where().Tesmark1Fld->SetValue(from);
    set.Where().Tesmark2Fld->SetValue(to);
    set.OpenWhere();
    QCOMPARE(Keys(set), keys);
}

void TestTestSet::markTravelsWithItsDecimals_data()
{
    QTest::addColumn<double>("mark");
    QTest::newRow("the default mark") << 0.0;
    QTest::newRow("two decimals") << 85.46;
}

void TestTestSet::markTravelsWithItsDecimals()
{
    QFETCH(double, mark);
    RTest test = Assessment(FZhang, QStringLiteral("年度"), mark);
    QVERIFY(TTestSet::Save(test));
    // Init saved four records, so this save is the fifth and gets key 5.
    QCOMPARE(test.Id, 5);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Tesmark from tests where Id=5")).toDouble(), mark);
    // Reading the database directly shows that a mark of 0.0 is stored as zero rather than as
    // null.
    QVERIFY(!Db().ScalarValue(QStringLiteral("select Tesmark from tests where Id=5")).isNull());
    RTest loaded;
    // With a step of 0 the test expects record 5 itself back, carrying the employee name from the
    // join.
    QVERIFY(TTestSet::LoadNeighbour(5, 0, loaded));
    QCOMPARE(loaded.Tesmark, mark);
    QCOMPARE(loaded.EmpName, QStringLiteral("张三"));
    QCOMPARE(loaded.TesType, QStringLiteral("年度"));
}

QTEST_MAIN(TestTestSet)
#include "tst_TestSet.moc"
