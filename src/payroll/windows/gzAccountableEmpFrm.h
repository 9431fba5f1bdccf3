#pragma once

#include "gzAccountTabsFrm.h"

class QAction;
class QLabel;
struct RDepartment;
struct RGzMonth;

// "工资记录明细表": the saved wage rows of one employee over every month, or of one department on
// one sheet, read-only, one tab per active wage account.
class TgzAccountableEmpFrm : public TgzAccountTabsFrm
{
    Q_OBJECT

public:
    // Layout ids and report groups are per account: the account's Id is added.
    static constexpr int LayoutBase = 30000;
    static constexpr int ReportGroupBase = 50000;

    explicit TgzAccountableEmpFrm(QWidget* owner = MainForm());
    ~TgzAccountableEmpFrm() override;

    // Shows the window on the employee (the one with the smallest Id for 0); nothing, after the
    // message, when there is no active account.
    static TgzAccountableEmpFrm* Open(int empId = 0, QWidget* owner = MainForm());

    // What prints as the report's caption: "张三的工资表", "2024年5月财务部工资表".
    const QString& Subject() const { return FSubject; }

    // Every month of the employee, on the tab of his account; false when nobody has the Id.
    bool ShowEmployee(int empId);
    // The sheet's rows of the department and the departments below it.
    void ShowDepartment(const RDepartment& department, const RGzMonth& month);

    void PickEmployee();
    void PickDepartmentMonth();
    void PrintCurrent();

private:
    void CreateActions();
    QWidget* BuildToolBar();
    void SetSubject(const QString& subject);
    void OpenTabs(const RGzMonth& month, const QString& deptCode, int empId);

    QString FSubject;

    QLabel* pnlHint1 = nullptr;
    QAction* EmpAction1 = nullptr;
    QAction* DeptAction1 = nullptr;
    QAction* PrintAction1 = nullptr;
};
