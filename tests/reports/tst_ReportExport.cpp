/*
 * Checks the report exporters against a fixed two-page report. PaintPage is drawn into images and
 * probed pixel by pixel. PDFs are inspected with the external pdfinfo, pdftotext and pdffonts
 * tools. XLSX and ODT files are opened with QuaZip and their XML parsed. Image export, cleanup
 * after failure and barcode generation are judged by file names, sizes and colours. Most tests
 * write into the fixture's FDir, while failureLeavesNoFile uses a temporary folder of its own.
 */
#include "Barcode.h"
#include "ReportExport.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

using TCells = QList<QStringList>;

namespace {

// Sets only the rectangle and the text; the kind and all styling keep TPageItem's defaults.
TPageItem TextItem(const QRectF& rect, const QString& text)
{
    TPageItem item;
    item.Rect = rect;
    item.Text = text;
    return item;
}

// Sets only the kind and the rectangle, leaving Text empty; callers add Fill, LineWidth or Picture
// themselves.
TPageItem ShapeItem(TPageItemKind kind, const QRectF& rect)
{
    TPageItem item;
    item.ItemKind = kind;
    item.Rect = rect;
    return item;
}

// The picture is 40 by 20 pixels, a 2:1 aspect that the letterbox rows of paintsItems depend on.
QImage RedPicture()
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

// Two pages, the second one landscape: a title, a small table, a line, a rectangle and a picture.
TPreparedReport TwoPages()
{
    TPreparedReport report;
    report.Title = QStringLiteral("员工名册");
    TReportPage first;
    first.Size = QSizeF(210, 297);
    // The 张三 cell sits at x 10.4, y 38.5 while its row mate sits at y 38. xlsxCellsByPosition
    // still expects both in one row, with 张三 in the same column as 姓名. So small offsets must not
    // open new rows or columns.
    first.Items << TextItem(QRectF(10, 10, 120, 8), QStringLiteral("青禾人力资源 员工名册"))
                << TextItem(QRectF(10, 30, 50, 8), QStringLiteral("姓名"))
                << TextItem(QRectF(60, 30, 40, 8), QStringLiteral("工资"))
                << TextItem(QRectF(10.4, 38.5, 50, 8), QStringLiteral("张三"))
                << TextItem(QRectF(60, 38, 40, 8), QStringLiteral("1234.50"))
                << ShapeItem(TPageItemKind::Line, QRectF(10, 50, 90, 0))
                << ShapeItem(TPageItemKind::Rectangle, QRectF(10, 60, 40, 20));
    TPageItem picture = ShapeItem(TPageItemKind::Image, QRectF(60, 60, 40, 20));
    picture.Picture = RedPicture();
    first.Items << picture;
    TReportPage second;
    // 297 by 210 mm makes this page landscape. pdfinfo and imagesOnePerPage both expect it the
    // other way round from page one.
    second.Size = QSizeF(297, 210);
    second.Items << TextItem(QRectF(10, 10, 120, 8), QStringLiteral("第二页 合计"))
                 << TextItem(QRectF(10, 30, 50, 8), QStringLiteral("李四"))
                 << TextItem(QRectF(60, 30, 40, 8), QStringLiteral("88"));
    report.Pages << first << second;
    return report;
}

// Returns stdout on success. If the program fails to start, exceeds waitForFinished's default 30 s
// or exits nonzero, it returns a marker text carrying stderr instead. The regex checks that follow
// then fail and print that text.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns an empty array when the archive cannot be opened, or when the entry is absent or
// unreadable. Callers' comparisons then fail instead of throwing.
QByteArray ZipEntry(const QString& path, const QString& entry)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(entry))
        return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Converts a reference such as "B3" to a zero-based (column, row) pair. Letters are read as
// base-26 digits with A = 1, and the rest as the row number. "B3" gives column 2 and row 3, so
// QPoint(1, 2). "AA1" gives 1 * 26 + 1 = 27, so QPoint(26, 0). Only uppercase ASCII letters map
// correctly.
QPoint CellPosition(QStringView ref)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        column = column * 26 + (ref[i].unicode() - u'A' + 1);
    return QPoint(column - 1, ref.mid(i).toInt() - 1);
}

