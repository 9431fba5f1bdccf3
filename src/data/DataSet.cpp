#include "DataSet.h"

#include "FilterExpression.h"
#include "SortOrder.h"
#include "SqlDialect.h"

#include <QCollator>
#include <QLocale>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <numeric>
#include <sqlite3.h>

namespace {

constexpr qint64 MsPerDay = 86400000;

unsigned Code(char c)
{
    return static_cast<unsigned char>(c);
}

unsigned Code(QChar c)
{
    return c.unicode();
}

// Shared by the fetch loop (UTF-8 bytes from SQLite) and by text typed into date fields.
template <typename Ch> bool ParseDateTimeChars(const Ch* p, const Ch* end, qint64& value)
{
    auto skipSpaces = [&] {
        while (p < end && Code(*p) == ' ')
            ++p;
    };
    auto number = [&](int maxDigits, int& out) {
        int digits = 0;
        out = 0;
        while (p < end && digits < maxDigits && Code(*p) >= '0' && Code(*p) <= '9') {
            out = out * 10 + int(Code(*p) - '0');
            ++p;
            ++digits;
        }
        return digits > 0;
    };
    auto separator = [&] {
        if (p < end && (Code(*p) == '-' || Code(*p) == '/' || Code(*p) == '.')) {
            ++p;
            return true;
        }
        return false;
    };
    skipSpaces();
    int year = 0, month = 0, day = 0;
    if (!number(4, year) || !separator() || !number(2, month) || !separator() || !number(2, day))
        return false;
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (p < end && (Code(*p) == ' ' || Code(*p) == 'T')) {
        ++p;
        skipSpaces();
        if (p < end) {
            if (!number(2, hour) || p == end || Code(*p) != ':')
                return false;
            ++p;
            if (!number(2, minute))
                return false;
            if (p < end && Code(*p) == ':') {
                ++p;
                if (!number(2, second))
                    return false;
                if (p < end && Code(*p) == '.') {
                    ++p;
                    int fraction = 0;
                    const Ch* start = p;
                    number(3, fraction);
                    for (qsizetype digits = p - start; digits < 3; ++digits)
                        fraction *= 10;
                    msec = fraction;
                    while (p < end && Code(*p) >= '0' && Code(*p) <= '9')
                        ++p;
                }
            }
        }
    }
    skipSpaces();
    const QDate date(year, month, day);
    if (p != end || !date.isValid() || hour > 23 || minute > 59 || second > 59)
        return false;
    value = date.toJulianDay() * MsPerDay + ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    return true;
}

qint64 FloorDiv(qint64 a, qint64 b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

QString EncodedDateText(qint64 value)
{
    const qint64 day = FloorDiv(value, MsPerDay);
    const int msec = int(value - day * MsPerDay);
    const QDate date = QDate::fromJulianDay(day);
    char buffer[32];
    int length;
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

// Delphi's date-time number: days since 1899-12-30, so date differences stay plain arithmetic.
constexpr qint64 DelphiEpochJulianDay = 2415019;

bool TextAsBoolean(const QString& text, bool& value)
{
    const QString t = text.trimmed();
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

enum class TStore
{
    Ints,
    Floats,
    Texts,
    Blobs
};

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

// Field type of a result column when the data set has no declared fields.
TFieldType TypeOfColumn(const QSqlField& column, const char* declaredType)
{
    if (declaredType && *declaredType) {
        const QByteArray decl = QByteArray(declaredType).toLower();
        if (decl.contains("date") || decl.contains("time"))
            return TFieldType::DateTime;
        if (decl.contains("bool") || decl == "bit")
            return TFieldType::Boolean;
        if (decl.contains("int"))
            return TFieldType::Integer;
        if (decl.contains("dec") || decl.contains("num") || decl.contains("money") || decl.contains("real") ||
            decl.contains("floa") || decl.contains("doub"))
            return TFieldType::Float;
        if (decl.contains("blob") || decl.contains("binary"))
            return TFieldType::Blob;
    }
    switch (column.metaType().id()) {
    case QMetaType::Bool:
        return TFieldType::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TFieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return TFieldType::DateTime;
    case QMetaType::QByteArray:
        return TFieldType::Blob;
    default:
        return TFieldType::WideText;
    }
}

// The whole result of a PostgreSQL query that was not run forward-only; null otherwise.
PGresult* PostgresResult(const QSqlQuery& query)
{
    const QSqlResult* result = query.result();
    if (!result || query.isForwardOnly())
        return nullptr;
    const QVariant handle = result->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "PGresult*") == 0)
        return *static_cast<PGresult* const*>(handle.data());
    return nullptr;
}

sqlite3_stmt* SqliteStatement(const QSqlQuery& query)
{
    const QSqlResult* result = query.result();
    if (!result)
        return nullptr;
    const QVariant handle = result->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt* const*>(handle.data());
    return nullptr;
}

const QCollator& TextCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Chinese, QLocale::China));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// Restores the data set's row override and state when a handler returns or throws.
class TRowScope
{
public:
    TRowScope(int& slot, int row) : FSlot(slot), FSaved(slot) { slot = row; }
    ~TRowScope() { FSlot = FSaved; }
    TRowScope(const TRowScope&) = delete;
    TRowScope& operator=(const TRowScope&) = delete;

private:
    int& FSlot;
    int FSaved;
};

} // namespace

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
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    const QString general = QString::number(value, 'g', 15);
    if (!general.contains(u'e'))
        return general;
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

