#pragma once

#include "WorkbookReader.h"

// A comma-separated text file as one worksheet named after the file. Excel writes them in UTF-8
// (with a byte order mark) or in the Chinese code page; the reader tells them apart. A first line
// split by tabs or semicolons rather than commas sets that separator.
class TCsvReader : public TWorkbookReader
{
public:
    explicit TCsvReader(const QString& path);

    QList<TSheetInfo> Sheets() const override;
    TSheetData ReadSheet(int index, const TImportProgress& progress) override;

    // UTF-8 with or without a byte order mark, UTF-16 with one, otherwise GBK.
    static QString Decode(const QByteArray& bytes);

private:
    QString FPath;
};
