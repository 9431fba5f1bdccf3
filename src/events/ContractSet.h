#pragma once

#include "ContractKind.h"
#include "EventSet.h"

// One labour contract; Invalidate null means open-ended.
struct RContract
{
    int ContractId = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QString ContractNo;
    QString ContractName;
    QString ContractType;
    QVariant Signdate;
    QVariant Validate;
    QVariant Invalidate;
    QString Contractmarks;

    static const TRecordMembers<RContract>& Members();
};

// The contract conditions. InvalidHintFld holds a validity state ("失效", "有效", "提醒",
// "无固定期限", "本周到期", "下周到期"); ValidaysFld asks for more days left than it holds.
class TContractWhere : public TEventWhere
{
public:
    explicit TContractWhere(std::shared_ptr<const TEventKind> kind);

    TField* EmpCodeFld;
    TField* EmpNameFld;
    TField* ContractNoFld;
    TField* ContractNameFld;
    TField* ContractTypeFld;
    TField* Signdate1Fld;
    TField* Signdate2Fld;
    TField* Validate1Fld;
    TField* Validate2Fld;
    TField* Invalidate1Fld;
    TField* Invalidate2Fld;
    TField* ContractmarksFld;
    TField* ValidaysFld;
    TField* InvalidHintFld;
    TField* KeywordFld;
};

// The contracts with their employee's data, in the order they were entered.
class TContractSet : public TEventSetOf<RContract>
{
public:
    TContractSet();

    TContractWhere& Where() { return static_cast<TContractWhere&>(TEventSet::Where()); }

    static bool Save(RContract& contract);
    static bool Delete(int id);
    static bool LoadNeighbour(int id, int direction, RContract& contract);
    // The stored names and types, one per line.
    static QString ContractNames();
    static QString ContractTypes();

    // How many contracts are in a validity state, whatever Where holds.
    int CountState(const QString& state) const;

    TField* IdFld;
    TField* EmpNameFld;
    TField* ContractNoFld;
    TField* ContractNameFld;
    TField* ContractTypeFld;
    TField* SigndateFld;
    TField* ValidateFld;
    TField* InvalidateFld;
    TField* ContractmarksFld;
    TField* ValidaysFld;

protected:
    explicit TContractSet(std::shared_ptr<const TEventKind> kind);
};
