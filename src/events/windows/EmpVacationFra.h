#pragma once

#include "EmpEventFra.h"
#include "VacationList.h"

// The profile's "休假记录": the employee's leaves, with the sum of their leave days.
class TEmpVacationFra : public TEmpEventFra
{
    Q_OBJECT

public:
    explicit TEmpVacationFra(QWidget* parent = nullptr);

    // The leave list window, listing every leave.
    void QueryRecords() override;
};
