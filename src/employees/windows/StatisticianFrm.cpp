/*
 * Shows employee counts per item of a list window, both as a grid and as a pie chart.
 * SetSourceList hands the list to FCount, fills ListBox1 with the items FCount reports and counts
 * the first one. Each click on an item calls ShowCount, which recounts into FCount's data set, the
 * one the grid displays, and rebuilds the pie slices from the same rows. ChartPicture draws the
 * chart to a pixmap for copying and saving, while PrintChart draws it straight onto the printer
 * page.
 */
#include "StatisticianFrm.h"

#include "AgecountFrm.h"
#include "DBGrid.h"
#include "EmployeeList.h"
#include "ProgramHome.h"
#include "ProjRep.h"
#include "ToolBar.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPieSeries>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

TStatisticianFrm::TStatisticianFrm(QWidget* owner) : TWinFrm(owner)
{
    setObjectName(QStringLiteral("StatisticianFrm"));
    setWindowTitle(QStringLiteral("统计"));
    resize(800, 520);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is never given another data set, so it always shows whatever the last CountBy left
    // in FCount's result.
    DBGrid1->SetDataSet(&FCount.DataSet());
    DBGrid1->SetLayoutId(14);
    DBGrid1->SetIndicator(true);
    DBGrid1->SetFooterText(QStringLiteral("Itm"), QStringLiteral("合计:"));
    // The footer labels the item column and sums Cnt, which gives the total number of employees
    // counted.
    DBGrid1->SetFooterSum(QStringLiteral("Cnt"), QStringLiteral("0."));

    PrintAction1 = NewAction("PrintAction1", QStringLiteral("打印..."), [this] {
        // Prints the count table with the grid's current columns, through report group
        // ReportGroup.
        TProjRep::ShowReports({&FCount.DataSet()}, ReportGroup, windowTitle(), this,
                              TProjRep::GridColumns(*DBGrid1));
    });
    PrintChartAction1 = NewAction("PrintChartAction1", QStringLiteral("打印图片"), [this] { PrintChart(); });
    SaveChartAction1 = NewAction("SaveChartAction1", QStringLiteral("保存图片..."), [this] { SaveChart(); });
    CopyChartAction1 = NewAction("CopyChartAction1", QStringLiteral("复制图片"),
                                 [this] { QApplication::clipboard()->setPixmap(ChartPicture()); });
    SetupAction1 = NewAction("SetupAction1", QStringLiteral("设置"), [this] { EditAgeBands(); });
    ExitAction1 = NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); });

    auto* items = new QTabWidget(this);
    items->setObjectName(QStringLiteral("PageControl1"));
    ListBox1 = new QListWidget(items);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setStyleSheet(QStringLiteral("QListWidget::item { height: 20px; }"));
    items->addTab(ListBox1, QStringLiteral("统计项目"));
    // itemClicked fires only on clicks, so moving the current row with the keyboard does not
    // recount.
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ShowCount(); });

    // Chart1 must exist before it becomes PageControl2's second tab. Likewise DBGrid1 and the
    // actions must exist before BuildToolBar puts them on the toolbar.
    BuildChart();
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // The tab text stays empty until ShowCount names it after the counted item.
    PageControl2->addTab(DBGrid1, QString());
    PageControl2->addTab(Chart1, QStringLiteral("图示"));

    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->addWidget(items);
    splitter->addWidget(PageControl2);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({160, 640});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildToolBar());
    layout->addWidget(splitter, 1);
}

TStatisticianFrm::~TStatisticianFrm()
{
    // Members such as FCount are destroyed before the base class deletes child widgets, so the
    // grid would outlive the data set it points at. Detaching it here prevents that.
    DBGrid1->SetDataSet(nullptr);
}

void TStatisticianFrm::BuildChart()
{
    // FSeries is kept so ShowCount can refill it. The chart takes ownership of the series, and the
    // view takes ownership of the chart.
    FSeries = new QPieSeries();
    FSeries->setObjectName(QStringLiteral("Series1"));
    auto* chart = new QChart();
    chart->addSeries(FSeries);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setFont(DefaultFormFont());
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(DefaultFormFont());
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
}

QWidget* TStatisticianFrm::BuildToolBar()
{
    auto* bar = new TToolBar(this);
    bar->AddDropDown(
        "btnExport1", QStringLiteral("导出"),
        {DBGrid1->ActionExport2Excel(), DBGrid1->ActionExport2Html(), SaveChartAction1, CopyChartAction1});
    bar->AddDropDown("btnPrint1", QStringLiteral("打印"), {PrintAction1, PrintChartAction1});
    bar->addAction(SetupAction1);
    bar->addSeparator();
    bar->addAction(ExitAction1);
    return bar;
}

