/*
 * A profile section for one employee's leaves, whose grid footer sums the Vadays column; querying
 * opens the leave list window owned by the main form.
 */
#include "EmpVacationFra.h"

#include "DBGrid.h"
#include "VacationListFrm.h"

TEmpVacationFra::TEmpVacationFra(QWidget* parent) : TEmpEventFra(std::make_unique<TVacationList>(), parent)
{
    setObjectName(QStringLiteral("EmpVacationFra"));
    Grid()->SetFooterSum(QStringLiteral("Vadays"));
}

void TEmpVacationFra::QueryRecords()
{
    auto* window = new TVacationListFrm(MainForm());
    window->StartUp();
}
