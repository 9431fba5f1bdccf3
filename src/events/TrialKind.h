#pragma once

#include "Employee.h"
#include "EventKind.h"

// REmpTrial is the employee set's: TryId is the key, the employee once his probation is stored.
template <> const TRecordMembers<REmpTrial>& MembersOf<REmpTrial>();

// Probation records (table emptrials), keyed by the employee: each has one at most, and saving one
// for an employee who has one already replaces it.
class TTrialKind : public TEventKind
{
public:
    static constexpr int EditRight = 50;
    static constexpr int DeleteRightCode = 49;
    static constexpr int AssessorList = 9;

    TTrialKind();

    bool Save(REvent& event) const override;
    // Only rows with probation data list: saving an employee stores his confirmation date in a row
    // of his own, which is no probation record.
    void AppendConditions(const TEventWhere& where, TConditionBuilder& builder) const override;
};
