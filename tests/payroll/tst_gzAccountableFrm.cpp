/*
 * Tests the monthly wage sheet window TgzAccountableFrm, its read-only detail window
 * TgzAccountableEmpFrm and the month picker on a seeded database. init builds an office account
 * with entered items and formula items, a workshop account with one of each, three employees and a
 * May 2024 sheet with stored values. The windows compute formula items into separate columns named
 * after the item plus 'c', which the helpers read and type into as a user would. Prompts are
 * captured by the scripted prompter, which also supplies queued answers and file names, and
 * dialogs are intercepted through SetModalHook. ChangeElsewhere changes the sheet header over a
 * second connection, standing for another workstation.
 */
#include "DataSetModel.h"
#include "Database.h"
#include "DeptPickFrm.h"
#include "GridView.h"
#include "PayrollFixture.h"
#include "ReporterFrm.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "gzAccountableEmpFrm.h"
#include "gzAccountableFrm.h"
#include "gzAccountableSet.h"
#include "gzGrid.h"
#include "gzMonthOpenFrm.h"
#include "gzMonthSet.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace PayrollFixture;
using TestWidgets::Trigger;

namespace {

// The prompt expected when a save or removal finds the sheet's header changed over another
// connection.
const QString StateChanged =
    QStringLiteral("\r\n工资表已被其他用户修改、锁定、审核或删除, 请重新打开后再试.\t");

// The row of the employee in the grid.
int RowOf(TgzGrid& grid, const QString& name)
{
    // Scans the grid's dataset by the employee name column; -1 means the employee is not on this
    // tab.
    const TDataSet& rows = grid.Set().DataSet();
    for (int row = 0; row < rows.RecordCount(); ++row) {
        if (rows.TextAt(grid.Set().EmpNameFld->Index(), row) == name)
            return row;
    }
    return -1;
}

QString Cell(TgzGrid& grid, const QString& name, const RgzAccountfield& item)
{
    // A formula item's value shows in its computed column, its field name plus 'c'; an entered
    // item shows in its own column.
    const QString field = item.FieldFormula.isEmpty() ? item.FieldName() : item.FieldName() + u'c';
    return grid.CellText(RowOf(grid, name), field);
}

// Types a number into a cell as the user does: the cell's editor, then leaving it.
void TypeInto(TgzGrid& grid, const QString& name, const RgzAccountfield& item, double value)
{
    // Goes through the real editor and delegate so the window recomputes exactly as it would after
    // a user's edit.
    TGridView* view = grid.View();
    const QModelIndex cell = grid.Model()->index(RowOf(grid, name), grid.FieldColumn(item.FieldName()));
    // Only entered items in an editable sheet can be typed into; other cells fail here.
    QVERIFY(cell.flags() & Qt::ItemIsEditable);
    view->setCurrentIndex(cell);
    static_cast<QAbstractItemView*>(view)->edit(cell);
    // An open editor is the cell's index widget.
    QWidget* editor = view->indexWidget(cell);
    QVERIFY(editor);
    // The delegate may open either a spin box or a line edit; both take the number.
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
        spin->setValue(value);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(QString::number(value));
    else
        QFAIL("unexpected cell editor");
    // commitData writes the value into the model and closeEditor ends editing, the same pair a
    // delegate emits when the user leaves the cell.
    emit view->itemDelegateForIndex(cell)->commitData(editor);
    emit view->itemDelegateForIndex(cell)->closeEditor(editor);
}

QVariant Stored(const RgzAccountfield& item, int empId)
{
    // Reads the saved value from the item's account table, reached through the employee's row in
    // gz_monthemp; a null result means nothing was stored.
    return Scalar(QStringLiteral("select d.%1 from %2 d, gz_monthemp me where d.MonthempId=me.Id and "
                                 "me.EmpId=:EmpId")
                      .arg(item.FieldName(), item.TableName),
                  {DBParam(QStringLiteral("EmpId"), empId)});
}

// Another workstation changes the sheet's header through a connection of its own.
void ChangeElsewhere(const TConnectionInfo& info, const QString& assignment, int monthId)
{
    // The update runs on its own connection, not on the one the window uses.
    ExecuteElsewhere(info, QStringLiteral("update gz_month set %1 where Id=:Id").arg(assignment),
                     {DBParam(QStringLiteral("Id"), monthId)});
}

} // namespace

class TestGzAccountableFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        RegisterDepartmentPicker();
    }
    void init();
    void cleanup()
    {
        // Clears the dialog hook so a later test's dialogs are not intercepted by this one.
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void oneTabPerAccountWithItsOwnLayout();
    void editingRecomputesTheDependentCells();
    void aFailingCellSaysWhyAndIsReportedOnce();
    void saveIsRefusedOnASheetLockedMeanwhile();
    void savingWritesTheComputedValues();
    void viewStates_data();
    void viewStates();
    void lockAndCheckCommands();
    void addAndRemoveEmployees();
    void importFromAWorkbookRecomputes();
    void detailWindowShowsOneEmployeeOnHisAccount();
    void monthPickerStandsOnTheNewestSheetOfAMonth();
    void printingUsesTheTabsReportGroup();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    // Accounts, items, the May sheet and employee ids filled by init for every test.
    RgzAccount FOffice;
    RgzAccount FWorkshop;
    RgzAccountfield FBase;
    RgzAccountfield FBonus;
    RgzAccountfield FDouble;
    RgzAccountfield FTotal;
    RgzAccountfield FRatio;
    RgzAccountfield FPieces;
    RgzAccountfield FPiecePay;
    RGzMonth FMonth;
    int FZhang = 0;
    int FLi = 0;
    int FWang = 0;
};

// Worked numbers: Zhang has base 3000 and bonus 600, so the double is 6000, the total
// 6000+3000+600 = 9600 and the ratio 0.2; Li's base is 0, so his total is 100 and his ratio fails;
// Wang's 40 pieces give a pay of 60.
void TestGzAccountableFrm::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    PrepareSession();
    TgzAccountSet accounts;
    accounts.OpenAll();
    FOffice = NewAccount(accounts, QStringLiteral("管理人员"));
    FWorkshop = NewAccount(accounts, QStringLiteral("生产人员"));
    // An empty formula makes an entered item; a formula makes a computed one.
    FBase = NewFormulaItem(FOffice, QStringLiteral("基本工资"), {});
    FBonus = NewFormulaItem(FOffice, QStringLiteral("奖金"), {});
    FDouble = NewFormulaItem(FOffice, QStringLiteral("绩效"), QStringLiteral("基本工资*2"));
    FTotal = NewFormulaItem(FOffice, QStringLiteral("合计"), QStringLiteral("绩效+基本工资+奖金"), true);
    FRatio = NewFormulaItem(FOffice, QStringLiteral("比例"), QStringLiteral("奖金/基本工资"));
    FPieces = NewFormulaItem(FWorkshop, QStringLiteral("件数"), {});
    FPiecePay = NewFormulaItem(FWorkshop, QStringLiteral("计件金额"), QStringLiteral("件数*1.5"));

    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH001"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH002"));
    // Wang is in Sales, unlike the other two.
    FWang = AddEmployee(QStringLiteral("王五"), QStringLiteral("QH003"), Sales);
    const QList<QPair<int, int>> members = {{FZhang, FOffice.Id}, {FLi, FOffice.Id}, {FWang, FWorkshop.Id}};
    for (const auto& [empId, accountId] : members)
        Exec(QStringLiteral("insert into gz_accountemp(EmpId, AccountId) values (:EmpId, :AccountId)"),
             {DBParam(QStringLiteral("EmpId"), empId), DBParam(QStringLiteral("AccountId"), accountId)});

    FMonth = RGzMonth();
    FMonth.YearX = 2024;
    FMonth.MonthX = 5;
    FMonth.Title = QStringLiteral("2024年5月工资表");
    // Creating the month gives FMonth its Id and puts each account member on the sheet, so the
    // store helper below has rows to update.
    QVERIFY(TgzMonthSet::CreateMonth(FMonth));
    // Li has no base pay yet: his ratio divides by zero.
    const auto store = [](const RgzAccountfield& item, int empId, double value) {
        // Writes a value straight into the account table row of the employee's sheet entry.
        Exec(QStringLiteral("update %1 set %2=:Value where MonthempId in (select Id from gz_monthemp where "
                            "EmpId=:EmpId)")
                 .arg(item.TableName, item.FieldName()),
             {DBParam(QStringLiteral("Value"), value), DBParam(QStringLiteral("EmpId"), empId)});
    };
    store(FBase, FZhang, 3000);
    store(FBonus, FZhang, 600);
    store(FBase, FLi, 0);
    store(FBonus, FLi, 100);
    store(FPieces, FWang, 40);
}

