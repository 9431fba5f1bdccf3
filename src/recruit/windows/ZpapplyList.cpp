/*
 * An interview list whose where row shares its TZpapplyKind and whose editor is TApplyEditFrm;
 * editing does nothing on a closed or empty list.
 */
#include "ZpapplyList.h"

#include "ApplyEditFrm.h"

TZpapplyList::TZpapplyList() : TZpapplyList(std::make_shared<TZpapplyKind>()) {}

TZpapplyList::TZpapplyList(const std::shared_ptr<const TEventKind>& kind)
    : TEventList(kind, std::make_unique<TZpapplyWhere>(kind))
{
}

TEventEditFrm* TZpapplyList::CreateEditor(QWidget* owner) const
{
    return new TApplyEditFrm(KindPtr(), owner);
}

TEventEditFrm* TZpapplyList::EditCurrent()
{
    if (!DataSet().Active() || DataSet().IsEmpty())
        return nullptr;
    return TEventList::EditCurrent();
}
