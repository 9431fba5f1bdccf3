/*
 * Checks the probation record set against a fresh database with two employees. The Saved helper
 * stores a probation with fixed dates and aborts the run if the save fails. The tests then check
 * how rows are keyed, which rows the list shows and how the wage bounds filter. The key of a
 * probation equals its employee's key, so the expected key strings are employee keys.
 */
#include "EventFixture.h"
#include "TestDatabase.h"
#include "TrialSet.h"

#include <QTest>

using namespace EventFixture;

class TestTrialSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        AddDepartments();
        FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH01"));
        FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH02"));
    }
    void cleanup() { FDb.reset(); }

    void secondNewProbationReplacesTheFirst();
    void probationWithoutHiringRecordIsStoredButNotListed();
    void confirmationDateAloneIsNoProbation();
    void wageBoundsAreInclusive_data();
    void wageBoundsAreInclusive();

private:
    // A failed save calls qFatal, because QVERIFY can only return from a function that returns
    // void.
    REmpTrial Saved(int empId, const QString& job, double wage)
    {
        REmpTrial trial;
        trial.EmpId = empId;
        trial.TryJob = job;
        trial.TryDate1 = QDate(2026, 1, 5);
        trial.TryDate2 = QDate(2026, 4, 4);
        trial.TryWage = wage;
        if (!TTrialSet::Save(trial))
            qFatal("probation not saved");
        return trial;
    }

    std::unique_ptr<TTestDatabase> FDb;
    int FZhang = 0;
    int FLi = 0;
};

void TestTrialSet::secondNewProbationReplacesTheFirst()
{
    const REmpTrial first = Saved(FZhang, QStringLiteral("会计"), 3000);
    // The probation key comes out equal to the employee key, so a second save for the same
    // employee lands on the same key.
    QCOMPARE(first.TryId, FZhang);
    Saved(FLi, QStringLiteral("出纳"), 2800);
    const REmpTrial second = Saved(FZhang, QStringLiteral("主管"), 4500.5);
    QCOMPARE(second.TryId, FZhang);
    // 张三's second probation replaced the first, which leaves one row for each employee.
    QCOMPARE(Rows(QStringLiteral("emptrials")), 2);
    TTrialSet set;
    set.Where().EmpIdFld->SetAsInteger(FZhang);
    QCOMPARE(set.OpenWhere(), 1);
    const REmpTrial listed = set.AsData();
    QCOMPARE(listed.TryId, FZhang);
    QCOMPARE(listed.EmpId, FZhang);
    QCOMPARE(listed.EmpName, QStringLiteral("张三"));
    QCOMPARE(listed.TryJob, QStringLiteral("主管"));
    QCOMPARE(listed.TryWage, 4500.5);
    QVERIFY(TTrialSet::Delete(FZhang));
    // The second delete finds nothing left and returns false.
    QVERIFY(!TTrialSet::Delete(FZhang));
    QCOMPARE(Rows(QStringLiteral("emptrials")), 1);
}

void TestTrialSet::probationWithoutHiringRecordIsStoredButNotListed()
{
    // Employee 50 has no hiring record; his probation is stored, as the direct count shows, yet
    // the list skips him.
    const int imported = AddEmployeeWithoutEmpjoin(50, QStringLiteral("王五"));
    Saved(imported, QStringLiteral("会计"), 3000);
    Saved(FLi, QStringLiteral("出纳"), 2800);
    QVERIFY(Db().ScalarValue(QStringLiteral("select count(*) from emptrials where EmpId=50")).toInt() == 1);
    TTrialSet set;
    QCOMPARE(set.OpenWhere(), 1);
    QCOMPARE(Keys(set), QString::number(FLi));
}

// Saving an employee keeps his confirmation date in a probation row of his own.
void TestTrialSet::confirmationDateAloneIsNoProbation()
{
    REmployee employee = EmployeeOf(FZhang);
    employee.TestDate = QDate(2026, 4, 5);
    QVERIFY(TEmployeeSet::SaveEmployee(employee));
    TTrialSet set;
    // The row that keeps the confirmation date is not listed until a probation is saved, and a
    // probation with an empty job is enough.
    QCOMPARE(set.OpenWhere(), 0);
    Saved(FZhang, QString(), 3000);
    QCOMPARE(set.OpenWhere(), 1);
}

void TestTrialSet::wageBoundsAreInclusive_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("listed");
    // Both ends are inclusive: 3000 and 5000 are listed, while 5000.5 and 2999.5 are not; an empty
    // string leaves that bound open.
    QTest::newRow("3000 to 5000") << "3000"
                                  << "5000"
                                  << "1,2,3";
    QTest::newRow("from 3001") << "3001"
                               << ""
                               << "2,3,4";
    QTest::newRow("up to 4999") << ""
                                << "4999"
                                << "1,2,5";
}

void TestTrialSet::wageBoundsAreInclusive()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, listed);
    // Added after 张三 and 李四, these employees take keys 3 to 5, so keys 1 to 5 hold wages 3000,
    // 4000, 5000, 5000.5 and 2999.5.
    int wang = AddEmployee(QStringLiteral("王五"), QStringLiteral("QH03"));
    int zhao = AddEmployee(QStringLiteral("赵六"), QStringLiteral("QH04"));
    int qian = AddEmployee(QStringLiteral("钱七"), QStringLiteral("QH05"));
    Saved(FZhang, QString(), 3000);
    Saved(FLi, QString(), 4000);
    Saved(wang, QString(), 5000);
    Saved(zhao, QString(), 5000.5);
    Saved(qian, QString(), 2999.5);
    TTrialSet set;
    set.Where().TryWage1Fld->SetAsString(from);
    set.Where().TryWage2Fld->SetAsString(to);
    set.OpenWhere();
    QCOMPARE(Keys(set), listed);
}

QTEST_MAIN(TestTrialSet)
#include "tst_TrialSet.moc"
