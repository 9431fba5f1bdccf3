#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

// Told the position of a long read, fill, check or commit; returning false stops it.
using TImportProgress = std::function<bool(int position, int count)>;

// Calls the progress callback about a hundred times over a run, and raises EImportCancelled when it
// answers false.
class TProgressStep
{
public:
    TProgressStep(const TImportProgress& progress, int count);
    void At(int position);
    void Done();

private:
    const TImportProgress& FProgress;
    int FCount;
    int FStep;
    int FNext = 0;
};

// A cell value as a spreadsheet user types it: full-width letters, digits and signs become their
// ASCII forms, spaces around it go.
QString ImportText(const QString& text);

// A moment from an Excel serial number (days since 1899-12-30, the 1900 system's false 29 February
// counted); invalid outside the years 1900 to 9999.
QDateTime ExcelSerialDateTime(double serial, bool system1904 = false);
// The text a date cell of a workbook reads as: "yyyy-MM-dd", with " hh:mm:ss" when it has a time,
// "hh:mm:ss" for a time alone.
QString ExcelDateText(double serial, bool system1904 = false);

// Dates as office users type them: 2013-03-05, 2013/3/5, 2013.3.5, 2013年3月5日, 20130305, each
// optionally followed by a time, and Excel serial numbers (five digits, with or without a fraction).
// Invalid when the text is none of them.
QDateTime ParseImportDate(const QString& text);
// A number with optional thousands separators; false for anything else ("175cm", "一百").
bool ParseImportNumber(const QString& text, double& value);
// 是/否, true/false, yes/no, y/n, 1/0, √/×; null for anything else.
QVariant ParseImportBoolean(const QString& text);
