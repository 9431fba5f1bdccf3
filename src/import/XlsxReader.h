#pragma once

#include "WorkbookReader.h"

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <vector>

class QuaZip;

// An Office Open XML workbook (.xlsx): the zip package read with QuaZip, its parts with
// QXmlStreamReader. Shared and inline strings (phonetic runs left out), numbers, Booleans, errors,
// and numbers in a date style read as dates in either date system.
class TXlsxReader : public TWorkbookReader
{
public:
    // Raises EImportError for a damaged package or one that holds no workbook.
    explicit TXlsxReader(const QString& path);
    ~TXlsxReader() override;

    QList<TSheetInfo> Sheets() const override;
    TSheetData ReadSheet(int index, const TImportProgress& progress) override;

private:
    // The whole part; empty when the package does not hold it.
    QByteArray Part(const QString& name);
    void ReadWorkbook();
    void ReadSharedStrings(const QString& part);
    void ReadStyles(const QString& part);
    [[noreturn]] void Damaged() const;

    QString FPath;
    std::unique_ptr<QuaZip> FZip;
    QList<TSheetInfo> FSheets;
    QStringList FSheetParts;
    QStringList FStrings;
    std::vector<bool> FDateStyles; // per cell format index
    bool F1904 = false;
};
