/*
 * Tests TEventSet through its transfer kind TPostmoveSet. It covers how list conditions become one
 * where clause, how keys are given out on save, stepping to neighbouring events, refused saves and
 * conversion between rows and RPostmove records. Each test gets a new database with transfers
 * keyed 1 to 3, inserted out of order: one belongs to an employee without a hiring record, and one
 * has a quote in the name and the reason. A set takes its conditions from its kind and opens its
 * list from the values filled into Where(), so TKeywordKind adds a condition to its Conditions
 * before any set is built on it.
 */
#include "EventFixture.h"
#include "Operator.h"
#include "PostmoveSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QTest>

using namespace EventFixture;

namespace {

// Transfers with a keyword box, as other kinds have one.
class TKeywordKind : public TPostmoveKind
{
public:
    // The keyword is matched against the hiring record's code, the employee name and the transfer
    // reason, joined by or.
    TKeywordKind()
    {
        Conditions.prepend(
            {TConditionKind::Keyword,
             QStringLiteral("Keyword"),
             {QStringLiteral("ej.Code"), QStringLiteral("e.Name"), QStringLiteral("p.MoveReason")}});
    }
};

} // namespace

class TestEventSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        AddDepartments();
        FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH01"));
        FBrien = AddEmployee(QStringLiteral("O'Brien"), QStringLiteral("QH02"));
        FLoose = AddEmployeeWithoutEmpjoin(50, QStringLiteral("张无忌"));
        // Entered out of key order, so that the order of the keys shows.
        InsertTransfer(3, FBrien, QDate(2024, 5, 1), QStringLiteral("经理"), QStringLiteral("调'岗"));
        InsertTransfer(1, FZhang, QDate(2024, 1, 10), QStringLiteral("出纳"));
        // Employee 50 has no hiring record, so his transfer shows how lists and neighbour lookups
        // treat such events.
        InsertTransfer(2, FLoose, QDate(2024, 3, 1), QStringLiteral("主管"));
        // Only transfer 1 gets an approver, for the approver rows of the condition test.
        Exec(QStringLiteral("update postmove set Sanctionman='王总' where Id=1"));
    }
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void noConditionListsEveryEventByKey();
    void conditionsMakeOneWhere_data();
    void conditionsMakeOneWhere();
    void keywordCombinesWithOtherConditions();
    void firstKeyIsOneAndTheGreatestIsReused();
    void loadNeighbour_data();
    void loadNeighbour();
    void saveRefusesMissingEmployee_data();
    void saveRefusesMissingEmployee();
    void countIgnoresTheListConditions();
    void rowAndRecordConvert();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FBrien = 0;
    int FLoose = 0;
};

void TestEventSet::noConditionListsEveryEventByKey()
{
    TPostmoveSet set;
    QCOMPARE(set.OpenWhere(), 3);
    QVERIFY(!set.WhereStatement().contains(QStringLiteral(" where ")));
    QCOMPARE(Keys(set), QStringLiteral("1,2,3"));
    // Unlike departures, an event of an employee without a hiring record is listed, with his name
    // but a null code.
    QVERIFY(set.DataSet().Locate(QStringLiteral("Id"), 2));
    QCOMPARE(set.EmpNameFld->AsString(), QStringLiteral("张无忌"));
    QVERIFY(set.EmpCodeFld->IsNull());
}

void TestEventSet::conditionsMakeOneWhere_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("keys");
    // Text conditions match a part of the code, name, reason or duty, while the approver must
    // equal the whole value. Transfer 2 on 2024-03-01 appears under both date conditions, so each
    // bound includes its own day.
    QTest::newRow("code contains") << "EmpCode" << QVariant("H02") << "3";
    QTest::newRow("name contains") << "EmpName" << QVariant("张") << "1,2";
    QTest::newRow("quote in a name") << "EmpName" << QVariant("O'Br") << "3";
    QTest::newRow("quote in a reason") << "调动原因" << QVariant("调'岗") << "3";
    QTest::newRow("from date alone") << "开始日期" << QVariant(QDate(2024, 3, 1)) << "2,3";
    QTest::newRow("to date alone") << "截止日期" << QVariant(QDate(2024, 3, 1)) << "1,2";
    QTest::newRow("approver equals") << "批准人" << QVariant("王总") << "1";
    QTest::newRow("approver is no substring") << "批准人" << QVariant("王") << "";
    QTest::newRow("duty after contains") << "Duty2" << QVariant("经") << "3";
    QTest::newRow("one employee") << "EmpId" << QVariant(50) << "2";
    QTest::newRow("one event") << "Id" << QVariant(3) << "3";
}

