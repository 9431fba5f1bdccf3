// Loads 100,000 rows of 40 mixed columns from a SQLite file through TRecordSet::Open and through a
// plain sqlite3 loop over the same statement, in the same run. The best of several rounds counts.
#include "Database.h"
#include "RecordSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// Rows, Columns and Rounds fix the shape both loaders must read. RawLoad and OurLoad end the
// process if the row count they read differs from Rows.
constexpr int Rows = 100000;
constexpr int Columns = 40;
constexpr int Rounds = 5;
const char* const Statement = "select * from bench order by Id";

// Column 0 is the integer key Id. Every other column cycles by c % 5: column 7 gives 7 % 5 = 2, so
// Float, and column 10 gives 0, so Integer. The same mapping drives the declared SQL type, the
// bound values and the TRecordSet fields in main, which keeps those three in step.
TFieldType TypeOfColumn(int c)
{
    if (c == 0)
        return TFieldType::Integer;
    switch (c % 5) {
    case 0:
        return TFieldType::Integer;
    case 1:
        return TFieldType::WideText;
    case 2:
        return TFieldType::Float;
    case 3:
        return TFieldType::DateTime;
    default:
        return TFieldType::Boolean;
    }
}

// Boolean is declared as integer, so its cells come back from sqlite3 as SQLITE_INTEGER. WideText
// and any other type fall to varchar(40).
const char* SqlType(TFieldType type)
{
    switch (type) {
    case TFieldType::Integer:
    case TFieldType::Boolean:
        return "integer";
    case TFieldType::Float:
        return "float";
    case TFieldType::DateTime:
        return "timestamp";
    default:
        return "varchar(40)";
    }
}

std::string ColumnName(int c)
{
    // Names run Id, C1 … C39. main uses the same names for the TRecordSet fields.
    return c == 0 ? "Id" : "C" + std::to_string(c);
}

// SQLITE_DONE and SQLITE_ROW count as success so the same helper can wrap sqlite3_step. Any other
// code prints the connection's message and ends the process.
void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// sqlite3 parameters are 1-based, hence slot = c + 1. Values depend only on row and c, so every
// run writes the same file.
void BindCell(sqlite3_stmt* insert, int c, int row)
{
    const int slot = c + 1;
    // About one cell in 17 is NULL: row 3, column 14 gives 17, so that cell is NULL. Id (c == 0)
    // is never NULL because it is the primary key.
    if (c > 0 && (row + c) % 17 == 0) {
        sqlite3_bind_null(insert, slot);
        return;
    }
    char text[64];
    switch (TypeOfColumn(c)) {
    case TFieldType::Integer:
        // Id is row + 1, so keys run 1 … Rows and "order by Id" returns rows in insert order.
        // Other integers are row * c modulo 100003, computed in 64 bits. For example, row 5000,
        // column 15 gives 75000.
        sqlite3_bind_int64(insert, slot, c == 0 ? row + 1 : qint64(row) * c % 100003);
        break;
    case TFieldType::Boolean:
        // Boolean cells hold -1, 0 or 1. Row 4, column 4 gives 8 % 3 - 1 = 1.
        sqlite3_bind_int(insert, slot, (row + c) % 3 - 1);
        break;
    case TFieldType::Float:
        // Row 2, column 2 gives 0.74 + 0.25 = 0.99.
        sqlite3_bind_double(insert, slot, row * 0.37 + c / 8.0);
        break;
    case TFieldType::DateTime:
        // Odd rows store a bare date and even rows a date with a time, so the DateTime columns mix
        // both text forms. The seconds come from the column index.
        if (row % 2)
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", 1960 + row % 50, row % 12 + 1, row % 28 + 1);
        else
            std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", 1990 + row % 30, row % 12 + 1,
                          row % 28 + 1, row % 24, row % 60, c % 60);
        // SQLITE_TRANSIENT makes sqlite3 take its own copy. The stack buffer text is overwritten
        // by the next cell before the row is stepped.
        sqlite3_bind_text(insert, slot, text, -1, SQLITE_TRANSIENT);
        break;
    default:
        // The text is multibyte UTF-8, so its byte length differs from its character count.
        // snprintf truncates anything past 64 bytes.
        std::snprintf(text, sizeof text, "职员%d号 第%d列", row, c);
        sqlite3_bind_text(insert, slot, text, -1, SQLITE_TRANSIENT);
        break;
    }
}

