/*
 * Reward and punishment records: a table ties each column name to its RReward member, a condition
 * set fetches its pointers by name from the kind, and a record set works through TRewardKind. The
 * record set's static Save, Delete and LoadNeighbour each do their work through that kind. The
 * default constructor makes its own kind, while the protected one lets a caller supply another.
 */
#include "RewardSet.h"

const TRecordMembers<RReward>& RReward::Members()
{
    // A function-local static, so the table is built once, on the first call, and each later call
    // returns the same object.
    static const TRecordMembers<RReward> members = {
        {QStringLiteral("Id"), &RReward::Id},
        {QStringLiteral("EmpId"), &RReward::EmpId},
        {QStringLiteral("EmpCode"), &RReward::EmpCode},
        {QStringLiteral("EmpName"), &RReward::EmpName},
        {QStringLiteral("Title"), &RReward::Title},
        {QStringLiteral("Contents"), &RReward::Contents},
        {QStringLiteral("Reasons"), &RReward::Reasons},
        {QStringLiteral("GrantDate"), &RReward::GrantDate},
        {QStringLiteral("CancelDate"), &RReward::CancelDate},
        {QStringLiteral("CancelReason"), &RReward::CancelReason},
        {QStringLiteral("SanctionDept"), &RReward::SanctionDept},
        {QStringLiteral("Sanctionman"), &RReward::Sanctionman},
        {QStringLiteral("Notes"), &RReward::Notes},
    };
    return members;
}

TRewardWhere::TRewardWhere(std::shared_ptr<const TEventKind> kind) : TEventWhere(std::move(kind))
{
    // Each pointer is fetched by a condition name the kind passed in declares. GrantDate1 and
    // GrantDate2, and CancelDate1 and CancelDate2, are separate named conditions, with no single
    // condition per date column.
    EmpCodeFld = Condition(QStringLiteral("EmpCode"));
    EmpNameFld = Condition(QStringLiteral("EmpName"));
    TitleFld = Condition(QStringLiteral("Title"));
    ContentsFld = Condition(QStringLiteral("Contents"));
    ReasonsFld = Condition(QStringLiteral("Reasons"));
    GrantDate1Fld = Condition(QStringLiteral("GrantDate1"));
    GrantDate2Fld = Condition(QStringLiteral("GrantDate2"));
    CancelDate1Fld = Condition(QStringLiteral("CancelDate1"));
    CancelDate2Fld = Condition(QStringLiteral("CancelDate2"));
    CancelReasonFld = Condition(QStringLiteral("CancelReason"));
    SanctionDeptFld = Condition(QStringLiteral("SanctionDept"));
    SanctionmanFld = Condition(QStringLiteral("Sanctionman"));
    NotesFld = Condition(QStringLiteral("Notes"));
}

// Delegates with a new TRewardKind, so each default-built set gets a kind of its own.
TRewardSet::TRewardSet() : TRewardSet(std::make_shared<TRewardKind>()) {}

TRewardSet::TRewardSet(std::shared_ptr<const TEventKind> kind)
    : TEventSetOf<RReward>(kind, std::make_unique<TRewardWhere>(kind))
{
}

bool TRewardSet::Save(RReward& reward)
{
    return SaveAs<TRewardKind>(reward);
}

bool TRewardSet::Delete(int id)
{
    // Builds a temporary kind only to run its delete, so no set has to be constructed or opened.
    return TRewardKind().Delete(id);
}

bool TRewardSet::LoadNeighbour(int id, int direction, RReward& reward)
{
    return LoadAs<TRewardKind>(id, direction, reward);
}
