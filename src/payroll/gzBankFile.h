#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class TDataSet;

// A column of the bank's payroll file.
enum class TgzBankColumn
{
    BankId, // 工资帐号
    Name,   // 姓名
    Amount, // the net pay with two decimals
    IdCode  // 身份证号
};

// How the bank wants its payroll file: the columns in order, the delimiter, a header row or none
// and the encoding. Kept in setting 160 so that it is set up once.
struct RgzBankFileFormat
{
    static constexpr int Setting = 160;

    QList<TgzBankColumn> Columns{TgzBankColumn::BankId, TgzBankColumn::Name, TgzBankColumn::Amount};
    QChar Delimiter = u',';
    bool Header = false;
    bool Gbk = true; // else UTF-8 without a byte order mark

    // The stored format; the default one when the setting is unset or unreadable.
    static RgzBankFileFormat Load();
    bool Save() const;
    QString ToText() const;
    static bool FromText(const QString& text, RgzBankFileFormat& format);

    static QString Caption(TgzBankColumn column);
    // Comma, tab and "|".
    static const QList<QChar>& Delimiters();
    static QString DelimiterCaption(QChar delimiter);
    bool operator==(const RgzBankFileFormat&) const = default;
};

// A row of the sheet that cannot go into the file, and why.
struct RgzBankProblem
{
    QString Name;
    QString BankId;
    QString Reason;
};

// The bank's payroll file of a sheet's rows (fields EmpId, EmpName, BankId, MonthPayment): one
// line per person with a bank account and a positive net pay. Rows that cannot be paid that way
// are problems, never dropped silently; a name or number the encoding cannot hold is a problem
// too, so the file never carries a '?' in its place.
class TgzBankFile
{
public:
    // Reads the rows in their current order, without moving their cursor. The identity numbers
    // come from the employee table when the format asks for them.
    TgzBankFile(const TDataSet& rows, const RgzBankFileFormat& format);

    int LineCount() const { return int(FLines.size()); }
    qint64 TotalCents() const { return FTotalCents; }
    // "12345.60"
    static QString AmountText(qint64 cents);
    // Whole cents, halves away from zero, decided on the value's shortest decimal form.
    static qint64 Cents(double value);
    const QList<RgzBankProblem>& Problems() const { return FProblems; }

    // The file's bytes: the header row when asked for, then the lines, each ending in CR LF.
    QByteArray Content() const;
    // Writes the content through a save file, so a failure keeps the old file and leaves no half
    // one. False with the reason in Chinese.
    bool Write(const QString& path, QString& error) const;

private:
    struct TLine
    {
        QString BankId;
        QString Name;
        QString IdCode;
        qint64 Cents = 0;
    };

    void ReadRow(const TDataSet& rows, int row, const QHash<int, QString>& idCodes);
    QString Problem(const TLine& line, bool hasPay, qint64 cents) const;
    QString Value(const TLine& line, TgzBankColumn column) const;
    QString Text() const;

    RgzBankFileFormat FFormat;
    QList<TLine> FLines;
    QList<RgzBankProblem> FProblems;
    qint64 FTotalCents = 0;
};
