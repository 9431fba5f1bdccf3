/*
 * Writes a workbook through the writer library that is loaded at run time. The constructor loads
 * the library and creates the workbook with a date format and a bold format. AddSheet chooses the
 * sheet that the Set calls write to, and Close hands the workbook to the library, which writes it.
 * Every library error code goes through Check, which turns it into EExportError with the path and
 * the library's own error text. The destructor frees the workbook only while FWorkbook is still
 * set, and Close clears it first.
 */
#include "XlsxWorkbook.h"

#include "TableExport.h"
#include "XlsxWriterLibrary.h"

#include <QFile>

namespace {

const TXlsxWriterLibrary& Library(const QString& path)
{
    QString error;
    const TXlsxWriterLibrary* library = LoadXlsxWriter(error);
    if (!library)
        throw EExportError(QStringLiteral("无法写入文件%1: %2").arg(path, error));
    return *library;
}

// Whole days since 1899-12-30, the spreadsheet epoch, plus the fraction of the day; for example,
// 2000-01-01 12:00 gives 36526 + 0.5 = 36526.5.
double SerialOf(const QDateTime& moment)
{
    return double(QDate(1899, 12, 30).daysTo(moment.date())) +
           moment.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

// FLib is bound through Library(path), which throws before any workbook exists when the library
// cannot be loaded.
TXlsxWorkbook::TXlsxWorkbook(const QString& path) : FLib(Library(path)), FPath(path)
{
    FWorkbook = FLib.NewWorkbook(QFile::encodeName(path).constData(), nullptr);
    if (!FWorkbook)
        throw EExportError(QStringLiteral("无法写入文件%1.").arg(path));
    FDateFormat = FLib.AddFormat(FWorkbook);
    FLib.SetNumFormat(FDateFormat, "yyyy-mm-dd");
    FBoldFormat = FLib.AddFormat(FWorkbook);
    FLib.SetBold(FBoldFormat);
}

TXlsxWorkbook::~TXlsxWorkbook()
{
    if (FWorkbook)
        FLib.FreeWorkbook(FWorkbook);
}

void TXlsxWorkbook::Check(int error) const
{
    if (error != LXW_NO_ERROR)
        throw EExportError(QStringLiteral("无法写入文件%1: %2")
                               .arg(FPath, QString::fromUtf8(FLib.ErrorText(lxw_error(error)))));
}

void TXlsxWorkbook::AddSheet(const QString& name, bool hidden)
{
    // Each call makes the new sheet current, so later cells never go to an earlier sheet.
    FSheet = FLib.AddWorksheet(FWorkbook, name.toUtf8().constData());
    if (!FSheet)
        throw EExportError(QStringLiteral("无法写入文件%1.").arg(FPath));
    if (hidden)
        FLib.HideSheet(FSheet);
}

void TXlsxWorkbook::SetText(int row, int column, const QString& text, bool bold)
{
    Check(FLib.WriteString(FSheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                           bold ? FBoldFormat : nullptr));
}

void TXlsxWorkbook::SetNumber(int row, int column, double value)
{
    Check(FLib.WriteNumber(FSheet, lxw_row_t(row), lxw_col_t(column), value, nullptr));
}

void TXlsxWorkbook::SetDate(int row, int column, const QDateTime& moment)
{
    Check(FLib.WriteNumber(FSheet, lxw_row_t(row), lxw_col_t(column), SerialOf(moment), FDateFormat));
}

void TXlsxWorkbook::SetBoolean(int row, int column, bool value)
{
    Check(FLib.WriteBoolean(FSheet, lxw_row_t(row), lxw_col_t(column), value ? 1 : 0, nullptr));
}

void TXlsxWorkbook::Merge(int top, int left, int bottom, int right, const QString& text)
{
    Check(FLib.MergeRange(FSheet, lxw_row_t(top), lxw_col_t(left), lxw_row_t(bottom), lxw_col_t(right),
                          text.toUtf8().constData(), nullptr));
}

void TXlsxWorkbook::SetColumnWidth(int first, int last, double width)
{
    Check(FLib.SetColumn(FSheet, lxw_col_t(first), lxw_col_t(last), width, nullptr));
}

void TXlsxWorkbook::Close()
{
    // FWorkbook is cleared before the close call so the destructor never frees a workbook the
    // close has taken, even when Check then throws.
    lxw_workbook* workbook = FWorkbook;
    FWorkbook = nullptr;
    Check(FLib.CloseWorkbook(workbook));
}
