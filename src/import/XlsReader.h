#pragma once

#include "WorkbookReader.h"

// An Excel 97-2003 workbook (.xls), read with freexl.
class TXlsReader : public TWorkbookReader
{
public:
    // Raises EImportError for a damaged or password-protected file.
    explicit TXlsReader(const QString& path);
    ~TXlsReader() override;

    QList<TSheetInfo> Sheets() const override;
    TSheetData ReadSheet(int index, const TImportProgress& progress) override;

private:
    QString FPath;
    const void* FHandle = nullptr;
    QList<TSheetInfo> FSheets;
};
