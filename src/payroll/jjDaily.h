#pragma once

#include "QxClientDataSet.h"

// An employee of the month grid.
struct RJjEmp
{
    int EmpId = 0;
    QString EmpName;
};

// The month grid of piece-work earnings: one row per employee of a department, the amount of each
// day in D1 to D31 (days the month lacks stay empty) and the month's total.
class TjjDaily : public TQxClientDataSet
{
public:
    static constexpr int MaxDays = 31;

    TjjDaily();

    // The employees of the department code and every department below it (all employees with a
    // department for an empty code) with their amounts of that month.
    void Load(int year, int month, const QString& deptCode);
    RJjEmp CurrentEmployee() const;

    int Year() const { return FYear; }
    int Month() const { return FMonth; }
    // The day a field stands for (1 to 31), 0 for the other fields.
    static int DayOfField(const TField& field);
    // The date of a day of the month shown; invalid for a day the month lacks.
    QDate DateOfDay(int day) const;

    // Applies the customisable caption of the employee code.
    void ApplyLabels();

    TField* EmpIdFld;
    TField* EmpCodeFld;
    TField* EmpNameFld;
    TField* DayFlds[MaxDays];
    TField* TotalFld;

private:
    int FYear = 0;
    int FMonth = 0;
};
