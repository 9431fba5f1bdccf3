#include "ContractList.h"

#include "ContractEditFrm.h"
#include "Operator.h"
#include "qxLib.h"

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
    if (!CurrentOperator().RequireRight(TContractKind::EditRight, false))
        return;
    // The import wizard is not part of the program yet.
    ShowInfo(QStringLiteral("此功能尚未完成."));
}
