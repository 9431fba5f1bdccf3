/*
 * Fills the data set from a QSqlQuery into per-field column vectors. LoadFromQuery generates the
 * fields from the result, using SQLite declared types when available, unless fields were declared
 * beforehand. TLoader then maps each non-calculated field to a result column by name and reads
 * every row. Read chooses a direct SQLite statement path, a libpq text path for PostgreSQL, or a
 * generic QVariant path. Each path pushes one value per slot per row and records nulls in 64-bit
 * bitmap words. FinishLoad sizes calculated columns, builds FOrder, computes calculated fields and
 * opens the data set in Browse state.
 */
#include "DataSet.h"

#include "DataSetPrivate.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <charconv>
#include <libpq-fe.h>
#include <numeric>
#include <sqlite3.h>

using namespace DataSetPrivate;

namespace {

// Field type of a result column when the data set has no declared fields.
TFieldType TypeOfColumn(const QSqlField& column, const char* declaredType)
{
    // The declared type name takes priority over the driver's value type and is tested by
    // substring in this order. "DATETIME" is a date-time before "int" is checked, "BIGINT" is
    // Integer, and "DECIMAL(10,2)" is Float. A name matching none of them, such as "VARCHAR",
    // falls through to the driver's type.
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
    // Without a usable declared type, the driver's value type decides. Anything unrecognised
    // becomes WideText.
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
    // Forward-only queries are excluded, and the driver is recognised by the handle's type name.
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
    // The driver is recognised by the handle's type name; other drivers give null.
    const QVariant handle = result->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt* const*>(handle.data());
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- loading

// Reads a result into the column store: one switch per cell, no per-row allocation besides the
// text values themselves.
class TDataSet::TLoader
{
public:
    explicit TLoader(TDataSet& dataSet) : FDataSet(dataSet) {}

    // Builds one slot per non-calculated field, in FFields order, pointing at the field's column
    // store and the result column with the same name. A missing name throws EDatabaseError.
    // Calculated fields get no slot and are filled in FinishLoad.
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
        // QSqlQuery::size is -1 when the driver does not know the row count, and reservation is
        // then skipped.
        if (query.size() > 0)
            Reserve(query.size());
        // The SQLite path also requires the statement to still be busy, because ReadSqlite reads
        // the current row before it steps.
        sqlite3_stmt* statement = SqliteStatement(query);
        // The SQLite driver has already stepped onto the first row when exec() returned; reading
        // the statement directly skips a QVariant per cell.
        if (statement && query.at() == QSql::BeforeFirstRow && sqlite3_stmt_busy(statement))
            return ReadSqlite(statement);
        // Likewise the PostgreSQL driver holds the whole result in libpq's text form.
        if (PGresult* result = PostgresResult(query); result && query.at() == QSql::BeforeFirstRow)
            return ReadPostgres(result);
        // Any other driver, or a query already moved off BeforeFirstRow, is read through QVariant
        // values.
        return ReadGeneric(query);
    }

private:
    // Links a field's column store and type to the index of its result column.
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
        // At rows 0, 64, 128 and so on, a zero word is appended to every column's null bitmap. Bit
        // row & 63 of the last word then belongs to the current row.
        if ((row & 63) == 0) {
            for (TColumn& column : FDataSet.FColumns)
                column.Nulls.Words.push_back(0);
        }
    }

