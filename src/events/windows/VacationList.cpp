/*
 * Leave list whose conditions and created leave editors share the single event kind passed to the
 * private constructor.
 */
#include "VacationList.h"

#include "VacationEditFrm.h"

TVacationList::TVacationList() : TVacationList(std::make_shared<TVacationKind>()) {}

TVacationList::TVacationList(const std::shared_ptr<const TEventKind>& kind)
    : TEventList(kind, std::make_unique<TVacationWhere>(kind))
{
}

TEventEditFrm* TVacationList::CreateEditor(QWidget* owner) const
{
    return new TVacationEditFrm(KindPtr(), owner);
}
