/*
 * Checks the total sets directly, without windows. TgzTotalByMonthSet spreads each subject's wages
 * over month columns and a Tot column. TgzTotalByItemSet sums one account's items, Amount and head
 * count (Renchi) per department, employee or employment type. Each test adds sheet rows with
 * AddWage, runs one Total method with bounds where 0 means open, and reads cells by key with
 * MonthCell or ItemCell. Empty sums come back as null variants, which Money mirrors for the
 * expected values.
 */
#include "PayrollFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "WageRows.h"
#include "gzTotalByItemSet.h"
#include "gzTotalByMonthSet.h"

using namespace PayrollFixture;
using WageRows::AddWage;
using WageRows::Cell;

namespace {

const QString Table1 = QStringLiteral("gz_accoutable1");
const QString Table2 = QStringLiteral("gz_accoutable2");

// Reads a month total cell by ItemId, which is the key whatever the subject.
QVariant MonthCell(TgzTotalByMonthSet& set, const QString& id, const QString& field)
{
    return Cell(set.DataSet(), QStringLiteral("ItemId"), id, field);
}

// Reads an item total cell by ObjectId, the department or employee code of the row.
QVariant ItemCell(TgzTotalByItemSet& set, const QString& id, const QString& field)
{
    return Cell(set.DataSet(), QStringLiteral("ObjectId"), id, field);
}

// Field names in column order, used to check which item columns a set builds.
QStringList FieldNames(const TDataSet& rows)
{
    QStringList names;
    for (int f = 0; f < rows.FieldCount(); ++f)
        names << rows.Field(f)->FieldName();
    return names;
}

// Finds an account by id among all accounts OpenAll loads; qFatal stops the run if none has that
// id.
RgzAccount Account(int id)
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    for (const RgzAccount& account : accounts.Accounts())
        if (account.Id == id)
            return account;
    qFatal("no such account");
}

// A null variant for an empty cell, else the number.
QVariant Money(double value)
{
    return value == 0 ? QVariant() : QVariant(value);
}

} // namespace

class TestGzTotals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        // A new schema database and totals fixture for every test.
        FDb = std::make_unique<TSchemaTestDatabase>();
        FData = WageRows::PrepareTotals(QStringLiteral("备注"));
    }
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void roundedValue_data();
    void roundedValue();
    void monthByEmployee_data();
    void monthByEmployee();
    void monthByDepartment();
    void monthByAccount();
    void itemByDepartmentCountsOwnAccountOnly();
    void itemBounds_data();
    void itemBounds();
    void itemColumnsOfAllTextAccount();
    void itemByEmployType_data();
    void itemByEmployType();
    void itemByEmployeeInDepartment_data();
    void itemByEmployeeInDepartment();
    void progressReachesCount();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    WageRows::TTotalsData FData;
};

void TestGzTotals::roundedValue_data()
{
    QTest::addColumn<double>("sum");
    QTest::addColumn<QVariant>("shown");
    QTest::newRow("cents kept") << 1234.5 << QVariant(1234.5);
    QTest::newRow("half a cent up") << 2.675 << QVariant(2.68);
    QTest::newRow("negative half away from zero") << -1.005 << QVariant(-1.01);
    QTest::newRow("zero is empty") << 0.0 << QVariant();
    QTest::newRow("what rounds to zero is empty") << 0.004 << QVariant();
    QTest::newRow("float noise of a zero sum") << (100.1 + 200.2 - 300.3) << QVariant();
}

void TestGzTotals::roundedValue()
{
    QFETCH(double, sum);
    QFETCH(QVariant, shown);
    QCOMPARE(TgzTotalSet::RoundedValue(sum), shown);
}

void TestGzTotals::monthByEmployee_data()
{
    QTest::addColumn<int>("firstYear");
    QTest::addColumn<int>("lastYear");
    QTest::addColumn<double>("zhangJan");
    QTest::addColumn<double>("zhangMar");
    QTest::addColumn<double>("zhangTot");
    QTest::addColumn<double>("liFeb");
    QTest::newRow("no bounds") << 0 << 0 << 300.75 << 50.0 << 350.75 << 10.0;
    QTest::newRow("January 2011 and 2012 in one column") << 2011 << 2012 << 300.75 << 0.0 << 300.75 << 10.0;
    QTest::newRow("from 2012") << 2012 << 0 << 200.25 << 50.0 << 250.25 << 10.0;
    QTest::newRow("up to 2011") << 0 << 2011 << 100.5 << 0.0 << 100.5 << 0.0;
}

