/*
 * Binds transfers to the typed event set. RPostmove's member table maps field names to struct
 * members for conversion to and from events. TPostmoveWhere caches its condition fields by their
 * caption names. TPostmoveSet caches its data fields and forwards save, delete and neighbour
 * loading to a fresh TPostmoveKind.
 */
#include "PostmoveSet.h"

const TRecordMembers<RPostmove>& RPostmove::Members()
{
    // Built once. Mapping goes by name, so the order need not follow the kind's Fields, but each
    // name must match one of them.
    static const TRecordMembers<RPostmove> members = {
        {QStringLiteral("Id"), &RPostmove::Id},
        {QStringLiteral("EmpId"), &RPostmove::EmpId},
        {QStringLiteral("EmpCode"), &RPostmove::EmpCode},
        {QStringLiteral("EmpName"), &RPostmove::EmpName},
        {QStringLiteral("MoveDate"), &RPostmove::MoveDate},
        {QStringLiteral("DeptId1"), &RPostmove::DeptId1},
        {QStringLiteral("DeptId2"), &RPostmove::DeptId2},
        {QStringLiteral("DeptName1"), &RPostmove::DeptName1},
        {QStringLiteral("DeptName2"), &RPostmove::DeptName2},
        {QStringLiteral("Duty1"), &RPostmove::Duty1},
        {QStringLiteral("Duty2"), &RPostmove::Duty2},
        {QStringLiteral("Sanctionman"), &RPostmove::Sanctionman},
        {QStringLiteral("MoveReason"), &RPostmove::MoveReason},
        {QStringLiteral("MoveNote"), &RPostmove::MoveNote},
    };
    return members;
}

TPostmoveWhere::TPostmoveWhere(std::shared_ptr<const TEventKind> kind) : TEventWhere(std::move(kind))
{
    // Each name must match the kind's Conditions exactly, or the field is nullptr.
    EmpCodeFld = Condition(QStringLiteral("EmpCode"));
    EmpNameFld = Condition(QStringLiteral("EmpName"));
    MoveDate1Fld = Condition(QStringLiteral("开始日期"));
    MoveDate2Fld = Condition(QStringLiteral("截止日期"));
    Dept1Fld = Condition(QStringLiteral("调前部门"));
    Dept2Fld = Condition(QStringLiteral("调后部门"));
    Duty1Fld = Condition(QStringLiteral("Duty1"));
    Duty2Fld = Condition(QStringLiteral("Duty2"));
    SanctionmanFld = Condition(QStringLiteral("批准人"));
    MoveReasonFld = Condition(QStringLiteral("调动原因"));
    MoveNoteFld = Condition(QStringLiteral("备注"));
}

TPostmoveSet::TPostmoveSet() : TPostmoveSet(std::make_shared<TPostmoveKind>()) {}

// kind is copied into both arguments, not moved. Argument evaluation order is unspecified, and a
// move could empty it before the other use.
TPostmoveSet::TPostmoveSet(std::shared_ptr<const TEventKind> kind)
    : TEventSetOf<RPostmove>(kind, std::make_unique<TPostmoveWhere>(kind))
{
    const auto field = [this](const char* name) { return &DataSet().FieldByName(QLatin1String(name)); };
    IdFld = field("Id");
    EmpCodeFld = field("EmpCode");
    EmpNameFld = field("EmpName");
    MoveDateFld = field("MoveDate");
    DeptId1Fld = field("DeptId1");
    DeptName1Fld = field("DeptName1");
    DeptId2Fld = field("DeptId2");
    DeptName2Fld = field("DeptName2");
    Duty1Fld = field("Duty1");
    Duty2Fld = field("Duty2");
    SanctionmanFld = field("Sanctionman");
    MoveReasonFld = field("MoveReason");
    MoveNoteFld = field("MoveNote");
}

bool TPostmoveSet::Save(RPostmove& transfer)
{
    // The record becomes an event, is saved and is read back, so a new transfer gets its key.
    return SaveAs<TPostmoveKind>(transfer);
}

bool TPostmoveSet::Delete(int id)
{
    // Deletion runs on a temporary kind; the set itself is not touched.
    return TPostmoveKind().Delete(id);
}

bool TPostmoveSet::LoadNeighbour(int id, int direction, RPostmove& transfer)
{
    return LoadAs<TPostmoveKind>(id, direction, transfer);
}
