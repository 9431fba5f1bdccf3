#pragma once

#include "BeneItemSet.h"
#include "ViewList.h"

#include <functional>

// The welfare items as the generic list window and the picker work on them. The item editor is
// a window, so whoever shows the list gives it (OnEdit).
class TBeneItemList : public TBeneItemSet, public IViewList
{
public:
    // Edits the item (key 0 for a new one) and hands it to Apply; true when it was stored.
    std::function<bool(const RBeneItem&)> OnEdit;
    // The picker's owner takes the picked item; true closes the picker.
    std::function<bool(const RBeneItem&)> OnPick;

    void AddNew() override;
    // Nothing on an empty list.
    void EditCurrent() override;
    void DeleteSelected() override;
    void Query() override { OpenAll(); }
    // Items have no report and no import; the list window then simply reloads.
    bool Print() override { return false; }
    bool Import() override { return true; }
    bool PickCurrent() override;
};
