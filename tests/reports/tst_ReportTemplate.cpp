/*
 * Checks TReportTemplate's XML form and its page geometry. Round trips of a fully set template, a
 * default one, and one with every band and object kind must return an equal value and
 * byte-identical XML. Empty input yields a default template with no error. Foreign, newer, invalid
 * or truncated XML is refused with a set message, and the target is reset. PageSize and PrintArea
 * are checked for each paper name.
 */
#include "ReportTemplate.h"

#include <QTest>

namespace {

// A template that sets every property away from its default.
TReportTemplate FullTemplate()
{
    TReportTemplate report;
    // The title mixes in XML special characters, so the writer must escape them and read them back
    // unchanged.
    report.Title = QStringLiteral("工资条 <&\"'>");
    report.Page.Paper = QStringLiteral("Custom");
    // 0.1 + 0.2 is not exactly 0.3 in binary, and neither is 1.0 / 3 below. Both must be written
    // with enough digits to read back exactly.
    report.Page.CustomSize = QSizeF(123.4, 0.1 + 0.2);
    report.Page.Landscape = true;
    report.Page.Margins = QMarginsF(5, 7.5, 12.25, 1.0 / 3);

    TReportObject text;
    text.Name = QStringLiteral("Memo1");
    text.Rect = QRectF(1.1, 2.2, 33.3, 4.4);
    // Leading and trailing spaces, a tab, CR LF and a CDATA terminator must all survive the round
    // trip.
    text.Text = QStringLiteral("  姓名:\t[d0.Name]\r\n第二行 & <b> ]]> \n");
    text.Font = {QStringLiteral("Noto Serif CJK SC"), 10.5, true, true, true};
    text.Alignment = Qt::AlignRight | Qt::AlignBottom;
    text.WordWrap = true;
    text.Stretch = true;
    text.Frame = {true, false, true, true, 0.35, QColor(10, 20, 30)};
    text.Fill = QColor(255, 250, 200, 128);
    text.TextColor = QColor(200, 0, 0);
    text.DisplayFormat = QStringLiteral("#,##0.00");

    TReportObject picture;
    picture.Kind = TObjectKind::Picture;
    picture.Rect = QRectF(0, 0, 20, 25);
    // The explicit length of 12 keeps the zero byte. Raw bytes like these cannot be stored as
    // plain text.
    picture.Picture = QByteArray("\x89PNG\r\n\x1a\n\0\1\2\xff", 12);

    TReportObject code;
    code.Kind = TObjectKind::Barcode;
    code.Barcode = TBarcodeKind::QrCode;
    code.Text = QStringLiteral("d0.Code");
    code.LineWidth = 0.7;

    TReportBand header;
    header.Kind = TBandKind::GroupHeader;
    header.Name = QStringLiteral("Group1");
    header.Height = 9.75;
    header.GroupBy = QStringLiteral("d0.DeptName");
    header.StartNewPage = true;
    header.Objects = {text, picture};

    TReportBand data;
    data.Kind = TBandKind::DetailData;
    data.DataSet = QStringLiteral("d1");
    data.Objects = {code};

    // A default-constructed band is included too.
    report.Bands = {header, data, TReportBand()};
    return report;
}

} // namespace

// Registration is needed for TReportTemplate to be used as a QTest data column.
Q_DECLARE_METATYPE(TReportTemplate)

class TestReportTemplate : public QObject
{
    Q_OBJECT

private slots:
    void roundTripIsExact_data();
    void roundTripIsExact();
    void emptyTextGivesEmptyTemplate();
    void refusesForeignText_data();
    void refusesForeignText();
    void paperSizes_data();
    void paperSizes();
};

void TestReportTemplate::roundTripIsExact_data()
{
    QTest::addColumn<TReportTemplate>("report");
    QTest::newRow("every property") << FullTemplate();
    QTest::newRow("defaults") << TReportTemplate();
    TReportTemplate kinds;
    // Each integer from ReportTitle to Summary, and from Text to Barcode, is cast to its enum.
    // object % 3 cycles the barcode kind through values 0, 1 and 2.
    for (int kind = int(TBandKind::ReportTitle); kind <= int(TBandKind::Summary); ++kind) {
        TReportBand band;
        band.Kind = TBandKind(kind);
        for (int object = int(TObjectKind::Text); object <= int(TObjectKind::Barcode); ++object) {
            TReportObject item;
            item.Kind = TObjectKind(object);
            item.Barcode = TBarcodeKind(object % 3);
            item.Alignment = Qt::AlignHCenter | Qt::AlignTop;
            band.Objects.append(item);
        }
        kinds.Bands.append(band);
    }
    QTest::newRow("all kinds") << kinds;
}

