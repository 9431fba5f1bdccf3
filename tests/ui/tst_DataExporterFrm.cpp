/*
 * Drives the export wizard TDataExporterFrm and the ExportDataSet entry point through their named
 * controls, against a small in-memory data set of two people. init builds a new scripted prompter,
 * a temporary folder that is also the program home, a desktop opener that records each opened path
 * in FOpened, and the data set; cleanup clears the hooks and drops these again, so no test sees
 * answers, texts or lambdas from the one before. Texts the program would show collect in
 * FPrompter->Texts, and its questions take the Answers queued before the wizard runs. TWizard
 * finds the controls by name, and its Finish method walks the output page and clicks the finish
 * button.
 */
#include "DataExporterFrm.h"
#include "DataSet.h"
#include "DesktopOpener.h"
#include "ProgramHome.h"
#include "ScriptedPrompter.h"
#include "TableExport.h"
#include "WidgetPrompter.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Prefix that the expected text, Excel and CSV contents begin with; the expected HTML file has
// none.
const QByteArray Bom("\xef\xbb\xbf");

// Gives "<missing>" when the file cannot be opened, so a comparison with the expected bytes fails
// and shows that the file was never written.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// QVERIFY only returns from this helper, so a failed open is recorded but the calling test goes
// on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Captions from top to bottom, so tests can compare both the contents and the order of a list.
QStringList ItemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Expected form of an information prompt: a line break before the text and a tab after it, so
// Info("x") gives "\r\nx\t".
QString Info(const QString& text)
{
    return QStringLiteral("\r\n") + text + QStringLiteral("\t");
}

// Expected question after a successful export, with the number of exported rows filled in; the
// trailing spaces belong to the text that is compared.
QString SuccessQuestion(int count)
{
    return QStringLiteral("\r\n数据导出成功,共 %1条记录,是否现在就打开?    ").arg(count);
}

// Asked before an existing file is replaced; the answer to it is consumed before the question
// about success.
const QString OverwriteQuestion = QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?");

// The wizard's controls, found as a user (or a test) finds them: by name.
struct TWizard
{
    // findChild gives nullptr for a missing name, so a pointer here can be null. Formats keeps the
    // radio buttons in child order, which controlsAreNamed shows to be text, Excel, HTML and CSV,
    // indexes 0 to 3.
    explicit TWizard(TDataExporterFrm& form)
        : Form(form), Available(form.findChild<QListWidget*>(QStringLiteral("ListBox1"))),
          Chosen(form.findChild<QListWidget*>(QStringLiteral("ListBox2"))),
          Add(form.findChild<QPushButton*>(QStringLiteral("btnAdd1"))),
          Remove(form.findChild<QPushButton*>(QStringLiteral("btnRemove1"))),
          Up(form.findChild<QPushButton*>(QStringLiteral("btnUp1"))),
          Down(form.findChild<QPushButton*>(QStringLiteral("btnDown1"))),
          Prior(form.findChild<QPushButton*>(QStringLiteral("btnPrior1"))),
          Next(form.findChild<QPushButton*>(QStringLiteral("btnNext1"))),
          Browse(form.findChild<QPushButton*>(QStringLiteral("btnBrowse1"))),
          Pages(form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))),
          FileName(form.findChild<QLineEdit*>(QStringLiteral("edtFileName1"))),
          Formats(form.findChild<QGroupBox*>(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton*>())
    {
    }

    void Choose(const QString& caption)
    {
        // value(0) gives nullptr when no caption matches exactly, so the wizard then has no
        // current item when Add is clicked.
        Available->setCurrentItem(Available->findItems(caption, Qt::MatchExactly).value(0));
        QTest::mouseClick(Add, Qt::LeftButton);
    }

    // The first Next click opens the output page. A format below 0 leaves every radio button
    // unchecked, as they start out, which tests the missing-format check. The second Next click is
    // the finish button, whose caption changes on the output page.
    void Finish(int format, const QString& fileName)
    {
        QTest::mouseClick(Next, Qt::LeftButton);
        if (format >= 0)
            Formats[format]->click();
        FileName->setText(fileName);
        QTest::mouseClick(Next, Qt::LeftButton);
    }

    TDataExporterFrm& Form;
    QListWidget* Available;
    QListWidget* Chosen;
    QPushButton* Add;
    QPushButton* Remove;
    QPushButton* Up;
    QPushButton* Down;
    QPushButton* Prior;
    QPushButton* Next;
    QPushButton* Browse;
    QTabWidget* Pages;
    QLineEdit* FileName;
    QList<QRadioButton*> Formats;
};

} // namespace

