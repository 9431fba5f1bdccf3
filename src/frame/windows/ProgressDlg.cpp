/*
 * Builds the progress window lazily at the first callback step, and passes each new window to one
 * process-wide hook before it is used.
 */
#include "ProgressDlg.h"

#include <QProgressDialog>

namespace {

// A quicker copy is over before the window could be read.
constexpr int ShowAfterMs = 1000;

TProgressDlgHook& Hook()
{
    // A function-local static, so the hook exists at first use; SetProgressDlgHook replaces it for
    // all later windows.
    static TProgressDlgHook hook;
    return hook;
}

} // namespace

void SetProgressDlgHook(TProgressDlgHook hook)
{
    Hook() = std::move(hook);
}

TProgressDlg::TProgressDlg(QWidget* owner, const QString& label) : FOwner(owner), FLabel(label) {}

TProgressDlg::~TProgressDlg() = default;

TCalcProgressEvent TProgressDlg::Callback()
{
    // The lambda captures this, so it must not be called after the TProgressDlg is gone.
    return [this](int count, int position) {
        if (!FDialog) {
            FDialog = std::make_unique<QProgressDialog>(FLabel, QString(), 0, count, FOwner);
            FDialog->setObjectName(QStringLiteral("ProgressDlg"));
            FDialog->setWindowTitle(QStringLiteral("请稍候"));
            FDialog->setWindowModality(Qt::ApplicationModal);
            FDialog->setCancelButton(nullptr);
            FDialog->setMinimumDuration(ShowAfterMs);
            if (Hook())
                Hook()(*FDialog);
        }
        // The maximum is set at each step as well; count 200 with position 50 shows a quarter of
        // the bar.
        FDialog->setMaximum(count);
        FDialog->setValue(position);
    };
}