// The inner block destroys the first window so that the second loads the layout it saved; layout
// ids are the account Id plus 20000.
void TestGzAccountableFrm::oneTabPerAccountWithItsOwnLayout()
{
    {
        TgzAccountableFrm window(nullptr);
        QCOMPARE(window.TabCount(), 2);
        auto* tabs = Child<QTabWidget>(window, "PageControl1");
        QCOMPARE(tabs->tabText(0), QStringLiteral("管理人员"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("生产人员"));
        QCOMPARE(window.Grid(0)->LayoutId(), FOffice.Id + 20000);
        QCOMPARE(window.Grid(1)->LayoutId(), FWorkshop.Id + 20000);
        QCOMPARE(window.Set(0).DataSet().RecordCount(), 2);
        QCOMPARE(window.Set(1).DataSet().RecordCount(), 1);
        // 40 pieces at 1.5 make 60.00.
        QCOMPARE(Cell(*window.Grid(1), QStringLiteral("王五"), FPiecePay), QStringLiteral("60.00"));
        // The office layout hides its bonus and is saved.
        window.Grid(0)->SetColumnVisible(FBonus.FieldName(), false);
        window.Grid(0)->ActionTableStyleSaveExecute();
    }
    // Drops the prompts of the first window, such as its failing-cell box.
    FPrompter.Texts.clear();
    TgzAccountableFrm window(nullptr);
    QVERIFY(!window.Grid(0)->ColumnVisible(FBonus.FieldName()));
    QVERIFY(window.Grid(1)->ColumnVisible(FPieces.FieldName()));
    // The workshop layout was never saved, so its entered and computed columns show by default.
    QVERIFY(window.Grid(1)->ColumnVisible(FPiecePay.FieldName() + u'c'));
}

void TestGzAccountableFrm::editingRecomputesTheDependentCells()
{
    TgzAccountableFrm window(nullptr);
    TgzGrid& grid = *window.Grid(0);
    QCOMPARE(Cell(grid, QStringLiteral("张三"), FDouble), QStringLiteral("6000.00"));
    QCOMPARE(Cell(grid, QStringLiteral("张三"), FTotal), QStringLiteral("9600.00"));
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Browsing);

    // With base 2500: double 5000, total 5000+2500+600 = 8100, ratio 600/2500 = 0.24.
    TypeInto(grid, QStringLiteral("张三"), FBase, 2500);
    QCOMPARE(Cell(grid, QStringLiteral("张三"), FDouble), QStringLiteral("5000.00"));
    QCOMPARE(Cell(grid, QStringLiteral("张三"), FTotal), QStringLiteral("8100.00"));
    QCOMPARE(Cell(grid, QStringLiteral("张三"), FRatio), QStringLiteral("0.24"));
    // Unsaved edits put the tab in Modified, which enables save and cancel and disables locking.
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Modified);
    QVERIFY(Child<QAction>(window, "SaveAction1")->isEnabled());
    QVERIFY(Child<QAction>(window, "CancelAction1")->isEnabled());
    QVERIFY(!Child<QAction>(window, "LockAction1")->isEnabled());
    // The other tab has no edits: it browses.
    window.SetCurrentTab(1);
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Browsing);
    window.SetCurrentTab(0);

    // The queued Ok answers the cancel confirmation; cancelling restores the values from before
    // the edit.
    FPrompter.Answers << TPrompter::Ok;
    Trigger(window, "CancelAction1");
    QVERIFY(FPrompter.Texts.contains(QStringLiteral("\r\n确定要取消所做的修改吗?\t\t")));
    QCOMPARE(Cell(grid, QStringLiteral("张三"), FDouble), QStringLiteral("6000.00"));
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Browsing);
}

