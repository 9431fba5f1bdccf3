#include "Facade.h"

#include "Company.h"
#include "CompanyInfoFrm.h"
#include "EmponListFrm.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OptionEditorFrm.h"
#include "PostmoveListFrm.h"
#include "gzAccountListFrm.h"
#include "gzAccountempFrm.h"
#include "gzEmplistFrm.h"
#include "gzRightsFrm.h"
#include "qxLib.h"

#include <QWidget>

namespace {
constexpr int CompanyInfoRight = 10000;
// A company name shorter than this many GBK bytes (four Chinese characters) is taken as unset.
constexpr int ShortCompanyName = 8;
} // namespace

void ShowNotFinished()
{
    ShowInfo(QStringLiteral("此功能尚未完成."));
}

Tmall::Tmall(QObject* owner) : QObject(owner) {}

bool Tmall::Allowed(int right)
{
    return CurrentOperator().RequireRight(right, false);
}

void Tmall::AfterLogin()
{
    if (CurrentOperator().HasRight(CompanyInfoRight) && GbkLength(Company().CompanyName) < ShortCompanyName)
        EditCompanyInfo();
}

void Tmall::ShowFeedback(bool force)
{
    if (force || KeyValues().FeedbackPrompt())
        ShowNotFinished();
}

void Tmall::AutoBackup() {}

void Tmall::EditBackupSettings()
{
    if (Allowed(10005))
        ShowNotFinished();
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
    if (Allowed(0))
        ShowNotFinished();
}

void Tmall::OpenWageAccounts()
{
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

void Tmall::OpenPieceWork()
{
    ShowNotFinished();
}

void Tmall::OpenWageSheets()
{
    if (Allowed(51))
        ShowNotFinished();
}

void Tmall::OpenWageDetails()
{
    if (Allowed(51))
        ShowNotFinished();
}

void Tmall::OpenTotalsByItem()
{
    if (Allowed(54))
        ShowNotFinished();
}

void Tmall::OpenTotalsByMonth()
{
    if (Allowed(54))
        ShowNotFinished();
}

void Tmall::OpenEmployeeList()
{
    auto* window = new TEmponListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenPostmoveList()
{
    auto* window = new TPostmoveListFrm(FMainWindow ? FMainWindow.data() : MainForm());
    window->StartUp();
}

void Tmall::OpenToolUse()
{
    ShowNotFinished();
}

void Tmall::OpenInfoList()
{
    ShowNotFinished();
}

void Tmall::OpenWelfarePay()
{
    if (Allowed(57))
        ShowNotFinished();
}

void Tmall::OpenWelfareDetails()
{
    if (Allowed(57))
        ShowNotFinished();
}
