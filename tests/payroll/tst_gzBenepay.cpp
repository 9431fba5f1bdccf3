/*
 * Tests welfare bills, which are a header row in benepay with lines in benepaydl. The tests cover
 * saving, loading, checking, deleting and querying them through TBenepaySet, TBenepayList,
 * TBenepayDetails, TBeneItemSet and TBenepaydlSet. Each test starts on a fresh schema database
 * prepared with a welfare item and employees. Bill and line keys therefore start at 1, and the
 * tests rely on those exact numbers. The tests change the current operator to check who may edit,
 * check, uncheck or delete, and cleanup sets it back to "sa". Messages shown to the user are read
 * from the scripted prompter.
 */
#include "BeneItemSet.h"
#include "BenepayDetails.h"
#include "BenepayList.h"
#include "BenepaydlSet.h"
#include "PayrollFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

using namespace PayrollFixture;

namespace {

// A dlId of 0 marks a line not yet stored. Every line is put in the Finance department.
RBenepaydl Line(int empId, double fund, int dlId = 0)
{
    RBenepaydl line;
    line.dlId = dlId;
    line.EmpId = empId;
    line.DeptId = Finance;
    line.Fund = fund;
    return line;
}

// The default pay time is in the afternoon, which the date-range tests rely on. The bill maker is
// the current operator.
RBenepayBill NewBill(const QString& title, int itemId, QVariant deptId, const RBenepaydls& lines = {},
                     const QDateTime& paydate = QDateTime(QDate(2024, 5, 6), QTime(15, 30)))
{
    RBenepayBill bill;
    bill.Title = title;
    bill.ItemId = itemId;
    bill.DeptId = deptId;
    bill.Paydate = paydate;
    bill.Billman = CurrentOperator().LoginId;
    bill.Lines = lines;
    return bill;
}

QList<int> LineKeys(const RBenepayBill& bill)
{
    QList<int> keys;
    for (const RBenepaydl& line : bill.Lines)
        keys << line.dlId;
    return keys;
}

// The stored lines of a bill: "key:employee:amount", in key order.
QStringList StoredLines(int mastId)
{
    QStringList lines;
    QSqlQuery query = Db().Query(
        QStringLiteral("select dlId, EmpId, Fund from benepaydl where MastId=:MastId order by dlId"),
        {DBParam(QStringLiteral("MastId"), mastId)});
    while (query.next())
        lines << QStringLiteral("%1:%2:%3")
                     .arg(query.value(0).toInt())
                     .arg(query.value(1).toInt())
                     .arg(query.value(2).toDouble());
    return lines;
}

// Formats lines exactly as StoredLines does, so a bill record and its stored rows can be compared
// as lists.
QStringList RecordLines(const RBenepayBill& bill)
{
    QStringList lines;
    for (const RBenepaydl& line : bill.Lines)
        lines << QStringLiteral("%1:%2:%3").arg(line.dlId).arg(line.EmpId).arg(line.Fund);
    return lines;
}

} // namespace

class TestGzBenepay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    // CurrentOperator is shared state that several tests switch to "li". Resetting it to "sa"
    // keeps each test independent of the ones before it.
    void cleanup()
    {
        CurrentOperator().LoginId = QStringLiteral("sa");
        FDb.reset();
        FPrompter.Reset();
    }

    void newBillTakesKeysForItselfAndItsLines();
    void editedLinesReplaceTheStoredOnes();
    void removingEveryLineKeepsTheHeader();
    void failedLineLeavesNothing();
    void checkedElsewhereRefusesTheSave();
    void anotherMakerIsRefused();
    void onlyOneOfTwoChecksWins();
    void onlyTheCheckerUnchecks();
    void checkedBillIsNotDeleted();
    void lastDayCountsWhole_data();
    void lastDayCountsWhole();
    void lineQueryTakesDepartmentsBelow();
    void usedItemIsNotDeleted();
    void sameEmployeeGetsOneLine();
    void neighboursStopAtTheEnds();

private:
    RBenepayBill SavedBill(const RBenepaydls& lines = {})
    {
        RBenepayBill bill = NewBill(QStringLiteral("端午节"), FKeys.Item, Finance, lines);
        // Aborts the run, because every caller needs a stored bill before it can test anything.
        if (!TBenepaySet::SaveBill(bill))
            qFatal("bill not saved");
        return bill;
    }

    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    TWelfareKeys FKeys;
};

void TestGzBenepay::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    FKeys = PrepareWelfare();
}

