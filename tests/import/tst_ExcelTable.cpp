/*
 * Tests TExcelTable, which opens xlsx, xls and csv files into header names plus a table of cell
 * texts, along with the free helpers that parse import dates, numbers and Excel serial dates. Xlsx
 * cases build a workbook with TXlsxWorkbook, close it, and reopen it through TExcelTable; csv and
 * broken-file cases write raw bytes so that encoding, quoting and damage are exact. Each test
 * calls SelectSheet after Open and before reading ColumnNames, Table or SheetRow. Broken files
 * must raise EImportError carrying a readable message, while a missing file only makes Open return
 * false.
 */
#include "CsvReader.h"
#include "ExcelTable.h"
#include "ImportError.h"
#include "XlsxWorkbook.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Collects a record's texts across every field of the selected sheet's table, in column order.
QStringList RowTexts(const TExcelTable& table, int row)
{
    QStringList texts;
    for (int c = 0; c < table.Table().FieldCount(); ++c)
        texts << table.Table().TextAt(c, row);
    return texts;
}

// Aborts the run when the file cannot be opened or the write comes up short, so no test ever reads
// a partial file.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Returns the EImportError message raised by Open or by selecting the first sheet, or an empty
// string when both succeed. value(0) yields an empty name instead of failing when there are no
// sheets.
QString OpenError(const QString& path)
{
    TExcelTable table;
    try {
        table.Open(path);
        table.SelectSheet(table.SheetNames().value(0));
    } catch (const EImportError& e) {
        return e.Message();
    }
    return {};
}

} // namespace

class TestExcelTable : public QObject
{
    Q_OBJECT

private slots:
    void importDates_data();
    void importDates();
    void importNumbers_data();
    void importNumbers();
    void xlsxCellKinds();
    void xlsxTitleMergesAndHiddenSheets();
    void xlsxDates1904();
    void csvEncodings_data();
    void csvEncodings();
    void csvQuotesAndSeparators();
    void xlsFixture();
    void brokenInput_data();
    void brokenInput();
    void missingFileOpensNothing();

private:
    // Shared by all tests, so each test uses its own file name or overwrites files deliberately.
    QTemporaryDir FDir;
};

// All accepted forms give 2013-03-05 at midnight: -, / and . separators, 年月日, eight digits read as
// yyyymmdd, a five-digit serial, and full-width digits. A time can come as the serial's fraction
// (.5 is noon) or after the date. Failures return a null QDateTime, as for six digits, Chinese
// numerals, a year alone, impossible days and plain words.
void TestExcelTable::importDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime march5(QDate(2013, 3, 5), QTime(0, 0));
    QTest::newRow("iso") << "2013-03-05" << march5;
    QTest::newRow("slashes") << "2013/3/5" << march5;
    QTest::newRow("dots") << "2013.3.5" << march5;
    QTest::newRow("chinese") << "2013年3月5日" << march5;
    QTest::newRow("digits") << "20130305" << march5;
    QTest::newRow("serial") << "41338" << march5;
    QTest::newRow("serial with time") << "41338.5" << QDateTime(QDate(2013, 3, 5), QTime(12, 0));
    QTest::newRow("full width") << "２０１３－０３－０５" << march5;
    QTest::newRow("with time") << "2013-03-05 08:30" << QDateTime(QDate(2013, 3, 5), QTime(8, 30));
    QTest::newRow("six digits") << "413380" << QDateTime();
    QTest::newRow("chinese numerals") << "二〇一三年" << QDateTime();
    QTest::newRow("year only") << "2013" << QDateTime();
    QTest::newRow("no such day") << "2013-02-30" << QDateTime();
    QTest::newRow("digits no such day") << "20131345" << QDateTime();
    QTest::newRow("text") << "三月五日" << QDateTime();
}

void TestExcelTable::importDates()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QCOMPARE(ParseImportDate(text), expected);
}

