#pragma once

#include <QString>

// Formats a number by a picture such as "0", "0.##", "0.00" or "#,##0.00": '0' is a digit always
// written, '#' one written only when it is not a leading or trailing zero, ',' groups thousands.
// Characters around the picture are copied as they stand ("0.00元").
QString FormatFloat(const QString& format, double value);