class TestDataExporterFrm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsAreNamed();
    void onlyTheCurrentPageShows();
    void columnsMoveBetweenLists();
    void selectedFieldsReadsAndWrites();
    void finishingChecksInOrder_data();
    void finishingChecksInOrder();
    void exportOfTwoColumnsAsCsv();
    void formatsWriteTheirFiles_data();
    void formatsWriteTheirFiles();
    void emptySetReportsNoRecords();
    void formatChangeRenames_data();
    void formatChangeRenames();
    void browseUsesTheFormat();
    void decliningTheOverwriteKeepsTheFile();
    void acceptingTheOverwriteReplacesTheFile();
    void okOpensTheFile();
    void writeFailureKeepsTheDialogOpen();
    void exportDataSetRunsTheWizard();
    void closedDataSetIsNotExported();

private:
    // The temporary folder is also the program home, so this is also where a bare file name typed
    // into the wizard ends up.
    QString FilePath(const QString& name) const { return FDir->filePath(name); }
    void AddPerson(const QString& name, int age, const QString& note);

    std::unique_ptr<TScriptedPrompter> FPrompter;
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TDataSet> FPeople;
    // Local paths handed to the desktop opener, in call order.
    QStringList FOpened;
};

void TestDataExporterFrm::init()
{
    // A new prompter for each test, so Texts and the queues start empty.
    FPrompter = std::make_unique<TScriptedPrompter>();
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    // Makes a bare file name resolve into the temporary folder, which formatsWriteTheirFiles
    // depends on.
    SetProgramHome(FDir->path());
    FOpened.clear();
    // Returning true reports the file as opened; okOpensTheFile swaps in an opener that returns
    // false.
    SetDesktopOpener([this](const QUrl& url) {
        const QString path = url.toLocalFile();
        FOpened << path;
        return true;
    });
    FPeople = std::make_unique<TDataSet>();
    // Field order sets the order of the available list, and the last argument is the caption that
    // the wizard lists and that becomes the header text.
    FPeople->AddField(TFieldType::Text, QStringLiteral("Name"), 20, true, QStringLiteral("姓名"));
    FPeople->AddField(TFieldType::Integer, QStringLiteral("Age"), 0, true, QStringLiteral("年龄"));
    FPeople->AddField(TFieldType::Text, QStringLiteral("Note"), 50, false, QStringLiteral("备注"));
    FPeople->Open();
    // The note "a,b" has a comma, so the CSV export must quote it.
    AddPerson(QStringLiteral("张三"), 30, QStringLiteral("a,b"));
    AddPerson(QStringLiteral("李四"), 41, QStringLiteral("x"));
}

void TestDataExporterFrm::cleanup()
{
    // Hooks are cleared here because a lambda such as the one in exportDataSetRunsTheWizard
    // captures locals of its test by reference, and those are gone once the test ends.
    SetModalHook(nullptr);
    SetDesktopOpener(nullptr);
    FPrompter->Reset();
    FPrompter.reset();
    FPeople.reset();
}

// Append, set fields and Post adds the record at the end, so the rows keep the order of the calls.
void TestDataExporterFrm::AddPerson(const QString& name, int age, const QString& note)
{
    FPeople->Append();
    FPeople->FieldByName(QStringLiteral("Name")).SetAsString(name);
    FPeople->FieldByName(QStringLiteral("Age")).SetAsInteger(age);
    FPeople->FieldByName(QStringLiteral("Note")).SetAsString(note);
    FPeople->Post();
}

