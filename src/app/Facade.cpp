/*
 * Carries out the program's menu and desktop commands. Most of them first pass an operator right
 * through Allowed, which shows the refusal and returns false. They then open a window parented to
 * the main window given to SetMainWindow, or to MainForm() when none was given or it has been
 * destroyed. Windows made with new are shown without waiting and belong to that parent, while
 * dialogs run modally on the stack. ClearData and a backup restore set FRestartRequested and close
 * the main window. From then on AutoBackup does nothing.
 */
#include "Facade.h"

#include "ApplyListFrm.h"
#include "Backup.h"
#include "BeneItemEditFrm.h"
#include "BenepayDetailsFrm.h"
#include "BenepayListFrm.h"
#include "CertificateListFrm.h"
#include "ClearDataFrm.h"
#include "Company.h"
#include "CompanyInfoFrm.h"
#include "ContractListFrm.h"
#include "DisbackListFrm.h"
#include "EmponListFrm.h"
#include "FeedbackFrm.h"
#include "FrmBackup.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OptionEditorFrm.h"
#include "PostmoveListFrm.h"
#include "ProgressDlg.h"
#include "RewardListFrm.h"
#include "TestListFrm.h"
#include "TipsFrm.h"
#include "ToolsFrm.h"
#include "TooluseListFrm.h"
#include "TrainCourseListFrm.h"
#include "TrainListFrm.h"
#include "TrainOrganListFrm.h"
#include "TrialListFrm.h"
#include "VacationListFrm.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"
#include "ZpjobListFrm.h"
#include "aboutFrm.h"
#include "gzAccountListFrm.h"
#include "gzAccountableEmpFrm.h"
#include "gzAccountableFrm.h"
#include "gzAccountempFrm.h"
#include "gzEmpEditFrm.h"
#include "gzEmplistFrm.h"
#include "gzJJDailyFrm.h"
#include "gzRightsFrm.h"
#include "gzTotalByItemFrm.h"
#include "gzTotalByMonthFrm.h"
#include "qxLib.h"

#include <QCoreApplication>
#include <QProcess>
#include <QWidget>

namespace {
constexpr int CompanyInfoRight = 10000;
constexpr int BackupRight = 10005;
constexpr int ToolLinksRight = 10007;
// A company name shorter than this many GBK bytes (four Chinese characters) is taken as unset.
constexpr int ShortCompanyName = 8;
} // namespace

void ShowNotFinished()
{
    ShowInfo(QStringLiteral("此功能尚未完成."));
}

void RestartProgram()
{
    // Starts a new detached process of the same executable. mid(1) drops the program path that
    // arguments() holds first, so only the user's arguments are passed again.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
}

Tmall::Tmall(QObject* owner) : QObject(owner) {}

bool Tmall::Allowed(int right)
{
    return CurrentOperator().RequireRight(right, false);
}

void Tmall::AfterLogin()
{
    // Only an operator with the company-information right is asked, and only while the name is
    // short. A name of three Chinese characters is 6 GBK bytes, below 8, so the editor opens; four
    // characters make 8 bytes and it does not.
    if (CurrentOperator().HasRight(CompanyInfoRight) && GbkLength(Company().CompanyName) < ShortCompanyName)
        EditCompanyInfo();
    // The tip shows only when the stored option asks for it.
    if (KeyValues().DailyTipPrompt())
        ShowTips();
}

void Tmall::ShowFeedback(bool force)
{
    // force comes from the help menu's feedback item, which shows the form whatever the stored
    // prompt option says.
    if (force || KeyValues().FeedbackPrompt())
        ShowFeedbackForm(FMainWindow);
}

void Tmall::AutoBackup()
{
    // The day's backup keeps what the database held before a clearing or a restore.
    if (FRestartRequested)
        return;
    // The progress dialog has no parent and lives only for this call; its callback is handed to
    // the backup routine.
    TProgressDlg progress(nullptr, QStringLiteral("正在备份数据库..."));
    ::AutoBackup(QDate::currentDate(), progress.Callback());
}

void Tmall::EditBackupSettings()
{
    if (!Allowed(BackupRight))
        return;
    TFrmBackup dialog(FMainWindow);
    RBackup settings;
    settings.Load();
    dialog.ShowSettings(settings);
    ExecModal(dialog);
    if (dialog.Restored()) {
        // The kept settings written back at the end come from the restored database.
        WorkingData().Load();
        // Closing the main window lets the program come up again on the restored data.
        Restart();
    }
}

void Tmall::EditCompanyInfo()
{
    if (Allowed(CompanyInfoRight))
        EditCompany(Company(), false, FMainWindow);
}

void Tmall::EditOptions()
{
    ::EditOptions(TOptionEditorFrm::AllPages, FMainWindow);
}

