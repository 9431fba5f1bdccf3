#pragma once

#include "Employee.h"
#include "EventKind.h"

template <> const TRecordMembers<REmpback>& MembersOf<REmpback>();

// Departures (table empjout) with their returns (table empback, keyed by the departure). Saving and
// cancelling a departure and saving a return are the employee set's operations, which move
// employee.JoutId with them; withdrawing a return is this kind's.
class TEmpbackKind : public TEventKind
{
public:
    static constexpr int ApproverList = 9;
    static constexpr int ReasonList = 13;

    TEmpbackKind();

    // The return's pages of the editor.
    QList<TEditorField> ReturnEditorFields;
    QList<TRequiredField> ReturnRequired;

    // SaveDeparture, CancelDeparture and SaveReturn of the employee set.
    bool Save(REvent& event) const override;
    bool Delete(int key) const override;
    bool SaveReturn(REvent& event) const;
    // The employee is away again on the departure and the event loses its return. Refused (false)
    // while the departure is not the employee's latest or he is away on another.
    bool UndoReturn(REvent& event) const;
    // Whether the return may be withdrawn; when not, says since when the employee is away or
    // left again.
    bool CanUndoReturn(const REvent& event) const;
    // CanUndoReturn, then the user's confirmation.
    bool ConfirmUndoReturn(const REvent& event) const;
    // One departure, also of an employee without a hiring record.
    bool LoadDeparture(int id, REvent& event) const;
    static void ClearReturn(REvent& event);

private:
    QString FDepartureSelect;
};