// Spaces are trimmed, and comma grouping and full-width digits are accepted. A unit suffix,
// Chinese numerals and a two-digit group after the comma are rejected; value is compared only when
// parsing succeeds.
void TestExcelTable::importNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");
    QTest::newRow("integer") << "175" << true << 175.0;
    QTest::newRow("decimal") << " 1.5 " << true << 1.5;
    QTest::newRow("grouped") << "1,234.5" << true << 1234.5;
    QTest::newRow("full width") << "１７５" << true << 175.0;
    QTest::newRow("unit") << "175cm" << false << 0.0;
    QTest::newRow("chinese") << "一百" << false << 0.0;
    QTest::newRow("bad grouping") << "1,23" << false << 0.0;
}

void TestExcelTable::importNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, expected);
    double value = 0;
    QCOMPARE(ParseImportNumber(text, value), valid);
    if (valid)
        QCOMPARE(value, expected);
}

void TestExcelTable::xlsxCellKinds()
{
    const QString path = FDir.filePath(QStringLiteral("kinds.xlsx"));
    {
        TXlsxWorkbook book(path);
        book.AddSheet(QStringLiteral("花名册"));
        const QStringList titles = {QStringLiteral("姓名"), QStringLiteral("身高"),
                                    QStringLiteral("出生日期"), QStringLiteral("在职"),
                                    QStringLiteral("备注")};
        for (int c = 0; c < titles.size(); ++c)
            book.SetText(0, c, titles[c], true);
        book.SetText(1, 0, QStringLiteral("O'Brien 欧阳"));
        book.SetNumber(1, 1, 175);
        book.SetDate(1, 2, QDateTime(QDate(2013, 3, 5), QTime(0, 0)));
        book.SetBoolean(1, 3, true);
        book.SetText(1, 4, QStringLiteral("第一行\n第二行"));
        // A blank row inside the data, then one with spaces only, then data again.
        book.SetText(3, 0, QStringLiteral("   "));
        book.SetText(4, 0, QStringLiteral("李四"));
        book.SetNumber(4, 1, 1.5);
        book.SetDate(4, 2, QDateTime(QDate(1990, 1, 2), QTime(8, 30)));
        book.SetBoolean(4, 3, false);
        book.Close();
    }
    TExcelTable table;
    QVERIFY(table.Open(path));
    QCOMPARE(table.SheetNames(), QStringList{QStringLiteral("花名册")});
    table.SelectSheet(QStringLiteral("花名册"));
    QCOMPARE(table.ColumnNames(),
             (QStringList{QStringLiteral("姓名"), QStringLiteral("身高"), QStringLiteral("出生日期"),
                          QStringLiteral("在职"), QStringLiteral("备注")}));
    // The empty and space-only rows stay as records, so the table has 4; skipping them is left to
    // the importer. SheetRow adds 2, one for the header and one for counting from 1: record 0 is
    // row 2 and record 3 is row 5.
    QCOMPARE(table.Table().RecordCount(), 4);
    // A whole number prints without decimals, a midnight date as the date alone, and a boolean as
    // TRUE or FALSE; the line break inside the text survives.
    QCOMPARE(RowTexts(table, 0),
             (QStringList{QStringLiteral("O'Brien 欧阳"), QStringLiteral("175"), QStringLiteral("2013-03-05"),
                          QStringLiteral("TRUE"), QStringLiteral("第一行\n第二行")}));
    // A date with a time prints with seconds, and a cell never written gives a null string.
    QCOMPARE(RowTexts(table, 3),
             (QStringList{QStringLiteral("李四"), QStringLiteral("1.5"),
                          QStringLiteral("1990-01-02 08:30:00"), QStringLiteral("FALSE"), QString()}));
    QCOMPARE(table.SheetRow(0), 2);
    QCOMPARE(table.SheetRow(3), 5);
}