void TestEventSet::conditionsMakeOneWhere()
{
    QFETCH(QString, condition);
    QFETCH(QVariant, value);
    QFETCH(QString, keys);
    TPostmoveSet set;
    set.Where().Condition(condition)->SetValue(value);
    set.OpenWhere();
    // Exactly one where clause is built, even for values with a quote.
    QCOMPARE(set.WhereStatement().count(QStringLiteral(" where ")), 1);
    QCOMPARE(Keys(set), keys);
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestEventSet::keywordCombinesWithOtherConditions()
{
    TEventSet set(std::make_shared<TKeywordKind>());
    set.Where().Condition(QStringLiteral("Keyword"))->SetAsString(QStringLiteral("张"));
    QCOMPARE(set.OpenWhere(), 2);
    // The keyword alone finds the two events whose employee names contain it, and the start date
    // then keeps only transfer 2. The statement wraps the or-joined keyword columns in parentheses
    // before adding the date with and, so the date limits every keyword column.
    set.Where().Condition(QStringLiteral("开始日期"))->SetAsDate(QDate(2024, 2, 1));
    QCOMPARE(set.OpenWhere(), 1);
    QCOMPARE(set.KeyFld->AsInteger(), 2);
    const QString statement = set.WhereStatement();
    QCOMPARE(statement.count(QStringLiteral(" where ")), 1);
    QVERIFY(statement.contains(QStringLiteral(" or e.Name like ")));
    QVERIFY(statement.contains(QStringLiteral(") and p.MoveDate>=")));
}

void TestEventSet::firstKeyIsOneAndTheGreatestIsReused()
{
    // Emptying the table makes the next key 1.
    Exec(QStringLiteral("delete from postmove"));
    RPostmove first =
        Transfer(FZhang, QDate(2024, 6, 1), Sales, QStringLiteral("销售部"), QStringLiteral("经理"));
    QVERIFY(TPostmoveSet::Save(first));
    QCOMPARE(first.Id, 1);
    RPostmove second = first;
    second.Id = 0;
    // Save with Id 0 inserts a row and writes the new key back into the record.
    QVERIFY(TPostmoveSet::Save(second));
    QCOMPARE(second.Id, 2);
    // Delete reports whether a row was removed, so deleting key 2 twice succeeds only once.
    QVERIFY(TPostmoveSet::Delete(2));
    QVERIFY(!TPostmoveSet::Delete(2));
    second.Id = 0;
    QVERIFY(TPostmoveSet::Save(second));
    // A new key is one above the greatest present, so the deleted 2 is given out again.
    QCOMPARE(second.Id, 2);
}

void TestEventSet::loadNeighbour_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("found");
    // Transfers 1 and 3 belong to employees with hiring records; transfer 2 does not, so it is
    // skipped or not found. Direction 2 acts as previous.
    QTest::newRow("itself") << 3 << 0 << 3;
    QTest::newRow("next skips an employee without hiring record") << 1 << 1 << 3;
    QTest::newRow("previous") << 3 << -1 << 1;
    QTest::newRow("previous written as 2") << 3 << 2 << 1;
    QTest::newRow("next of the last") << 3 << 1 << 0;
    QTest::newRow("previous of the first") << 1 << -1 << 0;
    QTest::newRow("event of an employee without hiring record") << 2 << 0 << 0;
}