// It also proves that no format starts checked, which Finish relies on when it is given a format
// of -1.
void TestDataExporterFrm::controlsAreNamed()
{
    TDataExporterFrm form(*FPeople);
    const TWizard wizard(form);
    QCOMPARE(form.windowTitle(), QStringLiteral("导出..."));
    QCOMPARE(ItemTexts(wizard.Available),
             QStringList({QStringLiteral("姓名"), QStringLiteral("年龄"), QStringLiteral("备注")}));
    QVERIFY(wizard.Chosen && wizard.Chosen->count() == 0);
    QCOMPARE(wizard.Add->text(), QStringLiteral(" >"));
    QCOMPARE(wizard.Remove->text(), QStringLiteral("< "));
    QCOMPARE(wizard.Up->text(), QStringLiteral("上移"));
    QCOMPARE(wizard.Down->text(), QStringLiteral("下移"));
    QCOMPARE(wizard.Browse->text(), QStringLiteral("浏览..."));
    QVERIFY(wizard.FileName);
    QStringList formats;
    for (const QRadioButton* radio : wizard.Formats) {
        formats << radio->text();
        QVERIFY(!radio->isChecked());
    }
    QCOMPARE(formats, QStringList({QStringLiteral("文本文件 (*.txt)"),
                                   QStringLiteral("Microsoft Excel电子表格 (*.xls)"),
                                   QStringLiteral("网页 (*.html)"), QStringLiteral("CSV文件 (*.csv)")}));
}

// Only one tab is visible at a time: the first page with Prior disabled, or the output page, where
// Next turns into the finish button.
void TestDataExporterFrm::onlyTheCurrentPageShows()
{
    TDataExporterFrm form(*FPeople);
    const TWizard wizard(form);
    QCOMPARE(wizard.Pages->tabText(0), QStringLiteral("选择数据列"));
    QCOMPARE(wizard.Pages->tabText(1), QStringLiteral("输出"));
    QVERIFY(wizard.Pages->isTabVisible(0) && !wizard.Pages->isTabVisible(1));
    QVERIFY(!wizard.Prior->isEnabled());
    QCOMPARE(wizard.Next->text(), QStringLiteral("下一步(&N)"));

    QTest::mouseClick(wizard.Next, Qt::LeftButton);
    QCOMPARE(wizard.Pages->currentIndex(), 1);
    QVERIFY(!wizard.Pages->isTabVisible(0) && wizard.Pages->isTabVisible(1));
    QVERIFY(wizard.Prior->isEnabled());
    QCOMPARE(wizard.Next->text(), QStringLiteral("确定(&N)"));

    QTest::mouseClick(wizard.Prior, Qt::LeftButton);
    QCOMPARE(wizard.Pages->currentIndex(), 0);
    QVERIFY(wizard.Pages->isTabVisible(0) && !wizard.Pages->isTabVisible(1));
    QCOMPARE(wizard.Next->text(), QStringLiteral("下一步(&N)"));
}