void TestGzAccountableFrm::aFailingCellSaysWhyAndIsReportedOnce()
{
    // The failing-cell box waits until the window is shown, so constructing it prompts nothing.
    TgzAccountableFrm window(nullptr);
    // One box for the whole sheet, naming the item and its number of rows, once the sheet shows.
    QVERIFY(FPrompter.Texts.isEmpty());
    window.show();
    QCoreApplication::processEvents();
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY2(FPrompter.Texts[0].contains(QStringLiteral("管理人员 比例: 1 行")),
             qPrintable(FPrompter.Texts[0]));

    TgzGrid& grid = *window.Grid(0);
    const QString ratio = FRatio.FieldName() + u'c';
    const int li = RowOf(grid, QStringLiteral("李四"));
    const int zhang = RowOf(grid, QStringLiteral("张三"));
    QVERIFY(grid.CellFailed(li, ratio));
    QVERIFY(!grid.CellFailed(zhang, ratio));
    // A failing cell shows empty text and a hint saying why; only Li's ratio fails.
    QCOMPARE(Cell(grid, QStringLiteral("李四"), FRatio), QString());
    QVERIFY(grid.CellHint(li, ratio).startsWith(QStringLiteral("计算失败: ")));
    // The rest of his row is computed.
    QCOMPARE(Cell(grid, QStringLiteral("李四"), FTotal), QStringLiteral("100.00"));

    // Standing on a computed cell explains it with the values used.
    grid.View()->setCurrentIndex(grid.Model()->index(zhang, grid.FieldColumn(FDouble.FieldName() + u'c')));
    const QString why = Child<QLabel>(window, "lblExplain1")->text();
    QVERIFY2(why.startsWith(QStringLiteral("为什么是这个数: ")) && why.contains(QStringLiteral("3000")) &&
                 why.contains(QStringLiteral("6000")),
             qPrintable(why));
    QCOMPARE(grid.CellHint(zhang, FDouble.FieldName() + u'c'), why.mid(why.indexOf(u' ') + 1));
    // Typing a base pay mends Li's ratio.
    TypeInto(grid, QStringLiteral("李四"), FBase, 1000);
    QVERIFY(!grid.CellFailed(li, ratio));
    QCOMPARE(Cell(grid, QStringLiteral("李四"), FRatio), QStringLiteral("0.10"));
}

void TestGzAccountableFrm::saveIsRefusedOnASheetLockedMeanwhile()
{
    TgzAccountableFrm window(nullptr);
    FPrompter.Texts.clear();
    TypeInto(*window.Grid(0), QStringLiteral("张三"), FBase, 2500);
    // The lock arrives after the edit, so the window still believes the sheet is open.
    ChangeElsewhere(FDb->Info(), QStringLiteral("Locked=1"), FMonth.Id);

    Trigger(window, "SaveAction1");
    QCOMPARE(FPrompter.Texts, QStringList{StateChanged});
    // Nothing is written: the base keeps 3000, the computed value was never saved, and the edits
    // stay pending.
    QCOMPARE(Stored(FBase, FZhang).toDouble(), 3000.0);
    QVERIFY(Stored(FDouble, FZhang).isNull());
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Modified);
}

void TestGzAccountableFrm::savingWritesTheComputedValues()
{
    TgzAccountableFrm window(nullptr);
    TypeInto(*window.Grid(0), QStringLiteral("张三"), FBase, 2500);
    Child<QLineEdit>(window, "edtTitle1")->setText(QStringLiteral("五月工资"));
    Trigger(window, "SaveAction1");
    // Saving stores computed values as well: double 5000 and total 8100 for base 2500.
    QCOMPARE(Stored(FBase, FZhang).toDouble(), 2500.0);
    QCOMPARE(Stored(FDouble, FZhang).toDouble(), 5000.0);
    QCOMPARE(Stored(FTotal, FZhang).toDouble(), 8100.0);
    // Li's failing ratio is stored as nothing.
    QVERIFY(Stored(FRatio, FLi).isNull());
    // MonthTotal takes the value of the item marked as total, 8100 here.
    QCOMPARE(Scalar(QStringLiteral("select MonthTotal from gz_monthemp where EmpId=:EmpId"),
                    {DBParam(QStringLiteral("EmpId"), FZhang)})
                 .toDouble(),
             8100.0);
    QCOMPARE(Scalar(QStringLiteral("select Title from gz_month")).toString(), QStringLiteral("五月工资"));
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Browsing);
    QVERIFY(!Child<QWidget>(window, "ProgressBar1")->isVisible());
}

