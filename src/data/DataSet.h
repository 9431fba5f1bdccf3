#pragma once

#include "DatabaseError.h"

#include <QByteArray>
#include <QDateTime>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QSqlQuery;
class TDataSet;
class TFilterExpression;

enum class TFieldType
{
    Integer,
    Float,
    Boolean,
    DateTime,
    Text,
    WideText,
    Memo,
    Blob
};

bool IsTextType(TFieldType type);
bool IsNumericType(TFieldType type);

// One column of a data set. Reading and writing goes to the data set's current row; nulls read as
// empty text, zero, false or an invalid date.
class TField
{
public:
    TField(TDataSet& dataSet, int index, TFieldType type, const QString& name);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet& DataSet() const { return FDataSet; }
    int Index() const { return FIndex; }
    TFieldType DataType() const { return FType; }
    const QString& FieldName() const { return FName; }

    int Size() const { return FSize; }
    void SetSize(int size) { FSize = size; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    // The caption grids show: the label, or the field name when there is none.
    QString DisplayLabel() const { return FLabel.isEmpty() ? FName : FLabel; }
    void SetDisplayLabel(const QString& label);
    int DisplayWidth() const { return FDisplayWidth; }
    void SetDisplayWidth(int width) { FDisplayWidth = width; }
    // Grids do not let the user type into a read-only field; code may still write it.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    bool Calculated() const { return FCalculated; }
    // Only while the data set is closed.
    void SetCalculated(bool calculated);

    bool IsNull() const;
    // Also the text grids show: dates without a midnight time, floats without noise, Booleans as
    // "True"/"False".
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const { return AsDateTime().date(); }
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    QVariant Value() const;

    // Writing needs the edit or insert state (calculated fields also take values in the handler).
    void SetAsString(const QString& value);
    void SetAsInteger(qint64 value);
    void SetAsFloat(double value);
    void SetAsDateTime(const QDateTime& value);
    void SetAsDate(const QDate& value);
    void SetAsBoolean(bool value);
    void SetAsBytes(const QByteArray& value);
    void SetValue(const QVariant& value);
    void Clear();

private:
    friend class TDataSet;
    int Row() const;

    TDataSet& FDataSet;
    int FIndex;
    TFieldType FType;
    QString FName;
    int FSize = 0;
    bool FVisible = true;
    QString FLabel;
    int FDisplayWidth = 0;
    bool FReadOnly = false;
    bool FCalculated = false;
};

// What a grid or a bound control learns about its data set. Row numbers are 0-based positions in
// the data set's current order and filter.
class IDataSetObserver
{
public:
    virtual ~IDataSetObserver() = default;
    virtual void DataSetAboutToReset() {}
    virtual void DataSetReset() {}
    virtual void RowsAboutToBeInserted([[maybe_unused]] int first, [[maybe_unused]] int last) {}
    virtual void RowsInserted() {}
    virtual void RowsAboutToBeRemoved([[maybe_unused]] int first, [[maybe_unused]] int last) {}
    virtual void RowsRemoved() {}
    virtual void RowChanged([[maybe_unused]] int row) {}
    virtual void FieldChanged([[maybe_unused]] const TField& field) {}
    virtual void CurrentRowChanged([[maybe_unused]] int row) {}
    virtual void StateChanged() {}
    // Field list, visibility or captions changed.
    virtual void LayoutChanged() {}
    // Bound controls commit what the user typed.
    virtual void UpdateRecord() {}
    virtual void DataSetDestroyed() {}
};

enum class TDataSetState
{
    Inactive,
    Browse,
    Edit,
    Insert,
    CalcFields
};

enum class TLocateOption
{
    CaseInsensitive = 1,
    PartialKey = 2
};
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

// A position that survives sorting, filtering and other rows' deletion.
using TBookmark = int;

// The program's in-memory table: declared fields, rows in a column store (one typed vector per
// field plus a null bitmap), a cursor, edit states, sort and filter over an index permutation.
class TDataSet
{
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // Fields, in display order. Declared while closed.
    TField* AddField(TFieldType type, const QString& name, int size = 0, bool visible = true,
                     const QString& label = QString());
    void ClearFields();
    int FieldCount() const { return int(FFields.size()); }
    TField* Field(int index) const { return FFields[size_t(index)].get(); }
    TField* FindField(const QString& name) const;
    // Raises EDatabaseError for an unknown name.
    TField& FieldByName(const QString& name) const;