// Trace: Add on row 2 moves 备注 and the selection goes to row 1; a double-click on row 0 moves 姓名;
// Add moves 年龄, which empties the list and disables Add. Up twice brings 年龄 from row 2 to row 0,
// and Down puts it back at row 1. A removed column is appended to the end of the available list
// rather than put back at its field position.
void TestDataExporterFrm::columnsMoveBetweenLists()
{
    TDataExporterFrm form(*FPeople);
    TWizard wizard(form);
    QVERIFY(wizard.Add->isEnabled());
    QVERIFY(!wizard.Remove->isEnabled() && !wizard.Up->isEnabled() && !wizard.Down->isEnabled());

    // Moving the last available column keeps the selection on the one before it.
    wizard.Available->setCurrentRow(2);
    QTest::mouseClick(wizard.Add, Qt::LeftButton);
    QCOMPARE(wizard.Available->currentRow(), 1);
    QVERIFY(wizard.Remove->isEnabled() && wizard.Up->isEnabled() && wizard.Down->isEnabled());
    // A double-click moves too, and the selection stays at the same position.
    wizard.Available->setCurrentRow(0);
    emit wizard.Available->itemDoubleClicked(wizard.Available->item(0));
    QCOMPARE(ItemTexts(wizard.Available), QStringList{QStringLiteral("年龄")});
    QCOMPARE(wizard.Available->currentRow(), 0);
    QTest::mouseClick(wizard.Add, Qt::LeftButton);
    QVERIFY(!wizard.Add->isEnabled());
    QCOMPARE(ItemTexts(wizard.Chosen),
             QStringList({QStringLiteral("备注"), QStringLiteral("姓名"), QStringLiteral("年龄")}));

    wizard.Chosen->setCurrentRow(2);
    QTest::mouseClick(wizard.Up, Qt::LeftButton);
    QTest::mouseClick(wizard.Up, Qt::LeftButton);
    QTest::mouseClick(wizard.Up, Qt::LeftButton); // already first: stays
    QCOMPARE(ItemTexts(wizard.Chosen),
             QStringList({QStringLiteral("年龄"), QStringLiteral("备注"), QStringLiteral("姓名")}));
    QTest::mouseClick(wizard.Down, Qt::LeftButton);
    QCOMPARE(ItemTexts(wizard.Chosen),
             QStringList({QStringLiteral("备注"), QStringLiteral("年龄"), QStringLiteral("姓名")}));
    QCOMPARE(wizard.Chosen->currentRow(), 1);

    // Remove takes 年龄 (row 1), the double-click moves 备注, and the second Remove moves the last
    // chosen column, 姓名.
    QTest::mouseClick(wizard.Remove, Qt::LeftButton);
    emit wizard.Chosen->itemDoubleClicked(wizard.Chosen->item(0));
    QTest::mouseClick(wizard.Remove, Qt::LeftButton);
    QCOMPARE(ItemTexts(wizard.Available),
             QStringList({QStringLiteral("年龄"), QStringLiteral("备注"), QStringLiteral("姓名")}));
    QVERIFY(wizard.Add->isEnabled());
    QVERIFY(!wizard.Remove->isEnabled() && !wizard.Up->isEnabled() && !wizard.Down->isEnabled());
}

void TestDataExporterFrm::selectedFieldsReadsAndWrites()
{
    TDataExporterFrm form(*FPeople);
    const TWizard wizard(form);
    // Both "\r\n" and "\n" split the captions, and an unknown caption is dropped.
    form.setProperty("SelectedFields", QStringLiteral("备注\r\n不存在\n姓名"));
    QCOMPARE(ItemTexts(wizard.Chosen), QStringList({QStringLiteral("备注"), QStringLiteral("姓名")}));
    QCOMPARE(ItemTexts(wizard.Available), QStringList{QStringLiteral("年龄")});
    // Reading the property back joins the captions with "\n" only.
    QCOMPARE(form.property("SelectedFields").toString(), QStringLiteral("备注\n姓名"));
    QVERIFY(wizard.Remove->isEnabled());
}

// Each row fails one check, and the checks run in the order columns, format, file name. The first
// row fails all three and must show only the column message; a name made only of spaces counts as
// blank.
void TestDataExporterFrm::finishingChecksInOrder_data()
{
    QTest::addColumn<bool>("columns");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");

    QTest::newRow("no columns") << false << -1 << QString()
                                << Info(QStringLiteral("没有选择任何要导出的列,请返回上一步并选择."));
    QTest::newRow("no format") << true << -1 << QStringLiteral("a.txt")
                               << Info(QStringLiteral("必须指定要导出的格式."));
    QTest::newRow("blank file name") << true << 3 << QStringLiteral("   ")
                                     << Info(QStringLiteral("必须指定要导出的文件位置."));
}

