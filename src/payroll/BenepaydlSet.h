#pragma once

#include "BenepaySet.h"
#include "QxClientDataSet.h"

struct REmployee;

// The lines of the bill being edited, in memory until the bill is saved.
class TBenepaydlSet : public TQxClientDataSet
{
public:
    TBenepaydlSet();

    // The lines replace the rows; the first row is current.
    void LoadLines(const RBenepaydls& lines);
    void AddLine(const RBenepaydl& line);
    // A new line for the employee, in his current department; false, adding nothing, when the bill
    // already has a line for him.
    bool AddEmployee(const REmployee& employee);
    bool HasEmployee(int empId) const;
    // Posts a pending edit, then every row in order.
    RBenepaydls LinesAsArray();
    // The stored lines of a bill, in key order.
    static RBenepaydls StoredLines(int mastId);

    TField* dlIdFld;
    TField* MastIdFld;
    TField* EmpIdFld;
    TField* EmpNameFld;
    TField* DeptIdFld;
    TField* DeptNameFld;
    TField* EmpSexFld;
    TField* JoindateFld;
    TField* PassdateFld;
    TField* FundFld;
    TField* dlNoteFld;

private:
    RBenepaydl AsLine() const;
    void SetLine(const RBenepaydl& line);
};
