#pragma once

#include "LookupValue.h"

class QWidget;
class TBenepayWhere;
class TEdit;
class TqxDateTimePicker;

// The boxes the welfare bill list and the line query both take their conditions from: the pay
// dates (an unticked one gives no bound), the item and the bill's department.
class TBenepayConditions
{
public:
    explicit TBenepayConditions(QWidget* parent);

    // A box of the kind ("..." picks), named for the window tests.
    static TEdit* LookupBox(QWidget* parent, const char* name, TLookupKind kind);

    // Clears the where, then sets the dates, the item and the department shown.
    void Store(TBenepayWhere& where) const;
    void Clear();

    TqxDateTimePicker* const dtpPaydate1;
    TqxDateTimePicker* const dtpPaydate2;
    TEdit* const edtItem1;
    TEdit* const edtDept1;
};
