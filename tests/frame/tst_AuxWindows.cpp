/*
 * Exercises the program's smaller dialogs against a fresh schema database and a temporary folder
 * per test: the link editor and tools window, backup and restore, data clearing, daily tips,
 * feedback and the about box. A scripted prompter takes the place of message boxes and file
 * choosers; tests queue its answers and file names, then compare the texts it recorded. Modal
 * dialogs opened from a window are handled by a hook set with SetModalHook, and URLs the program
 * would open are caught with SetDesktopOpener. cleanup resets both hooks, the feedback endpoint
 * and the database, so each test starts alone.
 */
#include "Backup.h"
#include "CannedHttpServer.h"
#include "ClearDataFrm.h"
#include "Company.h"
#include "Database.h"
#include "DesktopOpener.h"
#include "EmployeeRows.h"
#include "Feedback.h"
#include "FeedbackFrm.h"
#include "FrmBackup.h"
#include "KeyValue2.h"
#include "Link.h"
#include "Product.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "TipsFrm.h"
#include "ToolEditorFrm.h"
#include "ToolsFrm.h"
#include "WidgetPrompter.h"
#include "aboutFrm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

// setText emits textChanged but not textEdited, so only handlers tied to the text value react, not
// those tied to user editing.
void Type(QWidget& window, const char* name, const QString& text)
{
    Child<QLineEdit>(window, name)->setText(text);
}

// QAbstractButton::click emits clicked and toggles checkable buttons, so radio buttons and check
// boxes change state as if the user had clicked them; on a disabled button it does nothing.
void Click(QWidget& window, const char* name)
{
    Child<QAbstractButton>(window, name)->click();
}

int LinkCount()
{
    return Db().ScalarValue(QStringLiteral("select count(*) from link")).toInt();
}

// The new Id is read back as max(Id) after Insert, which holds as long as the newest link has the
// highest Id; tests call this on a fresh link table.
int AddLink(const QString& title, const QString& file, const QString& parameters)
{
    TLink link;
    link.Title = title;
    link.lpFile = file;
    link.lpParameters = parameters;
    link.Insert();
    return Db().ScalarValue(QStringLiteral("select max(Id) from link")).toInt();
}

} // namespace

class TestAuxWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        // Each test gets its own temporary folder for backup files and documents, and
        // QTemporaryDir removes it when the pointer is replaced in the next init.
        FDir = std::make_unique<QTemporaryDir>();
        // KeyValues are loaded from the new database, so settings such as the daily-tip and
        // feedback prompts start from its stored values.
        KeyValues().Load();
    }
    void cleanup()
    {
        // Both hooks and the endpoint are reset so that a later test never calls a lambda holding
        // references to a finished test's locals.
        SetModalHook(nullptr);
        SetDesktopOpener(nullptr);
        RFeedback::SetEndpoint(QUrl());
        FDb.reset();
        FPrompter.Reset();
    }

    void linkEditorListsEveryFailure_data();
    void linkEditorListsEveryFailure();
    void webLinkKeepsBrowserAndAddress();
    void browserNameInOtherCaseIsADocument();
    void linkEditorStaysOpenWhenNotStored_data();
    void linkEditorStaysOpenWhenNotStored();
    void toolsWindowEditsTheLinks();
    void toolsWindowWantsASelection_data();
    void toolsWindowWantsASelection();
    void backupDialogStoresPlanAndFolder();
    void backupDialogKeepsFailedSettings();
    void backupButton_data();
    void backupButton();
    void restoreButton_data();
    void restoreButton();
    void clearDataWantsRangeAndConfirmation();
    void clearDataFailureDeletesNothing();
    void tips_data();
    void tips();
    void feedbackForm_data();
    void feedbackForm();
    void aboutBox();

private:
    // Every path a test builds points into the per-test temporary folder.
    QString File(const QString& name) const { return FDir->filePath(name); }

    std::unique_ptr<TSchemaTestDatabase> FDb;
    std::unique_ptr<QTemporaryDir> FDir;
    TScriptedPrompter FPrompter;
};

