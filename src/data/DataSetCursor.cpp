/*
 * Moves a cursor over the filtered view of rows and drives the edit cycle of the current record.
 * FView maps a view position to a physical row, FOrder holds the live physical rows, and FDeleted
 * marks removed ones; Append, Cancel and Delete keep all three in step. Navigation and Locate
 * first call CheckBrowseMode, so the cursor never leaves a record with unsaved input. Edit
 * snapshots the row into FSavedRow for Cancel, and Append keeps FInsertReturn so an abandoned
 * insert returns to the previous record. Bookmarks are physical row numbers, not view positions.
 */
#include "DataSet.h"

#include "DataSetPrivate.h"

#include <algorithm>

using namespace DataSetPrivate;

// ---------------------------------------------------------------- cursor and states

void TDataSet::MoveTo(int viewRow, bool eof, bool bof, bool force)
{
    // The eof and bof flags are stored even when the row stays the same. Callers pass force when a
    // different record now sits at the same index.
    const bool changed = force || viewRow != FCurrent;
    FCurrent = viewRow;
    FEof = eof;
    FBof = bof;
    if (changed)
        NotifyCurrent();
}

void TDataSet::CheckBrowseMode()
{
    // Outside Edit or Insert there is nothing to settle. Otherwise observers first push their
    // pending input into the row. The record is posted only if something was written, so an
    // untouched edit is cancelled and an untouched insert is discarded.
    if (!IsEditing())
        return;
    UpdateRecord();
    if (FModified)
        Post();
    else
        Cancel();
}

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    // On an empty view the cursor goes to -1 with both Eof and Bof set.
    MoveTo(FView.empty() ? -1 : 0, FView.empty(), true);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    // RecordCount() - 1 is -1 on an empty view, and there Bof is set as well as Eof.
    MoveTo(RecordCount() - 1, true, FView.empty());
}

void TDataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
    // At the last record the position stays and only FEof is raised, without notifying observers.
    if (FCurrent + 1 < RecordCount())
        MoveTo(FCurrent + 1, false, false);
    else
        FEof = true;
}

void TDataSet::Prior()
{
    CheckActive();
    CheckBrowseMode();
    if (FCurrent > 0)
        MoveTo(FCurrent - 1, false, false);
    else
        FBof = true;
}

int TDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    if (FView.empty() || distance == 0)
        return 0;
    // Example: with 5 records, FCurrent 3 and distance 4, the target is clamp(7, 0, 4) = 4 and
    // moved is 1; since 1 differs from 4, Eof is set. Distance -10 gives target 0, moved -3 and
    // Bof set. The caller gets the distance actually travelled.
    const int target = std::clamp(FCurrent + distance, 0, RecordCount() - 1);
    const int moved = target - FCurrent;
    MoveTo(target, distance > 0 && moved != distance, distance < 0 && moved != distance);
    return moved;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowseMode();
    if (FView.empty())
        return;
    // recNo is 1-based and clamped: with 5 records, 0 selects view row 0 and 99 selects view row
    // 4.
    MoveTo(std::clamp(recNo, 1, RecordCount()) - 1, false, false);
}

void TDataSet::Append()
{
    CheckActive();
    CheckBrowseMode();
    const int previous = FCurrent;
    // The new physical row is the last one, so it is placed at the end of both FOrder and the
    // view.
    AppendPhysicalRow();
    const int row = FPhysicalRows - 1;
    FOrder.push_back(row);
    const int at = RecordCount();
    // The view is changed inside NotifyInsert's callback, with at as the insertion position.
    NotifyInsert(at, [&] { FView.push_back(row); });
    // Cancel returns the cursor here if the insert is abandoned.
    FInsertReturn = previous;
    FState = TDataSetState::Insert;
    FModified = false;
    // Forced so observers always learn of the new current record. Calculated fields are filled
    // before the state change is announced.
    MoveTo(at, false, false, true);
    Calculate(row);
    NotifyState();
}

void TDataSet::Edit()
{
    CheckActive();
    if (IsEditing())
        return;
    // Editing an empty data set starts an insert instead.
    if (FView.empty()) {
        Append();
        return;
    }
    const int row = FView[size_t(FCurrent)];
    // Every field's value is saved, calculated ones included, so Cancel can restore the row
    // exactly. Nulls come back as typed nulls from CellValue.
    FSavedRow.clear();
    for (int f = 0; f < FieldCount(); ++f)
        FSavedRow.push_back(CellValue(f, row));
    FState = TDataSetState::Edit;
    FModified = false;
    NotifyState();
}

