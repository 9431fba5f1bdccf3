/*
 * Tests the bank transfer file built from a pay sheet: which rows it writes, how it rounds and
 * totals amounts, how it encodes and lays out the columns, and how its format setting is stored
 * and loaded. TSheetRows builds an in-memory sheet from RSheetRow values, and TgzBankFile reads it
 * from the first row. Each test then checks LineCount, TotalCents, Problems and the bytes of
 * Content or of the written file. The dialog tests drive TgzBankFileFrm through the scripted
 * prompter, which answers its questions and file dialogs from queues.
 */
#include "KeyValue2.h"
#include "PayrollFixture.h"
#include "QxClientDataSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "gzBankFile.h"
#include "gzBankFileFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableWidget>

using namespace PayrollFixture;
using TestWidgets::Click;

namespace {

struct RSheetRow
{
    int EmpId;
    QString Name;
    QString BankId;
    // Pay is a QVariant so that a row can carry a null pay as well as a number.
    QVariant Pay;
};

// What a sheet's rows hand the bank file: the employee, the name, the account and the net pay.
class TSheetRows : public TQxClientDataSet
{
public:
    // Each RSheetRow becomes one posted record. The field names are the ones TgzBankFile reads.
    explicit TSheetRows(const QList<RSheetRow>& rows)
    {
        AddField(TFieldType::Integer, QStringLiteral("EmpId"), false);
        AddFieldDef(TFieldType::WideText, QStringLiteral("EmpName"), 50, true, QStringLiteral("姓名"));
        AddFieldDef(TFieldType::WideText, QStringLiteral("BankId"), 50, true, QStringLiteral("工资帐号"));
        AddField(TFieldType::Float, QStringLiteral("MonthPayment"), true, QStringLiteral("实发"));
        CreateDataSet();
        TDataSet& set = DataSet();
        for (const RSheetRow& row : rows) {
            set.Append();
            set.FieldByName(QStringLiteral("EmpId")).SetAsInteger(row.EmpId);
            set.FieldByName(QStringLiteral("EmpName")).SetAsString(row.Name);
            set.FieldByName(QStringLiteral("BankId")).SetAsString(row.BankId);
            set.FieldByName(QStringLiteral("MonthPayment")).SetValue(row.Pay);
            set.Post();
        }
        // Rewinds to the first record so the bank file reads the sheet from its start.
        set.First();
    }
};

QList<RSheetRow> TwoPaidRows()
{
    // The second pay, 1234.567, rounds to 123457 cents, so the two rows total 300050 + 123457 =
    // 423507 cents.
    return {{1, QStringLiteral("张三"), QStringLiteral("6222000011112222"), 3000.5},
            {2, QStringLiteral("李四"), QStringLiteral("6222000033334444"), 1234.567}};
}

RgzBankFileFormat FormatOf(const QString& text)
{
    RgzBankFileFormat format;
    // An unreadable format stops the whole run, because every caller expects a format it wrote
    // itself.
    if (!RgzBankFileFormat::FromText(text, format))
        qFatal("unreadable format");
    return format;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A missing file reads as an empty array, so a file that was never written compares unequal to
    // any expected bytes.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList ProblemReasons(const TgzBankFile& file)
{
    QStringList reasons;
    // Each problem becomes "name:reason", in the order the bank file reports them.
    for (const RgzBankProblem& problem : file.Problems())
        reasons << problem.Name + u':' + problem.Reason;
    return reasons;
}

} // namespace

class TestGzBankFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    // Each test gets a fresh database and an empty prompter queue, so leftover answers cannot
    // reach the next test.
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void fileBytes_data();
    void fileBytes();
    void identityNumbers();
    void rowsThatCannotBePaid();
    void namesGbkLacks_data();
    void namesGbkLacks();
    void cents_data();
    void cents();
    void formatSetting_data();
    void formatSetting();
    void dialogWritesAfterConsent();
    void dialogStoresTheChosenFormat();

private:
    QString TargetFile() const { return FDb->HomeDir() + QStringLiteral("/bank.txt"); }

    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestGzBankFile::init()
{
    // A new schema database for each test, so row keys start over and the expected output does not
    // depend on earlier tests.
    FDb = std::make_unique<TSchemaTestDatabase>();
    PrepareSession();
}

void TestGzBankFile::fileBytes_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    // Lines end in CR LF in every format. The amount always has two decimals: 1234.567 is written
    // as 1234.57.
    QTest::newRow("GBK, comma, no header")
        << R"({"columns":["BankId","Name","Amount"],"delimiter":",","header":false,"encoding":"GBK"})"
        << QByteArray("6222000011112222,\xd5\xc5\xc8\xfd,3000.50\r\n"
                      "6222000033334444,\xc0\xee\xcb\xc4,1234.57\r\n");
    // With a header, one caption line comes before the data lines and is encoded like them.
    QTest::newRow("GBK with header")
        << R"({"columns":["BankId","Name","Amount"],"delimiter":",","header":true,"encoding":"GBK"})"
        << QByteArray("\xb9\xa4\xd7\xca\xd5\xca\xba\xc5,\xd0\xd5\xc3\xfb,\xbd\xf0\xb6\xee\r\n"
                      "6222000011112222,\xd5\xc5\xc8\xfd,3000.50\r\n"
                      "6222000033334444,\xc0\xee\xcb\xc4,1234.57\r\n");
    QTest::newRow("UTF-8, tab, header")
        << R"({"columns":["BankId","Name","Amount"],"delimiter":"\t","header":true,"encoding":"UTF-8"})"
        << QStringLiteral("工资帐号\t姓名\t金额\r\n"
                          "6222000011112222\t张三\t3000.50\r\n"
                          "6222000033334444\t李四\t1234.57\r\n")
               .toUtf8();
    // Only Amount and BankId are listed, in that order, so the file has no name column and the
    // amount comes first on each line.
    QTest::newRow("name first, bar, no name")
        << R"({"columns":["Amount","BankId"],"delimiter":"|","header":false,"encoding":"GBK"})"
        << QByteArray("3000.50|6222000011112222\r\n"
                      "1234.57|6222000033334444\r\n");
}

