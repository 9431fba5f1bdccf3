/*
 * Exercises the report engine from several sides: the amount-in-words converter `ChineseAmount`,
 * the value formatter `FormatValue`, bracketed text expressions compiled by
 * `TReportText::Compile`, band layout by `PrepareReport`, and template building by
 * `DefaultLayout`. The anonymous-namespace helpers build in-memory `TDataSet` tables and plain
 * templates, so each test wires its own `TReportSources`. A `TReportSources` holds the named data
 * sets, the `u_` variables and the grid column list. Most tests prepare a report and compare its
 * text items page by page, in print order. Image items are skipped by the text helpers, so picture
 * tests index `Items` directly.
 */
#include "DataSet.h"
#include "ReportEngine.h"
#include "ReportExpression.h"

#include <QBuffer>
#include <QTest>

namespace {

// One column for `MakeSet`. Brace lists fill the members in declaration order, so `{type, name,
// label}` leaves the column visible with width 0, and a fourth and fifth value override visibility
// and grid width.
struct RColumn
{
    TFieldType Type;
    QString Name;
    QString Label;
    // Hidden columns still exist in the set. Only `DefaultLayout` treats them differently, leaving
    // them off unless the grid columns name them.
    bool Visible = true;
    // Grid display width in pixels. `DefaultLayout` shares the printable width out in proportion
    // to these values.
    int Width = 0;
};

// Builds an open, filled data set whose field indexes follow the order of `columns`. Each row's
// values are assigned by position, so a short row leaves its trailing fields as `Append` left
// them. A `QVariant()` entry stores a null.
std::unique_ptr<TDataSet> MakeSet(const QList<RColumn>& columns, const QList<QVariantList>& rows)
{
    auto set = std::make_unique<TDataSet>();
    for (const auto& column : columns) {
        // The trailing 0 passed to `AddField` is left as it stands. The label is what expressions
        // such as `[d0.工资]` and the default layout's headers look up.
        TField* field = set->AddField(column.Type, column.Name, 0, column.Visible, column.Label);
        field->SetDisplayWidth(column.Width);
    }
    // Fields are added before `Open` and rows only after it. `Append` then `Post` is the order
    // each row is stored in.
    set->Open();
    for (const auto& row : rows) {
        set->Append();
        for (int i = 0; i < row.size(); ++i)
            set->Field(i)->SetValue(row[i]);
        set->Post();
    }
    return set;
}

// A text object at `x` across and 0 down. The band's position on the page supplies the vertical
// placement, so objects only need their horizontal offset and size, in millimetres.
TReportObject Text(const QString& text, double x = 0, double width = 40, double height = 6)
{
    TReportObject object;
    object.Rect = QRectF(x, 0, width, height);
    object.Text = text;
    return object;
}

// `dataSet` names the source a data band iterates, and `groupBy` names the expression a group band
// breaks on. The detail band test also passes its `"child=master"` link through `groupBy`.
TReportBand Band(TBandKind kind, const QList<TReportObject>& objects, double height = 6,
                 const QString& dataSet = QString(), const QString& groupBy = QString())
{
    TReportBand band;
    band.Kind = kind;
    band.Height = height;
    band.Objects = objects;
    band.DataSet = dataSet;
    band.GroupBy = groupBy;
    return band;
}

// Keeps only text items in their printed order, dropping images. A page's list can therefore be
// compared with a plain string list.
QStringList Texts(const TReportPage& page)
{
    QStringList texts;
    for (const auto& item : page.Items) {
        if (item.ItemKind == TPageItemKind::Text)
            texts.append(item.Text);
    }
    return texts;
}

// Concatenates the texts of every page in page order, for tests that do not care where page breaks
// fall.
QStringList AllTexts(const TPreparedReport& report)
{
    QStringList texts;
    for (const auto& page : report.Pages)
        texts += Texts(page);
    return texts;
}

// Evaluates one text over d0 standing on its first row.
QString Evaluate(const QString& text, const TReportSources& sources, bool& isError,
                 const QString& format = QString())
{
    // A default `TReportContext` carries no current row. The data set's own cursor, left on its
    // first row, is what field references read here.
    return TReportText::Compile(text, sources, format).Evaluate(TReportContext(), isError);
}

} // namespace

// Each slot with a `_data` partner runs once per `QTest::newRow`, with its values read through
// `QFETCH`.
class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void chineseAmount_data();
    void chineseAmount();
    void expressions_data();
    void expressions();
    void displayFormats_data();
    void displayFormats();
    void badExpressionPrintsErrorInItsCell();
    void masterRowsFillPagesUnderRepeatedHeaders();
    void groupFootersSumTheirGroup();
    void detailRowsFollowTheirMaster_data();
    void detailRowsFollowTheirMaster();
    void aggregatesOverEmptyDataSet_data();
    void aggregatesOverEmptyDataSet();
    void pageFooterSumsThePageRows();
    void stretchedTextGrowsItsBand();
    void groupHeaderStartsNewPage();
    void picturesAndBarcodes();
    void cancelGivesEmptyReport();
    void defaultLayoutListsVisibleColumns();
    void defaultLayoutGoesLandscapeWhenWide();
    void defaultLayoutFollowsTheGridColumns_data();
    void defaultLayoutFollowsTheGridColumns();
    void defaultLayoutLeavesOffUnreadableColumns();
    void flagsPrintInChinese();
    void defaultLayoutOfOneRowIsAForm();
};