void TestAuxWindows::linkEditorListsEveryFailure_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("web");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    // Every failing check is listed in one message after a common heading and separated by \r;
    // checking does not stop at the first failure, so an empty title and an empty address give two
    // lines.
    QTest::newRow("no title, no address")
        << "" << true << ""
        << ""
        << "请按以下提示完成各项内容:\t\r\r\"标题\" 不能为空\r\"网址\" 不能为空且应以 \"http://\" 开头.";
    QTest::newRow("address only started")
        << "首页" << true << "http://"
        << ""
        << "请按以下提示完成各项内容:\t\r\r\"网址\" 不能为空且应以 \"http://\" 开头.";
    QTest::newRow("no file") << "手册" << false << ""
                             << ""
                             << "请按以下提示完成各项内容:\t\r\r\"文件地址\" 不能为空.";
    // A file path that does not exist is reported by name, next to the empty title.
    QTest::newRow("file missing")
        << "" << false << ""
        << "/nonexistent/手册.pdf"
        << "请按以下提示完成各项内容:\t\r\r\"标题\" 不能为空\r文件 /nonexistent/手册.pdf 不存在.";
}

void TestAuxWindows::linkEditorListsEveryFailure()
{
    QFETCH(QString, title);
    QFETCH(bool, web);
    QFETCH(QString, address);
    QFETCH(QString, file);
    QFETCH(QString, message);
    TToolEditorFrm editor;
    editor.NewLink();
    Type(editor, "edtTitle", title);
    // The radio button decides which field is checked. The file field is typed only for file
    // links, because it is disabled for web links.
    Click(editor, web ? "rbUrl1" : "rbFile1");
    Type(editor, "edtUrl", address);
    if (!web)
        Type(editor, "edtFile", file);
    editor.OkBtn1()->click();
    QCOMPARE(FPrompter.Texts, QStringList{message});
    // Every failing case leaves the dialog Rejected and stores no link.
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(LinkCount(), 0);
}

void TestAuxWindows::webLinkKeepsBrowserAndAddress()
{
    TToolEditorFrm editor;
    editor.NewLink();
    // A new link starts as a web link with the address prefilled, and the file field and browse
    // button disabled.
    QCOMPARE(Child<QLineEdit>(editor, "edtUrl")->text(), QStringLiteral("http://"));
    QVERIFY(!Child<QLineEdit>(editor, "edtFile")->isEnabled());
    QVERIFY(!Child<QPushButton>(editor, "btnBrowse1")->isEnabled());
    Type(editor, "edtTitle", QStringLiteral("青禾官网"));
    Type(editor, "edtUrl", QStringLiteral("http://www.example.com/?a=1"));
    Type(editor, "edtNote", QStringLiteral("公司网站"));
    editor.OkBtn1()->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));

    const QList<TLink> links = TLink::LoadAll();
    QCOMPARE(links.size(), 1);
    // A web link is stored in group 0 with the upper-case browser name as lpFile and the address
    // as lpParameters. Run then hands just the address to the desktop opener.
    QCOMPARE(links[0].lpFile, QStringLiteral("IEXPLORE.EXE"));
    QCOMPARE(links[0].lpParameters, QStringLiteral("http://www.example.com/?a=1"));
    QCOMPARE(links[0].Note, QStringLiteral("公司网站"));
    QCOMPARE(links[0].GroupId, 0);
    QList<QUrl> opened;
    SetDesktopOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    QVERIFY(links[0].Run());
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://www.example.com/?a=1"))});
}

void TestAuxWindows::browserNameInOtherCaseIsADocument()
{
    // The document must exist on disk, because a missing file fails validation as in
    // linkEditorListsEveryFailure.
    const QString document = File(QStringLiteral("说明.txt"));
    QFile(document).open(QIODevice::WriteOnly);
    TLink link;
    // The browser name stored here is lower case, and the editor shows it as a file link with the
    // name in the file field, unlike the upper-case name a new web link stores.
    link.Id = AddLink(QStringLiteral("浏览器"), QStringLiteral("iexplore.exe"), QString());
    QVERIFY(link.Load(link.Id));
    TToolEditorFrm editor;
    editor.ShowLink(link);
    QVERIFY(Child<QRadioButton>(editor, "rbFile1")->isChecked());
    QCOMPARE(Child<QLineEdit>(editor, "edtFile")->text(), QStringLiteral("iexplore.exe"));
    QVERIFY(Child<QLineEdit>(editor, "edtFile")->isEnabled());
    // Made a document link, it keeps no address as parameters.
    Type(editor, "edtFile", document);
    Type(editor, "edtUrl", QStringLiteral("http://"));
    editor.OkBtn1()->click();
    QVERIFY(link.Load(link.Id));
    QCOMPARE(link.lpFile, document);
    QCOMPARE(link.lpParameters, QString());
}

