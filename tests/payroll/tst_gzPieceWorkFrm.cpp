/*
 * Drives the piece-work payroll windows through their widgets against a new TSchemaTestDatabase
 * per test. It covers the product list and product editor (steps with code, name and price), the
 * month grid with its daily entry dialog, the single-entry editor, the entry list with its query
 * conditions, and the month printout. Modal windows never block: AnswerWindows installs handlers
 * keyed by the dialog's object name, so each test sets them before the click that opens the
 * dialog. Messages go to the scripted prompter, whose texts and queued answers the tests check or
 * preset, and results are read back from the tables with Column, Scalar and Count. init adds three
 * employees in three departments, and cleanup drops the hook, the database and the prompter's
 * state so nothing carries into the next test.
 */
#include "DBGrid.h"
#include "DataSetModel.h"
#include "Edit.h"
#include "FactureEditFrm.h"
#include "FactureListFrm.h"
#include "PayrollFixture.h"
#include "PickerFrm.h"
#include "PieceWorkRows.h"
#include "Rep.h"
#include "ReporterFrm.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "gzJJDailyFrm.h"
#include "gzJJEditFrm.h"
#include "gzJJListFrm.h"
#include "qxDateTimePicker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace PayrollFixture;
using namespace PieceWorkRows;
using TestWidgets::Click;
using TestWidgets::Trigger;

namespace {

using TDialogHandler = std::function<int(QDialog&)>;

// Answers each modal window by its object name; a window without an answer fails the test.
void AnswerWindows(const QHash<QString, TDialogHandler>& handlers)
{
    // The hash is captured by value, so the handlers outlive this call and stay in force until the
    // hook is set again.
    SetModalHook([handlers](QDialog& dialog) {
        const auto handler = handlers.constFind(dialog.objectName());
        if (handler == handlers.constEnd()) {
            qWarning("unexpected window %s", qPrintable(dialog.objectName()));
            return int(QDialog::Rejected);
        }
        // Whatever the handler returns goes back through the hook as the outcome of the modal run.
        return (*handler)(dialog);
    });
}

// Overwrites one existing step row. row is zero-based while SetRecNo counts from one, so row 0 is
// record 1. Edit and Post wrap the three assignments into one change, and the row must already
// exist, which is why callers click btnAdd1 first.
void SetStep(TGongxuEditSet& steps, int row, const QString& code, const QString& name, double price)
{
    TDataSet& rows = steps.DataSet();
    rows.SetRecNo(row + 1);
    rows.Edit();
    steps.CodeFld->SetAsString(code);
    steps.NameFld->SetAsString(name);
    steps.PriceFld->SetAsFloat(price);
    rows.Post();
}

// The product dialog as the user fills it: name, then a step per "code:name:price".
TDialogHandler FillProduct(const QString& name, const QStringList& steps)
{
    // Each step is appended with btnAdd1 and then written as the last record (RecordCount - 1).
    // The returned value is the dialog's result after OK, so a refused OK returns something other
    // than Accepted. For example, "A2: :2" splits into "A2", " " and "2", giving a step whose name
    // is a single space.
    return [name, steps](QDialog& dialog) {
        auto& editor = static_cast<TFactureEditFrm&>(dialog);
        Child<QLineEdit>(dialog, "Edit1")->setText(name);
        Child<QLineEdit>(dialog, "Edit2")->setText(QStringLiteral("XL"));
        for (const QString& step : steps) {
            Click(dialog, "btnAdd1");
            const QStringList parts = step.split(u':');
            SetStep(editor.Steps(), editor.Steps().DataSet().RecordCount() - 1, parts[0], parts[1],
                    parts[2].toDouble());
        }
        Click(dialog, "OkBtn1");
        return dialog.result();
    };
}

// Typing followed by Return is how the entry window takes a code or quantity. Setting the text
// alone, as one row of badEntryIsRefused does, leaves the code not taken.
void PressEnter(QWidget& window, const char* box, const QString& text)
{
    auto* edit = Child<QLineEdit>(window, box);
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The texts of every object of a layout.
QStringList LayoutTexts(const TReportTemplate& layout)
{
    // Texts are gathered band by band, then object by object, so the tests look them up with
    // contains rather than by position.
    QStringList texts;
    for (const TReportBand& band : layout.Bands) {
        for (const TReportObject& object : band.Objects)
            texts << object.Text;
    }
    return texts;
}

} // namespace

// FZhang, FLi and FWang hold the ids returned by AddEmployee. They serve as EmpId in saved entries
// and to find each employee's row in the month grid.
class TestGzPieceWorkFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup()
    {
        // The hook is cleared first, so no handler from this test survives into a later one.
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void productWithTwoSteps();
    void productNeedsNames_data();
    void productNeedsNames();
    void stepWithEntriesIsNotDropped();
    void productDeletedMeanwhileIsNotSaved();
    void importedLinesBecomeSteps();
    void enteredWorkShowsInTheMonthGrid();
    void stepCodeMatchingSeveralOpensThePicker();
    void pickerChangesTheStepsProduct();
    void badEntryIsRefused_data();
    void badEntryIsRefused();
    void daysTheMonthLacksDoNotOpen_data();
    void daysTheMonthLacksDoNotOpen();
    void entryIsChangedAndDeleted();
    void monthStopsAtTheYearsEnds();
    void entryListQueries_data();
    void entryListQueries();
    void printsGroup41();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FLi = 0;
    int FWang = 0;
};

void TestGzPieceWorkFrm::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    PrepareSession();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("E01"), Finance);
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("E02"), Cashiers);
    FWang = AddEmployee(QStringLiteral("王五"), QStringLiteral("E03"), Sales);
}

