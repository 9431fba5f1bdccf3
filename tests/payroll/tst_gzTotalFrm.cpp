/*
 * Drives the two payroll total windows through their widgets against a fresh schema database, and
 * checks what they compute, show and print. Each test starts from the schema and wage fixture that
 * init builds and cleanup removes. It fills sheet rows with AddMonthWages or AddItemWages, opens a
 * TgzTotalByMonthFrm or TgzTotalByItemFrm and sets the year and month edits. It then chooses a
 * mode by action, radio button or menu entry, and reads the resulting dataset, grid footers, menus
 * or captured printout. Each data-driven test pairs a _data method, listing inputs and expected
 * sums per row, with a method that fetches them.
 */
#include "DBGrid.h"
#include "DeptPicking.h"
#include "PayrollFixture.h"
#include "ReportCapture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WageRows.h"
#include "WidgetPrompter.h"
#include "gzTotalByItemFrm.h"
#include "gzTotalByMonthFrm.h"

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>

using namespace PayrollFixture;
using TestWidgets::Click;
using TestWidgets::Trigger;
using WageRows::AddWage;
using WageRows::Cell;

namespace {

// Sheet tables of the first two accounts: the account totals below report Table2's rows under
// account 2, and the same rows under account 1 in the set tests.
const QString Table1 = QStringLiteral("gz_accoutable1");
const QString Table2 = QStringLiteral("gz_accoutable2");

// Fills the window's line edit of the given name; an empty text leaves that bound open, as the
// rows with empty years show.
void SetText(QWidget& window, const char* edit, const QString& text)
{
    Child<QLineEdit>(window, edit)->setText(text);
}

} // namespace

class TestGzTotalFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    // A new schema database and the totals fixture for every test, so rows added by one test never
    // reach another; FData holds the fixture's employees and items.
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        FData = WageRows::PrepareTotals();
    }
    // Removes any modal hook a test installed, drops the database and clears the prompter's
    // record, so the next init starts clean.
    void cleanup()
    {
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void monthTotals_data();
    void monthTotals();
    void monthSubjectMenu();
    void monthPrints();
    void itemWindowWithoutAccounts();
    void itemTabsPerActiveAccount();
    void itemTotals_data();
    void itemTotals();
    void itemDepartmentOnlyOutsideDepartmentMode();
    void itemCommandsFollowCurrentTab();

private:
    void AddMonthWages();
    void AddItemWages();

    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    WageRows::TTotalsData FData;
};

// Zhang's January of 2011 (100.5) and of 2012 (200.25) go to the first account. Li's January (50)
// and March (7) of 2012 go to the second account under Cashiers.
void TestGzTotalFrm::AddMonthWages()
{
    AddWage(Table1, 2011, 1, FData.Zhang, Finance, 100.5);
    AddWage(Table1, 2012, 1, FData.Zhang, Finance, 200.25);
    AddWage(Table2, 2012, 1, FData.Li, Cashiers, 50);
    AddWage(Table2, 2012, 3, FData.Li, Cashiers, 7);
    // Outside the years asked for.
    AddWage(Table1, 2013, 1, FData.Wang, Sales, 9999);
}

// Each row names the action choosing the subject, the title expected, the row count, and the
// ItemId, January and total of the row checked. Zhang's January is 100.5 + 200.25 = 300.75 in one
// column. Department 01 adds 50 from its child Cashiers (0100), giving 350.75, and March's 7
// brings the total to 357.75. 0100 alone has 50 and 57. Account 2 holds only Li's rows, so it also
// has 50 and 57.
void TestGzTotalFrm::monthTotals_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("id");
    QTest::addColumn<double>("jan");
    QTest::addColumn<double>("tot");
    QTest::newRow("January of two years in one column")
        << "EmpAction1"
        << "职员工资月统计表" << 3 << "QH001" << 300.75 << 300.75;
    QTest::newRow("a parent department sums its children")
        << "DeptAction1"
        << "部门工资月统计表" << 3 << "01" << 350.75 << 357.75;
    QTest::newRow("the sub-department alone") << "DeptAction1"
                                              << "部门工资月统计表" << 3 << "0100" << 50.0 << 57.0;
    QTest::newRow("by account") << "AccountAction1"
                                << "账套工资月统计表" << 2 << "2" << 50.0 << 57.0;
}