// Each row sets the sheet header, then expects the window's state, status text, enabled commands
// and the check command's caption.
void TestGzAccountableFrm::viewStates_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QString>("checkCaption");
    // 'sa' is the name the window writes as checker, so it stands for the session's own user as
    // maker.
    QTest::newRow("maker, unlocked") << "Billman='sa'" << int(TgzAccountableFrm::Browsing) << ""
                                     << QStringList{"LockAction1",      "DeleteAction1",
                                                    "AddEmpAction1",    "RemoveEmployeeAction1",
                                                    "LoadJjianAction1", "RefreshAction1",
                                                    "PrintAction1"}
                                     << "审核";
    QTest::newRow("someone else's") << "Billman='zhangkj'" << int(TgzAccountableFrm::ReadOnly) << ""
                                    << QStringList{"RefreshAction1", "PrintAction1"} << "审核";
    QTest::newRow("locked") << "Locked=1" << int(TgzAccountableFrm::Locked) << "已锁定"
                            << QStringList{"UnlockAction1", "CheckAction1", "RefreshAction1", "PrintAction1"}
                            << "审核";
    QTest::newRow("checked") << "Locked=1, Checkman='sa', CheckTime=BillTime"
                             << int(TgzAccountableFrm::Checked) << "已审核"
                             << QStringList{"CheckAction1", "RefreshAction1", "PrintAction1"} << "反审";
}

void TestGzAccountableFrm::viewStates()
{
    QFETCH(QString, header);
    QFETCH(int, state);
    QFETCH(QString, status);
    QFETCH(QStringList, enabled);
    QFETCH(QString, checkCaption);
    Exec(QStringLiteral("update gz_month set %1 where Id=:Id").arg(header),
         {DBParam(QStringLiteral("Id"), FMonth.Id)});
    TgzAccountableFrm window(nullptr);
    QCOMPARE(int(window.ViewState()), state);
    QCOMPARE(Child<QLabel>(window, "lblStatus1")->text(), status);
    QCOMPARE(Child<QLabel>(window, "pnlHint1")->text(), TgzAccountableFrm::StateHint(window.ViewState()));
    const QStringList commands = {"LockAction1",      "UnlockAction1", "CheckAction1",
                                  "DeleteAction1",    "AddEmpAction1", "RemoveEmployeeAction1",
                                  "LoadJjianAction1", "SaveAction1",   "CancelAction1",
                                  "RefreshAction1",   "PrintAction1"};
    // Each command must be enabled exactly when the row lists it.
    for (const QString& command : commands)
        QVERIFY2(Child<QAction>(window, qPrintable(command))->isEnabled() == enabled.contains(command),
                 qPrintable(command));
    QCOMPARE(Child<QAction>(window, "CheckAction1")->text(), checkCaption);
    // Only a sheet that can be browsed and edited lets entered cells be typed into.
    const bool editable = state == TgzAccountableFrm::Browsing;
    QCOMPARE(bool(window.Grid(0)->Model()->flags(
                      window.Grid(0)->Model()->index(0, window.Grid(0)->FieldColumn(FBase.FieldName()))) &
                  Qt::ItemIsEditable),
             editable);
}

void TestGzAccountableFrm::lockAndCheckCommands()
{
    TgzAccountableFrm window(nullptr);
    FPrompter.Texts.clear();
    // Saving with no edits prompts nothing.
    Trigger(window, "SaveAction1");
    QVERIFY(FPrompter.Texts.isEmpty());

    Trigger(window, "LockAction1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n2024年5月工资表已锁定,数据将不允许再修改.\t"));
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Locked);
    QVERIFY(window.Month().Locked);
    // A locked sheet shows what was stored: nothing was saved, so the computed cells are empty.
    QCOMPARE(Cell(*window.Grid(0), QStringLiteral("张三"), FDouble), QString());
    QCOMPARE(
        window.Grid(0)->CellHint(RowOf(*window.Grid(0), QStringLiteral("张三")), FDouble.FieldName() + u'c'),
        QString());

    Trigger(window, "CheckAction1");
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Checked);
    QCOMPARE(Child<QLineEdit>(window, "edtCheckman1")->text(), QStringLiteral("sa"));
    QCOMPARE(Scalar(QStringLiteral("select Checkman from gz_month")).toString(), QStringLiteral("sa"));

    // A second check undoes the first: back to Locked with no checker.
    Trigger(window, "CheckAction1");
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Locked);
    QVERIFY(Child<QLineEdit>(window, "edtCheckman1")->text().isEmpty());

    Trigger(window, "UnlockAction1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n警告: 2024年5月工资表已解锁,数据以当前公式计算.\t"));
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Browsing);
    // Unlocking recomputes from the current formulas, so 6000 reappears.
    QCOMPARE(Cell(*window.Grid(0), QStringLiteral("张三"), FDouble), QStringLiteral("6000.00"));

    // Deleting asks, then closes the sheet.
    FPrompter.Answers << TPrompter::Ok;
    Trigger(window, "DeleteAction1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n确定要删除2024年5月工资数据吗?\t\t"));
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Closed);
    QCOMPARE(Count(QStringLiteral("gz_month")), 0);
    // Deleting removes the month header and its rows in the account table.
    QCOMPARE(Count(FOffice.Acountable), 0);
}

