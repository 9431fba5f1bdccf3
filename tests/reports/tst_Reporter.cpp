/*
 * Drives the report chooser, template storage, preview, printing and export windows against a
 * schema test database. A scripted prompter supplies input, answers and file names and records the
 * texts it is shown. Hooks stand in for modal and progress dialogs. init gives each test a fresh
 * database and an operator logged in as sa. cleanup removes both hooks, drops the database and
 * resets the prompter, so nothing set in one test reaches the next. Tests queue replies, trigger
 * actions by object name, then check recorded texts, list titles, stored templates or written
 * files.
 */
#include "Company.h"
#include "DataSet.h"
#include "Database.h"
#include "Operator.h"
#include "ProjRep.h"
#include "Rep.h"
#include "RepSet.h"
#include "ReportCapture.h"
#include "ReportDesignerFrm.h"
#include "ReportEngine.h"
#include "ReportPreviewFrm.h"
#include "ReportProgressDlg.h"
#include "ReportStore.h"
#include "ReporterFrm.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"

#include <QAction>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Also records the text an input box starts with.
class TInputPrompter : public TScriptedPrompter
{
public:
    // Holds each input box's starting value in call order, captured before the scripted reply
    // overwrites it.
    QStringList Prefilled;
    bool InputText(const QString& caption, const QString& label, QString& value) override
    {
        Prefilled << value;
        return TScriptedPrompter::InputText(caption, label, value);
    }
};

QStringList ListTitles(TReporterFrm& chooser)
{
    QStringList titles;
    auto* list = Child<QListWidget>(chooser, "ListBox1");
    for (int row = 0; row < list->count(); ++row)
        titles << list->item(row)->text();
    return titles;
}

// A QVERIFY failure here returns only from this helper, so the calling test carries on after it.
void SelectTitle(TReporterFrm& chooser, const QString& title)
{
    auto* list = Child<QListWidget>(chooser, "ListBox1");
    const QList<QListWidgetItem*> found = list->findItems(title, Qt::MatchExactly);
    QVERIFY(found.size() == 1);
    list->setCurrentItem(found.first());
}

void Trigger(QWidget& window, const char* action)
{
    Child<QAction>(window, action)->trigger();
}

// A list of people over three columns, one hidden.
std::unique_ptr<TDataSet> People(int count)
{
    auto set = std::make_unique<TDataSet>();
    set->AddField(TFieldType::WideText, QStringLiteral("Name"), 20, true, QStringLiteral("姓名"));
    set->AddField(TFieldType::Integer, QStringLiteral("Age"), 0, true, QStringLiteral("年龄"));
    set->AddField(TFieldType::WideText, QStringLiteral("Secret"), 20, false, QStringLiteral("密码"));
    set->Open();
    for (int i = 0; i < count; ++i) {
        set->Append();
        set->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("员工%1").arg(i + 1));
        set->FieldByName(QStringLiteral("Age")).SetAsInteger(20 + i % 40);
        set->FieldByName(QStringLiteral("Secret")).SetAsString(QStringLiteral("x"));
        set->Post();
    }
    return set;
}

// Each A4 page holds a single text naming its page number, so page counts and order can be
// checked.
TPreparedReport NumberedPages(int count)
{
    TPreparedReport report;
    report.Title = QStringLiteral("测试");
    for (int i = 0; i < count; ++i) {
        TReportPage page;
        page.Size = QSizeF(210, 297);
        TPageItem item;
        item.Rect = QRectF(20, 20, 100, 10);
        item.Text = QStringLiteral("第%1页").arg(i + 1);
        page.Items.append(item);
        report.Pages.append(page);
    }
    return report;
}

} // namespace

class TestReporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        CurrentOperator().Clear();
        CurrentOperator().LoginId = QStringLiteral("sa");
    }
    void cleanup()
    {
        SetModalHook(nullptr);
        SetProgressHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
        FPrompter.Prefilled.clear();
    }

    void idsAreSharedByAllGroups();
    void savingDeletedDefinitionInsertsTemplateOnly();
    void variablesAndDataSetNames();
    void chooserListsTitlesOrDefault();
    void commandsNeedSelectedRow_data();
    void commandsNeedSelectedRow();
    void newRenameDelete();
    void firstNewStartsFromDefaultLayout();
    void databaseErrorKeepsList();
    void showReportsRights_data();
    void showReportsRights();
    void previewClosesChooser();
    void cancelledPreparationShowsNoPreview();
    void designLowersTopWindows_data();
    void designLowersTopWindows();
    void placement_data();
    void placement();
    void previewNavigation();
    void previewPaintsOnlyPageInView();
    void printPageRange();
    void exportsWriteChosenFile_data();
    void exportsWriteChosenFile();
    void failedExportSaysWhy();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
    TInputPrompter FPrompter;
};

void TestReporter::idsAreSharedByAllGroups()
{
    // Ids come from one sequence shared by all groups: reports 1 and 3 go to group 5, report 2 to
    // group 7. OpenGroup returns 2 and 1 for them. After opening group 7, the id field is on its
    // single report, 2.
    QCOMPARE(TRep::NewReport(QStringLiteral("甲"), 5), 1);
    QCOMPARE(TRep::NewReport(QStringLiteral("乙"), 7), 2);
    QCOMPARE(TRep::NewReport(QStringLiteral("丙"), 5), 3);
    TRepSet set;
    QCOMPARE(set.OpenGroup(5), 2);
    QCOMPARE(set.OpenGroup(7), 1);
    QCOMPARE(set.IdField->AsInteger(), 2);
}

void TestReporter::savingDeletedDefinitionInsertsTemplateOnly()
{
    const int id = TRep::NewReport(QStringLiteral("工资条"), 20001);
    // SaveTemplate after DeleteReport still stores the template under the old id, but GrpId and
    // Title stay null. TRep::Load can read it back regardless.
    TRep::DeleteReport(id);
    TReportTemplate report;
    report.Title = QStringLiteral("工资条");
    report.Bands.append(TReportBand{});
    TReportStore::SaveTemplate(id, report.ToXml());
    QCOMPARE(TReportStore::LoadTemplate(id), report.ToXml());
    QVERIFY(Db().ScalarValue(QStringLiteral("select GrpId from report where Id=%1").arg(id)).isNull());
    QVERIFY(Db().ScalarValue(QStringLiteral("select Title from report where Id=%1").arg(id)).isNull());
    TRep rep;
    rep.Load(id);
    QCOMPARE(rep.Tag(), id);
    QCOMPARE(rep.Template(), report);
}

void TestReporter::variablesAndDataSetNames()
{
    Company().CompanyName = QStringLiteral("青禾科技");
    Company().Tel.clear();
    CurrentOperator().LoginId = QStringLiteral("wang");
    TProjRep rep;
    rep.AddVariable(QString(), QStringLiteral("丢弃"));
    const auto people = People(1);
    const auto conditions = People(1);
    // Datasets are named d0, d1 in the order given. ClearDataSets removes them from Sources.
    rep.AddDataSets({people.get(), conditions.get()});
    const TReportSources& sources = rep.Sources();
    QCOMPARE(sources.Variables.size(), 6);
    QCOMPARE(sources.Variable(QStringLiteral("u_Company")), QStringLiteral("青禾科技"));
    // An empty telephone comes through as a single space.
    QCOMPARE(sources.Variable(QStringLiteral("u_Tel")), QStringLiteral(" "));
    QCOMPARE(sources.Variable(QStringLiteral("u_Operator")), QStringLiteral("wang"));
    QCOMPARE(sources.DataSet(QStringLiteral("d0")), people.get());
    QCOMPARE(sources.DataSet(QStringLiteral("d1")), conditions.get());
    rep.ClearDataSets();
    QVERIFY(!rep.Sources().DataSet(QStringLiteral("d0")));
}