void TestGzBenepay::newBillTakesKeysForItselfAndItsLines()
{
    // A first bill takes line keys 1 and 2, so the next bill's lines must continue from 3.
    SavedBill({Line(FKeys.Zhang, 100), Line(FKeys.Li, 50)}); // line keys 1 and 2
    RBenepayBill bill = SavedBill({Line(FKeys.Zhang, 10), Line(FKeys.Li, 20.5), Line(FKeys.Wang, 30)});
    QCOMPARE(bill.Id, 2);
    QCOMPARE(LineKeys(bill), (QList<int>{3, 4, 5}));
    QCOMPARE(bill.Billman, QStringLiteral("sa"));
    // Saving sets the bill time on the record as well as in the table.
    QVERIFY(bill.BillTime.toDateTime().isValid());
    QCOMPARE(StoredLines(2), RecordLines(bill));

    RBenepayBill loaded;
    QVERIFY(TBenepaySet::LoadBill(2, loaded));
    // Loading fills the item, department and employee names from their own tables, not just the
    // keys.
    QCOMPARE(loaded.ItemName, QStringLiteral("过节费"));
    QCOMPARE(loaded.DeptName, QStringLiteral("财务部"));
    QCOMPARE(loaded.Paydate, QDateTime(QDate(2024, 5, 6), QTime(15, 30)));
    QCOMPARE(RecordLines(loaded), RecordLines(bill));
    QCOMPARE(loaded.Lines[1].EmpName, QStringLiteral("李四"));
}

void TestGzBenepay::editedLinesReplaceTheStoredOnes()
{
    RBenepayBill bill = SavedBill({Line(FKeys.Zhang, 10), Line(FKeys.Li, 20), Line(FKeys.Wang, 30)});
    bill.Lines.removeAt(1);
    bill.Lines[0].Fund = 15;
    bill.Lines << Line(FKeys.Li, 40);
    bill.Title = QStringLiteral("中秋节");
    QVERIFY(TBenepaySet::SaveBill(bill));
    QCOMPARE(LineKeys(bill), (QList<int>{1, 3, 4}));
    QCOMPARE(StoredLines(bill.Id), RecordLines(bill));
    QCOMPARE(Scalar(QStringLiteral("select Title from benepay where Id=1")).toString(),
             QStringLiteral("中秋节"));
}

void TestGzBenepay::removingEveryLineKeepsTheHeader()
{
    RBenepayBill bill = SavedBill({Line(FKeys.Zhang, 10), Line(FKeys.Li, 20)});
    // Saving with no lines deletes every stored line but keeps the header row.
    bill.Lines.clear();
    QVERIFY(TBenepaySet::SaveBill(bill));
    QCOMPARE(Count(QStringLiteral("benepaydl")), 0);
    QCOMPARE(Count(QStringLiteral("benepay")), 1);
}

// A line that cannot be written (here one deleted meanwhile) takes the header with it, and the
// user is told.
void TestGzBenepay::failedLineLeavesNothing()
{
    RBenepayBill fresh = NewBill(QStringLiteral("端午节"), FKeys.Item, Finance,
                                 {Line(FKeys.Zhang, 10), Line(FKeys.Li, 20, 99)});
    // The line with key 99 matches no stored line, so the whole save fails. The record's Id and
    // new line key stay 0, so nothing taken during the save stays on the record.
    QVERIFY(!TBenepaySet::SaveBill(fresh));
    QCOMPARE(fresh.Id, 0);
    QCOMPARE(LineKeys(fresh), (QList<int>{0, 99}));
    QCOMPARE(Count(QStringLiteral("benepay")), 0);
    QCOMPARE(Count(QStringLiteral("benepaydl")), 0);
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n单据明细没有保存成功, 整张单据都没有保存.\t"));

    RBenepayBill stored = SavedBill({Line(FKeys.Zhang, 10), Line(FKeys.Li, 20)});
    Exec(QStringLiteral("delete from benepaydl where dlId=2"));
    stored.Title = QStringLiteral("中秋节");
    stored.Lines << Line(FKeys.Wang, 30);
    QVERIFY(!TBenepaySet::SaveBill(stored));
    QCOMPARE(Scalar(QStringLiteral("select Title from benepay where Id=1")).toString(),
             QStringLiteral("端午节"));
    QCOMPARE(StoredLines(1), QStringList{QStringLiteral("1:%1:10").arg(FKeys.Zhang)});
}

void TestGzBenepay::checkedElsewhereRefusesTheSave()
{
    RBenepayBill bill = SavedBill({Line(FKeys.Zhang, 10)});
    // Another connection marks the bill checked, so the copy in hand still looks unchecked. The
    // save must look at the stored row.
    ExecuteElsewhere(FDb->Info(),
                     QStringLiteral("update benepay set Checkman='li', CheckTime=:CheckTime where Id=:Id"),
                     {DBParam(QStringLiteral("CheckTime"), QDateTime(QDate(2024, 5, 7), QTime(8, 5, 9))),
                      DBParam(QStringLiteral("Id"), bill.Id)});
    bill.Lines[0].Fund = 99;
    QVERIFY(!TBenepaySet::SaveBill(bill));
    // The message names the checker and the check time as read from the database.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n单据已经被用户li在2024-05-07 08:05:09时审核.\t"));
    QCOMPARE(StoredLines(bill.Id), QStringList{QStringLiteral("1:%1:10").arg(FKeys.Zhang)});
}