// The merged title over row 0 is skipped, so row 1 becomes the header. A title merged over two
// columns yields 电话 and a numbered 电话1, and the department merged down two rows is repeated in
// each of them. The sheet added with true is absent from SheetNames, while the empty visible sheet
// stays.
void TestExcelTable::xlsxTitleMergesAndHiddenSheets()
{
    const QString path = FDir.filePath(QStringLiteral("office.xlsx"));
    {
        TXlsxWorkbook book(path);
        book.AddSheet(QStringLiteral("名单"));
        book.Merge(0, 0, 0, 3, QStringLiteral("2013年职员花名册"));
        book.SetText(1, 0, QStringLiteral("部门"));
        book.SetText(1, 1, QStringLiteral("姓名"));
        book.Merge(1, 2, 1, 3, QStringLiteral("电话"));
        book.Merge(2, 0, 3, 0, QStringLiteral("销售部"));
        book.SetText(2, 1, QStringLiteral("张三"));
        book.SetText(2, 2, QStringLiteral("010-1"));
        book.SetText(2, 3, QStringLiteral("138"));
        book.SetText(3, 1, QStringLiteral("李四"));
        book.AddSheet(QStringLiteral("旧数据"), true);
        book.SetText(0, 0, QStringLiteral("姓名"));
        book.AddSheet(QStringLiteral("空表"));
        book.Close();
    }
    TExcelTable table;
    QVERIFY(table.Open(path));
    QCOMPARE(table.SheetNames(), (QStringList{QStringLiteral("名单"), QStringLiteral("空表")}));
    table.SelectSheet(QStringLiteral("名单"));
    QCOMPARE(table.ColumnNames(), (QStringList{QStringLiteral("部门"), QStringLiteral("姓名"),
                                               QStringLiteral("电话"), QStringLiteral("电话1")}));
    QCOMPARE(RowTexts(table, 0), (QStringList{QStringLiteral("销售部"), QStringLiteral("张三"),
                                              QStringLiteral("010-1"), QStringLiteral("138")}));
    QCOMPARE(RowTexts(table, 1),
             (QStringList{QStringLiteral("销售部"), QStringLiteral("李四"), QString(), QString()}));
    // With the header on sheet row 2, the first record is sheet row 3.
    QCOMPARE(table.SheetRow(0), 3);
}

void TestExcelTable::xlsxDates1904()
{
    // The 1904 system counts 1462 days fewer for the same day: 41338 - 1462 = 39876.
    QCOMPARE(ExcelSerialDateTime(39876, true), QDateTime(QDate(2013, 3, 5), QTime(0, 0)));
    QCOMPARE(ExcelSerialDateTime(41338), QDateTime(QDate(2013, 3, 5), QTime(0, 0)));
    // Serial 1 is 1900-01-01, and 61 is 1900-03-01 because the 1900 system gives the nonexistent
    // 1900-02-29 serial 60.
    QCOMPARE(ExcelSerialDateTime(1), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    QCOMPARE(ExcelSerialDateTime(61), QDateTime(QDate(1900, 3, 1), QTime(0, 0)));
}

// The same text as UTF-8 with a byte-order mark, as plain UTF-8 and as GB18030. Open takes no
// encoding, so the reader must tell the three apart from the bytes alone.
void TestExcelTable::csvEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("姓名,性别\r\n张三,男\r\n");
    QStringEncoder gbk("GB18030");
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("utf-8") << text.toUtf8();
    QTest::newRow("gbk") << QByteArray(gbk(text));
}

void TestExcelTable::csvEncodings()
{
    QFETCH(QByteArray, bytes);
    const QString path = FDir.filePath(QStringLiteral("coded.csv"));
    WriteBytes(path, bytes);
    TExcelTable table;
    QVERIFY(table.Open(path));
    table.SelectSheet(table.SheetNames().first());
    QCOMPARE(table.ColumnNames(), (QStringList{QStringLiteral("姓名"), QStringLiteral("性别")}));
    QCOMPARE(RowTexts(table, 0), (QStringList{QStringLiteral("张三"), QStringLiteral("男")}));
}

// Semicolons separate the fields here. A quoted field turns doubled quotes into one quote and
// keeps both the separator and a line break. The blank line stays a record, giving 3, and the
// empty last field reads as a null string.
void TestExcelTable::csvQuotesAndSeparators()
{
    const QString path = FDir.filePath(QStringLiteral("quoted.csv"));
    WriteBytes(path, QStringLiteral("姓名;备注\n\"O'Brien \"\"Jr\"\"\";\"甲;乙\n丙\"\n\n李四;\n").toUtf8());
    TExcelTable table;
    QVERIFY(table.Open(path));
    // A csv file offers one sheet, named after the file's base name.
    table.SelectSheet(QStringLiteral("quoted"));
    QCOMPARE(table.Table().RecordCount(), 3);
    QCOMPARE(RowTexts(table, 0),
             (QStringList{QStringLiteral("O'Brien \"Jr\""), QStringLiteral("甲;乙\n丙")}));
    QCOMPARE(RowTexts(table, 2), (QStringList{QStringLiteral("李四"), QString()}));
    // Rows count as records, as Excel opens the file: the line break inside quotes is no new row.
    QCOMPARE(table.SheetRow(2), 4);
}

