/*
 * Probation list whose conditions and editors share one event kind; editing the current row
 * returns null when the list is closed or empty.
 */
#include "TrialList.h"

#include "TrialEditFrm.h"

TTrialList::TTrialList() : TTrialList(std::make_shared<TTrialKind>()) {}

TTrialList::TTrialList(const std::shared_ptr<const TEventKind>& kind)
    : TEventList(kind, std::make_unique<TTrialWhere>(kind))
{
}

TEventEditFrm* TTrialList::CreateEditor(QWidget* owner) const
{
    return new TTrialEditFrm(KindPtr(), owner);
}

TEventEditFrm* TTrialList::EditCurrent()
{
    if (!DataSet().Active() || DataSet().IsEmpty())
        return nullptr;
    return TEventList::EditCurrent();
}