void TestAuxWindows::linkEditorStaysOpenWhenNotStored_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("message");
    // When the table is dropped the insert fails and the message must mention link; when the row
    // is deleted, saving the edit finds nothing and the editor reports the link as not saved.
    QTest::newRow("insert fails") << false << "link";
    QTest::newRow("link deleted meanwhile") << true << "链接没有保存";
}

void TestAuxWindows::linkEditorStaysOpenWhenNotStored()
{
    QFETCH(bool, existing);
    QFETCH(QString, message);
    TToolEditorFrm editor;
    if (existing) {
        TLink link;
        QVERIFY(link.Load(
            AddLink(QStringLiteral("旧"), QStringLiteral("IEXPLORE.EXE"), QStringLiteral("http://a"))));
        editor.ShowLink(link);
        Db().Execute(QStringLiteral("delete from link"));
    } else {
        editor.NewLink();
        Db().Execute(QStringLiteral("drop table link"));
    }
    Type(editor, "edtTitle", QStringLiteral("新标题"));
    Type(editor, "edtUrl", QStringLiteral("http://www.example.com"));
    editor.OkBtn1()->click();
    // In both cases the dialog stays Rejected with exactly one message, and the typed title is
    // kept.
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY2(FPrompter.LastText().contains(message), qPrintable(FPrompter.LastText()));
    QCOMPARE(Child<QLineEdit>(editor, "edtTitle")->text(), QStringLiteral("新标题"));
}

void TestAuxWindows::toolsWindowEditsTheLinks()
{
    AddLink(QStringLiteral("记事"), QStringLiteral("IEXPLORE.EXE"), QStringLiteral("http://a"));
    TToolsFrm window;
    QCOMPARE(window.HelpTopic(), QStringLiteral("Tools"));
    auto* list = Child<QListWidget>(window, "ListView1");
    QCOMPARE(list->count(), 1);

    // The hook acts as the user in the modal editor opened by NewClick: it fills in and confirms
    // the dialog, then returns its result as exec would.
    SetModalHook([](QDialog& dialog) {
        Type(dialog, "edtTitle", QStringLiteral("官网"));
        Type(dialog, "edtUrl", QStringLiteral("http://www.example.com"));
        static_cast<TToolEditorFrm&>(dialog).OkBtn1()->click();
        return dialog.result();
    });
    window.NewClick();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("官网"));

    // The second hook confirms only when the editor shows the added link's address, so the rename
    // proves that PropertiesClick opened row 1's link.
    SetModalHook([](QDialog& dialog) {
        if (Child<QLineEdit>(dialog, "edtUrl")->text() != u"http://www.example.com")
            return int(QDialog::Rejected);
        Type(dialog, "edtTitle", QStringLiteral("公司官网"));
        static_cast<TToolEditorFrm&>(dialog).OkBtn1()->click();
        return dialog.result();
    });
    // Row 1 is the link just added, and LoadAll returns the links in the same order as the list.
    list->setCurrentRow(1);
    window.PropertiesClick();
    QCOMPARE(list->item(1)->text(), QStringLiteral("公司官网"));
    QCOMPARE(TLink::LoadAll().at(1).Title, QStringLiteral("公司官网"));

    // With Ok queued, DeleteClick removes the selected link from both the list and the table,
    // leaving the first one.
    FPrompter.Answers << TPrompter::Ok;
    window.DeleteClick();
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r您确定要删除 公司官网 吗?\t\t"));
    QCOMPARE(list->count(), 1);
    QCOMPARE(LinkCount(), 1);
}

void TestAuxWindows::toolsWindowWantsASelection_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("属性") << "btnProperties1";
    QTest::newRow("删除") << "btnDelete1";
}

