/*
 * A training record list whose where row is built on the same TTrainKind and whose editor is
 * TTrainEditFrm.
 */
#include "TrainList.h"

#include "TrainEditFrm.h"

TTrainList::TTrainList() : TTrainList(std::make_shared<TTrainKind>()) {}

TTrainList::TTrainList(const std::shared_ptr<const TEventKind>& kind)
    : TEventList(kind, std::make_unique<TTrainWhere>(kind))
{
}

TEventEditFrm* TTrainList::CreateEditor(QWidget* owner) const
{
    return new TTrainEditFrm(KindPtr(), owner);
}