// ---------------------------------------------------------------- TField

TField::TField(TDataSet& dataSet, int index, TFieldType type, const QString& name)
    : FDataSet(dataSet), FIndex(index), FType(type), FName(name)
{
}

void TField::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    FDataSet.NotifyLayout();
}

void TField::SetDisplayLabel(const QString& label)
{
    FLabel = label;
    FDataSet.NotifyLayout();
}

void TField::SetCalculated(bool calculated)
{
    FDataSet.CheckInactive();
    if (calculated != FCalculated)
        FDataSet.FCalculatedCount += calculated ? 1 : -1;
    FCalculated = calculated;
}

int TField::Row() const
{
    return FDataSet.ActiveRow();
}

bool TField::IsNull() const
{
    const int row = Row();
    return row < 0 || FDataSet.CellIsNull(FIndex, row);
}

QString TField::AsString() const
{
    const int row = Row();
    return row < 0 ? QString() : FDataSet.CellString(FIndex, row);
}

int TField::AsInteger() const
{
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
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

void TField::SetAsDate(const QDate& value)
{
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
    const int row = FDataSet.WritableRow(*this);
    FDataSet.SetCellValue(FIndex, row, value);
    FDataSet.FieldWritten(*this);
}

void TField::Clear()
{
    const int row = FDataSet.WritableRow(*this);
    FDataSet.SetCellNull(FIndex, row);
    FDataSet.FieldWritten(*this);
}

// ---------------------------------------------------------------- storage

void TDataSet::TNullBits::Set(int row, bool null)
{
    quint64& word = Words[size_t(row) >> 6];
    const quint64 bit = quint64(1) << (row & 63);
    if (null)
        word |= bit;
    else
        word &= ~bit;
}

void TDataSet::TNullBits::Grow(int rows)
{
    Words.resize((size_t(rows) + 63) / 64, 0);
}

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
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
    FFieldIndex.insert(name.toLower(), index);
    TField* field = FFields.back().get();
    field->SetSize(size > 0 ? size : 0);
    return field;
}

TField* TDataSet::AddField(TFieldType type, const QString& name, int size, bool visible, const QString& label)
{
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
        column.Nulls.Set(row, true);
    }
    FDeleted.Grow(FPhysicalRows);
}

void TDataSet::Open()
{
    if (Active())
        return;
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
    NotifyReset([this] {
        ResetStorage();
        FState = TDataSetState::Browse;
    });
}

