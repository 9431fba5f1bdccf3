/*
 * Displays a prepared report one page at a time and sends it to the printer or to export files.
 * TPageCanvas paints only the current page inside a scroll area, at the screen's logical DPI times
 * the zoom. TThumbnailModel renders small copies for the optional strip only when the strip asks
 * for them, and caches each one by row. Page moves go through GoToPage, which clamps the index,
 * syncs the buttons, spin box and strip, and recomputes the zoom only when the page really
 * changes. Fit modes are recomputed on every viewport resize, and printing and exports report
 * their progress through a TReportProgressDlg that may be cancelled.
 */
#include "ReportPreviewFrm.h"

#include "ProgramHome.h"
#include "ReportExport.h"
#include "ReportProgressDlg.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double MmPerInch = 25.4;
constexpr int PageMargin = 12; // pixels of grey around the page
constexpr int ThumbnailWidth = 110;
// Resolution passed to the image export; the screen and the thumbnails each work out their own
// resolution.
constexpr double ImageDotsPerInch = 150;

// One row of the zoom combo box; Zoom is used only by Fixed, because the fit modes compute their
// own factor in UpdateZoom.
struct TZoomChoice
{
    const char* Caption;
    TReportPreviewFrm::TZoomMode Mode;
    double Zoom;
};

// The order is the order of the combo rows: ChooseZoom indexes this array by the chosen row, and
// SetZoom maps a mode and factor back to a row.
constexpr TZoomChoice ZoomChoices[] = {
    {"适合宽度", TReportPreviewFrm::TZoomMode::FitWidth, 1.0},
    {"整页", TReportPreviewFrm::TZoomMode::FitPage, 1.0},
    {"50%", TReportPreviewFrm::TZoomMode::Fixed, 0.5},
    {"75%", TReportPreviewFrm::TZoomMode::Fixed, 0.75},
    {"100%", TReportPreviewFrm::TZoomMode::Fixed, 1.0},
    {"150%", TReportPreviewFrm::TZoomMode::Fixed, 1.5},
    {"200%", TReportPreviewFrm::TZoomMode::Fixed, 2.0},
};

// Falls back to 210 by 297 mm when the page carries no valid size, so every conversion below has a
// size to work with.
QSizeF PageSizeMm(const TReportPage& page)
{
    return page.Size.isValid() ? page.Size : QSizeF(210, 297);
}

// Converts millimetres to inches and then to pixels, rounding each side: 210 mm at 96 dpi is 210 /
// 25.4 * 96 ≈ 793.7, so 794 pixels.
QSize PagePixels(const TReportPage& page, double dotsPerInch)
{
    const QSizeF mm = PageSizeMm(page);
    return QSize(qRound(mm.width() / MmPerInch * dotsPerInch), qRound(mm.height() / MmPerInch * dotsPerInch));
}

// Renders one page into a white image exactly the page's pixel size at the given resolution; here
// it feeds the thumbnails.
QImage RenderPage(const TReportPage& page, double dotsPerInch)
{
    QImage image(PagePixels(page, dotsPerInch), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintPage(painter, page, dotsPerInch);
    return image;
}

// Trims the title and replaces each character that file names reject with an underscore, so
// "A/B:2" becomes "A_B_2"; a blank title gives the fixed default name instead.
QString FileTitle(const QString& title)
{
    QString name = title.trimmed();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name) {
        if (forbidden.contains(c))
            c = u'_';
    }
    return name.isEmpty() ? QStringLiteral("报表") : name;
}

} // namespace

// The one page in view, painted at the preview's zoom.
class TPageCanvas : public QWidget
{
public:
    // Holds a reference to the preview's own report rather than a copy, so it always paints what
    // the preview holds.
    TPageCanvas(const TPreparedReport& report, QWidget* parent) : QWidget(parent), FReport(report) {}

    // Called after each paint of a page that exists, with that page's index.
    std::function<void(int)> OnPainted;

