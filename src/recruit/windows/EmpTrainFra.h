#pragma once

#include "EmpEventFra.h"
#include "TrainList.h"

// The profile's "培训记录": the employee's training records.
class TEmpTrainFra : public TEmpEventFra
{
    Q_OBJECT

public:
    explicit TEmpTrainFra(QWidget* parent = nullptr);

    // The training list window, listing every record.
    void QueryRecords() override;
};
