#pragma once

#include <QString>

// Formats a number by a picture such as "0", "0.##", "0.00" or "#,##0.00": '0' is a digit always
// written, '#' one written only when it is not a leading or trailing zero, ',' groups thousands.
// Characters around the picture are copied as they stand ("0.00元").
// Numbers are rounded to their decimals halves away from zero, decided on the shortest decimal form
// of the value, as people read it: 2.675 gives 2.68 although its binary value lies just below.
QString FormatFloat(const QString& format, double value);

// The value rounded to the given decimals (negative ones round to tens, hundreds, ...) by the rule
// above.
double RoundDecimal(double value, int decimals);
