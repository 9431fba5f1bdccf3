/*
 * Lists contracts with contract conditions, opens contract editors, and imports contracts from a
 * workbook.
 */
#include "ContractList.h"

#include "ContractEditFrm.h"
#include "ContractImporter.h"
#include "DataImportFrm.h"
#include "Operator.h"

TContractList::TContractList() : TContractList(std::make_shared<TContractKind>()) {}

TContractList::TContractList(const std::shared_ptr<const TEventKind>& kind)
    : TEventList(kind, std::make_unique<TContractWhere>(kind))
{
}

TEventEditFrm* TContractList::CreateEditor(QWidget* owner) const
{
    return new TContractEditFrm(KindPtr(), owner);
}

void TContractList::Import()
{
    // Without the edit right the import never starts.
    if (!CurrentOperator().RequireRight(TContractKind::EditRight, false))
        return;
    TContractImporter importer;
    // Refreshes only when the import dialog reports success, so a cancelled import leaves the list
    // as it was.
    if (TDataImportFrm::Execute(importer, Owner()))
        Refresh();
}
