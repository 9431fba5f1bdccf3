#pragma once

#include "EventSet.h"
#include "PostmoveKind.h"

// One job transfer. Departments are variants, so that a missing one is null.
struct RPostmove
{
    int Id = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QVariant MoveDate;
    QVariant DeptId1;
    QVariant DeptId2;
    QString DeptName1;
    QString DeptName2;
    QString Duty1;
    QString Duty2;
    QString Sanctionman;
    QString MoveReason;
    QString MoveNote;

    static const TRecordMembers<RPostmove>& Members();
};

// The transfer conditions. Unlike the other kinds' they are named by their captions, which the
// list report shows.
class TPostmoveWhere : public TEventWhere
{
public:
    explicit TPostmoveWhere(std::shared_ptr<const TEventKind> kind);

    TField* EmpCodeFld;
    TField* EmpNameFld;
    TField* MoveDate1Fld;
    TField* MoveDate2Fld;
    TField* Dept1Fld;
    TField* Dept2Fld;
    TField* Duty1Fld;
    TField* Duty2Fld;
    TField* SanctionmanFld;
    TField* MoveReasonFld;
    TField* MoveNoteFld;
};

// The job transfers with their employee's code and name.
class TPostmoveSet : public TEventSetOf<RPostmove>
{
public:
    TPostmoveSet();

    TPostmoveWhere& Where() { return static_cast<TPostmoveWhere&>(TEventSet::Where()); }

    // Inserts (a new transfer receives its key) or updates the transfer and moves the employee
    // to his latest transfer's department and duty, in one transaction. A row or an empjoin
    // update that fails raises its message and keeps nothing.
    static bool Save(RPostmove& transfer);
    static bool Delete(int id);
    static bool LoadNeighbour(int id, int direction, RPostmove& transfer);

    TField* IdFld;
    TField* EmpCodeFld;
    TField* EmpNameFld;
    TField* MoveDateFld;
    TField* DeptId1Fld;
    TField* DeptName1Fld;
    TField* DeptId2Fld;
    TField* DeptName2Fld;
    TField* Duty1Fld;
    TField* Duty2Fld;
    TField* SanctionmanFld;
    TField* MoveReasonFld;
    TField* MoveNoteFld;

protected:
    explicit TPostmoveSet(std::shared_ptr<const TEventKind> kind);
};