void TestGzTotals::monthByEmployee()
{
    QFETCH(int, firstYear);
    QFETCH(int, lastYear);
    QFETCH(double, zhangJan);
    QFETCH(double, zhangMar);
    QFETCH(double, zhangTot);
    QFETCH(double, liFeb);
    AddWage(Table1, 2011, 1, FData.Zhang, Finance, 100.5);
    AddWage(Table1, 2012, 1, FData.Zhang, Finance, 200.25);
    AddWage(Table2, 2013, 3, FData.Zhang, Finance, 50);
    AddWage(Table2, 2012, 2, FData.Li, Cashiers, 10);

    TgzTotalByMonthSet set;
    set.TotalByEmployee(firstYear, lastYear);
    QCOMPARE(set.DataSet().RecordCount(), 3);
    // After totaling, the cursor sits on the first record, QH001, so ItemIdFld reads it without a
    // move.
    QCOMPARE(set.DataSet().RecNo(), 1);
    QCOMPARE(set.ItemIdFld->AsString(), QStringLiteral("QH001"));
    QCOMPARE(MonthCell(set, "QH001", "ItemName"), QVariant(QStringLiteral("张三")));
    QCOMPARE(MonthCell(set, "QH001", "Jan"), Money(zhangJan));
    QCOMPARE(MonthCell(set, "QH001", "Mar"), Money(zhangMar));
    QCOMPARE(MonthCell(set, "QH001", "Tot"), Money(zhangTot));
    QCOMPARE(MonthCell(set, "QH002", "Feb"), Money(liFeb));
    // Wang has no sheet row: his row is there with every cell empty.
    for (const char* field : {"Jan", "Jun", "Dec", "Tot"})
        QCOMPARE(MonthCell(set, "QH003", field), QVariant());
}

void TestGzTotals::monthByDepartment()
{
    // A fourth department with no rows, reloaded into the department list, must still get a row,
    // so the count is four.
    Exec(QStringLiteral("insert into department(Id, Code, Name) values (4, '03', '后勤部')"));
    Departments().Reload();
    // The department stored on the sheet row counts, not the current one.
    AddWage(Table1, 2012, 1, FData.Zhang, Finance, 1000);
    AddWage(Table1, 2012, 1, FData.Li, Cashiers, 300.5);
    AddWage(Table2, 2012, 2, FData.Li, Cashiers, 200);
    AddWage(Table2, 2012, 1, FData.Wang, Finance, 5);
    AddWage(Table2, 2012, 3, FData.Wang, Sales, 700);

    TgzTotalByMonthSet set;
    set.TotalByDepartment(0, 0);
    QCOMPARE(set.DataSet().RecordCount(), 4);
    QCOMPARE(MonthCell(set, "0100", "Jan"), QVariant(300.5));
    QCOMPARE(MonthCell(set, "0100", "Feb"), QVariant(200.0));
    QCOMPARE(MonthCell(set, "0100", "Tot"), QVariant(500.5));
    // The parent: its own rows and those below it.
    QCOMPARE(MonthCell(set, "01", "ItemName"), QVariant(QStringLiteral("财务部")));
    // 01's January is Zhang's 1000 + Li's 300.5 from child 0100 + Wang's 5 = 1305.5. February is
    // Li's 200, and the total is 1505.5. Wang's 700 in March was stored under Sales, so it lands
    // in 02.
    QCOMPARE(MonthCell(set, "01", "Jan"), QVariant(1305.5));
    QCOMPARE(MonthCell(set, "01", "Feb"), QVariant(200.0));
    QCOMPARE(MonthCell(set, "01", "Mar"), QVariant());
    QCOMPARE(MonthCell(set, "01", "Tot"), QVariant(1505.5));
    QCOMPARE(MonthCell(set, "02", "Mar"), QVariant(700.0));
    for (const char* field : {"Jan", "Mar", "Dec", "Tot"})
        QCOMPARE(MonthCell(set, "03", field), QVariant());
}

