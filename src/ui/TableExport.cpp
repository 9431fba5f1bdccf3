/*
 * Writes a table of captions and cell texts as an xlsx, HTML or delimited text file without
 * leaving a partial target behind. ExportTableOf adapts a data set into the row/column text source
 * that each writer pulls from, captions first, then rows in order. The text formats stream UTF-8
 * through TTextFileWriter, a one-megabyte buffer over a QSaveFile; xlsx goes through TXlsxWriter,
 * which drives libxlsxwriter, loaded at run time, on a temporary file renamed over the target on
 * commit. Every failure becomes an EExportError through RaiseWriteError.
 */
#include "TableExport.h"

#include "DataSet.h"
#include "DesktopOpener.h"
#include "XlsxWriterLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

[[noreturn]] void RaiseWriteError(const QString& path, const QString& reason)
{
    throw EExportError(QStringLiteral("无法写入文件 %1:\r\n%2").arg(QDir::toNativeSeparators(path), reason));
}

// UTF-8 into a reused buffer, so exporting millions of cells does not allocate per cell.
class TUtf8Buffer
{
public:
    // The text as a NUL-terminated string, valid until the next call.
    const char* Encode(QStringView text)
    {
        // requiredSpace is an upper bound for the UTF-8 bytes and the extra one holds the NUL; the
        // buffer only grows, so after the longest text no call allocates.
        const qsizetype needed = FEncoder.requiredSpace(text.size()) + 1;
        if (FBytes.size() < needed)
            FBytes.resize(needed);
        char* end = FEncoder.appendToBuffer(FBytes.data(), text);
        *end = '\0';
        return FBytes.constData();
    }

private:
    // A stateless encoder carries nothing between calls, so each text is encoded on its own.
    QStringEncoder FEncoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray FBytes;
};

// A text file written through a buffer into a QSaveFile: the target changes only when everything was
// written, so a failed export keeps the old file and leaves no half file.
class TTextFileWriter
{
public:
    explicit TTextFileWriter(const QString& path) : FFile(path)
    {
        if (!FFile.open(QIODevice::WriteOnly))
            RaiseWriteError(path, FFile.errorString());
        FBuffer.resize(BufferSize);
    }

    void Append(QStringView text)
    {
        const qsizetype needed = FEncoder.requiredSpace(text.size());
        // A text that does not fit is preceded by a flush, and one larger than the whole buffer
        // grows it, so appendToBuffer never writes past the end.
        if (FUsed + needed > FBuffer.size()) {
            Flush();
            if (needed > FBuffer.size())
                FBuffer.resize(needed);
        }
        FUsed = FEncoder.appendToBuffer(FBuffer.data() + FUsed, text) - FBuffer.data();
    }

    void Append(QChar c)
    {
        // Non-ASCII characters need the encoder; ASCII ones are the same single byte in UTF-8 and
        // are stored directly.
        if (c.unicode() >= 0x80) {
            Append(QStringView(&c, 1));
            return;
        }
        if (FUsed == FBuffer.size())
            Flush();
        FBuffer[FUsed++] = char(c.unicode());
    }

    // ASCII only, which is the same in UTF-8.
    void Append(QLatin1StringView text)
    {
        if (FUsed + text.size() > FBuffer.size())
            Flush();
        std::memcpy(FBuffer.data() + FUsed, text.data(), size_t(text.size()));
        FUsed += text.size();
    }

    void Commit()
    {
        // Buffered bytes must reach the file before commit replaces the target; a writer destroyed
        // without Commit leaves the target as it was.
        Flush();
        if (!FFile.commit())
            RaiseWriteError(FFile.fileName(), FFile.errorString());
    }

private:
    static constexpr qsizetype BufferSize = 1 << 20;

    void Flush()
    {
        // A short write is an error; FUsed is reset only once the bytes are written.
        if (FUsed > 0 && FFile.write(FBuffer.constData(), FUsed) != FUsed)
            RaiseWriteError(FFile.fileName(), FFile.errorString());
        FUsed = 0;
    }

    QSaveFile FFile;
    QStringEncoder FEncoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray FBuffer;
    qsizetype FUsed = 0;
};

const QLatin1StringView LineEnd("\r\n");

