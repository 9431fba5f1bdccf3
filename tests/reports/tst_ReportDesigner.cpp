/*
 * Exercises the report designer form on a small list template: a page header band holding one
 * title, and an empty master band over the data set d0. initTestCase builds d0 once, as an empty
 * data set with a Name and a Salary field, together with the sources from which the designer
 * resolves fields and the u_Company variable. Each test then gets a fresh schema database for the
 * report table. Tests act through named actions, buttons and the graphics view, then read the
 * result from CurrentTemplate, the scene's selection, Modified and the undo and redo commands.
 * FPrompter supplies answers and file names in queue order and records each message.
 */
#include "DataSet.h"
#include "Database.h"
#include "ReportDesignerFrm.h"
#include "ReportStore.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// A list template: a header band and a master band over d0.
TReportTemplate ListTemplate()
{
    TReportTemplate report;
    report.Title = QStringLiteral("员工名单");
    TReportBand header;
    header.Kind = TBandKind::PageHeader;
    header.Height = 12;
    TReportObject title;
    title.Name = QStringLiteral("Title1");
    title.Rect = QRectF(0.3, 0.2, 80, 8); // off the grid
    title.Text = QStringLiteral("[u_Company]员工名单");
    header.Objects.append(title);
    TReportBand master;
    master.Kind = TBandKind::MasterData;
    master.DataSet = QStringLiteral("d0");
    master.Height = 7;
    // The header is band 0 and the master band is band 1; MasterObjects and scene references such
    // as {1, 0} depend on this order.
    report.Bands = {header, master};
    return report;
}

// Stops the whole run when the action is missing, so a renamed command cannot let a test pass
// without acting.
void Trigger(QWidget& window, const char* name)
{
    QAction* action = window.findChild<QAction*>(QLatin1String(name));
    if (!action)
        qFatal("no command %s", name);
    action->trigger();
}

QList<TReportObject> MasterObjects(const TReportDesignerFrm& designer)
{
    // Assumes the master band sits at index 1, as in ListTemplate; a test that inserts a band
    // before it indexes the bands directly instead.
    return designer.CurrentTemplate().Bands[1].Objects;
}

QString StoredTitle(int id)
{
    // Reads the title column of the report row; a missing row and a null title both give an empty
    // string.
    return Db()
        .ScalarValue(QStringLiteral("select Title from report where Id=:Id"),
                     {DBParam(QStringLiteral("Id"), id)})
        .toString();
}

} // namespace

class TestReportDesigner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void toolboxAndFieldListInsertIntoTheCurrentBand();
    void aFieldGetsItsCaptionInTheColumnHeader();
    void arrowKeysMoveAndResizeByTheGridStep_data();
    void arrowKeysMoveAndResizeByTheGridStep();
    void draggingAnObjectSnapsToTheGrid();
    void draggingABandEdgeSetsItsHeight();
    void fontSizeChangeReachesTheTemplate();
    void alignmentFollowsTheSelection_data();
    void alignmentFollowsTheSelection();
    void bandsAreAddedMovedAndRemoved();
    void pageSetupAndPreviewUseTheCurrentTemplate();
    void badExpressionShowsItsError_data();
    void badExpressionShowsItsError();
    void saveStoresTheTemplateUnderTheDefinition_data();
    void saveStoresTheTemplateUnderTheDefinition();
    void saveFailureIsShownAndKeepsTheChanges();
    void saveAsThenOpenRoundTrip();
    void openingNoTemplateKeepsTheDesign_data();
    void openingNoTemplateKeepsTheDesign();
    void closingAsksToSaveChanges_data();
    void closingAsksToSaveChanges();

private:
    std::unique_ptr<TReportDesignerFrm> NewDesigner(int id = 1);

    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    TDataSet FEmployees;
    TReportSources FSources;
};

void TestReportDesigner::initTestCase()
{
    QH_REQUIRE_ENGINE();
    // The captions are what the field tree shows beside each name, as in "工资 (Salary)", and what a
    // column header receives for the field.
    FEmployees.AddField(TFieldType::Text, QStringLiteral("Name"), 20, true, QStringLiteral("姓名"));
    FEmployees.AddField(TFieldType::Float, QStringLiteral("Salary"), 0, true, QStringLiteral("工资"));
    FEmployees.Open();
    // The sources hold a pointer to FEmployees, so it must outlive every designer built from them,
    // which it does as a member of the test object.
    FSources.DataSets = {{QStringLiteral("d0"), &FEmployees}};
    FSources.Variables = {{QStringLiteral("u_Company"), QStringLiteral("青禾公司")}};
}