    static void PushNull(const TSlot& slot, int row)
    {
        // Sets the row's null bit and pushes a zero or empty placeholder, so every vector keeps
        // exactly one entry per row.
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
        // A value that failed to parse is stored as null.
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
        // Tries an integer first, then a double rounded to nearest. "12.7" gives 13, while "x"
        // sets ok to false and returns 0.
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
        // The first row is current on entry, so each pass reads before stepping. The loop ends as
        // soon as sqlite3_step reports anything but another row.
        while (rc == SQLITE_ROW) {
            StartRow(row);
            for (const TSlot& slot : FSlots)
                ReadSqliteCell(statement, slot, row);
            ++row;
            rc = sqlite3_step(statement);
        }
        // Any end other than SQLITE_DONE throws with SQLite's message for the connection.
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
            // fromRawData does not copy, so the bytes are parsed at once, before the statement
            // steps again.
            return QByteArray::fromRawData(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                                           sqlite3_column_bytes(statement, i));
        };
        switch (slot.Type) {
        case TFieldType::Integer:
        case TFieldType::Boolean:
            // SQLite's stored type can differ from the field's type. Floats are rounded, text is
            // parsed, and unparseable text becomes null.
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
            // Only text cells are parsed as date-times; numeric cells become null.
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
            // Numbers are formatted with QString::number or FloatText, so they match text written
            // through SetCellValue.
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
            // QByteArray copies the bytes returned for the cell, whatever its stored type.
            const char* data = static_cast<const char*>(sqlite3_column_blob(statement, i));
            slot.Column->Blobs.emplace_back(data, sqlite3_column_bytes(statement, i));
            break;
        }
        }
    }

    int ReadPostgres(PGresult* result)
    {
        const int rows = PQntuples(result);
        // The result gives its row count, so columns are reserved exactly.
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
            // from_chars parses the libpq text directly. A single 't' or 'f', as PostgreSQL prints
            // booleans, becomes 1 or 0; other text falls back to TextAsInt.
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
            // Text that from_chars cannot parse is stored as null.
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
            // bytea arrives in escaped text form. PQunescapeBytea decodes it into a buffer, which
            // is copied into the column and then released with PQfreemem.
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
        // Errors are checked after the loop, since next() returns false both at the end and when
        // reading fails.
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
        // Follows SetCellValue's conversions, except that a value that fails to parse is stored as
        // null instead of throwing.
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
        // The whole load runs inside the reset notification. The data set stays Inactive until
        // FinishLoad sets Browse.
        ResetStorage();
        FState = TDataSetState::Inactive;
        try {
            const QSqlRecord record = query.record();
            // Fields are rebuilt from the result when none were declared or when the current ones
            // came from an earlier load. Declared fields are kept and must all be found in the
            // result by name.
            if (FDefaultFields || FFields.empty()) {
                FFields.clear();
                FColumns.clear();
                FFieldIndex.clear();
                FCalculatedCount = 0;
                sqlite3_stmt* statement = SqliteStatement(query);
                for (int i = 0; i < record.count(); ++i) {
                    const QSqlField column = record.field(i);
                    // For SQLite, the declared column type refines the guess. Other drivers pass
                    // null and rely on the value type.
                    const char* declared = statement ? sqlite3_column_decltype(statement, i) : nullptr;
                    DeclareField(TypeOfColumn(column, declared), column.name(), column.length());
                }
                // Marks the fields as generated, so the next load replaces them again.
                FDefaultFields = true;
            }
            TLoader loader(*this);
            loader.Map(record);
            FinishLoad(loader.Read(query));
        } catch (...) {
            // On any failure the partly filled storage is dropped and the data set is left
            // inactive before the exception is rethrown.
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
        // Calculated columns had no slot, so they are sized to the row count here and flagged null
        // in every bit, including the unused bits of the last word.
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
    // FOrder starts as 0 to rows - 1. The state is Browse before PrepareOrder and CalculateAll
    // run, so Calculate restores Browse after each row.
    FOrder.resize(size_t(rows));
    std::iota(FOrder.begin(), FOrder.end(), 0);
    FState = TDataSetState::Browse;
    PrepareOrder();
    CalculateAll();
    RebuildView();
    // The cursor starts on the first view row, or at -1 with Eof when the view is empty; Bof is
    // set either way.
    FCurrent = FView.empty() ? -1 : 0;
    FEof = FView.empty();
    FBof = true;
}
