#pragma once

#include "Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TField;

// The kinds of fragment a list query's condition text is made of.
enum class TConditionKind
{
    TextContains,   // column like '%value%'
    TextEquals,     // column='value'
    TextStartsWith, // column like 'value%' (department codes and everything below them)
    Key,            // column=n, for n greater than 0
    DateFrom,       // column>=date
    DateTo,         // column on or before the date, the whole day
    NumberFrom,     // column>=n
    NumberTo,       // column<=n
    Keyword         // (column1 like '%value%' or column2 like '%value%' ...)
};

// Collects condition fragments, each beginning with " and ", for a select template such as
// "select * from tools t %s order by t.Id". A fragment is added only when its value is given (text
// not empty, key above 0, date valid). Text values are written with their quotes doubled, so any
// typed text is searched for as it is; % and _ keep their like meaning.
class TConditionBuilder
{
public:
    explicit TConditionBuilder(const TDatabase& db = Db()) : FDb(db) {}

    void TextContains(const QString& column, const QString& value);
    void TextEquals(const QString& column, const QString& value);
    void TextStartsWith(const QString& column, const QString& value);
    void Key(const QString& column, qint64 value);
    void DateFrom(const QString& column, const QDate& value);
    void DateTo(const QString& column, const QDate& value);
    // Always added: a whole number has no "empty" value; Add skips a null field.
    void NumberFrom(const QString& column, qint64 value);
    void NumberTo(const QString& column, qint64 value);
    void Keyword(const QStringList& columns, const QString& value);
    // The fragment of a condition field's current value (one column, several for Keyword).
    void Add(const TField& field, TConditionKind kind, const QStringList& columns);
    // A ready fragment that begins with " and ".
    void Append(const QString& fragment) { FText += fragment; }

    const QString& Text() const { return FText; }
    // The text with its first " and " made " where ": empty when there is no condition.
    QString WhereClause() const { return ReplaceFirstAnd(FText); }
    // The template with WhereClause in its %s.
    QString Statement(const QString& selectTemplate) const
    {
        return FormatStatement(selectTemplate, WhereClause());
    }

    static QString ReplaceFirstAnd(const QString& conditions);
    // Puts the clause into the template's first %s; %% stands for %.
    static QString FormatStatement(const QString& selectTemplate, const QString& clause);
    // A statement that counts the rows of a select without fetching them.
    static QString CountStatement(const QString& select)
    {
        return QStringLiteral("select count(*) from (%1) c").arg(select);
    }

private:
    QString Pattern(const QString& value) const;

    const TDatabase& FDb;
    QString FText;
};
