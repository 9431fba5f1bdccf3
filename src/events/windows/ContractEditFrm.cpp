/*
 * The contract editor, adding to its view toolbar an action that opens the contract options page
 * with this window as owner.
 */
#include "ContractEditFrm.h"

#include "ContractKind.h"
#include "OptionEditorFrm.h"

#include <QToolBar>

TContractEditFrm::TContractEditFrm(QWidget* owner)
    : TContractEditFrm(std::make_shared<TContractKind>(), owner)
{
}

TContractEditFrm::TContractEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TEventEditFrm(std::move(kind), owner)
{
    setObjectName(QStringLiteral("ContractEditFrm"));
    ViewToolBar()->addAction(NewAction("OptionAction1", QStringLiteral("选项"),
                                       [this] { EditOptions(TOptionEditorFrm::ContractPage, this); }));
}