void TestGzPieceWorkFrm::productWithTwoSteps()
{
    TFactureListFrm list;
    AnswerWindows({{QStringLiteral("FactureEditFrm"),
                    FillProduct(QStringLiteral("衬衫"),
                                {QStringLiteral("CS01:裁剪:0.5"), QStringLiteral("CS02:缝制:1.25")})}});
    Click(list, "btnAdd1");
    QCOMPARE(list.Products().DataSet().RecordCount(), 1);
    QCOMPARE(list.Products().ProductNameFld->AsString(), QStringLiteral("衬衫"));
    QCOMPARE(Column(QStringLiteral("select Code || ':' || Name from gz_fagongxu order by Id")),
             (QStringList{"CS01:裁剪", "CS02:缝制"}));
    QCOMPARE(Scalar(QStringLiteral("select sum(Price) from gz_fagongxu")).toDouble(), 1.75);

    // Changed: the first step removed, one added; the steps are replaced as a whole.
    AnswerWindows({{QStringLiteral("FactureEditFrm"), [](QDialog& dialog) {
                        auto& editor = static_cast<TFactureEditFrm&>(dialog);
                        // Moving to the first record makes btnDelete1 remove CS01. One row (CS02)
                        // is left, so the step appended by btnAdd1 is row 1.
                        editor.Steps().DataSet().First();
                        Click(dialog, "btnDelete1");
                        Click(dialog, "btnAdd1");
                        SetStep(editor.Steps(), 1, QStringLiteral("CS03"), QStringLiteral("熨烫"), 0.3);
                        Click(dialog, "OkBtn1");
                        return dialog.result();
                    }}});
    Click(list, "btnEdit1");
    QCOMPARE(Column(QStringLiteral("select Name from gz_fagongxu order by Id")),
             (QStringList{"缝制", "熨烫"}));
}

// Both rows must be refused. The first has a product name of only spaces. The second has a step
// whose name is one space, and the message names its position, 2.
void TestGzPieceWorkFrm::productNeedsNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");
    QTest::newRow("no product name") << "  " << QStringList{"A1:裁剪:1"} << "产品名称必须填写";
    QTest::newRow("step without a name")
        << "衬衫" << QStringList{"A1:裁剪:1", "A2: :2"} << "第2个工序的名称必须填写";
}