void TestGzTotalFrm::monthTotals()
{
    QFETCH(QString, action);
    QFETCH(QString, subject);
    QFETCH(int, rows);
    QFETCH(QString, id);
    QFETCH(double, jan);
    QFETCH(double, tot);
    AddMonthWages();
    TgzTotalByMonthFrm window(nullptr);
    // Before a subject is chosen the label shows a prompt; choosing one replaces it with that
    // subject's title.
    QCOMPARE(Child<QLabel>(window, "lblSubject1")->text(), QStringLiteral("请选择统计对象"));
    SetText(window, "edtYear1", QStringLiteral("2011"));
    SetText(window, "edtYear2", QStringLiteral("2012"));
    // The years go in before the action, since triggering it runs the totals with the years in the
    // edits; Wang's 2013 row falls outside 2011–2012.
    Trigger(window, action.toLatin1().constData());

    QCOMPARE(Child<QLabel>(window, "lblSubject1")->text(), subject);
    // The progress bar is hidden again once the totals are done.
    QVERIFY(Child<QProgressBar>(window, "ProgressBar1")->isHidden());
    QCOMPARE(window.Grid()->RowCount(), rows);
    TDataSet& totals = window.Totals().DataSet();
    QCOMPARE(Cell(totals, "ItemId", id, "Jan"), QVariant(jan));
    QCOMPARE(Cell(totals, "ItemId", id, "Tot"), QVariant(tot));
    // February has no rows, so its cell is a null variant, not 0.
    QCOMPARE(Cell(totals, "ItemId", id, "Feb"), QVariant());
}

void TestGzTotalFrm::monthSubjectMenu()
{
    AddMonthWages();
    TgzTotalByMonthFrm window(nullptr);
    QMenu* menu = window.SubjectMenu();
    QStringList texts;
    for (const QAction* entry : menu->actions())
        texts << entry->text();
    // The menu lists department, employee and account totals in that order, so entry 1 is the
    // employee totals.
    QCOMPARE(texts, (QStringList{"按部门统计", "按职员统计", "按账套统计"}));
    // Empty years: every year counts.
    menu->actions().at(1)->trigger();
    QCOMPARE(Child<QLabel>(window, "lblSubject1")->text(), QStringLiteral("职员工资月统计表"));
    // With no year bound, Wang's 2013 January (9999) counts for QH003.
    QCOMPARE(Cell(window.Totals().DataSet(), "ItemId", "QH003", "Jan"), QVariant(9999.0));
}

void TestGzTotalFrm::monthPrints()
{
    AddMonthWages();
    TgzTotalByMonthFrm window(nullptr);
    // Employee totals are computed first so the printout has rows; CapturePrinting is set before
    // the print action so its report is recorded in printed.
    Trigger(window, "EmpAction1");
    TPrintedReport printed;
    CapturePrinting(printed);
    Trigger(window, "PrintAction1");
    // The month window prints under its own report group.
    QCOMPARE(printed.Group, TgzTotalByMonthFrm::ReportGroup);
    QCOMPARE(
        printed.Among({QStringLiteral("职员工资月统计表"), QStringLiteral("张三"), QStringLiteral("李四")}),
        QStringLiteral("职员工资月统计表|张三|李四|"));
}

void TestGzTotalFrm::itemWindowWithoutAccounts()
{
    // With every account inactive, Open returns nullptr and shows the prompt compared below.
    Exec(QStringLiteral("update gz_account set Active=0"));
    QCOMPARE(TgzTotalByItemFrm::Open(nullptr), nullptr);
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n请先至少设置一个工资账套再打开."));
}

void TestGzTotalFrm::itemTabsPerActiveAccount()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    // A third, inactive account shows that tabs follow the active accounts only, one each, in
    // account order.
    NewAccount(accounts, QStringLiteral("历史账套"), false);
    const std::unique_ptr<TgzTotalByItemFrm> opened(TgzTotalByItemFrm::Open(nullptr));
    QVERIFY(opened && opened->isVisible());
    TgzTotalByItemFrm& window = *opened;
    auto* tabs = Child<QTabWidget>(window, "PageControl1");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("管理人员"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("生产人员"));
    // Each grid's layout id is 40000 plus its account id, e.g. account 1 gives 40001.
    QCOMPARE(window.Grid(0)->LayoutId(), 40001);
    QCOMPARE(window.Grid(1)->LayoutId(), 40002);
    QVERIFY(!window.Grid(0)->TitleSort());
    // Columns follow each account's own items: Other is a column of account 2's grid, while Base
    // is not (-1).
    QCOMPARE(window.Grid(1)->FieldColumn(FData.Other), 2);
    QCOMPARE(window.Grid(1)->FieldColumn(FData.Base), -1);
    // Department mode is the one checked on opening.
    QVERIFY(Child<QRadioButton>(window, "RadioButton1")->isChecked());
}