// The create and insert texts are built from one loop over the columns. All rows then go through
// one prepared statement, reset after each row, inside one transaction.
void CreateFile(const QString& path)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.toUtf8().constData(), &db), db);
    std::string create = "create table bench (";
    std::string insertSql = "insert into bench values (";
    for (int c = 0; c < Columns; ++c) {
        // For example, column 1 adds ", C1 varchar(40)" and column 2 adds ", C2 float".
        create += (c ? ", " : "") + ColumnName(c) + " " + SqlType(TypeOfColumn(c));
        insertSql += c ? ",?" : "?";
    }
    Check(sqlite3_exec(db, (create + ", primary key (Id))").c_str(), nullptr, nullptr, nullptr), db);
    // Without begin, each step would commit its own transaction and building 100,000 rows would be
    // far slower.
    Check(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, (insertSql + ")").c_str(), -1, &insert, nullptr), db);
    for (int row = 0; row < Rows; ++row) {
        for (int c = 0; c < Columns; ++c)
            BindCell(insert, c, row);
        Check(sqlite3_step(insert), db);
        // Reset lets the statement run again for the next row. All 40 parameters are rebound each
        // row, so no old binding leaks through.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The baseline: every cell read by its stored type into typed vectors, text copied.
qint64 RawLoad(const QString& path)
{
    // The timer starts before the open, so opening, preparing and finalizing count in the figure.
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    sqlite3_stmt* query = nullptr;
    Check(sqlite3_prepare_v2(db, Statement, -1, &query, nullptr), db);
    // Values are kept per column in a vector chosen by the cell's storage class. A NULL only
    // appends a marker byte.
    std::vector<std::vector<sqlite3_int64>> ints(Columns);
    std::vector<std::vector<double>> floats(Columns);
    std::vector<std::vector<std::string>> texts(Columns);
    std::vector<std::vector<char>> nulls(Columns);
    int rows = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        for (int c = 0; c < Columns; ++c) {
            // The switch uses the type sqlite3 reports for this cell, not the declared column
            // type. So the date texts of a timestamp column land in texts.
            switch (sqlite3_column_type(query, c)) {
            case SQLITE_INTEGER:
                ints[size_t(c)].push_back(sqlite3_column_int64(query, c));
                break;
            case SQLITE_FLOAT:
                floats[size_t(c)].push_back(sqlite3_column_double(query, c));
                break;
            case SQLITE_TEXT:
                // The string takes exactly column_bytes bytes from the text pointer.
                texts[size_t(c)].emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, c)),
                                              size_t(sqlite3_column_bytes(query, c)));
                break;
            default:
                nulls[size_t(c)].push_back(1);
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    // The row count is checked after closing, so the database is released before any exit.
    if (rows != Rows) {
        std::fprintf(stderr, "raw loop read %d rows\n", rows);
        std::exit(1);
    }
    return timer.nsecsElapsed();
}

// The floor: every cell read through column_*, nothing kept but numbers.
qint64 RawScan(const QString& path)
{
    // Unlike RawLoad, this loop has no row-count check.
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    sqlite3_stmt* query = nullptr;
    Check(sqlite3_prepare_v2(db, Statement, -1, &query, nullptr), db);
    std::vector<std::vector<double>> numbers(Columns);
    while (sqlite3_step(query) == SQLITE_ROW) {
        for (int c = 0; c < Columns; ++c) {
            switch (sqlite3_column_type(query, c)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                // Integers are read as doubles too, so a single vector per column suffices.
                numbers[size_t(c)].push_back(sqlite3_column_double(query, c));
                break;
            case SQLITE_TEXT:
                // Text becomes its first byte plus its byte length. The text is read but never
                // copied.
                numbers[size_t(c)].push_back(sqlite3_column_text(query, c)[0] +
                                             sqlite3_column_bytes(query, c));
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return timer.nsecsElapsed();
}

// Only Open is timed. The row check and Close fall outside the measured span, and the same set is
// reused each round.
qint64 OurLoad(TRecordSet& set)
{
    QElapsedTimer timer;
    timer.start();
    const int count = set.Open(QString::fromLatin1(Statement));
    const qint64 elapsed = timer.nsecsElapsed();
    if (count != Rows) {
        std::fprintf(stderr, "TRecordSet::Open read %d rows\n", count);
        std::exit(1);
    }
    // Closing leaves the set closed for the next round's Open.
    set.DataSet().Close();
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The temporary directory, and bench.db inside it, are removed when main returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    CreateFile(path);
    // The file is created before connecting, so it already holds every row when TRecordSet reads
    // it.
    if (!Db().Connect(TConnectionInfo::ForSqlite(path)))
        return 1;

    TRecordSet set;
    // Fields are declared in table order with the table's own types and names.
    for (int c = 0; c < Columns; ++c)
        set.AddField(TypeOfColumn(c), QString::fromStdString(ColumnName(c)));

    // Each figure starts at the largest qint64 so the first round's std::min takes its own time.
    qint64 ours = std::numeric_limits<qint64>::max();
    qint64 raw = std::numeric_limits<qint64>::max();
    qint64 scan = std::numeric_limits<qint64>::max();
    // The three loaders alternate within each round, so each runs under similar cache conditions.
    // The minimum of five rounds is reported.
    for (int round = 0; round < Rounds; ++round) {
        raw = std::min(raw, RawLoad(path));
        scan = std::min(scan, RawScan(path));
        ours = std::min(ours, OurLoad(set));
    }
    const double oursMs = double(ours) / 1e6;
    const double rawMs = double(raw) / 1e6;
    const double scanMs = double(scan) / 1e6;
    std::printf("%d rows x %d columns, best of %d rounds\n", Rows, Columns, Rounds);
    std::printf("raw_ms keeps every value (text as std::string); scan_ms only reads them\n");
    std::printf("BENCH B0 scan_ms %.1f\n", scanMs);
    // The ratio is ours over scan: for example, 300 ms against 100 ms prints 3.00.
    std::printf("BENCH B0 scan_ratio %.2f\n", oursMs / scanMs);
    std::printf("BENCH B0 ours_ms %.1f\n", oursMs);
    std::printf("BENCH B0 raw_ms %.1f\n", rawMs);
    std::printf("BENCH B0 ratio %.2f\n", oursMs / rawMs);
    return 0;
}
