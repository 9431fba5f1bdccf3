/*
 * Adds T-SQL style scalar functions to a SQLite connection so that statements written for the
 * program's dialect can run there. The date functions share one parser, ReadMoment, which fills a
 * Moment from ISO-like text. DatePart, DateDiffFunction and their helpers then work on the
 * Moment's fields and return SQL NULL whenever a date cannot be read. The text functions convert
 * SQLite's UTF-8 arguments to QString, so lengths and cuts count UTF-16 units, not bytes.
 * RegisterSqliteFunctions must be called on each connection before statements that use these names
 * are prepared.
 */
#include "SqliteFunctions.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <sqlite3.h>

namespace {

// Broken-down date and time; the time fields stay 0 when the text has no time part, so a plain
// date means midnight.
struct Moment
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Parses exactly count ASCII digits, and any other character gives -1, which callers treat as
// unreadable; for example "2a" gives -1 and "07" gives 7.
int Digits(const unsigned char* s, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and the same with a 'T' separator.
bool ReadMoment(sqlite3_value* value, Moment& m)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return false;
    const unsigned char* s = sqlite3_value_text(value);
    const int n = sqlite3_value_bytes(value);
    // The text needs at least 10 bytes with dashes at positions 4 and 7, so "2024-3-5" is rejected
    // rather than misread.
    if (!s || n < 10 || s[4] != '-' || s[7] != '-')
        return false;
    m.year = Digits(s, 4);
    m.month = Digits(s + 5, 2);
    m.day = Digits(s + 8, 2);
    if (m.year < 0 || m.month < 1 || m.month > 12 || m.day < 1 || m.day > 31)
        return false;
    // The time is read only when there are 19 bytes with a space or 'T' and both colons; otherwise
    // the text counts as a date at midnight, e.g. "2024-03-05 7:00" keeps hour 0.
    if (n >= 19 && (s[10] == ' ' || s[10] == 'T') && s[13] == ':' && s[16] == ':') {
        m.hour = Digits(s + 11, 2);
        m.minute = Digits(s + 14, 2);
        m.second = Digits(s + 17, 2);
        if (m.hour < 0 || m.minute < 0 || m.second < 0)
            return false;
    }
    return true;
}

// Instantiated once per field through a pointer to member, so year, month and day share one body;
// input that cannot be read gives SQL NULL.
template <int Moment::*Part> void DatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Moment m;
    if (ReadMoment(argv[0], m))
        sqlite3_result_int(ctx, m.*Part);
    else
        sqlite3_result_null(ctx);
}

// The byte count is passed on, so the conversion needs no terminating zero.
QString ArgText(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

void Len(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Counts UTF-16 units, so "中文" gives 2 although it takes 6 UTF-8 bytes.
    sqlite3_result_int64(ctx, ArgText(argv[0]).size());
}

void Left(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A negative count is clamped to 0 and gives an empty string; cutting the QString keeps
    // multi-byte characters whole, e.g. a count of 1 on "中文x" gives "中".
    const QByteArray text = ArgText(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the buffer, which is needed because text is destroyed
    // when the function returns.
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void Now(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Local time in the layout ReadMoment reads, so now() can be passed to year() or datediff().
    const QByteArray text =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

qint64 DayNumber(const Moment& m)
{
    // Julian day numbers turn day differences across months and years into plain subtraction.
    return QDate(m.year, m.month, m.day).toJulianDay();
}

qint64 Seconds(const Moment& m)
{
    // Seconds on one continuous scale, e.g. day d at 01:00:30 is d*86400+3630, so hour and minute
    // boundaries can be counted by integer division.
    return DayNumber(m) * 86400 + m.hour * 3600 + m.minute * 60 + m.second;
}

// Counts the boundaries of the interval crossed between a and b, as datediff does.
bool DateDiff(const QString& part, const Moment& a, const Moment& b, qint64& result)
{
    // The interval name is compared without regard to case, so "MM" works like "m".
    const QString p = part.toLower();
    // Each result is b minus a and is negative when b is earlier. "yyyy" from 2023-12-31 to
    // 2024-01-01 gives 1, although the dates are one day apart. In "q", months 1-3 give quarter 0
    // and months 4-6 give quarter 1.
    if (p == u"yyyy")
        result = b.year - a.year;
    else if (p == u"q")
        result = (b.year * 4 + (b.month - 1) / 3) - (a.year * 4 + (a.month - 1) / 3);
    else if (p == u"m")
        result = (b.year * 12 + b.month) - (a.year * 12 + a.month);
    else if (p == u"d" || p == u"y")
        result = DayNumber(b) - DayNumber(a);
    else if (p == u"w")
        result = (DayNumber(b) - DayNumber(a)) / 7;
    else if (p == u"ww") // Sundays crossed; Julian day 0 is a Monday, so day+1 counts from Sunday
        result = (DayNumber(b) + 1) / 7 - (DayNumber(a) + 1) / 7;
    else if (p == u"h")
        result = Seconds(b) / 3600 - Seconds(a) / 3600;
    else if (p == u"n")
        result = Seconds(b) / 60 - Seconds(a) / 60;
    else if (p == u"s")
        result = Seconds(b) - Seconds(a);
    else
        return false;
    return true;
}

void DateDiffFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Moment a, b;
    qint64 result = 0;
    // A NULL or unreadable start or end gives NULL; the argument order is interval, start, end.
    if (!ReadMoment(argv[1], a) || !ReadMoment(argv[2], b)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!DateDiff(ArgText(argv[0]), a, b, result)) {
        // An unknown interval name raises a SQL error instead of returning NULL, so a misspelt
        // part stops the statement.
        sqlite3_result_error(ctx, "datediff: unknown interval", -1);
        return;
    }
    sqlite3_result_int64(ctx, result);
}

void Register(sqlite3* handle, const char* name, int args, void (*fn)(sqlite3_context*, int, sqlite3_value**),
              bool deterministic = true)
{
    // SQLITE_DETERMINISTIC tells SQLite that equal arguments always give equal results, which lets
    // it use the function in indexes and reuse results; now is registered without it because its
    // value changes.
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(handle, name, args, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

} // namespace

void RegisterSqliteFunctions(sqlite3* handle)
{
    // Each arity is fixed, so a call with a different argument count matches no registered
    // function.
    Register(handle, "year", 1, DatePart<&Moment::year>);
    Register(handle, "month", 1, DatePart<&Moment::month>);
    Register(handle, "day", 1, DatePart<&Moment::day>);
    Register(handle, "len", 1, Len);
    // Registered under the name qh_left, so SQL must call it by that name, with the text and the
    // count.
    Register(handle, "qh_left", 2, Left);
    Register(handle, "datediff", 3, DateDiffFunction);
    Register(handle, "now", 0, Now, false);
}
