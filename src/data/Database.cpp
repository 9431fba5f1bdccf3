#include "Database.h"

#include "SqliteFunctions.h"
#include "qxLib.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {

constexpr int BusyTimeoutMs = 10000;

QString EngineMessage(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text.isEmpty() ? error.text() : text;
}

} // namespace

TConnectionInfo TConnectionInfo::ForSqlite(const QString& file, bool createIfMissing)
{
    TConnectionInfo info;
    info.Provider = SQLite;
    info.Database = file;
    info.CreateIfMissing = createIfMissing;
    info.Text = QStringLiteral("Provider=SQLite;Data Source=%1;Persist Security Info=False").arg(file);
    return info;
}

TConnectionInfo TConnectionInfo::ForPostgres(const QString& host, int port, const QString& database,
                                             const QString& user, const QString& password)
{
    TConnectionInfo info;
    info.Provider = PostgreSQL;
    info.Host = host;
    info.Port = port;
    info.Database = database;
    info.User = user;
    info.Password = password;
    info.Text =
        QStringLiteral("Provider=PostgreSQL;User ID=%1;Password=%2;Initial Catalog=%3;Data Source=%4;Port=%5")
            .arg(user, password, database, host)
            .arg(port);
    return info;
}

QString SqliteDateText(const QDateTime& moment)
{
    if (moment.time() == QTime(0, 0))
        return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant ToEngineValue(const QVariant& value, TSqlDialect::Engine engine)
{
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDate:
        if (engine == TSqlDialect::SQLite)
            return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        if (engine == TSqlDialect::SQLite)
            return SqliteDateText(value.toDateTime());
        return value;
    default:
        return value;
    }
}

namespace {
TDatabase* GlobalDb = nullptr;
}

QString SqlResource(const QString& name)
{
    QFile file(QStringLiteral(":/sql/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("程序资源缺失: ") + file.fileName());
    return QString::fromUtf8(file.readAll());
}

// Freed with the application object: Qt's connection registry is gone by the time static
// objects are destroyed.
TDatabase& Db()
{
    if (!GlobalDb) {
        GlobalDb = new TDatabase;
        qAddPostRoutine([] {
            delete GlobalDb;
            GlobalDb = nullptr;
        });
    }
    return *GlobalDb;
}

TDatabase::TDatabase(const QString& connectionName) : FName(connectionName) {}

TDatabase::~TDatabase()
{
    if (FDb.isValid()) {
        FDb.close();
        FDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(FName);
    }
}

TSqlDialect::Engine TDatabase::Engine() const
{
    return IsSqlServer() ? TSqlDialect::PostgreSQL : TSqlDialect::SQLite;
}

bool TDatabase::Connect(const TConnectionInfo& info)
{
    SetConnected(false);
    FInfo = info;
    try {
        OpenConnection();
    } catch (const EDatabaseError& e) {
        ShowInfo(QStringLiteral("连接时失败,提示如下:\r\n%1").arg(e.Message()));
    }
    return Connected();
}

bool TDatabase::Connected() const
{
    return FDb.isValid() && FDb.isOpen();
}

void TDatabase::SetConnected(bool value)
{
    if (value == Connected())
        return;
    if (value) {
        OpenConnection();
        return;
    }
    FTransDepth = 0;
    FDb.close();
}

void TDatabase::OpenConnection()
{
    if (FDb.isValid()) {
        FDb.close();
        FDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(FName);
    }
    FTransDepth = 0;
    switch (FInfo.Provider) {
    case TConnectionInfo::SQLite:
        if (FInfo.Database.isEmpty())
            throw EDatabaseError(QStringLiteral("没有指定数据库文件."));
        // Opening a mistyped path would silently create an empty database.
        if (!FInfo.CreateIfMissing && !QFileInfo::exists(FInfo.Database))
            throw EDatabaseError(QStringLiteral("数据库文件不存在: %1").arg(FInfo.Database));
        FDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FName);
        FDb.setDatabaseName(FInfo.Database);
        FDb.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        break;
    case TConnectionInfo::PostgreSQL: {
        FDb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), FName);
        FDb.setHostName(FInfo.Host);
        FDb.setPort(FInfo.Port);
        FDb.setDatabaseName(FInfo.Database);
        FDb.setUserName(FInfo.User);
        FDb.setPassword(FInfo.Password);
        QString options = QStringLiteral("connect_timeout=120");
        if (!FInfo.Options.isEmpty())
            options += u';' + FInfo.Options;
        FDb.setConnectOptions(options);
        break;
    }
    case TConnectionInfo::None:
        throw EDatabaseError(QStringLiteral("没有指定数据库连接."));
    }
    if (!FDb.open())
        throw EDatabaseError(EngineMessage(FDb.lastError()));
    PrepareConnection();
}

void TDatabase::PrepareConnection()
{
    if (IsSqlServer()) {
        RunControl(QStringLiteral("set client_min_messages to warning"));
        return;
    }
    const QVariant handle = FDb.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* raw = *static_cast<sqlite3* const*>(handle.data());
        if (raw)
            RegisterSqliteFunctions(raw);
    }
    RunControl(QStringLiteral("PRAGMA foreign_keys=ON"));
}

void TDatabase::EnsureOpen()
{
    if (!Connected())
        OpenConnection();
}

void TDatabase::Fail(const QString& message, const QString& sql) const
{
    throw EDatabaseError(message + QStringLiteral("\r\n") + sql);
}

void TDatabase::RunControl(const QString& sql)
{
    QSqlQuery query(FDb);
    if (!query.exec(sql))
        Fail(EngineMessage(query.lastError()), sql);
}

