#pragma once

#include "gzTotalSet.h"

#include <array>

// "月工资统计表": the gross totals (gz_monthemp.MonthTotal) of each calendar month per employee,
// department or account over a range of years. Months of different years add up in the same
// column. Each operation takes the first and the last year (0: no bound) and rebuilds the table.
class TgzTotalByMonthSet : public TgzTotalSet
{
public:
    // Twelve months, then the whole.
    using TMonthSums = std::array<double, 13>;

    TgzTotalByMonthSet();

    // Every employee in code order.
    void TotalByEmployee(int firstYear, int lastYear);
    // Every department in code order, each with the rows of the departments below it; the
    // department is the one stored on the sheet row.
    void TotalByDepartment(int firstYear, int lastYear);
    // Every account, active or not.
    void TotalByAccount(int firstYear, int lastYear);

    TField* ItemIdFld;
    TField* ItemNameFld;
    // Jan to Dec.
    std::array<TField*, 12> MonthFlds;
    TField* TotFld;

private:
    static QString YearConditions(int firstYear, int lastYear, TDBParameters& params);
};
