#pragma once

#include "gzAccountSet.h"
#include "gzAccountTabsFrm.h"
#include "gzMonthSet.h"

#include <QList>

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class TComboBox;
class TEdit;
class TgzGrid;
struct REmployee;

// "工资表": the wage sheet of one month, one tab per active wage account. The maker edits an
// unlocked sheet (formula items computed as he types), locks it, and an operator with right 48
// checks it. In dialog form ("导入...") the same class chooses employees for the sheet that opened it.
class TgzAccountableFrm : public TgzAccountTabsFrm
{
    Q_OBJECT

public:
    static constexpr int EditRight = 46;
    static constexpr int DeleteRight = 47;
    static constexpr int CheckRight = 48;
    // Layout ids and report groups are per account: the account's Id is added.
    static constexpr int LayoutBase = 20000;
    static constexpr int ReportGroupBase = 20000;

    enum TViewState
    {
        Closed = 0,
        Browsing = 1,
        Modified = 2,
        ReadOnly = 3,
        Locked = 4,
        Checked = 5
    };

    // The sheet window on the newest sheet the operator may see.
    explicit TgzAccountableFrm(QWidget* owner = MainForm());
    // Shows a new sheet window; nothing, after the message, when there is no active account.
    static TgzAccountableFrm* Open(QWidget* owner = MainForm());
    // The add dialog of a sheet window: the employees chosen go to its current tab.
    explicit TgzAccountableFrm(TgzAccountableFrm& sheet);
    ~TgzAccountableFrm() override;

    const RGzMonth& Month() const { return FMonth; }
    TViewState ViewState() const { return FState; }
    const RgzAccount& Account(int tab) const;
    void SetCurrentTab(int tab);
    // The text of the hint panel for a state.
    static QString StateHint(TViewState state);

    // Opens every tab on the sheet and shows its header; true when it was loaded.
    bool LoadMonth(const RGzMonth& month);
    // Adds the employee to the current tab's account; a refusal is shown.
    bool AddEmployee(const REmployee& employee);
    // Adds the employees to the current tab's account in one go; each refusal, or why none could
    // be added, goes to refusals.
    void AddEmployeeList(const QList<REmployee>& employees, QStringList& refusals);

    void NewMonth();
    void OpenMonth();
    void PrevMonth();
    void NextMonth();
    void SaveCurrent();
    void CancelCurrent();
    void DeleteMonth();
    void LockMonth();
    void UnlockMonth();
    void ToggleCheck();
    void AddEmployees();
    void RemoveEmployee();
    void ImportPieceWork();
    void ImportExcel();
    void RefreshCurrent();
    void PrintCurrent();
    void PrintWageSlips();
    void WriteBankFile();

    // Add dialog: "确定" adds every employee the conditions find, "选择" those picked one by one.
    void btnLoad1Click();
    void btnPick1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    QAction* Command(const char* name, const QString& caption, int right,
                     void (TgzAccountableFrm::*command)());
    QWidget* BuildToolBar();
    QWidget* BuildHeader();
    QWidget* BuildStatusBar();
    QWidget* BuildLoadPanel();
    bool BuildTabs();
    void CurrentTabChanged();
    // The current tab's grid while a sheet is open; null otherwise.
    TgzGrid* SheetGrid() const;

    void ShowHeader();
    void ClearHeader();
    void ChooseState();
    void ApplyState();
    TViewState BaseState() const;
    bool IsMaker() const;
    bool AnyModified() const;
    void HeaderEdited();
    void ShowFailures(const QList<TgzGrid*>& grids);
    void ShowHint();
    // Reopens the tab's rows on the sheet, staying on the row that was current.
    void ReopenTab(int tab);
    // Asks about every modified tab before closing; false when the window should stay.
    bool ConfirmClose();
    bool SaveTab(int tab);
    void Progress(int count, int position);
    // The dialog form's target sheet.
    TgzAccountableFrm* FSheet = nullptr;

    RGzMonth FMonth;
    TViewState FState = Closed;
    bool FHeaderModified = false;
    bool FShowingHeader = false;
    // What the computation of a sheet loaded before the window was shown found failing: said once
    // the sheet can be seen behind the message.
    QString FPendingFailures;

    QLabel* lblTableNo1 = nullptr;
    QLineEdit* edtTitle1 = nullptr;
    TEdit* edtDept1 = nullptr;
    QLabel* lblStatus1 = nullptr;
    QLabel* lblExplain1 = nullptr;
    QLabel* pnlHint1 = nullptr;
    QLineEdit* edtBillman1 = nullptr;
    QLineEdit* edtBillTime1 = nullptr;
    QLineEdit* edtCheckman1 = nullptr;
    QLineEdit* edtCheckTime1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QToolButton* btnLock1 = nullptr;

    TEdit* edtFindDept1 = nullptr;
    TComboBox* edtDuty1 = nullptr;
    TComboBox* edtEmployType1 = nullptr;

    QAction* NewAction1 = nullptr;
    QAction* OpenAction1 = nullptr;
    QAction* PrevAction1 = nullptr;
    QAction* NextAction1 = nullptr;
    QAction* SaveAction1 = nullptr;
    QAction* CancelAction1 = nullptr;
    QAction* DeleteAction1 = nullptr;
    QAction* LockAction1 = nullptr;
    QAction* UnlockAction1 = nullptr;
    QAction* CheckAction1 = nullptr;
    QAction* AddEmpAction1 = nullptr;
    QAction* RemoveEmployeeAction1 = nullptr;
    QAction* LoadJjianAction1 = nullptr;
    QAction* LoadExcelAction1 = nullptr;
    QAction* RefreshAction1 = nullptr;
    QAction* PrintAction1 = nullptr;
    QAction* SlipAction1 = nullptr;
    QAction* BankFileAction1 = nullptr;
};
