#pragma once

#include "Database.h"

#include <QString>
#include <QStringList>

// The connection configuration kept in cfg.ini in the program home.
class TConfiger
{
public:
    enum Provider
    {
        PostgresServer = 0,
        SqliteFile = 1,
        DipLookup = 2
    };

    // Reads every key; missing keys give the defaults.
    explicit TConfiger(const QString& fileName = DefaultFileName());

    int providerIdx = PostgresServer;
    bool defaultCon = true;
    QString mssqlServer;
    int mssqlPort = 5432;
    QString mssqlDb;
    QString mssqlUser;
    QString mssqlPw;
    QString jetfile;
    QString jetUser;
    QString jetPw;
    QString dipUrl;
    QString dipUser;
    QString ConnStr;
    // The dialog's "采用智能连接": not stored, false whenever the dialog opens.
    bool SmartConnection = false;

    // Writes every key of section db and the connection text for the chosen provider. False, after
    // telling the user, when cfg.ini could not be written; the file is then as it was.
    bool Save();
    // Where to connect now: the default file, the looked-up server or the stored keys.
    TConnectionInfo ConnectionString() const;
    // The connection a confirmed dialog describes, built from the keys.
    TConnectionInfo SavedConnection() const;

    QString ReadLastLoginId() const;
    bool WriteLastLoginId(const QString& loginId);

    const QString& FileName() const { return FFileName; }
    static QString DefaultFileName();
    static QString DefaultDatabaseFile();
    // First start: a missing cfg.ini is written for the default embedded database. False when it
    // could not be written (the user was told).
    static bool EnsureExists(const QString& fileName = DefaultFileName());

private:
    QString FFileName;
};

// Asks the DIP service "<url>?user=<user>" for a server; the reply's five lines are server, port,
// login, password and database. Any other reply gives no connection; a failed request says so.
TConnectionInfo DipLookup(const QString& url, const QString& user, int timeoutMs = 15000);
// Splits text into lines as a string list does: CR LF, LF or CR end a line; a final break adds none.
QStringList SplitLines(const QString& text);