void Tmall::ClearData()
{
    // Only an accepted dialog leads on to the notice and the restart.
    if (!Allowed(0))
        return;
    TClearDataFrm dialog(FMainWindow);
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    ShowInfo(QStringLiteral("操作已完成,软件将需要重新启动!"));
    Restart();
}

void Tmall::Restart()
{
    // The flag is set before the close, so anything that reads it while the window shuts down sees
    // the request. When the main window is already destroyed, the QPointer is null and only the
    // flag is set.
    FRestartRequested = true;
    if (FMainWindow)
        FMainWindow->close();
}

bool Tmall::EditToolLinks()
{
    // Returns false on refusal, so the caller leaves the tools menu alone. It returns true once
    // the dialog has closed, whatever was done in it.
    if (!Allowed(ToolLinksRight))
        return false;
    TToolsFrm window(FMainWindow);
    ExecModal(window);
    return true;
}

void Tmall::ShowTips()
{
    ::ShowTips(FMainWindow);
}

void Tmall::ShowAbout()
{
    ::ShowAbout(FMainWindow);
}

void Tmall::OpenWageAccounts()
{
    // Non-modal: the list window is created with new, shown, and deleted along with its parent
    // widget.
    if (Allowed(TgzAccountListFrm::EditRight))
        (new TgzAccountListFrm(FMainWindow ? FMainWindow.data() : MainForm()))->show();
}

void Tmall::OpenAccountEmployees()
{
    if (Allowed(TgzAccountempFrm::EditRight))
        (new TgzAccountempFrm(FMainWindow ? FMainWindow.data() : MainForm()))->show();
}

void Tmall::OpenPayrollEmployees()
{
    if (Allowed(TgzEmpEditFrm::EditRight))
        (new TgzEmplistFrm(FMainWindow ? FMainWindow.data() : MainForm()))->show();
}

void Tmall::EditWageRights()
{
    if (Allowed(TgzRightsFrm::EditRight))
        TgzRightsFrm::Execute(FMainWindow);
}

// Opens without any right check.
void Tmall::OpenPieceWork()
{
    (new TgzJJDailyFrm(FMainWindow ? FMainWindow.data() : MainForm()))->show();
}

void Tmall::OpenWageSheets()
{
    // Both wage sheet windows require right 51.
    if (Allowed(51))
        TgzAccountableFrm::Open(FMainWindow ? FMainWindow.data() : MainForm());
}

void Tmall::OpenWageDetails()
{
    if (Allowed(51))
        TgzAccountableEmpFrm::Open(0, FMainWindow ? FMainWindow.data() : MainForm());
}

void Tmall::OpenTotalsByItem()
{
    // Both totals windows require right 54.
    if (Allowed(54))
        TgzTotalByItemFrm::Open(FMainWindow ? FMainWindow.data() : MainForm());
}

void Tmall::OpenTotalsByMonth()
{
    if (Allowed(54))
        (new TgzTotalByMonthFrm(FMainWindow ? FMainWindow.data() : MainForm()))->show();
}

void Tmall::OpenEmployeeList()
{
    // The personnel lists start through StartUp rather than show(), and none of them checks a
    // right here.
    auto* window = new TEmponListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenPostmoveList()
{
    auto* window = new TPostmoveListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenContractList()
{
    auto* window = new TContractListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenCertificateList()
{
    auto* window = new TCertificateListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenTestList()
{
    auto* window = new TTestListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenTrainList()
{
    auto* window = new TTrainListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenTrainOrganList()
{
    (new TTrainOrganListFrm(FMainWindow ? FMainWindow.data() : MainForm()))->StartUp();
}

void Tmall::OpenTrainCourseList()
{
    (new TTrainCourseListFrm(FMainWindow ? FMainWindow.data() : MainForm()))->StartUp();
}

void Tmall::OpenZpjobList()
{
    (new TZpjobListFrm(FMainWindow ? FMainWindow.data() : MainForm()))->show();
}

void Tmall::OpenApplyList()
{
    auto* window = new TApplyListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenDisbackList()
{
    auto* window = new TDisbackListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenVacationList()
{
    auto* window = new TVacationListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenRewardList()
{
    auto* window = new TRewardListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenTrialList()
{
    auto* window = new TTrialListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

// Opens the tool-use list in its Articles mode.
void Tmall::OpenToolUse()
{
    (new TTooluseListFrm(TTooluseListFrm::Articles, FMainWindow ? FMainWindow.data() : MainForm()))->show();
}

void Tmall::OpenInfoList()
{
    ShowBeneItemList(FMainWindow ? FMainWindow.data() : MainForm());
}

void Tmall::OpenWelfarePay()
{
    // Both welfare windows require right 57.
    if (Allowed(57))
        (new TBenepayListFrm(FMainWindow ? FMainWindow.data() : MainForm()))->show();
}

void Tmall::OpenWelfareDetails()
{
    if (Allowed(57))
        (new TBenepayDetailsFrm(FMainWindow ? FMainWindow.data() : MainForm()))->show();
}
