/*
 * Probation list window over a new probation list, every condition shown.
 */
#include "TrialListFrm.h"

TTrialListFrm::TTrialListFrm(QWidget* owner) : TEventListFrm(std::make_unique<TTrialList>(), owner)
{
    setObjectName(QStringLiteral("TrialListFrm"));
    ShowAllConditions();
}
