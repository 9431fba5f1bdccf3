#pragma once

#include "EmpEventFra.h"
#include "PostmoveList.h"

// The profile's "调职记录": the employee's job transfers.
class TEmpPostmoveFra : public TEmpEventFra
{
    Q_OBJECT

public:
    explicit TEmpPostmoveFra(QWidget* parent = nullptr);

    // The transfer list window, listing every transfer.
    void QueryRecords() override;
};
