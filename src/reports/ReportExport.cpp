/*
 * Writes a prepared report to disk in four forms: a PDF drawn page by page with PaintPage, one PNG
 * or JPG picture per page, one xlsx worksheet, and an OpenDocument text file. The two table
 * formats share one path. RowsOf groups each page's text items (and, for ODT, its pictures) into
 * rows by top edge. TColumns turns their left edges into columns, and RowTexts or FillCell put
 * each item in its cell. Each export first checks that there are pages, reports progress after
 * each page and stops with CancelledText when the callback returns false.
 */
#include "ReportExport.h"

#include "PdfToUnicode.h"
#include "XlsxWriterLibrary.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr double MmPerInch = 25.4;
// Painter coordinates on the PDF are dots of 1/600 inch, and PaintPage is given the same number so
// it can scale millimetres to them.
constexpr int PdfDpi = 600;
// Used only for jpg; png gets -1, Qt's default for the format.
constexpr int JpegQuality = 90;
// Items whose tops (or lefts) lie this close share a row (or column) in the table formats.
constexpr double SameLineMm = 1.0;

// Every error message has this shape: the file name in native separators, a line break, then the
// reason.
QString WriteError(const QString& fileName, const QString& reason)
{
    return QStringLiteral("无法写入文件 %1:\r\n%2").arg(QDir::toNativeSeparators(fileName), reason);
}

// Shared by all four exports as the error when the progress callback returns false.
const QString CancelledText = QStringLiteral("导出已取消.");

// Each export calls this first, so later code may rely on Pages.first() existing.
bool HasPages(const TPreparedReport& report, const QString& fileName, QString& error)
{
    if (!report.Pages.isEmpty())
        return true;
    error = WriteError(fileName, QStringLiteral("报表没有可导出的页面."));
    return false;
}

// The target is written through a QSaveFile: it appears only when the whole file was written.
bool OpenTarget(QSaveFile& file, QString& error)
{
    if (file.open(QIODevice::WriteOnly))
        return true;
    error = WriteError(file.fileName(), file.errorString());
    return false;
}

// False when the user cancelled.
bool Continue(const TExportProgress& progress, int pagesDone, int pagesTotal)
{
    // An empty std::function means no callback, and the export keeps going.
    return !progress || progress(pagesDone, pagesTotal);
}

// ---- PDF ----------------------------------------------------------------------------------------

// A named paper (A4, ...) keeps its name in the PDF; a page wider than high is that paper turned.
QPageLayout PageLayout(const QSizeF& sizeMm)
{
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// ---- pictures -----------------------------------------------------------------------------------

QByteArray ImageFormat(const QString& suffix)
{
    const QString lower = suffix.toLower();
    if (lower == u"png")
        return "png";
    if (lower == u"jpg" || lower == u"jpeg")
        return "jpg";
    return {};
}

// Example: an A4 page at 96 dpi is 210 × 96 / 25.4 ≈ 793.7 → 794 by 1122.5 → 1123 pixels, and
// dotsPerMeter is 96000 / 25.4 ≈ 3780. Storing it lets viewers show the picture at its paper size.
QImage PageImage(const TReportPage& page, double dotsPerInch)
{
    const QSize pixels(qRound(page.Size.width() * dotsPerInch / MmPerInch),
                       qRound(page.Size.height() * dotsPerInch / MmPerInch));
    QImage image(pixels, QImage::Format_RGB32);
    // An RGB32 image starts with undefined pixels, so it is filled before PaintPage draws only the
    // items.
    image.fill(Qt::white);
    const int dotsPerMeter = qRound(dotsPerInch * 1000 / MmPerInch);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintPage(painter, page, dotsPerInch);
    return image;
}

// When the encoder fails but the device reports no error, a generic reason is used instead of an
// empty error string. The QSaveFile discards its temporary data unless commit succeeds.
bool SaveImage(const QImage& image, const QString& path, const QByteArray& format, QString& error)
{
    QSaveFile file(path);
    if (!OpenTarget(file, error))
        return false;
    if (!image.save(&file, format.constData(), format == "jpg" ? JpegQuality : -1)) {
        error = WriteError(path, file.error() != QFileDevice::NoError ? file.errorString()
                                                                      : QStringLiteral("无法保存图片."));
        return false;
    }
    if (!file.commit()) {
        error = WriteError(path, file.errorString());
        return false;
    }
    return true;
}

// Failures to remove are ignored; this only cleans up after a failed or cancelled export.
void RemoveFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        QFile::remove(path);
}