void TestAuxWindows::toolsWindowWantsASelection()
{
    QFETCH(QString, button);
    AddLink(QStringLiteral("记事"), QStringLiteral("IEXPLORE.EXE"), QStringLiteral("http://a"));
    TToolsFrm window;
    // The hook fails the test if any editor opens; with no row selected, each button only asks for
    // a selection and deletes nothing.
    SetModalHook([](QDialog&) {
        QTest::qFail("no editor without a selection", __FILE__, __LINE__);
        return int(QDialog::Rejected);
    });
    Click(window, qPrintable(button));
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("请先从列表中选中一个项目再操作.")});
    QCOMPARE(LinkCount(), 1);
}

void TestAuxWindows::backupDialogStoresPlanAndFolder()
{
    TFrmBackup dialog;
    QCOMPARE(dialog.HelpTopic(), QStringLiteral("Backup"));
    RBackup settings;
    settings.Load();
    dialog.ShowSettings(settings);
    // No folder set: the program home, where the plan's files then go.
    QCOMPARE(Child<QLineEdit>(dialog, "edtBackDir1")->text(), settings.Folder());
    // A fresh database starts on plan 0. Choosing rbPlan2 stores RBackup::OnMondays, and the saved
    // folder gains a trailing slash.
    QVERIFY(Child<QRadioButton>(dialog, "rbPlan0")->isChecked());
    Click(dialog, "rbPlan2");
    Type(dialog, "edtBackDir1", FDir->path());
    dialog.OkBtn1()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    settings.Load();
    QCOMPARE(settings.TypeId, int(RBackup::OnMondays));
    QCOMPARE(settings.BackDir, FDir->path() + u'/');
}

void TestAuxWindows::backupDialogKeepsFailedSettings()
{
    TFrmBackup dialog;
    Click(dialog, "rbPlan1");
    Type(dialog, "edtBackDir1", FDir->path());
    // Dropping the backup table makes storing the settings fail; the dialog reports once, stays
    // Rejected and keeps what the user chose.
    Db().Execute(QStringLiteral("drop table [backup]"));
    dialog.OkBtn1()->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY(Child<QRadioButton>(dialog, "rbPlan1")->isChecked());
    QCOMPARE(Child<QLineEdit>(dialog, "edtBackDir1")->text(), FDir->path());
}

void TestAuxWindows::backupButton_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("message");
    // .bak is added only when the chosen name has no extension of its own. A folder that does not
    // exist gets nothing written and the missing folder is reported.
    QTest::newRow("extension added") << "人事"
                                     << "人事.bak"
                                     << "\r\n备份操作执行成功!\t";
    QTest::newRow("own extension kept") << "人事.db"
                                        << "人事.db"
                                        << "\r\n备份操作执行成功!\t";
    QTest::newRow("folder missing") << "missing/人事.bak"
                                    << ""
                                    << "备份目录不存在";
}

void TestAuxWindows::backupButton()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, message);
    TFrmBackup dialog;
    FPrompter.FileNames << File(chosen);
    Click(dialog, "btnBackup1");
    // The file chooser gets one filter string made of description|pattern pairs.
    QCOMPARE(FPrompter.Filters, QStringList{QStringLiteral("备份文件(*.bak)|*.bak|所有文件(*.*)|*.*")});
    QVERIFY2(FPrompter.LastText().contains(message), qPrintable(FPrompter.LastText()));
    // A success text may appear only in the rows where a file is written.
    QVERIFY(!FPrompter.Texts.join(u'|').contains(QStringLiteral("成功")) || !written.isEmpty());
    // Hidden files are listed too, so no extra file of any kind may be left beside the backup.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden),
             written.isEmpty() ? QStringList() : QStringList{written});
}

void TestAuxWindows::restoreButton_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<TPrompter::Button>("answer");
    QTest::addColumn<bool>("restored");
    QTest::newRow("a backup") << "good.bak" << TPrompter::Ok << true;
    QTest::newRow("not confirmed") << "good.bak" << TPrompter::Cancel << false;
    QTest::newRow("a text file") << "notes.txt" << TPrompter::Ok << false;
}

