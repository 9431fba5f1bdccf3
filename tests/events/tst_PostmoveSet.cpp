/*
 * Checks that saving and deleting transfers through TPostmoveSet keeps the employee's current
 * position in step with the latest transfer. It also checks that a failed save leaves no postmove
 * row and no open transaction. Each test starts from a fresh schema database with the departments
 * and one employee. Saved stores a transfer and stops the run if Save returns false, while
 * SaveMessage turns a thrown EDatabaseError into its message. The data-driven test builds its
 * scenario on top of one transfer dated 2024-06-01, then compares PositionOf with the expected
 * department, duty and date.
 */
#include "EventFixture.h"
#include "PostmoveSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QTest>

using namespace EventFixture;

namespace {

// Scenarios travel through the data table as int and are cast back in the switch; each one names
// the steps taken after the base 2024-06-01 transfer.
enum TScenario
{
    NewerTransfer,
    OlderTransferEntered,
    OlderTransferEdited,
    OlderEditKeepsALaterProfileChange,
    LatestEdited,
    LatestMovedBack,
    // Two transfers share 2024-06-01, and the expected position is the Finance one saved second.
    SameDateGreaterKeyWins
};

// Returns an empty string when Save does not throw, so comparing against an expected message fails
// both when no error occurs and when a different one is raised; Save's bool result is ignored
// here.
QString SaveMessage(RPostmove& transfer)
{
    try {
        TPostmoveSet::Save(transfer);
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

class TestPostmoveSet : public QObject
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

    void positionFollowsTheLatestTransfer_data();
    void positionFollowsTheLatestTransfer();
    void deletingTheLatestLeavesThePosition();
    void employeeWithoutHiringRecordKeepsNothing();
    void updateOfADeletedTransferKeepsNothing();

private:
    // The department name follows dept: Sales gets its own name and any other value gets the
    // Finance name. qFatal ends the whole run, because QVERIFY only works in functions returning
    // void and this helper returns the transfer.
    RPostmove Saved(const QDate& date, const QString& duty, int dept = Sales)
    {
        RPostmove t = Transfer(FEmp, date, dept,
                               dept == Sales ? QStringLiteral("销售部") : QStringLiteral("财务部"), duty);
        if (!TPostmoveSet::Save(t))
            qFatal("transfer not saved");
        return t;
    }

    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    // Id of the employee added in init; it is replaced before every test.
    int FEmp = 0;
};

void TestPostmoveSet::positionFollowsTheLatestTransfer_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("dept");
    QTest::addColumn<QString>("duty");
    QTest::addColumn<QString>("date");
    QTest::newRow("a newer transfer moves him") << int(NewerTransfer) << int(Sales) << "经理"
                                                << "2024-06-01";
    QTest::newRow("an older transfer entered later") << int(OlderTransferEntered) << int(Sales) << "经理"
                                                     << "2024-06-01";
    QTest::newRow("an older transfer edited") << int(OlderTransferEdited) << int(Sales) << "经理"
                                              << "2024-06-01";
    // The expected values come from the direct empjoin update (department 1, 2024-07-01), not from
    // either transfer. Editing the 2024-01-01 transfer must not overwrite a later profile change.
    QTest::newRow("an older edit keeps a later change")
        << int(OlderEditKeepsALaterProfileChange) << int(Finance) << "副总"
        << "2024-07-01";
    QTest::newRow("the latest edited") << int(LatestEdited) << int(Sales) << "总监"
                                       << "2024-06-01";
    // Moving the latest transfer back to 2024-02-01 makes the 2024-03-01 Finance transfer the
    // newest, so the position takes its values.
    QTest::newRow("the latest moved before another") << int(LatestMovedBack) << int(Finance) << "出纳"
                                                     << "2024-03-01";
    QTest::newRow("same date: the greater key") << int(SameDateGreaterKeyWins) << int(Finance) << "主管"
                                                << "2024-06-01";
}

void TestPostmoveSet::positionFollowsTheLatestTransfer()
{
    QFETCH(int, scenario);
    QFETCH(int, dept);
    QFETCH(QString, duty);
    QFETCH(QString, date);
    RPostmove latest = Saved(QDate(2024, 6, 1), QStringLiteral("经理"));
    switch (TScenario(scenario)) {
    case NewerTransfer:
        break;
    case OlderTransferEntered:
        Saved(QDate(2024, 1, 1), QStringLiteral("出纳"), Finance);
        break;
    case OlderTransferEdited: {
        RPostmove older = Saved(QDate(2024, 1, 1), QStringLiteral("出纳"), Finance);
        older.Duty2 = QStringLiteral("会计");
        QVERIFY(TPostmoveSet::Save(older));
        break;
    }
    case OlderEditKeepsALaterProfileChange: {
        RPostmove older = Saved(QDate(2024, 1, 1), QStringLiteral("出纳"), Finance);
        // Writes the position straight into empjoin, bypassing TPostmoveSet, with a date later
        // than every transfer in this scenario.
        Exec(QStringLiteral(
                 "update empjoin set DutyDeptId=1, DutyName='副总', DutyDate=:D where EmpId=:EmpId"),
             {DBParam(QStringLiteral("D"), QDate(2024, 7, 1)), DBParam(QStringLiteral("EmpId"), FEmp)});
        older.MoveReason = QStringLiteral("补录");
        QVERIFY(TPostmoveSet::Save(older));
        break;
    }
    case LatestEdited:
        latest.Duty2 = QStringLiteral("总监");
        QVERIFY(TPostmoveSet::Save(latest));
        break;
    case LatestMovedBack:
        Saved(QDate(2024, 3, 1), QStringLiteral("出纳"), Finance);
        latest.MoveDate = QDate(2024, 2, 1);
        QVERIFY(TPostmoveSet::Save(latest));
        break;
    case SameDateGreaterKeyWins:
        Saved(QDate(2024, 6, 1), QStringLiteral("主管"), Finance);
        break;
    }
    // The expected date is held as a "yyyy-MM-dd" string, so Date is compared in that form.
    const TPosition position = PositionOf(FEmp);
    QCOMPARE(position.DeptId, dept);
    QCOMPARE(position.Duty, duty);
    QCOMPARE(position.Date, date);
}

// Deleting the newest transfer does not roll the position back to the older Finance transfer; the
// employee keeps what the deleted transfer set.
void TestPostmoveSet::deletingTheLatestLeavesThePosition()
{
    Saved(QDate(2024, 1, 1), QStringLiteral("出纳"), Finance);
    const RPostmove latest = Saved(QDate(2024, 6, 1), QStringLiteral("经理"));
    QVERIFY(TPostmoveSet::Delete(latest.Id));
    const TPosition position = PositionOf(FEmp);
    QCOMPARE(position.DeptId, int(Sales));
    QCOMPARE(position.Duty, QStringLiteral("经理"));
}

// The employee has no empjoin row, so Save throws with the empjoin-update message. Afterwards the
// transfer has no Id, postmove is empty and the transaction depth is 0, so the insert did not
// survive.
void TestPostmoveSet::employeeWithoutHiringRecordKeepsNothing()
{
    const int loose = AddEmployeeWithoutEmpjoin(50, QStringLiteral("李四"));
    RPostmove transfer =
        Transfer(loose, QDate(2024, 6, 1), Sales, QStringLiteral("销售部"), QStringLiteral("经理"));
    QCOMPARE(SaveMessage(transfer), QStringLiteral("更新empjoin失败, 没有返回成功的标志."));
    QCOMPARE(transfer.Id, 0);
    QCOMPARE(Rows(QStringLiteral("postmove")), 0);
    QCOMPARE(Db().TransactionDepth(), 0);
}

// Updating a stored transfer whose row was deleted underneath it throws, does not recreate the
// row, and leaves the employee's duty at the earlier value.
void TestPostmoveSet::updateOfADeletedTransferKeepsNothing()
{
    RPostmove transfer = Saved(QDate(2024, 6, 1), QStringLiteral("经理"));
    Exec(QStringLiteral("delete from postmove"));
    transfer.Duty2 = QStringLiteral("总监");
    QCOMPARE(SaveMessage(transfer), QStringLiteral("没有返回postmove的成功标记."));
    QCOMPARE(Rows(QStringLiteral("postmove")), 0);
    QCOMPARE(PositionOf(FEmp).Duty, QStringLiteral("经理"));
}

QTEST_GUILESS_MAIN(TestPostmoveSet)
#include "tst_PostmoveSet.moc"