    // Sizes the widget to the page plus PageMargin on every side, which lets the scroll area size
    // its scroll bars, then schedules a repaint. Index -1 is passed only for an empty report, and
    // then no page size is looked up.
    void ShowPage(int index, double dotsPerInch)
    {
        FIndex = index;
        FDotsPerInch = dotsPerInch;
        const QSize page = FReport.Pages.isEmpty() ? QSize() : PagePixels(FReport.Pages[index], dotsPerInch);
        resize(page + QSize(2 * PageMargin, 2 * PageMargin));
        update();
    }

protected:
    // Paints the dark background, a grey rectangle offset by 3 pixels as a shadow, then the white
    // paper. The page content is translated to the paper's corner and clipped to the paper, so
    // content past the page edge cannot spill onto the margin.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        // An index out of range, including -1 for an empty report, leaves only the background.
        if (FIndex < 0 || FIndex >= FReport.Pages.size())
            return;
        const TReportPage& page = FReport.Pages[FIndex];
        const QRect paper(QPoint(PageMargin, PageMargin), PagePixels(page, FDotsPerInch));
        painter.fillRect(paper.translated(3, 3), QColor(80, 80, 80));
        painter.fillRect(paper, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(paper.topLeft());
        painter.setClipRect(QRect(QPoint(), paper.size()));
        PaintPage(painter, page, FDotsPerInch);
        // Fired only after a real paint, so PaintedPages lists only pages that have been drawn on
        // screen.
        if (OnPainted)
            OnPainted(FIndex);
    }

private:
    const TPreparedReport& FReport;
    int FIndex = -1;
    double FDotsPerInch = 96;
};

// Thumbnails drawn when the strip first shows them, so a long report costs nothing until then.
class TThumbnailModel : public QAbstractListModel
{
public:
    TThumbnailModel(const TPreparedReport& report, QObject* parent)
        : QAbstractListModel(parent), FReport(report)
    {
    }

    // A flat list with one row per page and no children.
    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(FReport.Pages.size());
    }

    // Each row shows a 1-based page label centred under its thumbnail; the picture is rendered
    // only when the view asks for DecorationRole.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return QStringLiteral("第 %1 页").arg(index.row() + 1);
        if (role == Qt::DecorationRole)
            return Thumbnail(index.row());
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignHCenter | Qt::AlignTop);
        return {};
    }

private:
    // Picks the resolution that makes the page ThumbnailWidth pixels wide: for a 210 mm page that
    // is 110 / (210 / 25.4) ≈ 13.3 dpi. The result is cached by row, so each page is rendered
    // once.
    QPixmap Thumbnail(int row) const
    {
        auto found = FCache.constFind(row);
        if (found != FCache.constEnd())
            return *found;
        const TReportPage& page = FReport.Pages[row];
        const double dotsPerInch = ThumbnailWidth / (PageSizeMm(page).width() / MmPerInch);
        const QPixmap pixmap = QPixmap::fromImage(RenderPage(page, dotsPerInch));
        FCache.insert(row, pixmap);
        return pixmap;
    }

    const TPreparedReport& FReport;
    // Mutable because data() is const but fills the cache.
    mutable QHash<int, QPixmap> FCache;
};