void TestReportEngine::chineseAmount_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    // Zero prints as zero yuan. The next rows show that amounts under one yuan start straight at
    // jiao or fen, with no leading yuan or zero.
    QTest::newRow("0") << 0.0 << "零元整";
    QTest::newRow("0.05") << 0.05 << "伍分";
    QTest::newRow("0.5") << 0.5 << "伍角整";
    QTest::newRow("10") << 10.0 << "壹拾元整";
    QTest::newRow("10.5") << 10.5 << "壹拾元伍角整";
    // A gap of zeros collapses into one 零, as in 100.07 giving hundreds, 零, then fen. Trailing 整
    // appears only when there is no fen digit.
    QTest::newRow("100.07") << 100.07 << "壹佰元零柒分";
    QTest::newRow("1001") << 1001.0 << "壹仟零壹元整";
    QTest::newRow("1234.50") << 1234.50 << "壹仟贰佰叁拾肆元伍角整";
    // Skipped magnitude units inside a group are read with a single 零. 10005 reads as 万 then 零
    // then 伍元, and 100010 keeps its 拾 after the 零.
    QTest::newRow("10005") << 10005.0 << "壹万零伍元整";
    QTest::newRow("100010") << 100010.0 << "壹拾万零壹拾元整";
    QTest::newRow("100000000") << 100000000.0 << "壹亿元整";
    QTest::newRow("300000021.36") << 300000021.36 << "叁亿零贰拾壹元叁角陆分";
    QTest::newRow("negative") << -56.78 << "负伍拾陆元柒角捌分";
    // 2.005 is stored in binary just under 2.005, yet it rounds up to 2.01. Rounding therefore
    // goes by the decimal form of the number, which the next row confirms with 2.675 giving 2.68.
    QTest::newRow("rounded to the fen") << 2.005 << "贰元零壹分";
    QTest::newRow("half read as written") << 2.675 << "贰元陆角捌分";
    // -0.004 rounds to zero fen, and zero prints without the 负 sign.
    QTest::newRow("negative rounding to zero") << -0.004 << "零元整";
}

void TestReportEngine::chineseAmount()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(ChineseAmount(amount), text);
}

// Each row is evaluated against the three-row set built in `expressions()`. The expected sums
// there rest on the third row's null pay.
void TestReportEngine::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("field by name") << "姓名: [d0.Name]"
                                   << "姓名: 张三";
    // A field can be named by its label as well as its field name. 1234.5 prints without trailing
    // zeros.
    QTest::newRow("field by label") << "[d0.工资]"
                                    << "1234.5";
    QTest::newRow("variable") << "[u_Company]"
                              << "青禾公司";
    // The variable holds a single space, so the brackets enclose a space rather than nothing.
    QTest::newRow("empty variable") << "<[u_Fax]>"
                                    << "< >";
    // `u.` addresses variables as fields. A name that matches no variable prints as the name
    // itself.
    QTest::newRow("u field") << "[u.u_Company]/[u.Other]"
                             << "青禾公司/Other";
    QTest::newRow("sum") << "[SUM(d0.Pay)]"
                         << "1734.5";
    QTest::newRow("count rows") << "[COUNT(d0)]"
                                << "3";
    // Function names match in any case. `COUNT` over a field counts non-null values, 2 of the 3
    // rows, while `COUNT(d0)` counts rows.
    QTest::newRow("count values") << "[count(d0.Pay)]"
                                  << "2";
    // The null pay is skipped by the averages too: (1234.5 + 500) / 2 = 867.25.
    QTest::newRow("avg min max") << "[AVG(d0.Pay)] [MIN(d0.Pay)] [MAX(d0.Pay)]"
                                 << "867.25 500 1234.5";
    QTest::newRow("amount of a field") << "[CNY(d0.Pay)]"
                                       << "壹仟贰佰叁拾肆元伍角整";
    // The Chinese alias of `CNY` nests around an aggregate: 1234.5 + 500 = 1734.5, read as
    // 壹仟柒佰叁拾肆元伍角整.
    QTest::newRow("amount of a sum") << "[大写金额(SUM(d0.Pay))]"
                                     << "壹仟柒佰叁拾肆元伍角整";
    QTest::newRow("number literal") << "[CNY(10.5)]"
                                    << "壹拾元伍角整";
    QTest::newRow("no brackets") << "plain text"
                                 << "plain text";
}

