/*
 * Hosts a new transfer list in the generic event list window.
 */
#include "PostmoveListFrm.h"

TPostmoveListFrm::TPostmoveListFrm(QWidget* owner) : TEventListFrm(std::make_unique<TPostmoveList>(), owner)
{
    setObjectName(QStringLiteral("PostmoveListFrm"));
}
