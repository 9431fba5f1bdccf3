#pragma once

#include "WinFrm.h"
#include "gzAccountempSet.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class TEditGrid;
class TgzEmpSearchBar;

// "员工设置": the account of each employee, chosen in the grid and saved for all changed rows at
// once. Changing and saving need right 45.
class TgzAccountempFrm : public TWinFrm
{
    Q_OBJECT

public:
    static constexpr int EditRight = 45;
    static constexpr int GridLayoutId = 28;
    static constexpr int ReportGroup = 35;

    explicit TgzAccountempFrm(QWidget* owner = MainForm());

    TgzAccountempSet& Members() { return FMembers; }
    TEditGrid* Grid() const { return DBGrid1; }
    TgzEmpSearchBar* SearchBar() const { return FSearch; }
    // Whether the grid holds changes since the last save or cancel.
    bool Editing() const { return FEditing; }

    // "查找": the filters, and those without account only when "未设置账套" is ticked.
    void Find();
    // "高级": the advanced employee search over everyone.
    void Advanced();
    // The members of one account (the "账套" menu).
    void ShowAccount(int accountId);
    void Save();
    void CancelEdit();
    void Refresh();
    void Print();

private:
    QWidget* BuildToolBar();
    void GridEdited(const TField* field);
    void SetEditing(bool editing);
    // Opens the members of the selector again, on the same employee.
    void Reopen(int selector);
    // Asks before a new query drops changes that are not saved; true when it may go on.
    bool MayDropChanges();
    void FillAccountChoices();
    void ShowProgress(int count, int position);

    TgzAccountempSet FMembers;
    int FSelector = TgzAccountempSet::WithoutAccount;
    bool FEditing = false;

    TgzEmpSearchBar* FSearch;
    TEditGrid* DBGrid1;
    QLabel* pnlHint1;
    QProgressBar* ProgressBar1;
    QMenu* tbAccount1;
    QAction* SaveAction1;
    QAction* CancelAction1;
    QAction* RefreshAction1;
    QAction* PrintAction1;
    QAction* OptionAction1;
    QAction* ExitAction1;
};
