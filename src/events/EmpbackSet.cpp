/*
 * Holds the departure set and its conditions, plus static helpers that bridge REmpback records to
 * the TEmpbackKind operations. Each helper converts the record to an REvent through
 * MembersOf<REmpback>() and runs the operation on a freshly constructed TEmpbackKind. It converts
 * back only when the operation succeeds.
 */
#include "EmpbackSet.h"

TEmpbackWhere::TEmpbackWhere(std::shared_ptr<const TEventKind> kind) : TEventWhere(std::move(kind))
{
    // The departure key condition is the framework's IdFld itself, so setting either one sets the
    // same condition.
    JoutIdFld = IdFld;
    DisDate1Fld = Condition(QStringLiteral("DisDate1"));
    DisDate2Fld = Condition(QStringLiteral("DisDate2"));
    BackDate1Fld = Condition(QStringLiteral("BackDate1"));
    BackDate2Fld = Condition(QStringLiteral("BackDate2"));
    BackmanFld = Condition(QStringLiteral("Backman"));
    BackmarksFld = Condition(QStringLiteral("Backmarks"));
}

TEmpbackSet::TEmpbackSet() : TEmpbackSet(std::make_shared<TEmpbackKind>()) {}

// JoutIdFld likewise points at the framework's KeyFld rather than a separate field.
TEmpbackSet::TEmpbackSet(std::shared_ptr<const TEventKind> kind)
    : TEventSetOf<REmpback>(kind, std::make_unique<TEmpbackWhere>(kind)), JoutIdFld(KeyFld)
{
}

bool TEmpbackSet::UndoReturn(REmpback& departure)
{
    REvent event = MembersOf<REmpback>().ToEvent(departure);
    if (!TEmpbackKind().UndoReturn(event))
        return false;
    // The caller's record is overwritten only after success, so a refused withdrawal leaves it as
    // it was.
    departure = MembersOf<REmpback>().FromEvent(event);
    return true;
}

bool TEmpbackSet::CanUndoReturn(const REmpback& departure)
{
    return TEmpbackKind().CanUndoReturn(MembersOf<REmpback>().ToEvent(departure));
}

bool TEmpbackSet::LoadNeighbour(int id, int direction, REmpback& departure)
{
    REvent event;
    if (!TEmpbackKind().LoadNeighbour(id, direction, event))
        return false;
    // Only a found neighbour replaces the caller's record; on false it keeps its previous values.
    departure = MembersOf<REmpback>().FromEvent(event);
    return true;
}
