#include "NumberFormat.h"

#include <cmath>

namespace {

bool IsPictureChar(QChar c)
{
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

QString GroupThousands(const QString& digits)
{
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return grouped;
}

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

    QString digits = QString::number(std::fabs(value), 'f', decimals);
    QString fraction;
    if (decimals > 0) {
        fraction = digits.mid(digits.indexOf(u'.') + 1);
        digits = digits.left(digits.indexOf(u'.'));
        while (fraction.size() > requiredDecimals && fraction.endsWith(u'0'))
            fraction.chop(1);
    }
    if (digits == u"0" && minIntegerDigits == 0)
        digits.clear();
    while (digits.size() < minIntegerDigits)
        digits.prepend(u'0');
    if (integerPart.contains(u','))
        digits = GroupThousands(digits);

    QString number = fraction.isEmpty() ? digits : digits + u'.' + fraction;
    const bool zero = number.count(u'0') + number.count(u',') + number.count(u'.') == number.size();
    if (value < 0 && !zero)
        number.prepend(u'-');
    return format.left(start) + number + format.mid(end);
}