// ---- tables of text -----------------------------------------------------------------------------

using TRow = QList<const TPageItem*>;

// The page's items of interest in rows by vertical position, each row from left to right.
QList<TRow> RowsOf(const TReportPage& page, bool withPictures)
{
    TRow items;
    for (const TPageItem& item : page.Items) {
        const bool text = item.ItemKind == TPageItemKind::Text && !item.Text.isEmpty();
        const bool picture = withPictures && item.ItemKind == TPageItemKind::Image && !item.Picture.isNull();
        if (text || picture)
            items << &item;
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const TPageItem* a, const TPageItem* b) { return a->Rect.top() < b->Rect.top(); });
    QList<TRow> rows;
    double rowTop = 0;
    for (const TPageItem* item : items) {
        if (rows.isEmpty() || item->Rect.top() > rowTop + SameLineMm) {
            rows.append(TRow());
            rowTop = item->Rect.top();
        }
        rows.last() << item;
    }
    for (TRow& row : rows)
        std::stable_sort(row.begin(), row.end(), [](const TPageItem* a, const TPageItem* b) {
            return a->Rect.left() < b->Rect.left();
        });
    return rows;
}

// Columns by distinct left positions: a left within SameLineMm of a column's first left belongs to it.
class TColumns
{
public:
    // Add may be called any number of times before Close. Of and WidthMm are meaningful only after
    // Close.
    void Add(const TPageItem& item)
    {
        FLefts << item.Rect.left();
        // FRight becomes the rightmost edge seen, which is the end of the last column.
        FRight = qMax(FRight, item.Rect.right());
    }

    void Add(const QList<TRow>& rows)
    {
        for (const TRow& row : rows) {
            for (const TPageItem* item : row)
                Add(*item);
        }
    }

    void Close()
    {
        // Example: lefts 20, 20.6, 21.4 and 50 give starts 20, 21.4 and 50. Here 20.6 is within 1
        // mm of 20, but 21.4 is not, even though it is within 1 mm of 20.6.
        std::sort(FLefts.begin(), FLefts.end());
        QList<double> starts;
        for (const double left : std::as_const(FLefts)) {
            if (starts.isEmpty() || left > starts.last() + SameLineMm)
                starts << left;
        }
        FLefts = starts;
    }

    int Count() const { return int(FLefts.size()); }
    // upper_bound finds the first start right of the item's left, and one less is the column whose
    // start is at or before it. Example with starts 20, 21.4, 50: left 20.6 → index 1 → column 0.
    // A left before the first start is clamped to column 0.
    int Of(const TPageItem& item) const
    {
        const auto after = std::upper_bound(FLefts.begin(), FLefts.end(), item.Rect.left());
        return qMax(0, int(after - FLefts.begin()) - 1);
    }
    // A column reaches to the next column's start, and the last one to FRight. The result is never
    // below 1 mm, so width sums stay positive.
    double WidthMm(int column) const
    {
        const double end = column + 1 < Count() ? FLefts[column + 1] : FRight;
        return qMax(1.0, end - FLefts[column]);
    }

private:
    QList<double> FLefts; // after Close: the first left of each column
    double FRight = 0;
};