void TestGzPieceWorkFrm::productNeedsNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    TFactureListFrm list;
    bool stayed = false;
    const TDialogHandler fill = FillProduct(name, steps);
    // The handler records whether OK was refused, then rejects the dialog anyway. Together with
    // the zero counts below, this shows a refused product writes neither the product nor any step.
    AnswerWindows({{QStringLiteral("FactureEditFrm"), [&](QDialog& dialog) {
                        stayed = fill(dialog) != QDialog::Accepted;
                        return int(QDialog::Rejected);
                    }}});
    Click(list, "btnAdd1");
    QVERIFY(stayed);
    // Prompter texts are compared wrapped in a leading "\r\n" and a trailing tab, exactly as
    // recorded.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n%1\t").arg(message));
    QCOMPARE(Count(QStringLiteral("gz_factures")), 0);
    QCOMPARE(Count(QStringLiteral("gz_fagongxu")), 0);
}

void TestGzPieceWorkFrm::stepWithEntriesIsNotDropped()
{
    // The entry below is booked on the first step (CS01), which makes that step undeletable.
    const RFacture product =
        SavedProduct(QStringLiteral("衬衫"), {Step(QStringLiteral("CS01"), QStringLiteral("裁剪"), 0.5),
                                              Step(QStringLiteral("CS02"), QStringLiteral("缝制"), 1.25)});
    RJijian entry;
    entry.BizDate = QDate(2024, 3, 1);
    entry.EmpId = FZhang;
    entry.GongxuId = product.Gongxus[0].Id;
    entry.BizQty = 2;
    QVERIFY(TJijianSet::SaveEntry(entry));
    TFactureListFrm list;
    bool stayed = false;
    AnswerWindows({{QStringLiteral("FactureEditFrm"), [&](QDialog& dialog) {
                        static_cast<TFactureEditFrm&>(dialog).Steps().DataSet().First();
                        Click(dialog, "btnDelete1");
                        Click(dialog, "OkBtn1");
                        stayed = dialog.result() != QDialog::Accepted;
                        return int(QDialog::Rejected);
                    }}});
    Click(list, "btnEdit1");
    QVERIFY(stayed);
    // OK is refused with a message naming the step, and both steps stay stored.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n工序\"裁剪\"已有计件记录, 不能删除.\t"));
    QCOMPARE(Column(QStringLiteral("select Name from gz_fagongxu order by Id")),
             (QStringList{"裁剪", "缝制"}));
}

void TestGzPieceWorkFrm::productDeletedMeanwhileIsNotSaved()
{
    const RFacture product =
        SavedProduct(QStringLiteral("衬衫"), {Step(QStringLiteral("CS01"), QStringLiteral("裁剪"), 0.5)});
    // The editor saves through TFactureSet::SaveProduct. The product row is then deleted behind
    // it, so the save has nothing to write to.
    TFactureEditFrm dialog(product, [](RFacture& changed) { return TFactureSet::SaveProduct(changed); });
    Exec(QStringLiteral("delete from gz_factures"));
    Click(dialog, "OkBtn1");
    QVERIFY(dialog.result() != QDialog::Accepted);
    QCOMPARE(FPrompter.LastText(),
             QStringLiteral("\r\n产品没有保存: 它或它的工序已被其他用户修改或删除, 请重新打开后再修改.\t"));
    // The failed save must not recreate the deleted product.
    QCOMPARE(Count(QStringLiteral("gz_factures")), 0);
}

void TestGzPieceWorkFrm::importedLinesBecomeSteps()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("steps.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three named lines and one empty line, separated by CRLF. The import yields three steps, so
    // the empty line adds nothing.
    file.write(QStringLiteral("裁剪\r\n缝制\r\n\r\n熨烫\r\n").toUtf8());
    file.close();
    // FileNames queues the path the prompter hands back when the editor asks for a file, and
    // Filters records the filter it asked with.
    FPrompter.FileNames << file.fileName();
    // The save callback stores nothing; the imported steps are read from the editor only.
    TFactureEditFrm dialog(RFacture(), [](RFacture&) { return true; });
    // The product's boxes take no more than their columns hold.
    QCOMPARE(Child<QLineEdit>(dialog, "Edit1")->maxLength(), 50);
    QCOMPARE(Child<QLineEdit>(dialog, "Edit9")->maxLength(), 250);
    Click(dialog, "btnImport1");
    QCOMPARE(FPrompter.Filters, QStringList{QStringLiteral("*.txt|*.txt")});
    const RGongxus steps = dialog.Steps().StepsAsArray();
    QCOMPARE(steps.size(), 3);
    QStringList names;
    for (const RGongxu& step : steps) {
        names << step.Name;
        QVERIFY(step.Code.isEmpty());
        QCOMPARE(step.Price, 0.0);
    }
    QCOMPARE(names, (QStringList{"裁剪", "缝制", "熨烫"}));
}