void TestGzBenepay::anotherMakerIsRefused()
{
    RBenepayBill bill = SavedBill();
    CurrentOperator().LoginId = QStringLiteral("li");
    bill.Title = QStringLiteral("中秋节");
    // Only the maker recorded in Billman may change a bill.
    QVERIFY(!TBenepaySet::SaveBill(bill));
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n操作员li不是单据的编制人sa,不允许修改.\t"));
    QCOMPARE(Scalar(QStringLiteral("select Title from benepay where Id=1")).toString(),
             QStringLiteral("端午节"));
}

// Both workstations see the bill unchecked; the second check finds it checked and says by whom.
void TestGzBenepay::onlyOneOfTwoChecksWins()
{
    RBenepayBill first = SavedBill();
    RBenepayBill second = first;
    QVERIFY(TBenepaySet::ToggleCheck(first));
    QCOMPARE(first.Checkman, QStringLiteral("sa"));
    QVERIFY(first.CheckTime.toDateTime().isValid());

    CurrentOperator().LoginId = QStringLiteral("li");
    // The stale copy still looks unchecked, so toggling tries to check it. The stored checker
    // makes that fail, and the copy stays unchecked.
    QVERIFY(!TBenepaySet::ToggleCheck(second));
    QVERIFY(!second.Checked());
    QVERIFY(FPrompter.LastText().startsWith(QStringLiteral("\r\n单据已经被用户sa在")));
    QCOMPARE(Scalar(QStringLiteral("select Checkman from benepay where Id=1")).toString(),
             QStringLiteral("sa"));
}

void TestGzBenepay::onlyTheCheckerUnchecks()
{
    RBenepayBill bill = SavedBill();
    QVERIFY(TBenepaySet::ToggleCheck(bill));
    CurrentOperator().LoginId = QStringLiteral("li");
    // Only the recorded checker can uncheck the bill, and the refusal leaves the stored check time
    // in place.
    QVERIFY(!TBenepaySet::ToggleCheck(bill));
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n您不是单据审核人,不能取消审核该单据\t"));
    QVERIFY(!Scalar(QStringLiteral("select CheckTime from benepay where Id=1")).isNull());

    CurrentOperator().LoginId = QStringLiteral("sa");
    // Unchecking clears the check time both on the record and in the table.
    QVERIFY(TBenepaySet::ToggleCheck(bill));
    QVERIFY(!bill.Checked());
    QVERIFY(bill.CheckTime.isNull());
    QVERIFY(Scalar(QStringLiteral("select CheckTime from benepay where Id=1")).isNull());
}

void TestGzBenepay::checkedBillIsNotDeleted()
{
    RBenepayBill bill = SavedBill({Line(FKeys.Zhang, 10), Line(FKeys.Li, 20)});
    RBenepayBill shown = bill;
    QVERIFY(TBenepaySet::ToggleCheck(bill));
    // Deleting goes by the stored check state, not by the copy's, so a stale unchecked copy is
    // refused too.
    QVERIFY(!TBenepaySet::DeleteBill(shown));
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n单据已经被其他用户sa审核,不允许删除.\t"));
    QCOMPARE(Count(QStringLiteral("benepaydl")), 2);

    QVERIFY(TBenepaySet::ToggleCheck(bill));
    CurrentOperator().LoginId = QStringLiteral("li"); // any operator may delete an unchecked bill
    QVERIFY(TBenepaySet::DeleteBill(bill));
    QCOMPARE(Count(QStringLiteral("benepay")), 0);
    QCOMPARE(Count(QStringLiteral("benepaydl")), 0);
}

void TestGzBenepay::lastDayCountsWhole_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("found");
    // The bill is paid at 15:30 on the pay day. An upper bound of that date must still include it,
    // so the bound covers the whole last day. An invalid date leaves that side of the range open.
    QTest::newRow("to the pay day, paid in the afternoon") << QDate() << QDate(2024, 5, 6) << 1;
    QTest::newRow("to the day before") << QDate() << QDate(2024, 5, 5) << 0;
    QTest::newRow("from the pay day") << QDate(2024, 5, 6) << QDate() << 1;
    QTest::newRow("from the day after") << QDate(2024, 5, 7) << QDate() << 0;
    QTest::newRow("that day only") << QDate(2024, 5, 6) << QDate(2024, 5, 6) << 1;
}