void TestDataExporterFrm::finishingChecksInOrder()
{
    QFETCH(bool, columns);
    QFETCH(int, format);
    QFETCH(QString, fileName);
    QFETCH(QString, message);

    TDataExporterFrm form(*FPeople);
    TWizard wizard(form);
    // The form must be shown and active so that focus can be checked afterwards.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (columns)
        wizard.Choose(QStringLiteral("姓名"));
    wizard.Finish(format, fileName);

    QCOMPARE(FPrompter->Texts, QStringList{message});
    QVERIFY(form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    // Only the blank-name row gets past the first two checks, and that failure must put the focus
    // on the file name box.
    if (!fileName.isNull() && format >= 0)
        QCOMPARE(QApplication::focusWidget(), wizard.FileName);
    // No check that fails may leave a file in the folder.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files), QStringList());
}

void TestDataExporterFrm::exportOfTwoColumnsAsCsv()
{
    TDataExporterFrm form(*FPeople);
    TWizard wizard(form);
    wizard.Choose(QStringLiteral("姓名"));
    wizard.Choose(QStringLiteral("备注"));
    // Cancel answers the question about success, so the file is written but not opened.
    FPrompter->Answers << TPrompter::Cancel;
    wizard.Finish(3, FilePath(QStringLiteral("people.csv")));

    QCOMPARE(FPrompter->Texts, QStringList{SuccessQuestion(2)});
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // Headers are captions in the chosen order, every field is followed by a comma, the last one
    // too, and each row ends with "\r\n".
    QCOMPARE(ReadFile(FilePath(QStringLiteral("people.csv"))),
             Bom + QStringLiteral("姓名,备注,\r\n张三,\"a,b\",\r\n李四,x,\r\n").toUtf8());
    QVERIFY(FOpened.isEmpty());
}

// Text and Excel produce the same tab-separated bytes, with a tab after each cell. HTML has no
// prefix and puts each value in its own cell, followed by &nbsp;.
void TestDataExporterFrm::formatsWriteTheirFiles_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents");

    QTest::newRow("text") << 0 << QStringLiteral("a.txt")
                          << Bom + QStringLiteral("年龄\t姓名\t\r\n30\t张三\t\r\n41\t李四\t\r\n").toUtf8();
    QTest::newRow("excel") << 1 << QStringLiteral("a.xls")
                           << Bom + QStringLiteral("年龄\t姓名\t\r\n30\t张三\t\r\n41\t李四\t\r\n").toUtf8();
    QTest::newRow("html")
        << 2 << QStringLiteral("a.html")
        << QStringLiteral("<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title></title>\r\n"
                          "</head>\r\n<body>\r\n<table>\r\n"
                          "<tr>\r\n<td nowrap>年龄&nbsp;</td>\r\n<td nowrap>姓名&nbsp;</td>\r\n</tr>\r\n"
                          "<tr>\r\n<td nowrap>30&nbsp;</td>\r\n<td nowrap>张三&nbsp;</td>\r\n</tr>\r\n"
                          "<tr>\r\n<td nowrap>41&nbsp;</td>\r\n<td nowrap>李四&nbsp;</td>\r\n</tr>\r\n"
                          "</table>\r\n</body>\r\n</html>\r\n")
               .toUtf8();
}

// A name without a folder goes into the program home.
void TestDataExporterFrm::formatsWriteTheirFiles()
{
    QFETCH(int, format);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);

    TDataExporterFrm form(*FPeople);
    TWizard wizard(form);
    // Setting the property chooses the columns without Choose, in the order 年龄, 姓名.
    form.setProperty("SelectedFields", QStringLiteral("年龄\n姓名"));
    FPrompter->Answers << TPrompter::Cancel;
    wizard.Finish(format, fileName);

    QCOMPARE(ReadFile(FilePath(fileName)), contents);
}

void TestDataExporterFrm::emptySetReportsNoRecords()
{
    // The data set stays open with no rows, so only the header line is written and the count is 0.
    FPeople->EmptyDataSet();
    TDataExporterFrm form(*FPeople);
    TWizard wizard(form);
    wizard.Choose(QStringLiteral("姓名"));
    FPrompter->Answers << TPrompter::Cancel;
    wizard.Finish(3, FilePath(QStringLiteral("empty.csv")));

    QCOMPARE(FPrompter->Texts, QStringList{SuccessQuestion(0)});
    QCOMPARE(ReadFile(FilePath(QStringLiteral("empty.csv"))), Bom + QStringLiteral("姓名,\r\n").toUtf8());
}

