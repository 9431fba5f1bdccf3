#pragma once

#include "Database.h"

#include <QTemporaryDir>
#include <QTest>

// A fresh, empty database for one test, on the engine this test process runs for: a temporary
// SQLite file, or (for the *_pg tests) a new schema in the PostgreSQL database named by
// QHHRM_TEST_PG. Also gives the test a temporary program home. Connects the database given.
class TTestDatabase
{
public:
    explicit TTestDatabase(TDatabase& db = Db());
    ~TTestDatabase();
    TTestDatabase(const TTestDatabase&) = delete;
    TTestDatabase& operator=(const TTestDatabase&) = delete;

    static bool PostgresRun();
    // Connection to the server of QHHRM_TEST_PG itself (the public schema).
    static TConnectionInfo ServerInfo();

    const TConnectionInfo& Info() const { return FInfo; }
    QString HomeDir() const { return FHome.path(); }
    QString Schema() const { return FSchema; }

private:
    TDatabase& FDb;
    QTemporaryDir FHome;
    QString FSchema;
    TConnectionInfo FInfo;
};

// In initTestCase: a *_pg test skips when no server was given.
#define QH_REQUIRE_ENGINE()                                                                                  \
    do {                                                                                                     \
        if (TTestDatabase::PostgresRun() && qEnvironmentVariableIsEmpty("QHHRM_TEST_PG"))                    \
            QSKIP("QHHRM_TEST_PG is not set");                                                               \
    } while (false)