void TestReportEngine::expressions()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    // The third row's pay is a null `QVariant`, so it adds nothing to `SUM`, `COUNT(field)`, `AVG`
    // or `MIN`.
    auto rows = MakeSet({{TFieldType::Text, "Name", "姓名"}, {TFieldType::Float, "Pay", "工资"}},
                        {{"张三", 1234.5}, {"李四", 500}, {"王五", QVariant()}});
    // The variables are handed over as the chooser's report object keeps them: empty as one space.
    const TReportSources sources{{{"d0", rows.get()}}, {{"u_Company", "青禾公司"}, {"u_Fax", " "}}, {}};
    // Starts at `true` so the check below proves `Evaluate` cleared it rather than leaving it
    // untouched.
    bool isError = true;
    QCOMPARE(Evaluate(text, sources, isError), result);
    QVERIFY(!isError);
}

void TestReportEngine::displayFormats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << QVariant(1234567.891) << "#,##0.00"
                             << "1,234,567.89";
    QTest::newRow("negative grouped") << QVariant(-1234.5) << "#,##0.00"
                                      << "-1,234.50";
    QTest::newRow("small grouped") << QVariant(12.0) << "#,##0.00"
                                   << "12.00";
    QTest::newRow("two decimals") << QVariant(3.14159) << "0.00"
                                  << "3.14";
    // 2.5 under "0" gives 3: the half rounds away from zero.
    QTest::newRow("whole") << QVariant(2.5) << "0"
                           << "3";
    QTest::newRow("with currency") << QVariant(8.0) << "¥#,##0.00元"
                                   << "¥8.00元";
    // -0.001 rounds to 0.00, and the minus sign is dropped once the value shown is zero.
    QTest::newRow("no minus zero") << QVariant(-0.001) << "0.00"
                                   << "0.00";
    QTest::newRow("date") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(8, 0))) << "yyyy-MM-dd"
                          << "2024-03-05";
    QTest::newRow("chinese date") << QVariant(QDateTime(QDate(2024, 3, 5), QTime())) << "yyyy年M月d日"
                                  << "2024年3月5日";
    // A text value that reads as an ISO date is formatted as a date.
    QTest::newRow("date text") << QVariant("2024-11-20") << "yyyy年M月d日"
                               << "2024年11月20日";
    // A text that is neither number nor date passes through unchanged under a number format, and a
    // null gives an empty string.
    QTest::newRow("text with number format") << QVariant("n/a") << "0.00"
                                             << "n/a";
    QTest::newRow("null") << QVariant() << "0.00"
                          << "";
}

void TestReportEngine::displayFormats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(FormatValue(value, format), text);
}

// Every broken expression becomes an error text in its own cell while the band keeps printing. The
// last, valid object proves that one bad cell does not spoil its neighbours.
void TestReportEngine::badExpressionPrintsErrorInItsCell()
{
    auto rows = MakeSet({{TFieldType::Text, "Name", "姓名"}}, {{"张三"}});
    const TReportSources sources{{{"d0", rows.get()}}, {}, {}};
    const QList<QPair<QString, QString>> cases = {{"[d0.Foo]", "#错误: 没有字段 d0.Foo"},
                                                  {"[d7.Name]", "#错误: 没有数据集 d7"},
                                                  {"名字 [d0.Name", "#错误: 缺少 \"]\""},
                                                  {"[SUM(d0.Name)]", "#错误: SUM 需要数字字段, d0.Name 不是"},
                                                  {"[COUNT(d0.Name]", "#错误: COUNT 缺少 \")\""},
                                                  {"[FOO(d0.Name)]", "#错误: 没有函数 FOO"},
                                                  {"[Nobody]", "#错误: 不认识的名称 Nobody"},
                                                  {"[]", "#错误: 表达式为空"}};
    TReportTemplate report;
    TReportBand band = Band(TBandKind::MasterData, {}, 6, "d0");
    // The structured binding takes both strings, but only the expression is placed. The expected
    // message is read back by index below.
    for (const auto& [text, error] : cases)
        band.Objects.append(Text(text));
    band.Objects.append(Text("[d0.Name]"));
    report.Bands = {band};
    const TPreparedReport prepared = PrepareReport(report, sources);
    QCOMPARE(prepared.Pages.size(), 1);
    const auto& items = prepared.Pages[0].Items;
    // One item per object, in object order, which is what lets `items[i]` be matched with
    // `cases[i]`.
    QCOMPARE(items.size(), cases.size() + 1);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        QCOMPARE(items[i].Text, cases[i].second);
        QVERIFY(items[i].IsError);
    }
    QCOMPARE(items.last().Text, QString("张三"));
    QVERIFY(!items.last().IsError);
}

