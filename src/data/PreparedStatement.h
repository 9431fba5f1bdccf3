#pragma once

#include "Database.h"

#include <QSqlQuery>
#include <QStringList>

// A statement prepared once on the program's connection and run for many rows, for loops that
// write a whole sheet or batch inside one transaction. Parameters are named as TDatabase names
// them and travel in the same engine form.
class TPreparedStatement
{
public:
    // Raises EDatabaseError when the engine refuses the statement.
    explicit TPreparedStatement(const QString& sql);

    // Binds the values and runs the statement; the rows it changed. A refusal raises
    // EDatabaseError with the engine's message and the statement.
    int Execute(const TDBParameters& params);
    // Runs a select the same way; the query is positioned before its first row.
    QSqlQuery& Select(const TDBParameters& params);

    const QString& Sql() const { return FSql; }

private:
    void Run(const TDBParameters& params);
    [[noreturn]] void Fail() const;

    QString FSql;
    QStringList FNames;
    QSqlQuery FQuery;
};
