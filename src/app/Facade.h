#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The command facade: each operation checks its right, then opens one window. A missing right shows
// the right message and nothing opens.
class Tmall : public QObject
{
    Q_OBJECT

public:
    explicit Tmall(QObject* owner = nullptr);

    // Windows open above this one.
    void SetMainWindow(QWidget* window) { FMainWindow = window; }

    virtual void AfterLogin();
    virtual void ShowFeedback(bool force);
    virtual void AutoBackup();
    virtual void EditBackupSettings();
    virtual void EditCompanyInfo();
    // "选项" with every page.
    virtual void EditOptions();
    virtual void ClearData();
    virtual void OpenWageAccounts();
    virtual void OpenAccountEmployees();
    virtual void OpenPayrollEmployees();
    virtual void EditWageRights();
    virtual void OpenPieceWork();
    virtual void OpenWageSheets();
    virtual void OpenWageDetails();
    virtual void OpenTotalsByItem();
    virtual void OpenTotalsByMonth();

    // "工具菜单设置" (right 10007); true when the window was shown, so the menu is built again.
    bool EditToolLinks();
    // "每日一贴".
    void ShowTips();
    // "关于...".
    void ShowAbout();
    // A clearing or a restore replaced the data: the program starts again once it has ended.
    bool RestartRequested() const { return FRestartRequested; }

    // "职员列表", listing the employed persons.
    void OpenEmployeeList();
    // "调职查询", listing every transfer.
    void OpenPostmoveList();
    // "合同库", listing every contract.
    void OpenContractList();
    void OpenCertificateList();
    // "考核记录", listing every assessment.
    void OpenTestList();
    // "培训记录", listing every training record.
    void OpenTrainList();
    // "培训机构" and "培训课程", listing every organisation and course.
    void OpenTrainOrganList();
    void OpenTrainCourseList();
    // "招聘项目", empty until queried, and "面试记录", listing every interview.
    void OpenZpjobList();
    void OpenApplyList();
    // "离职记录", listing every departure.
    void OpenDisbackList();
    // "休假记录", listing every leave.
    void OpenVacationList();
    // "奖惩记录", listing every reward and punishment.
    void OpenRewardList();
    // "试用记录", listing every probation.
    void OpenTrialList();
    void OpenToolUse();
    void OpenInfoList();
    void OpenWelfarePay();
    void OpenWelfareDetails();

private:
    // RequireRight without ending the caller: false after the message.
    static bool Allowed(int right);

    // Closes the main window, whose shutdown chores run, for the program to start again.
    void Restart();

    QPointer<QWidget> FMainWindow;
    bool FRestartRequested = false;
};

// Said by every command whose window is not part of the program yet.
void ShowNotFinished();

// Starts the program again with the arguments it was started with.
void RestartProgram();
