#pragma once

#include "DatabaseError.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TDataSet;

// A file export that could not be written. It is a database error too, so the windows' usual
// handlers show its message.
class EExportError : public EDatabaseError
{
public:
    explicit EExportError(const QString& message) : EDatabaseError(message) {}
};

// A table to write: captions in output order and a cell-text source.
struct TExportTable
{
    QStringList Captions;
    int RowCount = 0;
    std::function<QString(int row, int column)> Text;
};

// The data set's rows in their current order (filter and sort) with the display texts of the given
// fields (field indexes, in output order).
TExportTable ExportTableOf(const TDataSet& dataSet, const QList<int>& fieldIndexes);

// Each writer raises EExportError (a Chinese message naming the file) when the file cannot be written.
void WriteXlsx(const QString& path, const TExportTable& table);
void WriteHtml(const QString& path, const TExportTable& table);
void WriteDelimited(const QString& path, const TExportTable& table, QChar delimiter);

// Opens a written file with the desktop's program (through OpenOnDesktop, which tests replace);
// false when nothing could open it.
bool OpenWithDesktop(const QString& path);