void TestGzBankFile::fileBytes()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    const TSheetRows rows(TwoPaidRows());
    const TgzBankFile file(rows.DataSet(), FormatOf(format));
    QCOMPARE(file.LineCount(), 2);
    // 423507 cents is the sum of the rounded rows, 300050 + 123457, not the rounded sum of the raw
    // values.
    QCOMPARE(file.TotalCents(), 423507);
    QVERIFY(file.Problems().isEmpty());
    QString error;
    QVERIFY2(file.Write(TargetFile(), error), qPrintable(error));
    QCOMPARE(ReadFile(TargetFile()), bytes);
}

void TestGzBankFile::identityNumbers()
{
    const int zhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("A1"));
    const int li = AddEmployee(QStringLiteral("李四"), QStringLiteral("A2"));
    // Only the first employee gets an identity number. The IdCode column is looked up from the
    // employee table by EmpId, not from the sheet.
    Exec(QStringLiteral("update employee set IdCode=:IdCode where Id=:Id"),
         {DBParam(QStringLiteral("IdCode"), QStringLiteral("11010519800101001X")),
          DBParam(QStringLiteral("Id"), zhang)});
    const TSheetRows rows({{zhang, QStringLiteral("张三"), QStringLiteral("6222000011112222"), 100.0},
                           {li, QStringLiteral("李四"), QStringLiteral("6222000033334444"), 200.0}});
    const TgzBankFile file(
        rows.DataSet(),
        FormatOf(
            R"({"columns":["Name","BankId","Amount","IdCode"],"delimiter":",","header":false,"encoding":"UTF-8"})"));
    // The employee without an identity number is left out of the content and appears as a problem
    // instead.
    QCOMPARE(file.Content(), QStringLiteral("张三,6222000011112222,100.00,11010519800101001X\r\n").toUtf8());
    QCOMPARE(ProblemReasons(file), QStringList{QStringLiteral("李四:没有身份证号")});
}