// 1000 one-line rows are laid onto A4 pages. Every page repeats the page header and column header,
// and the page footer shows page n of the total.
void TestReportEngine::masterRowsFillPagesUnderRepeatedHeaders()
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 1000; ++i)
        rows.append(QVariantList{i});
    auto set = MakeSet({{TFieldType::Integer, "No", "序号"}}, rows);
    TReportTemplate report; // A4 portrait, 10 mm margins: 277 mm for bands
    report.Bands = {Band(TBandKind::ReportTitle, {Text("标题")}, 15),
                    Band(TBandKind::PageHeader, {Text("页眉")}, 10),
                    Band(TBandKind::ColumnHeader, {Text("序号")}, 7),
                    Band(TBandKind::MasterData, {Text("[d0.No]/[Line#]")}, 6, "d0"),
                    Band(TBandKind::PageFooter, {Text("[Page#]/[TotalPages#]")}, 8)};
    // The sources brace list is the data sets, then the variables, then the grid columns. Only
    // `d0` is given here.
    const TPreparedReport prepared = PrepareReport(report, {{{"d0", set.get()}}, {}, {}});

    // 277 - 10 - 7 - 8 = 252 mm hold 42 rows; the title takes 15 mm (2 rows and a half) of the first page.
    const int firstPage = 39, perPage = 42;
    // Ceiling division for the pages after the first: (961 + 41) / 42 = 23, so 24 pages. The last
    // page holds the 37 rows left after 39 + 22 × 42 = 963.
    const int pages = 1 + (1000 - firstPage + perPage - 1) / perPage;
    QCOMPARE(prepared.Pages.size(), pages);
    int next = 1;
    for (int page = 0; page < pages; ++page) {
        QStringList texts = Texts(prepared.Pages[page]);
        if (page == 0)
            QCOMPARE(texts.takeFirst(), QString("标题"));
        QCOMPARE(texts.takeFirst(), QString("页眉"));
        QCOMPARE(texts.takeFirst(), QString("序号"));
        // The footer is the last text item of each page, and `[TotalPages#]` is already resolved
        // to 24 on every page.
        QCOMPARE(texts.takeLast(), QStringLiteral("%1/%2").arg(page + 1).arg(pages));
        for (const QString& text : texts)
            QCOMPARE(text, QStringLiteral("%1/%1").arg(next++));
        QCOMPARE(prepared.Pages[page].Size, QSizeF(210, 297));
        // The footer sits at the bottom of the printable area.
        QCOMPARE(prepared.Pages[page].Items.last().Rect.top(), 297.0 - 10 - 8);
    }
    QCOMPARE(next, 1001);
}

// Rows arrive already ordered by department. Each change of `d0.Dept` closes one group and opens
// the next, and aggregates in group bands cover only that group's rows.
void TestReportEngine::groupFootersSumTheirGroup()
{
    auto set =
        MakeSet({{TFieldType::Text, "Dept", "部门"}, {TFieldType::Float, "Pay", "工资"}},
                {{"销售", 1}, {"销售", 2}, {"财务", 10}, {"研发", 100}, {"研发", 200}, {"研发", 300.5}});
    TReportTemplate report;
    report.Bands = {Band(TBandKind::GroupHeader, {Text("[d0.Dept] ([COUNT(d0)] 人)")}, 6, {}, "d0.Dept"),
                    Band(TBandKind::MasterData, {Text("[d0.Pay]")}, 6, "d0"),
                    Band(TBandKind::GroupFooter, {Text("[d0.Dept] 合计 [SUM(d0.Pay)]")}, 6, {}, "d0.Dept"),
                    Band(TBandKind::Summary, {Text("总计 [SUM(d0.Pay)] [MAX(d0.Pay)]")}, 6)};
    const TPreparedReport prepared = PrepareReport(report, {{{"d0", set.get()}}, {}, {}});
    // Group sums: 1 + 2 = 3, then 10, then 100 + 200 + 300.5 = 600.5. The summary totals all six
    // rows, 613.5, and its maximum is 300.5. The header's `COUNT(d0)` already knows its group's
    // size before the rows print.
    QCOMPARE(AllTexts(prepared),
             QStringList({"销售 (2 人)", "1", "2", "销售 合计 3", "财务 (1 人)", "10", "财务 合计 10",
                          "研发 (3 人)", "100", "200", "300.5", "研发 合计 600.5", "总计 613.5 300.5"}));
}

void TestReportEngine::detailRowsFollowTheirMaster_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("texts");
    // With the link, only lines whose `BillId` equals the current bill's `Id` print. Bill 3 has
    // none, and `[Line#]` restarts at 1 under each bill.
    QTest::newRow("linked") << "BillId=Id"
                            << QStringList{"单据 1", "1.1 螺丝", "1.2 螺母", "单据 2", "2.1 垫片", "单据 3"};
    // Without a link every line prints under every bill, in the order handed over.
    QTest::newRow("unlinked") << "" << QStringList{"单据 1", "1.1 螺丝", "1.2 垫片", "1.3 螺母",
                                                   "单据 2", "2.1 螺丝", "2.2 垫片", "2.3 螺母",
                                                   "单据 3", "3.1 螺丝", "3.2 垫片", "3.3 螺母"};
}