TReportPreviewFrm::TReportPreviewFrm(TPreparedReport report, QWidget* owner)
    : TaFrm(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowCloseButtonHint),
      FReport(std::move(report))
{
    setObjectName(QStringLiteral("ReportPreviewFrm"));
    setWindowTitle(FReport.Title.isEmpty() ? QStringLiteral("打印预览")
                                           : QStringLiteral("打印预览 - %1").arg(FReport.Title));
    SetPosition(TPosition::ScreenCenter);
    SetEscapeCloses(true);
    resize(1000, 720);

    FScroll = new QScrollArea(this);
    FScroll->setObjectName(QStringLiteral("sclPage1"));
    FScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FScroll->setBackgroundRole(QPalette::Dark);
    FCanvas = new TPageCanvas(FReport, FScroll);
    FCanvas->setObjectName(QStringLiteral("pnlPage1"));
    // Forwards each paint into PagePaintedBy, which records the page and emits PagePainted.
    FCanvas->OnPainted = [this](int index) { PagePaintedBy(index); };
    FScroll->setWidget(FCanvas);
    // Resize events of the viewport drive the refitting in eventFilter.
    FScroll->viewport()->installEventFilter(this);

    FThumbnails = new TThumbnailModel(FReport, this);
    lstThumbnails1 = new QListView(this);
    lstThumbnails1->setObjectName(QStringLiteral("lstThumbnails1"));
    lstThumbnails1->setModel(FThumbnails);
    lstThumbnails1->setViewMode(QListView::IconMode);
    lstThumbnails1->setFlow(QListView::TopToBottom);
    lstThumbnails1->setWrapping(false);
    lstThumbnails1->setMovement(QListView::Static);
    lstThumbnails1->setUniformItemSizes(true);
    lstThumbnails1->setIconSize(QSize(ThumbnailWidth, ThumbnailWidth * 3 / 2));
    lstThumbnails1->setFixedWidth(ThumbnailWidth + 40);
    // The strip starts hidden; the 缩略图 action toggles it through ShowThumbnails.
    lstThumbnails1->setVisible(false);
    // Picking a thumbnail jumps to its page. UpdateNavigation blocks this signal while it moves
    // the selection itself, so the two never call each other in a loop.
    connect(lstThumbnails1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    GoToPage(current.row());
            });

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(lstThumbnails1);
    body->addWidget(FScroll, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBar();
    // BuildToolBar must run first, because the toolbar is found here by its object name.
    layout->addWidget(findChild<QToolBar*>(QStringLiteral("tlbPreview1")));
    layout->addLayout(body, 1);

    // FCurrent is already 0, so GoToPage(0) counts as no change and skips the zoom; the UpdateZoom
    // call after it sizes the canvas for the first page.
    GoToPage(0);
    UpdateZoom();
}

TReportPreviewFrm::~TReportPreviewFrm() = default;

void TReportPreviewFrm::BuildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tlbPreview1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // Both helpers create a control on the bar, give it an object name and connect its trigger to
    // a member of this form.
    auto addAction = [this, bar](const char* name, const QString& text, auto slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    auto addButton = [this, bar](const char* name, const QString& text, const QString& tip, auto slot) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setToolTip(tip);
        bar->addWidget(button);
        connect(button, &QToolButton::clicked, this, slot);
        return button;
    };

    addAction("actPrint1", QStringLiteral("打印"), &TReportPreviewFrm::PrintReport)
        ->setShortcut(QKeySequence::Print);
    bar->addSeparator();
    addAction("actExportPdf1", QStringLiteral("导出PDF"), &TReportPreviewFrm::ExportPdf);
    addAction("actExportImage1", QStringLiteral("导出图片"), &TReportPreviewFrm::ExportImages);
    addAction("actExportXlsx1", QStringLiteral("导出Excel"), &TReportPreviewFrm::ExportXlsx);
    addAction("actExportOdt1", QStringLiteral("导出ODT"), &TReportPreviewFrm::ExportOdt);
    bar->addSeparator();

    btnFirst1 =
        addButton("btnFirst1", QStringLiteral("|<"), QStringLiteral("第一页"), &TReportPreviewFrm::FirstPage);
    btnPrior1 =
        addButton("btnPrior1", QStringLiteral("<"), QStringLiteral("上一页"), &TReportPreviewFrm::PriorPage);
    edtPage1 = new QSpinBox(bar);
    edtPage1->setObjectName(QStringLiteral("edtPage1"));
    // The range is at least 1..1, so an empty report still shows page 1.
    edtPage1->setRange(1, std::max(1, PageCount()));
    // With keyboard tracking off, a typed number jumps only when editing ends, not at each digit.
    edtPage1->setKeyboardTracking(false);
    edtPage1->setMinimumWidth(64);
    bar->addWidget(edtPage1);
    // Turns the 1-based spin value into the 0-based page index.
    connect(edtPage1, &QSpinBox::valueChanged, this, [this](int page) { GoToPage(page - 1); });
    lblPageCount1 = new QLabel(QStringLiteral(" / %1 页 ").arg(PageCount()), bar);
    lblPageCount1->setObjectName(QStringLiteral("lblPageCount1"));
    bar->addWidget(lblPageCount1);
    btnNext1 =
        addButton("btnNext1", QStringLiteral(">"), QStringLiteral("下一页"), &TReportPreviewFrm::NextPage);
    btnLast1 =
        addButton("btnLast1", QStringLiteral(">|"), QStringLiteral("最后一页"), &TReportPreviewFrm::LastPage);
    bar->addSeparator();

    bar->addWidget(new QLabel(QStringLiteral(" 缩放 "), bar));
    cbxZoom1 = new QComboBox(bar);
    cbxZoom1->setObjectName(QStringLiteral("cbxZoom1"));
    for (const TZoomChoice& choice : ZoomChoices)
        cbxZoom1->addItem(QString::fromUtf8(choice.Caption));
    bar->addWidget(cbxZoom1);
    // activated fires only on the user's choice, so the setCurrentIndex calls in SetZoom do not
    // come back through ChooseZoom.
    connect(cbxZoom1, &QComboBox::activated, this, &TReportPreviewFrm::ChooseZoom);
    actThumbnails1 =
        addAction("actThumbnails1", QStringLiteral("缩略图"), &TReportPreviewFrm::ShowThumbnails);
    // Once checkable, the action's triggered signal carries the checked state, which
    // ShowThumbnails receives as show.
    actThumbnails1->setCheckable(true);
    bar->addSeparator();
    addAction("actClose1", QStringLiteral("关闭"), &TReportPreviewFrm::reject);
}

