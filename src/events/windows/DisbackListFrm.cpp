/*
 * The departure list window, shown over a list of departure events.
 */
#include "DisbackListFrm.h"

TDisbackListFrm::TDisbackListFrm(QWidget* owner) : TEventListFrm(std::make_unique<TEmpbackList>(), owner)
{
    setObjectName(QStringLiteral("DisbackListFrm"));
}