// Texts that land in one cell are joined, so none is lost.
QStringList RowTexts(const TRow& row, const TColumns& columns)
{
    // One string per column, so empty columns stay as empty cells. Several texts in one cell are
    // joined left to right with a space.
    QStringList texts(columns.Count());
    for (const TPageItem* item : row) {
        QString& cell = texts[columns.Of(*item)];
        cell = cell.isEmpty() ? item->Text : cell + u' ' + item->Text;
    }
    return texts;
}

// ---- xlsx ---------------------------------------------------------------------------------------

// Excel measures a column in characters of its default font, about seven pixels at 96 dpi each, plus
// five pixels of margin.
double ExcelColumnWidth(double widthMm)
{
    return qMax(1.0, (widthMm * 96 / MmPerInch - 5) / 7);
}

// libxlsxwriter writes into a temporary file beside the target, which replaces the target only when
// the workbook is complete; a cancelled or failed export leaves nothing behind.
class TReportWorkbook
{
public:
    // The temporary name is a hidden file in the target's directory. QTemporaryFile replaces the
    // XXXXXX with a unique suffix.
    TReportWorkbook(const TXlsxWriterLibrary& library, const QString& fileName)
        : FLib(library), FFileName(fileName), FTemporary(TemporaryTemplate(fileName))
    {
    }

    // After Commit the workbook is already closed and freed, so only an unfinished workbook is
    // freed here.
    ~TReportWorkbook()
    {
        if (FWorkbook)
            FLib.FreeWorkbook(FWorkbook);
    }

    TReportWorkbook(const TReportWorkbook&) = delete;
    TReportWorkbook& operator=(const TReportWorkbook&) = delete;

    // Opening creates the temporary file under a unique name. It is closed again so libxlsxwriter
    // can write it by path.
    bool Open(QString& error)
    {
        if (!FTemporary.open()) {
            error = WriteError(FFileName, FTemporary.errorString());
            return false;
        }
        FTemporary.close();
        lxw_workbook_options options = {};
        // In constant-memory mode libxlsxwriter flushes rows as it goes, so rows must be written
        // in ascending order. WriteRows keeps that order through nextRow.
        options.constant_memory = LXW_TRUE;
        FWorkbook = FLib.NewWorkbook(QFile::encodeName(FTemporary.fileName()).constData(), &options);
        if (FWorkbook)
            FSheet = FLib.AddWorksheet(FWorkbook, "Sheet1");
        // A failed NewWorkbook leaves FSheet null, so this one check covers both calls.
        if (!FSheet) {
            error = WriteError(FFileName, QStringLiteral("无法创建工作簿."));
            return false;
        }
        return true;
    }

    bool SetColumnWidth(int column, double widthMm, QString& error)
    {
        return Check(
            FLib.SetColumn(FSheet, lxw_col_t(column), lxw_col_t(column), ExcelColumnWidth(widthMm), nullptr),
            error);
    }

    // libxlsxwriter takes UTF-8 text. Callers skip empty strings, so only filled cells are
    // written.
    bool Write(int row, int column, const QString& text, QString& error)
    {
        return Check(
            FLib.WriteString(FSheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr),
            error);
    }

