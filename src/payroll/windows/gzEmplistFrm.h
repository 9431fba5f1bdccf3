#pragma once

#include "gzMembersFrm.h"

class TDBGrid;
class TgzEmpEditFrm;

// "员工设置" of payroll: the employees with their pay data and wage account, each opened in the
// payroll employee editor.
class TgzEmplistFrm : public TgzMembersFrm
{
    Q_OBJECT

public:
    static constexpr int GridLayoutId = 48;

    explicit TgzEmplistFrm(QWidget* owner = MainForm());

    TDBGrid* Grid() const { return DBGrid1; }

    // "查找": the filters, with the chosen account (or those without account when "未设置账套" is
    // ticked), else everyone.
    void Find() override;
    // The editor in new mode, or on the current row's employee.
    TgzEmpEditFrm* NewEmployee();
    TgzEmpEditFrm* OpenEmployee();
    void DeleteEmployee();

protected:
    void Reopen(int selector) override;

private:
    TgzEmpEditFrm* NewEditor();

    int FSelector = TgzAccountempSet::Everyone;
    TDBGrid* DBGrid1;
    QAction* NewAction1;
    QAction* EditAction1;
    QAction* DeleteAction1;
    QAction* RefreshAction1;
};
