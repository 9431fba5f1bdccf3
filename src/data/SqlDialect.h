#pragma once

#include <QString>
#include <QStringList>

// The program writes one SQL dialect (the one the statements of the archive use); this class
// rewrites it for the engine in use just before a statement is prepared.
class TSqlDialect
{
public:
    enum Engine
    {
        SQLite,
        PostgreSQL
    };

    // "select top N ..." becomes "select ... limit N" (also inside parenthesised sub-selects);
    // on PostgreSQL "[Name]" becomes "name" quoted in lower case and LIKE becomes ILIKE, so
    // contains-searches ignore letter case on both engines.
    static QString Translate(const QString& sql, Engine engine);

    // The ":Name" placeholders of a statement in order of first appearance, outside quoted text.
    static QStringList Placeholders(const QString& sql);

    // The statements of a script, split at semicolons outside quoted text and $$ bodies.
    static QStringList SplitScript(const QString& script);

    // Doubles single quotes so that user text can stand inside a quoted SQL literal.
    static QString QuoteText(const QString& text);
};
