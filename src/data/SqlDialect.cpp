/*
 * Translate rewrites the program's SQL for each engine: "select top N" becomes a trailing limit,
 * then SQLite gets left( calls renamed. PostgreSQL instead gets [Name] turned into lower-case
 * quoted names and like into ilike. The scanners share SkipQuoted, so text inside '...' or "..."
 * passes untouched, and KeywordAt, so words match only whole. Placeholders lists the :Name
 * parameters, SplitScript cuts a script into statements, and QuoteText escapes text for a literal.
 */
#include "SqlDialect.h"

#include <QRegularExpression>

namespace {

bool IsIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Index just past the quoted literal or identifier that starts at i ('...', "...").
qsizetype SkipQuoted(const QString& sql, qsizetype i)
{
    // A doubled quote inside is an escaped quote, so 'it''s' ends after its last quote. An
    // unterminated literal runs to the end of the text.
    const QChar quote = sql[i];
    for (qsizetype j = i + 1; j < sql.size(); ++j) {
        if (sql[j] == quote) {
            if (j + 1 < sql.size() && sql[j + 1] == quote) {
                ++j;
                continue;
            }
            return j + 1;
        }
    }
    return sql.size();
}

bool KeywordAt(const QString& sql, qsizetype i, QStringView word)
{
    // Matches only whole words: "left" inside "cleft" or "leftover" does not count.
    if (i > 0 && IsIdentChar(sql[i - 1]))
        return false;
    if (i + word.size() > sql.size())
        return false;
    if (QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype end = i + word.size();
    return end == sql.size() || !IsIdentChar(sql[end]);
}

// End of the select that starts at `from`: the closing parenthesis of its enclosing group, or the
// end of the text (a trailing semicolon stays after it).
qsizetype SelectEnd(const QString& sql, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            i = SkipQuoted(sql, i) - 1;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // A ')' at depth 0 closes the group that holds this select. For example, in "(select a
            // from t) x" the end is that ')'.
            if (depth == 0)
                return i;
            --depth;
        }
    }
    qsizetype end = sql.size();
    while (end > from && (sql[end - 1].isSpace() || sql[end - 1] == u';'))
        --end;
    return end;
}

QString TranslateTop(QString sql)
{
    static const QRegularExpression top(QStringLiteral("\\bselect\\s+top\\s+(\\d+)\\s+"),
                                        QRegularExpression::CaseInsensitiveOption);
    qsizetype searchFrom = 0;
    for (;;) {
        const QRegularExpressionMatch m = top.match(sql, searchFrom);
        if (!m.hasMatch())
            return sql;
        const QString count = m.captured(1);
        const qsizetype start = m.capturedStart();
        // For example, "select top 5 a from t;" becomes "select a from t limit 5;". The top clause
        // is cut down to "select ", SelectEnd finds the end before ';', and the limit goes there.
        // start + 7 is just past "select ".
        sql.replace(start, m.capturedLength(), QStringLiteral("select "));
        const qsizetype end = SelectEnd(sql, start + 7);
        sql.insert(end, QStringLiteral(" limit ") + count);
        // Searching resumes just after the rewritten "select ", so a top in a nested select is
        // found on a later pass.
        searchFrom = start + 7;
    }
}

// SQLite parses LEFT only as a join keyword; its left() function is registered as qh_left().
QString TranslateSqlite(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = SkipQuoted(sql, i);
            out += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        if ((c == u'l' || c == u'L') && KeywordAt(sql, i, u"left")) {
            qsizetype j = i + 4;
            while (j < sql.size() && sql[j].isSpace())
                ++j;
            // Only a left followed by '(' is the function; "left join" has no parenthesis and
            // stays.
            if (j < sql.size() && sql[j] == u'(') {
                out += QStringLiteral("qh_left");
                i += 4;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

QString TranslatePostgres(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = SkipQuoted(sql, i);
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'[') {
            // [Name] becomes "name", lowered so the quoted form matches names that PostgreSQL
            // stores in lower case. An unclosed '[' copies the rest of the text as is.
            const qsizetype close = sql.indexOf(u']', i + 1);
            if (close < 0) {
                out += QStringView(sql).mid(i);
                break;
            }
            out += u'"';
            out += sql.mid(i + 1, close - i - 1).toLower();
            out += u'"';
            i = close + 1;
        } else if ((c == u'l' || c == u'L') && KeywordAt(sql, i, u"like")) {
            // like becomes ilike, PostgreSQL's case-insensitive match, so "not like" turns into
            // "not ilike" as well.
            out += QStringLiteral("ilike");
            i += 4;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

QString TSqlDialect::Translate(const QString& sql, Engine engine)
{
    QString result = TranslateTop(sql);
    return engine == PostgreSQL ? TranslatePostgres(result) : TranslateSqlite(result);
}

QStringList TSqlDialect::Placeholders(const QString& sql)
{
    QStringList names;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            i = SkipQuoted(sql, i) - 1;
        } else if (c == u'[') {
            const qsizetype close = sql.indexOf(u']', i + 1);
            i = close < 0 ? sql.size() : close;
        } else if (c == u':' && i + 1 < sql.size() && IsIdentChar(sql[i + 1]) && !sql[i + 1].isDigit() &&
                   (i == 0 || (sql[i - 1] != u':' && !IsIdentChar(sql[i - 1])))) {
            qsizetype end = i + 1;
            while (end < sql.size() && IsIdentChar(sql[end]))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            // Each name is listed once, in first-seen order: ":A + :a" lists only "A".
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
            i = end - 1;
        }
    }
    return names;
}

QStringList TSqlDialect::SplitScript(const QString& script)
{
    QStringList statements;
    qsizetype start = 0;
    auto take = [&](qsizetype end) {
        QString statement = script.mid(start, end - start).trimmed();
        // Comment lines alone make no statement.
        QString code;
        for (const QString& line : statement.split(u'\n')) {
            // Only lines that start with "--" are dropped. A comment after code on the same line
            // stays in the statement.
            if (!line.trimmed().startsWith(QStringLiteral("--")))
                code += line + u'\n';
        }
        if (!code.trimmed().isEmpty())
            statements << code.trimmed();
        start = end + 1;
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            // Semicolons inside quotes, "--" comments and $$...$$ bodies do not end a statement.
            i = SkipQuoted(script, i) - 1;
        } else if (c == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
            const qsizetype eol = script.indexOf(u'\n', i);
            i = eol < 0 ? script.size() : eol;
        } else if (c == u'$' && i + 1 < script.size() && script[i + 1] == u'$') {
            const qsizetype close = script.indexOf(QStringLiteral("$$"), i + 2);
            i = close < 0 ? script.size() : close + 1;
        } else if (c == u';') {
            take(i);
        }
    }
    // The text after the last ';' is taken too, so a final statement needs no semicolon, and a
    // blank tail adds nothing.
    take(script.size());
    return statements;
}

QString TSqlDialect::QuoteText(const QString& text)
{
    QString quoted = text;
    // Doubles single quotes without adding the outer ones: O'Neil gives O''Neil.
    quoted.replace(u'\'', QStringLiteral("''"));
    return quoted;
}