void TestAuxWindows::restoreButton()
{
    QFETCH(QString, file);
    QFETCH(TPrompter::Button, answer);
    QFETCH(bool, restored);
    QFile notes(File(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("不是备份");
    notes.close();
    {
        TFrmBackup dialog;
        FPrompter.FileNames << File(QStringLiteral("good.bak"));
        Click(dialog, "btnBackup1");
    }
    Db().Execute(QStringLiteral("insert into employee(Id, Name) values (1, '张三')"));
    // Earlier messages are cleared so that Texts holds only the restore's own prompts; the
    // confirmation is its second text.
    FPrompter.Texts.clear();

    TFrmBackup dialog;
    FPrompter.FileNames << File(file);
    FPrompter.Answers << answer;
    Click(dialog, "btnRestore1");
    QCOMPARE(FPrompter.Texts.at(1), QStringLiteral("\r\n您确定要进行数据恢复操作吗?\t"));
    QCOMPARE(dialog.Restored(), restored);
    // A confirmed restore of the backup brings back the empty employee table and asks for a
    // restart. A text file is refused as not a backup, and after Cancel no message follows the
    // first two.
    QCOMPARE(EmployeeCount(), restored ? 0 : 1);
    if (restored)
        QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n恢复操作执行成功!\r\n软件将需要重新启动!\t"));
    else if (answer == TPrompter::Ok)
        QVERIFY2(FPrompter.LastText().contains(QStringLiteral("不是本程序的数据库备份")),
                 qPrintable(FPrompter.LastText()));
    else
        QCOMPARE(FPrompter.Texts.size(), 2);
}

void TestAuxWindows::clearDataWantsRangeAndConfirmation()
{
    Db().Execute(QStringLiteral("insert into employee(Id, Name) values (1, '张三')"));
    TClearDataFrm dialog;
    QCOMPARE(dialog.HelpTopic(), QStringLiteral("ClearData"));
    // Ok with no range chosen is refused. Once a range is chosen, Cancel at the confirmation keeps
    // the data, while Ok deletes it and accepts the dialog.
    dialog.OkBtn1()->click();
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n必须选择要清除的数据范围!\t")});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    Click(dialog, "rbEverything1");
    FPrompter.Answers << TPrompter::Cancel;
    dialog.OkBtn1()->click();
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r您确定要删除 所选中的数据 吗?\t\t"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(EmployeeCount(), 1);

    FPrompter.Answers << TPrompter::Ok;
    dialog.OkBtn1()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(EmployeeCount(), 0);
}

void TestAuxWindows::clearDataFailureDeletesNothing()
{
    Db().Execute(QStringLiteral("insert into employee(Id, Name) values (1, '张三')"));
    Db().Execute(QStringLiteral("insert into postmove(Id, EmpId) values (1, 1)"));
    // The extra table's reference to employee 1 makes the clearing fail. postmove still holding
    // its row shows that no table was cleared, not even those cleared before the failure.
    Db().Execute(QStringLiteral("create table extra_notes (Id integer primary key, "
                                "EmpId integer references employee (Id))"));
    Db().Execute(QStringLiteral("insert into extra_notes values (1, 1)"));
    TClearDataFrm dialog;
    Click(dialog, "rbEverything1");
    FPrompter.Answers << TPrompter::Ok;
    dialog.OkBtn1()->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(FPrompter.Texts.size(), 2);
    QCOMPARE(EmployeeCount(), 1);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from postmove")).toInt(), 1);
}

void TestAuxWindows::tips_data()
{
    QTest::addColumn<QStringList>("tips");
    QTest::newRow("no tips") << QStringList();
    QTest::newRow("one tip") << QStringList{QStringLiteral("按 F1 打开帮助.")};
}

void TestAuxWindows::tips()
{
    QFETCH(QStringList, tips);
    // The daily-tip setting is switched on first, so that unticking cbShowTips1 can be seen to
    // store false after a reload.
    KeyValues().SetDailyTipPrompt(true);
    TTipsFrm window(nullptr, tips);
    auto* memo = Child<QPlainTextEdit>(window, "Memo1");
    QVERIFY(memo->toPlainText().isEmpty());
    QVERIFY(Child<QCheckBox>(window, "cbShowTips1")->isChecked());
    // Next and Previous both show the only tip; with no tips, both leave the memo empty without
    // failing.
    for (const char* button : {"btnNext1", "btnPrevious1"}) {
        Click(window, button);
        if (tips.isEmpty())
            QVERIFY(memo->toPlainText().isEmpty());
        else
            QCOMPARE(memo->toPlainText().trimmed(), tips.first());
    }
    Click(window, "cbShowTips1");
    KeyValues().Load();
    QVERIFY(!KeyValues().DailyTipPrompt());
}

void TestAuxWindows::feedbackForm_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("message");
    // Only the exact lower-case reply ok shows the thanks message. Any other reply, such as OK,
    // appears in the message itself, and a server that is not listening gives the network error.
    QTest::newRow("ok") << QByteArray("ok") << true << ":) 反馈成功！谢谢您的支持！";
    QTest::newRow("OK") << QByteArray("OK") << true << "\r\nOK\t";
    QTest::newRow("no server") << QByteArray() << false << "请检查网络";
}

void TestAuxWindows::feedbackForm()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, listening);
    QFETCH(QString, message);
    // The stored company record fills the form's company, contact and postcode fields.
    Db().Execute(QStringLiteral("insert into Company(Id, CompanyName, Manager, Tel, Address, Zip) values "
                                "(1, '青禾科技', '王五', '0571-1', '文一路1号', '310012')"));
    Company().Load();
    TCannedHttpServer server(reply);
    // Closing the server before the form posts makes sending fail, for the no-server row.
    if (!listening)
        server.close();
    RFeedback::SetEndpoint(QUrl(server.Url(QStringLiteral("feedback"))));

    TFeedbackFrm form;
    QCOMPARE(form.OkBtn1()->text(), QStringLiteral("提交(&S)"));
    QCOMPARE(Child<QLineEdit>(form, "edtCompany1")->text(), QStringLiteral("青禾科技"));
    QCOMPARE(Child<QLineEdit>(form, "edtLinkman1")->text(), QStringLiteral("王五"));
    QCOMPARE(Child<QLineEdit>(form, "edtZip1")->text(), QStringLiteral("310012"));
    QVERIFY(Child<QLineEdit>(form, "edtEmail1")->text().isEmpty());
    Type(form, "edtEmail1", QStringLiteral("wang@example.com"));
    Child<QPlainTextEdit>(form, "MmNote1")->setPlainText(QStringLiteral("希望增加考勤."));
    // The prompt setting is written as soon as the box is clicked, so a reload shows it before
    // anything is submitted.
    Click(form, "cbShowOnExit1");
    KeyValues().Load();
    QVERIFY(KeyValues().FeedbackPrompt());

    form.OkBtn1()->click();
    // The form is accepted even when sending fails, with exactly one message either way.
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY2(FPrompter.LastText().contains(message), qPrintable(FPrompter.LastText()));
    // The request body is percent-encoded, so it is decoded before looking for the padded Email
    // line with its \r\n ending.
    if (listening)
        QVERIFY(QUrl::fromPercentEncoding(server.Body())
                    .contains(QStringLiteral("        Email: wang@example.com\r\n")));
}