void TestGzTotals::monthByAccount()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    // The third account is inactive; gz_accoutable3 is its table, holding a 2010 December row.
    NewAccount(accounts, QStringLiteral("历史账套"), false);
    AddWage(Table1, 2012, 1, FData.Zhang, Finance, 1000);
    AddWage(Table1, 2013, 1, FData.Li, Cashiers, 500);
    AddWage(Table2, 2012, 4, FData.Wang, Sales, 70.25);
    AddWage(QStringLiteral("gz_accoutable3"), 2010, 12, FData.Wang, Sales, 9);

    TgzTotalByMonthSet set;
    set.TotalByAccount(2012, 2013);
    QCOMPARE(set.DataSet().RecordCount(), 3);
    QCOMPARE(MonthCell(set, "1", "ItemName"), QVariant(QStringLiteral("管理人员")));
    // Account 1's January adds the 2012 (1000) and 2013 (500) rows into one column: 1500.
    QCOMPARE(MonthCell(set, "1", "Jan"), QVariant(1500.0));
    QCOMPARE(MonthCell(set, "2", "Apr"), QVariant(70.25));
    QCOMPARE(MonthCell(set, "2", "Tot"), QVariant(70.25));
    // An inactive account is listed too; its rows lie outside the years.
    QCOMPARE(MonthCell(set, "3", "Dec"), QVariant());
    // Running again on the same set replaces its rows; with open years, account 3's December 9
    // appears.
    set.TotalByAccount(0, 0);
    QCOMPARE(MonthCell(set, "3", "Dec"), QVariant(9.0));
}

void TestGzTotals::itemByDepartmentCountsOwnAccountOnly()
{
    AddWage(Table1, 2012, 1, FData.Zhang, Finance, 3100, {{FData.Base, 3000}, {FData.Bonus, 100}});
    AddWage(Table1, 2012, 2, FData.Li, Cashiers, 2050.5, {{FData.Base, 2000}, {FData.Bonus, 50.5}});
    // Wang's month in the other account, stored under Finance: not part of this account's totals.
    AddWage(Table2, 2012, 1, FData.Wang, Finance, 999, {{FData.Other, 999}});

    TgzTotalByItemSet set(Account(1));
    // Empty bounds in department mode give one row per department, 02 included, though it is
    // empty. 01 takes Zhang's row and Li's row from its child 0100: Base 5000, Bonus 150.5, Amount
    // 5150.5. Renchi counts sheet rows, here 2.
    set.TotalByDepartment({});
    QCOMPARE(set.DataSet().RecordCount(), 3);
    QCOMPARE(ItemCell(set, "01", FData.Base), QVariant(5000.0));
    QCOMPARE(ItemCell(set, "01", FData.Bonus), QVariant(150.5));
    QCOMPARE(ItemCell(set, "01", "Amount"), QVariant(5150.5));
    QCOMPARE(ItemCell(set, "01", "Renchi").toInt(), 2);
    QCOMPARE(ItemCell(set, "0100", "ObjectName"), QVariant(QStringLiteral("财务部出纳组")));
    QCOMPARE(ItemCell(set, "0100", "Amount"), QVariant(2050.5));
    QCOMPARE(ItemCell(set, "0100", "Renchi").toInt(), 1);
    QCOMPARE(ItemCell(set, "02", "Amount"), QVariant());

    // The second account's set sees only Wang's 999 under Finance (01).
    TgzTotalByItemSet other(Account(2));
    other.TotalByDepartment({});
    QCOMPARE(ItemCell(other, "01", "Amount"), QVariant(999.0));
    QCOMPARE(ItemCell(other, "01", "Renchi").toInt(), 1);
}

// Bounds are year-from, month-from, year-to and month-to, with 0 open; a month bound without a
// year applies in every year. Zhang's six rows, worth 1, 10, …, 100000, show which months counted.
// March–May of any year is 10 + 100 + 1000 + 10000 = 11110 (4 rows), and March–May 2012 is 1100.
// From 2012 is 111100, and up to April is 1 + 10 + 100 = 111.
void TestGzTotals::itemBounds_data()
{
    QTest::addColumn<int>("yearFrom");
    QTest::addColumn<int>("monthFrom");
    QTest::addColumn<int>("yearTo");
    QTest::addColumn<int>("monthTo");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("renchi");
    QTest::newRow("empty bounds: everything") << 0 << 0 << 0 << 0 << 111111.0 << 6;
    QTest::newRow("March to May of every year") << 0 << 3 << 0 << 5 << 11110.0 << 4;
    QTest::newRow("March to May of 2012") << 2012 << 3 << 2012 << 5 << 1100.0 << 2;
    QTest::newRow("from 2012 on") << 2012 << 0 << 0 << 0 << 111100.0 << 4;
    QTest::newRow("up to April") << 0 << 0 << 0 << 4 << 111.0 << 3;
}

