#pragma once

#include "ReportTemplate.h"
#include "gzSheetItem.h"

class TDataSet;

// The generated layout of an account's wage slips (工资条), report group 60000 + the account's Id,
// d0 being the sheet's rows: one slip per row with the company, the month, the person, every shown
// item, the gross total (应发合计) and the net pay (实发) in figures and in capitals, and a dashed
// cut line under it. Slips follow one another down the page, so a page holds as many as fit and
// none is split.
class TgzWageSlipLayout
{
public:
    static constexpr int GroupBase = 60000;
    static int Group(int accountId) { return GroupBase + accountId; }

    // Items missing from the rows or hidden there are left out; the total item prints as the
    // gross total line instead of among the items, and an account without one has no such line.
    static TReportTemplate Make(const TDataSet& rows, const QList<RgzSheetItem>& items, const QString& title);

    // The most items a line of the slip holds.
    static constexpr int CellsPerLine = 8;
};
