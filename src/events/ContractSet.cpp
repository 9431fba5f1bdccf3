/*
 * Maps RContract to the contract columns, binds the contract conditions by name and adds contract
 * helpers to the event set. The static helpers act through a fresh TContractKind on each call and
 * so need no open set. The instance keeps pointers to its own dataset's fields for callers such as
 * the importer.
 */
#include "ContractSet.h"

const TRecordMembers<RContract>& RContract::Members()
{
    // Built once on first use; ContractId, the kind's key column, is passed along with the member
    // list.
    static const TRecordMembers<RContract> members = {
        {
            {QStringLiteral("ContractId"), &RContract::ContractId},
            {QStringLiteral("EmpId"), &RContract::EmpId},
            {QStringLiteral("EmpCode"), &RContract::EmpCode},
            {QStringLiteral("EmpName"), &RContract::EmpName},
            {QStringLiteral("ContractNo"), &RContract::ContractNo},
            {QStringLiteral("ContractName"), &RContract::ContractName},
            {QStringLiteral("ContractType"), &RContract::ContractType},
            {QStringLiteral("Signdate"), &RContract::Signdate},
            {QStringLiteral("Validate"), &RContract::Validate},
            {QStringLiteral("Invalidate"), &RContract::Invalidate},
            {QStringLiteral("Contractmarks"), &RContract::Contractmarks},
        },
        QStringLiteral("ContractId")};
    return members;
}

TContractWhere::TContractWhere(std::shared_ptr<const TEventKind> kind) : TEventWhere(std::move(kind))
{
    // Validays and InvalidHint come from the kind's own conditions, the rest from its column
    // conditions; every name must be one the kind declares.
    const auto field = [this](const char* name) { return Condition(QLatin1String(name)); };
    EmpCodeFld = field("EmpCode");
    EmpNameFld = field("EmpName");
    ContractNoFld = field("ContractNo");
    ContractNameFld = field("ContractName");
    ContractTypeFld = field("ContractType");
    Signdate1Fld = field("Signdate1");
    Signdate2Fld = field("Signdate2");
    Validate1Fld = field("Validate1");
    Validate2Fld = field("Validate2");
    Invalidate1Fld = field("Invalidate1");
    Invalidate2Fld = field("Invalidate2");
    ContractmarksFld = field("Contractmarks");
    ValidaysFld = field("Validays");
    InvalidHintFld = field("InvalidHint");
    KeywordFld = field("Keyword");
}

TContractSet::TContractSet() : TContractSet(std::make_shared<TContractKind>()) {}

TContractSet::TContractSet(std::shared_ptr<const TEventKind> kind)
    : TEventSetOf<RContract>(kind, std::make_unique<TContractWhere>(kind))
{
    // Resolved once at construction, so each name must be one of the kind's Fields; the pointers
    // stay tied to this set's dataset.
    const auto field = [this](const char* name) { return &DataSet().FieldByName(QLatin1String(name)); };
    IdFld = field("ContractId");
    EmpNameFld = field("EmpName");
    ContractNoFld = field("ContractNo");
    ContractNameFld = field("ContractName");
    ContractTypeFld = field("ContractType");
    SigndateFld = field("Signdate");
    ValidateFld = field("Validate");
    InvalidateFld = field("Invalidate");
    ContractmarksFld = field("Contractmarks");
    ValidaysFld = field("Validays");
}

bool TContractSet::Save(RContract& contract)
{
    return SaveAs<TContractKind>(contract);
}

bool TContractSet::Delete(int id)
{
    // A throwaway kind is built for each call; no set instance is involved.
    return TContractKind().Delete(id);
}

bool TContractSet::LoadNeighbour(int id, int direction, RContract& contract)
{
    return LoadAs<TContractKind>(id, direction, contract);
}

QString TContractSet::ContractNames()
{
    // An empty store joins to an empty string.
    return TContractKind().StoredValues(QStringLiteral("ContractName")).join(u'\n');
}

QString TContractSet::ContractTypes()
{
    return TContractKind().StoredValues(QStringLiteral("ContractType")).join(u'\n');
}

int TContractSet::CountState(const QString& state) const
{
    // Counts through the same InState setter that the kind's links use.
    return Count(TContractKind::InState(state));
}