    bool Commit(QString& error)
    {
        // Closing writes the finished file to the temporary path. FWorkbook is cleared because the
        // close also releases it.
        const lxw_error result = FLib.CloseWorkbook(FWorkbook);
        FWorkbook = nullptr;
        if (!Check(result, error))
            return false;
        // A new file gets the usual permissions of a document; a replaced one keeps its own.
        const QFileInfo target(FFileName);
        FTemporary.setPermissions(target.exists()
                                      ? target.permissions()
                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                            QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
        // The rename happens on the same directory, so the target is replaced only by a complete
        // workbook.
        if (std::rename(QFile::encodeName(FTemporary.fileName()).constData(),
                        QFile::encodeName(FFileName).constData()) != 0) {
            error = WriteError(FFileName, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        // Auto-removal is turned off only after a successful rename. Any earlier return still
        // deletes the temporary file when the workbook is destroyed.
        FTemporary.setAutoRemove(false);
        return true;
    }

private:
    static QString TemporaryTemplate(const QString& fileName)
    {
        const QFileInfo info(fileName);
        return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QLatin1String(".XXXXXX"));
    }

    // Turns a libxlsxwriter error code into the library's own message inside WriteError.
    bool Check(lxw_error result, QString& error) const
    {
        if (result == LXW_NO_ERROR)
            return true;
        error = WriteError(FFileName, QString::fromUtf8(FLib.ErrorText(result)));
        return false;
    }

    const TXlsxWriterLibrary& FLib;
    QString FFileName;
    QTemporaryFile FTemporary;
    lxw_workbook* FWorkbook = nullptr;
    lxw_worksheet* FSheet = nullptr;
};

// nextRow is shared across calls, so the rows of every page follow one another in the single
// worksheet without gaps.
bool WriteRows(TReportWorkbook& workbook, const QList<TRow>& rows, const TColumns& columns, int& nextRow,
               QString& error)
{
    for (const TRow& row : rows) {
        const QStringList texts = RowTexts(row, columns);
        for (int column = 0; column < texts.size(); ++column) {
            if (!texts[column].isEmpty() && !workbook.Write(nextRow, column, texts[column], error))
                return false;
        }
        ++nextRow;
    }
    return true;
}

// ---- OpenDocument text --------------------------------------------------------------------------

QTextCharFormat CharFormat(const TPageItem& item)
{
    // Items without a family fall back to DefaultReportFont.
    QTextCharFormat format;
    const QString family = item.Font.Family.isEmpty() ? DefaultReportFont : item.Font.Family;
    format.setFontFamilies({family});
    // Qt's ODF writer still reads the family from the single-name property.
    format.setProperty(QTextFormat::FontFamily, family);
    format.setFontPointSize(item.Font.Size);
    format.setFontWeight(item.Font.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(item.Font.Italic);
    format.setFontUnderline(item.Font.Underline);
    // Error items print red whatever their own colour.
    format.setForeground(item.IsError ? QColor(Qt::red) : item.TextColor);
    return format;
}

// Document pixels are 1/96 inch.
double DocumentPixels(double mm)
{
    // Example: 25.4 mm is 96 pixels.
    return mm * 96 / MmPerInch;
}

void InsertPicture(QTextDocument& document, QTextCursor& cursor, const TPageItem& item)
{
    // The name comes from the picture's cache key, so the same picture used twice shares one
    // resource.
    const QString name = QStringLiteral("picture%1.png").arg(item.Picture.cacheKey());
    document.addResource(QTextDocument::ImageResource, QUrl(name), item.Picture);
    // The picture is fitted into the item's rectangle while keeping its aspect. Example: 400 × 200
    // pixels in a 50 × 40 mm rectangle becomes 50 × 25 mm, or about 189 × 94.5 document pixels.
    const QSizeF size = QSizeF(item.Picture.size()).scaled(item.Rect.size(), Qt::KeepAspectRatio);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(DocumentPixels(size.width()));
    format.setHeight(DocumentPixels(size.height()));
    cursor.insertImage(format);
}

// Several items can land in one cell, so each is appended at the cell's end.
void FillCell(QTextDocument& document, QTextTableCell cell, const TPageItem& item)
{
    QTextCursor cursor = cell.lastCursorPosition();
    // A block's length counts its closing separator, so a length above 1 means the cell already
    // holds content and needs a space first.
    if (cursor.block().length() > 1)
        cursor.insertText(QStringLiteral(" "));
    QTextBlockFormat block;
    // Only horizontal alignment applies to a block. When items share a cell, the last item's
    // alignment wins.
    block.setAlignment(Qt::Alignment(item.Alignment) & Qt::AlignHorizontal_Mask);
    cursor.setBlockFormat(block);
    if (item.ItemKind == TPageItemKind::Image)
        InsertPicture(document, cursor, item);
    else
        cursor.insertText(item.Text, CharFormat(item));
}

// Column widths are percentages of the full page width in proportion to the measured columns.
// Example: widths 30 and 90 mm give 25% and 75%. total is positive because callers pass at least
// one column, and each width is at least 1 mm.
QTextTableFormat TableFormat(const TColumns& columns, bool newPage)
{
    QTextTableFormat format;
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    double total = 0;
    for (int column = 0; column < columns.Count(); ++column)
        total += columns.WidthMm(column);
    QList<QTextLength> widths;
    for (int column = 0; column < columns.Count(); ++column)
        widths << QTextLength(QTextLength::PercentageLength, 100 * columns.WidthMm(column) / total);
    format.setColumnWidthConstraints(widths);
    // Every table after the first starts a new page, so the document's pages follow the report's.
    if (newPage)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

// Columns are worked out per page here, unlike the xlsx export, which uses one set for the whole
// report. A page with no text or pictures adds no table.
void AppendPageTable(QTextDocument& document, QTextCursor& cursor, const TReportPage& page, bool newPage)
{
    const QList<TRow> rows = RowsOf(page, true);
    if (rows.isEmpty())
        return;
    TColumns columns;
    columns.Add(rows);
    columns.Close();
    // Tables go at the document's end, so each page's table follows the previous one rather than
    // nesting in its last cell.
    cursor.movePosition(QTextCursor::End);
    QTextTable* table = cursor.insertTable(int(rows.size()), columns.Count(), TableFormat(columns, newPage));
    for (int row = 0; row < rows.size(); ++row) {
        for (const TPageItem* item : rows[row])
            FillCell(document, table->cellAt(row, columns.Of(*item)), *item);
    }
}

} // namespace

bool ExportPdf(const TPreparedReport& report, const QString& fileName, QString& error,
               const TExportProgress& progress)
{
    if (!HasPages(report, fileName, error))
        return false;
    QSaveFile file(fileName);
    if (!OpenTarget(file, error))
        return false;
    // The PDF is built in memory so MapRadicalsToIdeographs can work on the finished bytes before
    // anything reaches the target file.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(PdfDpi);
    writer.setTitle(report.Title);
    writer.setCreator(QStringLiteral("青禾人力资源管理系统"));
    // The first page's layout must be set before painting begins. Later pages set theirs before
    // newPage, so pages of different sizes keep their own size.
    writer.setPageLayout(PageLayout(report.Pages.first().Size));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = WriteError(fileName, QStringLiteral("无法开始写入 PDF."));
        return false;
    }
    const int total = int(report.Pages.size());
    for (int index = 0; index < total; ++index) {
        const TReportPage& page = report.Pages[index];
        if (index > 0) {
            writer.setPageLayout(PageLayout(page.Size));
            writer.newPage();
        }
        PaintPage(painter, page, PdfDpi);
        if (!Continue(progress, index + 1, total)) {
            painter.end();
            // The QSaveFile is discarded, so the target stays as it was.
            file.cancelWriting();
            error = CancelledText;
            return false;
        }
    }
    painter.end();
    MapRadicalsToIdeographs(pdf.buffer());
    // A short write counts as a failure, like a failed commit.
    if (file.write(pdf.data()) != pdf.data().size() || !file.commit()) {
        error = WriteError(fileName, file.errorString());
        return false;
    }
    return true;
}

// Example: "report.png" with three pages writes report_1.png, report_2.png and report_3.png in the
// same directory. The suffix is checked case-insensitively and kept as typed.
bool ExportImages(const TPreparedReport& report, const QString& fileName, double dotsPerInch,
                  QStringList& written, QString& error, const TExportProgress& progress)
{
    if (!HasPages(report, fileName, error))
        return false;
    const QFileInfo info(fileName);
    const QByteArray format = ImageFormat(info.suffix());
    if (format.isEmpty()) {
        error = WriteError(fileName, QStringLiteral("图片只能保存为 png 或 jpg 格式."));
        return false;
    }
    QStringList files;
    const int total = int(report.Pages.size());
    for (int index = 0; index < total; ++index) {
        const QString path = QDir(info.path())
                                 .filePath(QStringLiteral("%1_%2.%3")
                                               .arg(info.completeBaseName())
                                               .arg(index + 1)
                                               .arg(info.suffix()));
        if (!SaveImage(PageImage(report.Pages[index], dotsPerInch), path, format, error)) {
            RemoveFiles(files);
            return false;
        }
        files << path;
        if (!Continue(progress, index + 1, total)) {
            RemoveFiles(files);
            error = CancelledText;
            return false;
        }
    }
    // Paths are added to written only when every page was saved. On failure or cancellation the
    // pictures written so far are removed.
    written << files;
    return true;
}

bool ExportXlsx(const TPreparedReport& report, const QString& fileName, QString& error,
                const TExportProgress& progress)
{
    if (!HasPages(report, fileName, error))
        return false;
    QString loadError;
    const TXlsxWriterLibrary* library = LoadXlsxWriter(loadError);
    if (!library) {
        error = WriteError(fileName, QStringLiteral("无法加载 Excel 文件写入库 libxlsxwriter: ") + loadError);
        return false;
    }
    // One column set is built over all pages, so columns line up across the whole worksheet.
    QList<QList<TRow>> pages;
    TColumns columns;
    for (const TReportPage& page : report.Pages) {
        pages << RowsOf(page, false);
        columns.Add(pages.last());
    }
    columns.Close();
    // The column limit is checked before the workbook is opened, so a report that is too wide
    // creates no temporary file.
    if (columns.Count() > LXW_COL_MAX) {
        error = WriteError(fileName, QStringLiteral("Excel 工作表最多容纳 %1 列.").arg(LXW_COL_MAX));
        return false;
    }

    TReportWorkbook workbook(*library, fileName);
    if (!workbook.Open(error))
        return false;
    for (int column = 0; column < columns.Count(); ++column) {
        if (!workbook.SetColumnWidth(column, columns.WidthMm(column), error))
            return false;
    }
    int nextRow = 0;
    const int total = int(pages.size());
    for (int index = 0; index < total; ++index) {
        // The row limit is checked a page at a time before that page's rows are written. An early
        // return destroys the workbook together with its temporary file.
        if (nextRow + pages[index].size() > LXW_ROW_MAX) {
            error = WriteError(fileName, QStringLiteral("Excel 工作表最多容纳 %1 行.").arg(LXW_ROW_MAX));
            return false;
        }
        if (!WriteRows(workbook, pages[index], columns, nextRow, error))
            return false;
        if (!Continue(progress, index + 1, total)) {
            error = CancelledText;
            return false;
        }
    }
    return workbook.Commit(error);
}

bool ExportOdt(const TPreparedReport& report, const QString& fileName, QString& error,
               const TExportProgress& progress)
{
    if (!HasPages(report, fileName, error))
        return false;
    QSaveFile file(fileName);
    if (!OpenTarget(file, error))
        return false;
    QTextDocument document;
    document.setMetaInformation(QTextDocument::DocumentTitle, report.Title);
    QTextCursor cursor(&document);
    const int total = int(report.Pages.size());
    for (int index = 0; index < total; ++index) {
        AppendPageTable(document, cursor, report.Pages[index], index > 0);
        if (!Continue(progress, index + 1, total)) {
            file.cancelWriting();
            error = CancelledText;
            return false;
        }
    }
    // The ODF writer closes its device when done, which a QSaveFile does not allow.
    QBuffer odt;
    // The buffer is filled by the writer and then copied into the QSaveFile, which is committed
    // only after the copy succeeds.
    QTextDocumentWriter writer(&odt, "ODF");
    if (!writer.write(&document)) {
        error = WriteError(fileName, QStringLiteral("无法生成 OpenDocument 文档."));
        return false;
    }
    if (file.write(odt.data()) != odt.data().size() || !file.commit()) {
        error = WriteError(fileName, file.errorString());
        return false;
    }
    return true;
}
