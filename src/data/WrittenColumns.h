#pragma once

#include <QHash>
#include <QString>

// Which column of which table each parameter of an insert or update statement writes; parameters
// that are only part of an expression or a condition write none.
struct TWrittenColumns
{
    QString Table;                   // empty when the statement is no insert or update of one table
    QHash<QString, QString> Columns; // lower-case parameter name -> column name as written

    QString ColumnOf(const QString& parameter) const { return Columns.value(parameter.toLower()); }

    static TWrittenColumns Parse(const QString& sql);
    // Parsed once per statement text.
    static const TWrittenColumns& Of(const QString& sql);
    // Create, alter or drop: declared column sizes may have changed.
    static bool ChangesLayout(const QString& sql);
};
