#pragma once

#include "ContractList.h"
#include "EmpEventFra.h"

// The profile's "合同管理": the employee's contracts.
class TEmpContractFra : public TEmpEventFra
{
    Q_OBJECT

public:
    explicit TEmpContractFra(QWidget* parent = nullptr);

    // "合同库", listing every contract.
    void QueryRecords() override;
};