// Worked trace for day 5 of February 2024, starting on 张三. He gets CS02 ×10, and saving moves on
// to 李四, keeping the step but clearing the quantity. 李四 gets CS01 ×8, which moves on again. Two
// btnPrior1 clicks return to 张三, who gets CS01 ×4 with cbNextIf1 off, so the window stays on him.
// Totals: 张三 10×1.25 + 4×0.5 = 14.5, 李四 8×0.5 = 4, 王五 0, all together 18.5.
void TestGzPieceWorkFrm::enteredWorkShowsInTheMonthGrid()
{
    SavedProduct(QStringLiteral("衬衫"), {Step(QStringLiteral("CS01"), QStringLiteral("裁剪"), 0.5),
                                          Step(QStringLiteral("CS02"), QStringLiteral("缝制"), 1.25)});
    TgzJJDailyFrm window(nullptr);
    window.SetMonth(2024, 2);
    // The grid has one row per employee added in init.
    QCOMPARE(window.Daily().DataSet().RecordCount(), 3);
    window.Daily().DataSet().First();
    // What the entry window showed along the way: its caption and date, then each employee with
    // the step taken for him.
    QStringList seen;
    AnswerWindows({{QStringLiteral("gzJJEditFrm"), [&](QDialog& dialog) {
                        auto& entry = static_cast<TgzJJEditFrm&>(dialog);
                        const auto note = [&] {
                            seen << entry.Employee().EmpName + u' ' +
                                        TestWidgets::Shown(dialog, "edtGongXuName1") + u' ' +
                                        TestWidgets::Shown(dialog, "edtBizQty1");
                        };
                        seen << dialog.windowTitle() << TestWidgets::Shown(dialog, "edtBizDate1");
                        PressEnter(dialog, "edtGongXu1", QStringLiteral("CS02"));
                        note();
                        PressEnter(dialog, "edtBizQty1", QStringLiteral("10"));
                        // Saved, and on to the next employee with the quantity cleared.
                        note();
                        PressEnter(dialog, "edtGongXu1", QStringLiteral("CS01"));
                        PressEnter(dialog, "edtBizQty1", QStringLiteral("8"));
                        Click(dialog, "btnPrior1");
                        Click(dialog, "btnPrior1");
                        PressEnter(dialog, "edtGongXu1", QStringLiteral("CS01"));
                        Child<QCheckBox>(dialog, "cbNextIf1")->setChecked(false);
                        PressEnter(dialog, "edtBizQty1", QStringLiteral("4"));
                        note();
                        // The day's two entries of the employee are listed with their amounts.
                        seen << QString::number(entry.Entries().DataSet().RecordCount())
                             << entry.Grid()->FooterText(QStringLiteral("Fund"));
                        return int(QDialog::Rejected);
                    }}});
    window.OpenDay(5);
    QCOMPARE(seen, (QStringList{"计件工资录入", "2024-02-05", "张三 缝制 ", "李四 缝制 ", "张三 裁剪 ", "2",
                                "14.50"}));
    // DayCells gives each worked day as "day:amount" followed by "=total", so an employee with no
    // work shows only "=0".
    QCOMPARE(DayCells(window.Daily(), FZhang), QStringLiteral("5:14.5 =14.5"));
    QCOMPARE(DayCells(window.Daily(), FLi), QStringLiteral("5:4 =4"));
    QCOMPARE(DayCells(window.Daily(), FWang), QStringLiteral("=0"));
    QCOMPARE(window.Grid()->FooterText(QStringLiteral("Total")), QStringLiteral("18.50"));
    // The price stays that of the day of entry.
    QCOMPARE(Scalar(QStringLiteral("select sum(BizQty*Price) from gz_jijians")).toDouble(), 18.5);
}

