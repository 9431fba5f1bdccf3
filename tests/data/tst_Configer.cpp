/*
 * Tests the configuration store TConfiger and its free helpers: ScrambleText for stored secrets,
 * SplitLines, DipLookup over HTTP, and saving to and reading from the INI file in the program
 * home. Before each test, init points the program home at the test object's temporary folder.
 * After each test, cleanup deletes the config file and resets the scripted prompter, so every test
 * starts with no file and no recorded messages. Failures are checked through the message texts in
 * FPrompter.Texts. TFullDisk stands in for a full disk by lowering the process file-size limit for
 * as long as it lives.
 */
#include "CannedHttpServer.h"
#include "Configer.h"
#include "ProgramHome.h"
#include "ScriptedPrompter.h"
#include "qxLib.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// While it lives no file of this process grows past a few bytes, as on a full disk (for root too).
class TFullDisk
{
public:
    TFullDisk()
    {
        // Keeps the current limits so the destructor can put them back.
        getrlimit(RLIMIT_FSIZE, &FOld);
        // Only the soft limit drops to 16 bytes, so a write that would carry any file past byte 16
        // fails. The hard limit is kept, which lets the destructor raise the soft limit again.
        const rlimit full{16, FOld.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        // Past the limit the kernel raises SIGXFSZ, whose default action ends the process. With
        // the signal ignored, the write fails with an error instead, and the earlier handler is
        // kept for the destructor.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~TFullDisk()
    {
        // Restores the limit first and the earlier handler second, so later tests write normally.
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    // A copy would restore the limits a second time when it is destroyed.
    TFullDisk(const TFullDisk&) = delete;
    TFullDisk& operator=(const TFullDisk&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

// Gives an empty array both for a missing file and for an empty one, so callers that need to tell
// these apart check QFile::exists separately.
QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Answers every HTTP request with one canned body and remembers the request line.
class TestConfiger : public QObject
{
    Q_OBJECT

private slots:
    // FHome is one folder for the whole test object; the config file and the default SQLite
    // database are both resolved under it.
    void init() { SetProgramHome(FHome.path()); }
    void cleanup()
    {
        // With the file gone, the next test sees a first start again.
        QFile::remove(TConfiger::DefaultFileName());
        FPrompter.Reset();
    }

    void scrambleRoundTrip_data();
    void scrambleRoundTrip();
    void missingFileGivesDefaults();
    void firstStartWritesEmbeddedDefault();
    void iniRoundTripKeepsSeparatorsInSecrets();
    void serverConnectsFromKeysNotFromText();
    void dipStoresNoConnectionText();
    void splitLines_data();
    void splitLines();
    void dipReply_data();
    void dipReply();
    void dipUnreachable();
    void lastLoginId();
    void failedWriteKeepsTheFile_data();
    void failedWriteKeepsTheFile();

private:
    QTemporaryDir FHome;
    TScriptedPrompter FPrompter;
};

void TestConfiger::scrambleRoundTrip_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("ascii") << QByteArray("secret;pw=1");
    QTest::newRow("chinese") << QStringLiteral("密码青禾").toUtf8();
    // Covers every byte value 0..255, so reversibility is checked for each one.
    QTest::newRow("all bytes") << [] {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        return bytes;
    }();
}

void TestConfiger::scrambleRoundTrip()
{
    QFETCH(QByteArray, plain);
    const QByteArray scrambled = ScrambleText(plain);
    // Scrambling maps byte for byte and keeps the length.
    QCOMPARE(scrambled.size(), plain.size());
    // Inputs of at most 3 bytes, the empty row among them, may come out unchanged, so only longer
    // ones must differ.
    if (plain.size() > 3)
        QVERIFY(scrambled != plain);
    // Scrambling twice gives the input back, so one function serves for both directions.
    QCOMPARE(ScrambleText(scrambled), plain);
}

void TestConfiger::missingFileGivesDefaults()
{
    // No file exists here. The defaults are the Postgres provider on port 5432 with defaultCon set
    // and no connection text, so ConnectionString reports provider None.
    const TConfiger configer;
    QCOMPARE(configer.providerIdx, int(TConfiger::PostgresServer));
    QVERIFY(configer.defaultCon);
    QCOMPARE(configer.mssqlPort, 5432);
    QVERIFY(configer.ConnStr.isEmpty());
    QCOMPARE(configer.ConnectionString().Provider, TConnectionInfo::None);
}

void TestConfiger::firstStartWritesEmbeddedDefault()
{
    TConfiger::EnsureExists();
    QVERIFY(QFile::exists(TConfiger::DefaultFileName()));
    // The mask 0x0077 selects the group and other permission bits, which must all be clear: only
    // the owner may read the file.
    QCOMPARE(QFile::permissions(TConfiger::DefaultFileName()) & 0x0077, QFileDevice::Permissions());
    const TConfiger configer;
    // The embedded default selects an SQLite file named qxhrm27.db in the program home, to be
    // created if missing.
    QCOMPARE(configer.providerIdx, int(TConfiger::SqliteFile));
    const TConnectionInfo info = configer.ConnectionString();
    QCOMPARE(info.Provider, TConnectionInfo::SQLite);
    QCOMPARE(info.Database, FHome.filePath(QStringLiteral("qxhrm27.db")));
    QVERIFY(info.CreateIfMissing);
}

void TestConfiger::iniRoundTripKeepsSeparatorsInSecrets()
{
    TConfiger written;
    written.providerIdx = TConfiger::PostgresServer;
    written.mssqlServer = QStringLiteral("db.example.com");
    written.mssqlPort = 6543;
    written.mssqlDb = QStringLiteral("hr");
    written.mssqlUser = QStringLiteral("人事");
    // Values carry ';', '=', a quote and non-ASCII text, which could split a key=value connection
    // text if they were not kept intact.
    written.mssqlPw = QStringLiteral("a;b=c\"d密");
    written.jetfile = QStringLiteral("/data/青禾;x=1.db");
    written.jetPw = QStringLiteral("p;w");
    written.defaultCon = false;
    written.dipUrl = QStringLiteral("http://dip.example.com/q");
    written.dipUser = QStringLiteral("u1");
    written.Save();

    const QSettings raw(TConfiger::DefaultFileName(), QSettings::IniFormat);
    // The password must not appear as plain text in the stored INI value.
    QVERIFY(!raw.value(QStringLiteral("db/mssqlPw")).toString().contains(QStringLiteral("a;b=c")));

    const TConfiger read;
    QCOMPARE(read.mssqlServer, written.mssqlServer);
    QCOMPARE(read.mssqlPort, 6543);
    QCOMPARE(read.mssqlDb, written.mssqlDb);
    QCOMPARE(read.mssqlUser, written.mssqlUser);
    QCOMPARE(read.mssqlPw, written.mssqlPw);
    QCOMPARE(read.jetfile, written.jetfile);
    QCOMPARE(read.jetPw, written.jetPw);
    QCOMPARE(read.defaultCon, false);
    QCOMPARE(read.dipUrl, written.dipUrl);
    QCOMPARE(read.dipUser, written.dipUser);
    // Save fills written.ConnStr, and reading the file gives back exactly the same text.
    QCOMPARE(read.ConnStr, written.ConnStr);
    QVERIFY(read.ConnStr.startsWith(QStringLiteral("Provider=PostgreSQL;")));
}

void TestConfiger::serverConnectsFromKeysNotFromText()
{
    TConfiger configer;
    configer.providerIdx = TConfiger::PostgresServer;
    configer.mssqlServer = QStringLiteral("10.0.0.5");
    configer.mssqlPort = 5433;
    configer.mssqlDb = QStringLiteral("hr");
    configer.mssqlUser = QStringLiteral("u");
    // The password holds text that looks like another key, so it would leak into Data Source if
    // the connection were parsed from the joined text.
    configer.mssqlPw = QStringLiteral("x;Data Source=evil");
    configer.Save();
    // Host, port and password come from their own saved keys; only Text carries the joined string.
    const TConnectionInfo info = TConfiger().ConnectionString();
    QCOMPARE(info.Provider, TConnectionInfo::PostgreSQL);
    QCOMPARE(info.Host, QStringLiteral("10.0.0.5"));
    QCOMPARE(info.Port, 5433);
    QCOMPARE(info.Password, QStringLiteral("x;Data Source=evil"));
    QCOMPARE(info.Text, configer.ConnStr);
}

void TestConfiger::dipStoresNoConnectionText()
{
    TConfiger configer;
    configer.providerIdx = TConfiger::DipLookup;
    configer.dipUrl = QStringLiteral("http://127.0.0.1:1/none");
    configer.Save();
    const TConfiger read;
    QCOMPARE(read.providerIdx, int(TConfiger::DipLookup));
    // With the DIP lookup selected, nothing is stored as connection text.
    QVERIFY(read.ConnStr.isEmpty());
}

void TestConfiger::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // CRLF, LF and a bare CR all end a line. A final break adds no empty last line, a blank line
    // in the middle is kept, and empty text gives no lines.
    QTest::newRow("final break adds none") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("no final break") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("blank line kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("bare CR") << "a\rb" << QStringList{"a", "b"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestConfiger::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitLines(text), lines);
}

void TestConfiger::dipReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("connects");
    // A usable reply has exactly five lines: host, port, user, password and database. Four or six
    // lines give provider None.
    QTest::newRow("five lines") << QByteArray("db.local\r\n5433\r\nhr\r\npw;1\r\n人事库\r\n") << true;
    QTest::newRow("four lines") << QByteArray("db.local\r\n5433\r\nhr\r\npw\r\n") << false;
    QTest::newRow("six lines") << QByteArray("db.local\r\n5433\r\nhr\r\npw\r\ndb\r\nextra\r\n") << false;
}

void TestConfiger::dipReply()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, connects);
    // The server answers with this body and keeps the request line it received.
    TCannedHttpServer server(body);
    const TConnectionInfo info = DipLookup(server.Url(QStringLiteral("dip")), QStringLiteral("张三"));
    // The user name travels as the query parameter user of a GET to the given path.
    QVERIFY(server.RequestLine.startsWith(QStringLiteral("GET /dip?user=")));
    QCOMPARE(info.Provider, connects ? TConnectionInfo::PostgreSQL : TConnectionInfo::None);
    // A malformed reply yields None without showing any message.
    QVERIFY(FPrompter.Texts.isEmpty());
    if (connects) {
        QCOMPARE(info.Host, QStringLiteral("db.local"));
        QCOMPARE(info.Port, 5433);
        QCOMPARE(info.User, QStringLiteral("hr"));
        QCOMPARE(info.Password, QStringLiteral("pw;1"));
        QCOMPARE(info.Database, QStringLiteral("人事库"));
    }
}

void TestConfiger::dipUnreachable()
{
    // Listening and then closing yields a local port that nothing serves, so the connection is
    // refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QString url = QStringLiteral("http://127.0.0.1:%1/dip").arg(closed.serverPort());
    closed.close();
    // The last argument, 3000, bounds the wait for the request.
    const TConnectionInfo info = DipLookup(url, QStringLiteral("u"), 3000);
    QCOMPARE(info.Provider, TConnectionInfo::None);
    // Unlike a malformed reply, an unreachable service shows exactly one message.
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n无法获得DIP连接信息,请检查网络是否畅通.\t")});
}

void TestConfiger::lastLoginId()
{
    TConfiger configer;
    configer.providerIdx = TConfiger::SqliteFile;
    configer.Save();
    // The last login id goes into the same file that Save wrote.
    configer.WriteLastLoginId(QStringLiteral("王五"));
    QCOMPARE(TConfiger().ReadLastLoginId(), QStringLiteral("王五"));
    // Writing the id leaves the saved provider in place.
    QCOMPARE(TConfiger().providerIdx, int(TConfiger::SqliteFile));
}

void TestConfiger::failedWriteKeepsTheFile_data()
{
    QTest::addColumn<bool>("homeIsAFile");
    QTest::addColumn<bool>("earlierFile");
    // Three ways a save fails: the home is a plain file, the disk is full at the first start, or
    // the disk is full while an earlier file exists.
    QTest::newRow("home is not a folder") << true << false;
    QTest::newRow("disk full at the first start") << false << false;
    QTest::newRow("disk full keeps the earlier file") << false << true;
}

void TestConfiger::failedWriteKeepsTheFile()
{
    QFETCH(bool, homeIsAFile);
    QFETCH(bool, earlierFile);
    if (homeIsAFile) {
        QFile plain(FHome.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // A plain file as the home means no config file can be created under it.
        SetProgramHome(plain.fileName());
    }
    const QString fileName = TConfiger::DefaultFileName();
    if (earlierFile) {
        // The earlier file holds the embedded default plus a login id, giving content to compare
        // against later.
        QVERIFY(TConfiger::EnsureExists());
        QVERIFY(TConfiger().WriteLastLoginId(QStringLiteral("王五")));
    }
    const QByteArray before = Content(fileName);

    TConfiger configer;
    configer.providerIdx = TConfiger::PostgresServer;
    configer.mssqlServer = QStringLiteral("db.example.com");
    bool saved = true;
    {
        // The full-disk limit applies only while Save runs and ends with this scope, so the checks
        // below read files normally.
        std::unique_ptr<TFullDisk> full(homeIsAFile ? nullptr : new TFullDisk);
        saved = configer.Save();
    }
    QVERIFY(!saved);
    // A failed save leaves the earlier file unchanged and creates none when there was none.
    QCOMPARE(QFile::exists(fileName), earlierFile);
    QCOMPARE(Content(fileName), before);
    // The message names the file with native separators.
    QCOMPARE(FPrompter.Texts,
             QStringList{QStringLiteral("\r\n无法写入配置文件,请检查磁盘空间和文件夹的写入权限:\r\n%1\t")
                             .arg(QDir::toNativeSeparators(fileName))});
    // No half-written copy is left beside it either.
    QCOMPARE(
        QDir(QFileInfo(fileName).path()).entryList({QStringLiteral("cfg.ini*")}, QDir::Files | QDir::Hidden),
        earlierFile ? QStringList{QStringLiteral("cfg.ini")} : QStringList());
}

QTEST_GUILESS_MAIN(TestConfiger)
#include "tst_Configer.moc"