// The texts of sheet1 (inline or shared strings) as rows of cells.
TCells ReadSheet(const QString& path)
{
    // Shared strings are collected first, in document order, so that a cell of type s can index
    // into them by its value.
    QStringList shared;
    // If the entry is missing, the reader gets empty data and the loop ends at once, leaving
    // shared empty.
    QXmlStreamReader sharedXml(ZipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!sharedXml.atEnd()) {
        sharedXml.readNext();
        if (sharedXml.isStartElement() && sharedXml.name() == u"si")
            shared << sharedXml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    TCells cells;
    QXmlStreamReader xml(ZipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // cell and type carry over from the latest <c> element to the <is> or <v> element nested
    // inside it.
    QPoint cell;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"c") {
            cell = CellPosition(xml.attributes().value(QLatin1StringView("r")));
            type = xml.attributes().value(QLatin1StringView("t")).toString();
            // Rows and columns are padded with empty entries up to this cell. A cell written in
            // the wrong place therefore shows up as a gap that the comparison with the expected
            // rows catches.
            while (cells.size() <= cell.y())
                cells << QStringList();
            while (cells[cell.y()].size() <= cell.x())
                cells[cell.y()] << QString();
        } else if (xml.name() == u"is" || (xml.name() == u"v" && type == u"s")) {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // QList::value returns an empty string for an index out of range instead of asserting.
            cells[cell.y()][cell.x()] = type == u"s" ? shared.value(text.toInt()) : text;
        }
    }
    return cells;
}

// Dispatches on the format name. Any name other than pdf, xlsx or odt, such as png, goes to image
// export at 72 dots per inch, and the list of written files is discarded.
bool Export(const QString& format, const TPreparedReport& report, const QString& fileName, QString& error,
            const TExportProgress& progress = {})
{
    if (format == u"pdf")
        return ExportPdf(report, fileName, error, progress);
    if (format == u"xlsx")
        return ExportXlsx(report, fileName, error, progress);
    if (format == u"odt")
        return ExportOdt(report, fileName, error, progress);
    QStringList written;
    return ExportImages(report, fileName, 72, written, error, progress);
}

// With black set, looks for any pixel darker than grey level 128; otherwise for any pixel at 128
// or lighter. Returns on the first match.
bool HasColour(const QImage& image, bool black)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((qGray(image.pixel(x, y)) < 128) == black)
                return true;
        }
    }
    return false;
}

} // namespace

// FDir lives as long as the test object, so files from earlier slots stay in it. init fails each
// slot if the folder could not be created.
class TReportExportTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(FDir.isValid()); }
    void paintsItems_data();
    void paintsItems();
    void textTooWideIsClipped();
    void wrappedTextNeedsMoreHeight();
    void pdfHasPagesAndSearchableChinese();
    void imagesOnePerPage_data();
    void imagesOnePerPage();
    void xlsxCellsByPosition();
    void odtTablePerPage();
    void failureLeavesNoFile_data();
    void failureLeavesNoFile();
    void barcodes_data();
    void barcodes();

private:
    QTemporaryDir FDir;
};