void TestReportEngine::detailRowsFollowTheirMaster()
{
    QFETCH(QString, link);
    QFETCH(QStringList, texts);
    auto bills = MakeSet({{TFieldType::Integer, "Id", "单号"}}, {{1}, {2}, {3}});
    auto lines = MakeSet({{TFieldType::Integer, "BillId", "单号"}, {TFieldType::Text, "Item", "物品"}},
                         {{1, "螺丝"}, {2, "垫片"}, {1, "螺母"}});
    TReportTemplate report;
    report.Bands = {Band(TBandKind::MasterData, {Text("单据 [d0.Id]")}, 6, "d0"),
                    Band(TBandKind::DetailData, {Text("[d0.Id].[Line#] [d1.Item]")}, 6, "d1", link)};
    const TPreparedReport prepared =
        PrepareReport(report, {{{"d0", bills.get()}, {"d1", lines.get()}}, {}, {}});
    QCOMPARE(AllTexts(prepared), texts);
}

void TestReportEngine::aggregatesOverEmptyDataSet_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("result");
    QTest::newRow("sum") << "[SUM(d0.Pay)]"
                         << ""
                         << "0";
    QTest::newRow("sum formatted") << "[SUM(d0.Pay)]"
                                   << "#,##0.00"
                                   << "0.00";
    QTest::newRow("count") << "[COUNT(d0)]"
                           << ""
                           << "0";
    QTest::newRow("avg") << "[AVG(d0.Pay)]"
                         << ""
                         << "0";
    // `MIN` and `MAX` of no rows print as nothing, unlike `SUM`, `COUNT` and `AVG`, which give 0.
    QTest::newRow("min and max") << "<[MIN(d0.Pay)][MAX(d0.Pay)]>"
                                 << ""
                                 << "<>";
    QTest::newRow("amount") << "[CNY(SUM(d0.Pay))]"
                            << ""
                            << "零元整";
    // With no rows the field reference has no value and prints empty. `CNY` of that empty value is
    // empty too, not 零元整.
    QTest::newRow("field") << "<[d0.Pay]>"
                           << ""
                           << "<>";
    QTest::newRow("amount of a field") << "<[CNY(d0.Pay)]>"
                                       << ""
                                       << "<>";
}

void TestReportEngine::aggregatesOverEmptyDataSet()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, result);
    auto set = MakeSet({{TFieldType::Float, "Pay", "工资"}}, {});
    TReportObject object = Text(text);
    object.DisplayFormat = format;
    TReportTemplate report;
    // The empty data band prints nothing, so the summary's text is the only text in the report.
    report.Bands = {Band(TBandKind::MasterData, {Text("[d0.Pay]")}, 6, "d0"),
                    Band(TBandKind::Summary, {object}, 6)};
    const TPreparedReport prepared = PrepareReport(report, {{{"d0", set.get()}}, {}, {}});
    QCOMPARE(AllTexts(prepared), QStringList{result});
}

// The page footer's `SUM` covers only the rows on its own page.
void TestReportEngine::pageFooterSumsThePageRows()
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 10; ++i)
        rows.append(QVariantList{i});
    auto set = MakeSet({{TFieldType::Integer, "N", "数"}}, rows);
    TReportTemplate report;
    report.Page.Paper = "Custom";
    // 60 − 2 × 10 mm margins leaves 40 mm. Less the 8 mm footer that is 32 mm, four 8 mm rows, so
    // ten rows take three pages.
    report.Page.CustomSize = QSizeF(100, 60); // 40 mm for bands: 4 rows of 8 mm and the footer
    report.Bands = {Band(TBandKind::MasterData, {Text("[d0.N]")}, 8, "d0"),
                    Band(TBandKind::PageFooter, {Text("本页 [SUM(d0.N)]")}, 8)};
    const TPreparedReport prepared = PrepareReport(report, {{{"d0", set.get()}}, {}, {}});
    // Per-page sums: 1+2+3+4 = 10, 5+6+7+8 = 26, 9+10 = 19.
    QCOMPARE(prepared.Pages.size(), 3);
    QCOMPARE(Texts(prepared.Pages[0]).last(), QString("本页 10"));
    QCOMPARE(Texts(prepared.Pages[1]).last(), QString("本页 26"));
    QCOMPARE(Texts(prepared.Pages[2]).last(), QString("本页 19"));
}

// A stretching, word-wrapping object grows to fit its text. Its band grows with it, carrying the
// other objects in the row to the same height and pushing the next row down.
void TestReportEngine::stretchedTextGrowsItsBand()
{
    // Twenty copies make text far wider than the 40 mm cell, so it must wrap over several lines.
    const QString longText = QString("很长的备注文字").repeated(20);
    auto set = MakeSet({{TFieldType::Text, "Note", "备注"}}, {{longText}, {"短"}});
    TReportObject note = Text("[d0.Note]", 0, 40, 6);
    note.WordWrap = true;
    note.Stretch = true;
    note.Frame = {true, true, true, true};
    TReportObject framed = Text("[Line#]", 40, 10, 6);
    framed.Frame = note.Frame;
    TReportTemplate report;
    report.Bands = {Band(TBandKind::MasterData, {note, framed}, 6, "d0")};
    const TPreparedReport prepared = PrepareReport(report, {{{"d0", set.get()}}, {}, {}});
    const auto& items = prepared.Pages[0].Items;
    // Two objects on each of two rows. Items 0 and 1 are the first row and items 2 and 3 the
    // second.
    QCOMPARE(items.size(), 4);
    const double grown = items[0].Rect.height();
    QVERIFY2(grown > 12, qPrintable(QString::number(grown)));
    QCOMPARE(items[1].Rect.height(), grown); // its neighbour in the row grows along
    // The second row starts where the grown first row ends. Its short text keeps the band's 6 mm
    // height.
    QCOMPARE(items[2].Rect.top(), items[0].Rect.bottom());
    QCOMPARE(items[2].Rect.height(), 6.0);
}

