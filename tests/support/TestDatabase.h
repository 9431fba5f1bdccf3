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
    explicit TTestDatabase(TDatabase& db = Db()) : TTestDatabase(db, EmptyLayout) {}
    ~TTestDatabase();
    TTestDatabase(const TTestDatabase&) = delete;
    TTestDatabase& operator=(const TTestDatabase&) = delete;

    static bool PostgresRun();
    // Connection to the server of QHHRM_TEST_PG itself (the public schema).
    static TConnectionInfo ServerInfo();
    // Runs one statement on that server outside any test schema (create database, ...).
    static void AdminExecute(const QString& sql);

    const TConnectionInfo& Info() const { return FInfo; }
    QString HomeDir() const { return FHome.path(); }
    QString Schema() const { return FSchema; }

protected:
    enum Layout
    {
        EmptyLayout,
        FullLayout
    };
    TTestDatabase(TDatabase& db, Layout layout);

private:
    bool UseSpareSchema();

    TDatabase& FDb;
    Layout FLayout;
    QTemporaryDir FHome;
    QString FSchema;
    TConnectionInfo FInfo;
};

// A fresh database that holds the program's whole layout with its initial rows. The layout is made
// once per test process and copied for each test (SQLite), or refilled in a schema that an earlier
// test of the process used (PostgreSQL).
class TSchemaTestDatabase : public TTestDatabase
{
public:
    explicit TSchemaTestDatabase(TDatabase& db = Db()) : TTestDatabase(db, FullLayout) {}
};

// In initTestCase: a *_pg test skips when no server was given.
#define QH_REQUIRE_ENGINE()                                                                                  \
    do {                                                                                                     \
        if (TTestDatabase::PostgresRun() && qEnvironmentVariableIsEmpty("QHHRM_TEST_PG"))                    \
            QSKIP("QHHRM_TEST_PG is not set");                                                               \
    } while (false)
