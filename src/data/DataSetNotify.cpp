/*
 * Delivers data-set change notifications to registered observers, with before/after pairs around
 * each structural change. While DisableControls is in effect, Notify sends nothing, and the
 * Notify* helpers only record that a reset or a cursor/state update is owed. The matching
 * EnableControls replays that debt as one reset followed by the current-row and state updates.
 */
#include "DataSet.h"

#include "DataSetPrivate.h"

#include <algorithm>

// ---------------------------------------------------------------- observers

void TDataSet::AddObserver(IDataSetObserver* observer)
{
    // Duplicates are ignored, so adding an observer twice still gives one callback per event.
    if (std::find(FObservers.begin(), FObservers.end(), observer) == FObservers.end())
        FObservers.push_back(observer);
}

void TDataSet::RemoveObserver(IDataSetObserver* observer)
{
    FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), observer), FObservers.end());
}

void TDataSet::DisableControls()
{
    ++FDisableCount;
}

void TDataSet::EnableControls()
{
    // Nested disables count up, and only the call that brings the count back to zero replays. An
    // unmatched call at zero is ignored.
    if (FDisableCount == 0 || --FDisableCount > 0)
        return;
    if (FPendingReset) {
        FPendingReset = FPendingCurrent = false;
        Notify([](IDataSetObserver* o) { o->DataSetAboutToReset(); });
        Notify([](IDataSetObserver* o) { o->DataSetReset(); });
        NotifyCurrent();
        NotifyState();
    } else if (FPendingCurrent) {
        FPendingCurrent = false;
        NotifyCurrent();
        NotifyState();
    }
}

void TDataSet::NotifyReset(const std::function<void()>& change)
{
    // While disabled, observers will get a whole reset later, so the change runs without a
    // before/after pair.
    if (FDisableCount > 0) {
        FPendingReset = true;
        change();
        return;
    }
    Notify([](IDataSetObserver* o) { o->DataSetAboutToReset(); });
    auto finish = [this] {
        Notify([](IDataSetObserver* o) { o->DataSetReset(); });
        NotifyCurrent();
        NotifyState();
    };
    // If the change throws, observers still get DataSetReset, which keeps their reset pair
    // balanced, and then the exception continues.
    try {
        change();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TDataSet::NotifyInsert(int row, const std::function<void()>& change)
{
    if (FDisableCount > 0) {
        FPendingReset = true;
        change();
        return;
    }
    Notify([row](IDataSetObserver* o) { o->RowsAboutToBeInserted(row, row); });
    change();
    Notify([](IDataSetObserver* o) { o->RowsInserted(); });
}

void TDataSet::NotifyRemove(int row, const std::function<void()>& change)
{
    if (FDisableCount > 0) {
        FPendingReset = true;
        change();
        return;
    }
    Notify([row](IDataSetObserver* o) { o->RowsAboutToBeRemoved(row, row); });
    change();
    Notify([](IDataSetObserver* o) { o->RowsRemoved(); });
}

void TDataSet::NotifyRowChanged(int viewRow)
{
    // Notify does nothing while disabled, so the row change is folded into the pending reset.
    if (FDisableCount > 0)
        FPendingReset = true;
    Notify([viewRow](IDataSetObserver* o) { o->RowChanged(viewRow); });
}

void TDataSet::NotifyCurrent()
{
    if (FDisableCount > 0)
        FPendingCurrent = true;
    Notify([this](IDataSetObserver* o) { o->CurrentRowChanged(FCurrent); });
}

void TDataSet::NotifyState()
{
    if (FDisableCount > 0)
        FPendingCurrent = true;
    Notify([](IDataSetObserver* o) { o->StateChanged(); });
}

void TDataSet::NotifyLayout()
{
    if (FDisableCount > 0)
        FPendingReset = true;
    Notify([](IDataSetObserver* o) { o->LayoutChanged(); });
}