    bool Active() const { return FState != TDataSetState::Inactive; }
    // Opens with no rows (tables filled by code).
    void Open();
    void Close();
    void SetActive(bool active);
    // Replaces the rows by the result of a query positioned before its first row. Declared fields
    // are matched to result columns by name, ignoring case; a declared column the result lacks
    // raises EDatabaseError. Without declared fields the result's columns become the fields.
    void LoadFromQuery(QSqlQuery& query);
    // Removes every row, keeping the data set open.
    void EmptyDataSet();
    // Deletes the rows the current filter shows.
    void DeleteAll();

    TDataSetState State() const { return FState; }
    bool IsEditing() const { return FState == TDataSetState::Edit || FState == TDataSetState::Insert; }
    bool Modified() const { return FModified; }

    int RecordCount() const { return int(FView.size()); }
    bool IsEmpty() const { return FView.empty(); }
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves by distance rows within bounds; returns the distance actually moved.
    int MoveBy(int distance);
    // 1-based position in the current order; 0 when empty.
    int RecNo() const { return FCurrent + 1; }
    void SetRecNo(int recNo);
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }

    // The cursor leaving an edited row posts it first (an untouched appended row is dropped).
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void UpdateRecord();

    // Fields separated by ';'; values in the same order. Moves to the first match in the current order.
    bool Locate(const QString& fieldNames, const QVariantList& values, TLocateOptions options = {});
    bool Locate(const QString& fieldName, const QVariant& value, TLocateOptions options = {});

    TBookmark Bookmark() const;
    bool BookmarkValid(TBookmark bookmark) const;
    bool GotoBookmark(TBookmark bookmark);

    // Nests; while disabled, observers hear nothing; the outermost EnableControls sends one reset
    // when rows changed, else the new current row when it moved.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }
    void AddObserver(IDataSetObserver* observer);
    void RemoveObserver(IDataSetObserver* observer);

    // Fills the calculated fields of the current row; runs for every row fetched or appended and
    // whenever a field of the edited row changes.
    void SetOnCalcFields(std::function<void(TDataSet&)> handler);

    // "Name;Age DESC", "Name ASC,JoinDate DESC" or "Name, Age DESC"; empty restores the order of
    // loading. Stable; text sorts in Chinese (pinyin) order, nulls first.
    void SetSort(const QString& sort);
    const QString& Sort() const { return FSortText; }

    // The filter text is a condition over the fields: comparisons (= <> < > <= >=), like with % and
    // _ (ignoring case), is [not] null, and/or/not, parentheses; text literals in single quotes with
    // a quote written twice. A lone quote inside a literal that is not followed by the end, ")", an
    // operator, "and" or "or" is part of the text, so "Name like '%O'Brien%'" finds O'Brien. It is
    // only ever read as conditions; a syntax error raises EDatabaseError and keeps the previous filter.
    void SetFilter(const QString& filter);
    const QString& Filter() const { return FFilterText; }
    // The row predicate applies together with the filter text, only while Filtered is on.
    void SetFilterPredicate(std::function<bool(const TDataSet&)> predicate);
    void SetFiltered(bool filtered);
    bool Filtered() const { return FFiltered; }
    // "field like '%keyword%'" with the keyword's quotes doubled, so any text is matched literally
    // (save its % and _ wildcards).
    static QString LikeFilterText(const QString& fieldName, const QString& keyword);
    // One like condition per field, joined by " or "; empty for an empty keyword.
    static QString KeywordFilterText(const QStringList& fieldNames, const QString& keyword);

    // Access by position in the current order, without moving the cursor (grids, exports).
    bool IsNullAt(int field, int row) const;
    QVariant ValueAt(int field, int row) const;
    QString TextAt(int field, int row) const;
    // Sum of a numeric field over the rows in the current filter.
    double Sum(const TField& field) const;

private:
    friend class TField;
    friend class TFilterExpression;
    struct TNullBits
    {
        std::vector<quint64> Words;
        bool Test(int row) const { return (Words[size_t(row) >> 6] >> (row & 63)) & 1u; }
        void Set(int row, bool null);
        void Grow(int rows);
    };
    // Integer, Boolean and DateTime (Julian-day milliseconds) in Ints, Float in Floats, text kinds
    // in Texts, Blob in Blobs: only the vector of the field's type is used.
    struct TColumn
    {
        std::vector<qint64> Ints;
        std::vector<double> Floats;
        std::vector<QString> Texts;
        std::vector<QByteArray> Blobs;
        TNullBits Nulls;
    };
    struct TSortKey
    {
        int Field;
        bool Descending;
    };
    class TLoader;

