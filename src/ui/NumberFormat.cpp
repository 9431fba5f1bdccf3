/*
 * Formats numbers by a picture and rounds them on their shortest decimal form. FormatFloat finds
 * the first run of picture characters, reads from it the minimum integer digits, the decimals and
 * the decimals always shown, rounds with RoundDecimal, then trims, pads and groups the digits and
 * puts the surrounding text back. RoundDecimal takes the value's shortest digits through TDigits,
 * rounds them as text and reads the result back as a double.
 */
#include "NumberFormat.h"

#include <charconv>
#include <cmath>

namespace {

// The shortest decimal digits that read back as the value, without exponent.
int ShortestFixed(double value, char* buffer, int size)
{
    // Fixed format without a precision gives the shortest digits that read back exactly; a failed
    // conversion yields length 0.
    const auto result = std::to_chars(buffer, buffer + size, value, std::chars_format::fixed);
    return result.ec == std::errc() ? int(result.ptr - buffer) : 0;
}

bool IsPictureChar(QChar c)
{
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

QString GroupThousands(const QString& digits)
{
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: "1234567"
        // becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return grouped;
}

// A positive value as its shortest decimal digits without the point, and how many come before it.
struct TDigits
{
    char Plain[400];
    int Count = 0;
    int Whole = 0;

    explicit TDigits(double value)
    {
        char text[400];
        const int length = ShortestFixed(value, text, sizeof text);
        Whole = length;
        for (int i = 0; i < length; ++i) {
            if (text[i] == '.')
                Whole = i;
            else
                Plain[Count++] = text[i];
        }
    }

    // Keeps the first digits, rounding the rest half up; true when the carry made a new digit.
    bool RoundTo(int keep)
    {
        // The caller keeps 0 <= keep < Count, so Plain[keep] is a real digit; with keep 0 the loop
        // never runs and a carry means a new leading 1, as 500 to -3 decimals gives 1000.
        bool carry = Plain[keep] >= '5';
        for (int i = keep - 1; i >= 0 && carry; --i) {
            carry = Plain[i] == '9';
            Plain[i] = carry ? '0' : char(Plain[i] + 1);
        }
        return carry;
    }

    double Value(int keep, bool carry) const
    {
        char text[420];
        int size = 0;
        if (carry)
            text[size++] = '1';
        for (int i = 0; i < Whole; ++i)
            text[size++] = i < keep ? Plain[i] : '0';
        if (keep > Whole) {
            text[size++] = '.';
            for (int i = Whole; i < keep; ++i)
                text[size++] = Plain[i];
        }
        double value = 0;
        std::from_chars(text, text + size, value);
        return value;
    }
};

} // namespace

QString FormatFloat(const QString& format, double value)
{
    qsizetype start = 0;
    while (start < format.size() && !IsPictureChar(format[start]))
        ++start;
    qsizetype end = start;
    while (end < format.size() && IsPictureChar(format[end]))
        ++end;
    const QString picture = format.mid(start, end - start);
    if (picture.isEmpty())
        return format + QString::number(value, 'g', 15);

    const qsizetype point = picture.indexOf(u'.');
    const QString integerPart = point < 0 ? picture : picture.left(point);
    const QString decimalPart = point < 0 ? QString() : picture.mid(point + 1).remove(u',');
    const int minIntegerDigits = int(integerPart.count(u'0'));
    const int requiredDecimals = int(decimalPart.count(u'0'));
    const int decimals = int(decimalPart.size());

    // Rounding first makes the fixed conversion exact: 2.675 gives "2.68" here, whereas converting
    // its binary value to two decimals directly would give "2.67".
    QString digits = QString::number(std::fabs(RoundDecimal(value, decimals)), 'f', decimals);
    QString fraction;
    if (decimals > 0) {
        fraction = digits.mid(digits.indexOf(u'.') + 1);
        digits = digits.left(digits.indexOf(u'.'));
        // Optional '#' decimals lose their trailing zeros: "0.##" turns 3.00 into "3".
        while (fraction.size() > requiredDecimals && fraction.endsWith(u'0'))
            fraction.chop(1);
    }
    // A picture with no '0' before the point drops a lone zero, so "#.##" prints 0.5 as ".5".
    if (digits == u"0" && minIntegerDigits == 0)
        digits.clear();
    while (digits.size() < minIntegerDigits)
        digits.prepend(u'0');
    if (integerPart.contains(u','))
        digits = GroupThousands(digits);

    QString number = fraction.isEmpty() ? digits : digits + u'.' + fraction;
    // A number made only of zeros and separators gets no minus sign, so -0.001 with "0.00" prints
    // "0.00".
    const bool zero = number.count(u'0') + number.count(u',') + number.count(u'.') == number.size();
    if (value < 0 && !zero)
        number.prepend(u'-');
    return format.left(start) + number + format.mid(end);
}

double RoundDecimal(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value == 0 ? 0.0 : value;
    TDigits digits(std::fabs(value));
    // keep counts digits from the first whole digit: 2.675 has Plain "2675" and Whole 1, so two
    // decimals keep 3 digits, the 5 carries and Value reads "2.68". A negative keep means the
    // value is below a tenth of the rounding unit.
    const int keep = digits.Whole + decimals;
    if (keep >= digits.Count)
        return value;
    if (keep < 0)
        return 0.0;
    const bool carry = digits.RoundTo(keep);
    const double rounded = digits.Value(keep, carry);
    // A value rounded away, such as -0.004 to two decimals, returns plain 0.0 rather than -0.
    if (rounded == 0)
        return 0.0;
    return value < 0 ? -rounded : rounded;
}