// Clamps into the page range: NextPage on the last of 5 pages asks for index 5, which is clamped
// to 4, so nothing changes. An empty report always uses 0.
void TReportPreviewFrm::GoToPage(int index)
{
    if (PageCount() == 0)
        index = 0;
    else
        index = std::clamp(index, 0, PageCount() - 1);
    // The controls are refreshed every time, but the zoom and scroll position reset only on a real
    // page change, because the fit zoom depends on that page's size.
    const bool changed = index != FCurrent;
    FCurrent = index;
    UpdateNavigation();
    if (changed) {
        UpdateZoom();
        FScroll->verticalScrollBar()->setValue(0);
    }
}

void TReportPreviewFrm::UpdateNavigation()
{
    const bool any = PageCount() > 0;
    // First and prior are enabled only past page 0; next and last only before the final page.
    btnFirst1->setEnabled(any && FCurrent > 0);
    btnPrior1->setEnabled(any && FCurrent > 0);
    btnNext1->setEnabled(any && FCurrent < PageCount() - 1);
    btnLast1->setEnabled(any && FCurrent < PageCount() - 1);
    {
        // Blocked, so that setting the value does not call GoToPage again.
        const QSignalBlocker blocker(edtPage1);
        edtPage1->setValue(FCurrent + 1);
    }
    const QModelIndex thumbnail = FThumbnails->index(FCurrent);
    // The index is invalid when there are no pages. The selection model's signals are blocked, so
    // currentChanged does not re-enter GoToPage.
    if (thumbnail.isValid() && lstThumbnails1->currentIndex() != thumbnail) {
        const QSignalBlocker blocker(lstThumbnails1->selectionModel());
        lstThumbnails1->setCurrentIndex(thumbnail);
        lstThumbnails1->scrollTo(thumbnail);
    }
}

void TReportPreviewFrm::ChooseZoom(int index)
{
    // Rows outside the zoom table are ignored.
    if (index < 0 || index >= int(std::size(ZoomChoices)))
        return;
    SetZoom(ZoomChoices[index].Mode, ZoomChoices[index].Zoom);
}

// Clamps the factor to 0.1..4.0, then selects the combo row with the same fit mode, or, for Fixed,
// the row with the same factor. A fixed factor with no row, such as 1.25, leaves the combo on its
// previous row. For fit modes the factor is replaced in UpdateZoom.
void TReportPreviewFrm::SetZoom(TZoomMode mode, double zoom)
{
    FZoomMode = mode;
    FZoom = std::clamp(zoom, 0.1, 4.0);
    for (int i = 0; i < int(std::size(ZoomChoices)); ++i) {
        const TZoomChoice& choice = ZoomChoices[i];
        if (choice.Mode == mode && (mode != TZoomMode::Fixed || qFuzzyCompare(choice.Zoom, FZoom)))
            cbxZoom1->setCurrentIndex(i);
    }
    UpdateZoom();
}

