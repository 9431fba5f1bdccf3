#include "Configer.h"
#include "DBConfigFrm.h"
#include "Database.h"
#include "ProgramHome.h"
#include "ScriptedPrompter.h"
#include "SplashFrm.h"
#include "StartUp.h"
#include "WidgetPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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
        SetModalHook(nullptr);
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
    void splashHints();
    void arguments();
    void fileFilters_data();
    void fileFilters();

private:
    void WriteBadFileConfiguration();
    std::unique_ptr<QTemporaryDir> FHome;
    TScriptedPrompter FPrompter;
};

void TestStartUp::WriteBadFileConfiguration()
{
    TConfiger configer;
    configer.providerIdx = TConfiger::SqliteFile;
    configer.defaultCon = false;
    configer.jetfile = FHome->filePath(QStringLiteral("missing.db"));
    configer.Save();
}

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
    QTest::keyClicks(port, QStringLiteral("54x3-2"));
    QCOMPARE(port->text(), QStringLiteral("5432"));
}

void TestStartUp::defaultConnectionDisablesFileFields()
{
    TConfiger configer;
    configer.providerIdx = TConfiger::SqliteFile;
    configer.defaultCon = true;
    TDBConfigFrm dialog(configer);
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("jetfileEdit1"));
    auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("jetFileButton1"));
    QVERIFY(!file->isEnabled());
    QVERIFY(!browse->isEnabled());
    dialog.findChild<QCheckBox*>(QStringLiteral("jetDefaultCheckBox1"))->setChecked(false);
    QVERIFY(file->isEnabled());
    QVERIFY(browse->isEnabled());
    FPrompter.FileNames << QStringLiteral("/srv/hr/公司.db");
    browse->click();
    QCOMPARE(file->text(), QStringLiteral("/srv/hr/公司.db"));
}

void TestStartUp::confirmedDialogSaves()
{
    TConfiger configer;
    TDBConfigFrm dialog(configer);
    dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    dialog.findChild<QLineEdit*>(QStringLiteral("edtDipUrl1"))
        ->setText(QStringLiteral("http://dip.example.com/"));
    dialog.findChild<QLineEdit*>(QStringLiteral("edtDipUser1"))->setText(QStringLiteral("qh"));
    dialog.findChild<QPushButton*>(QStringLiteral("OkBtn1"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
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
    QVERIFY(!ConnectLoop(Db(), [] { return ExecDBConfig(); }));
    QCOMPARE(shown, 3);
    QCOMPARE(FPrompter.Texts.size(), 3);
    for (const QString& text : FPrompter.Texts)
        QVERIFY(text.startsWith(QStringLiteral("\r\n连接时失败,提示如下:\r\n数据库文件不存在")));
    QVERIFY(!Db().Connected());
    QVERIFY(!QFile::exists(FHome->filePath(QStringLiteral("missing.db"))));
}

void TestStartUp::connectLoopRetriesUntilDialogFixesIt()
{
    WriteBadFileConfiguration();
    SetModalHook([](QDialog& dialog) {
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
    QCOMPARE(FPrompter.Texts.size(), 1);
}

void TestStartUp::splashHints()
{
    TSplashFrm splash;
    QCOMPARE(splash.Hint(), QStringLiteral("正在创建数据连接..."));
    splash.ShowHint(QStringLiteral("正在连接数据库,请稍候..."));
    splash.ShowHint();
    QCOMPARE(splash.Hint(), QStringLiteral("正在连接数据库,请稍候...."));
    // Without splash.jpg in the home the picture stays empty.
    QVERIFY(splash.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
}

void TestStartUp::arguments()
{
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