void TestGzAccountableFrm::addAndRemoveEmployees()
{
    const int zhao = AddEmployee(QStringLiteral("赵六"), QStringLiteral("QH004"));
    TgzAccountableFrm window(nullptr);
    FPrompter.Texts.clear();
    // The add dialog takes everybody its empty conditions find: only Zhao is not paid yet.
    SetModalHook([](QDialog& dialog) {
        TestWidgets::Click(dialog, "btnLoad1");
        return dialog.result();
    });
    FPrompter.Answers << TPrompter::Ok;
    Trigger(window, "AddEmpAction1");
    QCOMPARE(FPrompter.Texts.size(), 2);
    // Zhang, Li and Wang already have rows this month, so all three refusals arrive in one box and
    // only Zhao is added.
    QCOMPARE(FPrompter.Texts[0], QStringLiteral("\r\n共查询到 4 条职员记录, 确定要导入吗?\t"));
    // One box for every refusal.
    for (const QString& name : {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")})
        QVERIFY(FPrompter.Texts[1].contains(name +
                                            QStringLiteral("在2024年5月份的工资记录已存在,不允许重复添加")));
    QCOMPARE(window.Set(0).DataSet().RecordCount(), 3);
    QVERIFY(RowOf(*window.Grid(0), QStringLiteral("赵六")) >= 0);
    QCOMPARE(Scalar(QStringLiteral("select count(*) from gz_monthemp where EmpId=:EmpId"),
                    {DBParam(QStringLiteral("EmpId"), zhao)})
                 .toInt(),
             1);

    TgzGrid& grid = *window.Grid(0);
    grid.View()->setCurrentIndex(grid.Model()->index(RowOf(grid, QStringLiteral("赵六")), 0));
    // The Ok answers the removal confirmation for Zhao, the current row.
    FPrompter.Answers << TPrompter::Ok;
    Trigger(window, "RemoveEmployeeAction1");
    QCOMPARE(FPrompter.LastText(),
             QStringLiteral("\r\n您确定要将赵六在2024年5月管理人员中的记录移除吗?\t\t"));
    QCOMPARE(window.Set(0).DataSet().RecordCount(), 2);
    QCOMPARE(Scalar(QStringLiteral("select count(*) from gz_monthemp where EmpId=:EmpId"),
                    {DBParam(QStringLiteral("EmpId"), zhao)})
                 .toInt(),
             0);

    // Locked meanwhile on another workstation: the row stays, and the user is told why.
    ChangeElsewhere(FDb->Info(), QStringLiteral("Locked=1"), FMonth.Id);
    grid.View()->setCurrentIndex(grid.Model()->index(RowOf(grid, QStringLiteral("张三")), 0));
    FPrompter.Answers << TPrompter::Ok;
    Trigger(window, "RemoveEmployeeAction1");
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("其他用户")));
    QCOMPARE(window.Set(0).DataSet().RecordCount(), 2);
    // The refused removal leaves Zhang, Li and Wang on the sheet.
    QCOMPARE(Count(QStringLiteral("gz_monthemp")), 3);
}

void TestGzAccountableFrm::importFromAWorkbookRecomputes()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("工资.csv"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The workbook carries a value for the computed item and a person not on the sheet.
    file.write(QStringLiteral("姓名,基本工资,奖金,绩效\r\n张三,2000,500,1\r\n路人甲,1,1,1\r\n").toUtf8());
    file.close();

    TgzAccountableFrm window(nullptr);
    FPrompter.Texts.clear();
    FPrompter.FileNames << fileName;
    Trigger(window, "LoadExcelAction1");
    QCOMPARE(FPrompter.LastText(),
             QStringLiteral("\r\n已导入 1 人; 以下人员不在本表中, 未导入:\r\n路人甲\t"));
    TgzGrid& grid = *window.Grid(0);
    // The computed item is not taken from the workbook: it follows the imported base pay.
    QCOMPARE(Cell(grid, QStringLiteral("张三"), FDouble), QStringLiteral("4000.00"));
    QCOMPARE(Cell(grid, QStringLiteral("张三"), FTotal), QStringLiteral("6500.00"));
    QCOMPARE(window.ViewState(), TgzAccountableFrm::Modified);
    // Importing changes only the grid; the stored base stays 3000 until a save.
    QCOMPARE(Stored(FBase, FZhang).toDouble(), 3000.0);
}