void TStatisticianFrm::SetSourceList(TEmployeeList& list)
{
    FCount.SetSourceSet(&list);
    QStringList items;
    FCount.ListItems(items);
    ListBox1->clear();
    ListBox1->addItems(items);
    // With no items, nothing is counted and the pie keeps whatever slices an earlier count left.
    if (ListBox1->count() == 0)
        return;
    // setCurrentRow does not emit itemClicked, hence the explicit ShowCount.
    ListBox1->setCurrentRow(0);
    ShowCount();
}

void TStatisticianFrm::ShowCount()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    FCount.CountBy(name);
    FSeries->clear();
    const TDataSet& result = FCount.DataSet();
    // Column positions are read from FCount's fields on each count rather than assumed.
    const int itm = FCount.ItemField->Index();
    const int cnt = FCount.CountField->Index();
    const int rate = FCount.RateFld->Index();
    // Neighbouring slices get clearly different colours, as the theme's shades of one hue do not.
    static const QList<QColor> colours{
        QColor(0xE0, 0x4F, 0x4F), QColor(0x4F, 0x9D, 0xE0), QColor(0xF2, 0xB1, 0x34),
        QColor(0x5C, 0xB8, 0x5C), QColor(0x9B, 0x6F, 0xD0), QColor(0x3F, 0xC1, 0xC9),
        QColor(0xF0, 0x7F, 0x3C), QColor(0x8C, 0x8C, 0x8C), QColor(0xD9, 0x6F, 0xB5),
        QColor(0x2E, 0x6E, 0x9E), QColor(0xA6, 0xA6, 0x3A), QColor(0x8B, 0x4A, 0x3A)};
    // The total only decides which slices get labels. For example, with a total of 200, a slice of
    // 5 (2.5%) is unlabelled and one of 6 (3%) is labelled. A total of 0 hides every label and
    // avoids dividing by zero.
    const double total = FCount.DataSet().Sum(*FCount.CountField);
    for (int row = 0; row < result.RecordCount(); ++row) {
        const double value = result.ValueAt(cnt, row).toDouble();
        // The slice label reads item, count with 人, then rate text; item A with count 12 and rate
        // R gives "A 12人 R".
        QPieSlice* slice = FSeries->append(
            QStringLiteral("%1 %2人 %3")
                .arg(result.TextAt(itm, row), result.TextAt(cnt, row), result.TextAt(rate, row)),
            value);
        // Colours cycle through the 12-entry list, so row 12 reuses the first colour.
        slice->setBrush(colours[row % colours.size()]);
        // Labels of thin slices would only overlap; the legend still names every slice.
        slice->setLabelVisible(total > 0 && value / total >= 0.03);
    }
    // The item name also becomes the print document name and the default file name, because
    // PrintChart and SaveChart read the chart title.
    Chart1->chart()->setTitle(name);
    PageControl2->setTabText(0, name);
}

void TStatisticianFrm::EditAgeBands()
{
    // Only the bands change here; the shown count is not redone, so the new bands apply from the
    // next ShowCount.
    TAgecountFrm editor(this);
    ExecModal(editor);
}

QPixmap TStatisticianFrm::ChartPicture() const
{
    // A new QPixmap's contents are undefined, so it is filled white before the view is rendered
    // into it.
    QPixmap picture(Chart1->size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    Chart1->render(&painter);
    return picture;
}

void TStatisticianFrm::PrintChart()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Chart1->chart()->title());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    QPainter painter;
    // If the printer cannot be opened, nothing is printed and no message is shown.
    if (!painter.begin(&printer))
        return;
    const QRect page = painter.viewport();
    QSize size = Chart1->size();
    // The on-screen size is scaled to fit the page while keeping its aspect ratio. An 800x400 view
    // on a 4800x6800 page becomes 4800x2400 at the page's top left, and setWindow maps widget
    // coordinates onto that area.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(Chart1->rect());
    Chart1->render(&painter);
}

void TStatisticianFrm::SaveChart()
{
    QString path = Prompter().SaveFileName(QStringLiteral("保存图片"), HomeFile(Chart1->chart()->title()),
                                           QStringLiteral("PNG图片(*.png)|*.png"));
    if (path.isEmpty())
        return;
    // A name without a suffix gets .png. A name with another suffix, such as .jpg, is kept as
    // typed but is still written as PNG.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    // A failed save is reported with the path in the platform's separators.
    if (!ChartPicture().save(path, "PNG"))
        ShowInfo(QStringLiteral("图片未能保存到: %1").arg(QDir::toNativeSeparators(path)));
}