void TDataSet::DeleteAll()
{
    CheckActive();
    Cancel();
    if (FView.empty())
        return;
    NotifyReset([this] {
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

// ---------------------------------------------------------------- loading

// Reads a result into the column store: one switch per cell, no per-row allocation besides the
// text values themselves.
class TDataSet::TLoader
{
public:
    explicit TLoader(TDataSet& dataSet) : FDataSet(dataSet) {}

    void Map(const QSqlRecord& record)
    {
        for (const auto& field : FDataSet.FFields) {
            if (field->Calculated())
                continue;
            const int column = record.indexOf(field->FieldName());
            if (column < 0)
                throw EDatabaseError(QStringLiteral("查询结果中没有字段 %1.").arg(field->FieldName()));
            FSlots.push_back({&FDataSet.FColumns[size_t(field->Index())], field->DataType(), column});
        }
    }

    int Read(QSqlQuery& query)
    {
        if (query.size() > 0)
            Reserve(query.size());
        sqlite3_stmt* statement = SqliteStatement(query);
        // The SQLite driver has already stepped onto the first row when exec() returned; reading
        // the statement directly skips a QVariant per cell.
        if (statement && query.at() == QSql::BeforeFirstRow && sqlite3_stmt_busy(statement))
            return ReadSqlite(statement);
        // Likewise the PostgreSQL driver holds the whole result in libpq's text form.
        if (PGresult* result = PostgresResult(query); result && query.at() == QSql::BeforeFirstRow)
            return ReadPostgres(result);
        return ReadGeneric(query);
    }

private:
    struct TSlot
    {
        TColumn* Column;
        TFieldType Type;
        int Index;
    };

    void Reserve(int rows)
    {
        for (const TSlot& slot : FSlots) {
            switch (StoreOf(slot.Type)) {
            case TStore::Ints:
                slot.Column->Ints.reserve(size_t(rows));
                break;
            case TStore::Floats:
                slot.Column->Floats.reserve(size_t(rows));
                break;
            case TStore::Texts:
                slot.Column->Texts.reserve(size_t(rows));
                break;
            case TStore::Blobs:
                slot.Column->Blobs.reserve(size_t(rows));
                break;
            }
        }
    }

    void StartRow(int row)
    {
        if ((row & 63) == 0) {
            for (TColumn& column : FDataSet.FColumns)
                column.Nulls.Words.push_back(0);
        }
    }

    static void PushNull(const TSlot& slot, int row)
    {
        slot.Column->Nulls.Words.back() |= quint64(1) << (row & 63);
        switch (StoreOf(slot.Type)) {
        case TStore::Ints:
            slot.Column->Ints.push_back(0);
            break;
        case TStore::Floats:
            slot.Column->Floats.push_back(0);
            break;
        case TStore::Texts:
            slot.Column->Texts.emplace_back();
            break;
        case TStore::Blobs:
            slot.Column->Blobs.emplace_back();
            break;
        }
    }

    static void PushInt(const TSlot& slot, int row, bool ok, qint64 value)
    {
        if (ok)
            slot.Column->Ints.push_back(value);
        else
            PushNull(slot, row);
    }

    static void PushFloat(const TSlot& slot, int row, bool ok, double value)
    {
        if (ok)
            slot.Column->Floats.push_back(value);
        else
            PushNull(slot, row);
    }

    static qint64 TextAsInt(const QByteArray& text, bool& ok)
    {
        qint64 value = text.trimmed().toLongLong(&ok);
        if (!ok) {
            const double number = text.trimmed().toDouble(&ok);
            value = ok ? qRound64(number) : 0;
        }
        return value;
    }

    int ReadSqlite(sqlite3_stmt* statement)
    {
        int row = 0;
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) {
            StartRow(row);
            for (const TSlot& slot : FSlots)
                ReadSqliteCell(statement, slot, row);
            ++row;
            rc = sqlite3_step(statement);
        }
        if (rc != SQLITE_DONE)
            throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))));
        return row;
    }

    static void ReadSqliteCell(sqlite3_stmt* statement, const TSlot& slot, int row)
    {
        const int i = slot.Index;
        const int type = sqlite3_column_type(statement, i);
        if (type == SQLITE_NULL) {
            PushNull(slot, row);
            return;
        }
        auto bytes = [&] {
            return QByteArray::fromRawData(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                                           sqlite3_column_bytes(statement, i));
        };
        switch (slot.Type) {
        case TFieldType::Integer:
        case TFieldType::Boolean:
            if (type == SQLITE_INTEGER) {
                slot.Column->Ints.push_back(sqlite3_column_int64(statement, i));
            } else if (type == SQLITE_FLOAT) {
                slot.Column->Ints.push_back(qRound64(sqlite3_column_double(statement, i)));
            } else {
                bool ok = false;
                const qint64 value = TextAsInt(bytes(), ok);
                PushInt(slot, row, ok, value);
            }
            break;
        case TFieldType::Float:
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
                slot.Column->Floats.push_back(sqlite3_column_double(statement, i));
            } else {
                bool ok = false;
                const double value = bytes().trimmed().toDouble(&ok);
                PushFloat(slot, row, ok, value);
            }
            break;
        case TFieldType::DateTime: {
            qint64 value = 0;
            bool ok = false;
            if (type == SQLITE_TEXT) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                ok = ParseDateTimeChars(text, text + sqlite3_column_bytes(statement, i), value);
            }
            PushInt(slot, row, ok, value);
            break;
        }
        case TFieldType::Text:
        case TFieldType::WideText:
        case TFieldType::Memo:
            if (type == SQLITE_INTEGER) {
                slot.Column->Texts.push_back(QString::number(sqlite3_column_int64(statement, i)));
            } else if (type == SQLITE_FLOAT) {
                slot.Column->Texts.push_back(FloatText(sqlite3_column_double(statement, i)));
            } else {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                slot.Column->Texts.push_back(QString::fromUtf8(text, sqlite3_column_bytes(statement, i)));
            }
            break;
        case TFieldType::Blob: {
            const char* data = static_cast<const char*>(sqlite3_column_blob(statement, i));
            slot.Column->Blobs.emplace_back(data, sqlite3_column_bytes(statement, i));
            break;
        }
        }
    }

    int ReadPostgres(PGresult* result)
    {
        const int rows = PQntuples(result);
        Reserve(rows);
        for (int row = 0; row < rows; ++row) {
            StartRow(row);
            for (const TSlot& slot : FSlots)
                ReadPostgresCell(result, slot, row);
        }
        return rows;
    }

    static void ReadPostgresCell(PGresult* result, const TSlot& slot, int row)
    {
        const int i = slot.Index;
        if (PQgetisnull(result, row, i)) {
            PushNull(slot, row);
            return;
        }
        const char* text = PQgetvalue(result, row, i);
        const int length = PQgetlength(result, row, i);
        const char* end = text + length;
        switch (slot.Type) {
        case TFieldType::Integer:
        case TFieldType::Boolean: {
            qint64 value = 0;
            bool ok = std::from_chars(text, end, value).ec == std::errc();
            if (!ok && length == 1 && (text[0] == 't' || text[0] == 'f')) {
                value = text[0] == 't' ? 1 : 0;
                ok = true;
            } else if (!ok) {
                value = TextAsInt(QByteArray::fromRawData(text, length), ok);
            }
            PushInt(slot, row, ok, value);
            break;
        }
        case TFieldType::Float: {
            double value = 0;
            const bool ok = std::from_chars(text, end, value).ec == std::errc();
            PushFloat(slot, row, ok, value);
            break;
        }
        case TFieldType::DateTime: {
            qint64 value = 0;
            const bool ok = ParseDateTimeChars(text, end, value);
            PushInt(slot, row, ok, value);
            break;
        }
        case TFieldType::Text:
        case TFieldType::WideText:
        case TFieldType::Memo:
            slot.Column->Texts.push_back(QString::fromUtf8(text, length));
            break;
        case TFieldType::Blob: {
            size_t size = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            slot.Column->Blobs.emplace_back(reinterpret_cast<const char*>(bytes), qsizetype(size));
            PQfreemem(bytes);
            break;
        }
        }
    }

    int ReadGeneric(QSqlQuery& query)
    {
        int row = 0;
        while (query.next()) {
            StartRow(row);
            for (const TSlot& slot : FSlots)
                ReadVariantCell(query.value(slot.Index), slot, row);
            ++row;
        }
        if (query.lastError().isValid())
            throw EDatabaseError(query.lastError().text());
        return row;
    }

    static void ReadVariantCell(const QVariant& value, const TSlot& slot, int row)
    {
        if (value.isNull()) {
            PushNull(slot, row);
            return;
        }
        const int typeId = value.typeId();
        bool ok = true;
        switch (slot.Type) {
        case TFieldType::Integer:
        case TFieldType::Boolean:
            if (typeId == QMetaType::Double) {
                slot.Column->Ints.push_back(qRound64(value.toDouble()));
            } else if (typeId == QMetaType::QString) {
                const qint64 number = TextAsInt(value.toString().toUtf8(), ok);
                PushInt(slot, row, ok, number);
            } else {
                slot.Column->Ints.push_back(value.toLongLong());
            }
            break;
        case TFieldType::Float: {
            const double number = value.toDouble(&ok);
            PushFloat(slot, row, ok, number);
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
            PushInt(slot, row, ok, moment);
            break;
        }
        case TFieldType::Text:
        case TFieldType::WideText:
        case TFieldType::Memo:
            if (typeId == QMetaType::Double)
                slot.Column->Texts.push_back(FloatText(value.toDouble()));
            else if (typeId == QMetaType::QDateTime)
                slot.Column->Texts.push_back(DateTimeText(value.toDateTime()));
            else
                slot.Column->Texts.push_back(value.toString());
            break;
        case TFieldType::Blob:
            slot.Column->Blobs.push_back(value.toByteArray());
            break;
        }
    }

    TDataSet& FDataSet;
    std::vector<TSlot> FSlots;
};