void TestReporter::chooserListsTitlesOrDefault()
{
    TRep::NewReport(QStringLiteral("B 月报"), 3);
    TRep::NewReport(QStringLiteral("A 年报"), 3);
    TRep::NewReport(QStringLiteral("别组"), 4);
    TRep rep;
    TReporterFrm chooser;
    chooser.SetReper(&rep);
    chooser.SetGroupId(3);
    // Titles are listed sorted, so "A 年报" comes before "B 月报" although it was added later, and
    // group 4's report is left out. A group with no reports shows only the default entry. The
    // first row is selected either way.
    QCOMPARE(ListTitles(chooser), (QStringList{QStringLiteral("A 年报"), QStringLiteral("B 月报")}));
    QCOMPARE(Child<QListWidget>(chooser, "ListBox1")->currentRow(), 0);
    chooser.SetGroupId(9);
    QCOMPARE(ListTitles(chooser), QStringList{QStringLiteral("默认样式")});
    QCOMPARE(Child<QListWidget>(chooser, "ListBox1")->currentRow(), 0);
}

void TestReporter::commandsNeedSelectedRow_data()
{
    QTest::addColumn<QString>("command");
    for (const char* command : {"btnPreview1", "actDelete1", "actRename1", "actDesign1"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void TestReporter::commandsNeedSelectedRow()
{
    QFETCH(QString, command);
    TRep::NewReport(QStringLiteral("花名册"), 1);
    TRep rep;
    TReporterFrm chooser;
    chooser.SetReper(&rep);
    chooser.SetGroupId(1);
    // With no row selected, each command must only show the prompt. The modal hook counts any
    // dialog that opens anyway.
    Child<QListWidget>(chooser, "ListBox1")->clearSelection();
    int modals = 0;
    SetModalHook([&](QDialog&) { return ++modals, int(QDialog::Rejected); });
    if (command.startsWith(u"btn"))
        Child<QPushButton>(chooser, qPrintable(command))->click();
    else
        Trigger(chooser, qPrintable(command));
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("请先从左框列表中选中您要操作的项目.")});
    QCOMPARE(modals, 0);
    QCOMPARE(ListTitles(chooser), QStringList{QStringLiteral("花名册")});
}

void TestReporter::newRenameDelete()
{
    TRep::NewReport(QStringLiteral("花名册"), 1);
    TRep rep;
    TReporterFrm chooser;
    chooser.SetReper(&rep);
    chooser.SetGroupId(1);

    // Inputs are the names typed into input boxes and Answers the confirmation replies; both are
    // consumed in order.
    FPrompter.Inputs.enqueue(QStringLiteral("通讯录"));
    Trigger(chooser, "actNew1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("添加报表|请输入报表名称:\t\t"));
    QCOMPARE(FPrompter.Prefilled.last(), QString());
    QCOMPARE(ListTitles(chooser).size(), 2);
    QVERIFY(ListTitles(chooser).contains(QStringLiteral("通讯录")));
    QCOMPARE(Child<QListWidget>(chooser, "ListBox1")->currentItem()->text(), QStringLiteral("通讯录"));
    // A definition added beside others starts without a template.
    QVERIFY(TReportStore::LoadTemplate(2).isEmpty());

    SelectTitle(chooser, QStringLiteral("通讯录"));
    FPrompter.Inputs.enqueue(QStringLiteral("电话表"));
    Trigger(chooser, "actRename1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("修改报表标题|请输入新的报表名称:\t\t"));
    QCOMPARE(FPrompter.Prefilled.last(), QStringLiteral("通讯录"));
    QVERIFY(ListTitles(chooser).contains(QStringLiteral("电话表")));

    SelectTitle(chooser, QStringLiteral("电话表"));
    // Cancel leaves both rows in place; Ok then deletes, and the group count read back from the
    // database confirms it.
    FPrompter.Answers.enqueue(TPrompter::Cancel);
    Trigger(chooser, "actDelete1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("确定要删除电话表吗?"));
    QCOMPARE(ListTitles(chooser).size(), 2);
    FPrompter.Answers.enqueue(TPrompter::Ok);
    Trigger(chooser, "actDelete1");
    QCOMPARE(ListTitles(chooser), QStringList{QStringLiteral("花名册")});
    TRepSet set;
    QCOMPARE(set.OpenGroup(1), 1);
}

// With the group still empty, the first new report stores the reper's DefaultTemplate. In
// newRenameDelete, by contrast, a report added beside others starts empty.
void TestReporter::firstNewStartsFromDefaultLayout()
{
    const auto people = People(3);
    TRep rep;
    rep.SetCaption(QStringLiteral("员工列表"));
    rep.AddDataSets({people.get()});
    TReporterFrm chooser;
    chooser.SetReper(&rep);
    chooser.SetGroupId(1);
    FPrompter.Inputs.enqueue(QStringLiteral("我的花名册"));
    Trigger(chooser, "actNew1");
    QCOMPARE(ListTitles(chooser), QStringList{QStringLiteral("我的花名册")});
    TReportTemplate stored;
    QString error;
    QVERIFY(TReportTemplate::FromXml(TReportStore::LoadTemplate(1), stored, error));
    QCOMPARE(stored, rep.DefaultTemplate());
}

void TestReporter::databaseErrorKeepsList()
{
    TRep::NewReport(QStringLiteral("花名册"), 1);
    TRep rep;
    TReporterFrm chooser;
    chooser.SetReper(&rep);
    chooser.SetGroupId(1);
    // With the table dropped, the rename fails. The two texts are the input box and the error
    // naming the table, and the list keeps the old title.
    Db().Execute(QStringLiteral("drop table report"));
    FPrompter.Inputs.enqueue(QStringLiteral("新名"));
    Trigger(chooser, "actRename1");
    QCOMPARE(FPrompter.Texts.size(), 2);
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("report"), Qt::CaseInsensitive));
    QCOMPARE(ListTitles(chooser), QStringList{QStringLiteral("花名册")});
}

void TestReporter::showReportsRights_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("chooser");
    QTest::addColumn<bool>("design");
    QTest::newRow("none") << QString() << false << false;
    QTest::newRow("design only") << QStringLiteral(",10003,") << false << false;
    QTest::newRow("print") << QStringLiteral(",10002,") << true << false;
    QTest::newRow("print and design") << QStringLiteral(",10002,10003,") << true << true;
}

// The chooser opens only when rights contain ,10002,; otherwise the rights message is shown once
// and nothing opens. Inside the chooser, the four editing actions are enabled only when ,10003, is
// present as well.
void TestReporter::showReportsRights()
{
    QFETCH(QString, rights);
    QFETCH(bool, chooser);
    QFETCH(bool, design);
    CurrentOperator().LoginId = QStringLiteral("wang");
    CurrentOperator().Rights = rights;
    const auto people = People(2);
    int shown = 0;
    QList<bool> enabled;
    SetModalHook([&](QDialog& dialog) {
        ++shown;
        if (dialog.objectName() == u"ReporterFrm") {
            for (const char* name : {"actNew1", "actDelete1", "actRename1", "actDesign1"})
                enabled << Child<QAction>(dialog, name)->isEnabled();
        }
        return int(QDialog::Rejected);
    });
    TProjRep::ShowReports({people.get()}, 1, QStringLiteral("员工列表"));
    QCOMPARE(shown, chooser ? 1 : 0);
    if (!chooser) {
        QCOMPARE(FPrompter.Texts,
                 QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(10002).\t")});
        return;
    }
    QVERIFY(FPrompter.Texts.isEmpty());
    QCOMPARE(enabled, QList<bool>(4, design));
}

void TestReporter::previewClosesChooser()
{
    const auto people = People(60);
    QStringList windows;
    int pages = 0;
    QString firstText;
    // The hook acts as the user. In the chooser it double-clicks the first row, which must lead to
    // the preview; it returns dialog.result() so that whatever the double-click set is passed on.
    SetModalHook([&](QDialog& dialog) {
        windows << dialog.objectName();
        if (auto* preview = qobject_cast<TReportPreviewFrm*>(&dialog)) {
            pages = preview->PageCount();
            for (const TPageItem& item : preview->Report().Pages.first().Items)
                firstText += item.Text + u'|';
            return int(QDialog::Rejected);
        }
        QListWidget* list = Child<QListWidget>(dialog, "ListBox1");
        emit list->itemDoubleClicked(list->item(0));
        return dialog.result();
    });
    TProjRep::ShowReports({people.get()}, 1, QStringLiteral("员工列表"));
    QCOMPARE(windows, (QStringList{QStringLiteral("ReporterFrm"), QStringLiteral("ReportPreviewFrm")}));
    // Sixty people need at least two pages. The first page holds the caption and the first name,
    // and the hidden field's caption must not appear.
    QVERIFY(pages >= 2);
    QVERIFY(firstText.contains(QStringLiteral("员工列表")));
    QVERIFY(firstText.contains(QStringLiteral("员工1|")));
    QVERIFY(!firstText.contains(QStringLiteral("密码")));
}

void TestReporter::cancelledPreparationShowsNoPreview()
{
    const auto people = People(2000);
    TRep rep;
    rep.AddDataSets({people.get()});
    int progressDialogs = 0;
    // The first progress dialog is cancelled at once. Exactly one must appear, and no preview may
    // follow.
    SetProgressHook([&](QProgressDialog& dialog) {
        ++progressDialogs;
        dialog.cancel();
    });
    int previews = 0;
    SetModalHook([&](QDialog&) { return ++previews, int(QDialog::Rejected); });
    rep.Preview(TRep::DefaultReportId);
    QCOMPARE(progressDialogs, 1);
    QCOMPARE(previews, 0);
}

void TestReporter::designLowersTopWindows_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("closed") << false;
    QTest::newRow("failed") << true;
}

void TestReporter::designLowersTopWindows()
{
    QFETCH(bool, fails);
    const int id = TRep::NewReport(QStringLiteral("花名册"), 1);
    QWidget topWindow(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    topWindow.show();
    const auto people = People(2);
    TRep rep;
    rep.AddDataSets({people.get()});
    bool lowered = false;
    int designerId = -1;
    // The hook checks that the designer got the requested id and that the stays-on-top window has
    // lost its flag while the designer runs. In the failed row it throws.
    SetModalHook([&](QDialog& dialog) {
        auto* designer = qobject_cast<TReportDesignerFrm*>(&dialog);
        designerId = designer ? designer->Id() : -1;
        lowered = !topWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (fails)
            throw EDatabaseError(QStringLiteral("失败"));
        return int(QDialog::Rejected);
    });
    try {
        rep.Design(id);
        QVERIFY(!fails);
    } catch (const EDatabaseError&) {
        QVERIFY(fails);
    }
    // Whether the designer closes or throws, the top window must get its flag back and stay
    // visible.
    QCOMPARE(designerId, id);
    QVERIFY(lowered);
    QVERIFY(topWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(topWindow.isVisible());
}

void TestReporter::placement_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    // Worked from the rows for this 300 by 400 size, the window goes at the pointer minus (150,
    // 100): (500, 300) becomes (350, 200). If that would pass the right or bottom edge, it is
    // centred: (1366 - 300) / 2 = 533 and (768 - 400) / 2 = 184. If it would start left of or
    // above the screen, it is moved to 10. The second screen applies the same rule in its own
    // coordinates.
    const QRect screen(0, 0, 1366, 768);
    const QSize size(300, 400);
    QTest::newRow("near pointer") << QPoint(500, 300) << size << screen << QPoint(350, 200);
    QTest::newRow("no room below") << QPoint(500, 600) << size << screen << QPoint(533, 184);
    QTest::newRow("no room right") << QPoint(1300, 300) << size << screen << QPoint(533, 184);
    QTest::newRow("left of screen") << QPoint(20, 300) << size << screen << QPoint(10, 200);
    QTest::newRow("above screen") << QPoint(500, 40) << size << screen << QPoint(350, 10);
    QTest::newRow("taller than screen") << QPoint(500, 100) << QSize(300, 900) << screen << QPoint(533, -132);
    QTest::newRow("second screen") << QPoint(1866, 300) << size << QRect(1366, 0, 1366, 768)
                                   << QPoint(1716, 200);
}

void TestReporter::placement()
{
    QFETCH(QPoint, pointer);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(ChooserPlacement(pointer, size, screen), expected);
}

void TestReporter::previewNavigation()
{
    TReportPreviewFrm preview(NumberedPages(5));
    auto* next = Child<QToolButton>(preview, "btnNext1");
    auto* prior = Child<QToolButton>(preview, "btnPrior1");
    auto* page = Child<QSpinBox>(preview, "edtPage1");
    // CurrentPage is zero-based while the page box is one-based: setting the box to 3 shows index
    // 2, and its maximum is the page count, 5.
    QCOMPARE(preview.CurrentPage(), 0);
    QVERIFY(!prior->isEnabled());
    next->click();
    QCOMPARE(preview.CurrentPage(), 1);
    QCOMPARE(page->value(), 2);
    Child<QToolButton>(preview, "btnLast1")->click();
    QCOMPARE(preview.CurrentPage(), 4);
    QVERIFY(!next->isEnabled());
    page->setValue(3);
    QCOMPARE(preview.CurrentPage(), 2);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    QCOMPARE(preview.CurrentPage(), 1);
    Child<QToolButton>(preview, "btnFirst1")->click();
    QCOMPARE(preview.CurrentPage(), 0);
    QCOMPARE(page->maximum(), 5);
}

void TestReporter::previewPaintsOnlyPageInView()
{
    // Each grab renders the widget. PaintedPages must gain only the page in view: 0 first, then 39
    // after LastPage, and none of the pages in between.
    TReportPreviewFrm preview(NumberedPages(40));
    preview.show();
    preview.grab();
    QCOMPARE(preview.PaintedPages(), QSet<int>{0});
    preview.LastPage();
    preview.grab();
    QCOMPARE(preview.PaintedPages(), (QSet<int>{0, 39}));
}

void TestReporter::printPageRange()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    TReportPreviewFrm preview(NumberedPages(5));
    // The hook fills in the print dialog's printer as a user would: PDF output to a file and pages
    // 2 to 4, which gives three pages.
    SetModalHook([&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        if (!print)
            return int(QDialog::Rejected);
        QPrinter* printer = print->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 4);
        return int(QDialog::Accepted);
    });
    Trigger(preview, "actPrint1");
    QCOMPARE(PdfPageCount(file), 3);
}