void TestAuxWindows::aboutBox()
{
    TaboutFrm box;
    QCOMPARE(box.windowTitle(), QStringLiteral("关于..."));
    QCOMPARE(Child<QLabel>(box, "lblProduct1")->text(), Product::Title);
    QCOMPARE(Child<QLabel>(box, "lblVersion1")->text(), QStringLiteral("单机版 2.71.130312 Build130312"));
    QCOMPARE(Child<QLabel>(box, "lblData1")->text(), Db().ConnectionProperty(QStringLiteral("Data Source")));
    QVERIFY(!Child<QLabel>(box, "lblData1")->text().isEmpty());
    bool readOnly = false;
    SetModalHook([&readOnly](QDialog& dialog) {
        // The dialog opened by btnUser1 is expected to be read-only, with its OK button disabled;
        // the hook records that and rejects it.
        readOnly = !Child<QPushButton>(dialog, "OkBtn1")->isEnabled();
        return int(QDialog::Rejected);
    });
    Click(box, "btnUser1");
    QVERIFY(readOnly);
    QList<QUrl> opened;
    SetDesktopOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    // Emitting linkActivated directly takes the place of clicking the path link, and the label
    // then opens the program folder through the desktop opener.
    emit Child<QLabel>(box, "lblPath1")
        ->linkActivated(QUrl::fromLocalFile(QCoreApplication::applicationDirPath()).toString());
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(QCoreApplication::applicationDirPath())});
}

QTEST_MAIN(TestAuxWindows)
#include "tst_AuxWindows.moc"
