/*
 * Keeps the bill list's rows in step with bill windows. Saving, checking and deleting first run
 * the static TBenepaySet operation and touch the list's row only when it succeeded. LoadCurrent,
 * PriorBill and NextBill read whole bills by the key of a list row.
 */
#include "BenepayList.h"

#include "gzRecordSet.h"

bool TBenepayList::LoadCurrent(RBenepayBill& bill)
{
    return DataSet().Active() && !DataSet().IsEmpty() && LoadBill(IdFld->AsInteger(), bill);
}

bool TBenepayList::SaveBill(RBenepayBill& bill)
{
    if (!TBenepaySet::SaveBill(bill))
        return false;
    ShowBill(bill);
    return true;
}

bool TBenepayList::CheckBill(RBenepayBill& bill)
{
    if (!ToggleCheck(bill))
        return false;
    ShowBill(bill);
    return true;
}

bool TBenepayList::DropBill(const RBenepayBill& bill)
{
    if (!DeleteBill(bill))
        return false;
    TDataSet& rows = DataSet();
    // The list may be closed or may not hold the bill; then only the stored bill is deleted.
    if (rows.Active() && rows.Locate(QStringLiteral("Id"), bill.Id))
        rows.Delete();
    return true;
}

void TBenepayList::ShowBill(const RBenepayBill& bill)
{
    // The list's row with the bill's key takes the saved or checked header through SetAsData.
    MirrorRow(DataSet(), bill.Id, [&] { SetAsData(bill); });
}

bool TBenepayList::Neighbour(RBenepayBill& bill, int step)
{
    TDataSet& rows = DataSet();
    if (!rows.Active() || rows.IsEmpty())
        return false;
    // A bill the list no longer holds (an empty window after a deletion) starts from the current
    // row.
    int id = IdFld->AsInteger();
    // Going back to the bookmark leaves the list's cursor on the user's row while a window steps
    // through bills.
    const TBookmark former = rows.Bookmark();
    if (rows.Locate(QStringLiteral("Id"), bill.Id)) {
        rows.MoveBy(step);
        id = IdFld->AsInteger();
    }
    rows.GotoBookmark(former);
    return LoadBill(id, bill);
}
