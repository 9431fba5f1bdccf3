/*
 * Tests start-up and shut-down: the database configuration dialog, ConnectLoop, which retries a
 * connection and offers that dialog between tries, the splash hints, process settings and Qt
 * translations, the shutdown chores, argument parsing and file filter conversion. init gives each
 * test a new temporary program home, so configuration and database files land there and vanish in
 * cleanup. cleanup also disconnects the global database and clears the hooks. Dialogs are answered
 * through SetModalHook, desktop launches are recorded by SetDesktopOpener, and messages for the
 * user collect in the scripted prompter.
 */
#include "Configer.h"
#include "DBConfigFrm.h"
#include "Database.h"
#include "DesktopOpener.h"
#include "Facade.h"
#include "KeyValue2.h"
#include "ProgramHome.h"
#include "ScriptedPrompter.h"
#include "SplashFrm.h"
#include "StartUp.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>
#include <unistd.h>

namespace {

// Runs as an ordinary user while it lives, so that file permissions hold for a test run by root.
class TOrdinaryUser
{
public:
    // Only when the effective uid is root does it switch real and effective ids to 65534. The
    // saved id stays 0, so the destructor can switch back; for any other user nothing changes.
    TOrdinaryUser()
    {
        constexpr uid_t Nobody = 65534;
        if (geteuid() == 0)
            FSwitched = setresuid(Nobody, Nobody, 0) == 0;
    }
    ~TOrdinaryUser()
    {
        // Restores root only if the constructor switched. If that fails, the run aborts instead of
        // going on as the other user.
        if (FSwitched && setresuid(0, 0, 0) != 0)
            qFatal("cannot return to root");
    }
    // Copies are deleted so that only one object ever restores the ids.
    TOrdinaryUser(const TOrdinaryUser&) = delete;
    TOrdinaryUser& operator=(const TOrdinaryUser&) = delete;

private:
    bool FSwitched = false;
};

// Records the shutdown chores of the facade and fails the one named.
class TChoreFacade : public Tmall
{
public:
    // failing names the chore that throws; "feedback other" makes feedback throw a non-database
    // exception.
    explicit TChoreFacade(const QString& failing) : FFailing(failing) {}
    void ShowFeedback(bool) override { Run(QStringLiteral("feedback")); }
    void AutoBackup() override { Run(QStringLiteral("backup")); }
    QStringList Ran;

private:
    // The chore is recorded before any throw, so a failing chore still appears in Ran.
    // "write-back" matches neither check; that case fails by dropping the table instead.
    void Run(const QString& chore)
    {
        Ran << chore;
        if (FFailing == chore)
            throw EDatabaseError(QStringLiteral("磁盘I/O错误"));
        if (FFailing == chore + QStringLiteral(" other"))
            throw std::runtime_error("内存不足");
    }
    QString FFailing;
};

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<QTemporaryDir>();
        SetProgramHome(FHome->path());
    }
    void cleanup()
    {
        // The database is disconnected before the home is removed, so its file is closed before
        // its folder is deleted.
        SetModalHook(nullptr);
        SetDesktopOpener(nullptr);
        Db().SetConnected(false);
        FPrompter.Reset();
        FHome.reset();
    }

    void dialogShowsConfiguration();
    void portRefusesNonDigits();
    void defaultConnectionDisablesFileFields();
    void confirmedDialogSaves();
    void connectLoopEndsByCancel();
    void connectLoopRetriesUntilDialogFixesIt();
    void missingDefaultDatabaseIsAnnounced_data();
    void missingDefaultDatabaseIsAnnounced();
    void readOnlyDatabaseIsRefused();
    void connectionDialogHelp_data();
    void connectionDialogHelp();
    void splashHints();
    void titlesCarryNoApplicationName();
    void qtDialogsSpeakChinese();
    void shutdownChoresRunPastAFailure_data();
    void shutdownChoresRunPastAFailure();
    void arguments();
    void fileFilters_data();
    void fileFilters();

private:
    void WriteBadFileConfiguration();
    std::unique_ptr<QTemporaryDir> FHome;
    TScriptedPrompter FPrompter;
};