// Probes are given in millimetres on a 30 by 30 mm page; paintsItems multiplies them by 10 to get
// pixels.
void TReportExportTest::paintsItems_data()
{
    QTest::addColumn<TPageItem>("item");
    QTest::addColumn<QPointF>("probe"); // mm
    QTest::addColumn<QColor>("expected");

    // Empty text with a fill tests the background on its own.
    TPageItem filled = TextItem(QRectF(5, 5, 20, 10), QString());
    filled.Fill = Qt::blue;
    QTest::newRow("fill") << filled << QPointF(15, 10) << QColor(Qt::blue);
    TPageItem framed = TextItem(QRectF(5, 5, 20, 10), QStringLiteral("框"));
    // Only the bottom edge is framed. The probe at y 15 lies on that edge (5 + 10) and must be
    // black, while x 5, on the unframed left edge, must stay white.
    framed.Frame.Bottom = true;
    framed.Frame.Width = 1;
    QTest::newRow("frame bottom") << framed << QPointF(15, 15) << QColor(Qt::black);
    QTest::newRow("frame absent") << framed << QPointF(5, 10) << QColor(Qt::white);
    // The line runs along the diagonal from (5, 5) to (25, 25), so the probe at (15, 15) lies on
    // it.
    TPageItem line = ShapeItem(TPageItemKind::Line, QRectF(5, 5, 20, 20));
    line.LineWidth = 1;
    QTest::newRow("diagonal line") << line << QPointF(15, 15) << QColor(Qt::black);
    TPageItem rect = ShapeItem(TPageItemKind::Rectangle, QRectF(5, 5, 20, 10));
    rect.Fill = Qt::green;
    rect.LineWidth = 1;
    // x 5 is the rectangle's left edge, so the outline must cover the green fill there.
    QTest::newRow("rectangle edge") << rect << QPointF(5, 10) << QColor(Qt::black);
    QTest::newRow("rectangle inside") << rect << QPointF(15, 10) << QColor(Qt::green);
    // A 2:1 picture in a square keeps its shape: centred, white above and below.
    TPageItem picture = ShapeItem(TPageItemKind::Image, QRectF(5, 5, 20, 20));
    picture.Picture = RedPicture();
    // A 40 by 20 picture in a 20 by 20 mm square scales to 20 by 10 mm, centred from y 10 to y 20.
    // y 15 is therefore red, and y 7 falls in the white band above.
    QTest::newRow("picture centre") << picture << QPointF(15, 15) << QColor(Qt::red);
    QTest::newRow("picture letterbox") << picture << QPointF(15, 7) << QColor(Qt::white);
}

// Painted at 10 dots a millimetre, the probe's pixel has the colour the item puts there.
void TReportExportTest::paintsItems()
{
    QFETCH(TPageItem, item);
    QFETCH(QPointF, probe);
    QFETCH(QColor, expected);
    TReportPage page;
    page.Size = QSizeF(30, 30);
    page.Items << item;
    // 300 pixels over 30 mm is 10 pixels per millimetre. That matches the 254 dots per inch passed
    // to PaintPage, since 254 / 25.4 = 10.
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page, 254);
    painter.end();
    // A probe at (15, 7) mm becomes pixel (150, 70).
    QCOMPARE(image.pixelColor((probe * 10).toPoint()), expected);
}

// A line wider than its cell shows only what fits; the cell to its right stays clean.
void TReportExportTest::textTooWideIsClipped()
{
    TReportPage page;
    page.Size = QSizeF(60, 20);
    // At 10 pixels per millimetre, the 15 by 10 mm cell covers pixels 50 to 200 across and 50 to
    // 150 down.
    page.Items << TextItem(QRectF(5, 5, 15, 10), QStringLiteral("青禾人力资源管理系统"));
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page, 254);
    painter.end();
    // The first copy is exactly the cell, which must hold ink. Everything from x 200 rightwards
    // must have none.
    QVERIFY(HasColour(image.copy(50, 50, 150, 100), true));
    QVERIFY(!HasColour(image.copy(200, 0, 400, 200), true));
}

void TReportExportTest::wrappedTextNeedsMoreHeight()
{
    const QString text = QStringLiteral("青禾人力资源管理系统打印的工资条与单据");
    const TFontSpec font;
    // Width 200 fits the whole line, so the wrap flag must not change the height. At width 20,
    // wrapping must take at least three lines' height.
    const double oneLine = TextHeight(text, font, 200, false);
    QVERIFY(oneLine > 3);
    QCOMPARE(TextHeight(text, font, 200, true), oneLine);
    QVERIFY(TextHeight(text, font, 20, true) >= 3 * oneLine);
}

