#pragma once

#include "gzTotalByMonthSet.h"
#include "gzTotalFrm.h"

class QMenu;
class QPushButton;
class TDBGrid;
class TqxEdit;
class TqxLabel;

// "月工资统计表": the gross totals of each calendar month per department, employee or account over
// the years in the two edits (empty: no bound). "统计", the toolbar and the subject label choose
// what to count.
class TgzTotalByMonthFrm : public TgzTotalFrm
{
    Q_OBJECT

public:
    static constexpr int GridLayoutId = 30;
    static constexpr int ReportGroup = 36;

    explicit TgzTotalByMonthFrm(QWidget* owner = MainForm());

    TgzTotalByMonthSet& Totals() { return FTotals; }
    TDBGrid* Grid() const { return DBGrid1; }
    QMenu* SubjectMenu() const { return PopupMenu1; }

    void TotalByDepartment();
    void TotalByEmployee();
    void TotalByAccount();

protected:
    void Print() override;

private:
    QWidget* BuildSelector();
    // Reads the years, runs the total and shows its subject; a year that is no number is said.
    void Total(void (TgzTotalByMonthSet::*total)(int, int), const QString& subject);
    void PopupSubjects();

    TgzTotalByMonthSet FTotals;
    TDBGrid* DBGrid1;
    TqxEdit* edtYear1;
    TqxEdit* edtYear2;
    QPushButton* Button1;
    TqxLabel* lblSubject1;
    QMenu* PopupMenu1;
    QAction* DeptAction1;
    QAction* EmpAction1;
    QAction* AccountAction1;
};