void TestGzTotals::itemBounds()
{
    QFETCH(int, yearFrom);
    QFETCH(int, monthFrom);
    QFETCH(int, yearTo);
    QFETCH(int, monthTo);
    QFETCH(double, amount);
    QFETCH(int, renchi);
    AddWage(Table1, 2011, 2, FData.Zhang, Finance, 1);
    AddWage(Table1, 2011, 3, FData.Zhang, Finance, 10);
    AddWage(Table1, 2012, 4, FData.Zhang, Finance, 100);
    AddWage(Table1, 2012, 5, FData.Zhang, Finance, 1000);
    AddWage(Table1, 2013, 5, FData.Zhang, Finance, 10000);
    AddWage(Table1, 2013, 6, FData.Zhang, Finance, 100000);

    TgzTotalByItemSet set(Account(1));
    // A null department code means no department filter.
    set.TotalByEmployee({yearFrom, monthFrom, yearTo, monthTo}, QString());
    QCOMPARE(ItemCell(set, "QH001", "Amount"), QVariant(amount));
    QCOMPARE(ItemCell(set, "QH001", "Renchi").toInt(), renchi);
    QCOMPARE(ItemCell(set, "QH002", "Amount"), QVariant());
    // RenchiFld reads the current record; the check expects the lookup above to leave the cursor
    // on QH002, whose missing head count is null, not 0.
    QVERIFY(set.RenchiFld->IsNull());
}

void TestGzTotals::itemColumnsOfAllTextAccount()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    // An account with only text items: the set builds no item column for them, yet still sums
    // Amount.
    const RgzAccount notes = NewAccount(accounts, QStringLiteral("备注账套"));
    TgzAccountfieldsSet items;
    items.OpenForAccount(notes.Id);
    NewItem(items, notes, QStringLiteral("说明"), TgzAccountfieldsSet::TextType);
    NewItem(items, notes, QStringLiteral("银行"), TgzAccountfieldsSet::TextType);
    AddWage(notes.Acountable, 2012, 1, FData.Zhang, Finance, 80);

    TgzTotalByItemSet set(notes);
    QCOMPARE(FieldNames(set.DataSet()), (QStringList{"ObjectId", "ObjectName", "Amount", "Renchi"}));
    set.TotalByDepartment({});
    QCOMPARE(ItemCell(set, "01", "Amount"), QVariant(80.0));

    TgzTotalByItemSet numbers(Account(1));
    // Account 1's number items sit between ObjectName and Amount, and each column's display label
    // is its item's label.
    QCOMPARE(FieldNames(numbers.DataSet()),
             (QStringList{"ObjectId", "ObjectName", FData.Base, FData.Bonus, "Amount", "Renchi"}));
    QCOMPARE(numbers.DataSet().FieldByName(FData.Bonus).DisplayLabel(), QStringLiteral("奖金"));
}

// Regular rows are Zhang 1000 under 01, Li 200 under 0100 and Wang 100 under 02; Wang's temporary
// 70 is also under 02. All departments give 1300 from 3 rows, plus 70. 01 includes its child: 1200
// from 2. 0100 alone gives 200 from 1. A code with a quote matches no department and gives no
// rows.
void TestGzTotals::itemByEmployType_data()
{
    QTest::addColumn<QString>("deptCode");
    QTest::addColumn<double>("regular");
    QTest::addColumn<int>("regularCount");
    QTest::addColumn<double>("temporary");
    QTest::newRow("all departments") << "" << 1300.0 << 3 << 70.0;
    QTest::newRow("stored under finance and below") << "01" << 1200.0 << 2 << 0.0;
    QTest::newRow("stored under cashiers") << "0100" << 200.0 << 1 << 0.0;
    QTest::newRow("a code that is no department") << "0'" << 0.0 << 0 << 0.0;
}

