/*
 * Training-records section of the employee profile, built on TTrainList.
 */
#include "EmpTrainFra.h"

#include "TrainListFrm.h"

TEmpTrainFra::TEmpTrainFra(QWidget* parent) : TEmpEventFra(std::make_unique<TTrainList>(), parent)
{
    setObjectName(QStringLiteral("EmpTrainFra"));
}

void TEmpTrainFra::QueryRecords()
{
    auto* window = new TTrainListFrm(MainForm());
    window->StartUp();
}
