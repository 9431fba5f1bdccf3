/*
 * Tests OpenHelpTopic, which writes the help pages bundled under ':/help' into a help folder in
 * the program home and hands a page's file URL to a desktop opener. init() points the program home
 * at a fresh temporary directory and installs an opener that records each URL in FOpened and
 * answers with FOpenerAnswer, so no browser starts. One test removes that opener and puts a
 * scripted xdg-open first on PATH to follow a real launch. Failures reach the scripted prompter,
 * whose texts are checked. The last test checks that every bundled page has a title, a utf-8
 * charset and links that resolve.
 */
#include "DesktopOpener.h"
#include "Help.h"
#include "ProgramHome.h"
#include "ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void topicPages_data();
    void topicPages();
    void pagesAreWrittenIntoTheHome();
    void changedPageIsRestored();
    void unwritableFolderIsReported();
    void browserFailureIsReported();
    void noProgramForThePageIsReported_data();
    void noProgramForThePageIsReported();
    void everyPageHasATitleAndWorkingLinks();

private:
    // Returns the local path of the last URL handed to the opener, or an empty string when none
    // was.
    QString Opened() const { return FOpened.isEmpty() ? QString() : FOpened.last().toLocalFile(); }

    std::unique_ptr<QTemporaryDir> FHome;
    QList<QUrl> FOpened;
    bool FOpenerAnswer = true;
    TScriptedPrompter FPrompter;
};

void TestHelp::init()
{
    FHome = std::make_unique<QTemporaryDir>();
    QVERIFY(FHome->isValid());
    SetProgramHome(FHome->path());
    FOpened.clear();
    FOpenerAnswer = true;
    // The lambda captures this, so cleanup() clears the opener before later code could call back
    // into a finished test.
    SetDesktopOpener([this](const QUrl& url) {
        FOpened << url;
        return FOpenerAnswer;
    });
}

void TestHelp::cleanup()
{
    SetDesktopOpener(nullptr);
    FPrompter.Reset();
}

void TestHelp::topicPages_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("page");
    QTest::newRow("operators window") << "Operators"
                                      << "Operators.html";
    // Topics match page names regardless of letter case.
    QTest::newRow("letter case ignored") << "operators"
                                         << "Operators.html";
    QTest::newRow("connection dialog") << "DBConfig"
                                       << "DBConfig.html";
    QTest::newRow("backup dialog") << "Backup"
                                   << "Backup.html";
    QTest::newRow("clearing dialog") << "ClearData"
                                     << "ClearData.html";
    QTest::newRow("tools menu settings") << "Tools"
                                         << "Tools.html";
    QTest::newRow("login") << "Login"
                           << "Login.html";
    QTest::newRow("company dialog") << "CompanyInfo"
                                    << "CompanyInfo.html";
    QTest::newRow("operator dialog") << "OperatorEditor"
                                     << "OperatorEditor.html";
    QTest::newRow("password dialog") << "PasswordChanger"
                                     << "PasswordChanger.html";
    // An empty topic, an unknown topic, or a topic containing a path all fall back to index.html;
    // '../help/index' must not select a file by its path.
    QTest::newRow("empty topic") << ""
                                 << "index.html";
    QTest::newRow("topic without a page") << "NoSuchWindow"
                                          << "index.html";
    QTest::newRow("no way out of the folder") << "../help/index"
                                              << "index.html";
}