void TestReportDesigner::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
}

void TestReportDesigner::cleanup()
{
    FDb.reset();
    // FPrompter is shared by every test, so it is reset after each one.
    FPrompter.Reset();
}

std::unique_ptr<TReportDesignerFrm> TestReportDesigner::NewDesigner(int id)
{
    return std::make_unique<TReportDesignerFrm>(ListTemplate(), id, FSources);
}

void TestReportDesigner::toolboxAndFieldListInsertIntoTheCurrentBand()
{
    auto designer = NewDesigner();
    // The designer starts on the master band, not on the header at index 0.
    QCOMPARE(designer->CurrentBand(), 1);
    Trigger(*designer, "actAddText1");
    auto* fields = Child<QTreeWidget>(*designer, "tvFields1");
    // Child 1 of the first top-level item is Salary, the second field added in initTestCase.
    QTreeWidgetItem* salary = fields->topLevelItem(0)->child(1);
    QCOMPARE(salary->text(0), QStringLiteral("工资 (Salary)"));
    fields->setCurrentItem(salary);
    Child<QPushButton>(*designer, "btnInsertField1")->click();

    const QList<TReportObject> objects = MasterObjects(*designer);
    QCOMPARE(objects.size(), 2);
    QCOMPARE(objects[0].Kind, TObjectKind::Text);
    QCOMPARE(objects[1].Text, QStringLiteral("[d0.Salary]"));
    // The inserted field is placed to the right of the text object, not over it.
    QVERIFY(objects[1].Rect.left() >= objects[0].Rect.right());
    QVERIFY(objects[0].Name != objects[1].Name);
    QVERIFY(designer->Modified());
    // The newest object, band 1 object 1, is left selected.
    QCOMPARE(designer->Scene()->Selection(), (QList<TObjectRef>{{1, 1}}));
}

void TestReportDesigner::aFieldGetsItsCaptionInTheColumnHeader()
{
    TReportTemplate report = ListTemplate();
    TReportBand header;
    header.Kind = TBandKind::ColumnHeader;
    TReportObject name;
    name.Text = QStringLiteral("姓名");
    name.Rect = QRectF(0, 0, 25.5, 6);
    header.Objects.append(name);
    // Inserting a column header at index 1 moves the master band to index 2, which is where the
    // designer now starts.
    report.Bands.insert(1, header);
    report.Bands[2].Objects.append(name);
    report.Bands[2].Objects[0].Text = QStringLiteral("[d0.Name]");
    TReportDesignerFrm designer(report, 1, FSources);
    QCOMPARE(designer.CurrentBand(), 2);

    auto* fields = Child<QTreeWidget>(designer, "tvFields1");
    fields->setCurrentItem(fields->topLevelItem(0)->child(1));
    Child<QPushButton>(designer, "btnInsertField1")->click();
    const QList<TReportBand> bands = designer.CurrentTemplate().Bands;
    QCOMPARE(bands[2].Objects.size(), 2);
    QCOMPARE(bands[2].Objects[1].Text, QStringLiteral("[d0.Salary]"));
    // The field lands right after the existing object, which is 25.5 mm wide, and its caption is
    // placed at the same x in the column header.
    QCOMPARE(bands[2].Objects[1].Rect.left(), 25.5);
    QCOMPARE(bands[1].Objects.size(), 2);
    QCOMPARE(bands[1].Objects[1].Text, QStringLiteral("工资"));
    QCOMPARE(bands[1].Objects[1].Rect.left(), 25.5);

    Trigger(designer, "actUndo1");
    // A single undo reverts both inserted objects, so the pair counts as one step.
    QCOMPARE(designer.CurrentTemplate(), report);
}

void TestReportDesigner::arrowKeysMoveAndResizeByTheGridStep_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<double>("step");
    // The row value is the grid combo index: 0 for a 1 mm step, 1 for a 2.5 mm step.
    QTest::newRow("1 mm") << 0 << 1.0;
    QTest::newRow("2.5 mm") << 1 << 2.5;
}

