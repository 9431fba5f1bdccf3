/*
 * Implements the storage side of TDataSet and the shared conversions: moments as Julian-day
 * milliseconds, floats and dates as text, and Boolean parsing. Fields are declared while the data
 * set is closed, and each field has a TColumn of typed vectors plus a null bitmap. Deleted rows
 * keep their storage and are marked in FDeleted. FOrder lists the live rows in load order, and
 * FView lists them filtered and sorted. Opening, closing, emptying and mass deletion each run
 * inside NotifyReset, so observers see each change as one reset.
 */
#include "DataSet.h"

#include "DataSetPrivate.h"
#include "FilterExpression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace DataSetPrivate;

namespace {

qint64 FloorDiv(qint64 a, qint64 b)
{
    // Rounds toward negative infinity, unlike plain division: FloorDiv(-1, 1000) is -1, not 0. A
    // moment just before Julian day 0 therefore falls on the previous day with a positive time of
    // day.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

} // namespace

namespace DataSetPrivate {

QString EncodedDateText(qint64 value)
{
    const qint64 day = FloorDiv(value, MsPerDay);
    const int msec = int(value - day * MsPerDay);
    const QDate date = QDate::fromJulianDay(day);
    char buffer[32];
    int length;
    // Midnight prints the date alone. Any other time prints to the second, so a value 500 ms after
    // midnight prints the date with 00:00:00.
    if (msec == 0) {
        length =
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    } else {
        const int seconds = msec / 1000;
        length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.year(),
                               date.month(), date.day(), seconds / 3600, seconds / 60 % 60, seconds % 60);
    }
    return QString::fromLatin1(buffer, length);
}

bool TextAsBoolean(const QString& text, bool& value)
{
    const QString t = text.trimmed();
    // Accepts true/false in any case, 是/否, or a number: "2.5" gives true and "0" gives false. Any
    // other text returns false and sets value to false.
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == u"是") {
        value = true;
        return true;
    }
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == u"否") {
        value = false;
        return true;
    }
    bool ok = false;
    const double number = t.toDouble(&ok);
    value = ok && number != 0;
    return ok;
}

// Chooses which of a column's four vectors holds a type. Text, WideText, Memo and any other type
// fall to Texts.
TStore StoreOf(TFieldType type)
{
    switch (type) {
    case TFieldType::Integer:
    case TFieldType::Boolean:
    case TFieldType::DateTime:
        return TStore::Ints;
    case TFieldType::Float:
        return TStore::Floats;
    case TFieldType::Blob:
        return TStore::Blobs;
    default:
        return TStore::Texts;
    }
}

} // namespace DataSetPrivate

bool IsTextType(TFieldType type)
{
    return type == TFieldType::Text || type == TFieldType::WideText || type == TFieldType::Memo;
}

bool IsNumericType(TFieldType type)
{
    return type == TFieldType::Integer || type == TFieldType::Float;
}

qint64 EncodeDateTime(const QDateTime& moment)
{
    // An invalid moment encodes as 0, which decodes to midnight of Julian day 0, not to an invalid
    // moment.
    if (!moment.isValid())
        return 0;
    return moment.date().toJulianDay() * MsPerDay + moment.time().msecsSinceStartOfDay();
}

QDateTime DecodeDateTime(qint64 value)
{
    const qint64 day = FloorDiv(value, MsPerDay);
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(value - day * MsPerDay)));
}

bool ParseDateTimeText(QStringView text, qint64& value)
{
    return ParseDateTimeChars(text.data(), text.data() + text.size(), value);
}

QString FloatText(double value)
{
    // Zero, including negative zero, gives "0"; infinities and NaN use QString::number's own text.
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    const QString general = QString::number(value, 'g', 15);
    if (!general.contains(u'e'))
        return general;
    // Example: 1e-5 prints as "1e-05" with 'g', so it is redone with 15 decimals as
    // "0.000010000000000" and the trailing zeros are cut, giving "0.00001". 1e20 gets 0 decimals:
    // "100000000000000000000". 1e-20 cuts down to "0".
    QString fixed = QString::number(value, 'f', std::fabs(value) < 1 ? 15 : 0);
    if (fixed.contains(u'.')) {
        while (fixed.endsWith(u'0'))
            fixed.chop(1);
        if (fixed.endsWith(u'.'))
            fixed.chop(1);
    }
    return fixed;
}

QString DateTimeText(const QDateTime& moment)
{
    return moment.isValid() ? EncodedDateText(EncodeDateTime(moment)) : QString();
}

QDateTime WholeSeconds(const QDateTime& moment)
{
    QDateTime whole = moment;
    // Rebuilt from hour, minute and second so the milliseconds become zero, while the date stays.
    whole.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return whole;
}

// ---------------------------------------------------------------- storage

void TDataSet::TNullBits::Set(int row, bool null)
{
    // Row 70 is in word 1 (70 >> 6), bit 6 (70 & 63). Grow must already cover the row, because
    // Words is indexed without a bounds check.
    quint64& word = Words[size_t(row) >> 6];
    const quint64 bit = quint64(1) << (row & 63);
    if (null)
        word |= bit;
    else
        word &= ~bit;
}