void TDataSet::Post()
{
    CheckActive();
    if (!IsEditing())
        throw EDatabaseError(QStringLiteral("数据集不在编辑或插入状态."));
    // Pending observer input is applied and calculated fields are recomputed before the state
    // returns to Browse.
    UpdateRecord();
    const int row = FView[size_t(FCurrent)];
    Calculate(row);
    FState = TDataSetState::Browse;
    FModified = false;
    FSavedRow.clear();
    // A posted row that no longer passes the filter leaves the view.
    if (RowPassesFilter(row))
        NotifyRowChanged(FCurrent);
    else
        RemoveFromView(FCurrent);
    NotifyState();
}

void TDataSet::Cancel()
{
    // Cancel does not check that the data set is active. Outside Edit or Insert it does nothing.
    if (!IsEditing())
        return;
    const int row = FView[size_t(FCurrent)];
    if (FState == TDataSetState::Edit) {
        // Writes straight to the cells, bypassing FieldWritten, so no recalculation runs. The
        // saved calculated values are restored with the rest.
        for (int f = 0; f < FieldCount(); ++f)
            SetCellValue(f, row, FSavedRow[size_t(f)]);
        FState = TDataSetState::Browse;
        NotifyRowChanged(FCurrent);
    } else {
        // The abandoned row is the one Append pushed last, so it is popped from the end of FOrder
        // and marked deleted. Its physical storage stays allocated.
        FDeleted.Set(row, true);
        FOrder.pop_back();
        FState = TDataSetState::Browse;
        RemoveFromView(FCurrent);
        // FInsertReturn is -1 when the insert began on an empty view; the cursor then stays where
        // RemoveFromView put it.
        if (FInsertReturn >= 0 && FInsertReturn < RecordCount())
            MoveTo(FInsertReturn, false, false);
    }
    FModified = false;
    FSavedRow.clear();
    NotifyState();
}

void TDataSet::Delete()
{
    CheckActive();
    // Deleting a record that is still being inserted just abandons the insert.
    if (FState == TDataSetState::Insert) {
        Cancel();
        return;
    }
    // A pending Edit is discarded, not posted, before the row is removed.
    Cancel();
    if (FView.empty())
        throw EDatabaseError(QStringLiteral("数据集为空, 不能删除."));
    const int row = FView[size_t(FCurrent)];
    FDeleted.Set(row, true);
    // The binary search finds the row only while FOrder is in ascending physical order. If the row
    // is absent, FOrder is left unchanged.
    const auto it = std::lower_bound(FOrder.begin(), FOrder.end(), row);
    if (it != FOrder.end() && *it == row)
        FOrder.erase(it);
    RemoveFromView(FCurrent);
}

void TDataSet::RemoveFromView(int viewRow)
{
    // The entry is erased inside NotifyRemove's callback. The cursor then keeps its index, landing
    // on the record that moved up, or clamps to the new last one: removing view row 4 of 5 leaves
    // it on row 3. The move is forced because the index can stay the same while the record
    // changes.
    NotifyRemove(viewRow, [&] { FView.erase(FView.begin() + viewRow); });
    if (FView.empty())
        MoveTo(-1, true, true, true);
    else
        MoveTo(std::min(viewRow, RecordCount() - 1), false, false, true);
}

void TDataSet::UpdateRecord()
{
    if (!IsEditing())
        return;
    // Iterates over a copy, so an observer that attaches or detaches observers during its callback
    // does not disturb the loop.
    const std::vector<IDataSetObserver*> observers = FObservers;
    for (IDataSetObserver* observer : observers)
        observer->UpdateRecord();
}

// ---------------------------------------------------------------- locate and bookmarks

bool TDataSet::Locate(const QString& fieldName, const QVariant& value, TLocateOptions options)
{
    return Locate(fieldName, QVariantList{value}, options);
}

