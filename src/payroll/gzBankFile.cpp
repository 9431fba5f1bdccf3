/*
 * Turns a sheet's rows into a bank payroll file in a stored format. RgzBankFileFormat goes to and
 * from a compact JSON text kept in a key-value setting, and Load falls back to the default format
 * when that text is unset or fails any check in FromText. The TgzBankFile constructor reads every
 * row once through ReadRow, which sorts each row into an accepted line or a problem and adds only
 * accepted lines to the total in cents. Text and Content then render just those lines, so the file
 * and TotalCents agree.
 */
#include "gzBankFile.h"

#include "DataSet.h"
#include "Database.h"
#include "KeyValue2.h"
#include "NumberFormat.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// The same converter name serves the check in NotInGbk and the final encoding in Content, so a
// value that passed the check is encoded by the same codec.
const char* const GbkName = "GBK";

// The one table from each column to its key in the stored JSON. ColumnKey and ColumnOfKey both
// scan it, so a column listed here can be both written and read back.
const QList<QPair<TgzBankColumn, QString>>& ColumnKeys()
{
    static const QList<QPair<TgzBankColumn, QString>> keys = {
        {TgzBankColumn::BankId, QStringLiteral("BankId")},
        {TgzBankColumn::Name, QStringLiteral("Name")},
        {TgzBankColumn::Amount, QStringLiteral("Amount")},
        {TgzBankColumn::IdCode, QStringLiteral("IdCode")}};
    return keys;
}

// Empty for a column missing from the table; FromText would then refuse the text ToText wrote.
QString ColumnKey(TgzBankColumn column)
{
    for (const auto& [known, key] : ColumnKeys()) {
        if (known == column)
            return key;
    }
    return {};
}

// Sets column only on a match; false leaves it untouched.
bool ColumnOfKey(const QString& key, TgzBankColumn& column)
{
    for (const auto& [known, knownKey] : ColumnKeys()) {
        if (knownKey == key) {
            column = known;
            return true;
        }
    }
    return false;
}

// Encoded and decoded again, the text comes back whole: no character became a substitute.
bool RoundTripsGbk(const QString& text)
{
    QStringEncoder encoder(GbkName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder(text);
    QStringDecoder decoder(GbkName, QStringConverter::Flag::Stateless);
    const QString back = decoder(bytes);
    // The text must come back equal, and neither converter may report an error.
    return !encoder.hasError() && !decoder.hasError() && back == text;
}

// The characters of text that GBK cannot hold. Every value of every row passes here, so a value
// that is plain ASCII or round-trips whole is settled without a converter per character.
QString NotInGbk(const QString& text)
{
    // Most values are ASCII and need no converter at all; a whole value that round-trips also
    // skips the per-character pass.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii || RoundTripsGbk(text))
        return {};
    QString missing;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character, so a character outside the basic plane is
        // reported whole rather than as two halves; a high surrogate at the very end is taken
        // alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        // Each unencodable character is listed once, in the order first seen.
        if (!RoundTripsGbk(character) && !missing.contains(character))
            missing += character;
    }
    return missing;
}

// Every employee's identity number keyed by employee Id, trimmed, loaded in one query. It is read
// only when the format has the IdCode column.
QHash<int, QString> IdentityNumbers()
{
    QHash<int, QString> numbers;
    QSqlQuery query = Db().Query(QStringLiteral("select Id, IdCode from employee"));
    while (query.next())
        numbers.insert(query.value(0).toInt(), query.value(1).toString().trimmed());
    return numbers;
}

// A field the sheet lacks reads as empty, so a missing BankId field turns every row into a
// problem.
QString TextAt(const TDataSet& rows, const QString& fieldName, int row)
{
    const TField* field = rows.FindField(fieldName);
    return field ? rows.TextAt(field->Index(), row).trimmed() : QString();
}

} // namespace

RgzBankFileFormat RgzBankFileFormat::Load()
{
    RgzBankFileFormat format;
    // Any text FromText refuses, including an unset setting, yields the default format.
    if (!FromText(KeyValues().GetStr(Setting), format))
        format = {};
    return format;
}

bool RgzBankFileFormat::Save() const
{
    return KeyValues().SetStr(Setting, ToText());
}