void TestGzTotals::itemByEmployType()
{
    QFETCH(QString, deptCode);
    QFETCH(double, regular);
    QFETCH(int, regularCount);
    QFETCH(double, temporary);
    AddWage(Table1, 2012, 1, FData.Zhang, Finance, 1000, {{FData.Base, 1000}});
    AddWage(Table1, 2012, 2, FData.Li, Cashiers, 200, {{FData.Base, 200}});
    AddWage(Table1, 2012, 2, FData.Wang, Sales, 100, {{FData.Base, 100}});
    AddWage(Table1, 2012, 3, FData.Wang, Sales, 70, {{FData.Base, 70}}, QStringLiteral("临时"));

    TgzTotalByItemSet set(Account(1));
    set.TotalByEmployType({}, deptCode);
    TDataSet& rows = set.DataSet();
    // One row per employment type that has rows, so between 0 and 2.
    QCOMPARE(rows.RecordCount(), (regularCount > 0 ? 1 : 0) + (temporary > 0 ? 1 : 0));
    QCOMPARE(Cell(rows, "ObjectName", QStringLiteral("正式"), "Amount"), Money(regular));
    QCOMPARE(Cell(rows, "ObjectName", QStringLiteral("正式"), FData.Base), Money(regular));
    // The check expects the preceding lookups to leave the cursor on the regular row.
    if (regularCount > 0)
        QCOMPARE(set.RenchiFld->AsInteger(), regularCount);
    QCOMPARE(Cell(rows, "ObjectName", QStringLiteral("临时"), FData.Base), Money(temporary));
    // Type rows are numbered from 1 in row order in ObjectId, rather than keyed by a code.
    for (int row = 0; row < rows.RecordCount(); ++row)
        QCOMPARE(rows.TextAt(set.ObjectIdFld->Index(), row), QString::number(row + 1));
}

// Employees are filtered by their current department, children included. 01 lists Zhang and Li,
// and Wang appears under 02 though his rows were stored under Finance. Text that is no department
// code, even with quotes in it, lists nobody.
void TestGzTotals::itemByEmployeeInDepartment_data()
{
    QTest::addColumn<QString>("deptCode");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("everyone") << "" << QStringList{"QH001", "QH002", "QH003"};
    QTest::newRow("finance and below") << "01" << QStringList{"QH001", "QH002"};
    QTest::newRow("sales, by the current department") << "02" << QStringList{"QH003"};
    QTest::newRow("a code that is no department") << "0' or '1'='1" << QStringList{};
}

void TestGzTotals::itemByEmployeeInDepartment()
{
    QFETCH(QString, deptCode);
    QFETCH(QStringList, codes);
    // Wang's months were stored under Finance; he works in Sales now.
    AddWage(Table1, 2012, 1, FData.Wang, Finance, 500, {{FData.Base, 400}, {FData.Bonus, 100}});
    AddWage(Table1, 2012, 2, FData.Wang, Finance, 500, {{FData.Base, 400}, {FData.Bonus, 100}});
    AddWage(Table1, 2012, 1, FData.Zhang, Finance, 300, {{FData.Base, 300}});

    TgzTotalByItemSet set(Account(1));
    set.TotalByEmployee({}, deptCode);
    QStringList listed;
    for (int row = 0; row < set.DataSet().RecordCount(); ++row)
        listed << set.DataSet().TextAt(set.ObjectIdFld->Index(), row);
    QCOMPARE(listed, codes);
    if (codes.contains(QStringLiteral("QH003"))) {
        QCOMPARE(ItemCell(set, "QH003", "ObjectName"), QVariant(QStringLiteral("王五")));
        // Wang's two months add up: Base 400 + 400 = 800, Bonus 200, Amount 1000 and Renchi 2.
        QCOMPARE(ItemCell(set, "QH003", FData.Base), QVariant(800.0));
        QCOMPARE(ItemCell(set, "QH003", FData.Bonus), QVariant(200.0));
        QCOMPARE(ItemCell(set, "QH003", "Amount"), QVariant(1000.0));
        QCOMPARE(ItemCell(set, "QH003", "Renchi").toInt(), 2);
    }
    // Li has no rows, so his head count is null, not 0.
    if (codes.contains(QStringLiteral("QH002")))
        QCOMPARE(ItemCell(set, "QH002", "Renchi"), QVariant());
}

void TestGzTotals::progressReachesCount()
{
    QList<QPair<int, int>> calls;
    TgzTotalByMonthSet set;
    // OnProgress receives (count, position); department totals over the fixture's three
    // departments make three calls, the last being (3, 3).
    set.OnProgress = [&](int count, int position) { calls.append({count, position}); };
    set.TotalByDepartment(0, 0);
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls.last(), (QPair<int, int>(3, 3)));
}

QTEST_MAIN(TestGzTotals)
#include "tst_gzTotals.moc"