bool TDataSet::Locate(const QString& fieldNames, const QVariantList& values, TLocateOptions options)
{
    CheckActive();
    CheckBrowseMode();
    // Names are split on ';' with empty parts dropped, and each is trimmed before lookup, so "Id;
    // Name" needs two values.
    const QStringList names = fieldNames.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw EDatabaseError(QStringLiteral("定位的字段与值的个数不一致."));
    // Holds one search value already converted to the field's storage form, so rows are compared
    // without a conversion per row. Possible becomes false when the field cannot hold the value.
    struct TKey
    {
        int Field;
        TFieldType Type;
        bool Null;
        bool Possible;
        qint64 Int;
        double Float;
        QString Text;
        QByteArray Bytes;
    };
    std::vector<TKey> keys;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const TField& field = FieldByName(names[i].trimmed());
        const QVariant& value = values[i];
        TKey key{field.Index(), field.DataType(), value.isNull(), true, 0, 0, {}, {}};
        if (!key.Null) {
            switch (field.DataType()) {
            case TFieldType::Integer:
                key.Int = value.toLongLong(&key.Possible);
                break;
            case TFieldType::Boolean:
                // A string goes through TextAsBoolean and can fail. Any other variant is converted
                // with toBool, which does not fail.
                if (value.typeId() == QMetaType::QString) {
                    bool flag = false;
                    key.Possible = TextAsBoolean(value.toString(), flag);
                    key.Int = flag;
                } else {
                    key.Int = value.toBool();
                }
                break;
            case TFieldType::Float:
                key.Float = value.toDouble(&key.Possible);
                break;
            case TFieldType::DateTime:
                // Dates are encoded as SetCellValue stores them, so an equality test against the
                // Ints column is exact.
                if (value.typeId() == QMetaType::QDateTime)
                    key.Int = EncodeDateTime(value.toDateTime());
                else if (value.typeId() == QMetaType::QDate)
                    key.Int = value.toDate().toJulianDay() * MsPerDay;
                else
                    key.Possible = ParseDateTimeText(value.toString(), key.Int);
                break;
            case TFieldType::Blob:
                key.Bytes = value.toByteArray();
                break;
            default:
                key.Text = value.toString();
                break;
            }
        }
        // A value the field cannot hold matches no row, so the search fails without scanning;
        // "abc" for an Integer field is an example.
        if (!key.Possible)
            return false;
        keys.push_back(std::move(key));
    }
    const Qt::CaseSensitivity cs =
        options.testFlag(TLocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool partial = options.testFlag(TLocateOption::PartialKey);
    auto matches = [&](const TKey& key, int row) {
        const TColumn& column = FColumns[size_t(key.Field)];
        const bool null = column.Nulls.Test(row);
        // Text fields compare as strings even against null cells, which hold empty text, so an
        // empty-string key matches them. PartialKey tests only the prefix.
        if (IsTextType(key.Type) && !key.Null) {
            const QString& text = column.Texts[size_t(row)];
            return partial ? text.startsWith(key.Text, cs) : text.compare(key.Text, cs) == 0;
        }
        // For other types, a null key matches only null cells, and a non-null key never matches a
        // null cell.
        if (key.Null || null)
            return key.Null == null;
        switch (key.Type) {
        case TFieldType::Boolean:
            return (column.Ints[size_t(row)] != 0) == (key.Int != 0);
        case TFieldType::Integer:
        case TFieldType::DateTime:
            return column.Ints[size_t(row)] == key.Int;
        case TFieldType::Float:
            return column.Floats[size_t(row)] == key.Float;
        case TFieldType::Blob:
            return column.Blobs[size_t(row)] == key.Bytes;
        default:
            return false;
        }
    };
    // Scans the view in order and moves to the first row where every key matches. When nothing
    // matches, the cursor stays put.
    for (int v = 0; v < RecordCount(); ++v) {
        const int row = FView[size_t(v)];
        if (std::all_of(keys.begin(), keys.end(), [&](const TKey& key) { return matches(key, row); })) {
            MoveTo(v, false, false);
            return true;
        }
    }
    return false;
}

TBookmark TDataSet::Bookmark() const
{
    // The bookmark is the physical row of the active record, or -1 when there is none, so it does
    // not depend on view order.
    return ActiveRow();
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const
{
    // A row outside storage, deleted, or filtered out of the view is invalid. The view check is a
    // linear search.
    if (bookmark < 0 || bookmark >= FPhysicalRows || FDeleted.Test(bookmark))
        return false;
    return std::find(FView.begin(), FView.end(), bookmark) != FView.end();
}

bool TDataSet::GotoBookmark(TBookmark bookmark)
{
    CheckActive();
    CheckBrowseMode();
    // Repeats BookmarkValid's checks here because the found position is needed for the move.
    if (bookmark < 0 || bookmark >= FPhysicalRows || FDeleted.Test(bookmark))
        return false;
    const auto it = std::find(FView.begin(), FView.end(), bookmark);
    if (it == FView.end())
        return false;
    MoveTo(int(it - FView.begin()), false, false);
    return true;
}
