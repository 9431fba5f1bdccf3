/*
 * Gives typed access to the column store: TField reads and writes the cell of its field at the
 * active row, and TDataSet converts between the field's storage type and the requested type. Reads
 * go through ActiveRow, which returns FRowOverride while calculated fields are computed and
 * otherwise the physical row under the cursor. With no row, reads yield null, zero or empty
 * defaults. Writes pass WritableRow's state checks, then SetCellValue's conversion, then
 * FieldWritten, which marks the record modified, recomputes calculated fields and notifies
 * observers. Calculate runs the OnCalcFields handler for one row in the CalcFields state.
 */
#include "DataSet.h"

#include "DataSetPrivate.h"

#include <cmath>

using namespace DataSetPrivate;

namespace {

// Delphi's date-time number: days since 1899-12-30, so date differences stay plain arithmetic.
constexpr qint64 DelphiEpochJulianDay = 2415019;

// Gives the QVariant type of a field, so a null value still carries the field's type. Every text
// type maps to QString.
QMetaType MetaTypeOf(TFieldType type)
{
    switch (type) {
    case TFieldType::Integer:
        return QMetaType::fromType<qlonglong>();
    case TFieldType::Float:
        return QMetaType::fromType<double>();
    case TFieldType::Boolean:
        return QMetaType::fromType<bool>();
    case TFieldType::DateTime:
        return QMetaType::fromType<QDateTime>();
    case TFieldType::Blob:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

} // namespace

// ---------------------------------------------------------------- TField

TField::TField(TDataSet& dataSet, int index, TFieldType type, const QString& name)
    : FDataSet(dataSet), FIndex(index), FType(type), FName(name)
{
}

void TField::SetVisible(bool visible)
{
    // Observers hear of a layout change only when visibility actually changes.
    if (visible == FVisible)
        return;
    FVisible = visible;
    FDataSet.NotifyLayout();
}

void TField::SetDisplayLabel(const QString& label)
{
    // Notifies even when the label is unchanged.
    FLabel = label;
    FDataSet.NotifyLayout();
}

void TField::SetCalculated(bool calculated)
{
    // Allowed only while inactive. FCalculatedCount lets Calculate return at once when no field is
    // calculated, and it moves only on a real change.
    FDataSet.CheckInactive();
    if (calculated != FCalculated)
        FDataSet.FCalculatedCount += calculated ? 1 : -1;
    FCalculated = calculated;
}

int TField::Row() const
{
    // While OnCalcFields runs, this is the row being calculated, not the cursor row.
    return FDataSet.ActiveRow();
}

bool TField::IsNull() const
{
    const int row = Row();
    // With no active row every field reads as null.
    return row < 0 || FDataSet.CellIsNull(FIndex, row);
}

QString TField::AsString() const
{
    const int row = Row();
    return row < 0 ? QString() : FDataSet.CellString(FIndex, row);
}

int TField::AsInteger() const
{
    // Truncates the 64-bit value to int.
    return int(AsLargeInt());
}

qint64 TField::AsLargeInt() const
{
    const int row = Row();
    return row < 0 ? 0 : FDataSet.CellInt(FIndex, row);
}

double TField::AsFloat() const
{
    const int row = Row();
    return row < 0 ? 0.0 : FDataSet.CellFloat(FIndex, row);
}

QDateTime TField::AsDateTime() const
{
    const int row = Row();
    return row < 0 ? QDateTime() : FDataSet.CellDateTime(FIndex, row);
}

bool TField::AsBoolean() const
{
    const int row = Row();
    return row >= 0 && FDataSet.CellBoolean(FIndex, row);
}

QByteArray TField::AsBytes() const
{
    const int row = Row();
    return row < 0 ? QByteArray() : FDataSet.CellBytes(FIndex, row);
}

QVariant TField::Value() const
{
    const int row = Row();
    // Without a row the result is a null variant of the field's type rather than an invalid one.
    return row < 0 ? QVariant(MetaTypeOf(FType)) : FDataSet.CellValue(FIndex, row);
}

void TField::SetAsString(const QString& value)
{
    SetValue(value);
}

void TField::SetAsInteger(qint64 value)
{
    SetValue(QVariant::fromValue(value));
}

void TField::SetAsFloat(double value)
{
    SetValue(value);
}

void TField::SetAsDateTime(const QDateTime& value)
{
    // An invalid date-time is stored as null.
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

void TField::SetAsDate(const QDate& value)
{
    // A date is stored at midnight; an invalid date becomes null.
    SetValue(value.isValid() ? QVariant(QDateTime(value, QTime(0, 0))) : QVariant());
}

void TField::SetAsBoolean(bool value)
{
    SetValue(value);
}

void TField::SetAsBytes(const QByteArray& value)
{
    SetValue(value);
}

void TField::SetValue(const QVariant& value)
{
    // WritableRow throws unless the data set is in Edit or Insert, or is computing a calculated
    // field. A failed conversion in SetCellValue throws before FieldWritten runs.
    const int row = FDataSet.WritableRow(*this);
    FDataSet.SetCellValue(FIndex, row, value);
    FDataSet.FieldWritten(*this);
}

void TField::Clear()
{
    const int row = FDataSet.WritableRow(*this);
    // Same checks as SetValue, but stores null with no conversion.
    FDataSet.SetCellNull(FIndex, row);
    FDataSet.FieldWritten(*this);
}

// ---------------------------------------------------------------- cells

int TDataSet::ActiveRow() const
{
    // FRowOverride, set while a row's calculated fields are computed, takes precedence over the
    // cursor. -1 means there is no current record.
    if (FRowOverride >= 0)
        return FRowOverride;
    return FCurrent >= 0 ? FView[size_t(FCurrent)] : -1;
}

int TDataSet::PhysicalRow(int viewRow) const
{
    // View positions out of range give -1.
    return viewRow >= 0 && viewRow < RecordCount() ? FView[size_t(viewRow)] : -1;
}

qint64 TDataSet::CellInt(int field, int row) const
{
    // Converts any stored type to an integer, with 0 for null. Floats round to nearest, and a
    // date-time gives the whole day number from CellFloat. Text is tried as an integer, then as a
    // rounded double, so " 2.6 " gives 3 and unparseable text gives 0.
    if (CellIsNull(field, row))
        return 0;
    const TColumn& column = FColumns[size_t(field)];
    switch (FFields[size_t(field)]->DataType()) {
    case TFieldType::Integer:
        return column.Ints[size_t(row)];
    case TFieldType::Boolean:
        return column.Ints[size_t(row)] != 0 ? 1 : 0;
    case TFieldType::Float:
        return qRound64(column.Floats[size_t(row)]);
    case TFieldType::DateTime:
        return qint64(std::floor(CellFloat(field, row)));
    case TFieldType::Blob:
        return 0;
    default: {
        bool ok = false;
        const QString text = column.Texts[size_t(row)].trimmed();
        const qint64 value = text.toLongLong(&ok);
        return ok ? value : qRound64(text.toDouble());
    }
    }
}

double TDataSet::CellFloat(int field, int row) const
{
    if (CellIsNull(field, row))
        return 0;
    const TColumn& column = FColumns[size_t(field)];
    switch (FFields[size_t(field)]->DataType()) {
    case TFieldType::Integer:
    case TFieldType::Boolean:
        return double(column.Ints[size_t(row)]);
    case TFieldType::Float:
        return column.Floats[size_t(row)];
    case TFieldType::DateTime:
        // Date-times are stored as MsPerDay units per day counted from Julian day 0. Subtracting
        // the epoch gives the day number with the time as a fraction: a stored 2415020 × MsPerDay
        // reads 1.0, and adding half of MsPerDay reads 1.5.
        return double(column.Ints[size_t(row)] - DelphiEpochJulianDay * MsPerDay) / double(MsPerDay);
    case TFieldType::Blob:
        return 0;
    default:
        return column.Texts[size_t(row)].trimmed().toDouble();
    }
}

QDateTime TDataSet::CellDateTime(int field, int row) const
{
    if (CellIsNull(field, row))
        return {};
    const TColumn& column = FColumns[size_t(field)];
    switch (FFields[size_t(field)]->DataType()) {
    case TFieldType::DateTime:
        return DecodeDateTime(column.Ints[size_t(row)]);
    case TFieldType::Text:
    case TFieldType::WideText:
    case TFieldType::Memo: {
        // Text cells are parsed on every read. Text that does not parse, like any numeric field,
        // gives an invalid QDateTime.
        qint64 value = 0;
        return ParseDateTimeText(column.Texts[size_t(row)], value) ? DecodeDateTime(value) : QDateTime();
    }
    default:
        return {};
    }
}

bool TDataSet::CellBoolean(int field, int row) const
{
    if (CellIsNull(field, row))
        return false;
    const TColumn& column = FColumns[size_t(field)];
    // Date-times share the Ints store but never read as true, so they are excluded before the
    // store switch.
    if (FFields[size_t(field)]->DataType() == TFieldType::DateTime)
        return false;
    switch (StoreOf(FFields[size_t(field)]->DataType())) {
    case TStore::Ints:
        return column.Ints[size_t(row)] != 0;
    case TStore::Floats:
        return column.Floats[size_t(row)] != 0;
    case TStore::Texts: {
        bool value = false;
        // Text that TextAsBoolean cannot parse leaves value false.
        TextAsBoolean(column.Texts[size_t(row)], value);
        return value;
    }
    case TStore::Blobs:
        return false;
    }
    return false;
}

QByteArray TDataSet::CellBytes(int field, int row) const
{
    if (CellIsNull(field, row))
        return {};
    if (FFields[size_t(field)]->DataType() == TFieldType::Blob)
        return FColumns[size_t(field)].Blobs[size_t(row)];
    // Fields other than Blob give the UTF-8 bytes of their string form.
    return CellString(field, row).toUtf8();
}

QString TDataSet::CellString(int field, int row) const
{
    if (CellIsNull(field, row))
        return {};
    const TColumn& column = FColumns[size_t(field)];
    switch (FFields[size_t(field)]->DataType()) {
    case TFieldType::Integer:
        return QString::number(column.Ints[size_t(row)]);
    case TFieldType::Boolean:
        return column.Ints[size_t(row)] != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::Float:
        return FloatText(column.Floats[size_t(row)]);
    case TFieldType::DateTime:
        return EncodedDateText(column.Ints[size_t(row)]);
    case TFieldType::Blob:
        return QString::fromUtf8(column.Blobs[size_t(row)]);
    default:
        return column.Texts[size_t(row)];
    }
}

QVariant TDataSet::CellValue(int field, int row) const
{
    const TFieldType type = FFields[size_t(field)]->DataType();
    if (CellIsNull(field, row))
        return QVariant(MetaTypeOf(type));
    const TColumn& column = FColumns[size_t(field)];
    switch (type) {
    case TFieldType::Integer:
        return QVariant::fromValue(column.Ints[size_t(row)]);
    case TFieldType::Boolean:
        return column.Ints[size_t(row)] != 0;
    case TFieldType::Float:
        return column.Floats[size_t(row)];
    case TFieldType::DateTime:
        return DecodeDateTime(column.Ints[size_t(row)]);
    case TFieldType::Blob:
        return column.Blobs[size_t(row)];
    default:
        return column.Texts[size_t(row)];
    }
}

void TDataSet::SetCellNull(int field, int row)
{
    // The slot is reset to zero or empty as well as flagged, so a null text cell compares as an
    // empty string in Locate.
    TColumn& column = FColumns[size_t(field)];
    switch (StoreOf(FFields[size_t(field)]->DataType())) {
    case TStore::Ints:
        column.Ints[size_t(row)] = 0;
        break;
    case TStore::Floats:
        column.Floats[size_t(row)] = 0;
        break;
    case TStore::Texts:
        column.Texts[size_t(row)].clear();
        break;
    case TStore::Blobs:
        column.Blobs[size_t(row)].clear();
        break;
    }
    column.Nulls.Set(row, true);
}

void TDataSet::SetCellValue(int field, int row, const QVariant& value)
{
    const TField& target = *FFields[size_t(field)];
    const int typeId = value.typeId();
    const bool isText = typeId == QMetaType::QString;
    // A null variant, or a blank string written to a non-text field, stores null. "  " written to
    // an Integer field becomes null, but a Text field keeps it as given.
    if (value.isNull() ||
        (isText && value.toString().trimmed().isEmpty() && !IsTextType(target.DataType()))) {
        SetCellNull(field, row);
        return;
    }
    auto invalid = [&] {
        return EDatabaseError(
            QStringLiteral("\"%1\" 不是字段 %2 的有效值.").arg(value.toString(), target.DisplayLabel()));
    };
    // Each case throws before touching the column, so a failed conversion leaves the old value and
    // null flag intact.
    TColumn& column = FColumns[size_t(field)];
    bool ok = true;
    switch (target.DataType()) {
    case TFieldType::Integer: {
        qint64 number = 0;
        // Doubles are rounded, so 2.5 gives 3. Strings are trimmed and must be whole integers, so
        // "2.5" throws.
        if (typeId == QMetaType::Double || typeId == QMetaType::Float)
            number = qRound64(value.toDouble());
        else if (isText)
            number = value.toString().trimmed().toLongLong(&ok);
        else
            number = value.toLongLong(&ok);
        if (!ok)
            throw invalid();
        column.Ints[size_t(row)] = number;
        break;
    }
    case TFieldType::Boolean: {
        bool flag = false;
        if (isText)
            ok = TextAsBoolean(value.toString(), flag);
        else
            flag = value.toBool();
        if (!ok)
            throw invalid();
        column.Ints[size_t(row)] = flag ? 1 : 0;
        break;
    }
    case TFieldType::Float: {
        const double number = isText ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
        if (!ok)
            throw invalid();
        column.Floats[size_t(row)] = number;
        break;
    }
    case TFieldType::DateTime: {
        qint64 moment = 0;
        if (typeId == QMetaType::QDateTime)
            moment = EncodeDateTime(value.toDateTime());
        else if (typeId == QMetaType::QDate)
            moment = value.toDate().toJulianDay() * MsPerDay;
        else
            ok = ParseDateTimeText(value.toString(), moment);
        if (!ok)
            throw invalid();
        column.Ints[size_t(row)] = moment;
        break;
    }
    case TFieldType::Blob:
        column.Blobs[size_t(row)] = value.toByteArray();
        break;
    default:
        // Doubles and date-times are formatted with FloatText and DateTimeText, not QVariant's own
        // conversion.
        if (typeId == QMetaType::Double)
            column.Texts[size_t(row)] = FloatText(value.toDouble());
        else if (typeId == QMetaType::QDateTime)
            column.Texts[size_t(row)] = DateTimeText(value.toDateTime());
        else
            column.Texts[size_t(row)] = value.toString();
        break;
    }
    // Cleared only after the value was stored.
    column.Nulls.Set(row, false);
}

int TDataSet::WritableRow(const TField& field) const
{
    // Inside OnCalcFields only calculated fields are writable, and they write to the row being
    // calculated.
    if (FState == TDataSetState::CalcFields) {
        if (!field.Calculated())
            throw EDatabaseError(QStringLiteral("计算字段的处理中不能修改字段 %1.").arg(field.FieldName()));
        return FRowOverride;
    }
    if (!IsEditing())
        throw EDatabaseError(QStringLiteral("数据集不在编辑状态, 不能修改字段 %1.").arg(field.FieldName()));
    return FView[size_t(FCurrent)];
}

void TDataSet::FieldWritten(const TField& field)
{
    // Writes made by the OnCalcFields handler neither mark the record modified nor start another
    // calculation.
    if (FState == TDataSetState::CalcFields)
        return;
    FModified = true;
    // Writing a data field recomputes calculated fields; writing a calculated field directly does
    // not.
    if (!field.Calculated())
        Calculate(FView[size_t(FCurrent)]);
    Notify([&](IDataSetObserver* o) { o->FieldChanged(field); });
}

void TDataSet::SetOnCalcFields(std::function<void(TDataSet&)> handler)
{
    FOnCalcFields = std::move(handler);
    // Replacing the handler on an active data set recomputes every live row inside a reset
    // notification.
    if (Active())
        NotifyReset([this] { CalculateAll(); });
}

void TDataSet::Calculate(int row)
{
    if (!FOnCalcFields || FCalculatedCount == 0)
        return;
    for (const auto& field : FFields) {
        if (field->Calculated())
            SetCellNull(field->Index(), row);
    }
    const TDataSetState state = FState;
    // TRowScope is given FRowOverride and row, so reads and writes inside the handler resolve to
    // row through ActiveRow and WritableRow.
    TRowScope scope(FRowOverride, row);
    FState = TDataSetState::CalcFields;
    try {
        FOnCalcFields(*this);
    } catch (...) {
        FState = state;
        throw;
    }
    FState = state;
}

void TDataSet::CalculateAll()
{
    if (!FOnCalcFields || FCalculatedCount == 0)
        return;
    // Covers every row in FOrder, including rows the filter hides from the view.
    for (const int row : FOrder)
        Calculate(row);
}
