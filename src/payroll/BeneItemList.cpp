/*
 * Routes the list window's commands to the welfare item set: adding and editing hand an item to
 * OnEdit, deletion goes through DeleteItem, and picking goes through OnPick.
 */
#include "BeneItemList.h"

void TBeneItemList::AddNew()
{
    if (OnEdit)
        OnEdit(RBeneItem());
}

void TBeneItemList::EditCurrent()
{
    if (OnEdit && DataSet().Active() && !DataSet().IsEmpty())
        OnEdit(AsData());
}

void TBeneItemList::DeleteSelected()
{
    DeleteCurrentRecord(DataSet(), QStringLiteral("Id"),
                        [](const QVariant& key) { return DeleteItem(key.toInt()); });
}

bool TBeneItemList::PickCurrent()
{
    return OnPick && DataSet().Active() && !DataSet().IsEmpty() && OnPick(AsData());
}
