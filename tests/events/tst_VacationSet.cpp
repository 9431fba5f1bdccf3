/*
 * Checks how TVacationSet derives the day count of a leave. Saved stores one leave of type 事假 for
 * the single employee, using first as both the application date and the start date. The day count
 * is read back in three ways: through an opened set, through its AsData copy and through
 * LoadNeighbour. A separate test checks that a start-date range filters by start date alone.
 */
#include "EventFixture.h"
#include "TestDatabase.h"
#include "VacationSet.h"

#include <QTest>

using namespace EventFixture;

class TestVacationSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        AddDepartments();
        FEmp = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH01"));
    }
    void cleanup() { FDb.reset(); }

    void leaveDaysCountBothEnds_data();
    void leaveDaysCountBothEnds();
    void startConditionIgnoresTheEnd();

private:
    // Saved aborts the whole test binary with qFatal when the save fails, because a test function
    // cannot go on without the Id it returns.
    int Saved(const QDate& first, const QDate& last)
    {
        RVacation leave;
        leave.EmpId = FEmp;
        leave.Typ = QStringLiteral("事假");
        leave.Appdate = first;
        leave.Bgndate = first;
        leave.Endate = last;
        if (!TVacationSet::Save(leave))
            qFatal("leave not saved");
        return leave.Id;
    }

    std::unique_ptr<TTestDatabase> FDb;
    int FEmp = 0;
};

void TestVacationSet::leaveDaysCountBothEnds_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("days");
    // Both ends are counted: 3rd to 5th gives 5 − 3 + 1 = 3, and 30 Jan to 2 Feb covers 30, 31, 1
    // and 2, which is 4.
    QTest::newRow("one day") << QDate(2026, 3, 3) << QDate(2026, 3, 3) << 1;
    QTest::newRow("3rd to 5th") << QDate(2026, 3, 3) << QDate(2026, 3, 5) << 3;
    QTest::newRow("across a month end") << QDate(2026, 1, 30) << QDate(2026, 2, 2) << 4;
    // 2024 is a leap year, so 28 Feb, 29 Feb and 1 Mar give 3; 2026 has no 29 Feb, so the same
    // calendar dates give 2.
    QTest::newRow("across a leap day") << QDate(2024, 2, 28) << QDate(2024, 3, 1) << 3;
    QTest::newRow("February of a common year") << QDate(2026, 2, 28) << QDate(2026, 3, 1) << 2;
}

// The list, the editor's refresh and a moved cursor all show the same count.
void TestVacationSet::leaveDaysCountBothEnds()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(int, days);
    const int id = Saved(first, last);
    TVacationSet set;
    // Each data row runs with a fresh database from init, so the set holds exactly the one leave
    // just saved.
    QCOMPARE(set.OpenWhere(), 1);
    QCOMPARE(set.VadaysFld->AsInteger(), days);
    QCOMPARE(set.AsData().Vadays.toInt(), days);
    RVacation loaded;
    // LoadNeighbour is called with the saved Id and must load that same leave with the same count.
    QVERIFY(TVacationSet::LoadNeighbour(id, 0, loaded));
    QCOMPARE(loaded.Vadays.toInt(), days);
}

void TestVacationSet::startConditionIgnoresTheEnd()
{
    // Only leaves that start between 1 and 31 March match. The leave starting 31 March and running
    // into April is kept, while the one that ends in March but starts in February is left out, as
    // is the April leave.
    Saved(QDate(2026, 2, 27), QDate(2026, 3, 2));
    const int march = Saved(QDate(2026, 3, 1), QDate(2026, 3, 1));
    const int lastDay = Saved(QDate(2026, 3, 31), QDate(2026, 4, 3));
    Saved(QDate(2026, 4, 1), QDate(2026, 4, 1));
    TVacationSet set;
    set.Where().Bgndate1Fld->SetAsDate(QDate(2026, 3, 1));
    set.Where().Bgndate2Fld->SetAsDate(QDate(2026, 3, 31));
    QCOMPARE(set.OpenWhere(), 2);
    QCOMPARE(Keys(set), QStringLiteral("%1,%2").arg(march).arg(lastDay));
}

QTEST_MAIN(TestVacationSet)
#include "tst_VacationSet.moc"