void TestGzBenepay::lastDayCountsWhole()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, found);
    SavedBill({Line(FKeys.Zhang, 10)});
    TBenepayList bills;
    bills.Where().Paydate1Fld->SetValue(from.isValid() ? QVariant(from) : QVariant());
    bills.Where().Paydate2Fld->SetValue(to.isValid() ? QVariant(to) : QVariant());
    // The bill list and the line details apply the same date range, and both find the one bill or
    // neither does.
    QCOMPARE(bills.OpenWhere(), found);
    TBenepayDetails lines;
    lines.Where().Paydate1Fld->SetValue(from.isValid() ? QVariant(from) : QVariant());
    lines.Where().Paydate2Fld->SetValue(to.isValid() ? QVariant(to) : QVariant());
    QCOMPARE(lines.OpenWhere(), found);
}

// The bill's department counts, not the employees'.
void TestGzBenepay::lineQueryTakesDepartmentsBelow()
{
    // Each bill puts Li under a different department, with the department value as its amount.
    for (int dept : {Finance, Cashiers, Sales}) {
        RBenepayBill bill =
            NewBill(QStringLiteral("福利%1").arg(dept), FKeys.Item, dept, {Line(FKeys.Li, dept)});
        QVERIFY(TBenepaySet::SaveBill(bill));
    }
    TBenepayDetails lines;
    lines.Where().DeptCodeFld->SetAsString(QStringLiteral("01"));
    // Code "01" matches two of the three bills: Finance, then Cashiers. Sales is not matched.
    QCOMPARE(lines.OpenWhere(), 2);
    QCOMPARE(lines.DataSet().FieldByName(QStringLiteral("DeptName")).AsString(), QStringLiteral("财务部"));
    lines.DataSet().Next();
    QCOMPARE(lines.DataSet().FieldByName(QStringLiteral("DeptName")).AsString(), QStringLiteral("出纳组"));
    QCOMPARE(lines.DataSet().FieldByName(QStringLiteral("EmpName")).AsString(), QStringLiteral("李四"));

    lines.Where().Clear();
    // Every line belongs to Li, so filtering by Zhang finds nothing.
    lines.Where().EmpIdFld->SetAsInteger(FKeys.Zhang);
    QCOMPARE(lines.OpenWhere(), 0);
}

void TestGzBenepay::usedItemIsNotDeleted()
{
    SavedBill();
    SavedBill();
    // The item is used by two bills, so it cannot be deleted, and the message gives that count.
    QVERIFY(!TBeneItemSet::DeleteItem(FKeys.Item));
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n该福利项目已被 2 张福利费单据使用, 不能删除.\t"));
    QCOMPARE(Count(QStringLiteral("beneitems")), 1);

    RBeneItem unused{0, QStringLiteral("高温补贴"), QString()};
    // The new item takes Id 2. Nothing uses it, so it can be deleted, which leaves only the first
    // item.
    QVERIFY(TBeneItemSet::SaveItem(unused));
    QCOMPARE(unused.Id, 2);
    QVERIFY(TBeneItemSet::DeleteItem(unused.Id));
    QCOMPARE(Count(QStringLiteral("beneitems")), 1);
}

void TestGzBenepay::sameEmployeeGetsOneLine()
{
    REmployee zhang;
    QVERIFY(TEmployeeSet::LoadEmployee(FKeys.Zhang, zhang));
    TBenepaydlSet lines;
    QVERIFY(lines.AddEmployee(zhang));
    // Adding the same employee a second time is refused instead of adding a second line.
    QVERIFY(!lines.AddEmployee(zhang));
    const RBenepaydls added = lines.LinesAsArray();
    QCOMPARE(added.size(), 1);
    // The line takes the employee's department name and keeps key 0 until the bill is saved.
    QCOMPARE(added[0].DeptName, QStringLiteral("财务部"));
    QCOMPARE(added[0].dlId, 0);
}

void TestGzBenepay::neighboursStopAtTheEnds()
{
    SavedBill();
    SavedBill();
    TBenepayList bills;
    // Both stored bills are listed. Loading the current one and stepping to the prior bill gives
    // Id 1, and stepping next gives Id 2.
    QCOMPARE(bills.OpenWhere(), 2);
    RBenepayBill bill;
    QVERIFY(bills.LoadCurrent(bill));
    QVERIFY(bills.PriorBill(bill));
    QCOMPARE(bill.Id, 1);
    QVERIFY(bills.NextBill(bill));
    QCOMPARE(bill.Id, 2);
    // Stepping next again still returns true and leaves the bill at Id 2, while the list's own Id
    // field reads 1.
    QVERIFY(bills.NextBill(bill));
    QCOMPARE(bill.Id, 2);
    QCOMPARE(bills.IdFld->AsInteger(), 1);
}

QTEST_GUILESS_MAIN(TestGzBenepay)
#include "tst_gzBenepay.moc"