void TDataSet::TNullBits::Grow(int rows)
{
    // Rounds up to whole 64-row words; new words are zero, so new rows read as not null and not
    // deleted.
    Words.resize((size_t(rows) + 63) / 64, 0);
}

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // Loops over a copy, so an observer that unregisters itself in DataSetDestroyed does not
    // disturb the loop.
    const std::vector<IDataSetObserver*> observers = FObservers;
    for (IDataSetObserver* observer : observers)
        observer->DataSetDestroyed();
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("数据集没有打开, 不能进行该操作."));
}

void TDataSet::CheckInactive() const
{
    if (Active())
        throw EDatabaseError(QStringLiteral("数据集已打开, 不能修改字段定义."));
}

TField* TDataSet::DeclareField(TFieldType type, const QString& name, int size)
{
    const int index = FieldCount();
    FFields.push_back(std::make_unique<TField>(*this, index, type, name));
    FColumns.emplace_back();
    // Names match ignoring case. A second field with the same name replaces the first in the
    // index, so lookups find the later one.
    FFieldIndex.insert(name.toLower(), index);
    TField* field = FFields.back().get();
    field->SetSize(size > 0 ? size : 0);
    return field;
}

TField* TDataSet::AddField(TFieldType type, const QString& name, int size, bool visible, const QString& label)
{
    // An open data set refuses new fields, because the new column would have no cells for the rows
    // already stored.
    CheckInactive();
    TField* field = DeclareField(type, name, size);
    field->FVisible = visible;
    field->FLabel = label;
    NotifyLayout();
    return field;
}

void TDataSet::ClearFields()
{
    CheckInactive();
    FFields.clear();
    FColumns.clear();
    FFieldIndex.clear();
    FCalculatedCount = 0;
    FDefaultFields = false;
    NotifyLayout();
}

TField* TDataSet::FindField(const QString& name) const
{
    const auto it = FFieldIndex.constFind(name.toLower());
    return it == FFieldIndex.constEnd() ? nullptr : Field(*it);
}

TField& TDataSet::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    if (!field)
        throw EDatabaseError(QStringLiteral("找不到字段 %1.").arg(name));
    return *field;
}

void TDataSet::ResetStorage()
{
    // Keeps the field list but empties every column, so fields stay declared across Open and
    // EmptyDataSet.
    for (TColumn& column : FColumns)
        column = TColumn();
    FPhysicalRows = 0;
    FDeleted = TNullBits();
    FOrder.clear();
    FView.clear();
    FCurrent = -1;
    FEof = FBof = true;
    FModified = false;
    FSavedRow.clear();
}

void TDataSet::AppendPhysicalRow()
{
    // Only adds storage; FOrder and FView are left unchanged.
    const int row = FPhysicalRows++;
    for (size_t f = 0; f < FColumns.size(); ++f) {
        TColumn& column = FColumns[f];
        switch (StoreOf(FFields[f]->DataType())) {
        case TStore::Ints:
            column.Ints.push_back(0);
            break;
        case TStore::Floats:
            column.Floats.push_back(0);
            break;
        case TStore::Texts:
            column.Texts.emplace_back();
            break;
        case TStore::Blobs:
            column.Blobs.emplace_back();
            break;
        }
        column.Nulls.Grow(FPhysicalRows);
        // Every new cell starts null, with a zero or empty value in its store.
        column.Nulls.Set(row, true);
    }
    FDeleted.Grow(FPhysicalRows);
}

void TDataSet::Open()
{
    if (Active())
        return;
    // Opening an already open data set does nothing. The sort and filter texts are compiled on
    // each open against the fields declared at that moment.
    NotifyReset([this] {
        ResetStorage();
        PrepareOrder();
        FState = TDataSetState::Browse;
    });
}

void TDataSet::PrepareOrder()
{
    FSortKeys = ParseSort(FSortText);
    FFilterExpr = FFilterText.trimmed().isEmpty() ? nullptr : TFilterExpression::Parse(*this, FFilterText);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    NotifyReset([this] {
        ResetStorage();
        FState = TDataSetState::Inactive;
        // Fields flagged by FDefaultFields are dropped on close; other declared fields remain.
        if (FDefaultFields) {
            FFields.clear();
            FColumns.clear();
            FFieldIndex.clear();
            FCalculatedCount = 0;
            FDefaultFields = false;
        }
    });
}

void TDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TDataSet::EmptyDataSet()
{
    CheckActive();
    // Unlike DeleteAll, this also removes rows hidden by the filter and frees their storage.
    NotifyReset([this] {
        ResetStorage();
        FState = TDataSetState::Browse;
    });
}

void TDataSet::DeleteAll()
{
    CheckActive();
    // Pending edits are discarded, not posted.
    Cancel();
    if (FView.empty())
        return;
    NotifyReset([this] {
        // The rows keep their cells and only their FDeleted bit is set. FOrder drops them, so rows
        // the filter hid remain and appear again when the filter changes.
        for (const int row : FView)
            FDeleted.Set(row, true);
        FOrder.erase(
            std::remove_if(FOrder.begin(), FOrder.end(), [this](int row) { return FDeleted.Test(row); }),
            FOrder.end());
        FView.clear();
        FCurrent = -1;
        FEof = FBof = true;
    });
}
