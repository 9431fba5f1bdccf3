#pragma once

#include <QList>
#include <QString>

class TDataSet;
class TField;
struct RgzAccountfield;

// A wage item as a sheet's rows show it: its column ("f12"), whether a formula computes it (then the
// rows show it in the calculated "f12c"), its name and how its values print.
struct RgzSheetItem
{
    QString ColumnName;
    bool Computed = false;
    QString Label;
    bool IsText = false;
    int Decimals = 2;
    bool IsTotal = false;

    // The field of the rows that shows the item's value; null when the rows lack it.
    const TField* ShownField(const TDataSet& rows) const;

    // The items in calculation order.
    static QList<RgzSheetItem> OfItems(const QList<RgzAccountfield>& items);
};