// Zhang's 2012 January under Finance is 3100 (Base 3000, Bonus 100). Li's 2012 February under
// Cashiers is 2050.5 (Base 2000, Bonus 50.5). Li's 2011 January, 1000 of Base, has the temporary
// employment type. All three rows are in account 1.
void TestGzTotalFrm::AddItemWages()
{
    AddWage(Table1, 2012, 1, FData.Zhang, Finance, 3100, {{FData.Base, 3000}, {FData.Bonus, 100}});
    AddWage(Table1, 2012, 2, FData.Li, Cashiers, 2050.5, {{FData.Base, 2000}, {FData.Bonus, 50.5}});
    AddWage(Table1, 2011, 1, FData.Li, Cashiers, 1000, {{FData.Base, 1000}}, QStringLiteral("临时"));
    // Another account's month, stored under Finance: never part of the first account's totals.
    AddWage(Table2, 2012, 1, FData.Wang, Finance, 999, {{FData.Other, 999}});
}

// Each row gives the mode's radio button, the first year, the month put into both month edits, a
// department to pick, and the key field and key of the row checked. It also gives that row's Base,
// Amount and Renchi, and the footers. Department 01 sums all three account-1 rows: Base
// 3000+2000+1000 = 6000, Amount 3100+2050.5+1000 = 6150.5, Renchi 3. Its child 0100 holds Li's two
// rows: 3000, 3050.5 and 2.
void TestGzTotalFrm::itemTotals_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("firstYear");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("dept");
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("renchi");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QString>("footerRenchi");
    // The footer of the department mode counts a sub-department once, inside its parent.
    QTest::newRow("departments, another account not counted") << "RadioButton1"
                                                              << ""
                                                              << ""
                                                              << ""
                                                              << "ObjectId"
                                                              << "01" << 6000.0 << 6150.5 << 3 << "6150.50"
                                                              << "3";
    QTest::newRow("a sub-department") << "RadioButton1"
                                      << ""
                                      << ""
                                      << ""
                                      << "ObjectId"
                                      << "0100" << 3000.0 << 3050.5 << 2 << "6150.50"
                                      << "3";
    // A first year of 2012 drops Li's 2011 row, leaving 5000, 5150.5 and 2; the footer falls to
    // match.
    QTest::newRow("from 2012") << "RadioButton1"
                               << "2012"
                               << ""
                               << ""
                               << "ObjectId"
                               << "01" << 5000.0 << 5150.5 << 2 << "5150.50"
                               << "2";
    // Months 2 to 2 keep only Li's February: 2000, 2050.5 and 1.
    QTest::newRow("February of every year") << "RadioButton1"
                                            << ""
                                            << "2"
                                            << ""
                                            << "ObjectId"
                                            << "01" << 2000.0 << 2050.5 << 1 << "2050.50"
                                            << "1";
    // Li (QH002) has two rows, 2000 + 1000 = 3000 of Base and 3050.5 in all, while the footer sums
    // every employee, 6150.50.
    QTest::newRow("employees") << "rbEmployee1"
                               << ""
                               << ""
                               << ""
                               << "ObjectId"
                               << "QH002" << 3000.0 << 3050.5 << 2 << "6150.50"
                               << "3";
    // With 0100 picked only Li is listed, so the footer equals his 3050.50 and head count 2.
    QTest::newRow("employees of the picked department") << "rbEmployee1"
                                                        << ""
                                                        << ""
                                                        << "0100"
                                                        << "ObjectId"
                                                        << "QH002" << 3000.0 << 3050.5 << 2 << "3050.50"
                                                        << "2";
    // The regular type holds Zhang's and Li's 2012 rows: 5000 and 5150.5.
    QTest::newRow("employment types") << "rbEmployType1"
                                      << ""
                                      << ""
                                      << ""
                                      << "ObjectName"
                                      << "正式" << 5000.0 << 5150.5 << 2 << "6150.50"
                                      << "3";
    // Within 0100, the temporary type has Li's 2011 row only, 1000 of Base and Amount. The footer
    // covers both of Li's rows, 3050.50.
    QTest::newRow("employment types of the picked department") << "rbEmployType1"
                                                               << ""
                                                               << ""
                                                               << "0100"
                                                               << "ObjectName"
                                                               << "临时" << 1000.0 << 1000.0 << 1 << "3050.50"
                                                               << "2";
}

