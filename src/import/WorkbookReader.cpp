/*
 * Chooses a reader for a workbook file by its first bytes, and holds the user messages and the
 * cell-placing helper the readers share. Open sends zip packages to the xlsx reader and compound
 * files to the xls reader unless they hold an encrypted package; only files with neither signature
 * fall back to the extension for csv and txt, and any other file raises EImportError. Put builds
 * TSheetData's ragged rows, so row lengths differ and gaps hold Empty cells.
 */
#include "WorkbookReader.h"

#include "CsvReader.h"
#include "ImportError.h"
#include "XlsReader.h"
#include "XlsxReader.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Compared whole with the first eight bytes Open reads.
const QByteArray CompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Office keeps a workbook with an opening password as a compound file with this stream.
bool HoldsEncryptedPackage(QFile& file)
{
    static const QString stream = QStringLiteral("EncryptedPackage");
    // The stream name is sought as the QString's raw UTF-16 units anywhere in the file, which is
    // read fully into memory.
    const QByteArray name(reinterpret_cast<const char*>(stream.utf16()), stream.size() * 2);
    file.seek(0);
    return file.readAll().contains(name);
}

} // namespace

QString DamagedWorkbookText(const QString& path)
{
    return QStringLiteral("文件%1已损坏或不完整, 无法读取.\r\n请在Excel中打开它, 另存为新的工作簿后再导入.")
        .arg(path);
}

QString EncryptedWorkbookText(const QString& path)
{
    return QStringLiteral("文件%1设有打开密码, 无法读取.\r\n请在Excel中取消密码并保存后再导入.").arg(path);
}

QString NotWorkbookText(const QString& path)
{
    return QStringLiteral("文件%1不是Excel工作簿(可能是改了扩展名的文本或网页文件).\r\n"
                          "请在Excel中打开它, 另存为Excel工作簿(*.xlsx)或CSV文件后再导入.")
        .arg(path);
}

std::unique_ptr<TWorkbookReader> TWorkbookReader::Open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EImportError(QStringLiteral("无法打开文件%1: %2").arg(path, file.errorString()));
    const QByteArray head = file.read(8);
    // Zero bytes read means nothing to import.
    if (head.isEmpty())
        throw EImportError(QStringLiteral("文件%1是空的, 没有可导入的数据.").arg(path));
    // Any zip goes to the xlsx reader, which raises its own error when xl/workbook.xml is absent.
    if (head.startsWith("PK"))
        return std::make_unique<TXlsxReader>(path);
    if (head == CompoundFileMagic) {
        if (HoldsEncryptedPackage(file))
            throw EImportError(EncryptedWorkbookText(path));
        return std::make_unique<TXlsReader>(path);
    }
    // Text files carry no signature, so only they are judged by extension.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return std::make_unique<TCsvReader>(path);
    throw EImportError(NotWorkbookText(path));
}

void TWorkbookReader::Put(TSheetData& sheet, int row, int column, TSheetCell cell)
{
    // Negative positions are dropped without error.
    if (row < 0 || column < 0)
        return;
    if (sheet.Rows.size() <= size_t(row))
        sheet.Rows.resize(size_t(row) + 1);
    std::vector<TSheetCell>& cells = sheet.Rows[size_t(row)];
    if (cells.size() <= size_t(column))
        cells.resize(size_t(column) + 1);
    cells[size_t(column)] = std::move(cell);
}