// A new group starts a page, except the first group, which stays on the page already holding the
// title.
void TestReportEngine::groupHeaderStartsNewPage()
{
    auto set = MakeSet({{TFieldType::Text, "Dept", "部门"}}, {{"销售"}, {"销售"}, {"财务"}, {"研发"}});
    TReportBand header = Band(TBandKind::GroupHeader, {Text("[d0.Dept]")}, 6, {}, "d0.Dept");
    header.StartNewPage = true;
    TReportTemplate report;
    report.Bands = {Band(TBandKind::ReportTitle, {Text("标题")}, 6), header,
                    Band(TBandKind::MasterData, {Text("[Line#]")}, 6, "d0")};
    const TPreparedReport prepared = PrepareReport(report, {{{"d0", set.get()}}, {}, {}});
    QCOMPARE(prepared.Pages.size(), 3);
    QCOMPARE(Texts(prepared.Pages[0]), QStringList({"标题", "销售", "1", "2"}));
    // `[Line#]` keeps counting across groups and pages rather than restarting at 3 and 4.
    QCOMPARE(Texts(prepared.Pages[1]), QStringList({"财务", "3"}));
    QCOMPARE(Texts(prepared.Pages[2]), QStringList({"研发", "4"}));
}

// Pictures come from embedded bytes or from a blob field, and barcodes from a text field. All of
// them print as image items, except an invalid barcode, which prints as an error text.
void TestReportEngine::picturesAndBarcodes()
{
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    auto set = MakeSet({{TFieldType::Blob, "Photo", "照片"}, {TFieldType::Text, "Code", "条码"}},
                       {{png, "6901234567892"}, {QVariant(), "123"}});
    TReportObject embedded = Text(QString());
    embedded.Kind = TObjectKind::Picture;
    embedded.Picture = png;
    // For picture and barcode objects `Text` holds a bare field reference, without the brackets
    // text objects use.
    TReportObject photo = Text("d0.Photo");
    photo.Kind = TObjectKind::Picture;
    TReportObject code = Text("d0.Code");
    code.Kind = TObjectKind::Barcode;
    code.Barcode = TBarcodeKind::Ean13;
    TReportTemplate report;
    report.Bands = {Band(TBandKind::MasterData, {embedded, photo, code}, 6, "d0")};
    const TPreparedReport prepared = PrepareReport(report, {{{"d0", set.get()}}, {}, {}});
    const auto& items = prepared.Pages[0].Items;
    // Three objects on each of two rows. Items 3, 4 and 5 are the second row's embedded picture,
    // photo and code.
    QCOMPARE(items.size(), 6);
    QCOMPARE(items[0].ItemKind, TPageItemKind::Image);
    QCOMPARE(items[0].Picture.size(), QSize(4, 3));
    QCOMPARE(items[1].ItemKind, TPageItemKind::Image);
    QCOMPARE(items[1].Picture.pixelColor(0, 0), QColor(Qt::red));
    // The first row's code is drawn as an image, so the engine accepts it as an EAN-13 number.
    QCOMPARE(items[2].ItemKind, TPageItemKind::Image);
    QVERIFY(!items[2].Picture.isNull());
    QVERIFY(items[4].Picture.isNull());               // no photo in the second row
    QCOMPARE(items[5].ItemKind, TPageItemKind::Text); // "123" is no EAN-13
    QVERIFY(items[5].IsError);
    QVERIFY(items[5].Text.startsWith(QStringLiteral("#错误: ")));
}

// The progress callback gets pages made so far, rows done and rows total. It returns whether to go
// on, and a `false` answer discards everything prepared.
void TestReportEngine::cancelGivesEmptyReport()
{
    QList<QVariantList> rows;
    for (int i = 0; i < 500; ++i)
        rows.append(QVariantList{i});
    auto set = MakeSet({{TFieldType::Integer, "N", "数"}}, rows);
    TReportTemplate report;
    report.Bands = {Band(TBandKind::MasterData, {Text("[d0.N]")}, 6, "d0")};
    int calls = 0;
    const TPreparedReport prepared =
        PrepareReport(report, {{{"d0", set.get()}}, {}, {}}, [&](int pages, int done, int total) {
            ++calls;
            // Returns `false` once three pages are reported. The row total must equal the 500 rows
            // and `done` must never pass it.
            return total == 500 && done <= 500 && pages < 3;
        });
    QVERIFY(prepared.Pages.isEmpty());
    // Exactly four calls means the engine stops at the first `false` instead of finishing the
    // pass.
    QCOMPARE(calls, 4);
}

