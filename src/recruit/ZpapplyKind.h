#pragma once

#include "EventKind.h"

// Interviews (table Zpapply), keyed by the applicant: each person has one interview at most, and
// saving one for a person who has one already replaces it.
class TZpapplyKind : public TEventKind
{
public:
    static constexpr int EditRight = 37;
    static constexpr int DeleteRightCode = 38;
    static constexpr int InterviewerList = 9;

    TZpapplyKind();

    // Updates the applicant's interview, else inserts it; the event then carries the applicant as
    // its key. Refused with an EDatabaseError when the applicant does not exist.
    bool Save(REvent& event) const override;
    // Whether the person has an interview stored, listed or not.
    static bool HasInterview(int empId);
};