void TestEventSet::loadNeighbour()
{
    QFETCH(int, from);
    QFETCH(int, direction);
    QFETCH(int, found);
    RPostmove transfer;
    // A marker value shows whether a failed lookup leaves the record untouched.
    transfer.Duty2 = QStringLiteral("untouched");
    QCOMPARE(TPostmoveSet::LoadNeighbour(from, direction, transfer), found > 0);
    if (found > 0) {
        QCOMPARE(transfer.Id, found);
        QVERIFY(!transfer.EmpCode.isEmpty());
        // MoveDate is held as a QDate inside the variant, not as text.
        QCOMPARE(transfer.MoveDate.typeId(), QMetaType::QDate);
    } else {
        QCOMPARE(transfer.Duty2, QStringLiteral("untouched"));
    }
}

void TestEventSet::saveRefusesMissingEmployee_data()
{
    QTest::addColumn<int>("empId");
    QTest::addColumn<QString>("message");
    QTest::newRow("no employee") << 0 << "没有指定职员, 记录不能保存.";
    QTest::newRow("deleted employee") << 99 << "该职员不存在或已被删除, 记录不能保存.";
}

void TestEventSet::saveRefusesMissingEmployee()
{
    QFETCH(int, empId);
    QFETCH(QString, message);
    RPostmove transfer =
        Transfer(empId, QDate(2024, 6, 1), Sales, QStringLiteral("销售部"), QStringLiteral("经理"));
    // Save refuses by throwing EDatabaseError, so returning normally fails the test.
    try {
        TPostmoveSet::Save(transfer);
        QFAIL("saved");
    } catch (const EDatabaseError& e) {
        QCOMPARE(e.Message(), message);
    }
    // The refused save leaves the key at 0, the three rows in place and no transaction open.
    QCOMPARE(transfer.Id, 0);
    QCOMPARE(Rows(QStringLiteral("postmove")), 3);
    QCOMPARE(Db().TransactionDepth(), 0);
}

void TestEventSet::countIgnoresTheListConditions()
{
    TPostmoveSet set;
    // The set's own name condition must have no effect on Count, which takes its conditions only
    // from the callback it is given.
    set.Where().EmpNameFld->SetAsString(QStringLiteral("O'Brien"));
    const auto firstQuarter = [](TEventWhere& where) {
        where.Condition(QStringLiteral("开始日期"))->SetAsDate(QDate(2024, 1, 1));
        where.Condition(QStringLiteral("截止日期"))->SetAsDate(QDate(2024, 3, 31));
    };
    // Transfers 1 (2024-01-10) and 2 (2024-03-01) fall in the first quarter and transfer 3 does
    // not; with an empty callback all three count.
    QCOMPARE(set.Count(firstQuarter), 2);
    QCOMPARE(set.Count([](TEventWhere&) {}), 3);
}

void TestEventSet::rowAndRecordConvert()
{
    TPostmoveSet set;
    set.OpenWhere();
    QVERIFY(set.LocateKey(3));
    // AsData reads the row located by key, and the null DeptId1 stays a null variant.
    RPostmove row = set.AsData();
    QCOMPARE(row.Id, 3);
    QCOMPARE(row.EmpId, FBrien);
    QCOMPARE(row.EmpCode, QStringLiteral("QH02"));
    QCOMPARE(row.MoveDate.toDate(), QDate(2024, 5, 1));
    QCOMPARE(row.DeptId2.toInt(), int(Sales));
    QVERIFY(row.DeptId1.isNull());
    row.Duty2 = QStringLiteral("总监");
    row.DeptId1 = Finance;
    // SetAsData runs between Edit and Post. The posted row holds the changed duty and department,
    // while MoveDate, carried over unchanged in row, stays the same.
    set.DataSet().Edit();
    set.SetAsData(row);
    set.DataSet().Post();
    QCOMPARE(set.Duty2Fld->AsString(), QStringLiteral("总监"));
    QCOMPARE(set.DeptId1Fld->AsInteger(), int(Finance));
    QCOMPARE(set.MoveDateFld->AsDate(), QDate(2024, 5, 1));
}

QTEST_GUILESS_MAIN(TestEventSet)
#include "tst_EventSet.moc"
