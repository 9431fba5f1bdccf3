#pragma once

#include "BenepaySet.h"

// The bill list's companion: what every bill window opened from the list calls, so that the
// list's rows follow the bills saved, checked and deleted there.
class TBenepayList : public TBenepaySet
{
public:
    // The current row's bill with its lines; false on an empty list or when it is gone.
    bool LoadCurrent(RBenepayBill& bill);

    bool SaveBill(RBenepayBill& bill);
    bool CheckBill(RBenepayBill& bill);
    bool DropBill(const RBenepayBill& bill);
    // The bill before or after this one in the list; at either end the same bill again. A bill the
    // list does not hold gives the list's current bill.
    bool PriorBill(RBenepayBill& bill) { return Neighbour(bill, -1); }
    bool NextBill(RBenepayBill& bill) { return Neighbour(bill, 1); }

private:
    void ShowBill(const RBenepayBill& bill);
    bool Neighbour(RBenepayBill& bill, int step);
};
