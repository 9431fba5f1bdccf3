#pragma once

#include "QxClientDataSet.h"

#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

// The progress of a long copy that runs without returning to the event loop: a modal window
// without a cancel button that appears once the work is seen to take more than a moment.
class TProgressDlg
{
public:
    TProgressDlg(QWidget* owner, const QString& label);
    ~TProgressDlg();
    TProgressDlg(const TProgressDlg&) = delete;
    TProgressDlg& operator=(const TProgressDlg&) = delete;

    // Moves the bar; the window repaints and the user's input waits.
    TCalcProgressEvent Callback();
    // The window, made at the first step.
    QProgressDialog* Dialog() const { return FDialog.get(); }

private:
    QWidget* FOwner;
    QString FLabel;
    std::unique_ptr<QProgressDialog> FDialog;
};

// Called with each progress window as it is made (tests look at it).
using TProgressDlgHook = std::function<void(QProgressDialog&)>;
void SetProgressDlgHook(TProgressDlgHook hook);