void TestReportDesigner::arrowKeysMoveAndResizeByTheGridStep()
{
    QFETCH(int, grid);
    QFETCH(double, step);
    auto designer = NewDesigner();
    Child<QComboBox>(*designer, "cbxGrid1")->setCurrentIndex(grid);
    Trigger(*designer, "actAddText1");
    const QRectF placed = MasterObjects(*designer)[0].Rect;
    auto* view = Child<QGraphicsView>(*designer, "vwPage1");

    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down);
    // Each arrow key moves by one step: with 2.5 mm the object goes from (x, y) to (x + 2.5, y +
    // 2.5).
    QCOMPARE(MasterObjects(*designer)[0].Rect, placed.translated(step, step));
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    // Shift with an arrow key resizes instead: the width grows by one step and the position stays.
    const QRectF resized(placed.topLeft() + QPointF(step, step), placed.size() + QSizeF(step, 0));
    QCOMPARE(MasterObjects(*designer)[0].Rect, resized);

    Trigger(*designer, "actUndo1");
    Trigger(*designer, "actUndo1");
    // Two undos take back the resize and the down move, leaving only the first right move.
    QCOMPARE(MasterObjects(*designer)[0].Rect, placed.translated(step, 0));
    Trigger(*designer, "actRedo1");
    Trigger(*designer, "actRedo1");
    QCOMPARE(MasterObjects(*designer)[0].Rect, resized);
    QCOMPARE(designer->Scene()->Selection(), (QList<TObjectRef>{{1, 0}}));
}

void TestReportDesigner::draggingAnObjectSnapsToTheGrid()
{
    auto designer = NewDesigner();
    designer->show();
    QVERIFY(QTest::qWaitForWindowExposed(designer.get()));
    auto* view = Child<QGraphicsView>(*designer, "vwPage1");
    const TReportObject title = designer->CurrentTemplate().Bands[0].Objects[0];
    const double top = designer->Scene()->BandTop(0);
    const QPoint grab = view->mapFromScene(QPointF(10, top + 4));
    // The grab point lies inside the title, which spans 0.3 to 80.3 across and 0.2 to 8.2 down
    // from the band top; the drop point is 5 across and 2 down from the grab.
    const QPoint drop = view->mapFromScene(QPointF(10 + 5, top + 4 + 2));

    // A click only selects, so the template is not marked modified.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, grab);
    QCOMPARE(designer->Scene()->Selection(), (QList<TObjectRef>{{0, 0}}));
    QVERIFY(!designer->Modified());
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(view->viewport(), (grab + drop) / 2);
    QTest::mouseMove(view->viewport(), drop);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, drop);

    const QRectF moved = designer->CurrentTemplate().Bands[0].Objects[0].Rect;
    QCOMPARE(moved.size(), title.Rect.size());
    // Moving (0.3, 0.2) by (5, 2) gives (5.3, 2.2); the result (5, 2) shows the position snapped
    // to the grid while the size is kept.
    QCOMPARE(moved.topLeft(), QPointF(5, 2));
    Trigger(*designer, "actUndo1");
    QCOMPARE(designer->CurrentTemplate().Bands[0].Objects[0].Rect, title.Rect);
}

void TestReportDesigner::draggingABandEdgeSetsItsHeight()
{
    auto designer = NewDesigner();
    designer->show();
    QVERIFY(QTest::qWaitForWindowExposed(designer.get()));
    auto* view = Child<QGraphicsView>(*designer, "vwPage1");
    // The master band is 7 high, so this point is its bottom edge; dragging it 5 down makes the
    // height 7 + 5 = 12.
    const double bottom = designer->Scene()->BandTop(1) + 7;
    const QPoint grab = view->mapFromScene(QPointF(100, bottom));
    const QPoint drop = view->mapFromScene(QPointF(100, bottom + 5));

    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(view->viewport(), drop);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, drop);
    QCOMPARE(designer->CurrentTemplate().Bands[1].Height, 12.0);
    QCOMPARE(designer->CurrentBand(), 1);
    // Dragging the edge also makes that band current, so its height spin box shows the new value.
    QCOMPARE(Child<QDoubleSpinBox>(*designer, "spnBandHeight1")->value(), 12.0);
}

void TestReportDesigner::fontSizeChangeReachesTheTemplate()
{
    auto designer = NewDesigner();
    designer->Scene()->SelectObjects({{0, 0}});
    auto* size = Child<QDoubleSpinBox>(*designer, "spnFontSize1");
    // 10 is the title's font size as ListTemplate leaves it.
    QCOMPARE(size->value(), 10.0);
    size->setValue(14);
    size->setValue(16);
    QCOMPARE(designer->CurrentTemplate().Bands[0].Objects[0].Font.Size, 16.0);

    // Spinning is one step to undo.
    Trigger(*designer, "actUndo1");
    QCOMPARE(designer->CurrentTemplate(), ListTemplate());
    QCOMPARE(size->value(), 10.0);
    // Undoing back to the loaded template also clears Modified.
    QVERIFY(!designer->Modified());
}

