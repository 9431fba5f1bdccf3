#pragma once

#include "XlsxWorkbook.h"

#include <QDate>
#include <QList>
#include <QVariant>

// Writes a one-sheet workbook as an office user makes it: each row's values become cells by their
// kind (text, number, date in a date format, Boolean); a null value leaves the cell empty.
inline void WriteWorkbook(const QString& path, const QList<QVariantList>& rows,
                          const QString& sheet = QStringLiteral("Sheet1"))
{
    TXlsxWorkbook book(path);
    book.AddSheet(sheet);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& value = rows[r][c];
            switch (value.typeId()) {
            case QMetaType::QDate:
                book.SetDate(r, c, QDateTime(value.toDate(), QTime(0, 0)));
                break;
            case QMetaType::Int:
            case QMetaType::Double:
                book.SetNumber(r, c, value.toDouble());
                break;
            case QMetaType::Bool:
                book.SetBoolean(r, c, value.toBool());
                break;
            default:
                if (!value.isNull())
                    book.SetText(r, c, value.toString());
                break;
            }
        }
    }
    book.Close();
}