// "CS0" is not an exact code but is held by both steps, so the picker opens with two rows and the
// handler takes the last one, CS02.
void TestGzPieceWorkFrm::stepCodeMatchingSeveralOpensThePicker()
{
    SavedProduct(QStringLiteral("衬衫"), {Step(QStringLiteral("CS01"), QStringLiteral("裁剪"), 0.5),
                                          Step(QStringLiteral("CS02"), QStringLiteral("缝制"), 1.25)});
    RJjEmp employee{FZhang, QStringLiteral("张三")};
    TgzJJEditFrm window(employee, QDate(2024, 3, 1));
    int pickerRows = -1;
    AnswerWindows({{QStringLiteral("PickerFrm"), [&](QDialog& dialog) {
                        auto* grid = Child<TDBGrid>(dialog, "DBGrid1");
                        pickerRows = grid->RowCount();
                        grid->DataSet()->Last();
                        dialog.accept();
                        return dialog.result();
                    }}});
    // The picker's chosen row becomes the window's step, and its code replaces the typed text.
    PressEnter(window, "edtGongXu1", QStringLiteral("CS0"));
    QCOMPARE(pickerRows, 2);
    QCOMPARE(window.Step().Name, QStringLiteral("缝制"));
    QCOMPARE(TestWidgets::Shown(window, "edtGongXu1"), QStringLiteral("CS02"));
    // A code no step has takes nothing (and beeps).
    pickerRows = -1;
    PressEnter(window, "edtGongXu1", QStringLiteral("XX"));
    QCOMPARE(pickerRows, -1);
    // With no step taken, the step id is 0 and the name box is empty.
    QCOMPARE(window.Step().Id, 0);
    QCOMPARE(TestWidgets::Shown(window, "edtGongXuName1"), QString());
}

// Shows that a product edited from inside the picker feeds back into the entry window. The step
// renamed and repriced to 2.5 in the product editor becomes the window's step, showing the new
// name and price.
void TestGzPieceWorkFrm::pickerChangesTheStepsProduct()
{
    SavedProduct(QStringLiteral("衬衫"), {Step(QStringLiteral("CS01"), QStringLiteral("裁剪"), 0.5)});
    SavedProduct(QStringLiteral("长裤"), {Step(QStringLiteral("KZ01"), QStringLiteral("锁边"), 2)});
    RJjEmp employee{FZhang, QStringLiteral("张三")};
    TgzJJEditFrm window(employee, QDate(2024, 3, 1));
    QString editedProduct;
    AnswerWindows({{QStringLiteral("PickerFrm"),
                    [&](QDialog& dialog) {
                        // Searched by product name: the trousers' step, changed in its product.
                        Child<QLineEdit>(dialog, "edtValue1")->setText(QStringLiteral("长裤"));
                        TDBGrid* grid = static_cast<TPickerFrm&>(dialog).Grid();
                        grid->DataSet()->First();
                        // The edit action is found by its text among the grid's popup actions and
                        // triggered directly.
                        for (QAction* action : grid->PopupMenuQx()->actions()) {
                            if (action->text() == QStringLiteral("修改"))
                                action->trigger();
                        }
                        dialog.accept();
                        return dialog.result();
                    }},
                   {QStringLiteral("FactureEditFrm"), [&](QDialog& dialog) {
                        auto& editor = static_cast<TFactureEditFrm&>(dialog);
                        editedProduct = Child<QLineEdit>(dialog, "Edit1")->text();
                        SetStep(editor.Steps(), 0, QStringLiteral("KZ01"), QStringLiteral("锁边(改)"), 2.5);
                        Click(dialog, "OkBtn1");
                        return dialog.result();
                    }}});
    Click(window, "btnGongXu1");
    QCOMPARE(editedProduct, QStringLiteral("长裤"));
    QCOMPARE(window.Step().Name, QStringLiteral("锁边(改)"));
    QCOMPARE(window.Step().Price, 2.5);
    QCOMPARE(TestWidgets::Shown(window, "edtGongXuName1"), QStringLiteral("锁边(改)"));
}

