#pragma once

#include "ReportTemplate.h"

class TjjDaily;

// The default layout of the piece-work month (report group 41), d0 being the month grid: a
// landscape table of each employee's code, name, an amount per day of the month and the total,
// with the sums of every column under it. The generated list could not hold a column per day.
class TjjDailyLayout
{
public:
    static TReportTemplate Make(const TjjDaily& daily, const QString& title);
};