// Works in screen pixels: at zoom 1.0 a page is its size in inches times the logical DPI. Each fit
// factor is the room left inside the margins divided by that size, so a viewport 1000 pixels wide
// leaves 976 pixels for the width.
void TReportPreviewFrm::UpdateZoom()
{
    const double screenDpi = FCanvas->logicalDpiX();
    // With no pages the canvas is told to show nothing.
    if (FReport.Pages.isEmpty()) {
        FCanvas->ShowPage(-1, screenDpi);
        return;
    }
    const QSizeF mm = PageSizeMm(FReport.Pages[FCurrent]);
    QSize room = FScroll->viewport()->size() - QSize(2 * PageMargin, 2 * PageMargin);
    // A page fitted to the width is taller than the view, so the vertical scroll bar will take its room.
    if (FZoomMode == TZoomMode::FitWidth && !FScroll->verticalScrollBar()->isVisible())
        room.rwidth() -= FScroll->verticalScrollBar()->sizeHint().width();
    const double widthZoom = room.width() / (mm.width() / MmPerInch * screenDpi);
    const double heightZoom = room.height() / (mm.height() / MmPerInch * screenDpi);
    // Fit factors are floored at 0.1; in Fixed mode FZoom keeps the value set by SetZoom.
    if (FZoomMode == TZoomMode::FitWidth)
        FZoom = std::max(0.1, widthZoom);
    else if (FZoomMode == TZoomMode::FitPage)
        FZoom = std::max(0.1, std::min(widthZoom, heightZoom));
    // The canvas paints at the screen DPI times the zoom, so 1.0 shows the page at its real size.
    FCanvas->ShowPage(FCurrent, screenDpi * FZoom);
}

void TReportPreviewFrm::ShowThumbnails(bool show)
{
    // Also sets the check state, then refreshes navigation so the strip selects and scrolls to the
    // current page.
    actThumbnails1->setChecked(show);
    lstThumbnails1->setVisible(show);
    UpdateNavigation();
}

void TReportPreviewFrm::PagePaintedBy(int index)
{
    FPainted.insert(index);
    emit PagePainted(index);
}

bool TReportPreviewFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Refits only in the fit modes; a fixed zoom stays the same when the window is resized. The
    // event is always passed on.
    if (watched == FScroll->viewport() && event->type() == QEvent::Resize && FZoomMode != TZoomMode::Fixed)
        UpdateZoom();
    return TaFrm::eventFilter(watched, event);
}

void TReportPreviewFrm::keyPressEvent(QKeyEvent* event)
{
    // Page Up and Page Down always turn pages; Home and End move to the first or last page only
    // with Ctrl held, and otherwise go to the base class.
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_PageDown:
        NextPage();
        return;
    case Qt::Key_PageUp:
        PriorPage();
        return;
    case Qt::Key_Home:
        if (control) {
            FirstPage();
            return;
        }
        break;
    case Qt::Key_End:
        if (control) {
            LastPage();
            return;
        }
        break;
    default:
        break;
    }
    TaFrm::keyPressEvent(event);
}

// QPageSize gets the portrait form of the page and the orientation is set on its own: a 297 by 210
// mm page becomes 210 by 297 with Landscape. Full-page mode with zero margins puts the painter's
// origin at the paper's corner.
void SetPrinterPage(QPrinter& printer, const TPreparedReport& report)
{
    const QSizeF size = report.Pages.isEmpty() ? QSizeF(210, 297) : PageSizeMm(report.Pages.first());
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
}

