#pragma once

#include "WinFrm.h"
#include "gzAccountempSet.h"

class QAction;
class TDBGrid;
class TgzEmpEditFrm;
class TgzEmpSearchBar;

// "员工设置" of payroll: the employees with their pay data and wage account, each opened in the
// payroll employee editor.
class TgzEmplistFrm : public TWinFrm
{
    Q_OBJECT

public:
    static constexpr int GridLayoutId = 48;
    static constexpr int ReportGroup = 35;

    explicit TgzEmplistFrm(QWidget* owner = MainForm());

    TgzAccountempSet& Members() { return FMembers; }
    TDBGrid* Grid() const { return DBGrid1; }
    TgzEmpSearchBar* SearchBar() const { return FSearch; }

    // "查找": the filters, with the chosen account (or those without account when "未设置账套" is
    // ticked), else everyone.
    void Find();
    void Advanced();
    // The editor in new mode, or on the current row's employee.
    TgzEmpEditFrm* NewEmployee();
    TgzEmpEditFrm* OpenEmployee();
    void DeleteEmployee();
    void Print();

private:
    QWidget* BuildToolBar();
    TgzEmpEditFrm* NewEditor();
    void Reopen(int selector);

    TgzAccountempSet FMembers;
    int FSelector = TgzAccountempSet::Everyone;
    TgzEmpSearchBar* FSearch;
    TDBGrid* DBGrid1;
    QAction* NewAction1;
    QAction* EditAction1;
    QAction* DeleteAction1;
    QAction* RefreshAction1;
    QAction* PrintAction1;
    QAction* OptionAction1;
    QAction* ExitAction1;
};
