/*
 * The default constructor makes one transfer kind and hands it to both the base list and the
 * transfer where conditions. CreateEditor opens transfer editors on the list's kind.
 */
#include "PostmoveList.h"

#include "PostmoveEditFrm.h"

TPostmoveList::TPostmoveList() : TPostmoveList(std::make_shared<TPostmoveKind>()) {}

TPostmoveList::TPostmoveList(const std::shared_ptr<const TEventKind>& kind)
    : TEventList(kind, std::make_unique<TPostmoveWhere>(kind))
{
}

TEventEditFrm* TPostmoveList::CreateEditor(QWidget* owner) const
{
    return new TPostmoveEditFrm(KindPtr(), owner);
}
