/*
 * Tests the grid widgets TDBGrid, TqxDBGrid, TqxGridcx and TEditGrid on an in-memory staff data
 * set of three rows, with a new TSchemaTestDatabase for each test. init logs in an operator with
 * rights 10004, 10006 and 10008, so every command is allowed unless a test removes a right.
 * Dialogs that a grid command opens go to a modal hook that fills them in and returns a result in
 * place of a modal loop, texts shown to the user collect in FPrompter, and desktop opens collect
 * in FOpened. Many tests run once for each TqxGrid::TKind to pin down where the two qx grids
 * behave differently.
 */
#include "BatchUpdateFrm.h"
#include "DBGrid.h"
#include "DataExporterFrm.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DesktopOpener.h"
#include "EditGrid.h"
#include "GridLayout.h"
#include "Operator.h"
#include "ProgramHome.h"
#include "ScriptedPrompter.h"
#include "SortFrm.h"
#include "TableExport.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "qxDBGrid.h"
#include "qxGridcx.h"
#include "xVisibleFrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Needed so that TKind can be a column type in the data tables.
Q_DECLARE_METATYPE(TqxGrid::TKind)

namespace {

// Gives the grid behind a base pointer; any kind other than DBGrid yields a TqxGridcx.
std::unique_ptr<TqxGrid> NewGrid(TqxGrid::TKind kind)
{
    if (kind == TqxGrid::TKind::DBGrid)
        return std::make_unique<TqxDBGrid>();
    return std::make_unique<TqxGridcx>();
}

// Same form as the prompts compared elsewhere: "\r\n", the text, then a tab.
QString Info(const QString& text)
{
    return QStringLiteral("\r\n") + text + u'\t';
}

// Clicks a row of a list dialog's string grid (the dialog must be shown).
void ClickRow(QDialog& dialog, int row)
{
    auto* grid = Child<QTableWidget>(dialog, "StringGrid1");
    // visualItemRect is in viewport coordinates, so the click goes to the viewport at the centre
    // of the row's first cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 0)).center());
}

// A double-click on a row, as the list reports it (mouse events in a row would pair up into
// double-clicks of their own).
void DoubleClickRow(QDialog& dialog, int row)
{
    emit Child<QTableWidget>(dialog, "StringGrid1")->cellDoubleClicked(row, 0);
}

// A fixed size gives header sections and cells room on screen; a false result means the window
// never became exposed, and callers verify it.
bool Show(QWidget& widget)
{
    widget.resize(640, 320);
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

} // namespace

class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    // Skips the whole test case in a PostgreSQL run when no server is given.
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup();

    void layoutLineHidesAndSizes_data();
    void layoutLineHidesAndSizes();
    void layoutWaitsForTheDataSet();
    void layoutSavedUnderItsId_data();
    void layoutSavedUnderItsId();
    void missingLayoutShowsEveryColumn();

    void threeTitleClicksRestoreTheLoadedOrder();
    void indicatorShowsRowNumbers();
    void footerSums();
    void cellStyles();
    void gridFollowsTheDataSet();
    void quickFilter();

    void contextMenuOrder();
    void missingRightShowsItsCode_data();
    void missingRightShowsItsCode();
    void commandsCheckTheDataSet_data();
    void commandsCheckTheDataSet();
    void sortDialogOpensWithTheCurrentSortFirst();
    void clearingEveryDirectionRestoresTheLoadedOrder();
    void columnChoiceHidesAColumn();
    void exportCommandOpensTheWizard();
    void exportToHtmlAsksToOpen_data();
    void exportToHtmlAsksToOpen();
    void exportToExcelWithoutSpreadsheetProgram();

    void batchUpdateWithoutProcNeverOpens_data();
    void batchUpdateWithoutProcNeverOpens();
    void batchUpdateWithoutSelectionChangesNothing();
    void batchUpdateChangesSelectedRows_data();
    void batchUpdateChangesSelectedRows();
    void batchUpdateRowsLeavingTheFilter_data();
    void batchUpdateRowsLeavingTheFilter();
    void batchUpdateStopsAtABadValue();

    void editGridEnterMovesThroughTheCells();
    void editGridNewRowStartsInItsFirstCell();
    void numberCellKeepsEveryDigit_data();
    void numberCellKeepsEveryDigit();

private:
    void AddRow(int id, const QString& code, const QString& name, int days, double wage);
    QStringList Shown(const TqxGrid& grid, const QString& fieldName) const;
    void SelectRows(TqxGrid& grid, const QList<int>& rows);

    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    std::unique_ptr<TDataSet> FStaff;
    // Counts dialogs that reach the modal hook in tests where none may open.
    int FModalCount = 0;
    QStringList FOpened;
};

void TestGrid::init()
{
    // Made before anything else so that operator and layout calls have a database.
    FDb = std::make_unique<TSchemaTestDatabase>();
    CurrentOperator().Clear();
    CurrentOperator().LoginId = QStringLiteral("wang");
    // Rights are comma-separated with a comma at both ends, so that missingRightShowsItsCode can
    // remove ",code" and leave a valid list.
    CurrentOperator().Rights = QStringLiteral(",10004,10006,10008,");
    FStaff = std::make_unique<TDataSet>();
    FStaff->AddField(TFieldType::Integer, QStringLiteral("Id"), 0, true, QStringLiteral("编号"));
    FStaff->AddField(TFieldType::Text, QStringLiteral("Code"), 20, true, QStringLiteral("工号"));
    FStaff->AddField(TFieldType::WideText, QStringLiteral("Name"), 30, true, QStringLiteral("姓名"));
    FStaff->AddField(TFieldType::Integer, QStringLiteral("Days"), 0, true, QStringLiteral("天数"));
    FStaff->AddField(TFieldType::Float, QStringLiteral("Wage"), 0, true, QStringLiteral("工资"));
    FStaff->Open();
    // Codes are stored as A02, A01, A03, so any sort on Code differs from the loaded order; the
    // 0.004 wage and the apostrophe in O'Brien are used by the tests on number cells, quick
    // filtering and HTML export.
    AddRow(1, QStringLiteral("A02"), QStringLiteral("王五"), 3, 1000.5);
    AddRow(2, QStringLiteral("A01"), QStringLiteral("O'Brien"), 4, 2000.25);
    AddRow(3, QStringLiteral("A03"), QStringLiteral("李四"), 5, 0.004);
    // Puts the cursor on record 1, the first grid row.
    FStaff->First();
    FModalCount = 0;
    FOpened.clear();
    SetDesktopOpener([this](const QUrl& url) {
        const QString path = url.toLocalFile();
        FOpened << path;
        return true;
    });
}