// Four refusals, each with the box expected to get focus. In the second, "CS0" is typed without
// Enter, so even a code that prefixes two steps counts as no step.
void TestGzPieceWorkFrm::badEntryIsRefused_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no step") << ""
                             << "5"
                             << "请输入工序编号并回车, 或按\"...\"选择生产工序"
                             << "edtGongXu1";
    QTest::newRow("code typed but not taken") << "CS0"
                                              << "5"
                                              << "请输入工序编号并回车, 或按\"...\"选择生产工序"
                                              << "edtGongXu1";
    QTest::newRow("no quantity") << "CS01"
                                 << ""
                                 << "计件数量必须大于0"
                                 << "edtBizQty1";
    QTest::newRow("zero quantity") << "CS01"
                                   << "0"
                                   << "计件数量必须大于0"
                                   << "edtBizQty1";
}

void TestGzPieceWorkFrm::badEntryIsRefused()
{
    QFETCH(QString, code);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    SavedProduct(QStringLiteral("衬衫"), {Step(QStringLiteral("CS01"), QStringLiteral("裁剪"), 0.5),
                                          Step(QStringLiteral("CS02"), QStringLiteral("缝制"), 1.25)});
    RJjEmp employee{FZhang, QStringLiteral("张三")};
    TgzJJEditFrm window(employee, QDate(2024, 3, 1));
    // Only CS01 is taken with Enter; every other code is typed only.
    if (code == u"CS01")
        PressEnter(window, "edtGongXu1", code);
    else
        Child<QLineEdit>(window, "edtGongXu1")->setText(code);
    Child<QLineEdit>(window, "edtBizQty1")->setText(quantity);
    Click(window, "btnAdd1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n%1\t").arg(message));
    // A refused entry moves focus to the box at fault, saves nothing, keeps the same employee and
    // leaves the window unchanged.
    QCOMPARE(window.focusWidget()->objectName(), focus);
    QCOMPARE(Count(QStringLiteral("gz_jijians")), 0);
    QCOMPARE(window.Employee().EmpId, FZhang);
    QVERIFY(!window.Changed());
}

// February days 28 to 31 in the common year 2023 and the leap year 2024. Only days that exist in
// that month open the entry dialog.
void TestGzPieceWorkFrm::daysTheMonthLacksDoNotOpen_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("opens");
    QTest::newRow("28 February") << 2023 << 28 << true;
    QTest::newRow("29 February, common year") << 2023 << 29 << false;
    QTest::newRow("29 February, leap year") << 2024 << 29 << true;
    QTest::newRow("30 February") << 2024 << 30 << false;
    QTest::newRow("31 February") << 2024 << 31 << false;
}

void TestGzPieceWorkFrm::daysTheMonthLacksDoNotOpen()
{
    QFETCH(int, year);
    QFETCH(int, day);
    QFETCH(bool, opens);
    TgzJJDailyFrm window(nullptr);
    window.SetMonth(year, 2);
    QDate opened;
    AnswerWindows({{QStringLiteral("gzJJEditFrm"), [&](QDialog& dialog) {
                        opened = QDate::fromString(TestWidgets::Shown(dialog, "edtBizDate1"), Qt::ISODate);
                        return int(QDialog::Rejected);
                    }}});
    window.OpenDay(day);
    // A day that does not open leaves opened as the null QDate.
    QCOMPARE(opened, opens ? QDate(year, 2, day) : QDate());
}

