#pragma once

#include "FactureSet.h"
#include "GongxuSet.h"
#include "jjDaily.h"

#include <QStringList>

// Products with their steps, and the month grid's day cells, as the piece-work tests use them.
namespace PieceWorkRows {

inline RGongxu Step(const QString& code, const QString& name, double price, int id = 0)
{
    RGongxu step;
    step.Id = id;
    step.Code = code;
    step.Name = name;
    step.Price = price;
    return step;
}

inline RFacture SavedProduct(const QString& name, const RGongxus& steps)
{
    RFacture product;
    product.ProductName = name;
    product.PartNo = QStringLiteral("X-1");
    product.Gongxus = steps;
    if (!TFactureSet::SaveProduct(product))
        qFatal("product not saved");
    return product;
}

// The day cells of the employee's row as "day:amount" for every day that holds one, then "=total".
inline QString DayCells(TjjDaily& daily, int empId)
{
    if (!daily.DataSet().Locate(QStringLiteral("EmpId"), empId))
        return QStringLiteral("no row");
    QStringList cells;
    for (int day = 1; day <= TjjDaily::MaxDays; ++day) {
        if (!daily.DayFlds[day - 1]->IsNull())
            cells << QStringLiteral("%1:%2").arg(day).arg(daily.DayFlds[day - 1]->AsFloat());
    }
    cells << QStringLiteral("=%1").arg(daily.TotalFld->AsFloat());
    return cells.join(u' ');
}

} // namespace PieceWorkRows
