/*
 * A profile section for one employee's contracts; querying opens the contract list window, owned
 * by the main form.
 */
#include "EmpContractFra.h"

#include "ContractListFrm.h"

TEmpContractFra::TEmpContractFra(QWidget* parent) : TEmpEventFra(std::make_unique<TContractList>(), parent)
{
    setObjectName(QStringLiteral("EmpContractFra"));
}

void TEmpContractFra::QueryRecords()
{
    auto* window = new TContractListFrm(MainForm());
    window->StartUp();
}
