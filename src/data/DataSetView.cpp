/*
 * Builds the data set's visible row list and answers position-based queries on it. RebuildView
 * filters the physical rows of FOrder through the parsed expression and the optional predicate,
 * then sorts them by the parsed keys into FView, whose entries are physical row numbers. The sort
 * and filter setters rebuild the view inside a reset notification, keeping the current record when
 * it survives. Accessors turn a view row into a physical one through PhysicalRow.
 */
#include "DataSet.h"

#include "DataSetPrivate.h"
#include "FilterExpression.h"
#include "SortOrder.h"
#include "SqlDialect.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

using namespace DataSetPrivate;

namespace {

const QCollator& TextCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Chinese, QLocale::China));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

// ---------------------------------------------------------------- sort and filter

QList<TDataSet::TSortKey> TDataSet::ParseSort(const QString& sort) const
{
    QList<TSortKey> keys;
    const TSortOrder order = TSortOrder::Parse(sort);
    for (const TSortItem& item : order.Items()) {
        // An unknown field name throws EDatabaseError naming the field, before any sort state is
        // changed.
        const TField* field = FindField(item.FieldName);
        if (!field)
            throw EDatabaseError(QStringLiteral("排序字段 %1 不存在.").arg(item.FieldName));
        keys.append({field->Index(), item.Descending});
    }
    return keys;
}

void TDataSet::SortRows(std::vector<int>& rows) const
{
    if (FSortKeys.isEmpty())
        return;
    // Text keys compare through collation keys made once per row: comparing with the collator
    // itself inside the sort costs several times more on 100,000 Chinese names.
    const QCollator& collator = TextCollator();
    std::vector<std::vector<QCollatorSortKey>> textKeys(size_t(FSortKeys.size()));
    std::vector<int> slot;
    for (qsizetype k = 0; k < FSortKeys.size(); ++k) {
        const TSortKey& key = FSortKeys[k];
        if (!IsTextType(FFields[size_t(key.Field)]->DataType()))
            continue;
        const TColumn& column = FColumns[size_t(key.Field)];
        // slot maps a physical row to its position in rows, because collation keys are built in
        // rows order while the comparator receives physical row numbers. It is filled once and
        // shared by every text key.
        if (slot.empty()) {
            slot.assign(column.Texts.size(), -1);
            for (size_t i = 0; i < rows.size(); ++i)
                slot[size_t(rows[i])] = int(i);
        }
        std::vector<QCollatorSortKey>& keys = textKeys[size_t(k)];
        keys.reserve(rows.size());
        for (const int row : rows)
            keys.push_back(collator.sortKey(column.Texts[size_t(row)]));
    }
    auto compare = [&](qsizetype k, int a, int b) {
        const TSortKey& key = FSortKeys[k];
        const TColumn& column = FColumns[size_t(key.Field)];
        const bool nullA = column.Nulls.Test(a);
        const bool nullB = column.Nulls.Test(b);
        // Nulls compare below any value, so they come first in ascending order and last in
        // descending order.
        if (nullA || nullB)
            return nullA == nullB ? 0 : (nullA ? -1 : 1);
        switch (FFields[size_t(key.Field)]->DataType()) {
        case TFieldType::Boolean:
            return int(column.Ints[size_t(a)] != 0) - int(column.Ints[size_t(b)] != 0);
        case TFieldType::Integer:
        case TFieldType::DateTime: {
            const qint64 x = column.Ints[size_t(a)], y = column.Ints[size_t(b)];
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case TFieldType::Float: {
            const double x = column.Floats[size_t(a)], y = column.Floats[size_t(b)];
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case TFieldType::Blob:
            // Blobs never decide the order. The next key decides, or else stable_sort keeps the
            // filtered base order.
            return 0;
        default: {
            const std::vector<QCollatorSortKey>& keys = textKeys[size_t(k)];
            return keys[size_t(slot[size_t(a)])].compare(keys[size_t(slot[size_t(b)])]);
        }
        }
    };
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (qsizetype k = 0; k < FSortKeys.size(); ++k) {
            const int result = compare(k, a, b);
            if (result != 0)
                return FSortKeys[k].Descending ? result > 0 : result < 0;
        }
        return false;
    });
}

