/*
 * Checks wage slips built from a sheet. TgzWageSlipLayout::Make turns a sheet dataset and its
 * items into a one-band report template, and PrepareReport lays it out page by page. ShowWageSlips
 * runs the report chooser and preview for an account's report group. TSheetRows builds an
 * in-memory sheet with the fields slips read, and Staff supplies its rows. Slips prepares a report
 * with that dataset bound as d0 and the company variable set, and Texts flattens a page to its
 * item texts. The last test opens a real sheet from the database and also writes its bank file.
 */
#include "Company.h"
#include "Operator.h"
#include "PayrollFixture.h"
#include "QxClientDataSet.h"
#include "Rep.h"
#include "ReportCapture.h"
#include "ReportEngine.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "WageRows.h"
#include "gzAccountableSet.h"
#include "gzBankFile.h"
#include "gzWageSlipLayout.h"
#include "gzWageSlips.h"

using namespace PayrollFixture;

namespace {

// The account whose report group the chooser tests use: group 60000 + 3.
constexpr int AccountId = 3;

// The account's items as a sheet shows them: an entered one, a computed one (shown in "f12c"),
// a text, one hidden in the rows, and the gross total.
QList<RgzAccountfield> Items()
{
    // Each item defaults to a number with no formula, not a total, and 2 decimals (Xiaoshu).
    auto item = [](int id, const char* label, int type = TgzAccountfieldsSet::NumberType,
                   const char* formula = "", bool total = false) {
        RgzAccountfield field;
        field.Id = id;
        field.FieldLabel = QString::fromUtf8(label);
        field.FieldType = type;
        field.FieldFormula = QString::fromUtf8(formula);
        field.IsTotal = total;
        field.Xiaoshu = 2;
        return field;
    };
    // Ids 11–15 match the sheet fields f11–f15 of TSheetRows; the computed items 12 and 15 are
    // read from f12c and f15c.
    return {item(11, "基本工资"), item(12, "岗位津贴", TgzAccountfieldsSet::NumberType, "基本工资*10%"),
            item(13, "备注", TgzAccountfieldsSet::TextType), item(14, "内部系数"),
            item(15, "应发工资", TgzAccountfieldsSet::NumberType, "基本工资+岗位津贴", true)};
}

// Net pay is a variant so capitals can pass any value, zero and negatives included.
struct RSlipRow
{
    QString Name;
    double Base;
    QVariant Payment;
};

// Rows with the fields of a sheet that the slips print.
class TSheetRows : public TQxClientDataSet
{
public:
    // f12 and f15 hold stored values of computed items, and f14 belongs to the item kept off the
    // slip. f12 gets -1 and f14 gets 7.77 so either one would show if it leaked onto a slip.
    explicit TSheetRows(const QList<RSlipRow>& rows)
    {
        AddField(TFieldType::Integer, QStringLiteral("YearX"), true, QStringLiteral("年"));
        AddField(TFieldType::Integer, QStringLiteral("MonthX"), true, QStringLiteral("月"));
        AddFieldDef(TFieldType::WideText, QStringLiteral("EmpName"), 50, true, QStringLiteral("姓名"));
        AddFieldDef(TFieldType::WideText, QStringLiteral("EmpCode"), 50, true, QStringLiteral("工号"));
        AddFieldDef(TFieldType::WideText, QStringLiteral("EmpDeptName"), 50, true, QStringLiteral("部门"));
        AddField(TFieldType::Float, QStringLiteral("f11"), true, QStringLiteral("基本工资"));
        AddField(TFieldType::Float, QStringLiteral("f12"), false, QStringLiteral("岗位津贴物理"));
        AddField(TFieldType::Float, QStringLiteral("f12c"), true, QStringLiteral("岗位津贴"));
        AddFieldDef(TFieldType::WideText, QStringLiteral("f13"), 50, true, QStringLiteral("备注"));
        AddField(TFieldType::Float, QStringLiteral("f14"), false, QStringLiteral("内部系数"));
        AddField(TFieldType::Float, QStringLiteral("f15"), false, QStringLiteral("应发工资物理"));
        AddField(TFieldType::Float, QStringLiteral("f15c"), true, QStringLiteral("应发工资"));
        AddField(TFieldType::Float, QStringLiteral("MonthPayment"), true, QStringLiteral("实发"));
        CreateDataSet();
        TDataSet& set = DataSet();
        // EmpCode is "A" plus a three-digit running number, e.g. A001, and the note field f13
        // carries the same number.
        int code = 0;
        for (const RSlipRow& row : rows) {
            set.Append();
            set.FieldByName(QStringLiteral("YearX")).SetAsInteger(2024);
            set.FieldByName(QStringLiteral("MonthX")).SetAsInteger(5);
            set.FieldByName(QStringLiteral("EmpName")).SetAsString(row.Name);
            set.FieldByName(QStringLiteral("EmpCode"))
                .SetAsString(QStringLiteral("A%1").arg(++code, 3, 10, QLatin1Char('0')));
            set.FieldByName(QStringLiteral("EmpDeptName")).SetAsString(QStringLiteral("财务部"));
            set.FieldByName(QStringLiteral("f11")).SetAsFloat(row.Base);
            set.FieldByName(QStringLiteral("f12")).SetAsFloat(-1);
            // Computed values follow the item formulas: allowance is base/10 and gross is base ×
            // 1.1, e.g. 3001 gives 300.1 and 3301.1.
            set.FieldByName(QStringLiteral("f12c")).SetAsFloat(row.Base / 10);
            set.FieldByName(QStringLiteral("f13")).SetAsString(QStringLiteral("补发%1").arg(code));
            set.FieldByName(QStringLiteral("f14")).SetAsFloat(7.77);
            set.FieldByName(QStringLiteral("f15c")).SetAsFloat(row.Base * 1.1);
            set.FieldByName(QStringLiteral("MonthPayment")).SetValue(row.Payment);
            set.Post();
        }
        // Rewinds so the report starts at the first row.
        set.First();
    }
};

// Employee i gets base 3000 + i and net pay 2800 + i, so Staff(1) yields 3001 and 2801.
QList<RSlipRow> Staff(int count)
{
    QList<RSlipRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("员工%1").arg(i), 3000.0 + i, 2800.0 + i});
    return rows;
}

