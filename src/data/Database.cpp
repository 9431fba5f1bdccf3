/*
 * Keeps one named Qt SQL connection to either a SQLite file or a PostgreSQL server, opens it with
 * engine-specific options and per-connection setup, and runs statements whose named parameters
 * become values that no time zone can shift. ExecSql, Query and TCommand all go through EnsureOpen
 * and then Run, which resolves placeholder names, checks text against a per-table cache of
 * declared column sizes, translates the dialect and binds. Transactions are counted in
 * FTransDepth: nested ones become savepoints named by depth, and every open or close sets the
 * depth back to zero. Db() hands out one process-wide instance that is freed with the application
 * object.
 */
#include "Database.h"

#include "DatabaseMessages.h"
#include "SqliteFunctions.h"
#include "WrittenColumns.h"
#include "qxLib.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QTimeZone>
#include <sqlite3.h>

namespace {

// A server that accepts the connection but never answers must not hold the program for minutes.
constexpr int ConnectTimeoutSeconds = 10;
// First half of the advisory lock keys that serialise new keys of a table.
constexpr int KeyLockSpace = 0x5148;

// libpq reads its options as space-separated "-c name=value" words, with a backslash before a
// space or a backslash inside a value.
QString ServerSetting(const QString& name, QString value)
{
    value.replace(u'\\', QStringLiteral("\\\\")).replace(u' ', QStringLiteral("\\ "));
    return QStringLiteral("-c %1=%2").arg(name, value);
}

// Quotes a connect option's value for libpq's "key='value'" form.
QString QuotedOption(QString value)
{
    // Backslashes are doubled before quotes are escaped, for the same reason as in ServerSetting:
    // it's becomes 'it\'s'.
    value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + value + u'\'';
}

// Creates the default database file readable for its owner only: it holds the archive and the
// password hashes. SQLite gives its journal files the same permissions.
void CreatePrivateFile(const QString& path)
{
    // NewOnly makes the open fail if the file appeared in the meantime, so an existing database is
    // never truncated; the file stays empty and QFile closes it on return.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw EDatabaseError(QStringLiteral("无法创建数据库文件 %1: %2").arg(path, file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

TConnectionInfo TConnectionInfo::ForSqlite(const QString& file, bool createIfMissing)
{
    TConnectionInfo info;
    info.Provider = SQLite;
    info.Database = file;
    info.CreateIfMissing = createIfMissing;
    // Text is never parsed when connecting: OpenConnection reads only the fields set above.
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
    // The first arg call fills %1 to %4, and the second fills the remaining %5 with the port,
    // giving e.g. ...;Data Source=host;Port=5432.
    info.Text =
        QStringLiteral("Provider=PostgreSQL;User ID=%1;Password=%2;Initial Catalog=%3;Data Source=%4;Port=%5")
            .arg(user, password, database, host)
            .arg(port);
    return info;
}

QString SqliteDateText(const QDateTime& moment)
{
    // Only an exact 00:00:00.000 counts as midnight, so a moment half a second past it keeps the
    // full form; milliseconds are dropped in both formats.
    if (moment.time() == QTime(0, 0))
        return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant ToEngineValue(const QVariant& value, TSqlDialect::Engine engine)
{
    // A null value is returned unchanged, so the driver binds NULL whatever its type.
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Both engines receive 1 or 0, the same on SQLite's integer columns and in PostgreSQL
        // conditions.
        return value.toBool() ? 1 : 0;
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        // On SQLite a DateTime follows the midnight rule of SqliteDateText; on PostgreSQL it
        // always carries seconds and never a zone.
        if (engine == TSqlDialect::SQLite)
            return SqliteDateText(value.toDateTime());
        // The driver would send a local moment as a UTC instant, which the server then moves into
        // its own zone before storing it in a timestamp column.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return value;
    }
}

namespace {
// Created on the first call of Db() and freed by the post routine registered there.
TDatabase* GlobalDb = nullptr;
}

QString SqlResource(const QString& name)
{
    // Scripts are looked up under the resource prefix :/sql/ and read as UTF-8; a missing one
    // throws instead of returning empty text.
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
        // qAddPostRoutine runs when the QCoreApplication is destroyed, while removeDatabase in the
        // destructor can still reach Qt's connection registry.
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
        // FDb is reset to an empty handle first, so that no QSqlDatabase in this object still
        // refers to the named connection when removeDatabase drops it.
        FDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(FName);
    }
}

TSqlDialect::Engine TDatabase::Engine() const
{
    // Only the PostgreSQL provider gives the PostgreSQL engine; None and SQLite both give SQLite.
    return IsSqlServer() ? TSqlDialect::PostgreSQL : TSqlDialect::SQLite;
}

bool TDatabase::Connect(const TConnectionInfo& info)
{
    // Closing first sets the transaction depth to zero; FInfo is replaced before opening, so a
    // failed attempt still keeps the new parameters.
    SetConnected(false);
    FInfo = info;
    try {
        OpenConnection();
    } catch (const EDatabaseError& e) {
        // Only EDatabaseError is caught and shown; any other exception leaves the method.
        ShowInfo(QStringLiteral("连接时失败,提示如下:\r\n%1").arg(e.Message()));
    }
    // The result is read back from the connection, so a setup failure after a successful open also
    // gives false, because OpenConnection closed it again.
    return Connected();
}

bool TDatabase::Connected() const
{
    return FDb.isValid() && FDb.isOpen();
}

void TDatabase::SetConnected(bool value)
{
    // Asking for the current state does nothing, so SetConnected(true) never reopens an open
    // connection.
    if (value == Connected())
        return;
    if (value) {
        OpenConnection();
        return;
    }
    // Closing keeps the connection registered; the next OpenConnection removes it and adds it
    // again.
    FTransDepth = 0;
    FDb.close();
}

void TDatabase::OpenConnection()
{
    // Any earlier connection under this name is dropped before a new one is added under the same
    // name.
    if (FDb.isValid()) {
        FDb.close();
        FDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(FName);
    }
    FTransDepth = 0;
    // Cached column sizes are cleared because the new connection may reach a database with other
    // columns.
    FTextSizes.clear();
    switch (FInfo.Provider) {
    case TConnectionInfo::SQLite:
        if (FInfo.Database.isEmpty())
            throw EDatabaseError(QStringLiteral("没有指定数据库文件."));
        if (!QFileInfo::exists(FInfo.Database)) {
            // Opening a mistyped path would silently create an empty database.
            if (!FInfo.CreateIfMissing)
                throw EDatabaseError(QStringLiteral("数据库文件不存在: %1").arg(FInfo.Database));
            // CreateIfMissing is consulted only when the file is absent; an existing file is
            // opened as it is.
            CreatePrivateFile(FInfo.Database);
        }
        FDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FName);
        FDb.setDatabaseName(FInfo.Database);
        // The same value is restored by the backup code after its copy loop has run without
        // waiting.
        FDb.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyTimeoutMs));
        break;
    case TConnectionInfo::PostgreSQL: {
        FDb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), FName);
        FDb.setHostName(FInfo.Host);
        FDb.setPort(FInfo.Port);
        FDb.setDatabaseName(FInfo.Database);
        FDb.setUserName(FInfo.User);
        FDb.setPassword(FInfo.Password);
        // Set at connection start, not later: the driver decides how to escape backslashes in
        // values when it opens, and the program's condition texts double quotes only.
        QStringList settings = {
            ServerSetting(QStringLiteral("standard_conforming_strings"), QStringLiteral("on"))};
        // With an empty SearchPath no setting is sent and the server's default schema applies.
        if (!FInfo.SearchPath.isEmpty())
            settings << ServerSetting(QStringLiteral("search_path"), FInfo.SearchPath);
        // Two layers of escaping: each value is escaped for libpq's options parser, then the whole
        // list is quoted for the key='value' form, e.g. options='-c standard_conforming_strings=on
        // -c search_path=hr'.
        FDb.setConnectOptions(QStringLiteral("connect_timeout=%1;options=%2")
                                  .arg(ConnectTimeoutSeconds)
                                  .arg(QuotedOption(settings.join(u' '))));
        break;
    }
    case TConnectionInfo::None:
        // Thrown before addDatabase, so FDb stays invalid and Connected() stays false.
        throw EDatabaseError(QStringLiteral("没有指定数据库连接."));
    }
    if (!FDb.open()) {
        const QString detail = EngineMessage(FDb.lastError());
        // The message starts with the lead sentence for the engine and then repeats the engine's
        // own detail on its own line.
        throw EDatabaseError(ConnectFailureLead(Engine(), detail) + QStringLiteral("\r\n") + detail);
    }
    try {
        PrepareConnection();
    } catch (...) {
        // A connection whose setup failed is closed, so Connected() reports false and it is never
        // used half-prepared; the exception goes on unchanged.
        FDb.close();
        throw;
    }
}

