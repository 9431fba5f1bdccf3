#pragma once

#include "EmpEventFra.h"
#include "TestList.h"

// The profile's "考核情况": the employee's assessments.
class TEmpTestFra : public TEmpEventFra
{
    Q_OBJECT

public:
    explicit TEmpTestFra(QWidget* parent = nullptr);

    // The assessment list window, listing every assessment.
    void QueryRecords() override;
};
