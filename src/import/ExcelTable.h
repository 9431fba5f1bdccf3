#pragma once

#include "DataSet.h"
#include "ImportValue.h"

#include <QStringList>
#include <memory>
#include <vector>

class TWorkbookReader;
struct TSheetData;

// Opens a workbook (.xlsx, .xls or .csv) and shows one worksheet as a data set: one text field per
// column, named by the sheet's first row, one row per row below it. Cells merged into one give every
// cell they cover their value; a title merged across the top of the sheet is passed over; trailing
// empty rows and columns are left out.
class TExcelTable
{
public:
    TExcelTable();
    ~TExcelTable();
    TExcelTable(const TExcelTable&) = delete;
    TExcelTable& operator=(const TExcelTable&) = delete;

    // False, and nothing changes, when the file does not exist. Raises EImportError with a message
    // for the user when it cannot be read as a workbook.
    bool Open(const QString& fileName);
    void Close();
    bool IsOpen() const { return FReader != nullptr; }
    const QString& FileName() const { return FFileName; }
    // The worksheets a user sees (hidden ones are left out), in the workbook's order.
    const QStringList& SheetNames() const { return FSheetNames; }

    // Loads the sheet into Table. Raises EImportError for a sheet that is empty or whose first row
    // holds no column names, EImportCancelled when progress says stop.
    void SelectSheet(const QString& sheetName, const TImportProgress& progress = {});
    const QString& SheetName() const { return FSheetName; }
    TDataSet& Table() { return FTable; }
    const TDataSet& Table() const { return FTable; }
    // The column names in column order.
    QStringList ColumnNames() const;
    // Where a row of Table (0-based, in loading order) stands in the sheet, counted as Excel counts
    // rows (from 1).
    int SheetRow(int tableRow) const;

private:
    void Build(TSheetData& sheet);

    std::unique_ptr<TWorkbookReader> FReader;
    QString FFileName;
    QStringList FSheetNames;
    QList<int> FSheetIndexes;
    QString FSheetName;
    TDataSet FTable;
    std::vector<int> FSheetRows;
};