    // Physical row of the cursor, of the row being calculated or filtered, or -1.
    int ActiveRow() const;
    int PhysicalRow(int viewRow) const;
    void CheckActive() const;
    void CheckInactive() const;
    TField* DeclareField(TFieldType type, const QString& name, int size);
    void ResetStorage();
    void AppendPhysicalRow();
    void FinishLoad(int rows);
    // Compiles the sort and filter texts against the fields.
    void PrepareOrder();

    bool CellIsNull(int field, int row) const { return FColumns[size_t(field)].Nulls.Test(row); }
    qint64 CellInt(int field, int row) const;
    double CellFloat(int field, int row) const;
    QDateTime CellDateTime(int field, int row) const;
    bool CellBoolean(int field, int row) const;
    QByteArray CellBytes(int field, int row) const;
    QString CellString(int field, int row) const;
    QVariant CellValue(int field, int row) const;
    // Converts the value to the field's type; raises EDatabaseError when it does not fit.
    void SetCellValue(int field, int row, const QVariant& value);
    void SetCellNull(int field, int row);

    // Field writes go through here: state checks before, calculation and notification after.
    int WritableRow(const TField& field) const;
    void FieldWritten(const TField& field);
    void Calculate(int row);
    void CalculateAll();

    void CheckBrowseMode();
    void MoveTo(int viewRow, bool eof, bool bof, bool force = false);
    bool RowPassesFilter(int row) const;
    void RebuildView();
    void ReorderKeepingCurrent();
    void SortRows(std::vector<int>& rows) const;
    QList<TSortKey> ParseSort(const QString& sort) const;
    void RemoveFromView(int viewRow);

    template <typename F> void Notify(F call);
    void NotifyReset(const std::function<void()>& change);
    void NotifyInsert(int row, const std::function<void()>& change);
    void NotifyRemove(int row, const std::function<void()>& change);
    void NotifyRowChanged(int viewRow);
    void NotifyCurrent();
    void NotifyState();
    void NotifyLayout();

    std::vector<std::unique_ptr<TField>> FFields;
    QHash<QString, int> FFieldIndex;
    bool FDefaultFields = false;
    std::vector<TColumn> FColumns;
    int FPhysicalRows = 0;
    TNullBits FDeleted;
    std::vector<int> FOrder; // live rows in the order of loading and appending
    std::vector<int> FView;  // FOrder filtered and sorted
    int FCurrent = -1;
    bool FEof = true;
    bool FBof = true;
    TDataSetState FState = TDataSetState::Inactive;
    bool FModified = false;
    std::vector<QVariant> FSavedRow; // the edited row as it was, for Cancel
    int FInsertReturn = -1;          // where Cancel of an appended row goes back to
    mutable int FRowOverride = -1;   // the row being calculated or filtered
    std::function<void(TDataSet&)> FOnCalcFields;
    int FCalculatedCount = 0;
    QString FSortText;
    QList<TSortKey> FSortKeys;
    QString FFilterText;
    std::unique_ptr<TFilterExpression> FFilterExpr;
    std::function<bool(const TDataSet&)> FFilterPredicate;
    bool FFiltered = false;
    std::vector<IDataSetObserver*> FObservers;
    int FDisableCount = 0;
    bool FPendingReset = false;
    bool FPendingCurrent = false;
};

// Suspends a data set's change notifications for a scope.
class TControlsDisabled
{
public:
    explicit TControlsDisabled(TDataSet& dataSet) : FDataSet(dataSet) { FDataSet.DisableControls(); }
    ~TControlsDisabled() { FDataSet.EnableControls(); }
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;

private:
    TDataSet& FDataSet;
};

// Moments are kept as milliseconds since the start of Julian day 0 (local time, no zone).
qint64 EncodeDateTime(const QDateTime& moment);
QDateTime DecodeDateTime(qint64 value);
// Reads "yyyy-M-d", optionally followed by " H:m" or " H:m:s" (also with 'T' or '/'); false when
// the text is no date.
bool ParseDateTimeText(QStringView text, qint64& value);
// A float as text with 15 significant digits and no exponent for ordinary magnitudes.
QString FloatText(double value);
// "yyyy-MM-dd", with " hh:mm:ss" when the time is not midnight.
QString DateTimeText(const QDateTime& moment);
// The moment without its milliseconds, as a stored time column keeps it.
QDateTime WholeSeconds(const QDateTime& moment);
