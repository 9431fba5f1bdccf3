/*
 * Turns spreadsheet cell text and Excel serial numbers into dates, numbers and booleans, and paces
 * progress reports for long runs. ImportText normalizes the text first, and the date, number and
 * boolean parsers each start from its result, so full-width input reads like ASCII.
 * ExcelSerialDateTime does the serial-to-moment arithmetic that ExcelDateText formats and that
 * ParseImportDate uses for five-digit numbers. TProgressStep keeps only a reference to the
 * caller's callback, so the callback must outlive it.
 */
#include "ImportValue.h"

#include "DataSet.h"
#include "ImportError.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

// The step is a hundredth of count, at least 1: count 250 gives a step of 2, count 50 a step of 1.
TProgressStep::TProgressStep(const TImportProgress& progress, int count)
    : FProgress(progress), FCount(count), FStep(std::max(1, count / 100))
{
}

void TProgressStep::At(int position)
{
    // FNext starts at 0, so the first call with a position of 0 or more always reports; later
    // positions below the threshold are skipped.
    if (position < FNext)
        return;
    // The next threshold is one step past this position, not past the old threshold, so a jump in
    // position (byte offsets, say) brings no catch-up reports.
    FNext = position + FStep;
    if (FProgress && !FProgress(position, FCount))
        throw EImportCancelled();
}

void TProgressStep::Done()
{
    // Reports count of count whatever the step, so the caller sees the end, and can still cancel
    // here.
    if (FProgress && !FProgress(FCount, FCount))
        throw EImportCancelled();
}

QString ImportText(const QString& text)
{
    QString result = text.trimmed();
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        // Full-width forms sit 0xFEE0 above their ASCII twins: full-width 'Ａ' (U+FF21) becomes 'A'
        // (U+0041); the ideographic space becomes an ordinary one.
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = u' ';
    }
    return result.trimmed();
}

QDateTime ExcelSerialDateTime(double serial, bool system1904)
{
    // Non-finite, negative and too-large serials give an invalid moment rather than a wrapped
    // date.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return {};
    // Whole seconds, so that 0.999999 of a day does not read as 23:59:59.
    qint64 seconds = qint64(std::llround(serial * 86400.0));
    // Rounded to whole seconds, then split: 45000.5 is 3888043200 seconds, that is day 45000 and
    // 43200 seconds, 12:00:00.
    qint64 days = seconds / 86400;
    seconds %= 86400;
    QDate base;
    if (system1904) {
        base = QDate(1904, 1, 1);
    } else {
        // Excel counts a 29 February 1900 that never was: serial 60 is it, and below it the days
        // start one later.
        base = days < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
        if (days == 60)
            days = 59;
    }
    const QDate day = base.addDays(days);
    // Serial 0 in the 1900 system lands on 1899-12-31 and is refused here.
    if (day.year() < 1900)
        return {};
    return QDateTime(day, QTime(0, 0).addSecs(int(seconds)));
}

QString ExcelDateText(double serial, bool system1904)
{
    // In the 1900 system a serial below 1 is a time alone: 0.75 gives "18:00:00". The modulo turns
    // 0.999999, which rounds to 86400 seconds, into "00:00:00".
    if (serial >= 0 && serial < 1 && !system1904)
        return QTime(0, 0)
            .addSecs(int(std::llround(serial * 86400.0)) % 86400)
            .toString(QStringLiteral("HH:mm:ss"));
    const QDateTime moment = ExcelSerialDateTime(serial, system1904);
    // A serial that is no valid moment is shown as a plain number.
    if (!moment.isValid())
        return FloatText(serial);
    // Midnight shows as the date alone.
    if (moment.time() == QTime(0, 0))
        return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime ParseImportDate(const QString& text)
{
    // The forms are tried in turn and the first that fits decides; a text matching one form is not
    // tried against the later ones.
    const QString t = ImportText(text);
    if (t.isEmpty())
        return {};
    // The form date cells are read in, without the patterns below.
    qint64 moment = 0;
    // Only text of eight or more characters with '-' fifth goes to ParseDateTimeText; when it
    // fails, the patterns below still get the text.
    if (t.size() >= 8 && t.at(4) == u'-' && ParseDateTimeText(t, moment))
        return DecodeDateTime(moment);
    static const QRegularExpression number(QStringLiteral("^(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch plain = number.match(t);
    if (plain.hasMatch()) {
        const QString whole = plain.captured(1);
        // Eight digits without a fraction are yyyyMMdd: "20130305" is 2013-03-05, while "20131305"
        // is invalid and is not retried as a serial.
        if (whole.size() == 8 && plain.captured(2).isEmpty()) {
            const QDate day = QDate::fromString(whole, QStringLiteral("yyyyMMdd"));
            return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
        }
        // Five whole digits are a 1900-system serial: "41338.5" is 2013-03-05 12:00. Other digit
        // counts are invalid.
        if (whole.size() == 5)
            return ExcelSerialDateTime(t.toDouble());
        return {};
    }
    static const QRegularExpression written(
        QStringLiteral("^(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?"
                       "(?:(?:\\s+|T)(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    const QRegularExpressionMatch match = written.match(t);
    if (!match.hasMatch())
        return {};
    // Mixed separators pass: "2013/3.5" and "2013年3月5日 8:30" both match; out-of-range parts such
    // as month 13 make the date invalid.
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!day.isValid())
        return {};
    if (match.captured(4).isEmpty())
        return QDateTime(day, QTime(0, 0));
    // Absent seconds read as 0.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    return time.isValid() ? QDateTime(day, time) : QDateTime();
}

bool ParseImportNumber(const QString& text, double& value)
{
    QString t = ImportText(text);
    // Text with a comma skips the direct parse and must pass the grouping pattern below.
    if (!t.contains(u',')) {
        bool ok = false;
        const double parsed = QLocale::c().toDouble(t, &ok);
        if (ok && std::isfinite(parsed)) {
            value = parsed;
            return true;
        }
    }
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d+)?$"));
    // Commas go only when every group after the first has exactly three digits: "1,234,567.5"
    // becomes 1234567.5, while "12,34" keeps its comma and fails the next pattern.
    if (grouped.match(t).hasMatch())
        t.remove(u',');
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!plain.match(t).hasMatch())
        return false;
    bool ok = false;
    const double parsed = QLocale::c().toDouble(t, &ok);
    // A non-finite result, as from an exponent like 1e999, fails as well.
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

QVariant ParseImportBoolean(const QString& text)
{
    // Matching is exact on the lower-cased, normalized text, so "YES" and full-width "１" count;
    // empty text matches neither list and gives null.
    const QString t = ImportText(text).toLower();
    static const QStringList yes = {QStringLiteral("是"), QStringLiteral("true"), QStringLiteral("yes"),
                                    QStringLiteral("y"),  QStringLiteral("1"),    QStringLiteral("√"),
                                    QStringLiteral("-1")};
    static const QStringList no = {QStringLiteral("否"), QStringLiteral("false"), QStringLiteral("no"),
                                   QStringLiteral("n"),  QStringLiteral("0"),     QStringLiteral("×")};
    if (yes.contains(t))
        return true;
    if (no.contains(t))
        return false;
    return {};
}
