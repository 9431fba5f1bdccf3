/*
 * Three windows over one contract list: the base folds import together with delete under new and
 * adds the options action, the library window sets its title, and the hint window presets the
 * invalidity hint to due and queries once shown.
 */
#include "ContractListFrm.h"

#include "OptionEditorFrm.h"

TContractList_Frm::TContractList_Frm(QWidget* owner) : TEventListFrm(std::make_unique<TContractList>(), owner)
{
    setObjectName(QStringLiteral("ContractList_Frm"));
    FoldDeleteUnderNew(
        {NewAction("ImportAction1", QStringLiteral("从Excel导入..."), [this] { List().Import(); })});
    AddSetupAction(NewAction("OptionAction1", QStringLiteral("选项"),
                             [this] { EditOptions(TOptionEditorFrm::ContractPage, this); }));
}

TContractListFrm::TContractListFrm(QWidget* owner) : TContractList_Frm(owner)
{
    setObjectName(QStringLiteral("ContractListFrm"));
    setWindowTitle(QStringLiteral("合同库"));
}

TContractHintFrm::TContractHintFrm(QWidget* owner) : TContractList_Frm(owner)
{
    setObjectName(QStringLiteral("ContractHintFrm"));
    setWindowTitle(QStringLiteral("合同提醒"));
    // Preset before any query, so the first RunQuery lists the contracts due.
    List().Where().InvalidHintFld->SetAsString(TContractKind::Due);
}

void TContractHintFrm::StartUp()
{
    show();
    RunQuery();
}