void TDatabase::PrepareConnection()
{
    if (IsSqlServer()) {
        // Notices below warning level are then not sent to the client.
        RunControl(QStringLiteral("set client_min_messages to warning"));
        SetSessionTimeZone();
        return;
    }
    if (sqlite3* raw = SqliteHandle()) {
        sqlite3_extended_result_codes(raw, 1);
        // Functions registered through the raw handle belong to this connection only, which is why
        // they are registered on each open.
        RegisterSqliteFunctions(raw);
    }
    // SQLite enforces foreign keys only when each connection enables them.
    RunControl(QStringLiteral("PRAGMA foreign_keys=ON"));
    // SQLite reads the file only at the first statement: a file that is no database fails here,
    // while connecting, instead of at the first save.
    RunControl(QStringLiteral("select count(*) from sqlite_master"));
}

// The server's current moment becomes the workstation's wall clock, so that "today" in conditions
// is the user's today whatever zone the server runs in.
void TDatabase::SetSessionTimeZone()
{
    const QString zone = QString::fromLatin1(QTimeZone::systemTimeZoneId());
    // The name is quoted straight into the statement, so only letters, digits and _ + - / are
    // allowed; an empty id fails the match and goes to the offset fallback.
    static const QRegularExpression zoneName(QStringLiteral("^[A-Za-z0-9_+\\-/]+$"));
    if (zoneName.match(zone).hasMatch()) {
        try {
            RunControl(QStringLiteral("set time zone '%1'").arg(zone));
            return;
        } catch (const EDatabaseError&) {
            // A zone name the server does not know: fall back to today's offset below.
        }
    }
    // The fallback fixes today's offset, so a later daylight-saving change is not followed. An
    // offset of +480 minutes gives '+08:00' and one of -210 gives '-03:30'.
    const int minutes = QDateTime::currentDateTime().offsetFromUtc() / 60;
    RunControl(QStringLiteral("set time zone interval '%1%2:%3' hour to minute")
                   .arg(minutes < 0 ? u'-' : u'+')
                   .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
                   .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0')));
}

sqlite3* TDatabase::SqliteHandle() const
{
    if (IsSqlServer() || !FDb.isValid() || !FDb.isOpen())
        return nullptr;
    const QVariant handle = FDb.driver()->handle();
    // The type name is checked before the cast, so a handle of any other driver gives nullptr;
    // data() points at the stored pointer, which is dereferenced.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

void TDatabase::EnsureOpen()
{
    // Opens only when closed; a failure throws from OpenConnection rather than being shown.
    if (!Connected())
        OpenConnection();
}

void TDatabase::Fail(const QString& message, const QString& sql) const
{
    // Every failure message ends with the statement text on its own line.
    throw EDatabaseError(message + QStringLiteral("\r\n") + sql);
}

// The engine's message, led by a Chinese sentence when the cause is a common one.
void TDatabase::FailOn(const QSqlError& error, const QString& sql) const
{
    Fail(StatementFailureText(Engine(), error), sql);
}

void TDatabase::RunControl(const QString& sql)
{
    // Control statements run as they are: not translated, with no parameters and no length check.
    QSqlQuery query(FDb);
    if (!query.exec(sql))
        FailOn(query.lastError(), sql);
}

void TDatabase::Run(QSqlQuery& query, const QString& sql, const TDBParameters& params,
                    const TxDBParameters& blobs, bool forwardOnly)
{
    // Placeholder names are matched case-insensitively and bound under the statement's own
    // spelling, so a parameter id meets :ID in the statement as :ID.
    const QStringList names = TSqlDialect::Placeholders(sql);
    auto placeholder = [&](const QString& name) -> QString {
        for (const QString& candidate : names) {
            if (candidate.compare(name, Qt::CaseInsensitive) == 0)
                return u':' + candidate;
        }
        // Fail never returns, so the lambda needs no return value after it.
        Fail(QStringLiteral("参数 %1 不在语句中.").arg(name), sql);
    };
    // Resolve every name before the statement is prepared, so a wrong name runs nothing.
    QList<QPair<QString, QVariant>> bound;
    for (const TDBParameter& p : params)
        bound.append({placeholder(p.Name), ToEngineValue(p.Value, Engine())});
    for (const TxDBParameter& b : blobs) {
        QByteArray bytes = b.Bytes;
        // A stream that is not yet open is opened read-only and read from its current position to
        // its end; Bytes is used only without a stream.
        if (b.Stream) {
            if (!b.Stream->isOpen() && !b.Stream->open(QIODevice::ReadOnly))
                Fail(QStringLiteral("无法读取参数 %1 的内容.").arg(b.Name), sql);
            bytes = b.Stream->readAll();
        }
        bound.append({placeholder(b.Name), bytes});
    }
    // Runs after every name is resolved and before the statement is prepared, so a text that is
    // too long writes nothing.
    CheckTextLengths(sql, params);
    // Set before exec, which is when Qt reads it.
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
        FailOn(query.lastError(), sql);
    // Only parameterless statements can change the table layout, since those are the ones run
    // unprepared; clearing the cache makes the next length check read the new declarations.
    if (bound.isEmpty() && TWrittenColumns::ChangesLayout(sql))
        FTextSizes.clear();
}

// SQLite keeps text of any length and PostgreSQL refuses it with its own words: both get the same
// message, before anything is written.
void TDatabase::CheckTextLengths(const QString& sql, const TDBParameters& params)
{
    const TWrittenColumns& written = TWrittenColumns::Of(sql);
    // A statement that writes no table known to TWrittenColumns is not checked.
    if (written.Table.isEmpty())
        return;
    const QHash<QString, int>* sizes = nullptr;
    for (const TDBParameter& p : params) {
        if (p.Value.typeId() != QMetaType::QString)
            continue;
        const QString column = written.ColumnOf(p.Name);
        if (column.isEmpty())
            continue;
        // Sizes are fetched at most once per call, and only when a text parameter maps to a
        // column.
        if (!sizes)
            sizes = &TextSizes(written.Table);
        const int size = sizes->value(column.toLower());
        const qsizetype length = p.Value.toString().size();
        // A size of 0 means no declared limit or an unknown column and is never enforced. For a
        // varchar(30) column, a 31-character text fails and nothing is run.
        if (size > 0 && length > size)
            Fail(QStringLiteral("“%1”的内容太长: 最多只能有 %2 个字, 现在有 %3 个字. 数据没有保存.")
                     .arg(column)
                     .arg(size)
                     .arg(length),
                 sql);
    }
}

const QHash<QString, int>& TDatabase::TextSizes(const QString& table)
{
    const QString key = table.toLower();
    // Keyed by the lower-case table name; a table's result, even an empty one, is kept until the
    // cache is cleared.
    auto found = FTextSizes.constFind(key);
    if (found != FTextSizes.constEnd())
        return *found;
    QHash<QString, int> sizes;
    QSqlQuery query(FDb);
    if (IsSqlServer()) {
        // Only columns with a maximum length are returned, so others read as 0 through value().
        query.prepare(
            QStringLiteral("select column_name, character_maximum_length from information_schema.columns "
                           "where table_schema=current_schema() and table_name=? "
                           "and character_maximum_length is not null"));
        query.addBindValue(key);
        query.exec();
        while (query.next())
            sizes.insert(query.value(0).toString().toLower(), query.value(1).toInt());
    } else {
        // Finds the number in any declared type containing char(N): varchar(30) and nvarchar (50)
        // give 30 and 50, while text gives no entry.
        static const QRegularExpression declared(QStringLiteral("char\\s*\\(\\s*(\\d+)\\s*\\)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        // The table name goes inside double quotes with embedded quotes doubled; in the result,
        // column 1 is the column name and column 2 its declared type.
        query.exec(QStringLiteral("pragma table_info(\"%1\")")
                       .arg(QString(key).replace(u'"', QStringLiteral("\"\""))));
        while (query.next()) {
            const QRegularExpressionMatch match = declared.match(query.value(2).toString());
            if (match.hasMatch())
                sizes.insert(query.value(1).toString().toLower(), match.captured(1).toInt());
        }
    }
    return *FTextSizes.insert(key, sizes);
}

int TDatabase::TextSize(const QString& table, const QString& column)
{
    // A closed connection gives 0 instead of opening one.
    if (!Connected() || table.isEmpty())
        return 0;
    return TextSizes(table).value(column.toLower());
}

int TDatabase::ExecSql(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs)
{
    EnsureOpen();
    QSqlQuery query(FDb);
    Run(query, sql, params, blobs);
    // Qt gives -1 when the engine cannot tell how many rows changed.
    return query.numRowsAffected();
}

void TDatabase::Execute(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs)
{
    // The temporary command is freed at once and its row count discarded.
    NewCommand(sql)->Execute(params, blobs);
}

void TDatabase::ExecScript(const QString& script)
{
    // Cleared before the script runs, and Run is not used here, so its own clearing never happens
    // for script statements.
    FTextSizes.clear();
    // Inside an outer transaction the script becomes a savepoint, so the outer commit or rollback
    // still decides; the first failing statement rolls back what the script did and is thrown on.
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
    // SQLite gets its functions registered on each connection instead.
    if (!IsSqlServer())
        return;
    ExecScript(SqlResource(QStringLiteral("postgres_functions.sql")));
}

std::unique_ptr<TCommand> TDatabase::NewCommand(const QString& sql)
{
    // The caller owns the command; it keeps a reference to this object, which must outlive it.
    return std::make_unique<TCommand>(*this, sql);
}

QSqlQuery TDatabase::Query(const QString& sql, const TDBParameters& params, bool wholeResult)
{
    EnsureOpen();
    QSqlQuery query(FDb);
    // Forward-only unless wholeResult is asked for on PostgreSQL; on SQLite the query is always
    // forward-only.
    Run(query, sql, params, {}, !(wholeResult && IsSqlServer()));
    return query;
}

QVariant TDatabase::ScalarValue(const QString& sql, const TDBParameters& params)
{
    QSqlQuery query = Query(sql, params);
    // Only the first row is read; any further rows are ignored.
    return query.next() ? query.value(0) : QVariant();
}

TCommand::TCommand(TDatabase& db, const QString& sql) : FDb(db), FSql(sql) {}

int TCommand::Execute(const TDBParameters& params, const TxDBParameters& blobs)
{
    return FDb.ExecSql(FSql, params, blobs);
}

void TDatabase::LockKeys(const QString& table)
{
    // Outside a transaction the lock would be released at once, so it is refused.
    if (FTransDepth == 0)
        throw EDatabaseError(QStringLiteral("新编号必须在保存数据的事务中取得: %1").arg(table));
    // SQLite: "begin immediate" already holds the database's write lock.
    if (!IsSqlServer())
        return;
    QSqlQuery query(FDb);
    // pg_advisory_xact_lock holds until the transaction commits or rolls back. The table name is
    // lower-cased, so Employee and employee share one lock.
    const QString sql = QStringLiteral("select pg_advisory_xact_lock(%1, hashtext('%2'))")
                            .arg(KeyLockSpace)
                            .arg(TSqlDialect::QuoteText(table.toLower()));
    if (!query.exec(sql))
        FailOn(query.lastError(), sql);
}

void TDatabase::BeginTrans()
{
    EnsureOpen();
    // At depth 0 the transaction itself begins; deeper calls name their savepoint after the depth
    // before incrementing, so Begin three times gives begin, savepoint qh_level1 and savepoint
    // qh_level2.
    if (FTransDepth == 0) {
        // IMMEDIATE takes the write lock at once, so two workstations on one file wait for each
        // other instead of failing half-way through.
        RunControl(IsSqlServer() ? QStringLiteral("begin") : QStringLiteral("begin immediate"));
    } else {
        RunControl(QStringLiteral("savepoint qh_level%1").arg(FTransDepth));
    }
    // Incremented only after the statement succeeded, so a failed begin leaves the depth
    // unchanged.
    ++FTransDepth;
}

void TDatabase::CommitTrans()
{
    if (FTransDepth == 0)
        throw EDatabaseError(QStringLiteral("没有进行中的事务."));
    // Decremented before the statement, so the name matches the savepoint BeginTrans made at this
    // level: at depth 3, qh_level2 is released.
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
        // Rolling back to a savepoint keeps it, so it is released as well, as CommitTrans would
        // have done.
        RunControl(QStringLiteral("release savepoint ") + name);
    }
}

QString TDatabase::DateLiteral(const QDate& date) const
{
    // The same quoted yyyy-MM-dd form works on both engines.
    return u'\'' + date.toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
}

QString TDatabase::NowFunction() const
{
    // localtimestamp has no zone and follows the session zone that SetSessionTimeZone set to the
    // workstation's clock.
    return IsSqlServer() ? QStringLiteral("localtimestamp") : QStringLiteral("now()");
}

QString TDatabase::AgeExpression(const QString& column) const
{
    // datediff is not built into either engine: it is one of the dialect functions created for
    // PostgreSQL or registered on SQLite. The surrounding spaces let the text sit between other
    // words.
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
    // The text form is parsed only as yyyy-MM-dd HH:mm:ss; any other text gives an invalid
    // QDateTime.
    return QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString TDatabase::ConnectionProperty(const QString& name) const
{
    const QString& text = FInfo.Text;
    // The first case-sensitive occurrence of the name is taken; the value starts one character
    // after it, skipping the '=', and ends at the next ';'. In the SQLite text, Data Source gives
    // the file path.
    const qsizetype at = text.indexOf(name, 0, Qt::CaseSensitive);
    if (at < 0)
        return {};
    const qsizetype valueStart = at + name.size() + 1;
    const qsizetype end = text.indexOf(u';', valueStart);
    if (end < 0)
        return {};
    return text.mid(valueStart, end - valueStart);
}