// Input boxes, file and print dialogs are Qt's own: their buttons and labels come from its
// translations.
void TestStartUp::qtDialogsSpeakChinese()
{
    // Returns true once the translations are installed. Two strings from Qt's own dialogs must
    // then come out in Chinese.
    QVERIFY(InstallQtTranslations(*QCoreApplication::instance()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("文件名称(&N)："));
}

// Saves a non-default SQLite configuration that points at a file that does not exist in the home,
// so every connection attempt fails.
void TestStartUp::WriteBadFileConfiguration()
{
    TConfiger configer;
    configer.providerIdx = TConfiger::SqliteFile;
    configer.defaultCon = false;
    configer.jetfile = FHome->filePath(QStringLiteral("missing.db"));
    configer.Save();
}

// PostgresServer shows as combo index 0, the port as its digits, the password masked, and the
// check box unset.
void TestStartUp::dialogShowsConfiguration()
{
    TConfiger configer;
    configer.providerIdx = TConfiger::PostgresServer;
    configer.mssqlServer = QStringLiteral("hr.example.com");
    configer.mssqlPort = 6000;
    TDBConfigFrm dialog(configer);
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("PostgreSQL 数据库服务器"));
    QCOMPARE(combo->itemText(1), QStringLiteral("SQLite 本地数据库文件"));
    QCOMPARE(combo->itemText(2), QStringLiteral("DIP 服务器查找"));
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("mssqlServerEdit1"))->text(), configer.mssqlServer);
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("mssqlPortEdit1"))->text(), QStringLiteral("6000"));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("mssqlPwEdit1"))->echoMode(), QLineEdit::Password);
    QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked());
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("OkBtn1"))->text(), QStringLiteral("确定(&Y)"));
}

void TestStartUp::portRefusesNonDigits()
{
    TConfiger configer;
    TDBConfigFrm dialog(configer);
    auto* port = dialog.findChild<QLineEdit*>(QStringLiteral("mssqlPortEdit1"));
    port->clear();
    // Keys that are not digits are dropped: "54x3-2" becomes "5432".
    QTest::keyClicks(port, QStringLiteral("54x3-2"));
    QCOMPARE(port->text(), QStringLiteral("5432"));
}

void TestStartUp::defaultConnectionDisablesFileFields()
{
    TConfiger configer;
    configer.providerIdx = TConfiger::SqliteFile;
    // While the default connection is checked, the file field and browse button are disabled;
    // unchecking enables both.
    configer.defaultCon = true;
    TDBConfigFrm dialog(configer);
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("jetfileEdit1"));
    auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("jetFileButton1"));
    QVERIFY(!file->isEnabled());
    QVERIFY(!browse->isEnabled());
    dialog.findChild<QCheckBox*>(QStringLiteral("jetDefaultCheckBox1"))->setChecked(false);
    QVERIFY(file->isEnabled());
    QVERIFY(browse->isEnabled());
    // The browse button takes the next name queued in the prompter instead of showing a file
    // dialog.
    FPrompter.FileNames << QStringLiteral("/srv/hr/公司.db");
    browse->click();
    QCOMPARE(file->text(), QStringLiteral("/srv/hr/公司.db"));
}