// Changing the format swaps only the extension after the last dot of the file name: "b.htm"
// becomes "b.html", a dot in a folder name such as "v1.2" does not count, "工资.2012.xls" keeps
// ".2012", and an empty name stays empty.
void TestDataExporterFrm::formatChangeRenames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("renamed");

    QTest::newRow("txt to xls") << QStringLiteral("a.txt") << 1 << QStringLiteral("a.xls");
    QTest::newRow("htm to html") << QStringLiteral("b.htm") << 2 << QStringLiteral("b.html");
    QTest::newRow("no extension") << QStringLiteral("/tmp/v1.2/report") << 3
                                  << QStringLiteral("/tmp/v1.2/report.csv");
    QTest::newRow("xls to txt") << QStringLiteral("工资.2012.xls") << 0 << QStringLiteral("工资.2012.txt");
    QTest::newRow("nothing typed") << QString() << 1 << QString();
}

void TestDataExporterFrm::formatChangeRenames()
{
    QFETCH(QString, typed);
    QFETCH(int, format);
    QFETCH(QString, renamed);

    TDataExporterFrm form(*FPeople);
    TWizard wizard(form);
    // The file name box is on the output page, so the test first moves there.
    QTest::mouseClick(wizard.Next, Qt::LeftButton);
    wizard.FileName->setText(typed);
    wizard.Formats[format]->click();
    QCOMPARE(wizard.FileName->text(), renamed);
    // Format() returns the index of the clicked radio button.
    QCOMPARE(int(form.Format()), format);
}

void TestDataExporterFrm::browseUsesTheFormat()
{
    TDataExporterFrm form(*FPeople);
    TWizard wizard(form);
    wizard.Formats[2]->click();
    // Filter text and patterns are separated by "|", and the default extension has no dot.
    QCOMPARE(form.FileFilter(), QStringLiteral("网页文件(*.htm;*.html)|*.htm;*.html"));
    QCOMPARE(form.DefaultExtension(), QStringLiteral("html"));

    // The file chosen in the dialog has no extension, so the default one is appended.
    FPrompter->FileNames << FilePath(QStringLiteral("list"));
    QTest::mouseClick(wizard.Browse, Qt::LeftButton);
    QCOMPARE(wizard.FileName->text(), FilePath(QStringLiteral("list.html")));

    // The FileNames queue is now empty, which acts as a cancelled dialog.
    QTest::mouseClick(wizard.Browse, Qt::LeftButton); // cancelled: the name stays
    QCOMPARE(wizard.FileName->text(), FilePath(QStringLiteral("list.html")));
    // Each of the two browse calls adds one entry to Texts, the cancelled one too.
    QCOMPARE(FPrompter->Texts.size(), 2);
}

void TestDataExporterFrm::decliningTheOverwriteKeepsTheFile()
{
    const QString path = FilePath(QStringLiteral("a.csv"));
    WriteFile(path, "old");
    TDataExporterFrm form(*FPeople);
    TWizard wizard(form);
    wizard.Choose(QStringLiteral("姓名"));
    // No to the overwrite question ends the export: no question about success follows, the file
    // keeps "old" and the dialog is not accepted.
    FPrompter->Answers << TPrompter::No;
    wizard.Finish(3, path);

    QCOMPARE(FPrompter->Texts, QStringList{OverwriteQuestion});
    QCOMPARE(ReadFile(path), QByteArray("old"));
    QCOMPARE(form.result(), int(QDialog::Rejected));
}

void TestDataExporterFrm::acceptingTheOverwriteReplacesTheFile()
{
    const QString path = FilePath(QStringLiteral("a.csv"));
    WriteFile(path, "old");
    TDataExporterFrm form(*FPeople);
    TWizard wizard(form);
    wizard.Choose(QStringLiteral("年龄"));
    // Yes answers the overwrite question and Cancel answers the one about success, in that order.
    FPrompter->Answers << TPrompter::Yes << TPrompter::Cancel;
    wizard.Finish(3, path);

    QCOMPARE(FPrompter->Texts, QStringList({OverwriteQuestion, SuccessQuestion(2)}));
    QCOMPARE(ReadFile(path), Bom + QStringLiteral("年龄,\r\n30,\r\n41,\r\n").toUtf8());
}