void TestGzBankFile::rowsThatCannotBePaid()
{
    // Each row from the second one on fails one rule. A blank account of two spaces counts as no
    // account. A null pay and 0.004, which rounds to 0 cents, both count as empty or zero. A
    // negative pay is refused. A name that contains the comma delimiter is refused.
    const TSheetRows rows({{1, QStringLiteral("张三"), QStringLiteral("6222000011112222"), 3000.0},
                           {2, QStringLiteral("李四"), QStringLiteral("  "), 2000.0},
                           {3, QStringLiteral("王五"), QStringLiteral("6222000055556666"), QVariant()},
                           {4, QStringLiteral("赵六"), QStringLiteral("6222000077778888"), 0.004},
                           {5, QStringLiteral("钱七"), QStringLiteral("6222000099990000"), -50.0},
                           {6, QStringLiteral("孙,八"), QStringLiteral("6222000012120000"), 10.0}});
    // The default format lays out BankId, Name and Amount with commas, no header and GBK, as the
    // expected content shows.
    const TgzBankFile file(rows.DataSet(), RgzBankFileFormat());
    QCOMPARE(file.LineCount(), 1);
    QCOMPARE(file.TotalCents(), 300000);
    // Problems keep the sheet's row order, one for each refused row.
    QCOMPARE(ProblemReasons(file),
             QStringList({QStringLiteral("李四:没有工资帐号"), QStringLiteral("王五:实发为空或为零"),
                          QStringLiteral("赵六:实发为空或为零"), QStringLiteral("钱七:实发为负数"),
                          QStringLiteral("孙,八:姓名含有分隔符")}));
    QCOMPARE(file.Content(), QByteArray("6222000011112222,\xd5\xc5\xc8\xfd,3000.00\r\n"));
}

void TestGzBankFile::namesGbkLacks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("gbk");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QByteArray>("line");
    // A name with a character GBK cannot hold is reported and its row is dropped, so the content
    // is empty.
    QTest::newRow("𠮷 beyond the basic plane")
        << QStringLiteral("王𠮷") << true << QStringLiteral("王𠮷:姓名中的\"𠮷\"无法用GBK编码")
        << QByteArray();
    // The character appears twice in this name, but the expected result is a single problem naming
    // it once.
    QTest::newRow("䶮 of the extension")
        << QStringLiteral("刘䶮䶮") << true << QStringLiteral("刘䶮䶮:姓名中的\"䶮\"无法用GBK编码")
        << QByteArray();
    // The same name is written unchanged when the format is UTF-8.
    QTest::newRow("UTF-8 holds both") << QStringLiteral("王𠮷") << false << QString()
                                      << QStringLiteral("6222000011112222,王𠮷,88.00\r\n").toUtf8();
    // The middle dot is inside GBK, so this name produces no problem.
    QTest::newRow("middle dot is GBK")
        << QStringLiteral("阿卜杜·热合曼") << true << QString()
        << QByteArray("6222000011112222,\xb0\xa2\xb2\xb7\xb6\xc5\xa1\xa4\xc8\xc8\xba\xcf"
                      "\xc2\xfc,88.00\r\n");
}

void TestGzBankFile::namesGbkLacks()
{
    QFETCH(QString, name);
    QFETCH(bool, gbk);
    QFETCH(QString, problem);
    QFETCH(QByteArray, line);
    const TSheetRows rows({{1, name, QStringLiteral("6222000011112222"), 88.0}});
    RgzBankFileFormat format;
    format.Gbk = gbk;
    const TgzBankFile file(rows.DataSet(), format);
    QCOMPARE(ProblemReasons(file), problem.isEmpty() ? QStringList() : QStringList{problem});
    QCOMPARE(file.Content(), line);
    // Guards against the encoder quietly putting '?' in place of a character it cannot encode.
    QVERIFY(!file.Content().contains('?'));
}