// The default layout lists only visible, non-blob columns, in field order. It prints a second data
// set's non-empty visible values as conditions above the table, with the company variable, the
// title, the page numbers and the print date.
void TestReportEngine::defaultLayoutListsVisibleColumns()
{
    auto rows = MakeSet({{TFieldType::Integer, "Id", "编号", false},
                         {TFieldType::Text, "Name", "姓名", true, 80},
                         {TFieldType::Blob, "Photo", "照片", true},
                         {TFieldType::Text, "Dept", "部门", true, 120},
                         {TFieldType::Float, "Pay", "工资", true, 70},
                         {TFieldType::Text, "Memo", "备注", false}},
                        {{1, "张三", QVariant(), "销售", 10}, {2, "李四", QVariant(), "财务", 20}});
    // A second data set is read as filter conditions. Its empty `Name` and its hidden field are
    // left off the heading.
    auto conditions = MakeSet({{TFieldType::Text, "DeptName", "部门"},
                               {TFieldType::Text, "Name", "姓名"},
                               {TFieldType::Text, "Hidden", "隐藏", false}},
                              {{"销售", "", "x"}});
    const TReportSources sources{
        {{"d0", rows.get()}, {"d1", conditions.get()}}, {{"u_Company", "青禾公司"}}, {}};
    const TReportTemplate layout = DefaultLayout(sources, "员工列表");
    // 80 + 120 + 70 = 270 grid pixels fits portrait, unlike the wide table in the next test.
    QVERIFY(!layout.Page.Landscape);

    QStringList headers, cells;
    for (const auto& band : layout.Bands) {
        for (const auto& object : band.Objects) {
            if (band.Kind == TBandKind::ColumnHeader)
                headers.append(object.Text);
            if (band.Kind == TBandKind::MasterData)
                cells.append(object.Text);
        }
    }
    // `Id` and `Memo` are hidden and `Photo` is a blob, so three of the six fields remain.
    QCOMPARE(headers, QStringList({"姓名", "部门", "工资"}));
    QCOMPARE(cells, QStringList({"[d0.Name]", "[d0.Dept]", "[d0.Pay]"}));

    const TPreparedReport prepared = PrepareReport(layout, sources);
    const QStringList texts = AllTexts(prepared);
    // The company variable comes first, then the title, then each condition as "label: value".
    QCOMPARE(texts.mid(0, 3), QStringList({"青禾公司", "员工列表", "部门: 销售"}));
    QCOMPARE(texts.mid(3, 9),
             QStringList({"姓名", "部门", "工资", "张三", "销售", "10", "李四", "财务", "20"}));
    // The footer texts come after the rows: page numbers, then today's date in yyyy-MM-dd.
    QCOMPARE(texts.at(12), QString("第 1 页 / 共 1 页"));
    QCOMPARE(texts.at(13), QStringLiteral("打印日期: ") + QDate::currentDate().toString("yyyy-MM-dd"));
    // The grid's widths (80 pixels by default, 120, 70) in proportion, spanning the printable width.
    const auto& header = layout.Bands[2].Objects;
    // `Bands[2]` is the column-header band in the layout's own band order.
    const double span = layout.Page.PrintArea().width();
    // Name's share is 80 / 270 of the printable width, and the last header's right edge lands on
    // that width.
    QCOMPARE(qRound(header[0].Rect.width() * 100), qRound(span * 80 / 270 * 100));
    QCOMPARE(qRound(header[1].Rect.width() * 100), qRound(span * 120 / 270 * 100));
    QCOMPARE(qRound((header.last().Rect.right() - header.first().Rect.left()) * 100), qRound(span * 100));
}

// Twelve 100-pixel columns push the layout to landscape, and their widths are scaled so the row
// ends exactly at the printable width.
void TestReportEngine::defaultLayoutGoesLandscapeWhenWide()
{
    QList<RColumn> columns;
    for (int i = 0; i < 12; ++i)
        columns.append(
            {TFieldType::Text, QStringLiteral("F%1").arg(i), QStringLiteral("列%1").arg(i), true, 100});
    auto rows = MakeSet(columns, {});
    const TReportTemplate layout = DefaultLayout({{{"d0", rows.get()}}, {}, {}}, "宽表");
    QVERIFY(layout.Page.Landscape);
    double right = 0;
    for (const auto& band : layout.Bands) {
        if (band.Kind == TBandKind::MasterData)
            right = band.Objects.last().Rect.right();
    }
    QCOMPARE(qRound(right * 100), qRound(layout.Page.PrintArea().width() * 100)); // scaled down to fit
}