void TestReportDesigner::alignmentFollowsTheSelection_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QRectF>("first");
    QTest::addColumn<QRectF>("second");
    // The objects start at (10, 1, 30x6) and (50, 3, 20x4), selected in that order.
    QTest::newRow("left") << "actAlignLeft1" << QRectF(10, 1, 30, 6) << QRectF(10, 3, 20, 4);
    // For right, the rightmost edge is the second object's 70, so the first moves to 70 - 30 = 40.
    QTest::newRow("right") << "actAlignRight1" << QRectF(40, 1, 30, 6) << QRectF(50, 3, 20, 4);
    // For top, the topmost edge is 1, so the second rises from 3 to 1.
    QTest::newRow("top") << "actAlignTop1" << QRectF(10, 1, 30, 6) << QRectF(50, 1, 20, 4);
    // For bottom, both objects already end at 7 (1 + 6 and 3 + 4), so nothing moves.
    QTest::newRow("bottom") << "actAlignBottom1" << QRectF(10, 1, 30, 6) << QRectF(50, 3, 20, 4);
    // The size commands give the second object the first's width of 30 or height of 6, keeping its
    // position.
    QTest::newRow("same width") << "actSameWidth1" << QRectF(10, 1, 30, 6) << QRectF(50, 3, 30, 4);
    QTest::newRow("same height") << "actSameHeight1" << QRectF(10, 1, 30, 6) << QRectF(50, 3, 20, 6);
}

void TestReportDesigner::alignmentFollowsTheSelection()
{
    QFETCH(QString, command);
    QFETCH(QRectF, first);
    QFETCH(QRectF, second);
    TReportTemplate report = ListTemplate();
    TReportObject object;
    object.Rect = QRectF(10, 1, 30, 6);
    report.Bands[1].Objects.append(object);
    object.Rect = QRectF(50, 3, 20, 4);
    report.Bands[1].Objects.append(object);
    TReportDesignerFrm designer(report, 1, FSources);
    // Both objects are selected, first then second, before the command runs.
    designer.Scene()->SelectObjects({{1, 0}, {1, 1}});

    Trigger(designer, command.toLatin1().constData());
    QCOMPARE(MasterObjects(designer)[0].Rect, first);
    QCOMPARE(MasterObjects(designer)[1].Rect, second);
}

void TestReportDesigner::bandsAreAddedMovedAndRemoved()
{
    auto designer = NewDesigner();
    auto* kinds = Child<QComboBox>(*designer, "cbxBandKind1");
    // The band kind is chosen by its shown name in the combo box.
    kinds->setCurrentIndex(kinds->findText(QStringLiteral("分组页眉")));
    Child<QPushButton>(*designer, "btnAddBand1")->click();
    // The new band is placed after the master band, at index 2, and becomes current.
    QCOMPARE(designer->CurrentBand(), 2);
    auto* groupBy = Child<QLineEdit>(*designer, "edtGroupBy1");
    groupBy->setText(QStringLiteral("d0.Name"));
    // setText alone does not emit editingFinished, so the signal is emitted by hand to commit the
    // group-by text.
    emit groupBy->editingFinished();
    // Moving the band up puts the group header before the master band, which moves to index 2.
    Child<QPushButton>(*designer, "btnBandUp1")->click();

    QList<TReportBand> bands = designer->CurrentTemplate().Bands;
    QCOMPARE(bands.size(), 3);
    QCOMPARE(bands[1].Kind, TBandKind::GroupHeader);
    QCOMPARE(bands[1].GroupBy, QStringLiteral("d0.Name"));
    QCOMPARE(bands[2].Kind, TBandKind::MasterData);
    QCOMPARE(Child<QListWidget>(*designer, "lstBands1")->currentItem()->text(),
             QStringLiteral("分组页眉 (d0.Name)"));

    Child<QPushButton>(*designer, "btnRemoveBand1")->click();
    QCOMPARE(designer->CurrentTemplate().Bands.size(), 2);
    Trigger(*designer, "actUndo1");
    // One undo brings back the removed band with its kind, group-by and position.
    QCOMPARE(designer->CurrentTemplate().Bands, bands);
    // Three more undos take back the move, the group-by and the add, making four undo steps in
    // all.
    for (int step = 0; step < 3; ++step)
        Trigger(*designer, "actUndo1");
    QCOMPARE(designer->CurrentTemplate(), ListTemplate());
}