void TestReporter::exportsWriteChosenFile_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // A chosen name without a suffix gets the format's own, and one that already has it is kept.
    // Image export writes one file per page, so the second page's 报表_2.png is checked.
    QTest::newRow("pdf") << "actExportPdf1"
                         << "报表"
                         << "报表.pdf";
    QTest::newRow("png") << "actExportImage1"
                         << "报表.png"
                         << "报表_2.png";
    QTest::newRow("xlsx") << "actExportXlsx1"
                          << "报表.xlsx"
                          << "报表.xlsx";
    QTest::newRow("odt") << "actExportOdt1"
                         << "报表"
                         << "报表.odt";
}

// The chosen name gets the format's extension when it has none.
void TestReporter::exportsWriteChosenFile()
{
    QFETCH(QString, action);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QTemporaryDir dir;
    TReportPreviewFrm preview(NumberedPages(2));
    // The queued path is what the save dialog returns.
    FPrompter.FileNames.enqueue(dir.filePath(chosen));
    Trigger(preview, qPrintable(action));
    QVERIFY(QFileInfo(dir.filePath(written)).size() > 0);
    QVERIFY(FPrompter.LastText().startsWith(QStringLiteral("\r\n报表已导出到文件:")));
}

void TestReporter::failedExportSaysWhy()
{
    QTemporaryDir dir;
    TReportPreviewFrm preview(NumberedPages(2));
    // The missing folder makes the export fail. The last text must name the file without claiming
    // an export, and no file may be left behind.
    FPrompter.FileNames.enqueue(dir.filePath(QStringLiteral("没有的目录/报表.pdf")));
    Trigger(preview, "actExportPdf1");
    QCOMPARE(FPrompter.Texts.size(), 2);
    QVERIFY(!FPrompter.LastText().contains(QStringLiteral("已导出")));
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("报表.pdf")));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("没有的目录/报表.pdf"))));
}

QTEST_MAIN(TestReporter)
#include "tst_Reporter.moc"