void TReportExportTest::pdfHasPagesAndSearchableChinese()
{
    const QString path = FDir.filePath(QStringLiteral("名册.pdf"));
    QString error;
    QList<int> progress;
    // The callback records each (done, total) pair and returns true so that export continues.
    QVERIFY2(ExportPdf(TwoPages(), path, error,
                       [&](int done, int total) {
                           progress << done << total;
                           return true;
                       }),
             qPrintable(error));
    // {1, 2, 2, 2} means one call per page, each carrying the page count of 2.
    QCOMPARE(progress, QList<int>({1, 2, 2, 2}));
    // 210 by 297 mm is 595.28 by 841.89 points, so the pattern accepts 841 or 842 and any decimals
    // after 595.
    const QString info = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-l"), QStringLiteral("2"), path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+595(\\.\\d+)? x 84[12]"))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page\\s+2 size:\\s+84[12](\\.\\d+)? x 595"))),
             qPrintable(info));
    const QString text = Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    for (const QString& expected : {QStringLiteral("青禾人力资源 员工名册"), QStringLiteral("张三"),
                                    QStringLiteral("1234.50"), QStringLiteral("第二页 合计")})
        QVERIFY2(text.contains(expected), qPrintable(text));
    // Every font the text uses travels inside the file.
    const QStringList fonts = Run(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts)
        QVERIFY2(font.contains(QRegularExpression(QStringLiteral("\\byes\\b"))), qPrintable(font));
}

void TReportExportTest::imagesOnePerPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << QStringLiteral("页.png") << QByteArray("png");
    QTest::newRow("jpeg") << QStringLiteral("页.jpeg") << QByteArray("jpeg");
}

void TReportExportTest::imagesOnePerPage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QStringList written;
    QString error;
    // At 72 dots per inch, A4 is 595 by 842 pixels: 210 / 25.4 * 72 = 595.3 and 297 / 25.4 * 72 =
    // 841.9.
    QVERIFY2(ExportImages(TwoPages(), FDir.filePath(name), 72, written, error), qPrintable(error));
    const QString suffix = QFileInfo(name).suffix();
    // Each page gets its own file, with _n inserted before the suffix: "页.png" becomes "页_1.png"
    // and "页_2.png".
    QCOMPARE(written, QStringList({FDir.filePath(QStringLiteral("页_1.") + suffix),
                                   FDir.filePath(QStringLiteral("页_2.") + suffix)}));
    const QList<QSize> sizes{QSize(595, 842), QSize(842, 595)};
    for (int page = 0; page < 2; ++page) {
        QImageReader reader(written[page]);
        // QImageReader::format reports the format detected in the file, so the content must match
        // the suffix.
        QCOMPARE(reader.format(), format);
        const QImage image = reader.read();
        QCOMPARE(image.size(), sizes[page]);
        QVERIFY(HasColour(image, true));
    }
}

void TReportExportTest::xlsxCellsByPosition()
{
    const QString path = FDir.filePath(QStringLiteral("名册.xlsx"));
    QString error;
    QVERIFY2(ExportXlsx(TwoPages(), path, error), qPrintable(error));
    const TCells expected{{QStringLiteral("青禾人力资源 员工名册")},
                          {QStringLiteral("姓名"), QStringLiteral("工资")},
                          {QStringLiteral("张三"), QStringLiteral("1234.50")},
                          {QStringLiteral("第二页 合计")},
                          {QStringLiteral("李四"), QStringLiteral("88")}};
    // Both pages land in sheet1 in page order, with page two's rows right after page one's. The
    // line, rectangle and picture must add no text cells.
    QCOMPARE(ReadSheet(path), expected);
}

void TReportExportTest::odtTablePerPage()
{
    const QString path = FDir.filePath(QStringLiteral("名册.odt"));
    QString error;
    QVERIFY2(ExportOdt(TwoPages(), path, error), qPrintable(error));
    // The mimetype entry must hold exactly this string, with nothing trailing.
    QCOMPARE(ZipEntry(path, QStringLiteral("mimetype")),
             QByteArray("application/vnd.oasis.opendocument.text"));
    const QString content = QString::fromUtf8(ZipEntry(path, QStringLiteral("content.xml")));
    // The trailing space in the counted tag keeps table:table-row and similar elements from
    // matching, so 2 means one table per page.
    QCOMPARE(content.count(QStringLiteral("<table:table ")), 2);
    for (const QString& expected :
         {QStringLiteral("青禾人力资源 员工名册"), QStringLiteral("1234.50"), QStringLiteral("李四")})
        QVERIFY2(content.contains(expected), qPrintable(expected));
    // The picture travels inside the document.
    QVERIFY(content.contains(QStringLiteral("<draw:image")));
}