void TestReportEngine::defaultLayoutFollowsTheGridColumns_data()
{
    QTest::addColumn<QStringList>("gridColumns");
    QTest::addColumn<QStringList>("headers");
    // An empty grid list falls back to the data set's visible fields in field order.
    QTest::newRow("none given: the visible fields") << QStringList() << QStringList({"姓名", "部门"});
    QTest::newRow("the grid's order") << QStringList({"Dept", "Name"}) << QStringList({"部门", "姓名"});
    QTest::newRow("a hidden field the grid shows")
        << QStringList({"Memo", "Name"}) << QStringList({"备注", "姓名"});
    // Grid names that match no field are dropped, and so are blob fields even when the grid lists
    // them.
    QTest::newRow("unknown names and pictures left off")
        << QStringList({"Gone", "Photo", "Dept"}) << QStringList({"部门"});
}

// The grid list, in `sources.Columns`, decides which fields print and in what order, overriding
// the fields' own visibility.
void TestReportEngine::defaultLayoutFollowsTheGridColumns()
{
    QFETCH(QStringList, gridColumns);
    QFETCH(QStringList, headers);
    auto rows = MakeSet({{TFieldType::Text, "Name", "姓名", true, 80},
                         {TFieldType::Blob, "Photo", "照片", true},
                         {TFieldType::Text, "Dept", "部门", true, 120},
                         {TFieldType::Text, "Memo", "备注", false}},
                        {{"张三", QVariant(), "销售", "x"}, {"李四", QVariant(), "财务", "y"}});
    TReportSources sources{{{"d0", rows.get()}}, {}, {}};
    // Each grid column is a name and a 50-pixel width.
    for (const QString& name : gridColumns)
        sources.Columns.append({name, 50});
    QStringList printed;
    for (const auto& band : DefaultLayout(sources, "员工列表").Bands) {
        if (band.Kind == TBandKind::ColumnHeader) {
            for (const auto& object : band.Objects)
                printed.append(object.Text);
        }
    }
    QCOMPARE(printed, headers);
}

// Seventy columns cannot all fit even in landscape. The layout keeps a leading run of them, each
// at least 9 mm wide, rather than squeezing every one.
void TestReportEngine::defaultLayoutLeavesOffUnreadableColumns()
{
    QList<RColumn> columns;
    for (int i = 0; i < 70; ++i)
        columns.append(
            {TFieldType::Text, QStringLiteral("F%1").arg(i), QStringLiteral("列%1").arg(i), true, 60});
    auto rows = MakeSet(columns, {});
    const TReportTemplate layout = DefaultLayout({{{"d0", rows.get()}}, {}, {}}, "宽表");
    QVERIFY(layout.Page.Landscape);
    for (const auto& band : layout.Bands) {
        if (band.Kind != TBandKind::ColumnHeader)
            continue;
        QVERIFY(band.Objects.size() < 70);
        QCOMPARE(band.Objects.first().Text, QStringLiteral("列0"));
        // The kept columns are the first n in field order, with no gaps.
        QCOMPARE(band.Objects.last().Text, QStringLiteral("列%1").arg(band.Objects.size() - 1));
        QVERIFY(band.Objects.first().Rect.width() >= 9);
    }
}

// Boolean fields print as 是 and 否, and null prints as an empty string.
void TestReportEngine::flagsPrintInChinese()
{
    auto rows = MakeSet({{TFieldType::Boolean, "Left", "离职"}}, {{true}, {false}, {QVariant()}});
    TReportTemplate report;
    report.Bands = {Band(TBandKind::MasterData, {Text("[d0.Left]")}, 6, "d0")};
    const QStringList texts = AllTexts(PrepareReport(report, {{{"d0", rows.get()}}, {}, {}}));
    QCOMPARE(texts, QStringList({"是", "否", ""}));
}

// A data set of a single row becomes a form of label/value pairs instead of a table, two pairs to
// a line, with hidden fields left off.
void TestReportEngine::defaultLayoutOfOneRowIsAForm()
{
    auto record = MakeSet({{TFieldType::Text, "Name", "姓名"},
                           {TFieldType::Text, "Sex", "性别"},
                           {TFieldType::Text, "Secret", "密码", false},
                           {TFieldType::Text, "Dept", "部门"}},
                          {{"张三", "男", "x", "销售"}});
    const TReportSources sources{{{"d0", record.get()}}, {}, {}};
    const TReportTemplate layout = DefaultLayout(sources, "员工");
    for (const auto& band : layout.Bands)
        QVERIFY(band.Kind != TBandKind::ColumnHeader);
    const QStringList texts = AllTexts(PrepareReport(layout, sources));
    // The hidden `Secret` field is skipped, so `Dept` follows `Sex` directly.
    QCOMPARE(texts.mid(0, 7), QStringList({"员工", "姓名", "张三", "性别", "男", "部门", "销售"}));
    // `Bands[1]` holds the pairs as label, value, label, value. Objects 0 and 2 are the two labels
    // of the first line, and object 4 starts the second line.
    const auto& objects = layout.Bands[1].Objects;
    QCOMPARE(objects[2].Rect.top(), objects[0].Rect.top()); // two pairs a line
    QVERIFY(objects[2].Rect.left() > objects[1].Rect.left());
    QVERIFY(objects[4].Rect.top() > objects[0].Rect.top());
}

QTEST_MAIN(TestReportEngine)
#include "tst_ReportEngine.moc"