void TestDataExporterFrm::okOpensTheFile()
{
    TDataExporterFrm form(*FPeople);
    TWizard wizard(form);
    wizard.Choose(QStringLiteral("姓名"));
    FPrompter->Answers << TPrompter::Ok;
    wizard.Finish(2, FilePath(QStringLiteral("a.html")));

    // Ok to the question about success opens the written file.
    QCOMPARE(FOpened, QStringList{FilePath(QStringLiteral("a.html"))});

    SetDesktopOpener([](const QUrl&) { return false; });
    TDataExporterFrm again(*FPeople);
    TWizard second(again);
    second.Choose(QStringLiteral("姓名"));
    // a.html exists from the first run, so Yes answers the overwrite question and Ok the question
    // about success.
    FPrompter->Answers << TPrompter::Yes << TPrompter::Ok;
    second.Finish(2, FilePath(QStringLiteral("a.html")));
    QCOMPARE(FPrompter->LastText(),
             Info(QStringLiteral("没有找到能打开文件 %1 的程序.").arg(FilePath(QStringLiteral("a.html")))));
    // The file was written, so the dialog is accepted even though opening it failed.
    QCOMPARE(again.result(), int(QDialog::Accepted));
}

void TestDataExporterFrm::writeFailureKeepsTheDialogOpen()
{
    // The folder does not exist, so writing fails; no answers are queued because no question is
    // expected.
    const QString path = FilePath(QStringLiteral("missing folder/a.csv"));
    TDataExporterFrm form(*FPeople);
    TWizard wizard(form);
    form.show();
    wizard.Choose(QStringLiteral("姓名"));
    wizard.Finish(3, path);

    QCOMPARE(FPrompter->Texts.size(), 1);
    // Only the start is compared, since the rest of the message depends on the error.
    QVERIFY2(FPrompter->LastText().startsWith(QStringLiteral("\r\n无法写入文件 ") + path),
             qPrintable(FPrompter->LastText()));
    QVERIFY(form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
}

void TestDataExporterFrm::exportDataSetRunsTheWizard()
{
    const QString path = FilePath(QStringLiteral("hook.txt"));
    int shown = 0;
    // The hook runs in place of the modal dialog, fills it in, and returns what the wizard's
    // result became.
    SetModalHook([&](QDialog& dialog) {
        ++shown;
        auto* form = qobject_cast<TDataExporterFrm*>(&dialog);
        if (!form)
            return int(QDialog::Rejected);
        TWizard wizard(*form);
        form->setProperty("SelectedFields", QStringLiteral("姓名\n备注"));
        wizard.Finish(0, path);
        return form->result();
    });
    FPrompter->Answers << TPrompter::Cancel;
    // Last puts the cursor on record 2, and the check at the end shows the export leaves it there.
    FPeople->Last();
    ExportDataSet(*FPeople, nullptr);

    QCOMPARE(shown, 1);
    QCOMPARE(ReadFile(path), Bom + QStringLiteral("姓名\t备注\t\r\n张三\ta,b\t\r\n李四\tx\t\r\n").toUtf8());
    QCOMPARE(FPeople->RecNo(), 2);
}

void TestDataExporterFrm::closedDataSetIsNotExported()
{
    int shown = 0;
    SetModalHook([&](QDialog&) {
        ++shown;
        return int(QDialog::Rejected);
    });
    // A closed data set is refused before any wizard opens, with one prompt.
    FPeople->Close();
    ExportDataSet(*FPeople, nullptr);
    QCOMPARE(shown, 0);
    QCOMPARE(FPrompter->Texts.size(), 1);
}

// Provides the main function that creates the application and runs every slot.
QTEST_MAIN(TestDataExporterFrm)
#include "tst_DataExporterFrm.moc"
