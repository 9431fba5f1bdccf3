/*
 * Binds the probation search conditions to named pointers and offers static save and delete
 * helpers, each working through a fresh TTrialKind.
 */
#include "TrialSet.h"

TTrialWhere::TTrialWhere(std::shared_ptr<const TEventKind> kind) : TEventWhere(std::move(kind))
{
    // Each name matches a condition of TTrialKind; the pointer is whatever Condition returns for
    // it.
    EmpCodeFld = Condition(QStringLiteral("EmpCode"));
    EmpNameFld = Condition(QStringLiteral("EmpName"));
    TryJobFld = Condition(QStringLiteral("TryJob"));
    TryDate1AFld = Condition(QStringLiteral("TryDate1A"));
    TryDate1BFld = Condition(QStringLiteral("TryDate1B"));
    TryDate2AFld = Condition(QStringLiteral("TryDate2A"));
    TryDate2BFld = Condition(QStringLiteral("TryDate2B"));
    TryWage1Fld = Condition(QStringLiteral("TryWage1"));
    TryWage2Fld = Condition(QStringLiteral("TryWage2"));
    TestDate1Fld = Condition(QStringLiteral("TestDate1"));
    TestDate2Fld = Condition(QStringLiteral("TestDate2"));
    TestmanFld = Condition(QStringLiteral("Testman"));
}

TTrialSet::TTrialSet() : TTrialSet(std::make_shared<TTrialKind>()) {}

TTrialSet::TTrialSet(std::shared_ptr<const TEventKind> kind)
    : TEventSetOf<REmpTrial>(kind, std::make_unique<TTrialWhere>(kind))
{
}

bool TTrialSet::Save(REmpTrial& trial)
{
    return SaveAs<TTrialKind>(trial);
}

bool TTrialSet::Delete(int empId)
{
    // A temporary kind is enough: it keys by EmpId, so the employee's id finds his row.
    return TTrialKind().Delete(empId);
}