void TestHelp::topicPages()
{
    QFETCH(QString, topic);
    QFETCH(QString, page);
    QVERIFY(OpenHelpTopic(topic));
    QCOMPARE(FOpened.size(), 1);
    QVERIFY(FOpened.first().isLocalFile());
    // Pages open from the copies in the home's help folder, not from the resource.
    QCOMPARE(Opened(), QDir(FHome->path()).filePath(QStringLiteral("help/") + page));
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestHelp::pagesAreWrittenIntoTheHome()
{
    QVERIFY(OpenHelpTopic(QStringLiteral("Login")));
    QCOMPARE(HelpFolder(), QDir(FHome->path()).filePath(QStringLiteral("help")));
    const QStringList shipped = QDir(QStringLiteral(":/help")).entryList(QDir::Files);
    QVERIFY(shipped.contains(QStringLiteral("index.html")));
    // The folder ends up with exactly the shipped files, each byte for byte the same as its
    // resource copy.
    QCOMPARE(QDir(HelpFolder()).entryList(QDir::Files), shipped);
    for (const QString& page : shipped)
        QCOMPARE(Content(QDir(HelpFolder()).filePath(page)), Content(QStringLiteral(":/help/") + page));
}

void TestHelp::changedPageIsRestored()
{
    QVERIFY(OpenHelpTopic(QStringLiteral("Login")));
    const QString page = QDir(HelpFolder()).filePath(QStringLiteral("Login.html"));
    QFile file(page);
    // A page is overwritten with other text; opening the topic again must write the bundled text
    // back.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("old page");
    file.close();
    QVERIFY(OpenHelpTopic(QStringLiteral("Login")));
    QCOMPARE(Content(page), Content(QStringLiteral(":/help/Login.html")));
}

void TestHelp::unwritableFolderIsReported()
{
    // A plain file placed at the help folder's path keeps the folder from being made, so no page
    // can be written out.
    QFile blocker(HelpFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!OpenHelpTopic(QStringLiteral("Login")));
    // On that failure the opener is never called, and one message names the folder in native
    // separators.
    QVERIFY(FOpened.isEmpty());
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("无法写出帮助文件")));
    QVERIFY(FPrompter.LastText().contains(QDir::toNativeSeparators(HelpFolder())));
}

void TestHelp::browserFailureIsReported()
{
    // The opener is still called once; its false answer produces the message naming the page.
    FOpenerAnswer = false;
    QVERIFY(!OpenHelpTopic(QStringLiteral("Operators")));
    QCOMPARE(FOpened.size(), 1);
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("无法打开帮助页面")));
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("Operators.html")));
}

void TestHelp::noProgramForThePageIsReported_data()
{
    QTest::addColumn<int>("launcherExit");
    // These are the exit codes of the scripted launcher: a nonzero exit must be reported and 0
    // must not.
    QTest::newRow("no browser installed") << 3;
    QTest::newRow("browser found") << 0;
}

// The desktop's launcher, xdg-open, is started; it learns only then whether a program takes the page.
void TestHelp::noProgramForThePageIsReported()
{
    QFETCH(int, launcherExit);
    QTemporaryDir bin;
    QFile launcher(bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(launcher.open(QIODevice::WriteOnly));
    // The script writes its first argument to a file named page beside itself and exits with the
    // row's code, so the test learns which path was launched.
    launcher.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/page\"\nexit %1\n")
                       .arg(launcherExit)
                       .toUtf8());
    launcher.close();
    QVERIFY(launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The temporary bin directory goes first on PATH so this script is found before any installed
    // xdg-open; the guard restores PATH even when a check fails.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    SetDesktopOpener(nullptr);

    // OpenHelpTopic returns true before the launcher has finished, so the exit code is handled
    // later.
    QVERIFY(OpenHelpTopic(QStringLiteral("Login")));
    // Waiting until no QProcess child remains under the application gives the exit handling time
    // to run before the prompter is checked.
    QTRY_VERIFY(QCoreApplication::instance()->findChildren<QProcess*>().isEmpty());
    const QString page = QDir(HelpFolder()).filePath(QStringLiteral("Login.html"));
    QCOMPARE(Content(bin.filePath(QStringLiteral("page"))), page.toUtf8());
    if (launcherExit == 0) {
        QVERIFY(FPrompter.Texts.isEmpty());
        return;
    }
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("没有可以打开它的程序")));
    QVERIFY(FPrompter.LastText().contains(QDir::toNativeSeparators(page)));
}

void TestHelp::everyPageHasATitleAndWorkingLinks()
{
    const QDir pages(QStringLiteral(":/help"));
    // Captures each href up to a quote or '#', so the anchor part is left out of the target.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)\""));
    QStringList linkedFromStart;
    for (const QString& page : pages.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString text = QString::fromUtf8(Content(pages.filePath(page)));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>"))), qPrintable(page));
        QVERIFY2(text.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(page));
        for (const auto& match : link.globalMatch(text)) {
            // Every linked target must exist among the bundled pages.
            QVERIFY2(pages.exists(match.captured(1)), qPrintable(page + u' ' + match.captured(1)));
            if (page == QStringLiteral("index.html"))
                linkedFromStart << match.captured(1);
        }
    }
    // Every page other than index.html must be linked from index.html, so every page can be
    // reached from the start page.
    for (const QString& page : pages.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        if (page != QStringLiteral("index.html"))
            QVERIFY2(linkedFromStart.contains(page), qPrintable(page));
    }
}

QTEST_MAIN(TestHelp)
#include "tst_Help.moc"