void TestStartUp::confirmedDialogSaves()
{
    TConfiger configer;
    TDBConfigFrm dialog(configer);
    // Index 2 is the DIP lookup entry.
    dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    dialog.findChild<QLineEdit*>(QStringLiteral("edtDipUrl1"))
        ->setText(QStringLiteral("http://dip.example.com/"));
    dialog.findChild<QLineEdit*>(QStringLiteral("edtDipUser1"))->setText(QStringLiteral("qh"));
    dialog.findChild<QPushButton*>(QStringLiteral("OkBtn1"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // A new TConfiger sees the values, so OK saved the configuration.
    const TConfiger read;
    QCOMPARE(read.providerIdx, int(TConfiger::DipLookup));
    QCOMPARE(read.dipUrl, QStringLiteral("http://dip.example.com/"));
    QCOMPARE(read.dipUser, QStringLiteral("qh"));
}

void TestStartUp::connectLoopEndsByCancel()
{
    WriteBadFileConfiguration();
    int shown = 0;
    // Confirmed twice with the same bad values, then cancelled.
    SetModalHook([&](QDialog& dialog) {
        ++shown;
        if (shown < 3) {
            dialog.accept();
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    // Trace: the first try fails, dialog 1 accepts, the second try fails, dialog 2 accepts, the
    // third try fails, and dialog 3 is rejected, so the loop returns false. That gives 3 dialogs
    // and 3 failure messages.
    QVERIFY(!ConnectLoop(Db(), [] { return ExecDBConfig(); }));
    QCOMPARE(shown, 3);
    QCOMPARE(FPrompter.Texts.size(), 3);
    for (const QString& text : FPrompter.Texts)
        QVERIFY(text.startsWith(QStringLiteral("\r\n连接时失败,提示如下:\r\n数据库文件不存在")));
    QVERIFY(!Db().Connected());
    // A missing file that is not the default is never created.
    QVERIFY(!QFile::exists(FHome->filePath(QStringLiteral("missing.db"))));
}

void TestStartUp::connectLoopRetriesUntilDialogFixesIt()
{
    WriteBadFileConfiguration();
    SetModalHook([](QDialog& dialog) {
        // Index 1 with the default box checked sends the next try to the default file in the home,
        // which gets created.
        dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(1);
        dialog.findChild<QCheckBox*>(QStringLiteral("jetDefaultCheckBox1"))->setChecked(true);
        dialog.accept();
        return dialog.result();
    });
    QVERIFY(ConnectLoop(Db(), [] { return ExecDBConfig(); }));
    QVERIFY(Db().Connected());
    QVERIFY(!Db().IsSqlServer());
    QCOMPARE(Db().ConnectionProperty(QStringLiteral("Data Source")),
             FHome->filePath(QStringLiteral("qxhrm27.db")));
    QVERIFY(QFile::exists(FHome->filePath(QStringLiteral("qxhrm27.db"))));
    // The failure, then the new default database the dialog chose.
    QCOMPARE(FPrompter.Texts.size(), 2);
    QVERIFY(FPrompter.Texts[1].contains(QStringLiteral("默认数据库文件不存在")));
}

void TestStartUp::missingDefaultDatabaseIsAnnounced_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::newRow("database gone since an earlier start") << false;
    QTest::newRow("first start") << true;
}

void TestStartUp::missingDefaultDatabaseIsAnnounced()
{
    QFETCH(bool, firstStart);
    // EnsureExists writes a default configuration. The default database connects on the first try,
    // so the dialog callback is never reached.
    QVERIFY(TConfiger::EnsureExists());
    QVERIFY(ConnectLoop(
        Db(), [] { return false; }, firstStart));
    const QString file = FHome->filePath(QStringLiteral("qxhrm27.db"));
    QVERIFY(QFile::exists(file));
    const QStringList told{QStringLiteral("\r\n默认数据库文件不存在,将建立一个新的空数据库.\r\n%1\t")
                               .arg(QDir::toNativeSeparators(file))};
    // With the third argument set to true, the new empty database is created without a message;
    // otherwise one message names its path.
    QCOMPARE(FPrompter.Texts, firstStart ? QStringList() : told);
}

void TestStartUp::readOnlyDatabaseIsRefused()
{
    QVERIFY(TConfiger::EnsureExists());
    QVERIFY(ConnectLoop(
        Db(), [] { return false; }, true));
    // The first loop only creates the database. Disconnecting lets the next loop open the file
    // again after it becomes read-only.
    Db().SetConnected(false);
    const QString file = FHome->filePath(QStringLiteral("qxhrm27.db"));
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(file, readable));
    // Only the file is read-only: the ordinary user may read the configuration and write the folder.
    QVERIFY(QFile::setPermissions(TConfiger::DefaultFileName(), readable | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(FHome->path(), QFile::Permissions(0x7777)));
    int dialogs = 0;
    SetModalHook([&dialogs](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    bool connected = true;
    {
        // The scope returns to root before the checks, so cleanup can delete the files.
        const TOrdinaryUser user;
        connected = ConnectLoop(Db(), [] { return ExecDBConfig(); });
    }
    QVERIFY(!connected);
    QVERIFY(!Db().Connected());
    // One refusal message, then one dialog that is rejected, ends the loop unconnected.
    QCOMPARE(dialogs, 1);
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("数据库文件是只读的,程序无法在其中保存数据")));
    QVERIFY(FPrompter.LastText().contains(QDir::toNativeSeparators(file)));
}

void TestStartUp::connectionDialogHelp_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("帮助 button") << false;
    QTest::newRow("F1 in a field") << true;
}

void TestStartUp::connectionDialogHelp()
{
    QFETCH(bool, byKey);
    QList<QUrl> opened;
    SetDesktopOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    TConfiger configer;
    TDBConfigFrm dialog(configer);
    auto* help = Child<QPushButton>(dialog, "HelpBtn1");
    QCOMPARE(help->text(), QStringLiteral("帮助"));
    // Both the button and F1 pressed in a field must open the same help page from the home.
    if (byKey)
        QTest::keyClick(Child<QLineEdit>(dialog, "mssqlServerEdit1"), Qt::Key_F1);
    else
        help->click();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(FHome->filePath(QStringLiteral("help/DBConfig.html")))});
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestStartUp::splashHints()
{
    TSplashFrm splash;
    QCOMPARE(splash.Hint(), QStringLiteral("正在创建数据连接..."));
    splash.ShowHint(QStringLiteral("正在连接数据库,请稍候..."));
    // ShowHint without text adds a dot to the current hint: "...请稍候..." becomes "...请稍候....".
    splash.ShowHint();
    QCOMPARE(splash.Hint(), QStringLiteral("正在连接数据库,请稍候...."));
    // Without splash.jpg in the home the picture stays empty.
    QVERIFY(splash.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
}

void TestStartUp::titlesCarryNoApplicationName()
{
    // Qt appends a display name that the program set to every window title; one never set follows
    // the application name.
    ApplyProcessSettings(*QCoreApplication::instance());
    // The name is set to "probe" only long enough to read the display name back, then restored for
    // the rest of the run.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const QString displayName = QGuiApplication::applicationDisplayName();
    QCoreApplication::setApplicationName(name);
    QCOMPARE(displayName, QStringLiteral("probe"));
}

void TestStartUp::shutdownChoresRunPastAFailure_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("message");
    // Each row names the failing chore and a text that the single message must contain. For the
    // write-back row, that text is the dropped table's name.
    QTest::newRow("feedback, database error") << "feedback"
                                              << "磁盘I/O错误";
    QTest::newRow("feedback, other error") << "feedback other"
                                           << "内存不足";
    QTest::newRow("settings write-back") << "write-back"
                                         << "keyvalue";
    QTest::newRow("automatic backup") << "backup"
                                      << "磁盘I/O错误";
}

void TestStartUp::shutdownChoresRunPastAFailure()
{
    QFETCH(QString, failing);
    QFETCH(QString, message);
    const TSchemaTestDatabase db;
    KeyValues().Load();
    // The value set before WorkingData().Load() is what that load keeps; the change after it
    // stands for an edit made while the program runs.
    QVERIFY(KeyValues().SetStr(119, QStringLiteral("启动时的值")));
    WorkingData().Load();
    QVERIFY(KeyValues().SetStr(119, QStringLiteral("运行中改过")));
    if (failing == u"write-back")
        Db().ExecSql(QStringLiteral("drop table keyvalue"));

    // Feedback and backup both run even when an earlier chore throws. Exactly one message appears,
    // and the database ends disconnected.
    TChoreFacade facade(failing);
    RunShutdownChores(facade);
    QCOMPARE(facade.Ran, QStringList({QStringLiteral("feedback"), QStringLiteral("backup")}));
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY2(FPrompter.LastText().contains(message), qPrintable(FPrompter.LastText()));
    QVERIFY(!Db().Connected());
    if (failing == u"write-back")
        return;
    // Reconnects with the test database's info to read back what the write-back stored: the value
    // from start, not the later change.
    QVERIFY(Db().Connect(db.Info()));
    KeyValues().Load();
    QCOMPARE(KeyValues().GetStr(119), QStringLiteral("启动时的值"));
}

void TestStartUp::arguments()
{
    // --home takes the next argument as its value, and --create-schema is a flag. An unknown
    // option is named in Error.
    TStartOptions options = ParseArguments({"qhhrm", "--home", "/tmp/x", "--create-schema"});
    QCOMPARE(options.Home, QStringLiteral("/tmp/x"));
    QVERIFY(options.CreateSchema);
    QVERIFY(options.Error.isEmpty());
    options = ParseArguments({"qhhrm", "--bogus"});
    QVERIFY(options.Error.contains(QStringLiteral("--bogus")));
}

void TestStartUp::fileFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    // A filter of description|patterns pairs becomes "description (patterns)" entries joined by
    // ";;". Semicolons between patterns become spaces, and the parenthesized list in the
    // description is replaced. A filter already in Qt form passes unchanged.
    QTest::newRow("one") << "网页文件(*.htm;*.html)|*.htm;*.html"
                         << "网页文件 (*.htm *.html)";
    QTest::newRow("two") << "文本文件(*.txt)|*.txt|所有文件|*.*"
                         << "文本文件 (*.txt);;所有文件 (*.*)";
    QTest::newRow("already Qt") << "SQLite 数据库 (*.db);;所有文件 (*)"
                                << "SQLite 数据库 (*.db);;所有文件 (*)";
}

void TestStartUp::fileFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(QtFileFilter(filter), qt);
}

QTEST_MAIN(TestStartUp)
#include "tst_StartUp.moc"