void TDataSet::LoadFromQuery(QSqlQuery& query)
{
    NotifyReset([&] {
        ResetStorage();
        FState = TDataSetState::Inactive;
        try {
            const QSqlRecord record = query.record();
            if (FDefaultFields || FFields.empty()) {
                FFields.clear();
                FColumns.clear();
                FFieldIndex.clear();
                FCalculatedCount = 0;
                sqlite3_stmt* statement = SqliteStatement(query);
                for (int i = 0; i < record.count(); ++i) {
                    const QSqlField column = record.field(i);
                    const char* declared = statement ? sqlite3_column_decltype(statement, i) : nullptr;
                    DeclareField(TypeOfColumn(column, declared), column.name(), column.length());
                }
                FDefaultFields = true;
            }
            TLoader loader(*this);
            loader.Map(record);
            FinishLoad(loader.Read(query));
        } catch (...) {
            ResetStorage();
            FState = TDataSetState::Inactive;
            throw;
        }
    });
}

void TDataSet::FinishLoad(int rows)
{
    FPhysicalRows = rows;
    FDeleted.Grow(rows);
    for (size_t f = 0; f < FFields.size(); ++f) {
        if (!FFields[f]->Calculated())
            continue;
        TColumn& column = FColumns[f];
        switch (StoreOf(FFields[f]->DataType())) {
        case TStore::Ints:
            column.Ints.resize(size_t(rows));
            break;
        case TStore::Floats:
            column.Floats.resize(size_t(rows));
            break;
        case TStore::Texts:
            column.Texts.resize(size_t(rows));
            break;
        case TStore::Blobs:
            column.Blobs.resize(size_t(rows));
            break;
        }
        column.Nulls.Words.assign((size_t(rows) + 63) / 64, ~quint64(0));
    }
    FOrder.resize(size_t(rows));
    std::iota(FOrder.begin(), FOrder.end(), 0);
    FState = TDataSetState::Browse;
    PrepareOrder();
    CalculateAll();
    RebuildView();
    FCurrent = FView.empty() ? -1 : 0;
    FEof = FView.empty();
    FBof = true;
}

