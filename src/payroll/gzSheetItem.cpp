/*
 * Turns account wage items into sheet items and picks the field of a row set that shows each one,
 * preferring the calculated column for formula items.
 */
#include "gzSheetItem.h"

#include "gzAccountfieldsSet.h"

const TField* RgzSheetItem::ShownField(const TDataSet& rows) const
{
    if (Computed) {
        // Without the "c" field the plain column is used.
        if (const TField* field = rows.FindField(ColumnName + u'c'))
            return field;
    }
    return rows.FindField(ColumnName);
}

QList<RgzSheetItem> RgzSheetItem::OfItems(const QList<RgzAccountfield>& items)
{
    QList<RgzSheetItem> result;
    for (const RgzAccountfield& item : items) {
        RgzSheetItem shown;
        shown.ColumnName = item.FieldName();
        shown.Computed = !item.FieldFormula.trimmed().isEmpty();
        shown.Label = item.FieldLabel;
        shown.IsText = item.FieldType == TgzAccountfieldsSet::TextType;
        shown.Decimals = item.Xiaoshu;
        shown.IsTotal = item.IsTotal;
        result.append(shown);
    }
    return result;
}