void TDatabase::Run(QSqlQuery& query, const QString& sql, const TDBParameters& params,
                    const TxDBParameters& blobs, bool forwardOnly)
{
    const QStringList names = TSqlDialect::Placeholders(sql);
    auto placeholder = [&](const QString& name) -> QString {
        for (const QString& candidate : names) {
            if (candidate.compare(name, Qt::CaseInsensitive) == 0)
                return u':' + candidate;
        }
        Fail(QStringLiteral("参数 %1 不在语句中.").arg(name), sql);
    };
    // Resolve every name before the statement is prepared, so a wrong name runs nothing.
    QList<QPair<QString, QVariant>> bound;
    for (const TDBParameter& p : params)
        bound.append({placeholder(p.Name), ToEngineValue(p.Value, Engine())});
    for (const TxDBParameter& b : blobs) {
        QByteArray bytes = b.Bytes;
        if (b.Stream) {
            if (!b.Stream->isOpen() && !b.Stream->open(QIODevice::ReadOnly))
                Fail(QStringLiteral("无法读取参数 %1 的内容.").arg(b.Name), sql);
            bytes = b.Stream->readAll();
        }
        bound.append({placeholder(b.Name), bytes});
    }
    query.setForwardOnly(forwardOnly);
    // PostgreSQL cannot PREPARE schema statements, so a statement without parameters runs as it is.
    bool ok = false;
    if (bound.isEmpty()) {
        ok = query.exec(Translate(sql));
    } else if (query.prepare(Translate(sql))) {
        for (const auto& [name, value] : bound)
            query.bindValue(name, value);
        ok = query.exec();
    }
    if (!ok)
        Fail(EngineMessage(query.lastError()), sql);
}

int TDatabase::ExecSql(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs)
{
    EnsureOpen();
    QSqlQuery query(FDb);
    Run(query, sql, params, blobs);
    return query.numRowsAffected();
}

void TDatabase::Execute(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs)
{
    NewCommand(sql)->Execute(params, blobs);
}

void TDatabase::ExecScript(const QString& script)
{
    BeginTrans();
    try {
        for (const QString& statement : TSqlDialect::SplitScript(script))
            RunControl(Translate(statement));
        CommitTrans();
    } catch (...) {
        RollbackTrans();
        throw;
    }
}

void TDatabase::CreateDialectFunctions()
{
    if (!IsSqlServer())
        return;
    ExecScript(SqlResource(QStringLiteral("postgres_functions.sql")));
}

std::unique_ptr<TCommand> TDatabase::NewCommand(const QString& sql)
{
    return std::make_unique<TCommand>(*this, sql);
}

QSqlQuery TDatabase::Query(const QString& sql, const TDBParameters& params, bool wholeResult)
{
    EnsureOpen();
    QSqlQuery query(FDb);
    Run(query, sql, params, {}, !(wholeResult && IsSqlServer()));
    return query;
}

QVariant TDatabase::ScalarValue(const QString& sql, const TDBParameters& params)
{
    QSqlQuery query = Query(sql, params);
    return query.next() ? query.value(0) : QVariant();
}

TCommand::TCommand(TDatabase& db, const QString& sql) : FDb(db), FSql(sql) {}

int TCommand::Execute(const TDBParameters& params, const TxDBParameters& blobs)
{
    return FDb.ExecSql(FSql, params, blobs);
}

void TDatabase::BeginTrans()
{
    EnsureOpen();
    if (FTransDepth == 0) {
        // IMMEDIATE takes the write lock at once, so two workstations on one file wait for each
        // other instead of failing half-way through.
        RunControl(IsSqlServer() ? QStringLiteral("begin") : QStringLiteral("begin immediate"));
    } else {
        RunControl(QStringLiteral("savepoint qh_level%1").arg(FTransDepth));
    }
    ++FTransDepth;
}

void TDatabase::CommitTrans()
{
    if (FTransDepth == 0)
        throw EDatabaseError(QStringLiteral("没有进行中的事务."));
    --FTransDepth;
    if (FTransDepth == 0)
        RunControl(QStringLiteral("commit"));
    else
        RunControl(QStringLiteral("release savepoint qh_level%1").arg(FTransDepth));
}

void TDatabase::RollbackTrans()
{
    if (FTransDepth == 0)
        return;
    --FTransDepth;
    if (FTransDepth == 0) {
        RunControl(QStringLiteral("rollback"));
    } else {
        const QString name = QStringLiteral("qh_level%1").arg(FTransDepth);
        RunControl(QStringLiteral("rollback to savepoint ") + name);
        RunControl(QStringLiteral("release savepoint ") + name);
    }
}

QString TDatabase::DateLiteral(const QDate& date) const
{
    return u'\'' + date.toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
}

QString TDatabase::NowFunction() const
{
    return IsSqlServer() ? QStringLiteral("localtimestamp") : QStringLiteral("now()");
}

QString TDatabase::AgeExpression(const QString& column) const
{
    return QStringLiteral(" datediff('yyyy', %1, %2) ").arg(column, NowFunction());
}

QString TDatabase::DaysBetween(const QString& from, const QString& to) const
{
    return QStringLiteral(" datediff('d', %1, %2) ").arg(from, to);
}

QString TDatabase::DatePartName(const QString& part) const
{
    return QStringLiteral("'%1'").arg(part);
}

QDateTime TDatabase::ServerNow()
{
    const QVariant value = ScalarValue(QStringLiteral("select ") + NowFunction());
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString TDatabase::ConnectionProperty(const QString& name) const
{
    const QString& text = FInfo.Text;
    const qsizetype at = text.indexOf(name, 0, Qt::CaseSensitive);
    if (at < 0)
        return {};
    const qsizetype valueStart = at + name.size() + 1;
    const qsizetype end = text.indexOf(u';', valueStart);
    if (end < 0)
        return {};
    return text.mid(valueStart, end - valueStart);
}
