#pragma once

#include "Database.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QStringList>
#include <vector>

struct pg_conn;
struct pg_result;

// A statement prepared once on the program's connection and run for many rows, for loops that
// write a whole sheet or batch inside one transaction. Parameters are named as TDatabase names
// them and travel in the same engine form. On PostgreSQL the statement is prepared and run
// through libpq on the connection's own session, so that a row costs one round trip and no
// statement text; SQLite binds through the driver.
class TPreparedStatement
{
public:
    // Raises EDatabaseError when the engine refuses the statement.
    explicit TPreparedStatement(const QString& sql);
    ~TPreparedStatement();
    TPreparedStatement(const TPreparedStatement&) = delete;
    TPreparedStatement& operator=(const TPreparedStatement&) = delete;

    // Binds the values and runs the statement; the rows it changed. A refusal raises
    // EDatabaseError with the engine's message and the statement.
    int Execute(const TDBParameters& params);

    const QString& Sql() const { return FSql; }

private:
    int SlotOf(const QString& name) const;
    // The parameter slot of each value, found once for rows that name them in the same order.
    int SlotAt(qsizetype index, const QString& name);
    int ExecutePostgres(const TDBParameters& params);
    [[noreturn]] void Fail() const;
    // Clears the result.
    [[noreturn]] void FailPostgres(pg_result* result) const;

    QString FSql;
    QStringList FNames;
    // ":Name" for every name, as the query binds it.
    QStringList FBindNames;
    std::vector<int> FSlots;
    QSqlQuery FQuery;

    pg_conn* FConnection = nullptr;
    QByteArray FStatementName;
    std::vector<QByteArray> FTexts;
    std::vector<const char*> FValues;
    std::vector<int> FLengths;
    std::vector<int> FFormats;
};
