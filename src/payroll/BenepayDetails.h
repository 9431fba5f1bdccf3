#pragma once

#include "BenepaySet.h"

// The welfare lines with their bills, by the bill's date, item and department and by employee.
class TBenepayDetails : public TQuerySet
{
public:
    TBenepayDetails();

    int OpenWhere();
    TBenepayWhere& Where() { return FWhere; }

private:
    TBenepayWhere FWhere;
};
