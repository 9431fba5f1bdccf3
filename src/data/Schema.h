#pragma once

#include "SqlDialect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TDatabase;

// One change of the database layout after the shipped creation script. Version is the layout
// version a database has once the step has run.
struct TSchemaStep
{
    int Version = 0;
    std::function<void(TDatabase&)> Run;
};
using TSchemaSteps = QList<TSchemaStep>;

// The program's fixed tables: created with their initial rows in an empty database, brought up to
// date in an older one. The layout version is kept in table dbinfo.
class TSchema
{
public:
    // The layout that sql/schema.sql creates.
    static constexpr int BaseVersion = 1;

    // The upgrade steps shipped with the program, oldest first.
    static TSchemaSteps Steps();
    // A step that runs a script in the program's dialect.
    static TSchemaStep ScriptStep(int version, const QString& script);
    static int CurrentVersion(const TSchemaSteps& steps = Steps());

    // Empty database: creates the layout with its initial rows; older layout: upgrades it;
    // current layout: does nothing. Raises EDatabaseError when the layout cannot be used.
    static void EnsureSchema(TDatabase& db, const TSchemaSteps& steps = Steps());

    // Creates every fixed table and the initial rows, then runs the upgrade steps.
    static void Create(TDatabase& db, const TSchemaSteps& steps = Steps());
    // Runs every step newer than the stored version, each in its own transaction.
    static void Upgrade(TDatabase& db, const TSchemaSteps& steps = Steps());

    // Neither dbinfo nor employee exists.
    static bool IsEmpty(TDatabase& db);
    // The stored layout version; 0 without dbinfo.
    static int StoredVersion(TDatabase& db);
    // Whether the table exists (in the current schema on PostgreSQL), whatever its letter case.
    static bool TableExists(TDatabase& db, const QString& table);
    // The tables that have a column of that name, whatever its letter case (the wage tables that
    // payroll makes per account have MonthempId), in lower case.
    static QStringList TablesWithColumn(TDatabase& db, const QString& column);

    // The creation script with its type words for the engine.
    static QString CreationScript(TSqlDialect::Engine engine);
};
