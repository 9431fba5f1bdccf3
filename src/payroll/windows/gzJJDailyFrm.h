#pragma once

#include "WinFrm.h"
#include "jjDaily.h"

class QAction;
class QSpinBox;
class TDBGrid;
class TEdit;
class TField;

// "计件工资": each employee's piece-work earnings per day of a month, for a department. A double
// click on a day opens that day's entries of the employee.
class TgzJJDailyFrm : public TWinFrm
{
    Q_OBJECT

public:
    static constexpr int GridLayoutId = 41;
    static constexpr int ReportGroup = 41;

    explicit TgzJJDailyFrm(QWidget* owner = MainForm());

    TjjDaily& Daily() { return FDaily; }
    TDBGrid* Grid() const { return DBGrid1; }

    // Loads the month chosen for the department chosen, staying on the same employee.
    void btnOpen1Click();
    void SetMonth(int year, int month);
    // The entries of the current employee on a day of the month shown; nothing for a day the
    // month lacks.
    void OpenDay(int day);
    void InputAction1Execute();
    void MoveMonth(int step);
    void ListAction1Execute();
    void PrintAction1Execute();

private:
    QWidget* BuildToolBar();
    QLayout* BuildConditions();
    void SetDayColumns();
    void OpenEntries(const QDate& day);
    bool StepEmployee(int step, RJjEmp& employee);
    QString ReportCaption() const;

    TjjDaily FDaily;
    QSpinBox* edtYear1;
    QSpinBox* edtMonth1;
    TEdit* edtDept1;
    TDBGrid* DBGrid1;
    QAction* InputAction1;
    QAction* PriorAction1;
    QAction* NextAction1;
    QAction* ListAction1;
    QAction* PrintAction1;
};
