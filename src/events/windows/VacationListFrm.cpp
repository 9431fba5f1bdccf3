/*
 * Leave list window with every condition shown and the Vadays column summed in the grid footer.
 */
#include "VacationListFrm.h"

#include "DBGrid.h"

TVacationListFrm::TVacationListFrm(QWidget* owner) : TEventListFrm(std::make_unique<TVacationList>(), owner)
{
    setObjectName(QStringLiteral("VacationListFrm"));
    ShowAllConditions();
    Grid()->SetFooterSum(QStringLiteral("Vadays"));
}