// Columns are written as their keys in order, the delimiter as a one-character string and the
// encoding as "GBK" or "UTF-8"; FromText accepts exactly this shape.
QString RgzBankFileFormat::ToText() const
{
    QJsonArray columns;
    for (TgzBankColumn column : Columns)
        columns.append(ColumnKey(column));
    const QJsonObject object{
        {QStringLiteral("columns"), columns},
        {QStringLiteral("delimiter"), QString(Delimiter)},
        {QStringLiteral("header"), Header},
        {QStringLiteral("encoding"), Gbk ? QStringLiteral("GBK") : QStringLiteral("UTF-8")}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Validates into a local copy and assigns format only at the end, so a refused text leaves format
// as it was. Each column key must be known and unique, BankId and Amount must be present, the
// delimiter must be exactly one of Delimiters and the encoding exactly one of the two names. Text
// that is not a JSON object gives no columns and fails the BankId check. A missing header reads as
// false.
bool RgzBankFileFormat::FromText(const QString& text, RgzBankFileFormat& format)
{
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    RgzBankFileFormat read;
    // The default columns are dropped so only the stored ones count.
    read.Columns.clear();
    for (const QJsonValue value : object.value(QStringLiteral("columns")).toArray()) {
        TgzBankColumn column;
        if (!ColumnOfKey(value.toString(), column) || read.Columns.contains(column))
            return false;
        read.Columns.append(column);
    }
    if (!read.Columns.contains(TgzBankColumn::BankId) || !read.Columns.contains(TgzBankColumn::Amount))
        return false;
    const QString delimiter = object.value(QStringLiteral("delimiter")).toString();
    if (delimiter.size() != 1 || !Delimiters().contains(delimiter[0]))
        return false;
    read.Delimiter = delimiter[0];
    read.Header = object.value(QStringLiteral("header")).toBool();
    const QString encoding = object.value(QStringLiteral("encoding")).toString();
    if (encoding != QStringLiteral("GBK") && encoding != QStringLiteral("UTF-8"))
        return false;
    read.Gbk = encoding == QStringLiteral("GBK");
    format = read;
    return true;
}

QString RgzBankFileFormat::Caption(TgzBankColumn column)
{
    switch (column) {
    case TgzBankColumn::BankId:
        return QStringLiteral("工资帐号");
    case TgzBankColumn::Name:
        return QStringLiteral("姓名");
    case TgzBankColumn::Amount:
        return QStringLiteral("金额");
    case TgzBankColumn::IdCode:
        return QStringLiteral("身份证号");
    }
    return {};
}

const QList<QChar>& RgzBankFileFormat::Delimiters()
{
    static const QList<QChar> delimiters = {u',', u'\t', u'|'};
    return delimiters;
}

QString RgzBankFileFormat::DelimiterCaption(QChar delimiter)
{
    if (delimiter == u',')
        return QStringLiteral("逗号 ,");
    if (delimiter == u'\t')
        return QStringLiteral("制表符");
    // Any delimiter other than comma or tab gets the vertical bar's caption.
    return QStringLiteral("竖线 |");
}

TgzBankFile::TgzBankFile(const TDataSet& rows, const RgzBankFileFormat& format) : FFormat(format)
{
    // The employee query runs only when identity numbers are wanted; rows are then read by index.
    const QHash<int, QString> idCodes =
        format.Columns.contains(TgzBankColumn::IdCode) ? IdentityNumbers() : QHash<int, QString>();
    for (int row = 0; row < rows.RecordCount(); ++row)
        ReadRow(rows, row, idCodes);
}

void TgzBankFile::ReadRow(const TDataSet& rows, int row, const QHash<int, QString>& idCodes)
{
    TLine line;
    line.BankId = TextAt(rows, QStringLiteral("BankId"), row);
    line.Name = TextAt(rows, QStringLiteral("EmpName"), row);
    // Without an EmpId field, or for an employee Id not in the hash, IdCode stays empty.
    if (const TField* empId = rows.FindField(QStringLiteral("EmpId")))
        line.IdCode = idCodes.value(rows.ValueAt(empId->Index(), row).toInt());
    const TField* payment = rows.FindField(QStringLiteral("MonthPayment"));
    // A null or absent payment counts as no pay and leaves Cents at 0, which Problem refuses.
    const bool hasPay = payment && !rows.IsNullAt(payment->Index(), row);
    line.Cents = hasPay ? Cents(rows.ValueAt(payment->Index(), row).toDouble()) : 0;
    const QString problem = Problem(line, hasPay, line.Cents);
    // A refused row keeps its name and bank account for the problem list and adds nothing to the
    // total.
    if (!problem.isEmpty()) {
        FProblems.append({line.Name, line.BankId, problem});
        return;
    }
    FLines.append(line);
    FTotalCents += line.Cents;
}

// All reasons are collected and joined with "; ", so a row shows every problem at once. Zero is
// tested on the rounded cents, so 0.004 rounds to 0 cents and is refused as empty or zero.
QString TgzBankFile::Problem(const TLine& line, bool hasPay, qint64 cents) const
{
    QStringList reasons;
    if (line.BankId.isEmpty())
        reasons << QStringLiteral("没有工资帐号");
    if (!hasPay || cents == 0)
        reasons << QStringLiteral("实发为空或为零");
    else if (cents < 0)
        reasons << QStringLiteral("实发为负数");
    if (FFormat.Columns.contains(TgzBankColumn::IdCode) && line.IdCode.isEmpty())
        reasons << QStringLiteral("没有身份证号");
    for (TgzBankColumn column : FFormat.Columns) {
        const QString value = Value(line, column);
        // A delimiter, CR or LF inside a value would split the value or the line, so each chosen
        // column is checked in the text it will be written as.
        if (value.contains(FFormat.Delimiter) || value.contains(u'\r') || value.contains(u'\n'))
            reasons << QStringLiteral("%1含有分隔符").arg(RgzBankFileFormat::Caption(column));
        const QString missing = FFormat.Gbk ? NotInGbk(value) : QString();
        if (!missing.isEmpty())
            reasons << QStringLiteral("%1中的\"%2\"无法用GBK编码")
                           .arg(RgzBankFileFormat::Caption(column), missing);
    }
    return reasons.join(QStringLiteral("; "));
}

qint64 TgzBankFile::Cents(double value)
{
    // Rounding to two decimals first and then llround on the product absorbs binary error: 0.29 *
    // 100 is 28.999999999999996 in a double, and llround still gives 29.
    return std::llround(RoundDecimal(value, 2) * 100);
}

QString TgzBankFile::AmountText(qint64 cents)
{
    // The sign is written apart because whole / 100 would lose it for small negatives: -5 cents
    // gives "-0.05", and 1234560 gives "12345.60".
    const qint64 whole = std::abs(cents);
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

QString TgzBankFile::Value(const TLine& line, TgzBankColumn column) const
{
    switch (column) {
    case TgzBankColumn::BankId:
        return line.BankId;
    case TgzBankColumn::Name:
        return line.Name;
    case TgzBankColumn::Amount:
        return AmountText(line.Cents);
    case TgzBankColumn::IdCode:
        return line.IdCode;
    }
    return {};
}

QString TgzBankFile::Text() const
{
    // Every line, the last included, ends in CR LF; with no lines and no header the text is empty.
    const QLatin1StringView lineEnd("\r\n");
    QString text;
    if (FFormat.Header) {
        QStringList captions;
        for (TgzBankColumn column : FFormat.Columns)
            captions << RgzBankFileFormat::Caption(column);
        text += captions.join(FFormat.Delimiter) + lineEnd;
    }
    for (const TLine& line : FLines) {
        QStringList values;
        for (TgzBankColumn column : FFormat.Columns)
            values << Value(line, column);
        text += values.join(FFormat.Delimiter) + lineEnd;
    }
    return text;
}

QByteArray TgzBankFile::Content() const
{
    const QString text = Text();
    // UTF-8 is written without a byte order mark.
    if (!FFormat.Gbk)
        return text.toUtf8();
    QStringEncoder gbk(GbkName, QStringConverter::Flag::Stateless);
    return gbk(text);
}

// The content is built before the file is opened. QSaveFile writes a temporary file that commit
// puts in place, and a short write also counts as failure. The error names the path in native
// separators with the file's own error text.
bool TgzBankFile::Write(const QString& path, QString& error) const
{
    const QByteArray content = Content();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        error =
            QStringLiteral("无法写入文件 %1:\r\n%2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}
