#pragma once

#include "ReportEngine.h"
#include "ReportExport.h"

#include <QPointer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

// The progress of preparing, printing or exporting a report. Short jobs show nothing; past a few
// pages a modal dialog with "取消" appears, and the callbacks then report the user's cancel.
class TReportProgressDlg
{
public:
    // Pages made before the dialog appears.
    static constexpr int FewPages = 3;

    TReportProgressDlg(QWidget* owner, const QString& label);
    ~TReportProgressDlg();
    TReportProgressDlg(const TReportProgressDlg&) = delete;
    TReportProgressDlg& operator=(const TReportProgressDlg&) = delete;

    // False once cancelled.
    bool Step(int pagesDone, int done, int total);
    bool Cancelled() const { return FCancelled; }
    // The dialog while it shows, else nullptr.
    QProgressDialog* Dialog() const;

    TReportProgress PrepareCallback();
    TExportProgress ExportCallback();

private:
    QWidget* FOwner;
    QString FLabel;
    std::unique_ptr<QProgressDialog> FDialog;
    bool FCancelled = false;
};

// Called with each progress dialog as it appears (tests cancel through it).
using TProgressHook = std::function<void(QProgressDialog&)>;
void SetProgressHook(TProgressHook hook);
