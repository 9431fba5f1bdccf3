/*
 * Shows progress only for longer report jobs. Step makes a modal QProgressDialog once more than
 * FewPages pages are done and work still remains, feeds it the count, and turns a cancel into a
 * false result that stays false for every later call. Both callbacks capture this, so the object
 * must outlive them.
 */
#include "ReportProgressDlg.h"

#include <QProgressDialog>

namespace {

TProgressHook& ProgressHook()
{
    static TProgressHook hook;
    return hook;
}

} // namespace

void SetProgressHook(TProgressHook hook)
{
    ProgressHook() = std::move(hook);
}

TReportProgressDlg::TReportProgressDlg(QWidget* owner, const QString& label) : FOwner(owner), FLabel(label) {}

TReportProgressDlg::~TReportProgressDlg() = default;

QProgressDialog* TReportProgressDlg::Dialog() const
{
    return FDialog.get();
}

bool TReportProgressDlg::Step(int pagesDone, int done, int total)
{
    if (FCancelled)
        return false;
    // With FewPages at 3 the dialog appears on the fourth page if work remains; a job that ends at
    // page 4 of 4 never shows one.
    if (!FDialog && pagesDone > FewPages && done < total) {
        FDialog = std::make_unique<QProgressDialog>(FLabel, QStringLiteral("取消"), 0, total, FOwner);
        FDialog->setObjectName(QStringLiteral("ReportProgressDlg"));
        FDialog->setWindowTitle(QStringLiteral("请稍候"));
        FDialog->setWindowModality(Qt::ApplicationModal);
        FDialog->setMinimumDuration(0);
        FDialog->setAutoClose(false);
        FDialog->setAutoReset(false);
        FDialog->show();
        if (ProgressHook())
            ProgressHook()(*FDialog);
    }
    if (FDialog) {
        FDialog->setMaximum(total);
        // A modal progress dialog lets the events through here, so "取消" is heard.
        FDialog->setValue(done);
        FCancelled = FDialog->wasCanceled();
    }
    return !FCancelled;
}

TReportProgress TReportProgressDlg::PrepareCallback()
{
    return
        [this](int pagesDone, int rowsDone, int rowsTotal) { return Step(pagesDone, rowsDone, rowsTotal); };
}

TExportProgress TReportProgressDlg::ExportCallback()
{
    return [this](int pagesDone, int pagesTotal) { return Step(pagesDone, pagesDone, pagesTotal); };
}
