#pragma once

#include "BenchRaw.h"

#include <QByteArray>
#include <libpq-fe.h>

// The PostgreSQL server QHHRM_TEST_PG names, with the schema of a test database first on the path.
inline QByteArray LibpqConninfo(const QString& schema)
{
    return qgetenv("QHHRM_TEST_PG") + " options='-csearch_path=" + schema.toUtf8() + "'";
}

inline PGconn* ConnectLibpq(const QByteArray& conninfo)
{
    PGconn* connection = PQconnectdb(conninfo.constData());
    if (PQstatus(connection) != CONNECTION_OK)
        Fail(PQerrorMessage(connection));
    return connection;
}

// Every cell of a select's result kept as text (empty for null), column by column.
inline std::vector<std::vector<std::string>> KeepLibpq(PGconn* connection, PGresult* result)
{
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        Fail(PQerrorMessage(connection));
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    std::vector<std::vector<std::string>> kept(static_cast<size_t>(columns));
    for (auto& column : kept)
        column.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result, r, c))
                kept[size_t(c)].emplace_back();
            else
                kept[size_t(c)].emplace_back(PQgetvalue(result, r, c), size_t(PQgetlength(result, r, c)));
        }
    }
    return kept;
}
