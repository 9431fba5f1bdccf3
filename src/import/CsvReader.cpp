/*
 * Reads a delimited text file as one sheet of text cells. Decode picks the encoding, using a byte
 * order mark or whether the bytes are valid UTF-8. Separator picks the delimiter from the first
 * line. ReadSheet then walks the decoded text once, honouring quotes, and reports progress at each
 * line break.
 */
#include "CsvReader.h"

#include "ImportError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Counts commas, tabs and semicolons outside quotes, up to the first line break that is not
// quoted. Tab wins when tabs outnumber commas and are no fewer than semicolons, and semicolon wins
// when it outnumbers commas; ties go to comma. Example: the line a;b<tab>c has 0 commas, 1 tab and
// 1 semicolon, so tab.
QChar Separator(const QString& text)
{
    int commas = 0;
    int tabs = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u'\t')
            ++tabs;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    if (tabs > commas && tabs >= semicolons)
        return u'\t';
    if (semicolons > commas)
        return u';';
    return u',';
}

} // namespace

TCsvReader::TCsvReader(const QString& path) : FPath(path) {}

QList<TSheetInfo> TCsvReader::Sheets() const
{
    return {{QFileInfo(FPath).completeBaseName(), false}};
}

QString TCsvReader::Decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringConverter::Utf16);
        // With no endianness given, the UTF-16 decoder reads the byte order from the mark.
        return utf16(bytes);
    }
    // Any invalid sequence makes hasError true, and then the whole file is decoded again as
    // GB18030.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GB18030");
    return gbk(bytes);
}

TSheetData TCsvReader::ReadSheet(int, const TImportProgress& progress)
{
    QFile file(FPath);
    if (!file.open(QIODevice::ReadOnly))
        throw EImportError(QStringLiteral("无法打开文件%1: %2").arg(FPath, file.errorString()));
    const QString text = Decode(file.readAll());
    const QChar separator = Separator(text);
    TSheetData sheet;
    // Progress is measured in characters of the decoded text.
    TProgressStep step(progress, int(text.size()));
    int row = 0;
    int column = 0;
    QString cell;
    bool quoted = false;
    bool wasQuoted = false;
    // An unquoted empty cell is not stored but still advances the column, so a,,b stores columns 0
    // and 2. A quoted empty "" is stored with the Empty type.
    auto endCell = [&] {
        if (!cell.isEmpty() || wasQuoted)
            Put(sheet, row, column, {cell.isEmpty() ? TSheetCell::Empty : TSheetCell::Text, cell});
        cell.clear();
        wasQuoted = false;
        ++column;
    };
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        // Inside quotes, separators and line breaks belong to the cell, and a doubled quote adds
        // one quote character.
        if (quoted) {
            if (c != u'"')
                cell += c;
            else if (i + 1 < length && text.at(i + 1) == u'"')
                cell += text.at(++i);
            else
                quoted = false;
            continue;
        }
        // A quote opens quoting only at the very start of a cell. Later quotes, including any
        // after a closed quoted part, are kept as ordinary characters.
        if (c == u'"' && cell.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == separator) {
            endCell();
        } else if (c == u'\r' || c == u'\n') {
            // CRLF counts as one break, and a lone CR or LF also ends the row. A blank line yields
            // a row with no cells.
            if (c == u'\r' && i + 1 < length && text.at(i + 1) == u'\n')
                ++i;
            endCell();
            ++row;
            column = 0;
            step.At(int(i));
        } else {
            cell += c;
        }
    }
    // Flushes a last line that has no line break. Text ending in a line break leaves column 0 and
    // an empty cell, so no extra row is added.
    if (!cell.isEmpty() || wasQuoted || column > 0)
        endCell();
    step.Done();
    return sheet;
}