void TDataSet::SetSort(const QString& sort)
{
    // With no open data or no fields, only the text is stored and FSortKeys is left as it was.
    if (!Active() || FFields.empty()) {
        FSortText = sort;
        return;
    }
    CheckBrowseMode();
    // ParseSort runs before FSortText changes, so a bad sort throws and leaves the previous text
    // and keys in force.
    FSortKeys = ParseSort(sort);
    FSortText = sort;
    ReorderKeepingCurrent();
}

bool TDataSet::RowPassesFilter(int row) const
{
    if (!FFiltered)
        return true;
    if (FFilterExpr && !FFilterExpr->Matches(row))
        return false;
    if (FFilterPredicate) {
        // TRowScope points FRowOverride at the candidate row while the predicate runs, and
        // restores it even if the predicate throws.
        TRowScope scope(FRowOverride, row);
        return FFilterPredicate(*this);
    }
    return true;
}

void TDataSet::RebuildView()
{
    FView.clear();
    FView.reserve(FOrder.size());
    for (const int row : FOrder) {
        if (RowPassesFilter(row))
            FView.push_back(row);
    }
    SortRows(FView);
}

void TDataSet::ReorderKeepingCurrent()
{
    // The current record is tracked by physical row. If view row 2 holds physical row 7 and
    // sorting moves row 7 to view row 0, FCurrent becomes 0. If the filter drops it, the cursor
    // goes to row 0, or to -1 when nothing is left.
    const int keep = FCurrent >= 0 ? FView[size_t(FCurrent)] : -1;
    NotifyReset([&] {
        RebuildView();
        const auto it = std::find(FView.begin(), FView.end(), keep);
        FCurrent = it != FView.end() ? int(it - FView.begin()) : (FView.empty() ? -1 : 0);
        FEof = FBof = FView.empty();
    });
}

void TDataSet::SetFilter(const QString& filter)
{
    std::unique_ptr<TFilterExpression> expression;
    // Parsing happens before either member changes, so if Parse throws, the old filter stays.
    // Blank text gives no expression, which lets every row through. The text is kept even while
    // filtering is off.
    if (!filter.trimmed().isEmpty() && !FFields.empty())
        expression = TFilterExpression::Parse(*this, filter);
    FFilterText = filter;
    FFilterExpr = std::move(expression);
    if (FFiltered && Active()) {
        CheckBrowseMode();
        ReorderKeepingCurrent();
    }
}

void TDataSet::SetFilterPredicate(std::function<bool(const TDataSet&)> predicate)
{
    FFilterPredicate = std::move(predicate);
    if (FFiltered && Active()) {
        CheckBrowseMode();
        ReorderKeepingCurrent();
    }
}

void TDataSet::SetFiltered(bool filtered)
{
    if (filtered == FFiltered)
        return;
    FFiltered = filtered;
    if (Active()) {
        CheckBrowseMode();
        ReorderKeepingCurrent();
    }
}

QString TDataSet::LikeFilterText(const QString& fieldName, const QString& keyword)
{
    return fieldName + QStringLiteral(" like '%") + TSqlDialect::QuoteText(keyword) + QStringLiteral("%'");
}

QString TDataSet::KeywordFilterText(const QStringList& fieldNames, const QString& keyword)
{
    // An empty keyword gives empty text. Otherwise there is one like condition per field, joined
    // with or, so a row matches when any field contains the keyword.
    if (keyword.isEmpty())
        return {};
    QStringList conditions;
    for (const QString& name : fieldNames)
        conditions << LikeFilterText(name, keyword);
    return conditions.join(QStringLiteral(" or "));
}

// ---------------------------------------------------------------- access by position

bool TDataSet::IsNullAt(int field, int row) const
{
    const int physical = PhysicalRow(row);
    // A view row that maps to no physical row counts as null.
    return physical < 0 || CellIsNull(field, physical);
}

QVariant TDataSet::ValueAt(int field, int row) const
{
    const int physical = PhysicalRow(row);
    return physical < 0 ? QVariant() : CellValue(field, physical);
}

QString TDataSet::TextAt(int field, int row) const
{
    const int physical = PhysicalRow(row);
    return physical < 0 ? QString() : CellString(field, physical);
}

double TDataSet::Sum(const TField& field) const
{
    double sum = 0;
    // Only rows in the current view are summed, so the filter applies. FView holds physical rows,
    // which is what CellFloat takes.
    for (const int row : FView)
        sum += CellFloat(field.Index(), row);
    return sum;
}