void TestGzAccountableFrm::detailWindowShowsOneEmployeeOnHisAccount()
{
    TgzAccountableEmpFrm window(nullptr);
    QCOMPARE(window.TabCount(), 2);
    // The detail window's layouts use the account Id plus 30000.
    QCOMPARE(window.Grid(0)->LayoutId(), FOffice.Id + 30000);
    QVERIFY(window.ShowEmployee(FWang));
    // ShowEmployee switches to the tab of Wang's account and leaves the office tab empty.
    QCOMPARE(window.CurrentTab(), 1);
    QCOMPARE(window.windowTitle(), QStringLiteral("王五的工资表"));
    QCOMPARE(window.Set(1).DataSet().RecordCount(), 1);
    QCOMPARE(window.Set(0).DataSet().RecordCount(), 0);
    // Stored values: nothing was saved yet, so the computed amount is empty.
    QCOMPARE(Cell(*window.Grid(1), QStringLiteral("王五"), FPiecePay), QString());
    // Read-only: not even the entered items can be typed into.
    QVERIFY(!(window.Grid(1)->Model()->flags(
                  window.Grid(1)->Model()->index(0, window.Grid(1)->FieldColumn(FPieces.FieldName()))) &
              Qt::ItemIsEditable));
    // A department's sheet: its persons only, the caption naming month and department.
    RDepartment finance;
    finance.Id = Finance;
    finance.Code = QStringLiteral("01");
    finance.Name = QStringLiteral("财务部");
    // Zhang and Li are the two rows found for this department; Wang, in Sales, is not.
    window.ShowDepartment(finance, FMonth);
    QCOMPARE(window.windowTitle(), QStringLiteral("2024年5月财务部工资表"));
    QCOMPARE(window.Set(0).DataSet().RecordCount(), 2);
    QCOMPARE(window.Set(1).DataSet().RecordCount(), 0);
}

void TestGzAccountableFrm::monthPickerStandsOnTheNewestSheetOfAMonth()
{
    RGzMonth april;
    april.YearX = 2024;
    april.MonthX = 4;
    QVERIFY(TgzMonthSet::CreateMonth(april));
    RGzMonth mayAgain;
    mayAgain.YearX = 2024;
    mayAgain.MonthX = 5;
    QVERIFY(TgzMonthSet::CreateMonth(mayAgain));
    // The picker starts on April's sheet and accepts every month it is offered.
    TgzMonthOpenFrm picker(april.Id, [](const RGzMonth&) { return true; });
    QCOMPARE(picker.Months().AsData().Id, april.Id);
    QVERIFY(picker.LocateYearMonth(2024, 5));
    // May has two sheets, and the newer one is chosen.
    QCOMPARE(picker.Months().AsData().Id, mayAgain.Id);
    QVERIFY(picker.LocateYearMonth(2024, 4));
    QCOMPARE(picker.Months().AsData().Id, april.Id);
    // No sheet exists for June, so the locate fails.
    QVERIFY(!picker.LocateYearMonth(2024, 6));
}

void TestGzAccountableFrm::printingUsesTheTabsReportGroup()
{
    QList<int> groups;
    // Records the report group of each chooser dialog and rejects it, so nothing prints.
    SetModalHook([&groups](QDialog& dialog) {
        if (auto* chooser = qobject_cast<TReporterFrm*>(&dialog))
            groups << chooser->GroupId();
        return int(QDialog::Rejected);
    });
    TgzAccountableFrm sheet(nullptr);
    sheet.SetCurrentTab(1);
    Trigger(sheet, "PrintAction1");
    TgzAccountableEmpFrm details(nullptr);
    details.ShowEmployee(FZhang);
    Trigger(details, "PrintAction1");
    // The sheet's workshop tab uses its account Id plus 20000, the detail window its office tab's
    // Id plus 50000.
    QCOMPARE(groups, (QList<int>{FWorkshop.Id + 20000, FOffice.Id + 50000}));
}

QTEST_MAIN(TestGzAccountableFrm)
#include "tst_gzAccountableFrm.moc"
