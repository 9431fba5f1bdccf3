#pragma once

#include <QDateTime>
#include <QString>

struct TXlsxWriterLibrary;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// A small workbook written cell by cell: texts, numbers, dates in a date format, Booleans, merged
// cells and hidden sheets, as a spreadsheet user makes them (example workbooks, test workbooks).
// Raises EExportError when it cannot be written.
class TXlsxWorkbook
{
public:
    explicit TXlsxWorkbook(const QString& path);
    ~TXlsxWorkbook();
    TXlsxWorkbook(const TXlsxWorkbook&) = delete;
    TXlsxWorkbook& operator=(const TXlsxWorkbook&) = delete;

    // The sheet later cells go to.
    void AddSheet(const QString& name, bool hidden = false);
    void SetText(int row, int column, const QString& text, bool bold = false);
    void SetNumber(int row, int column, double value);
    // Stored as Excel stores dates: a serial number in a date format.
    void SetDate(int row, int column, const QDateTime& moment);
    void SetBoolean(int row, int column, bool value);
    void Merge(int top, int left, int bottom, int right, const QString& text);
    void SetColumnWidth(int first, int last, double width);
    // Writes the file; nothing is written before.
    void Close();

private:
    void Check(int error) const;

    const TXlsxWriterLibrary& FLib;
    QString FPath;
    lxw_workbook* FWorkbook = nullptr;
    lxw_worksheet* FSheet = nullptr;
    lxw_format* FDateFormat = nullptr;
    lxw_format* FBoldFormat = nullptr;
};