void TestGrid::cleanup()
{
    // Hooks capture locals of the finished test by reference, so they are cleared before the next
    // one.
    SetModalHook(nullptr);
    SetDesktopOpener(nullptr);
    // The data set goes before the database, the reverse of the order in which init made them.
    FStaff.reset();
    FDb.reset();
    FPrompter.Reset();
    CurrentOperator().Clear();
}

void TestGrid::AddRow(int id, const QString& code, const QString& name, int days, double wage)
{
    FStaff->Append();
    FStaff->FieldByName(QStringLiteral("Id")).SetAsInteger(id);
    FStaff->FieldByName(QStringLiteral("Code")).SetAsString(code);
    FStaff->FieldByName(QStringLiteral("Name")).SetAsString(name);
    FStaff->FieldByName(QStringLiteral("Days")).SetAsInteger(days);
    FStaff->FieldByName(QStringLiteral("Wage")).SetAsFloat(wage);
    FStaff->Post();
}

// The texts the grid shows in a column, top to bottom.
QStringList TestGrid::Shown(const TqxGrid& grid, const QString& fieldName) const
{
    QStringList texts;
    const int column = grid.FieldColumn(fieldName);
    for (int row = 0; row < grid.RowCount(); ++row)
        texts << grid.Model()->index(row, column).data().toString();
    return texts;
}

