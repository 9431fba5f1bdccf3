#pragma once

#include "AFrm.h"
#include "ReportPages.h"

#include <QSet>

class QAction;
class QComboBox;
class QLabel;
class QListView;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TPageCanvas;
class TThumbnailModel;

// Shows a prepared report one page at a time, with zoom, page navigation and optional thumbnails;
// prints and exports it. Only the pages in view are painted.
class TReportPreviewFrm : public TaFrm
{
    Q_OBJECT

public:
    enum class TZoomMode
    {
        FitWidth,
        FitPage,
        Fixed
    };

    explicit TReportPreviewFrm(TPreparedReport report, QWidget* owner = nullptr);
    ~TReportPreviewFrm() override;

    const TPreparedReport& Report() const { return FReport; }
    int PageCount() const { return int(FReport.Pages.size()); }
    // 0-based.
    int CurrentPage() const { return FCurrent; }
    void GoToPage(int index);
    void FirstPage() { GoToPage(0); }
    void PriorPage() { GoToPage(FCurrent - 1); }
    void NextPage() { GoToPage(FCurrent + 1); }
    void LastPage() { GoToPage(PageCount() - 1); }

    TZoomMode ZoomMode() const { return FZoomMode; }
    // 1.0 is the page at its real size on the screen.
    double Zoom() const { return FZoom; }
    void SetZoom(TZoomMode mode, double zoom = 1.0);
    // Pages painted so far, full size (0-based).
    const QSet<int>& PaintedPages() const { return FPainted; }

    void PrintReport();
    void ExportPdf();
    void ExportImages();
    void ExportXlsx();
    void ExportOdt();

signals:
    void PagePainted(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildToolBar();
    void ChooseZoom(int index);
    void UpdateZoom();
    void UpdateNavigation();
    void ShowThumbnails(bool show);
    void PagePaintedBy(int index);
    // The chosen file with the filter's extension added when missing; empty when cancelled.
    QString ExportFileName(const QString& caption, const QString& filter, const QString& extension) const;

    TPreparedReport FReport;
    int FCurrent = 0;
    TZoomMode FZoomMode = TZoomMode::FitWidth;
    double FZoom = 1.0;
    QSet<int> FPainted;

    TPageCanvas* FCanvas;
    QScrollArea* FScroll;
    QListView* lstThumbnails1;
    TThumbnailModel* FThumbnails;
    QToolButton* btnFirst1;
    QToolButton* btnPrior1;
    QToolButton* btnNext1;
    QToolButton* btnLast1;
    QSpinBox* edtPage1;
    QLabel* lblPageCount1;
    QComboBox* cbxZoom1;
    QAction* actThumbnails1;
};

// Prints pages first..last (0-based) on the printer, which is set to the report's paper first.
// False when the progress dialog was cancelled.
bool PrintPages(const TPreparedReport& report, QPrinter& printer, int first, int last, QWidget* owner);
// Sets the printer's paper, orientation and zero margins to those of the report's first page.
void SetPrinterPage(QPrinter& printer, const TPreparedReport& report);
