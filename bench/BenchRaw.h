/*
 * Thin helpers over the SQLite C API for the benchmarks. Fail ends the process on any error, and
 * OpenSqlite and PrepareSqlite either return a handle or fail. TRawColumns copies each stepped row
 * into per-column vectors by stored type. A caller opens, prepares, constructs TRawColumns with
 * sqlite3_column_count, then calls Keep once after each SQLITE_ROW.
 */
#pragma once

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <vector>

// The engine's own C interface, which the benchmarks measure the program against.

[[noreturn]] inline void Fail(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    // Exits with status 1, so a run never goes on to print figures after a failure.
    std::exit(1);
}

inline sqlite3* OpenSqlite(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    return db;
}

inline sqlite3_stmt* PrepareSqlite(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &query, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    return query;
}

// Every cell kept by its stored type, text copied: what any loader has to do at least.
struct TRawColumns
{
    std::vector<std::vector<sqlite3_int64>> Ints;
    std::vector<std::vector<double>> Floats;
    std::vector<std::vector<std::string>> Texts;
    // Only a count per column: null cells, and blob cells too since they fall to the default case,
    // keep no value.
    std::vector<int> Nulls;

    explicit TRawColumns(int columns)
        : Ints(size_t(columns)), Floats(size_t(columns)), Texts(size_t(columns)), Nulls(size_t(columns))
    {
    }

    // Keeps the row the query stands on.
    void Keep(sqlite3_stmt* query)
    {
        // Ints.size() is the column count fixed at construction, and all four vectors share it.
        for (size_t c = 0; c < Ints.size(); ++c) {
            const int column = int(c);
            switch (sqlite3_column_type(query, column)) {
            case SQLITE_INTEGER:
                Ints[c].push_back(sqlite3_column_int64(query, column));
                break;
            case SQLITE_FLOAT:
                Floats[c].push_back(sqlite3_column_double(query, column));
                break;
            case SQLITE_TEXT:
                // Copied with the byte count from sqlite3_column_bytes, so embedded NULs survive,
                // and the copy outlives the pointer, which the next step invalidates.
                Texts[c].emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, column)),
                                      size_t(sqlite3_column_bytes(query, column)));
                break;
            default:
                ++Nulls[c];
                break;
            }
        }
    }
};