void TestGrid::SelectRows(TqxGrid& grid, const QList<int>& rows)
{
    // SelectRows replaces the selection; each select call then adds one whole row, and the order
    // of rows in the list is the selection order that TqxGridcx works through.
    grid.View()->clearSelection();
    for (const int row : rows)
        grid.View()->selectionModel()->select(grid.Model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TestGrid::layoutLineHidesAndSizes_data()
{
    QTest::addColumn<TqxGrid::TKind>("kind");
    QTest::addColumn<bool>("othersVisible");
    // With a layout that names only Code, TqxDBGrid keeps every other column visible and TqxGridcx
    // hides them.
    QTest::newRow("TqxDBGrid keeps unlisted columns") << TqxGrid::TKind::DBGrid << true;
    QTest::newRow("TqxGridcx hides unlisted columns") << TqxGrid::TKind::Gridcx << false;
}

void TestGrid::layoutLineHidesAndSizes()
{
    QFETCH(TqxGrid::TKind, kind);
    QFETCH(bool, othersVisible);
    auto grid = NewGrid(kind);
    grid->SetDataSet(FStaff.get());
    QVERIFY(grid->ColumnVisible(QStringLiteral("Code")));
    // A layout line is field=visibility followed by width: "Code=False60" hides Code at width 60.
    grid->SetLayout(QStringLiteral("Code=False60"));
    QVERIFY(!grid->ColumnVisible(QStringLiteral("Code")));
    QCOMPARE(grid->ColumnWidth(QStringLiteral("Code")), 60);
    QCOMPARE(grid->ColumnVisible(QStringLiteral("Name")), othersVisible);
    QCOMPARE(grid->ColumnVisible(QStringLiteral("Wage")), othersVisible);
    // Layout() writes the listed column first, ending the line with "\r\n".
    QVERIFY(grid->Layout().startsWith(QStringLiteral("Code=False60\r\n")));
    // Showing the column again gives it back its width.
    grid->SetColumnVisible(QStringLiteral("Code"), true);
    QCOMPARE(grid->View()->horizontalHeader()->sectionSize(grid->FieldColumn(QStringLiteral("Code"))), 60);
}

void TestGrid::layoutWaitsForTheDataSet()
{
    TqxDBGrid grid;
    // Set before any data set exists; it is applied once SetDataSet attaches the fields.
    grid.SetLayout(QStringLiteral("Name=True75\r\nCode=False60"));
    grid.SetDataSet(FStaff.get());
    QCOMPARE(grid.Columns().first().FieldName, QStringLiteral("Name"));
    QCOMPARE(grid.ColumnWidth(QStringLiteral("Name")), 75);
    QVERIFY(!grid.ColumnVisible(QStringLiteral("Code")));
    // Listed columns come first in layout order, then the rest in field order, with hidden ones
    // left out: Name (2), Id (0), Days (3) and Wage (4), without Code (1).
    QCOMPARE(grid.VisibleFieldIndexes(), (QList<int>{2, 0, 3, 4}));
}

void TestGrid::layoutSavedUnderItsId_data()
{
    QTest::addColumn<int>("layoutId");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("row");
    // The row is the key the layout is saved under: LayoutId when it is above 0, Tag otherwise, so
    // 0/12 and -1/7 use the Tag, and 5/12 uses 5.
    QTest::newRow("LayoutId 0 and Tag 12") << 0 << 12 << 12;
    QTest::newRow("negative LayoutId") << -1 << 7 << 7;
    QTest::newRow("LayoutId wins over Tag") << 5 << 12 << 5;
}

void TestGrid::layoutSavedUnderItsId()
{
    QFETCH(int, layoutId);
    QFETCH(int, tag);
    QFETCH(int, row);
    TqxDBGrid grid;
    grid.SetDataSet(FStaff.get());
    grid.SetLayoutId(layoutId);
    grid.SetTag(tag);
    grid.SetColumnVisible(QStringLiteral("Code"), false);
    grid.SetColumnWidth(QStringLiteral("Name"), 91);
    grid.ActionTableStyleSave()->trigger();
    QCOMPARE(FPrompter.LastText(), Info(QStringLiteral("列样式保存成功.")));
    bool found = false;
    // Load gives the stored text and sets found when a row exists under that key.
    QCOMPARE(TGridLayout::Load(row, &found), grid.Layout());
    QVERIFY(found);
    QVERIFY(grid.Layout().contains(QStringLiteral("Code=False")));

    // Another kind of grid reads the same row and ends up with the same hidden column, width and
    // layout text.
    TqxGridcx other;
    other.SetDataSet(FStaff.get());
    QVERIFY(other.LoadLayout(row));
    QVERIFY(!other.ColumnVisible(QStringLiteral("Code")));
    QCOMPARE(other.ColumnWidth(QStringLiteral("Name")), 91);
    QCOMPARE(other.Layout(), grid.Layout());
}

void TestGrid::missingLayoutShowsEveryColumn()
{
    TqxGridcx grid;
    grid.SetDataSet(FStaff.get());
    // With no stored row, LoadLayout fails, every column stays visible in field order, and the key
    // is kept for a later save.
    QVERIFY(!grid.LoadLayout(14));
    QCOMPARE(grid.VisibleFieldIndexes(), (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(grid.LayoutSaveId(), 14);
}

void TestGrid::threeTitleClicksRestoreTheLoadedOrder()
{
    TqxDBGrid grid;
    grid.SetDataSet(FStaff.get());
    QVERIFY(Show(grid));
    QHeaderView* titles = grid.View()->horizontalHeader();
    const int column = grid.FieldColumn(QStringLiteral("Code"));
    // The point lies 5 pixels into the Code section, halfway down, in header viewport coordinates.
    const QPoint title(titles->sectionViewportPosition(column) + 5, titles->height() / 2);
    const QStringList loaded = Shown(grid, QStringLiteral("Code"));
    QCOMPARE(loaded, (QStringList{QStringLiteral("A02"), QStringLiteral("A01"), QStringLiteral("A03")}));

    // The clicks cycle ascending, descending, none: the sort string goes "Code", "Code DESC",
    // empty, and the header mark follows.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(FStaff->Sort(), QStringLiteral("Code"));
    QCOMPARE(Shown(grid, QStringLiteral("Code")),
             (QStringList{QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("A03")}));
    QCOMPARE(grid.View()->Titles()->Marks().value(column), Qt::AscendingOrder);

    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(FStaff->Sort(), QStringLiteral("Code DESC"));
    QCOMPARE(Shown(grid, QStringLiteral("Code")),
             (QStringList{QStringLiteral("A03"), QStringLiteral("A02"), QStringLiteral("A01")}));
    QCOMPARE(grid.View()->Titles()->Marks().value(column), Qt::DescendingOrder);

    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(FStaff->Sort(), QString());
    // The third click clears the sort, which gives back the order the rows were loaded in rather
    // than another sorted order.
    QCOMPARE(Shown(grid, QStringLiteral("Code")), loaded);
    QVERIFY(grid.View()->Titles()->Marks().isEmpty());
}

void TestGrid::indicatorShowsRowNumbers()
{
    TDBGrid grid;
    grid.SetDataSet(FStaff.get());
    FStaff->SetRecNo(2);
    const TIndicatorHeader* indicator = grid.View()->Indicator();
    // Indicator numbers are 1-based positions, and the current record's section is marked on:
    // SetRecNo(2) marks section 1.
    QCOMPARE(indicator->SectionOption(0).text, QStringLiteral("1"));
    QCOMPARE(indicator->SectionOption(2).text, QStringLiteral("3"));
    QVERIFY(indicator->SectionOption(1).state.testFlag(QStyle::State_On));
    QVERIFY(!indicator->SectionOption(0).state.testFlag(QStyle::State_On));
    QCOMPARE(grid.View()->Corner()->text(), QStringLiteral("NO"));
    QVERIFY(grid.Indicator());
    // Sorting renumbers: the numbers are positions, not keys.
    FStaff->SetSort(QStringLiteral("Id DESC"));
    // Under "Id DESC" the rows go 3, 2, 1; the cursor stays on Id 2, which is now in the middle,
    // so the current row is 1 and the first section still reads "1".
    QCOMPARE(indicator->SectionOption(0).text, QStringLiteral("1"));
    QCOMPARE(indicator->CurrentRow(), 1);
}

void TestGrid::footerSums()
{
    TDBGrid grid;
    grid.SetDataSet(FStaff.get());
    // The footer stays hidden until a footer text or sum is set.
    QVERIFY(!grid.FooterVisible());
    grid.SetFooterText(QStringLiteral("Code"), QStringLiteral("合计:"));
    grid.SetFooterSum(QStringLiteral("Days"));
    grid.SetFooterSum(QStringLiteral("Wage"));
    QVERIFY(grid.FooterVisible());
    QCOMPARE(grid.FooterText(QStringLiteral("Code")), QStringLiteral("合计:"));
    QCOMPARE(grid.FooterText(QStringLiteral("Days")), QStringLiteral("12"));
    // 1000.5 + 2000.25 + 0.004 = 3000.754 shows as "3000.75"; Days sums to 3 + 4 + 5 = 12, and a
    // column with no footer gives a null string.
    QCOMPARE(grid.FooterText(QStringLiteral("Wage")), QStringLiteral("3000.75"));
    QCOMPARE(grid.FooterText(QStringLiteral("Name")), QString());

    FStaff->SetRecNo(1);
    FStaff->Edit();
    FStaff->FieldByName(QStringLiteral("Days")).SetAsInteger(10);
    FStaff->Post();
    // Changing record 1 from 3 to 10 days gives 10 + 4 + 5 = 19, so sums follow edits.
    QCOMPARE(grid.FooterText(QStringLiteral("Days")), QStringLiteral("19"));
    grid.SetQuickFilter(QStringLiteral("李"));
    // The filter leaves only 李四, so the sums cover that row alone: 5 days, and a wage of 0.004
    // shown as "0".
    QCOMPARE(grid.FooterText(QStringLiteral("Days")), QStringLiteral("5"));
    QCOMPARE(grid.FooterText(QStringLiteral("Wage")), QStringLiteral("0"));
}

void TestGrid::cellStyles()
{
    TDBGrid grid;
    grid.SetDataSet(FStaff.get());
    // ValueAt(3, row) reads field 3, Days, of that row: row 0 has 3 days and row 1 has 4, so only
    // row 1's name turns red.
    grid.SetCellStyler([this](int row, const TField& field, TCellStyle& style) {
        if (field.FieldName() == u"Name" && FStaff->ValueAt(3, row).toInt() >= 4)
            style.TextColor = Qt::red;
    });
    const TGridDelegate* delegate = grid.View()->Delegate();
    const int name = grid.FieldColumn(QStringLiteral("Name"));
    // Row 0 gets this background and row 1 none; the styler only touches text colour.
    QCOMPARE(delegate->CellStyle(grid.Model()->index(0, name)).Background, QColor(255, 250, 240));
    QVERIFY(!delegate->CellStyle(grid.Model()->index(1, name)).Background.isValid());
    QVERIFY(!delegate->CellStyle(grid.Model()->index(0, name)).TextColor.isValid());
    QCOMPARE(delegate->CellStyle(grid.Model()->index(1, name)).TextColor, QColor(Qt::red));
    // The Id column is never red, since the styler checks the field name.
    QVERIFY(!delegate->CellStyle(grid.Model()->index(1, 0)).TextColor.isValid());
}

void TestGrid::gridFollowsTheDataSet()
{
    TDBGrid grid;
    grid.SetDataSet(FStaff.get());
    QCOMPARE(grid.RowCount(), 3);
    AddRow(4, QStringLiteral("A04"), QStringLiteral("赵六"), 6, 1.0);
    QCOMPARE(grid.RowCount(), 4);
    QCOMPARE(Shown(grid, QStringLiteral("Name")).last(), QStringLiteral("赵六"));
    // A newly posted row is appended to the grid and becomes its current row.
    QCOMPARE(grid.View()->currentIndex().row(), 3);

    FStaff->SetRecNo(2);
    // RecNo is 1-based and grid rows are 0-based, so record 2 is row 1.
    QCOMPARE(grid.View()->currentIndex().row(), 1);
    FStaff->Edit();
    FStaff->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("钱七"));
    FStaff->Post();
    QCOMPARE(Shown(grid, QStringLiteral("Name")).at(1), QStringLiteral("钱七"));

    // Delete removes the current record, the one just renamed to 钱七.
    FStaff->Delete();
    QCOMPARE(grid.RowCount(), 3);
    QVERIFY(!Shown(grid, QStringLiteral("Name")).contains(QStringLiteral("钱七")));

    // The other way round: the grid's current row moves the data set's cursor.
    grid.View()->setCurrentIndex(grid.Model()->index(0, 1));
    QCOMPARE(FStaff->RecNo(), 1);
    QCOMPARE(grid.View()->Indicator()->CurrentRow(), 0);

    FStaff->Close();
    // Closing the data set empties the grid.
    QCOMPARE(grid.RowCount(), 0);
}

void TestGrid::quickFilter()
{
    TDBGrid grid;
    grid.SetDataSet(FStaff.get());
    // The quick filter matches text in any column; the apostrophe must cause no error and no
    // prompt.
    grid.SetQuickFilter(QStringLiteral("O'Brien"));
    QCOMPARE(Shown(grid, QStringLiteral("Id")), QStringList{QStringLiteral("2")});
    // "A0" is in every code, so all three rows stay.
    grid.SetQuickFilter(QStringLiteral("A0"));
    QCOMPARE(grid.RowCount(), 3);
    grid.SetQuickFilter(QStringLiteral("王"));
    QCOMPARE(Shown(grid, QStringLiteral("Id")), QStringList{QStringLiteral("1")});
    grid.SetQuickFilter(QString());
    QCOMPARE(grid.RowCount(), 3);
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestGrid::contextMenuOrder()
{
    TqxDBGrid grid;
    QStringList items;
    for (const QAction* action : grid.PopupMenuQx()->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Separators are listed as "-"; the plain export command is not in this menu and is checked on
    // its own.
    QCOMPARE(items, (QStringList{QStringLiteral("排序"), QStringLiteral("-"), QStringLiteral("列选择"),
                                 QStringLiteral("保存表格样式"), QStringLiteral("-"),
                                 QStringLiteral("导出到Excel文档"), QStringLiteral("导出到Html网页文件")}));
    QCOMPARE(grid.ActionExport()->text(), QStringLiteral("导出"));
}

void TestGrid::missingRightShowsItsCode_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("code");
    // The three export commands share right 10004.
    QTest::newRow("列选择") << QStringLiteral("ActionColVisible") << 10008;
    QTest::newRow("保存表格样式") << QStringLiteral("ActionTableStyleSave") << 10006;
    QTest::newRow("导出到Excel文档") << QStringLiteral("ActionExport2Excel") << 10004;
    QTest::newRow("导出到Html网页文件") << QStringLiteral("ActionExport2Html") << 10004;
    QTest::newRow("导出") << QStringLiteral("ActionExport") << 10004;
}

void TestGrid::missingRightShowsItsCode()
{
    QFETCH(QString, action);
    QFETCH(int, code);
    // Removing ",10006", for example, leaves ",10004,10008,", so only that one right is missing.
    CurrentOperator().Rights = QStringLiteral(",10004,10006,10008,").remove(QStringLiteral(",%1").arg(code));
    SetModalHook([this](QDialog&) { return ++FModalCount, int(QDialog::Rejected); });
    TqxGridcx grid;
    grid.SetDataSet(FStaff.get());
    grid.findChild<QAction*>(action)->trigger();
    QCOMPARE(
        FPrompter.Texts,
        QStringList{Info(QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).").arg(code))});
    QCOMPARE(FModalCount, 0);
    QVERIFY(FOpened.isEmpty());
    // found starts as true, so the check proves Load cleared it: no layout was saved under key 0.
    bool found = true;
    TGridLayout::Load(0, &found);
    QVERIFY(!found);
}

void TestGrid::commandsCheckTheDataSet_data()
{
    QTest::addColumn<TqxGrid::TKind>("kind");
    QTest::addColumn<bool>("withDataSet");
    QTest::addColumn<QString>("text");
    // Without a data set the message names the grid kind; a closed data set gives the same message
    // for either kind.
    QTest::newRow("TqxDBGrid without data set")
        << TqxGrid::TKind::DBGrid << false
        << QStringLiteral("系统错误: 没有为DBGrid.DataSource指定DataSet对象,请与作者联系!");
    QTest::newRow("TqxGridcx without data set")
        << TqxGrid::TKind::Gridcx << false
        << QStringLiteral("系统错误: 没有为TqxGridcx.DataSource指定DataSet对象,请与作者联系!");
    QTest::newRow("closed data set") << TqxGrid::TKind::Gridcx << true
                                     << QStringLiteral("系统提示: 请先打开数据再操作!");
}

void TestGrid::commandsCheckTheDataSet()
{
    QFETCH(TqxGrid::TKind, kind);
    QFETCH(bool, withDataSet);
    QFETCH(QString, text);
    SetModalHook([this](QDialog&) { return ++FModalCount, int(QDialog::Rejected); });
    auto grid = NewGrid(kind);
    if (withDataSet) {
        FStaff->Close();
        grid->SetDataSet(FStaff.get());
    }
    for (QAction* action : {grid->ActionSort(), grid->ActionColVisible(), grid->ActionTableStyleSave(),
                            grid->ActionExport(), grid->ActionExport2Excel(), grid->ActionExport2Html()}) {
        // Texts is cleared before each command, so each one must give exactly one message by
        // itself.
        FPrompter.Texts.clear();
        action->trigger();
        QCOMPARE(FPrompter.Texts, QStringList{Info(text)});
    }
    // Not one of the six commands may open a dialog.
    QCOMPARE(FModalCount, 0);
}

void TestGrid::sortDialogOpensWithTheCurrentSortFirst()
{
    TqxDBGrid grid;
    grid.SetDataSet(FStaff.get());
    FStaff->SetSort(QStringLiteral("Name ASC"));
    QStringList firstRows;
    SetModalHook([&firstRows](QDialog& dialog) {
        auto* sort = qobject_cast<TSortFrm*>(&dialog);
        if (!sort)
            return int(QDialog::Rejected);
        for (int row = 0; row < 2; ++row)
            firstRows << sort->Caption(row) + u' ' + sort->Mark(row);
        return int(QDialog::Rejected);
    });
    grid.ActionSort()->trigger();
    // The sort dialog lists the sorted field first with its direction; the next row is Id, with no
    // direction.
    QCOMPARE(firstRows, (QStringList{QStringLiteral("姓名 升序"), QStringLiteral("编号 ")}));
    // A rejected dialog leaves the sort as it was.
    QCOMPARE(FStaff->Sort(), QStringLiteral("Name ASC"));
}

void TestGrid::clearingEveryDirectionRestoresTheLoadedOrder()
{
    TqxDBGrid grid;
    grid.SetDataSet(FStaff.get());
    const QStringList loaded = Shown(grid, QStringLiteral("Id"));
    // A two-key sort makes Code and Id the dialog's first two rows, in sort order.
    FStaff->SetSort(QStringLiteral("Code DESC, Id"));
    QVERIFY(Shown(grid, QStringLiteral("Id")) != loaded);
    SetModalHook([](QDialog& dialog) {
        DoubleClickRow(dialog, 0); // 降序 -> none
        DoubleClickRow(dialog, 1); // 升序 -> 降序
        DoubleClickRow(dialog, 1); // 降序 -> none
        Child<QPushButton>(dialog, "btnOk1")->click();
        return dialog.result();
    });
    grid.ActionSort()->trigger();
    // Once no key has a direction, the sort is empty and the loaded order comes back.
    QCOMPARE(FStaff->Sort(), QString());
    QCOMPARE(Shown(grid, QStringLiteral("Id")), loaded);
}

void TestGrid::columnChoiceHidesAColumn()
{
    TqxDBGrid grid;
    grid.SetDataSet(FStaff.get());
    // The layout puts Name and Code first, so the dialog lists them first, followed by the other
    // columns.
    grid.SetLayout(QStringLiteral("Name=True75\r\nCode=True60"));
    QStringList listed;
    SetModalHook([&listed](QDialog& dialog) {
        auto* columns = qobject_cast<TxVisibleFrm*>(&dialog);
        if (!columns)
            return int(QDialog::Rejected);
        for (const RColItem& item : columns->Items())
            listed << item.Caption;
        // ClickRow needs the dialog on screen.
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return int(QDialog::Rejected);
        // Row 1 is Code; clicking it switches the column off.
        ClickRow(dialog, 1);
        Child<QPushButton>(dialog, "btnOk1")->click();
        return dialog.result();
    });
    grid.ActionColVisible()->trigger();
    QCOMPARE(listed.mid(0, 3),
             (QStringList{QStringLiteral("姓名"), QStringLiteral("工号"), QStringLiteral("编号")}));
    QVERIFY(!grid.ColumnVisible(QStringLiteral("Code")));
    // Hiding the column keeps the width from the layout.
    QCOMPARE(grid.ColumnWidth(QStringLiteral("Code")), 60);
    QVERIFY(grid.ColumnVisible(QStringLiteral("Name")));
}

void TestGrid::exportCommandOpensTheWizard()
{
    TqxDBGrid grid;
    grid.SetDataSet(FStaff.get());
    bool wizard = false;
    SetModalHook([&wizard](QDialog& dialog) {
        // Records only whether the export command opened the export wizard; rejecting it writes
        // nothing.
        wizard = qobject_cast<TDataExporterFrm*>(&dialog) != nullptr;
        return int(QDialog::Rejected);
    });
    grid.ActionExport()->trigger();
    QVERIFY(wizard);
}

void TestGrid::exportToHtmlAsksToOpen_data()
{
    QTest::addColumn<TqxGrid::TKind>("kind");
    QTest::addColumn<QString>("question");
    QTest::newRow("TqxDBGrid") << TqxGrid::TKind::DBGrid
                               << QStringLiteral("\r\n导出成功,是否现在就打开?    ");
    QTest::newRow("TqxGridcx") << TqxGrid::TKind::Gridcx
                               << QStringLiteral("\r\n导出成功, 共 3 条记录,是否现在就打开?    ");
}

void TestGrid::exportToHtmlAsksToOpen()
{
    QFETCH(TqxGrid::TKind, kind);
    QFETCH(QString, question);
    auto grid = NewGrid(kind);
    grid->SetDataSet(FStaff.get());
    // A hidden column is left out of the export, so the caption 工资 must not appear.
    grid->SetColumnVisible(QStringLiteral("Wage"), false);
    const QString path = QDir(FDb->HomeDir()).filePath(QStringLiteral("名单"));
    // The name has no extension, so ".html" is appended, and Ok opens that file.
    FPrompter.FileNames << path;
    FPrompter.Answers << TPrompter::Ok;
    grid->ActionExport2Html()->trigger();
    QCOMPARE(FPrompter.LastText(), question);
    QCOMPARE(FOpened, QStringList{path + QStringLiteral(".html")});
    QFile file(path + QStringLiteral(".html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // The header holds captions, and the name with an apostrophe is written as it is.
    QVERIFY(html.contains(QStringLiteral("<td nowrap>天数&nbsp;</td>")));
    QVERIFY(html.contains(QStringLiteral("O'Brien")));
    QVERIFY(!html.contains(QStringLiteral("工资")));

    // Cancel leaves the file unopened.
    FOpened.clear();
    // A name that already ends in ".htm" is kept as typed.
    FPrompter.FileNames << path + QStringLiteral(".htm");
    FPrompter.Answers << TPrompter::Cancel;
    grid->ActionExport2Html()->trigger();
    QVERIFY(QFile::exists(path + QStringLiteral(".htm")));
    QVERIFY(FOpened.isEmpty());
}

void TestGrid::exportToExcelWithoutSpreadsheetProgram()
{
    TqxDBGrid grid;
    grid.SetDataSet(FStaff.get());
    // No prompt is expected: the export writes a file under the program home and hands it straight
    // to the opener.
    grid.ActionExport2Excel()->trigger();
    QCOMPARE(FOpened.size(), 1);
    QVERIFY(FOpened.first().startsWith(HomeFile(QStringLiteral("导出"))));
    QVERIFY(FOpened.first().endsWith(QStringLiteral(".xlsx")));
    QVERIFY(QFile::exists(FOpened.first()));
    QVERIFY(FPrompter.Texts.isEmpty());

    SetDesktopOpener([this](const QUrl& url) {
        const QString path = url.toLocalFile();
        FOpened << path;
        return false;
    });
    grid.ActionExport2Excel()->trigger();
    QCOMPARE(FOpened.size(), 2);
    // A second export gets a different file name, so the first file is not replaced.
    QVERIFY(FOpened.at(1) != FOpened.at(0));
    QVERIFY(QFile::exists(FOpened.at(1)));
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY(FPrompter.LastText().startsWith(QStringLiteral("Excel 没有正确安装!")));
    // When the opener fails, one message names the file in native separators.
    QVERIFY(FPrompter.LastText().contains(QDir::toNativeSeparators(FOpened.at(1))));
}

void TestGrid::batchUpdateWithoutProcNeverOpens_data()
{
    QTest::addColumn<TqxGrid::TKind>("kind");
    QTest::addColumn<QString>("text");
    // The two kinds word the missing-procedure message differently.
    QTest::newRow("TqxDBGrid") << TqxGrid::TKind::DBGrid
                               << QStringLiteral("没有指定更新过程BatchProc, 操作被取消.");
    QTest::newRow("TqxGridcx") << TqxGrid::TKind::Gridcx
                               << QStringLiteral("没有指定BatchUpdate更新过程, 操作被取消.");
}

void TestGrid::batchUpdateWithoutProcNeverOpens()
{
    QFETCH(TqxGrid::TKind, kind);
    QFETCH(QString, text);
    SetModalHook([this](QDialog&) { return ++FModalCount, int(QDialog::Rejected); });
    auto grid = NewGrid(kind);
    grid->BatchUpdateClick();
    // Without a data set TqxDBGrid reports that first; the message TqxGridcx gives there is not
    // checked.
    if (kind == TqxGrid::TKind::DBGrid)
        QCOMPARE(FPrompter.LastText(), Info(QStringLiteral("没有指定数据集DataSet, 操作被取消.")));
    grid->SetDataSet(FStaff.get());
    grid->BatchUpdateClick();
    QCOMPARE(FPrompter.LastText(), Info(text));
    // Neither case opens the batch update dialog.
    QCOMPARE(FModalCount, 0);
}

void TestGrid::batchUpdateWithoutSelectionChangesNothing()
{
    TqxDBGrid grid;
    grid.SetDataSet(FStaff.get());
    grid.SetMultiSelect(true);
    int calls = 0;
    grid.SetBatchProc([&calls] { ++calls; });
    grid.View()->clearSelection();
    QCOMPARE(grid.SelectedCount(), 0);
    SetModalHook([](QDialog& dialog) {
        // Item 3 is the Days field, set here to 9.
        Child<QComboBox>(dialog, "cbxItem1")->setCurrentIndex(3);
        Child<QLineEdit>(dialog, "edtValue1")->setText(QStringLiteral("9"));
        Child<QPushButton>(dialog, "btnOk1")->click();
        return dialog.result();
    });
    grid.BatchUpdateClick();
    // With nothing selected, OK changes no row and the batch procedure is never called.
    QCOMPARE(calls, 0);
    QCOMPARE(Shown(grid, QStringLiteral("Days")),
             (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
}

void TestGrid::batchUpdateChangesSelectedRows_data()
{
    QTest::addColumn<TqxGrid::TKind>("kind");
    QTest::addColumn<QString>("calls");
    // Sorted by Days, the selected rows 2 and 0 hold Ids 3 and 1. TqxDBGrid works in grid order
    // (1, 3) and TqxGridcx in selection order (3, 1), even though a row moves to the bottom once
    // its Days becomes 9.
    QTest::newRow("TqxDBGrid: grid order") << TqxGrid::TKind::DBGrid << QStringLiteral("1,3");
    QTest::newRow("TqxGridcx: selection order") << TqxGrid::TKind::Gridcx << QStringLiteral("3,1");
}

void TestGrid::batchUpdateChangesSelectedRows()
{
    QFETCH(TqxGrid::TKind, kind);
    QFETCH(QString, calls);
    auto grid = NewGrid(kind);
    grid->SetDataSet(FStaff.get());
    grid->SetMultiSelect(true);
    // Sorted by the changed field: the rows move while they are changed.
    FStaff->SetSort(QStringLiteral("Days"));
    // Puts the cursor on Id 2 so that the end of the test can check it returns there.
    FStaff->SetRecNo(2);
    QStringList called;
    grid->SetBatchProc([this, &called] { called << FStaff->FieldByName(QStringLiteral("Id")).AsString(); });
    SelectRows(*grid, {2, 0});
    QStringList items;
    SetModalHook([&items](QDialog& dialog) {
        auto* batch = qobject_cast<TBatchUpdateFrm*>(&dialog);
        items = batch->Items();
        // OK with no item chosen must not accept, so the dialog is still there for the real entry.
        Child<QPushButton>(dialog, "btnOk1")->click(); // no entry chosen: stays open
        if (dialog.result() == QDialog::Accepted)
            return int(QDialog::Accepted);
        Child<QComboBox>(dialog, "cbxItem1")->setCurrentIndex(3);
        batch->SetValue(QStringLiteral("9"));
        Child<QPushButton>(dialog, "btnOk1")->click();
        return dialog.result();
    });
    grid->BatchUpdateClick();
    // The dialog offers every field caption in field order.
    QCOMPARE(items, (QStringList{QStringLiteral("编号"), QStringLiteral("工号"), QStringLiteral("姓名"),
                                 QStringLiteral("天数"), QStringLiteral("工资")}));
    QCOMPARE(called.join(u','), calls);
    QCOMPARE(grid->SelectedCount(), 2);
    FStaff->SetSort(QString());
    QCOMPARE(Shown(*grid, QStringLiteral("Days")),
             (QStringList{QStringLiteral("9"), QStringLiteral("4"), QStringLiteral("9")}));
    QCOMPARE(FStaff->FieldByName(QStringLiteral("Id")).AsInteger(), 2);
    // The data set is left in Browse with the cursor back on Id 2, so no edit is left open.
    QCOMPARE(FStaff->State(), TDataSetState::Browse);
}

void TestGrid::batchUpdateRowsLeavingTheFilter_data()
{
    QTest::addColumn<TqxGrid::TKind>("kind");
    QTest::addColumn<QString>("calls");
    // Setting Days to 9 moves each changed row out of the "Days < 9" filter, yet every selected
    // row is still processed: in grid order 1, 2, 3 for TqxDBGrid, and in selection order for
    // TqxGridcx, where rows 2, 0, 1 are Ids 3, 1, 2.
    QTest::newRow("TqxDBGrid") << TqxGrid::TKind::DBGrid << QStringLiteral("1,2,3");
    QTest::newRow("TqxGridcx") << TqxGrid::TKind::Gridcx << QStringLiteral("3,1,2");
}

void TestGrid::batchUpdateRowsLeavingTheFilter()
{
    QFETCH(TqxGrid::TKind, kind);
    QFETCH(QString, calls);
    AddRow(4, QStringLiteral("A04"), QStringLiteral("赵六"), 6, 1.0);
    FStaff->SetFilter(QStringLiteral("Days < 9"));
    FStaff->SetFiltered(true);
    auto grid = NewGrid(kind);
    grid->SetDataSet(FStaff.get());
    grid->SetMultiSelect(true);
    QStringList called;
    grid->SetBatchProc([this, &called] { called << FStaff->FieldByName(QStringLiteral("Id")).AsString(); });
    SelectRows(*grid, {2, 0, 1});
    SetModalHook([](QDialog& dialog) {
        Child<QComboBox>(dialog, "cbxItem1")->setCurrentIndex(3);
        Child<QLineEdit>(dialog, "edtValue1")->setText(QStringLiteral("9"));
        Child<QPushButton>(dialog, "btnOk1")->click();
        return dialog.result();
    });
    grid->BatchUpdateClick();
    QCOMPARE(called.join(u','), calls);
    // Only Id 4, with 6 days, is still inside the filter.
    QCOMPARE(Shown(*grid, QStringLiteral("Id")), QStringList{QStringLiteral("4")});
    FStaff->SetFiltered(false);
    QCOMPARE(Shown(*grid, QStringLiteral("Days")), (QStringList{QStringLiteral("9"), QStringLiteral("9"),
                                                                QStringLiteral("9"), QStringLiteral("6")}));
}

void TestGrid::batchUpdateStopsAtABadValue()
{
    TqxDBGrid grid;
    grid.SetDataSet(FStaff.get());
    grid.SetMultiSelect(true);
    int calls = 0;
    grid.SetBatchProc([&calls] { ++calls; });
    SelectRows(grid, {0, 1});
    SetModalHook([](QDialog& dialog) {
        Child<QComboBox>(dialog, "cbxItem1")->setCurrentIndex(3);
        // "abc" is not a valid number of days.
        Child<QLineEdit>(dialog, "edtValue1")->setText(QStringLiteral("abc"));
        Child<QPushButton>(dialog, "btnOk1")->click();
        return dialog.result();
    });
    grid.BatchUpdateClick();
    QCOMPARE(calls, 0);
    QCOMPARE(FPrompter.Texts.size(), 1);
    // The bad value produces one message, no call of the procedure, no changed row, and no edit
    // left open.
    QCOMPARE(FStaff->State(), TDataSetState::Browse);
    QCOMPARE(Shown(grid, QStringLiteral("Days")),
             (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
}

void TestGrid::editGridEnterMovesThroughTheCells()
{
    TEditGrid grid;
    grid.SetDataSet(FStaff.get());
    grid.SetColumnVisible(QStringLiteral("Wage"), false);
    QVERIFY(Show(grid));
    // The window must be active so that the editor gets the focus.
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    TGridView* view = grid.View();
    const int name = grid.FieldColumn(QStringLiteral("Name"));
    view->setCurrentIndex(grid.Model()->index(0, name));
    // Entering a cell opens a line edit that takes the focus.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->setText(QStringLiteral("赵六"));
    QTest::keyClick(editor, Qt::Key_Return);
    // TextAt(2, 0) reads field 2 (Name) of row 0.
    QCOMPARE(FStaff->TextAt(2, 0), QStringLiteral("赵六"));
    // Return stores the value and moves to the next visible cell; Wage is hidden, so the cell
    // after Name is Days.
    QCOMPARE(view->currentIndex(), grid.Model()->index(0, grid.FieldColumn(QStringLiteral("Days"))));

    // From the last shown cell, Enter goes back to the first one.
    view->setCurrentIndex(grid.Model()->index(2, grid.FieldColumn(QStringLiteral("Days"))));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Row 2's Days cell is the last visible one, so Return wraps to row 0, column 0.
    QCOMPARE(view->currentIndex(), grid.Model()->index(0, 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab moves one cell to the right.
    QCOMPARE(view->currentIndex(), grid.Model()->index(0, 1));

    // Leaving an editor for another row stores the value in the editor's own row, and the data
    // set's cursor follows the grid to the new row.
    view->setCurrentIndex(grid.Model()->index(1, name));
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->setText(QStringLiteral("孙八"));
    view->setCurrentIndex(grid.Model()->index(2, name));
    QCOMPARE(FStaff->TextAt(2, 1), QStringLiteral("孙八"));
    QCOMPARE(FStaff->TextAt(2, 2), QStringLiteral("李四"));
    // RecNo 3 is grid row 2, where the current cell now is.
    QCOMPARE(FStaff->RecNo(), 3);
    QCOMPARE(view->currentIndex(), grid.Model()->index(2, name));
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestGrid::editGridNewRowStartsInItsFirstCell()
{
    TEditGrid grid;
    grid.SetDataSet(FStaff.get());
    // The layout puts Name first, so Name becomes the first cell of a row.
    grid.SetLayout(QStringLiteral("Name=True75\r\nCode=True60"));
    grid.View()->setCurrentIndex(grid.Model()->index(1, grid.FieldColumn(QStringLiteral("Days"))));
    FStaff->Append();
    // Appending moves the current cell to the new row 3, in its first column, whatever column was
    // current before.
    QCOMPARE(grid.View()->currentIndex(), grid.Model()->index(3, grid.FieldColumn(QStringLiteral("Name"))));
    // Cancel drops the appended record so it is not posted.
    FStaff->Cancel();
}

void TestGrid::numberCellKeepsEveryDigit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    // A null text means the editor is left untouched. An empty string is not null, so the
    // "emptied" row clears the box, which stores a null value; a lone "-" keeps the old 0.004.
    QTest::newRow("passing through") << QString() << QVariant(0.004);
    QTest::newRow("more decimals") << QStringLiteral("12.3456") << QVariant(12.3456);
    QTest::newRow("emptied") << QStringLiteral("") << QVariant();
    QTest::newRow("a lone sign keeps the value") << QStringLiteral("-") << QVariant(0.004);
}

// A spin box would show 0.004 as 0.00 and write that back when the editor closes.
void TestGrid::numberCellKeepsEveryDigit()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    TEditGrid grid;
    grid.SetDataSet(FStaff.get());
    QVERIFY(Show(grid));
    TGridView* view = grid.View();
    const QModelIndex cell = grid.Model()->index(2, grid.FieldColumn(QStringLiteral("Wage")));
    // The edit grid opens the editor of the cell it enters.
    view->setCurrentIndex(cell);
    // The editor is found by its object name among the viewport's children.
    auto* editor = view->viewport()->findChild<QLineEdit*>(QStringLiteral("NumberEditor"));
    QVERIFY(editor);
    // The editor must show every digit of 0.004.
    QCOMPARE(editor->text(), QStringLiteral("0.004"));
    if (!typed.isNull())
        editor->setText(typed);
    // Emitting commitData makes the view write the editor's text into the model without closing
    // the editor.
    emit view->itemDelegate()->commitData(editor);
    // Record 3 is grid row 2, the row of the edited cell.
    FStaff->SetRecNo(3);
    const QVariant value = FStaff->FieldByName(QStringLiteral("Wage")).Value();
    // Whether the value is null is compared first; the number is compared only when one is
    // expected.
    QCOMPARE(value.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(value.toDouble(), stored.toDouble());
}

// Provides the main function that creates the application and runs every slot.
QTEST_MAIN(TestGrid)
#include "tst_Grid.moc"