// ---------------------------------------------------------------- cells

int TDataSet::ActiveRow() const
{
    if (FRowOverride >= 0)
        return FRowOverride;
    return FCurrent >= 0 ? FView[size_t(FCurrent)] : -1;
}

int TDataSet::PhysicalRow(int viewRow) const
{
    return viewRow >= 0 && viewRow < RecordCount() ? FView[size_t(viewRow)] : -1;
}

qint64 TDataSet::CellInt(int field, int row) const
{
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
    if (FFields[size_t(field)]->DataType() == TFieldType::DateTime)
        return false;
    switch (StoreOf(FFields[size_t(field)]->DataType())) {
    case TStore::Ints:
        return column.Ints[size_t(row)] != 0;
    case TStore::Floats:
        return column.Floats[size_t(row)] != 0;
    case TStore::Texts: {
        bool value = false;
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
    if (value.isNull() ||
        (isText && value.toString().trimmed().isEmpty() && !IsTextType(target.DataType()))) {
        SetCellNull(field, row);
        return;
    }
    auto invalid = [&] {
        return EDatabaseError(
            QStringLiteral("\"%1\" 不是字段 %2 的有效值.").arg(value.toString(), target.DisplayLabel()));
    };
    TColumn& column = FColumns[size_t(field)];
    bool ok = true;
    switch (target.DataType()) {
    case TFieldType::Integer: {
        qint64 number = 0;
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
        if (typeId == QMetaType::Double)
            column.Texts[size_t(row)] = FloatText(value.toDouble());
        else if (typeId == QMetaType::QDateTime)
            column.Texts[size_t(row)] = DateTimeText(value.toDateTime());
        else
            column.Texts[size_t(row)] = value.toString();
        break;
    }
    column.Nulls.Set(row, false);
}

int TDataSet::WritableRow(const TField& field) const
{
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
    if (FState == TDataSetState::CalcFields)
        return;
    FModified = true;
    if (!field.Calculated())
        Calculate(FView[size_t(FCurrent)]);
    Notify([&](IDataSetObserver* o) { o->FieldChanged(field); });
}

void TDataSet::SetOnCalcFields(std::function<void(TDataSet&)> handler)
{
    FOnCalcFields = std::move(handler);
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
    for (const int row : FOrder)
        Calculate(row);
}

// ---------------------------------------------------------------- cursor and states

void TDataSet::MoveTo(int viewRow, bool eof, bool bof, bool force)
{
    const bool changed = force || viewRow != FCurrent;
    FCurrent = viewRow;
    FEof = eof;
    FBof = bof;
    if (changed)
        NotifyCurrent();
}

void TDataSet::CheckBrowseMode()
{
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
    MoveTo(FView.empty() ? -1 : 0, FView.empty(), true);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    MoveTo(RecordCount() - 1, true, FView.empty());
}

void TDataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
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
    MoveTo(std::clamp(recNo, 1, RecordCount()) - 1, false, false);
}

void TDataSet::Append()
{
    CheckActive();
    CheckBrowseMode();
    const int previous = FCurrent;
    AppendPhysicalRow();
    const int row = FPhysicalRows - 1;
    FOrder.push_back(row);
    const int at = RecordCount();
    NotifyInsert(at, [&] { FView.push_back(row); });
    FInsertReturn = previous;
    FState = TDataSetState::Insert;
    FModified = false;
    MoveTo(at, false, false, true);
    Calculate(row);
    NotifyState();
}

void TDataSet::Edit()
{
    CheckActive();
    if (IsEditing())
        return;
    if (FView.empty()) {
        Append();
        return;
    }
    const int row = FView[size_t(FCurrent)];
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
    UpdateRecord();
    const int row = FView[size_t(FCurrent)];
    Calculate(row);
    FState = TDataSetState::Browse;
    FModified = false;
    FSavedRow.clear();
    if (RowPassesFilter(row))
        NotifyRowChanged(FCurrent);
    else
        RemoveFromView(FCurrent);
    NotifyState();
}

void TDataSet::Cancel()
{
    if (!IsEditing())
        return;
    const int row = FView[size_t(FCurrent)];
    if (FState == TDataSetState::Edit) {
        for (int f = 0; f < FieldCount(); ++f)
            SetCellValue(f, row, FSavedRow[size_t(f)]);
        FState = TDataSetState::Browse;
        NotifyRowChanged(FCurrent);
    } else {
        FDeleted.Set(row, true);
        FOrder.pop_back();
        FState = TDataSetState::Browse;
        RemoveFromView(FCurrent);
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
    if (FState == TDataSetState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    if (FView.empty())
        throw EDatabaseError(QStringLiteral("数据集为空, 不能删除."));
    const int row = FView[size_t(FCurrent)];
    FDeleted.Set(row, true);
    const auto it = std::lower_bound(FOrder.begin(), FOrder.end(), row);
    if (it != FOrder.end() && *it == row)
        FOrder.erase(it);
    RemoveFromView(FCurrent);
}

void TDataSet::RemoveFromView(int viewRow)
{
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
    const QStringList names = fieldNames.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw EDatabaseError(QStringLiteral("定位的字段与值的个数不一致."));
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
        if (IsTextType(key.Type) && !key.Null) {
            const QString& text = column.Texts[size_t(row)];
            return partial ? text.startsWith(key.Text, cs) : text.compare(key.Text, cs) == 0;
        }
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
    return ActiveRow();
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const
{
    if (bookmark < 0 || bookmark >= FPhysicalRows || FDeleted.Test(bookmark))
        return false;
    return std::find(FView.begin(), FView.end(), bookmark) != FView.end();
}

bool TDataSet::GotoBookmark(TBookmark bookmark)
{
    CheckActive();
    CheckBrowseMode();
    if (bookmark < 0 || bookmark >= FPhysicalRows || FDeleted.Test(bookmark))
        return false;
    const auto it = std::find(FView.begin(), FView.end(), bookmark);
    if (it == FView.end())
        return false;
    MoveTo(int(it - FView.begin()), false, false);
    return true;
}

// ---------------------------------------------------------------- sort and filter

QList<TDataSet::TSortKey> TDataSet::ParseSort(const QString& sort) const
{
    QList<TSortKey> keys;
    const TSortOrder order = TSortOrder::Parse(sort);
    for (const TSortItem& item : order.Items()) {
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
    if (!Active() || FFields.empty()) {
        FSortText = sort;
        return;
    }
    CheckBrowseMode();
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
    for (const int row : FView)
        sum += CellFloat(field.Index(), row);
    return sum;
}

// ---------------------------------------------------------------- observers

void TDataSet::AddObserver(IDataSetObserver* observer)
{
    if (std::find(FObservers.begin(), FObservers.end(), observer) == FObservers.end())
        FObservers.push_back(observer);
}

void TDataSet::RemoveObserver(IDataSetObserver* observer)
{
    FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), observer), FObservers.end());
}

template <typename F> void TDataSet::Notify(F call)
{
    if (FDisableCount > 0)
        return;
    const std::vector<IDataSetObserver*> observers = FObservers;
    for (IDataSetObserver* observer : observers)
        call(observer);
}

void TDataSet::DisableControls()
{
    ++FDisableCount;
}

void TDataSet::EnableControls()
{
    if (FDisableCount == 0 || --FDisableCount > 0)
        return;
    if (FPendingReset) {
        FPendingReset = FPendingCurrent = false;
        Notify([](IDataSetObserver* o) { o->DataSetAboutToReset(); });
        Notify([](IDataSetObserver* o) { o->DataSetReset(); });
        NotifyCurrent();
        NotifyState();
    } else if (FPendingCurrent) {
        FPendingCurrent = false;
        NotifyCurrent();
        NotifyState();
    }
}

void TDataSet::NotifyReset(const std::function<void()>& change)
{
    if (FDisableCount > 0) {
        FPendingReset = true;
        change();
        return;
    }
    Notify([](IDataSetObserver* o) { o->DataSetAboutToReset(); });
    auto finish = [this] {
        Notify([](IDataSetObserver* o) { o->DataSetReset(); });
        NotifyCurrent();
        NotifyState();
    };
    try {
        change();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TDataSet::NotifyInsert(int row, const std::function<void()>& change)
{
    if (FDisableCount > 0) {
        FPendingReset = true;
        change();
        return;
    }
    Notify([row](IDataSetObserver* o) { o->RowsAboutToBeInserted(row, row); });
    change();
    Notify([](IDataSetObserver* o) { o->RowsInserted(); });
}

void TDataSet::NotifyRemove(int row, const std::function<void()>& change)
{
    if (FDisableCount > 0) {
        FPendingReset = true;
        change();
        return;
    }
    Notify([row](IDataSetObserver* o) { o->RowsAboutToBeRemoved(row, row); });
    change();
    Notify([](IDataSetObserver* o) { o->RowsRemoved(); });
}

void TDataSet::NotifyRowChanged(int viewRow)
{
    if (FDisableCount > 0)
        FPendingReset = true;
    Notify([viewRow](IDataSetObserver* o) { o->RowChanged(viewRow); });
}

void TDataSet::NotifyCurrent()
{
    if (FDisableCount > 0)
        FPendingCurrent = true;
    Notify([this](IDataSetObserver* o) { o->CurrentRowChanged(FCurrent); });
}

void TDataSet::NotifyState()
{
    if (FDisableCount > 0)
        FPendingCurrent = true;
    Notify([](IDataSetObserver* o) { o->StateChanged(); });
}

void TDataSet::NotifyLayout()
{
    if (FDisableCount > 0)
        FPendingReset = true;
    Notify([](IDataSetObserver* o) { o->LayoutChanged(); });
}
