/*
 * Builds the condition part of list queries as text. Each method appends one " and ..." fragment
 * to FText when its value counts as given, and Add picks the method from a condition kind and a
 * field's value. ReplaceFirstAnd and FormatStatement then turn the collected text into a where
 * clause placed in a select template. Values are written into the text rather than bound, so text
 * goes through the dialect's quoting, and like patterns also pass through Pattern.
 */
#include "ConditionBuilder.h"

#include "DataSet.h"

namespace {

QString Quoted(const QString& value)
{
    return TSqlDialect::QuoteText(value);
}

} // namespace

// PostgreSQL reads a backslash in a like pattern as an escape; SQLite does not. Doubling it there
// makes a typed backslash plain text on both.
QString TConditionBuilder::Pattern(const QString& value) const
{
    // Quoting comes first; backslashes are doubled after it, and only when the connection reports
    // IsSqlServer.
    QString pattern = Quoted(value);
    if (FDb.IsSqlServer())
        pattern.replace(u'\\', QStringLiteral("\\\\"));
    return pattern;
}

void TConditionBuilder::TextContains(const QString& column, const QString& value)
{
    // For example, column "e.Name" and value "Li" give " and e.Name like '%Li%'"; an empty value
    // adds nothing.
    if (!value.isEmpty())
        FText += QStringLiteral(" and %1 like '%%2%'").arg(column, Pattern(value));
}

void TConditionBuilder::TextEquals(const QString& column, const QString& value)
{
    if (!value.isEmpty())
        FText += QStringLiteral(" and %1='%2'").arg(column, Quoted(value));
}

void TConditionBuilder::TextStartsWith(const QString& column, const QString& value)
{
    if (!value.isEmpty())
        FText += QStringLiteral(" and %1 like '%2%'").arg(column, Pattern(value));
}

void TConditionBuilder::Key(const QString& column, qint64 value)
{
    // A value of 0 or below means no choice was made, so it adds nothing.
    if (value > 0)
        FText += QStringLiteral(" and %1=%2").arg(column).arg(value);
}

void TConditionBuilder::DateFrom(const QString& column, const QDate& value)
{
    if (value.isValid())
        FText += QStringLiteral(" and %1>=%2").arg(column, FDb.DateLiteral(value));
}

// The whole last day counts, also a moment on it that holds a time, alike on both engines.
void TConditionBuilder::DateTo(const QString& column, const QDate& value)
{
    // A day D becomes column < (D plus one day), so a value at any time on D still qualifies.
    if (value.isValid())
        FText += QStringLiteral(" and %1<%2").arg(column, FDb.DateLiteral(value.addDays(1)));
}

void TConditionBuilder::NumberFrom(const QString& column, qint64 value)
{
    // No guard here: 0 is a real bound and is written as ">=0".
    FText += QStringLiteral(" and %1>=%2").arg(column).arg(value);
}

void TConditionBuilder::NumberTo(const QString& column, qint64 value)
{
    FText += QStringLiteral(" and %1<=%2").arg(column).arg(value);
}

void TConditionBuilder::Keyword(const QStringList& columns, const QString& value)
{
    // The same pattern is tried on each column, and the alternatives are joined by "or" inside
    // parentheses so they stay a single and-term.
    if (value.isEmpty() || columns.isEmpty())
        return;
    QStringList parts;
    for (const QString& column : columns)
        parts << QStringLiteral("%1 like '%%2%'").arg(column, Pattern(value));
    FText += QStringLiteral(" and (") + parts.join(QStringLiteral(" or ")) + u')';
}

void TConditionBuilder::Add(const TField& field, TConditionKind kind, const QStringList& columns)
{
    // value(0) gives an empty name instead of failing when columns is empty; only Keyword uses the
    // rest of the list.
    const QString column = columns.value(0);
    switch (kind) {
    case TConditionKind::TextContains:
        TextContains(column, field.AsString());
        break;
    case TConditionKind::TextEquals:
        TextEquals(column, field.AsString());
        break;
    case TConditionKind::TextStartsWith:
        TextStartsWith(column, field.AsString());
        break;
    case TConditionKind::Key:
        Key(column, field.AsLargeInt());
        break;
    case TConditionKind::DateFrom:
        DateFrom(column, field.AsDate());
        break;
    case TConditionKind::DateTo:
        DateTo(column, field.AsDate());
        break;
    case TConditionKind::NumberFrom:
        // The number kinds test for null here, because their methods always append.
        if (!field.IsNull())
            NumberFrom(column, field.AsLargeInt());
        break;
    case TConditionKind::NumberTo:
        if (!field.IsNull())
            NumberTo(column, field.AsLargeInt());
        break;
    case TConditionKind::Keyword:
        Keyword(columns, field.AsString());
        break;
    }
}

QString TConditionBuilder::ReplaceFirstAnd(const QString& conditions)
{
    QString result = conditions;
    // For example, " and a=1 and b=2" becomes " where a=1 and b=2"; empty text, or text with no "
    // and ", is returned unchanged.
    const qsizetype at = result.indexOf(QStringLiteral(" and "));
    if (at >= 0)
        result.replace(at, 5, QStringLiteral(" where "));
    return result;
}

QString TConditionBuilder::FormatStatement(const QString& selectTemplate, const QString& clause)
{
    QString result;
    result.reserve(selectTemplate.size() + clause.size());
    bool placed = false;
    // Scans one character at a time. "%%" becomes "%", the first "%s" takes the clause, and any
    // later "%s", any other "%x" pair or a trailing "%" is copied as it is. For example, "select *
    // from t %s order by Id" with " where a=1" gives "select * from t  where a=1 order by Id".
    for (qsizetype i = 0; i < selectTemplate.size(); ++i) {
        const QChar c = selectTemplate[i];
        if (c == u'%' && i + 1 < selectTemplate.size()) {
            const QChar next = selectTemplate[i + 1];
            if (next == u'%') {
                result += u'%';
                ++i;
                continue;
            }
            if (next == u's' && !placed) {
                result += clause;
                placed = true;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}