void TestGzPieceWorkFrm::entryIsChangedAndDeleted()
{
    // A price of three decimals survives the dialog that shows it.
    SavedProduct(QStringLiteral("衬衫"), {Step(QStringLiteral("CS01"), QStringLiteral("裁剪"), 0.125)});
    RJjEmp employee{FZhang, QStringLiteral("张三")};
    TgzJJEditFrm window(employee, QDate(2024, 3, 1));
    // One entry of 6 at the price 0.125.
    PressEnter(window, "edtGongXu1", QStringLiteral("CS01"));
    PressEnter(window, "edtBizQty1", QStringLiteral("6"));
    QCOMPARE(window.Entries().DataSet().RecordCount(), 1);

    QStringList seen;
    int notesLength = 0;
    // If the first OK with quantity 0 were accepted, the handler returns at once. The prompter and
    // table checks below then show that failure.
    AnswerWindows({{QStringLiteral("JijianEditFrm"), [&seen, &notesLength](QDialog& dialog) {
                        notesLength = Child<QLineEdit>(dialog, "edtNotes1")->maxLength();
                        seen << dialog.windowTitle() << TestWidgets::Shown(dialog, "edtGongxuName1")
                             << (Child<QLineEdit>(dialog, "edtGongxuName1")->isReadOnly() ? "read-only"
                                                                                          : "editable");
                        Child<QSpinBox>(dialog, "edtBizQty1")->setValue(0);
                        Click(dialog, "OkBtn1");
                        if (dialog.result() == QDialog::Accepted)
                            return int(QDialog::Accepted);
                        Child<QSpinBox>(dialog, "edtBizQty1")->setValue(9);
                        Click(dialog, "OkBtn1");
                        return dialog.result();
                    }}});
    Click(window, "Button9");
    QCOMPARE(seen, (QStringList{"修改", "裁剪", "read-only"}));
    // The notes take no more than their column holds.
    QCOMPARE(notesLength, 50);
    // Exactly one message was shown: the refusal of quantity 0. The second OK with 9 passed
    // silently.
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n计件数量必须大于0\t")});
    QCOMPARE(Scalar(QStringLiteral("select BizQty from gz_jijians")).toInt(), 9);
    // The amount follows the new quantity at the kept price: 9 × 0.125 = 1.125.
    QCOMPARE(window.Entries().FundFld->AsFloat(), 1.125);
    QCOMPARE(Scalar(QStringLiteral("select Price from gz_jijians")).toDouble(), 0.125);

    FPrompter.Reset();
    // Answers are used in order, one per confirmation. The first delete is cancelled and keeps the
    // row, and the second goes through.
    FPrompter.Answers << TPrompter::Cancel << TPrompter::Ok;
    Click(window, "Button2");
    QCOMPARE(Count(QStringLiteral("gz_jijians")), 1);
    Click(window, "Button2");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n确定要删除计件记录吗?\t"));
    QCOMPARE(Count(QStringLiteral("gz_jijians")), 0);
    QVERIFY(window.Entries().DataSet().IsEmpty());
    QVERIFY(window.Changed());
}

// Prior from January and Next from December do nothing: the month does not wrap into another year.
void TestGzPieceWorkFrm::monthStopsAtTheYearsEnds()
{
    TgzJJDailyFrm window(nullptr);
    window.SetMonth(2024, 1);
    Trigger(window, "PriorAction1");
    QCOMPARE(window.Daily().Month(), 1);
    Trigger(window, "NextAction1");
    QCOMPARE(window.Daily().Month(), 2);
    window.SetMonth(2024, 12);
    Trigger(window, "NextAction1");
    QCOMPARE(window.Daily().Year(), 2024);
    QCOMPARE(window.Daily().Month(), 12);
}

// The entries are 张三 with the shirt step on 1 March, 李四 with the trousers' step on the 2nd, and 王五
// with the shirt step on the 3rd. The department row returns 李四 (Cashiers) alongside 张三 (Finance),
// so the Finance condition takes in the department below it. The date row sets only the end date,
// the 2nd, which keeps days 1 and 2.
void TestGzPieceWorkFrm::entryListQueries_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("none") << "" << QStringList{"张三", "李四", "王五"};
    QTest::newRow("department with the one below") << "dept" << QStringList{"张三", "李四"};
    QTest::newRow("product") << "product" << QStringList{"张三", "王五"};
    QTest::newRow("step") << "step" << QStringList{"李四"};
    QTest::newRow("date to the 2nd") << "date" << QStringList{"张三", "李四"};
}

