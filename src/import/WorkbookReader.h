#pragma once

#include "ImportValue.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

// One cell as a workbook holds it. Dates are given as text ("yyyy-MM-dd"), numbers with up to 15
// significant digits.
struct TSheetCell
{
    enum Kind
    {
        Empty,
        Text,
        Number,
        Date,
        Boolean,
        Error
    };
    Kind Type = Empty;
    QString Value;
};

// Cells merged into one, 0-based and inclusive; the value sits in the top left cell.
struct TSheetRange
{
    int Top = 0;
    int Left = 0;
    int Bottom = 0;
    int Right = 0;
};

// The used part of one worksheet: rows from the first, each up to its last cell with a value.
struct TSheetData
{
    std::vector<std::vector<TSheetCell>> Rows;
    QList<TSheetRange> Merges;
};

struct TSheetInfo
{
    QString Name;
    bool Hidden = false;
};

// The worksheets of one workbook file (.xlsx, .xls or .csv).
class TWorkbookReader
{
public:
    virtual ~TWorkbookReader() = default;
    virtual QList<TSheetInfo> Sheets() const = 0;
    // Raises EImportError when the sheet cannot be read, EImportCancelled when progress says stop.
    virtual TSheetData ReadSheet(int index, const TImportProgress& progress) = 0;

    // Opens the file by what it holds, whatever its extension says; raises EImportError with a
    // message for the user when it is no workbook the program reads.
    static std::unique_ptr<TWorkbookReader> Open(const QString& path);

protected:
    // Appends a cell at a position, growing the rows as needed.
    static void Put(TSheetData& sheet, int row, int column, TSheetCell cell);
};

// The messages of unreadable files, shared by the readers.
QString DamagedWorkbookText(const QString& path);
QString EncryptedWorkbookText(const QString& path);
QString NotWorkbookText(const QString& path);