// Binds the rows under d0, the dataset name the slip band reads, and sets u_Company for the
// heading.
TPreparedReport Slips(const TSheetRows& rows)
{
    const TReportTemplate layout =
        TgzWageSlipLayout::Make(rows.DataSet(), RgzSheetItem::OfItems(Items()), QStringLiteral("工资条"));
    TReportSources sources;
    sources.DataSets.append({QStringLiteral("d0"), &rows.DataSet()});
    sources.Variables.append({QStringLiteral("u_Company"), QStringLiteral("青禾科技")});
    return PrepareReport(layout, sources);
}

// Item texts of one page, in page order.
QStringList Texts(const TReportPage& page)
{
    QStringList texts;
    for (const TPageItem& item : page.Items)
        texts << item.Text;
    return texts;
}

} // namespace

class TestGzWageSlips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        PrepareSession();
        // ShowWageSlips takes the heading's company name from here, as the chooser test's expected
        // heading shows.
        Company().CompanyName = QStringLiteral("青禾科技");
    }
    void cleanup()
    {
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void oneSlipPerRow();
    void slipsFillPagesWithoutSplitting();
    void itemLines_data();
    void itemLines();
    void capitals_data();
    void capitals();
    void chooserOfTheAccountGroup();
    void noRowsNoChooser();
    void openSheet();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestGzWageSlips::oneSlipPerRow()
{
    const TSheetRows rows(Staff(1));
    const TReportTemplate layout =
        TgzWageSlipLayout::Make(rows.DataSet(), RgzSheetItem::OfItems(Items()), QStringLiteral("工资条"));
    // A single master-data band on d0 repeats once per row.
    QCOMPARE(layout.Bands.size(), 1);
    QCOMPARE(layout.Bands.first().Kind, TBandKind::MasterData);
    QCOMPARE(layout.Bands.first().DataSet, QStringLiteral("d0"));

    const QStringList texts = Texts(Slips(rows).Pages.first());
    // Figures have thousands separators and two decimals; the gross total and the net pay each
    // also print in capitals.
    for (const char* shown : {"青禾科技  2024年5月工资条", "姓名: 员工1", "工号: A001", "部门: 财务部",
                              "基本工资", "3,001.00", "岗位津贴", "300.10", "备注", "补发1", "应发合计",
                              "3,301.10", "叁仟叁佰零壹元壹角整", "实发", "2,801.00", "贰仟捌佰零壹元整"})
        QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
    // The hidden item and the stored value of the computed one stay off; the total item prints
    // once, as the gross total line.
    QVERIFY(!texts.contains(QStringLiteral("内部系数")));
    QVERIFY(!texts.contains(QStringLiteral("7.77")));
    QVERIFY(!texts.contains(QStringLiteral("-1.00")));
    QVERIFY(!texts.contains(QStringLiteral("应发工资")));
    // No text on the page carries the error marker.
    QVERIFY(!texts.join(u'|').contains(QStringLiteral("#错误")));
}

void TestGzWageSlips::slipsFillPagesWithoutSplitting()
{
    const int count = 20;
    const TSheetRows rows(Staff(count));
    const TPreparedReport report = Slips(rows);
    const QString heading = QStringLiteral("青禾科技  2024年5月工资条");
    // The bottom of the default page's print area; every item must end above it, within 0.01.
    const double bottom = TPageSetup().PrintArea().bottom();
    int slips = 0;
    for (const TReportPage& page : report.Pages) {
        const QStringList texts = Texts(page);
        const int onPage = int(texts.count(heading));
        // A page holds several slips, each whole: its heading, its person and its cut line.
        QVERIFY(onPage >= 4 || &page == &report.Pages.last());
        int names = 0;
        for (const QString& text : texts)
            names += text.startsWith(QStringLiteral("姓名: ")) ? 1 : 0;
        // Name lines and cut lines each equal the headings on a page, so no slip is split across
        // pages.
        QCOMPARE(names, onPage);
        int cuts = 0;
        for (const TPageItem& item : page.Items) {
            QVERIFY(item.Rect.bottom() <= bottom + 0.01);
            cuts += item.Text.startsWith(QStringLiteral("- - ")) ? 1 : 0;
        }
        QCOMPARE(cuts, onPage);
        slips += onPage;
    }
    QCOMPARE(slips, count);
    // 20 slips at 4 or more per page need at most 20/4 + 1 = 6 pages, and more than one.
    QVERIFY(report.Pages.size() >= 2 && report.Pages.size() <= count / 4 + 1);
    const QStringList all = Texts(report.Pages.first()) + Texts(report.Pages.last());
    QVERIFY(all.contains(QStringLiteral("姓名: 员工1")));
    QVERIFY(all.contains(QStringLiteral("姓名: 员工20")));
}

void TestGzWageSlips::itemLines_data()
{
    // A line holds at most eight items, and more items spread evenly over ceil(n/8) lines, the
    // first lines taking the spare. 9 gives 5 and 4, 17 gives 6, 6 and 5, and none gives no line.
    QTest::addColumn<int>("items");
    QTest::addColumn<QList<int>>("perLine");
    QTest::newRow("none") << 0 << QList<int>();
    QTest::newRow("three") << 3 << QList<int>{3};
    QTest::newRow("eight") << 8 << QList<int>{8};
    QTest::newRow("nine") << 9 << QList<int>{5, 4};
    QTest::newRow("seventeen") << 17 << QList<int>{6, 6, 5};
}

// Items fill their lines evenly, names over values, and the slip grows by the lines it needs.
void TestGzWageSlips::itemLines()
{
    QFETCH(int, items);
    QFETCH(QList<int>, perLine);
    TQxClientDataSet rows;
    QList<RgzAccountfield> fields;
    for (int id = 1; id <= items; ++id) {
        RgzAccountfield field;
        field.Id = id;
        field.FieldLabel = QStringLiteral("项目%1").arg(id);
        fields.append(field);
        rows.AddField(TFieldType::Float, field.FieldName(), true, field.FieldLabel);
    }
    rows.CreateDataSet();
    const TReportBand slip =
        TgzWageSlipLayout::Make(rows.DataSet(), RgzSheetItem::OfItems(fields), QString()).Bands.first();
    // Item labels are grouped by top edge; QMap sorts the tops, so values() lists the counts line
    // by line.
    QMap<double, int> labelsByTop;
    for (const TReportObject& object : slip.Objects) {
        if (object.Name.endsWith(QStringLiteral("Label")) && object.Name.startsWith(QStringLiteral("Item")))
            ++labelsByTop[object.Rect.top()];
    }
    QCOMPARE(labelsByTop.values(), perLine);
    // A layout from an empty dataset with no items gives the base height, and each item line adds
    // 12.0.
    const TReportTemplate none = TgzWageSlipLayout::Make(TDataSet(), {}, QString());
    QCOMPARE(slip.Height - none.Bands.first().Height, 12.0 * double(perLine.size()));
}

void TestGzWageSlips::capitals_data()
{
    // Cases cover zero, cents alone, a round amount, inner zeros, a missing middle unit and a
    // negative amount.
    QTest::addColumn<QVariant>("payment");
    QTest::addColumn<QString>("figures");
    QTest::addColumn<QString>("capitals");
    QTest::newRow("zero") << QVariant(0.0) << "0.00" << QStringLiteral("零元整");
    QTest::newRow("cents only") << QVariant(0.05) << "0.05" << QStringLiteral("伍分");
    QTest::newRow("whole ten") << QVariant(10.00) << "10.00" << QStringLiteral("壹拾元整");
    QTest::newRow("zeros inside") << QVariant(100010.5) << "100,010.50"
                                  << QStringLiteral("壹拾万零壹拾元伍角整");
    QTest::newRow("yuan jiao fen") << QVariant(1234.56) << "1,234.56"
                                   << QStringLiteral("壹仟贰佰叁拾肆元伍角陆分");
    QTest::newRow("no jiao") << QVariant(1200.07) << "1,200.07" << QStringLiteral("壹仟贰佰元零柒分");
    QTest::newRow("negative") << QVariant(-1234.56) << "-1,234.56"
                              << QStringLiteral("负壹仟贰佰叁拾肆元伍角陆分");
}

// The net pay prints in figures and in capitals side by side.
void TestGzWageSlips::capitals()
{
    QFETCH(QVariant, payment);
    QFETCH(QString, figures);
    QFETCH(QString, capitals);
    const TSheetRows rows({{QStringLiteral("张三"), 5000.0, payment}});
    const QStringList texts = Texts(Slips(rows).Pages.first());
    // The net pay label is followed by its figures, the capitals label and the capitals, in that
    // order.
    const qsizetype net = texts.indexOf(QStringLiteral("实发"));
    QVERIFY(net >= 0);
    QCOMPARE(texts.mid(net, 4),
             QStringList({QStringLiteral("实发"), figures, QStringLiteral("大写"), capitals}));
}

void TestGzWageSlips::chooserOfTheAccountGroup()
{
    // A definition of this account's group never designed starts as the slips; another
    // account's definition is not offered.
    TRep::NewReport(QStringLiteral("本帐套工资条"), TgzWageSlipLayout::Group(AccountId));
    TRep::NewReport(QStringLiteral("其他帐套工资条"), TgzWageSlipLayout::Group(AccountId + 1));
    TSheetRows rows(Staff(9));
    QStringList listed;
    int group = 0;
    int pages = 0;
    QStringList firstPage;
    const QString pdf = FDb->HomeDir() + QStringLiteral("/slips.pdf");
    // The hook answers both modal dialogs. The preview records its page count and first page,
    // queues the PDF name for the save prompt, exports and closes. The chooser records its group
    // and list, then double-clicks the first definition.
    SetModalHook([&](QDialog& dialog) {
        if (auto* preview = qobject_cast<TReportPreviewFrm*>(&dialog)) {
            pages = preview->PageCount();
            firstPage = Texts(preview->Report().Pages.first());
            FPrompter.FileNames.enqueue(pdf);
            TestWidgets::Trigger(dialog, "actExportPdf1");
            return int(QDialog::Rejected);
        }
        group = static_cast<TReporterFrm&>(dialog).GroupId();
        QListWidget* reports = Child<QListWidget>(dialog, "ListBox1");
        for (int row = 0; row < reports->count(); ++row)
            listed << reports->item(row)->text();
        emit reports->itemDoubleClicked(reports->item(0));
        return dialog.result();
    });
    ShowWageSlips(rows.DataSet(), RgzSheetItem::OfItems(Items()), AccountId, 2024, 5);
    // Group is 60000 + account id, and the other account's definition is not listed.
    QCOMPARE(group, 60000 + AccountId);
    QCOMPARE(listed, QStringList{QStringLiteral("本帐套工资条")});
    // Nine slips fill two pages.
    QCOMPARE(pages, 2);
    QVERIFY(firstPage.contains(QStringLiteral("青禾科技  2024年5月工资条")));
    QVERIFY(firstPage.contains(QStringLiteral("贰仟捌佰零壹元整")));
    // The export's confirmation names the file, and the PDF has as many pages as the preview.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n报表已导出到文件:\r\n%1\t").arg(pdf));
    QCOMPARE(PdfPageCount(pdf), pages);
}

void TestGzWageSlips::noRowsNoChooser()
{
    TSheetRows rows({});
    int shown = 0;
    // The hook counts dialogs; an empty sheet opens none and gives one prompt.
    SetModalHook([&](QDialog&) { return ++shown, int(QDialog::Rejected); });
    ShowWageSlips(rows.DataSet(), RgzSheetItem::OfItems(Items()), AccountId, 2024, 5);
    QCOMPARE(shown, 0);
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n没有可以打印工资条的记录.\t")});
}

// The slips and the bank file of a sheet opened from the database: the computed item, the total,
// the net pay and the employee's bank account come from the sheet's own rows.
void TestGzWageSlips::openSheet()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    const RgzAccount account = NewAccount(accounts, QStringLiteral("管理人员"));
    TgzAccountfieldsSet items;
    items.OpenForAccount(account.Id);
    auto addItem = [&](const QString& label, const QString& formula, bool total) {
        return NewItem(items, account, label, TgzAccountfieldsSet::NumberType, total, formula).FieldName();
    };
    // Only the base is entered; the allowance is base × 10% and the total item is base +
    // allowance.
    const QString base = addItem(QStringLiteral("基本工资"), {}, false);
    addItem(QStringLiteral("岗位津贴"), QStringLiteral("基本工资*10%"), false);
    addItem(QStringLiteral("应发工资"), QStringLiteral("基本工资+岗位津贴"), true);
    const int zhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH001"));
    // The employee's bank account is stored on his employment record, for the bank file below.
    Exec(QStringLiteral("update empjoin set BankId='6222000011112222' where EmpId=:EmpId"),
         {DBParam(QStringLiteral("EmpId"), zhang)});
    // The row is added with an amount of 0 and its net pay is set afterwards, so 4321.50 comes
    // from MonthPayment alone.
    const int row = WageRows::AddWage(account.Acountable, 2024, 5, zhang, Finance, 0, {{base, 5000.0}});
    Exec(QStringLiteral("update gz_monthemp set MonthPayment=4321.5 where Id=:Id"),
         {DBParam(QStringLiteral("Id"), row)});

    RGzMonth month;
    month.Id = WageRows::Sheet(2024, 5);
    month.YearX = 2024;
    month.MonthX = 5;
    TgzAccountableSet sheet(account);
    // OpenSheet returns the number of rows it opened, here one.
    QCOMPARE(sheet.OpenSheet(month), 1);

    TPrintedReport printed;
    CapturePrinting(printed);
    ShowWageSlips(sheet);
    // Printed under the new account's group, 60000 + its id.
    QCOMPARE(printed.Group, 60000 + account.Id);
    // The allowance is 5000 × 10% = 500, and the gross total is 5000 + 500 = 5500.
    const QStringList wanted = {QStringLiteral("青禾科技  2024年5月工资条"),
                                QStringLiteral("姓名: 张三"),
                                QStringLiteral("部门: 财务部"),
                                QStringLiteral("基本工资"),
                                QStringLiteral("5,000.00"),
                                QStringLiteral("岗位津贴"),
                                QStringLiteral("500.00"),
                                QStringLiteral("应发合计"),
                                QStringLiteral("5,500.00"),
                                QStringLiteral("伍仟伍佰元整"),
                                QStringLiteral("实发"),
                                QStringLiteral("4,321.50"),
                                QStringLiteral("肆仟叁佰贰拾壹元伍角整")};
    for (const QString& text : wanted)
        QVERIFY2(printed.Texts.contains(text), qPrintable(text));

    // The bank file reads the same sheet dataset with the default format and gives one
    // comma-separated line ended by CRLF. The line holds the bank account, the middle field
    // compared as raw bytes, and the net pay with two decimals.
    const TgzBankFile file(sheet.DataSet(), RgzBankFileFormat());
    QVERIFY(file.Problems().isEmpty());
    QCOMPARE(file.Content(), QByteArray("6222000011112222,\xd5\xc5\xc8\xfd,4321.50\r\n"));
}

QTEST_MAIN(TestGzWageSlips)
#include "tst_gzWageSlips.moc"