void TestGzPieceWorkFrm::entryListQueries()
{
    QFETCH(QString, condition);
    QFETCH(QStringList, names);
    const RFacture shirt =
        SavedProduct(QStringLiteral("衬衫"), {Step(QStringLiteral("CS01"), QStringLiteral("裁剪"), 0.5)});
    const RFacture trousers =
        SavedProduct(QStringLiteral("长裤"), {Step(QStringLiteral("KZ01"), QStringLiteral("锁边"), 2)});
    const auto enter = [](int empId, const RGongxu& step, int day) {
        RJijian entry;
        entry.BizDate = QDate(2024, 3, day);
        entry.EmpId = empId;
        entry.GongxuId = step.Id;
        entry.BizQty = 3;
        entry.Price = step.Price;
        // QVERIFY inside the lambda returns from the lambda only: a failed save is recorded, but
        // the remaining entries are still made.
        QVERIFY(TJijianSet::SaveEntry(entry));
    };
    enter(FZhang, shirt.Gongxus[0], 1);
    enter(FLi, trousers.Gongxus[0], 2);
    enter(FWang, shirt.Gongxus[0], 3);

    TgzJJListFrm window(nullptr);
    QCOMPARE(window.windowTitle(), QStringLiteral("计件明细表"));
    const auto box = [&window](const char* name) { return Child<TEdit>(window, name); };
    if (condition == u"dept")
        box("edtDept1")->SetKeyAndName(Finance, QStringLiteral("财务部"), QStringLiteral("01"));
    else if (condition == u"product")
        box("edtFacture1")->SetKeyAndName(shirt.Id, QStringLiteral("衬衫"));
    else if (condition == u"step")
        box("edtGongxu1")->SetKeyAndName(trousers.Gongxus[0].Id, QStringLiteral("锁边"));
    else if (condition == u"date") {
        auto* to = Child<TqxDateTimePicker>(window, "dtpBizDate2");
        to->SetChecked(true);
        to->SetAsDate(QDate(2024, 3, 2));
    }
    Click(window, "btnQuery1");
    QStringList shown;
    const TDataSet& rows = window.Entries().DataSet();
    // Names are read row by row through the EmpName field's column, in the order the query
    // returned them.
    for (int row = 0; row < rows.RecordCount(); ++row)
        shown << rows.TextAt(window.Entries().EmpNameFld->Index(), row);
    QCOMPARE(shown, names);
    // "重置" clears every condition.
    Click(window, "btnReset1");
    Click(window, "btnQuery1");
    // After the reset, the query again returns all three entries.
    QCOMPARE(window.Entries().DataSet().RecordCount(), 3);
}

void TestGzPieceWorkFrm::printsGroup41()
{
    SavedProduct(QStringLiteral("衬衫"), {Step(QStringLiteral("CS01"), QStringLiteral("裁剪"), 0.5)});
    TgzJJDailyFrm window(nullptr);
    window.SetMonth(2024, 3);
    int group = 0;
    int rows = 0;
    TReportTemplate layout;
    // The handler captures the report group, the number of rows in data set d0 and the default
    // layout, then rejects so nothing is printed.
    AnswerWindows({{QStringLiteral("ReporterFrm"), [&](QDialog& dialog) {
                        auto& reporter = static_cast<TReporterFrm&>(dialog);
                        group = reporter.GroupId();
                        rows = reporter.Reper()->Sources().DataSet(QStringLiteral("d0"))->RecordCount();
                        layout = reporter.Reper()->DefaultTemplate();
                        return int(QDialog::Rejected);
                    }}});
    Trigger(window, "PrintAction1");
    QCOMPARE(group, 41);
    // d0 has one row per employee, three in all.
    QCOMPARE(rows, 3);
    // A column for each day of March, none beyond, and the total, with the sum under each.
    QStringList texts = LayoutTexts(layout);
    QVERIFY(texts.contains(QStringLiteral("[d0.D31]")));
    QVERIFY(texts.contains(QStringLiteral("[SUM(d0.Total)]")));
    QVERIFY(layout.Page.Landscape);
    window.SetMonth(2023, 2);
    Trigger(window, "PrintAction1");
    // layout was overwritten by the second print, so these checks read the February 2023 layout:
    // 28 day columns and that month in the title.
    texts = LayoutTexts(layout);
    QVERIFY(texts.contains(QStringLiteral("[d0.D28]")));
    QVERIFY(!texts.contains(QStringLiteral("[d0.D29]")));
    QCOMPARE(layout.Title, QStringLiteral("计件工资  2023年2月"));
}

// QTEST_MAIN creates the application and runs each private slot, feeding every _data table's rows
// to its test.
QTEST_MAIN(TestGzPieceWorkFrm)
#include "tst_gzPieceWorkFrm.moc"
