#pragma once

#include "EventSet.h"
#include "TrialKind.h"

class TTrialWhere : public TEventWhere
{
public:
    explicit TTrialWhere(std::shared_ptr<const TEventKind> kind);

    TField* EmpCodeFld;
    TField* EmpNameFld;
    TField* TryJobFld;
    TField* TryDate1AFld;
    TField* TryDate1BFld;
    TField* TryDate2AFld;
    TField* TryDate2BFld;
    TField* TryWage1Fld;
    TField* TryWage2Fld;
    TField* TestDate1Fld;
    TField* TestDate2Fld;
    TField* TestmanFld;
};

// The probation records of the employees with a hiring record, one row per employee.
class TTrialSet : public TEventSetOf<REmpTrial>
{
public:
    TTrialSet();

    TTrialWhere& Where() { return static_cast<TTrialWhere&>(TEventSet::Where()); }

    // Replaces the employee's probation record, or stores his first; the record then carries him
    // as TryId.
    static bool Save(REmpTrial& trial);
    static bool Delete(int empId);

protected:
    explicit TTrialSet(std::shared_ptr<const TEventKind> kind);
};
