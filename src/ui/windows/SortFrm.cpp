/*
 * Implements the sort dialog on top of the two-column frame. FRows holds each sortable field's
 * name, label and direction, and ShowRow only redraws the grid from it. Fill builds the rows,
 * SetSortString marks and reorders them, and double-clicks and moves edit them. Joined turns the
 * marked rows, in grid order, into either the sort string or its readable form.
 */
#include "SortFrm.h"

#include "DataSet.h"
#include "SortOrder.h"

#include <QStringList>

namespace {

const QString Ascending = QStringLiteral("ASC");
const QString Descending = QStringLiteral("DESC");

QString DirectionWord(const QString& direction)
{
    if (direction == Ascending)
        return QStringLiteral("升序");
    if (direction == Descending)
        return QStringLiteral("降序");
    return QString();
}

} // namespace

TSortFrm::TSortFrm(QWidget* owner) : TListChoiceFrm(owner)
{
    setObjectName(QStringLiteral("SortFrm"));
    setWindowTitle(QStringLiteral("排序"));
}

void TSortFrm::Fill(const TDataSet& dataSet, bool allFields)
{
    FRows.clear();
    for (int f = 0; f < dataSet.FieldCount(); ++f) {
        const TField* field = dataSet.Field(f);
        const TFieldType type = field->DataType();
        // Calculated, blob and memo fields never get a row, even when allFields is set.
        if (field->Calculated() || type == TFieldType::Blob || type == TFieldType::Memo)
            continue;
        if (allFields || field->Visible())
            FRows.append({field->FieldName(), field->DisplayLabel(), QString()});
    }
    // Sized after FRows is complete, so the grid and FRows hold the same number of rows.
    SetRowCount(int(FRows.size()));
    for (int row = 0; row < FRows.size(); ++row)
        ShowRow(row);
}

void TSortFrm::ShowRow(int row)
{
    SetRow(row, FRows[row].Label, DirectionWord(FRows[row].Direction));
}

void TSortFrm::SetSortString(const QString& sort)
{
    for (TRow& row : FRows)
        row.Direction.clear();
    int position = 0;
    const TSortOrder order = TSortOrder::Parse(sort);
    for (const TSortItem& item : order.Items()) {
        // The search starts at position, so fields already placed are not matched again. For "B
        // DESC,A ASC" over rows A,B,C: B moves to 0, then A is found at 1 and stays there, giving
        // B,A,C. Names with no row are skipped.
        for (int row = position; row < FRows.size(); ++row) {
            if (FRows[row].FieldName.compare(item.FieldName, Qt::CaseInsensitive) != 0)
                continue;
            FRows[row].Direction = item.Descending ? Descending : Ascending;
            FRows.move(row, position++);
            break;
        }
    }
    for (int row = 0; row < FRows.size(); ++row)
        ShowRow(row);
}

QString TSortFrm::Joined(bool labels) const
{
    QStringList keys;
    for (const TRow& row : FRows) {
        if (row.Direction.isEmpty())
            continue;
        // Rows without a direction are left out. For example, a row labelled 姓名 set to ASC gives
        // "姓名 升序".
        keys << (labels ? row.Label + u' ' + DirectionWord(row.Direction)
                        : row.FieldName + u' ' + row.Direction);
    }
    return keys.join(u',');
}

QString TSortFrm::SortString() const
{
    return Joined(false);
}

QString TSortFrm::SortLabels() const
{
    return Joined(true);
}

void TSortFrm::RowDoubleClicked(int row)
{
    QString& direction = FRows[row].Direction;
    // Each double-click steps through empty, ASC, DESC and back to empty.
    direction = direction.isEmpty() ? Ascending : (direction == Ascending ? Descending : QString());
    ShowRow(row);
}

void TSortFrm::MoveRow(int from, int to)
{
    FRows.move(from, to);
    // MoveCurrent passes only neighbouring rows, so these two are the only rows whose content
    // changes.
    ShowRow(from);
    ShowRow(to);
    SetCurrentRow(to);
}