void TestGzBankFile::cents_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    // The double closest to 2.675 lies just below it, yet Cents still rounds it up to 268.
    QTest::newRow("half a cent up") << 2.675 << qint64(268) << "2.68";
    // 0.1 + 0.2 is not exactly 0.3 as a double, but it still gives 30 cents.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << qint64(30) << "0.30";
    QTest::newRow("whole") << 4000.0 << qint64(400000) << "4000.00";
    QTest::newRow("below half") << 1234.564 << qint64(123456) << "1234.56";
    // Negative values round away from zero: -12.345 gives -1235, and AmountText keeps the sign.
    QTest::newRow("negative") << -12.345 << qint64(-1235) << "-12.35";
}

void TestGzBankFile::cents()
{
    QFETCH(double, value);
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(TgzBankFile::Cents(value), cents);
    QCOMPARE(TgzBankFile::AmountText(cents), text);
}

void TestGzBankFile::formatSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("readable");
    // Every unreadable setting makes Load return the default format rather than a partial one.
    QTest::newRow("nothing stored") << QString() << false;
    // The setting is refused if Amount is missing, a column appears twice, the delimiter is a
    // semicolon or the encoding is neither GBK nor UTF-8.
    QTest::newRow("no amount")
        << R"({"columns":["BankId","Name"],"delimiter":",","header":false,"encoding":"GBK"})" << false;
    QTest::newRow("column twice")
        << R"({"columns":["BankId","Amount","BankId"],"delimiter":",","header":false,"encoding":"GBK"})"
        << false;
    QTest::newRow("semicolon")
        << R"({"columns":["BankId","Amount"],"delimiter":";","header":false,"encoding":"GBK"})" << false;
    QTest::newRow("another encoding")
        << R"({"columns":["BankId","Amount"],"delimiter":",","header":false,"encoding":"Big5"})" << false;
    QTest::newRow("tab, header, UTF-8")
        << R"({"columns":["IdCode","Amount","BankId"],"delimiter":"\t","header":true,"encoding":"UTF-8"})"
        << true;
}

void TestGzBankFile::formatSetting()
{
    QFETCH(QString, stored);
    QFETCH(bool, readable);
    KeyValues().SetStr(RgzBankFileFormat::Setting, stored);
    const RgzBankFileFormat loaded = RgzBankFileFormat::Load();
    if (!readable) {
        QVERIFY(loaded == RgzBankFileFormat());
        return;
    }
    QCOMPARE(loaded.Columns,
             QList<TgzBankColumn>({TgzBankColumn::IdCode, TgzBankColumn::Amount, TgzBankColumn::BankId}));
    QCOMPARE(loaded.Delimiter, QChar(u'\t'));
    QVERIFY(loaded.Header);
    QVERIFY(!loaded.Gbk);
    // Save followed by a fresh read checks that the stored text is exactly ToText and that it
    // loads back equal.
    QVERIFY(loaded.Save());
    KeyValues().DataSet().Close();
    QCOMPARE(KeyValues().GetStr(RgzBankFileFormat::Setting), loaded.ToText());
    QVERIFY(RgzBankFileFormat::Load() == loaded);
}

