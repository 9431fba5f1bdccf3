/*
 * Tests the table export functions: delimited text, HTML and XLSX writing, building an export
 * table from a filtered and sorted data set, and the replaceable desktop opener. Helpers build a
 * TExportTable from fixed cells, read written files back as bytes, and take an XLSX apart with
 * QuaZip and QXmlStreamReader so its cells, styles and number formats can be compared. Each test
 * runs in a fresh temporary directory made by init(), so a listing of that directory also shows
 * whether a writer left any other file behind.
 */
#include "DataSet.h"
#include "DesktopOpener.h"
#include "TableExport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>
#include <stdexcept>

using TCells = QList<QStringList>;

namespace {

// RowCount comes from rows, and Text indexes the captured copy without bounds checks, so a test
// that raises RowCount beyond rows must supply its own Text.
TExportTable TableOf(const QStringList& captions, const TCells& rows)
{
    TExportTable table;
    table.Captions = captions;
    table.RowCount = int(rows.size());
    table.Text = [rows](int row, int column) { return rows[row][column]; };
    return table;
}

// An unopenable file yields the marker "<missing>" rather than an empty array, so a comparison
// against expected contents fails and shows why.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// QVERIFY inside a void helper returns from the helper and records the failure; the calling test
// goes on running.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns an empty array when the archive or the entry cannot be opened, so callers get no
// contents instead of an exception.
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

// "_x0001_" is how a workbook keeps a control character.
QString DecodeExcelEscapes(QString text)
{
    // Each pass replaces the first remaining escape with the character of that hex code and
    // searches again from the start; "a_x0001_b" becomes "a", U+0001, "b".
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QRegularExpressionMatch match;
    while ((match = escape.match(text)).hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(),
                     QChar(match.captured(1).toUShort(nullptr, 16)));
    return text;
}

// Cell reference "AB12" as 0-based column and row.
QPoint CellPosition(QStringView ref)
{
    // Letters are read as base-26 digits with A as 1: for "AB12", A gives 1, B gives 1*26+2 = 28,
    // so the result is column 27 and row 11. Only uppercase letters give correct columns.
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        column = column * 26 + (ref[i].unicode() - u'A' + 1);
    return QPoint(column - 1, ref.mid(i).toInt() - 1);
}

struct TSheet
{
    TCells Cells;
    QStringList Styles; // the style index of every cell, in order
};

// The texts of sheet1 (inline or shared strings) laid out as rows of cells.
TSheet ReadSheet(const QString& path)
{
    // Shared strings are read first because a cell of type "s" holds an index into this list; if
    // the entry is absent the list stays empty.
    QStringList shared;
    QXmlStreamReader sharedXml(ZipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!sharedXml.atEnd()) {
        sharedXml.readNext();
        // IncludeChildElements joins the text of all runs inside an <si>, so rich text reads back
        // as one string.
        if (sharedXml.isStartElement() && sharedXml.name() == u"si")
            shared << sharedXml.readElementText(QXmlStreamReader::IncludeChildElements);
    }

    TSheet sheet;
    QXmlStreamReader xml(ZipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // cell and type keep the last <c> element seen, so the <is> or <v> that follows is stored in
    // that cell.
    QPoint cell;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"c") {
            cell = CellPosition(xml.attributes().value(QLatin1StringView("r")));
            type = xml.attributes().value(QLatin1StringView("t")).toString();
            sheet.Styles << xml.attributes().value(QLatin1StringView("s")).toString();
            // Rows and then columns are padded with empty strings up to the cell's position, so a
            // cell at C2 makes row 1 three entries long and skipped cells read back as empty.
            while (sheet.Cells.size() <= cell.y())
                sheet.Cells << QStringList();
            while (sheet.Cells[cell.y()].size() <= cell.x())
                sheet.Cells[cell.y()] << QString();
        } else if (xml.name() == u"is" || (xml.name() == u"v" && type == u"s")) {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            sheet.Cells[cell.y()][cell.x()] =
                DecodeExcelEscapes(type == u"s" ? shared.value(text.toInt()) : text);
        }
    }
    // On an XML error the whole sheet becomes one cell with the error text, so the caller's
    // QCOMPARE prints it.
    if (xml.hasError())
        sheet.Cells = {{QStringLiteral("XML error: ") + xml.errorString()}};
    return sheet;
}

