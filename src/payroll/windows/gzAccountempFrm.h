#pragma once

#include "gzMembersFrm.h"

class QLabel;
class QMenu;
class QProgressBar;
class TEditGrid;

// "员工设置": the account of each employee, chosen in the grid and saved for all changed rows at
// once. Changing and saving need right 45.
class TgzAccountempFrm : public TgzMembersFrm
{
    Q_OBJECT

public:
    static constexpr int EditRight = 45;
    static constexpr int GridLayoutId = 28;

    explicit TgzAccountempFrm(QWidget* owner = MainForm());

    TEditGrid* Grid() const { return DBGrid1; }
    // Whether the grid holds changes since the last save or cancel.
    bool Editing() const { return FEditing; }

    // "查找": the filters, and those without account only when "未设置账套" is ticked.
    void Find() override;
    // The members of one account (the "账套" menu).
    void ShowAccount(int accountId);
    void Save();
    void CancelEdit();
    void Refresh();

protected:
    // Opens the members of the selector again, on the same employee.
    void Reopen(int selector) override;
    // Asks before a new query drops changes that are not saved.
    bool MayQuery() override;

private:
    void GridEdited(const TField* field);
    void SetEditing(bool editing);
    void FillAccountChoices();
    void ShowProgress(int count, int position);

    int FSelector = TgzAccountempSet::WithoutAccount;
    bool FEditing = false;

    TEditGrid* DBGrid1;
    QLabel* pnlHint1;
    QProgressBar* ProgressBar1;
    QMenu* tbAccount1;
    QAction* SaveAction1;
    QAction* CancelAction1;
    QAction* RefreshAction1;
};
