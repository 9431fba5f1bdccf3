#pragma once

#include "gzAccountSet.h"
#include "gzTotalSet.h"

#include <functional>

// "工资项目统计表" of one account: the sums of every numeric item, the gross total (Amount) and the
// number of employee-months (Renchi) per department, employee or employment type. Only the
// employee-months of this account's wage table count. Each operation rebuilds the table.
class TgzTotalByItemSet : public TgzTotalSet
{
public:
    explicit TgzTotalByItemSet(const RgzAccount& account);

    const RgzAccount& Acount() const { return FAccount; }

    // Every department in code order with its full name, each with the rows of the departments
    // below it; the department is the one stored on the sheet row.
    void TotalByDepartment(const TgzPeriod& period);
    // Every employee in code order; with a department code only those whose current department
    // is that one or below it. Employees without rows keep empty figures.
    void TotalByEmployee(const TgzPeriod& period, const QString& deptCode);
    // One row per employment type; with a department code only the sheet rows stored for that
    // department or below it.
    void TotalByEmployType(const TgzPeriod& period, const QString& deptCode);

    TField* ObjectIdFld;
    TField* ObjectNameFld;
    // One per numeric item, in item order, named as the item's column.
    const QList<TField*>& ItemFlds() const { return FItemFlds; }
    TField* AmountFld;
    TField* RenchiFld;

private:
    // The item sums, then the gross total, then the count of employee-months.
    using TSums = std::vector<double>;
    using TGroupedRow = std::function<void(const QVariant& key, const TSums& sums)>;

    QString SumList() const;
    // Runs the grouped statement (its key first, then the sum list and the count) row by row.
    void ReadGrouped(const QString& sql, const TDBParameters& params, const TGroupedRow& row) const;

    RgzAccount FAccount;
    QList<int> FItemIds;
    QList<TField*> FItemFlds;
};