// Reads the legacy xls fixture from the test data directory; the decimal and the date come back as
// the same texts an xlsx gives.
void TestExcelTable::xlsFixture()
{
    TExcelTable table;
    QVERIFY(table.Open(QFINDTESTDATA("employees.xls")));
    QCOMPARE(table.SheetNames(), QStringList{QStringLiteral("职员")});
    table.SelectSheet(QStringLiteral("职员"));
    QCOMPARE(table.ColumnNames(),
             (QStringList{QStringLiteral("姓名"), QStringLiteral("身高"), QStringLiteral("出生日期")}));
    QCOMPARE(RowTexts(table, 0),
             (QStringList{QStringLiteral("张三"), QStringLiteral("175"), QStringLiteral("2013-03-05")}));
    QCOMPARE(RowTexts(table, 1), (QStringList{QStringLiteral("O'Brien 欧阳"), QStringLiteral("1.5"),
                                              QStringLiteral("1990-01-02")}));
}

// Each case gives a file name, its bytes and a fragment the error must contain. Text and HTML
// saved under an xls name are refused instead of being read as text, and the truncated case keeps
// half of the good fixture. The encrypted case joins the ole bytes, 504 zero bytes and the stream
// name as UTF-16 code units. The zip case expects an empty fragment, so any non-empty message
// passes.
void TestExcelTable::brokenInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QFile good(QFINDTESTDATA("employees.xls"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray xls = good.readAll();
    const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const QString stream = QStringLiteral("EncryptedPackage");
    const QByteArray encrypted = ole + QByteArray(504, '\0') +
                                 QByteArray(reinterpret_cast<const char*>(stream.utf16()), stream.size() * 2);
    QTest::newRow("text named xls") << "text.xls" << QByteArray("姓名\t性别\n张三\t男\n")
                                    << "不是Excel工作簿";
    QTest::newRow("html named xls") << "page.xls" << QByteArray("<html><table><tr><td>姓名</td></tr></table>")
                                    << "不是Excel工作簿";
    QTest::newRow("empty file") << "empty.xlsx" << QByteArray() << "是空的";
    QTest::newRow("encrypted xlsx") << "locked.xlsx" << encrypted << "设有打开密码";
    QTest::newRow("truncated xls") << "cut.xls" << xls.left(xls.size() / 2) << "已损坏或不完整";
    QTest::newRow("zip without workbook")
        << "other.xlsx" << QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0') << "";
    QTest::newRow("empty csv") << "blank.csv" << QByteArray("\n\n  \n") << "是空的";
    // The first line holds a number and a date, which the reader refuses as a title row.
    QTest::newRow("no header row") << "numbers.csv" << QByteArray("1,2013-03-05\n2,2013-03-06\n")
                                   << "第一行不是标题行";
}

// Fails when the broken file opens without error, and also when the message lacks the fragment, in
// which case the actual message is printed.
void TestExcelTable::brokenInput()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = FDir.filePath(name);
    WriteBytes(path, bytes);
    const QString error = OpenError(path);
    QVERIFY2(!error.isEmpty(), "the broken file was read");
    QVERIFY2(error.contains(message), qPrintable(error));
}

// A missing file is reported by Open returning false, not by an exception, and leaves the table
// closed.
void TestExcelTable::missingFileOpensNothing()
{
    TExcelTable table;
    QVERIFY(!table.Open(FDir.filePath(QStringLiteral("nowhere.xlsx"))));
    QVERIFY(!table.IsOpen());
}

QTEST_GUILESS_MAIN(TestExcelTable)
#include "tst_ExcelTable.moc"