void TestGzTotalFrm::itemTotals()
{
    QFETCH(QString, mode);
    QFETCH(QString, firstYear);
    QFETCH(QString, months);
    QFETCH(QString, dept);
    QFETCH(QString, keyField);
    QFETCH(QString, key);
    QFETCH(double, base);
    QFETCH(double, amount);
    QFETCH(int, renchi);
    QFETCH(QString, footer);
    QFETCH(QString, footerRenchi);
    AddItemWages();
    TgzTotalByItemFrm window(nullptr);
    // The same months text goes into both month edits, so "2" asks for February alone, and an
    // empty text leaves the months open.
    SetText(window, "Edit1", firstYear);
    SetText(window, "Edit3", months);
    SetText(window, "Edit4", months);
    // Choosing the mode computes; so does choosing a department.
    Child<QRadioButton>(window, mode.toLatin1().constData())->click();
    // Queues dept as the choice for the department picker that Button2 opens; afterwards the
    // window holds that code.
    if (!dept.isEmpty()) {
        PickDepartmentWith(dept);
        Click(window, "Button2");
        QCOMPARE(window.DeptCode(), dept);
    }
    QVERIFY(Child<QProgressBar>(window, "ProgressBar1")->isHidden());
    // Totals(0) is the dataset behind the first tab, account 1.
    TDataSet& rows = window.Totals(0).DataSet();
    QCOMPARE(Cell(rows, keyField, key, FData.Base), QVariant(base));
    QCOMPARE(Cell(rows, keyField, key, "Amount"), QVariant(amount));
    QCOMPARE(Cell(rows, keyField, key, "Renchi").toInt(), renchi);
    // Footers show two decimals, e.g. 6150.5 as "6150.50", and the head count as a whole number.
    QCOMPARE(window.Grid(0)->FooterText(QStringLiteral("Amount")), footer);
    QCOMPARE(window.Grid(0)->FooterText(QStringLiteral("Renchi")), footerRenchi);
    // The sum is not cut off.
    QVERIFY(window.Grid(0)->ColumnWidth(QStringLiteral("Amount")) >
            window.Grid(0)->fontMetrics().horizontalAdvance(footer));
    // The other account's tab counts only its own month.
    QCOMPARE(window.Grid(1)->FooterText(QStringLiteral("Amount")),
             dept.isEmpty() && months.isEmpty() ? QStringLiteral("999.00") : QStringLiteral("0.00"));
}

void TestGzTotalFrm::itemDepartmentOnlyOutsideDepartmentMode()
{
    AddItemWages();
    TgzTotalByItemFrm window(nullptr);
    auto* deptEdit = Child<QLineEdit>(window, "Edit5");
    // In department mode the department edit and its button are disabled; another mode enables
    // them.
    QVERIFY(!deptEdit->isEnabled());
    QVERIFY(!Child<QPushButton>(window, "Button2")->isEnabled());
    Child<QRadioButton>(window, "rbEmployee1")->click();
    QVERIFY(deptEdit->isEnabled());
    // Picking 0100 shows its name in the edit and leaves only Li, the one employee in that
    // department.
    PickDepartmentWith(QStringLiteral("0100"));
    Click(window, "Button2");
    QCOMPARE(deptEdit->text(), QStringLiteral("财务部出纳组"));
    QCOMPARE(window.Totals(0).DataSet().RecordCount(), 1);
    // Choosing no department lists everyone again.
    PickDepartmentWith(QString());
    Click(window, "Button2");
    QCOMPARE(deptEdit->text(), QString());
    // Three records: every fixture employee, including Wang, whose only row belongs to account 2.
    QCOMPARE(window.Totals(0).DataSet().RecordCount(), 3);
}

void TestGzTotalFrm::itemCommandsFollowCurrentTab()
{
    AddItemWages();
    TgzTotalByItemFrm window(nullptr);
    Click(window, "Button1");
    // After switching to the second tab, the export and setup menus hold the second grid's
    // actions, not the first grid's.
    window.SetCurrentTab(1);
    QVERIFY(Child<QMenu>(window, "ExportMenu1")->actions().contains(window.Grid(1)->ActionExport2Excel()));
    QVERIFY(!Child<QMenu>(window, "SetupMenu1")->actions().contains(window.Grid(0)->ActionColVisible()));
    TPrintedReport printed;
    CapturePrinting(printed);
    Trigger(window, "PrintAction1");
    // The print group is ReportGroupBase plus the current tab's account id, 2.
    QCOMPARE(printed.Group, TgzTotalByItemFrm::ReportGroupBase + 2);
    // Account 2 has no Base item, so its label is absent while the other two texts are printed.
    QCOMPARE(printed.Among({QStringLiteral("财务部"), QStringLiteral("计件"), QStringLiteral("基本工资")}),
             QStringLiteral("计件|财务部|"));
}

QTEST_MAIN(TestGzTotalFrm)
#include "tst_gzTotalFrm.moc"
