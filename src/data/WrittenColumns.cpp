/*
 * Maps each parameter of an insert or update statement to the column it is written into, using
 * regular expressions rather than a SQL parser. ParseInsert pairs the column list with the values
 * list by position. ParseUpdate pairs the left and right side of each assignment. AddPair keeps
 * only values that are a bare ":Name". Of caches Parse's result per exact statement text in a
 * static hash, and ChangesLayout separately flags create, alter and drop statements.
 */
#include "WrittenColumns.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Splits at commas outside parentheses and quotes.
QStringList SplitTopLevel(const QString& text)
{
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The quote flag toggles on each single quote, so a doubled quote inside a literal toggles
        // twice and leaves the state right; commas and parentheses inside quotes are ignored.
        // Example: "a, f(b, c), 'x,y'" splits into three parts.
        if (c == u'\'')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    // The tail after the last comma is always added, so empty input gives one empty part.
    parts << text.mid(start).trimmed();
    return parts;
}

QString PlainName(QString name)
{
    name = name.trimmed();
    // Strips one pair of brackets or double quotes, e.g. "[Order Date]" becomes "Order Date";
    // unquoted names are only trimmed.
    if (name.size() >= 2 &&
        ((name.front() == u'[' && name.back() == u']') || (name.front() == u'"' && name.back() == u'"')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// ":Name" alone, else empty.
QString ParameterName(const QString& value)
{
    // The pattern is anchored at both ends, so ":a + 1" or "coalesce(:a, 0)" gives empty and those
    // parameters map to no column.
    static const QRegularExpression parameter(QStringLiteral("^:(\\w+)$"));
    const QRegularExpressionMatch match = parameter.match(value.trimmed());
    return match.hasMatch() ? match.captured(1) : QString();
}

void AddPair(TWrittenColumns& written, const QString& column, const QString& value)
{
    const QString parameter = ParameterName(value);
    // Keys are lower-cased to match ColumnOf's lookup; a parameter used twice keeps the column of
    // its last pair.
    if (!parameter.isEmpty())
        written.Columns.insert(parameter.toLower(), PlainName(column));
}

// A table name is bracketed, double-quoted or a plain word; a dotted name such as a.b does not
// match.
const QString Name = QStringLiteral("(\\[[^\\]]+\\]|\"[^\"]+\"|\\w+)");

bool ParseInsert(const QString& sql, TWrittenColumns& written)
{
    // The column list stops at its first ')', while the values run greedily to the last ')', so
    // calls nested in the values stay inside them.
    static const QRegularExpression insert(
        QStringLiteral("^\\s*insert\\s+into\\s+") + Name +
            QStringLiteral("\\s*\\(([^)]*)\\)\\s*values\\s*\\((.*)\\)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = insert.match(sql);
    if (!match.hasMatch())
        return false;
    const QStringList columns = SplitTopLevel(match.captured(2));
    const QStringList values = SplitTopLevel(match.captured(3));
    // Differing counts mean the split went wrong, so the statement is treated as unparsed. For
    // example, insert into [T] (A, B) values (:a, :b + 1) maps a to A only.
    if (columns.size() != values.size())
        return false;
    written.Table = PlainName(match.captured(1));
    for (qsizetype i = 0; i < columns.size(); ++i)
        AddPair(written, columns.at(i), values.at(i));
    return true;
}

bool ParseUpdate(const QString& sql, TWrittenColumns& written)
{
    // The lazy set list ends where an optional where clause starts, so parameters of the condition
    // are never paired.
    static const QRegularExpression update(QStringLiteral("^\\s*update\\s+") + Name +
                                               QStringLiteral("\\s+set\\s+(.*?)(\\s+where\\s+.*)?;?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = update.match(sql);
    if (!match.hasMatch())
        return false;
    written.Table = PlainName(match.captured(1));
    for (const QString& assignment : SplitTopLevel(match.captured(2))) {
        const qsizetype equals = assignment.indexOf(u'=');
        // Assignments with no '=', or starting with one, are skipped; "update T set A = :a, B = B
        // + :d where Id = :id" maps only a to A.
        if (equals > 0)
            AddPair(written, assignment.left(equals), assignment.mid(equals + 1));
    }
    return true;
}

} // namespace

TWrittenColumns TWrittenColumns::Parse(const QString& sql)
{
    TWrittenColumns written;
    // Insert is tried first; when neither parser matches, the reset leaves Table and Columns
    // empty.
    if (!ParseInsert(sql, written) && !ParseUpdate(sql, written))
        written = {};
    return written;
}

const TWrittenColumns& TWrittenColumns::Of(const QString& sql)
{
    // The program runs a bounded set of statement texts, so the cache stays small.
    static QHash<QString, TWrittenColumns> parsed;
    // The key is the exact text, so texts that differ only in spacing or case are parsed and
    // stored separately.
    auto found = parsed.constFind(sql);
    if (found == parsed.constEnd())
        found = parsed.insert(sql, Parse(sql));
    return *found;
}

bool TWrittenColumns::ChangesLayout(const QString& sql)
{
    // Only the statement's first word counts, and \b keeps a word such as "created" from matching.
    static const QRegularExpression ddl(QStringLiteral("^\\s*(create|alter|drop)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}
