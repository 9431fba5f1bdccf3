/*
 * Loads and saves the database connection settings kept in an INI file, and turns them into
 * connection details for the chosen provider. The constructor reads every key of section db once
 * into public fields. Callers change the fields and call Save, which rebuilds the stored
 * connection text and rewrites the file through ChangeIni. Every write copies the current file
 * into a scratch folder, lets QSettings change the copy, then replaces the real file in one step,
 * so other sections such as Login are kept. For the DipLookup provider, ConnectionString asks a
 * web service on every call.
 */
#include "Configer.h"

#include "HttpClient.h"
#include "Product.h"
#include "ProgramHome.h"
#include "qxLib.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <functional>

namespace {

// Prefixes a key with section db, so "mssqlPort" is stored as mssqlPort under [db].
QString Key(const char* name)
{
    return QStringLiteral("db/") + QLatin1String(name);
}

// Counterpart of Scramble: the stored text is turned back into bytes with toLatin1, passed through
// ScrambleText, and the result is decoded as UTF-8.
QString Unscramble(const QVariant& stored)
{
    return QString::fromUtf8(ScrambleText(stored.toString().toLatin1()));
}

// The scrambled bytes are kept as Latin-1 text, one character per byte, so Unscramble can get the
// same bytes back with toLatin1.
QString Scramble(const QString& plain)
{
    return QString::fromLatin1(ScrambleText(plain.toUtf8()));
}

// cfg.ini as QSettings writes it after change, made in a private scratch folder: QSettings only
// writes files, and the real one is replaced in one step below.
bool ChangedIniText(const QString& fileName, const std::function<void(QSettings&)>& change, QByteArray& text)
{
    // QTemporaryDir removes itself and the copy when this function returns, whether it succeeds or
    // fails.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString copy = scratch.filePath(QStringLiteral("cfg.ini"));
    // With no file yet, QSettings starts the copy empty, so the first write creates the file with
    // only the keys that change sets.
    if (QFile::exists(fileName) && !QFile::copy(fileName, copy))
        return false;
    {
        // Scoped so this QSettings is destroyed before the copy is read back. sync and status
        // surface a write error here, where it can still be returned.
        QSettings ini(copy, QSettings::IniFormat);
        change(ini);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    QFile written(copy);
    if (!written.open(QIODevice::ReadOnly))
        return false;
    text = written.readAll();
    return true;
}

// The passwords in the file are only scrambled, so it is readable by its owner alone from the start.
bool ReplaceFile(const QString& fileName, const QByteArray& text)
{
    // QSaveFile writes to a temporary file and only commit puts it in place. If any step in the
    // chain fails, commit is never reached and the temporary is discarded, leaving the old file.
    QSaveFile out(fileName);
    return out.open(QIODevice::WriteOnly) && out.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
           out.write(text) == text.size() && out.commit();
}

// A failed write (full disk, a home that cannot be written) leaves the file as it was, or none.
bool ChangeIni(const QString& fileName, const std::function<void(QSettings&)>& change)
{
    QByteArray text;
    if (ChangedIniText(fileName, change, text) && ReplaceFile(fileName, text))
        return true;
    ShowInfo(QStringLiteral("无法写入配置文件,请检查磁盘空间和文件夹的写入权限:\r\n%1")
                 .arg(QDir::toNativeSeparators(fileName)));
    return false;
}

} // namespace

QString TConfiger::DefaultFileName()
{
    return HomeFile(QStringLiteral("cfg.ini"));
}

QString TConfiger::DefaultDatabaseFile()
{
    return HomeFile(Product::ProgramId + QStringLiteral(".db"));
}

TConfiger::TConfiger(const QString& fileName) : FFileName(fileName)
{
    const QSettings ini(FFileName, QSettings::IniFormat);
    providerIdx = ini.value(Key("providerIdx"), PostgresServer).toInt();
    defaultCon = ini.value(Key("defaultCon"), true).toBool();
    mssqlServer = ini.value(Key("mssqlServer")).toString();
    bool portOk = false;
    // A port stored as text such as "abc" makes toInt fail, and the check restores 5432 instead of
    // keeping the 0 that toInt returns.
    mssqlPort = ini.value(Key("mssqlPort"), 5432).toInt(&portOk);
    if (!portOk)
        mssqlPort = 5432;
    mssqlDb = ini.value(Key("mssqlDb")).toString();
    mssqlUser = ini.value(Key("mssqlUser")).toString();
    // The passwords, the file path and the connection text are stored scrambled; the other keys
    // are plain.
    mssqlPw = Unscramble(ini.value(Key("mssqlPw")));
    jetfile = Unscramble(ini.value(Key("jetfile")));
    jetUser = ini.value(Key("jetUser")).toString();
    jetPw = Unscramble(ini.value(Key("jetPw")));
    dipUrl = ini.value(Key("dipUrl")).toString();
    dipUser = ini.value(Key("dipUser")).toString();
    ConnStr = Unscramble(ini.value(Key("ConnStr")));
}

TConnectionInfo TConfiger::SavedConnection() const
{
    // A PostgresServer setup with a blank server gives an empty connection info. So does any
    // providerIdx other than the two cases handled here, DipLookup included.
    switch (providerIdx) {
    case PostgresServer: {
        if (mssqlServer.trimmed().isEmpty())
            return {};
        TConnectionInfo info =
            TConnectionInfo::ForPostgres(mssqlServer.trimmed(), mssqlPort, mssqlDb, mssqlUser, mssqlPw);
        // The first arg fills %1 to %4 in one pass, then the port fills %5 and the host name fills
        // %6.
        info.Text = QStringLiteral("Provider=PostgreSQL;Persist Security Info=False;User ID=%1;Password=%2;"
                                   "Initial Catalog=%3;Data Source=%4;Port=%5;Workstation ID=%6")
                        .arg(mssqlUser, mssqlPw, mssqlDb, mssqlServer)
                        .arg(mssqlPort)
                        .arg(QHostInfo::localHostName());
        return info;
    }
    case SqliteFile:
        // With defaultCon set, jetfile is ignored and the default database file in the program
        // home is used.
        if (defaultCon)
            return TConnectionInfo::ForSqlite(DefaultDatabaseFile(), true);
        return TConnectionInfo::ForSqlite(jetfile);
    default:
        return {};
    }
}

TConnectionInfo TConfiger::ConnectionString() const
{
    // Each call makes a new request through DipLookup with its default timeout; nothing from the
    // reply is kept in the fields.
    if (providerIdx == DipLookup)
        return ::DipLookup(dipUrl, dipUser);
    TConnectionInfo info = SavedConnection();
    // The stored text stays what the dialog wrote; connecting uses the keys.
    if (providerIdx == PostgresServer && !ConnStr.isEmpty())
        info.Text = ConnStr;
    return info;
}

bool TConfiger::Save()
{
    // ConnStr is rebuilt from the current fields before writing, so the saved text matches the
    // keys saved with it. For DipLookup it is cleared, since ConnectionString never reads it for
    // that provider.
    ConnStr = providerIdx == DipLookup ? QString() : SavedConnection().Text;
    // All keys go through one ChangeIni, so either the whole set is written or the file stays as
    // it was.
    return ChangeIni(FFileName, [this](QSettings& ini) {
        ini.setValue(Key("providerIdx"), providerIdx);
        ini.setValue(Key("defaultCon"), defaultCon);
        ini.setValue(Key("mssqlServer"), mssqlServer);
        ini.setValue(Key("mssqlPort"), mssqlPort);
        ini.setValue(Key("mssqlDb"), mssqlDb);
        ini.setValue(Key("mssqlUser"), mssqlUser);
        ini.setValue(Key("mssqlPw"), Scramble(mssqlPw));
        ini.setValue(Key("jetfile"), Scramble(jetfile));
        ini.setValue(Key("jetUser"), jetUser);
        ini.setValue(Key("jetPw"), Scramble(jetPw));
        ini.setValue(Key("dipUrl"), dipUrl);
        ini.setValue(Key("dipUser"), dipUser);
        ini.setValue(Key("ConnStr"), Scramble(ConnStr));
    });
}

QString TConfiger::ReadLastLoginId() const
{
    // Read from the file on each call, not from the fields loaded by the constructor.
    return QSettings(FFileName, QSettings::IniFormat).value(QStringLiteral("Login/LastLoginId")).toString();
}

bool TConfiger::WriteLastLoginId(const QString& loginId)
{
    // Changes only Login/LastLoginId. The copy made by ChangeIni keeps the db section as the file
    // has it, not as this object's fields hold it.
    return ChangeIni(FFileName, [&loginId](QSettings& ini) {
        ini.setValue(QStringLiteral("Login/LastLoginId"), loginId);
    });
}

bool TConfiger::EnsureExists(const QString& fileName)
{
    // An existing file is left as it is, even if it lacks keys.
    if (QFile::exists(fileName))
        return true;
    TConfiger configer(fileName);
    configer.providerIdx = SqliteFile;
    configer.defaultCon = true;
    return configer.Save();
}

// Example: "a" CR LF "b" LF LF "c" CR gives "a", "b", "", "c". The CR LF ends one line, the two
// LFs leave an empty line between them, and the final CR adds nothing after "c". Empty text gives
// an empty list.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // Skips the LF of a CR LF pair so that it does not end a second, empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

TConnectionInfo DipLookup(const QString& url, const QString& user, int timeoutMs)
{
    QUrl address(url);
    QUrlQuery query(address);
    // addQueryItem adds to any query the url already has, so a url ending in ?k=1 becomes
    // ?k=1&user=<user>.
    query.addQueryItem(QStringLiteral("user"), user);
    address.setQuery(query);

    const THttpClient::TReply reply = THttpClient::Get(address, timeoutMs);
    const QString body = QString::fromUtf8(reply.Body);
    // Only a failed request tells the user; a reply in the wrong shape returns an empty connection
    // without a message.
    if (!reply.Ok) {
        ShowInfo(QStringLiteral("无法获得DIP连接信息,请检查网络是否畅通."));
        return {};
    }
    const QStringList lines = SplitLines(body);
    // A final line break does not count, so five lines each ending in LF pass. A sixth line, even
    // a blank one, rejects the reply.
    if (lines.size() != 5)
        return {};
    bool portOk = true;
    // A blank port line means 5432. Text such as "54x" clears portOk and rejects the whole reply.
    const int port = lines[1].trimmed().isEmpty() ? 5432 : lines[1].trimmed().toInt(&portOk);
    if (!portOk)
        return {};
    // Only the server is trimmed. Login, password and database are used exactly as sent, spaces
    // included.
    TConnectionInfo info =
        TConnectionInfo::ForPostgres(lines[0].trimmed(), port, lines[4], lines[2], lines[3]);
    info.Text = QStringLiteral("Provider=PostgreSQL;Data Source=%1;User ID=%2;Password=%3;Initial Catalog=%4;"
                               "Port=%5;Persist Security Info=True")
                    .arg(lines[0], lines[2], lines[3], lines[4])
                    .arg(port);
    return info;
}
