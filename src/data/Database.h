#pragma once

#include "DatabaseError.h"
#include "SqlDialect.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

struct TDBParameter
{
    QString Name;
    QVariant Value;
};
using TDBParameters = QList<TDBParameter>;

inline TDBParameter DBParam(const QString& name, const QVariant& value)
{
    return {name, value};
}

// A blob parameter: the whole content of Stream, or Bytes when no stream is given.
struct TxDBParameter
{
    QString Name;
    QIODevice* Stream = nullptr;
    QByteArray Bytes;
};
using TxDBParameters = QList<TxDBParameter>;

// Where to connect. Connecting uses the fields; Text is the connection string kept for
// ConnectionProperty and for the configuration file, so a ';' or '=' in a password or path
// cannot break the connection.
struct TConnectionInfo
{
    enum Kind
    {
        None,
        PostgreSQL,
        SQLite
    };
    Kind Provider = None;
    QString Host;
    int Port = 5432;
    QString Database; // the catalog on PostgreSQL, the file path on SQLite
    QString User;
    QString Password;
    QString SearchPath;           // PostgreSQL schema to work in; the server's default when empty
    bool CreateIfMissing = false; // SQLite: only the default database file is created on demand
    QString Text;

    static TConnectionInfo ForSqlite(const QString& file, bool createIfMissing = false);
    static TConnectionInfo ForPostgres(const QString& host, int port, const QString& database,
                                       const QString& user, const QString& password);
};

class TRecordSet;
class TDatabase;
struct sqlite3;

// One statement bound to the connection; created by NewCommand, freed by its owner.
class TCommand
{
public:
    TCommand(TDatabase& db, const QString& sql);
    const QString& Sql() const { return FSql; }
    // Binds, runs and returns the rows affected; raises EDatabaseError.
    int Execute(const TDBParameters& params = {}, const TxDBParameters& blobs = {});

private:
    TDatabase& FDb;
    QString FSql;
};

class TDatabase
{
public:
    // How long a SQLite statement waits for another connection's lock before it fails.
    static constexpr int SqliteBusyTimeoutMs = 10000;

    explicit TDatabase(const QString& connectionName = QStringLiteral("qhhrm"));
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // Closes, then opens with the new parameters; a failure is shown and false returned.
    bool Connect(const TConnectionInfo& info);
    bool Connected() const;
    void SetConnected(bool value);
    const TConnectionInfo& ConnectionInfo() const { return FInfo; }

    std::unique_ptr<TCommand> NewCommand(const QString& sql);
    int ExecSql(const QString& sql, const TDBParameters& params = {}, const TxDBParameters& blobs = {});
    void Execute(const QString& sql, const TDBParameters& params = {}, const TxDBParameters& blobs = {});
    // Runs every statement of a script (no parameters), in one transaction.
    void ExecScript(const QString& script);
    // Creates the functions of the program's dialect that PostgreSQL lacks (SQLite gets them
    // registered on each connection).
    void CreateDialectFunctions();
    // Runs a statement that may return rows; the query is positioned before the first row. With
    // wholeResult PostgreSQL hands over every row at once (the data set then reads them straight
    // from libpq); otherwise rows stream one by one.
    QSqlQuery Query(const QString& sql, const TDBParameters& params = {}, bool wholeResult = false);
    // First column of the first row, or a null variant when there is no row.
    QVariant ScalarValue(const QString& sql, const TDBParameters& params = {});

    // Serialises taking new keys of a table until the running transaction ends, so that two
    // workstations reading the largest key at once cannot both insert the same next key.
    void LockKeys(const QString& table);

    // Nested calls become savepoints; the outermost commit or rollback decides.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int TransactionDepth() const { return FTransDepth; }

    bool IsSqlServer() const { return FInfo.Provider == TConnectionInfo::PostgreSQL; }
    TSqlDialect::Engine Engine() const;
    QString DateLiteral(const QDate& date) const;
    QString NowFunction() const;
    QString AgeExpression(const QString& column) const;
    QString DaysBetween(const QString& from, const QString& to) const;
    QString DatePartName(const QString& part) const;
    QDateTime ServerNow();
    QString ConnectionProperty(const QString& name) const;

    // Declared length of a text column (varchar(30) gives 30); 0 when it has none, when the column is
    // unknown or when no database is open.
    int TextSize(const QString& table, const QString& column);

    QString Translate(const QString& sql) const { return TSqlDialect::Translate(sql, Engine()); }
    QSqlDatabase& Handle() { return FDb; }
    // The SQLite library's own handle of the open connection; nullptr on PostgreSQL or when closed.
    sqlite3* SqliteHandle() const;

    // The shared scratch record set for one-off reads; installed by the record-set layer.
    TRecordSet* ScratchSet() const { return FScratch; }
    void SetScratchSet(TRecordSet* set) { FScratch = set; }

private:
    friend class TCommand;
    void EnsureOpen();
    void OpenConnection();
    void PrepareConnection();
    void Run(QSqlQuery& query, const QString& sql, const TDBParameters& params, const TxDBParameters& blobs,
             bool forwardOnly = true);
    [[noreturn]] void Fail(const QString& message, const QString& sql) const;
    [[noreturn]] void FailOn(const QSqlError& error, const QString& sql) const;
    void RunControl(const QString& sql);
    void SetSessionTimeZone();
    void CheckTextLengths(const QString& sql, const TDBParameters& params);
    const QHash<QString, int>& TextSizes(const QString& table);

    QString FName;
    QSqlDatabase FDb;
    TConnectionInfo FInfo;
    int FTransDepth = 0;
    TRecordSet* FScratch = nullptr;
    // Declared sizes of the text columns, by lower-case table and column name.
    QHash<QString, QHash<QString, int>> FTextSizes;
};

// The text of a script shipped in the program's resources under sql/.
QString SqlResource(const QString& name);

// The process-wide connection.
TDatabase& Db();

// How a parameter value travels to the engine: Booleans as integers, dates and times as wall-clock
// text on both engines, so that no time zone moves them.
QVariant ToEngineValue(const QVariant& value, TSqlDialect::Engine engine);
// SQLite text of a moment: date only at midnight, so that comparisons with a date literal
// behave as a timestamp column does on PostgreSQL.
QString SqliteDateText(const QDateTime& moment);