// Paints each page at the printer's resolution and starts a new page before every page but the
// first. Progress counts from 1: pages 2..9 give a count of 8 and steps 1..8. A cancel aborts the
// job and returns false; otherwise the result is whether the painter finished.
bool PrintPages(const TPreparedReport& report, QPrinter& printer, int first, int last, QWidget* owner)
{
    QPainter painter;
    // If the printer cannot be opened, the user is told and nothing is printed.
    if (!painter.begin(&printer)) {
        ShowInfo(QStringLiteral("无法开始打印,请检查打印机是否可用."));
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    TReportProgressDlg progress(owner, QStringLiteral("正在打印..."));
    const int count = last - first + 1;
    for (int index = first; index <= last; ++index) {
        if (index > first)
            printer.newPage();
        PaintPage(painter, report.Pages[index], printer.resolution());
        if (!progress.Step(index - first + 1, index - first + 1, count)) {
            printer.abort();
            return false;
        }
    }
    return painter.end();
}

// Fills the dialog with the report's paper and its full page range. After acceptance the chosen
// range becomes 0-based and is limited to the report: 3..99 on a 10-page report prints indices
// 2..9. The current-page choice prints FCurrent alone.
void TReportPreviewFrm::PrintReport()
{
    if (PageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    SetPrinterPage(printer, FReport);
    printer.setDocName(FReport.Title.isEmpty() ? QStringLiteral("报表") : FReport.Title);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    dialog.setMinMax(1, PageCount());
    dialog.setFromTo(1, PageCount());
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    int first = 0;
    int last = PageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange) {
        first = std::max(printer.fromPage(), 1) - 1;
        last = std::min(printer.toPage(), PageCount()) - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = FCurrent;
    }
    // A range that starts past the last page, such as 12..99 on 10 pages, gives first 11 and last
    // 9, so nothing is printed.
    if (first <= last)
        PrintPages(FReport, printer, first, last, this);
}

QString TReportPreviewFrm::ExportFileName(const QString& caption, const QString& filter,
                                          const QString& extension) const
{
    // Suggests the cleaned title with the default extension, in the program's home directory.
    const QString suggested = QDir(ProgramHome()).filePath(FileTitle(FReport.Title) + extension);
    QString file = Prompter().SaveFileName(caption, suggested, filter);
    // The extension is added only when the chosen name has no suffix at all; a name with some
    // other suffix is kept as typed.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += extension;
    return file;
}

namespace {

// Runs one export with a progress dialog; says how it ended, and nothing when cancelled.
template <class TExport> void RunExport(QWidget* owner, const QString& file, TExport exportTo)
{
    QString error;
    TReportProgressDlg progress(owner, QStringLiteral("正在导出..."));
    // exportTo is given the dialog's export callback. A failure after a cancel stays silent,
    // because that false came from the cancel itself.
    if (exportTo(error, progress.ExportCallback()))
        ShowInfo(QStringLiteral("报表已导出到文件:\r\n%1").arg(QDir::toNativeSeparators(file)));
    else if (!progress.Cancelled())
        ShowInfo(error.isEmpty() ? QStringLiteral("导出失败.") : error);
}

} // namespace

void TReportPreviewFrm::ExportPdf()
{
    const QString file = ExportFileName(QStringLiteral("导出PDF文件"), QStringLiteral("PDF文件|*.pdf"),
                                        QStringLiteral(".pdf"));
    // No export runs when the user cancels the file dialog; the same check is made before each
    // export below.
    if (file.isEmpty())
        return;
    RunExport(this, file, [&](QString& error, const TExportProgress& progress) {
        return ::ExportPdf(FReport, file, error, progress);
    });
}

void TReportPreviewFrm::ExportImages()
{
    const QString file =
        ExportFileName(QStringLiteral("导出图片"), QStringLiteral("PNG图片|*.png|JPEG图片|*.jpg;*.jpeg"),
                       QStringLiteral(".png"));
    if (file.isEmpty())
        return;
    QStringList written;
    RunExport(this, file, [&](QString& error, const TExportProgress& progress) {
        // Images are written at ImageDotsPerInch; written receives the files produced.
        return ::ExportImages(FReport, file, ImageDotsPerInch, written, error, progress);
    });
}

void TReportPreviewFrm::ExportXlsx()
{
    const QString file = ExportFileName(QStringLiteral("导出Excel文件"), QStringLiteral("Excel文件|*.xlsx"),
                                        QStringLiteral(".xlsx"));
    if (file.isEmpty())
        return;
    RunExport(this, file, [&](QString& error, const TExportProgress& progress) {
        return ::ExportXlsx(FReport, file, error, progress);
    });
}

void TReportPreviewFrm::ExportOdt()
{
    const QString file = ExportFileName(QStringLiteral("导出OpenDocument文本"),
                                        QStringLiteral("OpenDocument文本|*.odt"), QStringLiteral(".odt"));
    if (file.isEmpty())
        return;
    RunExport(this, file, [&](QString& error, const TExportProgress& progress) {
        return ::ExportOdt(FReport, file, error, progress);
    });
}
