#pragma once

#include "ContractSet.h"
#include "EventList.h"

// The contracts of a list window or a profile frame; its editors are contract editors.
class TContractList : public TEventList
{
public:
    TContractList();

    TContractWhere& Where() { return static_cast<TContractWhere&>(TEventList::Where()); }

    // "从Excel导入...": right 27, then the import of contracts from a workbook; the list is
    // queried again when rows were stored.
    void Import();

protected:
    TEventEditFrm* CreateEditor(QWidget* owner) const override;

private:
    explicit TContractList(const std::shared_ptr<const TEventKind>& kind);
};