void TestReportDesigner::pageSetupAndPreviewUseTheCurrentTemplate()
{
    auto designer = NewDesigner();
    SetModalHook([](QDialog& dialog) {
        auto* paper = Child<QComboBox>(dialog, "cbxPaper1");
        paper->setCurrentIndex(paper->findData(QStringLiteral("A5")));
        Child<QRadioButton>(dialog, "rbLandscape1")->setChecked(true);
        Child<QDoubleSpinBox>(dialog, "spnMarginLeft1")->setValue(15);
        // The hook changes the paper, the orientation and the left margin, then accepts without
        // showing the dialog.
        return int(QDialog::Accepted);
    });
    Trigger(*designer, "actPageSetup1");
    SetModalHook(nullptr);
    const TPageSetup page = designer->CurrentTemplate().Page;
    QCOMPARE(page.Paper, QStringLiteral("A5"));
    QVERIFY(page.Landscape);
    // Only the left margin changed; the other three stay at 10.
    QCOMPARE(page.Margins, QMarginsF(15, 10, 10, 10));
    // Landscape A5 is 210 mm wide; taking away the 15 mm left and 10 mm right margins leaves 185.
    QCOMPARE(designer->Scene()->PrintWidth(), 210 - 25.0);

    QList<TReportTemplate> previewed;
    designer->OnPreview = [&previewed](const TReportTemplate& report) { previewed.append(report); };
    Trigger(*designer, "actPreview1");
    // Preview hands the callback exactly one template, equal to the one being designed.
    QCOMPARE(previewed, QList<TReportTemplate>{designer->CurrentTemplate()});
}

void TestReportDesigner::badExpressionShowsItsError_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // empty: the error
    QTest::newRow("field") << "actAddText1"
                           << "姓名: [d0.Name]"
                           << "姓名: [d0.Name]";
    // A field can be named by its caption as well as by its name.
    QTest::newRow("by label") << "actAddText1"
                              << "[d0.工资]"
                              << "[d0.工资]";
    QTest::newRow("variable") << "actAddText1"
                              << "[u_Company]"
                              << "[u_Company]";
    QTest::newRow("no such field") << "actAddText1"
                                   << "[d0.Age]" << QString();
    QTest::newRow("no such data set") << "actAddText1"
                                      << "[d3.Name]" << QString();
    QTest::newRow("unclosed") << "actAddText1"
                              << "[SUM(d0.Salary]" << QString();
    // The bar code tool checks its field in the same way as text does.
    QTest::newRow("bar code field") << "actAddBarcode1"
                                    << "[d0.Age]" << QString();
}

void TestReportDesigner::badExpressionShowsItsError()
{
    QFETCH(QString, tool);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    auto designer = NewDesigner();
    Trigger(*designer, tool.toLatin1().constData());
    Child<QPlainTextEdit>(*designer, "edtText1")->setPlainText(text);
    QCOMPARE(MasterObjects(*designer)[0].Text, text);

    // ShownItem is what the scene draws for band 1 object 0: the text itself, or an error text
    // when the expression does not resolve.
    const TPageItem item = designer->Scene()->ShownItem({1, 0});
    QCOMPARE(item.IsError, shown.isEmpty());
    if (shown.isEmpty())
        QVERIFY2(item.Text.contains(QStringLiteral("错误")), qPrintable(item.Text));
    else
        QCOMPARE(item.Text, shown);
}

void TestReportDesigner::saveStoresTheTemplateUnderTheDefinition_data()
{
    QTest::addColumn<bool>("deletedMeanwhile");
    QTest::newRow("row exists") << false;
    QTest::newRow("row deleted meanwhile") << true;
}

void TestReportDesigner::saveStoresTheTemplateUnderTheDefinition()
{
    QFETCH(bool, deletedMeanwhile);
    // The first report created takes id 1, so the designed report gets another id, and report 1
    // shows whether the save wrote anywhere else.
    TReportStore::NewReport(QStringLiteral("其他"), 1);
    const int id = TReportStore::NewReport(QStringLiteral("员工名单"), 1);
    auto designer = NewDesigner(id);
    Trigger(*designer, "actAddText1");
    // Deleting the row after design has started checks that the save still stores the template.
    if (deletedMeanwhile)
        TReportStore::DeleteReport(id);

    Trigger(*designer, "actSave1");
    QVERIFY(!designer->Modified());
    TReportTemplate stored;
    QString error;
    QVERIFY(TReportTemplate::FromXml(TReportStore::LoadTemplate(id), stored, error));
    QCOMPARE(stored, designer->CurrentTemplate());
    // When the row was deleted, the save creates it again with no title; either way the table ends
    // with two rows.
    QCOMPARE(StoredTitle(id), deletedMeanwhile ? QString() : QStringLiteral("员工名单"));
    QVERIFY(TReportStore::LoadTemplate(1).isEmpty());
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from report")).toInt(), 2);
}

