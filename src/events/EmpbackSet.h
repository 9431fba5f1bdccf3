#pragma once

#include "EmpbackKind.h"
#include "EventSet.h"

// The departure conditions. JoutIdFld is the one-event condition of the framework.
class TEmpbackWhere : public TEventWhere
{
public:
    explicit TEmpbackWhere(std::shared_ptr<const TEventKind> kind);

    TField* JoutIdFld;
    TField* DisDate1Fld;
    TField* DisDate2Fld;
    TField* BackDate1Fld;
    TField* BackDate2Fld;
    TField* BackmanFld;
    TField* BackmarksFld;
};

// The departures with their returns, of the employees with a hiring record, in the order of their
// keys. A departure without return lists with empty return columns.
class TEmpbackSet : public TEventSetOf<REmpback>
{
public:
    TEmpbackSet();

    TEmpbackWhere& Where() { return static_cast<TEmpbackWhere&>(TEventSet::Where()); }

    // Withdraws the return: the employee is away on its departure again and the record loses
    // its return. Refused while the departure is not his latest or he is away on another.
    static bool UndoReturn(REmpback& departure);
    // True when the return may be withdrawn; otherwise tells since when the employee is away.
    static bool CanUndoReturn(const REmpback& departure);
    // Finds departures with a return only.
    static bool LoadNeighbour(int id, int direction, REmpback& departure);

    // The departure's key.
    TField* JoutIdFld;

protected:
    explicit TEmpbackSet(std::shared_ptr<const TEventKind> kind);
};