void TReportExportTest::failureLeavesNoFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("cancel");
    // Each format is tried twice, once into a missing folder and once with a callback that
    // cancels.
    for (const char* format : {"pdf", "png", "xlsx", "odt"}) {
        QTest::addRow("%s unwritable", format) << QString::fromLatin1(format) << false;
        QTest::addRow("%s cancelled", format) << QString::fromLatin1(format) << true;
    }
}

// A folder that does not exist cannot be written even by root; cancelling after the first page
// removes what was written.
void TReportExportTest::failureLeavesNoFile()
{
    QFETCH(QString, format);
    QFETCH(bool, cancel);
    const QTemporaryDir dir;
    // Unwritable rows target a subfolder that is never created, while cancelled rows write
    // straight into dir.
    const QString folder = cancel ? dir.path() : dir.filePath(QStringLiteral("缺少的文件夹"));
    const QString path = QDir(folder).filePath(QStringLiteral("名册.") + format);
    QString error;
    // As the PDF progress above shows, the first call reports done 1. done < 1 is then false, so
    // export stops after the first page.
    QVERIFY(!Export(format, TwoPages(), path, error, [](int done, int) { return done < 1; }));
    if (cancel)
        QCOMPARE(error, QStringLiteral("导出已取消."));
    else
        QVERIFY2(error.contains(QDir::toNativeSeparators(folder)) && error.contains(QStringLiteral("名册")),
                 qPrintable(error));
    // dir must end up empty, hidden entries included, so no partial or temporary file remains and
    // the missing folder was not created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TReportExportTest::barcodes_data()
{
    QTest::addColumn<TBarcodeKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem"); // empty: a picture is made

    // The 12-digit EAN row has no check digit, and the 13-digit rows differ only in their last
    // digit. The row names mark which of them is valid.
    QTest::newRow("code128") << TBarcodeKind::Code128 << QStringLiteral("QH-2024-0001") << QString();
    QTest::newRow("code128 chinese") << TBarcodeKind::Code128 << QStringLiteral("工号12")
                                     << QStringLiteral("汉字");
    QTest::newRow("ean13 without check")
        << TBarcodeKind::Ean13 << QStringLiteral("400638133393") << QString();
    QTest::newRow("ean13 with check") << TBarcodeKind::Ean13 << QStringLiteral("4006381333931") << QString();
    QTest::newRow("ean13 wrong check")
        << TBarcodeKind::Ean13 << QStringLiteral("4006381333932") << QStringLiteral("校验位");
    QTest::newRow("ean13 letters") << TBarcodeKind::Ean13 << QStringLiteral("40063813339A")
                                   << QStringLiteral("12 位或 13 位数字");
    QTest::newRow("ean13 short") << TBarcodeKind::Ean13 << QStringLiteral("4006381")
                                 << QStringLiteral("数字");
    QTest::newRow("qr chinese") << TBarcodeKind::QrCode << QStringLiteral("青禾人力资源 张三 工号0012")
                                << QString();
    QTest::newRow("empty") << TBarcodeKind::QrCode << QString() << QStringLiteral("为空");
}

void TReportExportTest::barcodes()
{
    QFETCH(TBarcodeKind, kind);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QString error;
    const QImage image = BarcodeImage(kind, text, error);
    // On failure the image must be null and the error must quote both the problem and the input.
    // For the empty row, containing the empty text is always true.
    if (!problem.isEmpty()) {
        QVERIFY(image.isNull());
        QVERIFY2(error.contains(problem) && error.contains(text), qPrintable(error));
        return;
    }
    QVERIFY2(!image.isNull(), qPrintable(error));
    QVERIFY(error.isEmpty());
    // A usable barcode needs both dark and light pixels.
    QVERIFY(HasColour(image, true));
    QVERIFY(HasColour(image, false));
}

QTEST_MAIN(TReportExportTest)
#include "tst_ReportExport.moc"