void TestReportDesigner::saveFailureIsShownAndKeepsTheChanges()
{
    auto designer = NewDesigner();
    Trigger(*designer, "actAddText1");
    // Dropping the table makes the save fail.
    Db().Execute(QStringLiteral("drop table report"));

    Trigger(*designer, "actSave1");
    // The failed save leaves the design modified and shows a message that names the table.
    QVERIFY(designer->Modified());
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("report"), Qt::CaseInsensitive));
}

void TestReportDesigner::saveAsThenOpenRoundTrip()
{
    TReportStore::NewReport(QStringLiteral("员工名单"), 1);
    auto designer = NewDesigner(1);
    Trigger(*designer, "actAddText1");
    const TReportTemplate saved = designer->CurrentTemplate();
    const QString base = FDb->HomeDir() + QStringLiteral("/名单");
    // The queued name has no extension, and the file written has .fr3 added.
    FPrompter.FileNames.enqueue(base);
    Trigger(*designer, "actSaveAs1");
    QVERIFY(QFile::exists(base + QStringLiteral(".fr3")));
    // Save As writes only the file, so report 1 still has no template.
    QVERIFY(TReportStore::LoadTemplate(1).isEmpty());

    // This further change is one that opening the file must discard.
    Trigger(*designer, "actAddLine1");
    FPrompter.FileNames.enqueue(base + QStringLiteral(".fr3"));
    Trigger(*designer, "actOpen1");
    QCOMPARE(designer->CurrentTemplate(), saved);
    // Opening a file keeps the designer bound to report 1, so the next Save stores the opened
    // template there.
    QCOMPARE(designer->Id(), 1);

    Trigger(*designer, "actSave1");
    TReportTemplate stored;
    QString error;
    QVERIFY(TReportTemplate::FromXml(TReportStore::LoadTemplate(1), stored, error));
    QCOMPARE(stored, saved);
}

void TestReportDesigner::openingNoTemplateKeepsTheDesign_data()
{
    QTest::addColumn<QByteArray>("content");
    // Plain text, an empty file and XML of another kind are all rejected.
    QTest::newRow("text") << QByteArray("员工名单\n张三\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("other xml") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>");
}

void TestReportDesigner::openingNoTemplateKeepsTheDesign()
{
    QFETCH(QByteArray, content);
    const QString path = FDb->HomeDir() + QStringLiteral("/other.fr3");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    auto designer = NewDesigner();

    FPrompter.FileNames.enqueue(path);
    Trigger(*designer, "actOpen1");
    // The rejected file leaves the design as it was and not modified, and a message says it is not
    // a report template file.
    QCOMPARE(designer->CurrentTemplate(), ListTemplate());
    QVERIFY(!designer->Modified());
    QVERIFY2(FPrompter.LastText().contains(QStringLiteral("不是报表样式文件")),
             qPrintable(FPrompter.LastText()));
}

void TestReportDesigner::closingAsksToSaveChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("stored");
    // Yes saves and closes, No closes without saving, and Cancel keeps the window open and saves
    // nothing.
    QTest::newRow("yes") << int(TPrompter::Yes) << true << true;
    QTest::newRow("no") << int(TPrompter::No) << true << false;
    QTest::newRow("cancel") << int(TPrompter::Cancel) << false << false;
}

void TestReportDesigner::closingAsksToSaveChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, stored);
    TReportStore::NewReport(QStringLiteral("员工名单"), 1);
    auto designer = NewDesigner(1);
    designer->show();
    // Adding a rectangle makes the design modified, so closing asks whether to save.
    Trigger(*designer, "actAddRect1");

    // The queued answer replies to the save question that the close command asks.
    FPrompter.Answers.enqueue(TPrompter::Button(answer));
    Trigger(*designer, "actClose1");
    QCOMPARE(designer->isVisible(), !closes);
    QCOMPARE(TReportStore::LoadTemplate(1).isEmpty(), !stored);
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("是否保存")));
}

QTEST_MAIN(TestReportDesigner)
#include "tst_ReportDesigner.moc"