void TestGzBankFile::dialogWritesAfterConsent()
{
    QList<RSheetRow> sheet = TwoPaidRows();
    // Two rows that cannot be paid are added: a name GBK lacks and an empty account.
    sheet.append({3, QStringLiteral("王𠮷"), QStringLiteral("6222000055556666"), 500.0});
    sheet.append({4, QStringLiteral("赵六"), QString(), 700.0});
    const TSheetRows rows(sheet);
    TgzBankFileFrm window(rows.DataSet(), 2024, 5);
    // The summary counts only the rows that will be written: 2 people and 4235.07, the same total
    // as TwoPaidRows.
    QCOMPARE(Child<QLabel>(window, "lblSummary1")->text(), QStringLiteral("将写入 2 人, 合计 4235.07 元."));
    QCOMPARE(Child<QLabel>(window, "lblProblems1")->text(), QStringLiteral("以下 2 人不能写入文件:"));
    auto* problems = Child<QTableWidget>(window, "grdProblems1");
    QCOMPARE(problems->rowCount(), 2);
    QCOMPARE(problems->item(0, 0)->text(), QStringLiteral("王𠮷"));
    // The problem grid lists refused rows in sheet order, with the name in column 0 and the reason
    // in column 2.
    QCOMPARE(problems->item(1, 2)->text(), QStringLiteral("没有工资帐号"));

    // With problems present, OK first asks whether to go on. Answering No writes nothing and
    // leaves the dialog rejected.
    FPrompter.Answers.enqueue(TPrompter::No);
    Click(window, "OkBtn1");
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("有 2 人不能写入文件")));
    QVERIFY(!QFile::exists(TargetFile()));
    QCOMPARE(window.result(), int(QDialog::Rejected));

    // Yes answers the question, and the queued path answers the save dialog that follows.
    FPrompter.Answers.enqueue(TPrompter::Yes);
    FPrompter.FileNames.enqueue(TargetFile());
    Click(window, "OkBtn1");
    QCOMPARE(ReadFile(TargetFile()), QByteArray("6222000011112222,\xd5\xc5\xc8\xfd,3000.50\r\n"
                                                "6222000033334444,\xc0\xee\xcb\xc4,1234.57\r\n"));
    // The closing message repeats the count and total of the rows actually written.
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("共 2 人, 合计 4235.07 元.")));
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void TestGzBankFile::dialogStoresTheChosenFormat()
{
    const TSheetRows rows(TwoPaidRows());
    {
        TgzBankFileFrm window(rows.DataSet(), 2024, 5);
        // Index 1 of the encoding box gives UTF-8, and index 2 of the delimiter box gives '|', as
        // the file below shows.
        Child<QComboBox>(window, "cmbEncoding1")->setCurrentIndex(1);
        Child<QComboBox>(window, "cmbDelimiter1")->setCurrentIndex(2);
        Child<QCheckBox>(window, "chkHeader1")->setChecked(true);
        auto* columns = Child<QListWidget>(window, "lstColumns1");
        // Moving row 1 up puts Name first, which gives Name, BankId, Amount.
        columns->setCurrentRow(1);
        Click(window, "btnUp1");
        columns->item(1)->setCheckState(Qt::Unchecked);
        // Unchecking the account does not reduce what will be written, so the summary is
        // unchanged.
        QCOMPARE(Child<QLabel>(window, "lblSummary1")->text(),
                 QStringLiteral("将写入 2 人, 合计 4235.07 元."));
        FPrompter.FileNames.enqueue(TargetFile());
        Click(window, "OkBtn1");
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }
    // The account cannot be left out: the bank needs it on every line.
    QCOMPARE(ReadFile(TargetFile()), QByteArray("姓名|工资帐号|金额\r\n张三|6222000011112222|3000.50\r\n"
                                                "李四|6222000033334444|1234.57\r\n"));
    const RgzBankFileFormat stored = RgzBankFileFormat::Load();
    QCOMPARE(stored.Columns,
             QList<TgzBankColumn>({TgzBankColumn::Name, TgzBankColumn::BankId, TgzBankColumn::Amount}));
    // A new dialog starts from the stored setting: the delimiter box is back at index 2 and Format
    // equals what was stored.
    TgzBankFileFrm again(rows.DataSet(), 2024, 5);
    QCOMPARE(Child<QComboBox>(again, "cmbDelimiter1")->currentIndex(), 2);
    QVERIFY(again.Format() == stored);
}

QTEST_MAIN(TestGzBankFile)
#include "tst_gzBankFile.moc"