// The number format code of every cell style of the workbook.
QStringList CellFormats(const QString& path)
{
    // The map starts with ids 0 and 49 mapped as shown; each numFmt element adds or overrides an
    // id.
    QHash<QString, QString> codes{{QStringLiteral("0"), QStringLiteral("General")},
                                  {QStringLiteral("49"), QStringLiteral("@")}};
    QStringList formats;
    QXmlStreamReader xml(ZipEntry(path, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const QXmlStreamAttributes attributes = xml.attributes();
        // The flag is set at the start tag of cellXfs and cleared at its end tag, so only xf
        // elements inside cellXfs are counted, and an xf's position in the list is the style index
        // a cell's "s" attribute refers to.
        if (xml.name() == u"cellXfs")
            inCellXfs = xml.isStartElement();
        else if (xml.isStartElement() && xml.name() == u"numFmt")
            codes.insert(attributes.value(QLatin1StringView("numFmtId")).toString(),
                         attributes.value(QLatin1StringView("formatCode")).toString());
        else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf")
            formats << codes.value(attributes.value(QLatin1StringView("numFmtId")).toString());
    }
    return formats;
}

QStringList EntriesOf(const QString& dir)
{
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot still
    // shows up.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestTableExport : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void delimitedValues_data();
    void delimitedValues();
    void exportTableFollowsFilterAndSort();
    void htmlOfEmptySetHasHeaderOnly();
    void htmlEscapesCells();
    void xlsxReadsBack();
    void xlsxKeepsCellsWithinExcelLimits();
    void unwritablePathNamesTheFile_data();
    void unwritablePathNamesTheFile();
    void failedExportKeepsOldFile_data();
    void failedExportKeepsOldFile();
    void openerCanBeReplaced();

private:
    QString FilePath(const QString& name) const { return FDir->filePath(name); }

    std::unique_ptr<QTemporaryDir> FDir;
};

void TestTableExport::init()
{
    // Replacing the pointer deletes the previous directory with its files; init runs before every
    // test function and data row.
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

// The rows cover the quoting rules: a field holding the delimiter, a quote or a line break is
// quoted, quotes are doubled, surrounding spaces are kept, and a comma is left bare in tab output.
// Every expected line ends with the delimiter after its last field.
void TestTableExport::delimitedValues_data()
{
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("line");

    const QChar comma(u',');
    const QChar tab(u'\t');
    QTest::newRow("plain") << comma << QStringList{QStringLiteral("张三"), QStringLiteral("30")}
                           << QByteArray("\xe5\xbc\xa0\xe4\xb8\x89,30,");
    QTest::newRow("comma") << comma << QStringList{QStringLiteral("a,b"), QStringLiteral("c")}
                           << QByteArray("\"a,b\",c,");
    QTest::newRow("quote") << comma << QStringList{QStringLiteral("say \"hi\""), QString()}
                           << QByteArray("\"say \"\"hi\"\"\",,");
    QTest::newRow("line break") << comma << QStringList{QStringLiteral("a\r\nb"), QStringLiteral("x")}
                                << QByteArray("\"a\r\nb\",x,");
    QTest::newRow("spaces kept") << comma << QStringList{QStringLiteral(" a "), QStringLiteral("b ")}
                                 << QByteArray(" a ,b ,");
    QTest::newRow("comma in tab text")
        << tab << QStringList{QStringLiteral("a,b"), QStringLiteral("c")} << QByteArray("a,b\tc\t");
    QTest::newRow("tab in tab text") << tab << QStringList{QStringLiteral("a\tb"), QStringLiteral("c")}
                                     << QByteArray("\"a\tb\"\tc\t");
}

void TestTableExport::delimitedValues()
{
    QFETCH(QChar, delimiter);
    QFETCH(QStringList, values);
    QFETCH(QByteArray, line);

    const QString path = FilePath(QStringLiteral("out.csv"));
    WriteDelimited(path, TableOf({QStringLiteral("姓名"), QStringLiteral("年龄")}, {values}), delimiter);

    const QByteArray header = QStringLiteral("姓名%1年龄%1").arg(delimiter).toUtf8();
    // The expected file is the UTF-8 byte order mark, the caption line, CRLF, the data line and a
    // closing CRLF.
    QCOMPARE(ReadFile(path), QByteArray("\xef\xbb\xbf") + header + "\r\n" + line + "\r\n");
}

void TestTableExport::exportTableFollowsFilterAndSort()
{
    TDataSet people;
    people.AddField(TFieldType::Text, QStringLiteral("Name"), 20, true, QStringLiteral("姓名"));
    people.AddField(TFieldType::Integer, QStringLiteral("Age"));
    people.AddField(TFieldType::DateTime, QStringLiteral("Joined"), 0, true, QStringLiteral("入职日期"));
    people.AddField(TFieldType::Float, QStringLiteral("Wage"), 0, true, QStringLiteral("工资"));
    people.Open();
    const auto add = [&](const QString& name, const QVariant& age, const QDate& joined, double wage) {
        people.Append();
        people.FieldByName(QStringLiteral("Name")).SetAsString(name);
        people.FieldByName(QStringLiteral("Age")).SetValue(age);
        people.FieldByName(QStringLiteral("Joined")).SetAsDate(joined);
        people.FieldByName(QStringLiteral("Wage")).SetAsFloat(wage);
        people.Post();
    };
    add(QStringLiteral("张三"), 30, QDate(2020, 3, 1), 4500.5);
    add(QStringLiteral("李四"), QVariant(), QDate(2019, 12, 31), 3000);
    add(QStringLiteral("王五"), 51, QDate(2001, 1, 2), 0.1);
    // The filter drops the third person and sorting on Joined puts the 2019 row before the 2020
    // row, so two rows remain in that order.
    people.SetFilter(QStringLiteral("Name <> '王五'"));
    people.SetFiltered(true);
    people.SetSort(QStringLiteral("Joined"));
    people.First();

    // Column order {3, 0, 1, 2} selects Wage, Name, Age, Joined; Age was added without a label, so
    // its caption is the field name.
    const TExportTable table = ExportTableOf(people, {3, 0, 1, 2});

    QCOMPARE(table.Captions, QStringList({QStringLiteral("工资"), QStringLiteral("姓名"),
                                          QStringLiteral("Age"), QStringLiteral("入职日期")}));
    QCOMPARE(table.RowCount, 2);
    QStringList texts;
    for (int row = 0; row < table.RowCount; ++row) {
        for (int column = 0; column < table.Captions.size(); ++column)
            texts << table.Text(row, column);
    }
    // The null age exports as an empty string, dates as yyyy-MM-dd and 3000.0 without decimals.
    QCOMPARE(texts,
             QStringList({QStringLiteral("3000"), QStringLiteral("李四"), QString(),
                          QStringLiteral("2019-12-31"), QStringLiteral("4500.5"), QStringLiteral("张三"),
                          QStringLiteral("30"), QStringLiteral("2020-03-01")}));
    // After the export the cursor must still be on the first record.
    QCOMPARE(people.RecNo(), 1);
}

void TestTableExport::htmlOfEmptySetHasHeaderOnly()
{
    const QString path = FilePath(QStringLiteral("empty.html"));
    // With no rows only the caption row is written; each caption is HTML-escaped and every cell
    // ends with &nbsp;.
    WriteHtml(path, TableOf({QStringLiteral("<&>"), QStringLiteral("部门")}, {}));

    QCOMPARE(QString::fromUtf8(ReadFile(path)),
             QStringLiteral("<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title></title>\r\n</head>\r\n"
                            "<body>\r\n<table>\r\n<tr>\r\n<td nowrap>&lt;&amp;&gt;&nbsp;</td>\r\n"
                            "<td nowrap>部门&nbsp;</td>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n"));
}

void TestTableExport::htmlEscapesCells()
{
    const QString path = FilePath(QStringLiteral("rows.html"));
    // Text that already holds "&amp;" is escaped again to "&amp;amp;", quotes stay as they are,
    // and an empty cell becomes a lone &nbsp;.
    WriteHtml(path, TableOf({QStringLiteral("A")}, {{QStringLiteral("x<b>&amp;\"y\"")}, {QString()}}));

    const QString html = QString::fromUtf8(ReadFile(path));
    QVERIFY(html.contains(QStringLiteral("</tr>\r\n<tr>\r\n<td nowrap>x&lt;b&gt;&amp;amp;\"y\"&nbsp;</td>\r\n"
                                         "</tr>\r\n<tr>\r\n<td nowrap>&nbsp;</td>\r\n</tr>\r\n</table>")));
}

void TestTableExport::xlsxReadsBack()
{
    const QStringList captions{QStringLiteral("姓名"), QStringLiteral("年龄"), QStringLiteral("备注 <&>")};
    // The values include ones a spreadsheet would read as a number or a date ("030", "1e5",
    // "2020-03-01"), surrounding spaces, a line break and a control character; all must read back
    // as the same text.
    const TCells rows{
        {QStringLiteral("张三"), QStringLiteral("030"), QStringLiteral("2020-03-01")},
        {QStringLiteral("李四"), QString(), QStringLiteral(" 前后空格 ")},
        {QStringLiteral("O'Brien \"x\""), QStringLiteral("1e5"), QStringLiteral("行一\r\n行二\x01")},
    };
    const QString path = FilePath(QStringLiteral("people.xlsx"));
    WriteXlsx(path, TableOf(captions, rows));

    const TSheet sheet = ReadSheet(path);
    // Row 0 of the sheet holds the captions, followed by the data rows.
    QCOMPARE(sheet.Cells, TCells{captions} + rows);
    const QStringList formats = CellFormats(path);
    for (const QString& style : sheet.Styles)
        QCOMPARE(formats.value(style.toInt()), QStringLiteral("@"));
    QVERIFY(ZipEntry(path, QStringLiteral("xl/workbook.xml")).contains("<sheet name=\"Sheet1\""));
    // Only the workbook itself may remain in the directory.
    QCOMPARE(EntriesOf(FDir->path()), QStringList{QStringLiteral("people.xlsx")});
}

void TestTableExport::xlsxKeepsCellsWithinExcelLimits()
{
    const QString path = FilePath(QStringLiteral("long.xlsx"));
    WriteXlsx(path, TableOf({QStringLiteral("A")}, {{QString(40000, u'长')}}));
    // The 40000-character cell reads back cut to 32767 characters; row 1 is the first data row.
    QCOMPARE(ReadSheet(path).Cells.value(1).value(0), QString(32767, u'长'));

    TExportTable tooManyRows = TableOf({QStringLiteral("A")}, {});
    // 1048576 data rows plus the caption row exceed the sheet's row limit, so WriteXlsx must throw
    // EExportError and create no file.
    tooManyRows.RowCount = 1048576;
    QVERIFY_THROWS_EXCEPTION(EExportError, WriteXlsx(FilePath(QStringLiteral("big.xlsx")), tooManyRows));
    QVERIFY(!QFile::exists(FilePath(QStringLiteral("big.xlsx"))));
}

void TestTableExport::unwritablePathNamesTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("xlsx") << QStringLiteral("out.xlsx");
    QTest::newRow("html") << QStringLiteral("out.html");
    QTest::newRow("csv") << QStringLiteral("out.csv");
}

void TestTableExport::unwritablePathNamesTheFile()
{
    QFETCH(QString, name);
    // The parent folder does not exist, so opening the output must fail for each of the three
    // formats.
    const QString path = FilePath(QStringLiteral("no such folder/") + name);
    const TExportTable table = TableOf({QStringLiteral("A")}, {{QStringLiteral("1")}});
    try {
        if (name.endsWith(QStringLiteral(".xlsx")))
            WriteXlsx(path, table);
        else if (name.endsWith(QStringLiteral(".html")))
            WriteHtml(path, table);
        else
            WriteDelimited(path, table, u',');
        QFAIL("no error raised");
    } catch (const EExportError& e) {
        // The message must start with the fixed prefix followed by the path in native separators;
        // QVERIFY2 prints the message on failure.
        QVERIFY2(e.Message().startsWith(QStringLiteral("无法写入文件 ") + QDir::toNativeSeparators(path)),
                 qPrintable(e.Message()));
    }
}

void TestTableExport::failedExportKeepsOldFile_data()
{
    // Uses the same three file names as the unwritable-path test.
    unwritablePathNamesTheFile_data();
}

// A failure in the middle (here a cell source that throws) leaves the previous file as it was and no
// temporary file behind.
void TestTableExport::failedExportKeepsOldFile()
{
    QFETCH(QString, name);
    const QString path = FilePath(name);
    WriteFile(path, "old contents");
    TExportTable table = TableOf({QStringLiteral("A")}, {});
    table.RowCount = 100;
    // Row 50 of 100 throws partway through writing; the exception is expected to pass through as
    // std::runtime_error rather than as EExportError.
    table.Text = [](int row, int) {
        if (row == 50)
            throw std::runtime_error("source failed");
        return QString::number(row);
    };

    // The lambda is called at once so the macro gets one expression that chooses the writer by
    // extension.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, [&] {
        if (name.endsWith(QStringLiteral(".xlsx")))
            WriteXlsx(path, table);
        else if (name.endsWith(QStringLiteral(".html")))
            WriteHtml(path, table);
        else
            WriteDelimited(path, table, u',');
    }());
    QCOMPARE(ReadFile(path), QByteArray("old contents"));
    // Only the original file may remain, with no temporary file next to it.
    QCOMPARE(EntriesOf(FDir->path()), QStringList{name});
}

void TestTableExport::openerCanBeReplaced()
{
    QStringList opened;
    // The replacement opener records each path and reports success only for .csv, so
    // OpenWithDesktop must return what the opener returns.
    SetDesktopOpener([&](const QUrl& url) {
        const QString path = url.toLocalFile();
        opened << path;
        return path.endsWith(QStringLiteral(".csv"));
    });
    QVERIFY(OpenWithDesktop(FilePath(QStringLiteral("a.csv"))));
    QVERIFY(!OpenWithDesktop(FilePath(QStringLiteral("b.html"))));
    // The opener captures the local list by reference, so it is removed before QCOMPARE, which
    // returns early on failure.
    SetDesktopOpener(nullptr);
    QCOMPARE(opened, QStringList({FilePath(QStringLiteral("a.csv")), FilePath(QStringLiteral("b.html"))}));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, so these tests use no widgets.
QTEST_GUILESS_MAIN(TestTableExport)
#include "tst_TableExport.moc"