// A delimited value is quoted only when a reader would otherwise split it.
bool NeedsQuotes(QStringView value, QChar delimiter)
{
    for (const QChar c : value) {
        if (c == delimiter || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

void AppendDelimitedValue(TTextFileWriter& writer, const QString& value, QChar delimiter)
{
    // Example: with ',' the value a"b,c is written as "a""b,c" once its quotes are doubled and it
    // is wrapped.
    if (NeedsQuotes(value, delimiter)) {
        QString quoted = value;
        quoted.replace(u'"', QLatin1StringView("\"\""));
        writer.Append(QLatin1StringView("\""));
        writer.Append(quoted);
        writer.Append(QLatin1StringView("\""));
    } else {
        writer.Append(value);
    }
    // Each value, the last of a row included, is followed by the delimiter, so every line ends
    // with one before its CRLF.
    writer.Append(delimiter);
}

void AppendHtmlEscaped(TTextFileWriter& writer, QStringView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Only &, < and > are escaped, which is enough for text between tags; the runs between
        // them are written as slices, not character by character.
        const char* entity = c == u'&' ? "&amp;" : c == u'<' ? "&lt;" : c == u'>' ? "&gt;" : nullptr;
        if (entity) {
            writer.Append(text.mid(start, i - start));
            writer.Append(QLatin1StringView(entity));
            start = i + 1;
        }
    }
    writer.Append(text.mid(start));
}

void AppendHtmlRow(TTextFileWriter& writer, int columns, const std::function<QString(int)>& text)
{
    writer.Append(QLatin1StringView("<tr>\r\n"));
    for (int column = 0; column < columns; ++column) {
        writer.Append(QLatin1StringView("<td nowrap>"));
        AppendHtmlEscaped(writer, text(column));
        // Every cell ends with &nbsp;, so even an empty text leaves something in the cell.
        writer.Append(QLatin1StringView("&nbsp;</td>\r\n"));
    }
    writer.Append(QLatin1StringView("</tr>\r\n"));
}

// Excel keeps at most this many characters in a cell; libxlsxwriter refuses longer texts.
constexpr qsizetype CellTextLimit = 32767;

QStringView CellText(const QString& text)
{
    if (text.size() <= CellTextLimit)
        return text;
    qsizetype length = CellTextLimit;
    // Cutting between a surrogate pair would leave half a character, so the limit drops one more
    // unit when the last kept one starts a pair.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return QStringView(text).left(length);
}

constexpr uint8_t TextFormatIndex = 49;

const TXlsxWriterLibrary& XlsxWriter(const QString& path)
{
    QString error;
    // The library is loaded at run time, and its load error goes into the message.
    const TXlsxWriterLibrary* library = LoadXlsxWriter(error);
    if (!library)
        RaiseWriteError(path, QStringLiteral("无法加载 Excel 文件写入库 libxlsxwriter: ") + error);
    return *library;
}

// The workbook of one xlsx export; libxlsxwriter writes it into a temporary file beside the target,
// which replaces the target only when the workbook is complete.
class TXlsxWriter
{
public:
    TXlsxWriter(const QString& path, int columns)
        : FLib(XlsxWriter(path)), FPath(path), FTemporary(TemporaryTemplate(path))
    {
        // Opening creates a uniquely named file in the target's folder; it is closed at once but
        // stays on disk until FTemporary is destroyed, and libxlsxwriter then writes its own file
        // under that name.
        if (!FTemporary.open())
            RaiseWriteError(path, FTemporary.errorString());
        FTemporary.close();
        lxw_workbook_options options = {};
        // In constant-memory mode the library flushes each row as the next begins, so cells must
        // be written row by row in order, as WriteXlsx does.
        options.constant_memory = LXW_TRUE;
        FWorkbook = FLib.NewWorkbook(QFile::encodeName(FTemporary.fileName()).constData(), &options);
        if (!FWorkbook)
            RaiseWriteError(path, QStringLiteral("无法创建工作簿."));
        AddTextSheet(columns);
    }

    ~TXlsxWriter()
    {
        // A workbook still open here means the export failed before Commit; freeing it, and
        // FTemporary's auto-removal, leave no partial file.
        if (FWorkbook)
            FLib.FreeWorkbook(FWorkbook);
    }

    TXlsxWriter(const TXlsxWriter&) = delete;
    TXlsxWriter& operator=(const TXlsxWriter&) = delete;

    void Write(int row, int column, const QString& text)
    {
        const lxw_error error = FLib.WriteString(FSheet, lxw_row_t(row), lxw_col_t(column),
                                                 FUtf8.Encode(CellText(text)), FTextFormat);
        if (error != LXW_NO_ERROR)
            RaiseWriteError(FPath, QString::fromUtf8(FLib.ErrorText(error)));
    }

    void Commit()
    {
        const lxw_error error = FLib.CloseWorkbook(FWorkbook);
        // The pointer is dropped before the error is checked, so the destructor never hands the
        // closed workbook to FreeWorkbook.
        FWorkbook = nullptr;
        if (error != LXW_NO_ERROR)
            RaiseWriteError(FPath, QString::fromUtf8(FLib.ErrorText(error)));
        ReplaceTarget();
    }

private:
    static QString TemporaryTemplate(const QString& path)
    {
        const QFileInfo info(path);
        // A dot-prefixed name beside the target: "report.xlsx" gives ".report.xlsx.XXXXXX", where
        // QTemporaryFile fills in the X's.
        return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QLatin1String(".XXXXXX"));
    }

    // Every cell, and every cell the user fills in later, holds text (Excel's built-in format 49, "@"),
    // as the grids show it.
    void AddTextSheet(int columns)
    {
        FSheet = FLib.AddWorksheet(FWorkbook, "Sheet1");
        FTextFormat = FLib.AddFormat(FWorkbook);
        FLib.SetNumFormatIndex(FTextFormat, TextFormatIndex);
        if (columns > 0)
            FLib.SetColumn(FSheet, 0, lxw_col_t(columns - 1), LXW_DEF_COL_WIDTH, FTextFormat);
    }

    void ReplaceTarget()
    {
        // A new file gets the permissions a text export would get; a replaced one keeps its own.
        const QFileInfo target(FPath);
        // QTemporaryFile creates its file readable by the owner only, so the permissions are set
        // before the file takes the target's place.
        FTemporary.setPermissions(target.exists()
                                      ? target.permissions()
                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                            QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
        if (std::rename(QFile::encodeName(FTemporary.fileName()).constData(),
                        QFile::encodeName(FPath).constData()) != 0)
            RaiseWriteError(FPath, QString::fromLocal8Bit(std::strerror(errno)));
        // Auto-removal is turned off only after a successful rename; on failure the temporary file
        // is deleted with the writer.
        FTemporary.setAutoRemove(false);
    }

    const TXlsxWriterLibrary& FLib;
    QString FPath;
    QTemporaryFile FTemporary;
    lxw_workbook* FWorkbook = nullptr;
    lxw_worksheet* FSheet = nullptr;
    lxw_format* FTextFormat = nullptr;
    TUtf8Buffer FUtf8;
};

void CheckXlsxLimits(const QString& path, const TExportTable& table)
{
    // One row more for the captions; both checks run before any file is created, so an oversized
    // table leaves the target untouched.
    if (qint64(table.RowCount) + 1 > qint64(LXW_ROW_MAX))
        RaiseWriteError(path,
                        QStringLiteral("Excel 工作表最多容纳 %1 行, 要导出的记录太多.").arg(LXW_ROW_MAX));
    if (table.Captions.size() > LXW_COL_MAX)
        RaiseWriteError(path, QStringLiteral("Excel 工作表最多容纳 %1 列, 要导出的列太多.").arg(LXW_COL_MAX));
}

} // namespace

TExportTable ExportTableOf(const TDataSet& dataSet, const QList<int>& fieldIndexes)
{
    TExportTable table;
    for (const int field : fieldIndexes)
        table.Captions << dataSet.Field(field)->DisplayLabel();
    table.RowCount = dataSet.RecordCount();
    // The data set is captured by reference and must outlive the table; the field list is copied,
    // so the caller's list may go.
    table.Text = [&dataSet, fieldIndexes](int row, int column) {
        return dataSet.TextAt(fieldIndexes[column], row);
    };
    return table;
}

void WriteXlsx(const QString& path, const TExportTable& table)
{
    CheckXlsxLimits(path, table);
    const int columns = int(table.Captions.size());
    TXlsxWriter writer(path, columns);
    // Captions fill row 0, so data row r goes to sheet row r + 1.
    for (int column = 0; column < columns; ++column)
        writer.Write(0, column, table.Captions[column]);
    for (int row = 0; row < table.RowCount; ++row) {
        for (int column = 0; column < columns; ++column)
            writer.Write(row + 1, column, table.Text(row, column));
    }
    writer.Commit();
}

void WriteHtml(const QString& path, const TExportTable& table)
{
    TTextFileWriter writer(path);
    writer.Append(QLatin1StringView("<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title></title>\r\n"
                                    "</head>\r\n<body>\r\n<table>\r\n"));
    const int columns = int(table.Captions.size());
    AppendHtmlRow(writer, columns, [&](int column) { return table.Captions[column]; });
    for (int row = 0; row < table.RowCount; ++row)
        AppendHtmlRow(writer, columns, [&](int column) { return table.Text(row, column); });
    writer.Append(QLatin1StringView("</table>\r\n</body>\r\n</html>\r\n"));
    writer.Commit();
}

void WriteDelimited(const QString& path, const TExportTable& table, QChar delimiter)
{
    TTextFileWriter writer(path);
    // The byte order mark tells spreadsheet programs that the text is UTF-8.
    writer.Append(QStringView(u"\uFEFF"));
    const int columns = int(table.Captions.size());
    for (const QString& caption : table.Captions)
        AppendDelimitedValue(writer, caption, delimiter);
    writer.Append(LineEnd);
    for (int row = 0; row < table.RowCount; ++row) {
        for (int column = 0; column < columns; ++column)
            AppendDelimitedValue(writer, table.Text(row, column), delimiter);
        writer.Append(LineEnd);
    }
    writer.Commit();
}

bool OpenWithDesktop(const QString& path)
{
    // An absolute path gives a file URL that does not depend on the current directory.
    return OpenOnDesktop(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