void TestReportTemplate::roundTripIsExact()
{
    QFETCH(TReportTemplate, report);
    const QByteArray xml = report.ToXml();
    TReportTemplate read;
    QString error;
    QVERIFY2(TReportTemplate::FromXml(xml, read, error), qPrintable(error));
    // Equal values and byte-identical XML on the second write mean that reading and writing lose
    // and reorder nothing.
    QVERIFY(read == report);
    QCOMPARE(read.ToXml(), xml);
}

void TestReportTemplate::emptyTextGivesEmptyTemplate()
{
    TReportTemplate read = FullTemplate();
    QString error = QStringLiteral("old");
    // Empty input counts as success, resets the target and clears the stale error.
    QVERIFY(TReportTemplate::FromXml(QByteArray(), read, error));
    QVERIFY(read == TReportTemplate());
    QVERIFY(error.isEmpty());
}

void TestReportTemplate::refusesForeignText_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    const QString foreign = QStringLiteral("这不是本程序的报表模板.");
    QTest::newRow("plain text") << QByteArray("hello") << foreign;
    QTest::newRow("other xml") << QByteArray("<?xml version=\"1.0\"?><TfrxReport Version=\"4\"/>") << foreign;
    QTest::newRow("no version") << QByteArray("<report/>") << foreign;
    QTest::newRow("newer version") << QByteArray("<report version=\"2\"/>")
                                   << QStringLiteral("该报表模板由较新版本的程序保存(格式版本 2),"
                                                     "本程序只能读取格式版本 1 及以前的模板.");
    QTest::newRow("bad value") << QByteArray("<report version=\"1\"><band kind=\"Sidebar\"/></report>")
                               << QStringLiteral("报表模板中的属性 kind 的值 \"Sidebar\" 无效.");
    // The first 300 bytes of a valid template leave elements unclosed, so only the message prefix
    // is checked.
    QTest::newRow("cut short") << FullTemplate().ToXml().left(300) << QString();
}

void TestReportTemplate::refusesForeignText()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    // read starts filled, so the test can see that a failed read still resets it.
    TReportTemplate read = FullTemplate();
    QString reason;
    QVERIFY(!TReportTemplate::FromXml(xml, read, reason));
    QVERIFY(read == TReportTemplate());
    if (error.isEmpty())
        QVERIFY2(reason.startsWith(QStringLiteral("报表模板已损坏")), qPrintable(reason));
    else
        QCOMPARE(reason, error);
}

void TestReportTemplate::paperSizes_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("A4") << "A4" << false << QSizeF(210, 297);
    QTest::newRow("A4 landscape") << "A4" << true << QSizeF(297, 210);
    QTest::newRow("A5") << "A5" << false << QSizeF(148, 210);
    QTest::newRow("B5") << "B5" << false << QSizeF(176, 250);
    QTest::newRow("Letter") << "Letter" << false << QSizeF(215.9, 279.4);
    // Custom uses CustomSize, which paperSizes sets to 50 by 80; landscape swaps it to 80 by 50.
    QTest::newRow("Custom landscape") << "Custom" << true << QSizeF(80, 50);
}

void TestReportTemplate::paperSizes()
{
    QFETCH(QString, paper);
    QFETCH(bool, landscape);
    QFETCH(QSizeF, size);
    TPageSetup page;
    page.Paper = paper;
    page.CustomSize = QSizeF(50, 80);
    page.Landscape = landscape;
    page.Margins = QMarginsF(10, 5, 20, 15);
    QCOMPARE(page.PageSize(), size);
    // PrintArea is the page minus the margins. For A4 portrait that is (10, 5, 210 - 30, 297 - 20)
    // = (10, 5, 180, 277).
    QCOMPARE(page.PrintArea(), QRectF(10, 5, size.width() - 30, size.height() - 20));
}

QTEST_GUILESS_MAIN(TestReportTemplate)
#include "tst_ReportTemplate.moc"
