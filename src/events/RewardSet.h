/*
 * Declares the reward record, its condition set and its record set. The record keeps both dates as
 * variants and the rest as text beside two integer keys. The set's Where() narrows the base
 * condition set to TRewardWhere, which its constructor always installs.
 */
#pragma once

#include "EventSet.h"
#include "RewardKind.h"

// One reward or punishment.
struct RReward
{
    int Id = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QString Title;
    QString Contents;
    QString Reasons;
    QVariant GrantDate;
    QVariant CancelDate;
    QString CancelReason;
    QString SanctionDept;
    QString Sanctionman;
    QString Notes;

    static const TRecordMembers<RReward>& Members();
};

class TRewardWhere : public TEventWhere
{
public:
    explicit TRewardWhere(std::shared_ptr<const TEventKind> kind);

    // Set in the constructor, one per named condition of the kind.
    TField* EmpCodeFld;
    TField* EmpNameFld;
    TField* TitleFld;
    TField* ContentsFld;
    TField* ReasonsFld;
    TField* GrantDate1Fld;
    TField* GrantDate2Fld;
    TField* CancelDate1Fld;
    TField* CancelDate2Fld;
    TField* CancelReasonFld;
    TField* SanctionDeptFld;
    TField* SanctionmanFld;
    TField* NotesFld;
};

// The rewards and punishments with their employee's code and name.
class TRewardSet : public TEventSetOf<RReward>
{
public:
    TRewardSet();

    // The cast holds because the protected constructor, which the default one delegates to, always
    // hands the base a TRewardWhere.
    TRewardWhere& Where() { return static_cast<TRewardWhere&>(TEventSet::Where()); }

    static bool Save(RReward& reward);
    static bool Delete(int id);
    static bool LoadNeighbour(int id, int direction, RReward& reward);

protected:
    // Takes the kind from outside, but still builds the condition set from that same kind.
    explicit TRewardSet(std::shared_ptr<const TEventKind> kind);
};
