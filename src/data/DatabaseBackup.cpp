/*
 * Backs up, checks and restores the connected database: SQLite in-process through SQLite's online
 * backup API, PostgreSQL through pg_dump, pg_restore and psql run as child processes. Backups go
 * to a hidden pending file that replaces the target only once complete. A restore first verifies
 * the file (integrity, length, the dbinfo and employee tables, and a schema version within range),
 * then writes it over the live database, then runs TSchema::EnsureSchema; on SQLite a safety copy
 * taken beforehand lets the old database be put back if that upgrade fails. Progress goes out
 * through Report as positions from 0 to ProgressCount, with Share dividing that range between
 * phases.
 */
#include "DatabaseBackup.h"

#include "Database.h"
#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

// Pages copied per backup step; between steps other connections may write and progress is
// reported.
constexpr int PagesPerStep = 256;
constexpr int BusyPauseMs = 50;
// Passed to the client tools as PGCONNECT_TIMEOUT.
constexpr int ToolConnectSeconds = 10;

// A function-local static, so SetWaitLimit changes it for every later copy. The same milliseconds
// bound the SQLite busy loop, pg_dump's --lock-wait-timeout and the restore's lock_timeout.
int& WaitLimit()
{
    static int milliseconds = 30000;
    return milliseconds;
}
// Size of each piece written to psql's standard input: 256 KiB.
constexpr qint64 FeedChunk = 256 * 1024;
// Name of the dbinfo row that carries the schema version in a PostgreSQL archive.
const QString VersionName = QStringLiteral("SchemaVersion");

[[noreturn]] void Fail(const QString& message)
{
    throw EDatabaseError(message);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void FailNotABackup(const QString& file, const QString& detail = QString())
{
    QString text = QStringLiteral("所选文件不是本程序的数据库备份,不能用它恢复:\r\n%1").arg(Native(file));
    if (!detail.isEmpty())
        text += QStringLiteral("\r\n") + detail;
    Fail(text);
}

[[noreturn]] void FailDamaged(const QString& file, const QString& detail)
{
    Fail(QStringLiteral("备份文件已损坏或不完整,不能用它恢复:\r\n%1\r\n%2")
             .arg(Native(file), detail.trimmed()));
}

void CheckVersion(int version)
{
    const int newest = TSchema::CurrentVersion();
    // Versions from BaseVersion to the program's own, both included, are accepted; an older one is
    // upgraded later by EnsureSchema.
    if (version < TSchema::BaseVersion || version > newest)
        Fail(QStringLiteral("备份文件的数据库结构版本为 %1, 本程序只能用版本 %2 到 %3 的备份恢复.")
                 .arg(version)
                 .arg(TSchema::BaseVersion)
                 .arg(newest));
}

// A file written beside its target under a hidden name, which replaces the target only once it is
// complete, so a failed backup never destroys the last good one.
class TPendingFile
{
public:
    // The absolute path is fixed at construction, so Commit renames to the same place whatever the
    // current directory is later.
    explicit TPendingFile(const QString& target) : FTarget(QFileInfo(target).absoluteFilePath())
    {
        const QFileInfo info(FTarget);
        if (!info.dir().exists())
            Fail(QStringLiteral("备份目录不存在:\r\n%1").arg(Native(info.absolutePath())));
        if (info.isDir())
            Fail(QStringLiteral("备份文件名是一个目录:\r\n%1").arg(Native(FTarget)));
        // The hidden file sits in the target's own directory, so the rename never crosses file
        // systems: backup.db is written as .backup.db.partial.
        FPath = info.dir().filePath(QStringLiteral(".%1.partial").arg(info.fileName()));
        // A leftover from an earlier failed attempt is removed before the file is made again,
        // empty.
        QFile::remove(FPath);
        // The copy holds the whole archive and the password hashes: for its owner only.
        QFile file(FPath);
        if (!file.open(QIODevice::WriteOnly))
            Fail(QStringLiteral("无法在备份目录中写入文件:\r\n%1\r\n%2")
                     .arg(Native(FPath), file.errorString()));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ~TPendingFile()
    {
        // Any exception before Commit thus deletes the partial file and leaves the target
        // untouched.
        if (!FCommitted)
            QFile::remove(FPath);
    }
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;

    const QString& Path() const { return FPath; }

    void Commit()
    {
        // On POSIX, std::rename replaces an existing target in one step.
        if (std::rename(QFile::encodeName(FPath).constData(), QFile::encodeName(FTarget).constData()) != 0)
            Fail(QStringLiteral("无法写入备份文件:\r\n%1").arg(Native(FTarget)));
        FCommitted = true;
    }

private:
    QString FTarget;
    QString FPath;
    bool FCommitted = false;
};

// ---- SQLite ----------------------------------------------------------------------------------

// A connection of the SQLite library's own, outside Qt's registry, closed with the object.
class TSqliteFile
{
public:
    TSqliteFile(const QString& path, int flags)
    {
        // The flags come from the caller; the shown callers never pass SQLITE_OPEN_CREATE, so a
        // missing file fails to open.
        FResult = sqlite3_open_v2(QFile::encodeName(path).constData(), &FHandle, flags, nullptr);
        if (FResult == SQLITE_OK)
            sqlite3_extended_result_codes(FHandle, 1);
    }
    // sqlite3_close also accepts the null handle left by a failed open.
    ~TSqliteFile() { sqlite3_close(FHandle); }
    TSqliteFile(const TSqliteFile&) = delete;
    TSqliteFile& operator=(const TSqliteFile&) = delete;

    bool Opened() const { return FResult == SQLITE_OK; }
    sqlite3* Handle() const { return FHandle; }
    QString Error() const { return QString::fromUtf8(sqlite3_errmsg(FHandle)); }

    // The first column of every row; false with Error() set when the statement failed.
    bool Column(const char* sql, QStringList& values, int& code) const
    {
        // code ends as the first result that is neither OK nor ROW: a prepare error, or DONE after
        // the last row. Finalizing a statement that never got prepared does nothing.
        sqlite3_stmt* statement = nullptr;
        code = sqlite3_prepare_v2(FHandle, sql, -1, &statement, nullptr);
        while (code == SQLITE_OK || code == SQLITE_ROW) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW)
                values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return code == SQLITE_DONE;
    }

private:
    sqlite3* FHandle = nullptr;
    int FResult = SQLITE_ERROR;
};

// Page by page from one open database into another, inside one transaction of the target: a copy
// that fails leaves the target as it was. A source that another connection is writing is read as
// last committed; the copy starts again when that writer commits.
void CopySqlite(sqlite3* from, sqlite3* to, const std::function<void(int done, int total)>& progress)
{
    // Copies into the target's main database from the source's main database.
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        Fail(QString::fromUtf8(sqlite3_errmsg(to)));
    int result = SQLITE_OK;
    int waited = 0;
    for (;;) {
        result = sqlite3_backup_step(backup, PagesPerStep);
        // With no busy handler the step returns at once; the loop pauses 50 ms and retries. waited
        // is reset after every step that makes progress, so the limit bounds each stall: 30000 ms
        // allows 600 retries in a row.
        if (result == SQLITE_BUSY || result == SQLITE_LOCKED) {
            if (waited >= WaitLimit())
                break;
            sqlite3_sleep(BusyPauseMs);
            waited += BusyPauseMs;
            continue;
        }
        if (result != SQLITE_OK && result != SQLITE_DONE)
            break;
        waited = 0;
        // Done pages are the total minus those remaining; the total can change while the source is
        // being written.
        const int total = sqlite3_backup_pagecount(backup);
        if (progress)
            progress(total - sqlite3_backup_remaining(backup), total);
        if (result == SQLITE_DONE)
            break;
    }
    // Finished before any failure is raised, which releases both connections.
    sqlite3_backup_finish(backup);
    if (result == SQLITE_DONE)
        return;
    if (result == SQLITE_BUSY || result == SQLITE_LOCKED)
        Fail(QStringLiteral("数据库一直被其他工作站占用, 复制没有完成, 请稍后再试."));
    Fail(QString::fromUtf8(sqlite3_errstr(result)));
}

// While it lives the program's connection leaves waiting for locks to the copy's own loop.
class TCopyWaits
{
public:
    // A zero busy timeout makes SQLite return BUSY at once, so the waiting is counted by
    // CopySqlite's loop alone.
    explicit TCopyWaits(sqlite3* live) : FLive(live) { sqlite3_busy_timeout(FLive, 0); }
    // The value that OpenConnection sets for the program's connection.
    ~TCopyWaits() { sqlite3_busy_timeout(FLive, TDatabase::SqliteBusyTimeoutMs); }
    TCopyWaits(const TCopyWaits&) = delete;
    TCopyWaits& operator=(const TCopyWaits&) = delete;

private:
    sqlite3* FLive;
};

void SqliteBackup(sqlite3* live, const QString& fileName, const std::function<void(int, int)>& progress)
{
    TPendingFile pending(fileName);
    {
        // Opens the pending file that TPendingFile created empty; SQLite writes the new database
        // into it.
        const TSqliteFile target(pending.Path(), SQLITE_OPEN_READWRITE);
        if (!target.Opened())
            Fail(target.Error());
        // Destroyed before target at the end of the block.
        const TCopyWaits waits(live);
        CopySqlite(live, target.Handle(), progress);
    }
    // The block has closed the target connection, so the finished file is renamed only after
    // SQLite has let go of it.
    pending.Commit();
}

void SqliteVerify(const QString& databaseFile, const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        Fail(QStringLiteral("备份文件不存在:\r\n%1").arg(Native(fileName)));
    // Canonical paths are compared, so another spelling of or link to the live file is also
    // refused.
    if (info.canonicalFilePath() == QFileInfo(databaseFile).canonicalFilePath())
        Fail(QStringLiteral("所选文件就是正在使用的数据库文件, 不能用它恢复:\r\n%1").arg(Native(fileName)));
    const TSqliteFile file(fileName, SQLITE_OPEN_READONLY);
    if (!file.Opened())
        FailNotABackup(fileName, file.Error());
    QStringList rows;
    int code = SQLITE_OK;
    // The lower 8 bits of an extended result code give the primary code, which tells a file that
    // is no database from a damaged one.
    if (!file.Column("PRAGMA integrity_check", rows, code)) {
        if ((code & 0xff) == SQLITE_NOTADB)
            FailNotABackup(fileName);
        FailDamaged(fileName, file.Error());
    }
    // A sound file yields exactly one row, ok; otherwise up to five problem rows are shown.
    if (rows != QStringList{QStringLiteral("ok")})
        FailDamaged(fileName, rows.mid(0, 5).join(QStringLiteral("\r\n")));
    // SQLite reads missing pages at the end as empty ones, which the check above cannot tell.
    rows.clear();
    file.Column("select page_count * page_size from pragma_page_count(), pragma_page_size()", rows, code);
    // The database size recorded in the header must equal the file's length in bytes.
    if (rows.value(0).toLongLong() != info.size())
        FailDamaged(fileName, QStringLiteral("文件的长度与其中记载的数据库大小不符."));
    rows.clear();
    file.Column(
        "select count(*) from sqlite_master where type='table' and lower(name) in ('dbinfo','employee')",
        rows, code);
    // Both tables must exist, matched case-insensitively, so exactly two rows are counted.
    if (rows != QStringList{QStringLiteral("2")})
        FailNotABackup(fileName);
    rows.clear();
    // Exactly one version row must exist; its value is then range-checked.
    if (!file.Column("select Value from dbinfo where Name='SchemaVersion'", rows, code) || rows.size() != 1)
        FailNotABackup(fileName);
    CheckVersion(rows.first().toInt());
}

// ---- PostgreSQL ------------------------------------------------------------------------------

// A client program of PostgreSQL run with the connection's parameters; its messages in English, so
// that its progress lines can be read.
class TPgTool
{
public:
    TPgTool(const TConnectionInfo& info, const QString& program) : FProgram(program)
    {
        // The program is looked up on PATH; a missing one fails before any process starts.
        FPath = QStandardPaths::findExecutable(program);
        if (FPath.isEmpty())
            Fail(QStringLiteral("没有找到程序 %1, 无法备份或恢复 PostgreSQL 数据库.\r\n"
                                "请安装 postgresql-client (apt install postgresql-client).")
                     .arg(program));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGHOST"), info.Host);
        environment.insert(QStringLiteral("PGPORT"), QString::number(info.Port));
        environment.insert(QStringLiteral("PGDATABASE"), info.Database);
        environment.insert(QStringLiteral("PGUSER"), info.User);
        // The whole connection travels in libpq's environment variables, the password included,
        // rather than on the command line.
        environment.insert(QStringLiteral("PGPASSWORD"), info.Password);
        environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(ToolConnectSeconds));
        environment.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
        environment.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("qhhrm"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // Removed so that no service definition adds its own connection settings.
        environment.remove(QStringLiteral("PGSERVICE"));
        FProcess.setProcessEnvironment(environment);
    }

    // Runs the program to its end: each line of its standard error goes to onLine; input, when
    // given, is written to its standard input with fed(bytes written) after each piece. Returns
    // the exit code (-1 when it crashed or could not start).
    int Run(const QStringList& arguments, const std::function<void(const QString&)>& onLine = {},
            QIODevice* input = nullptr, const std::function<void(qint64)>& fed = {})
    {
        // Standard output and standard error are read apart: output is collected whole, errors
        // line by line.
        FProcess.setProcessChannelMode(QProcess::SeparateChannels);
        FProcess.start(FPath, arguments);
        if (!FProcess.waitForStarted())
            Fail(QStringLiteral("无法启动程序 %1: %2").arg(FProgram, FProcess.errorString()));
        qint64 written = 0;
        if (input) {
            while (!input->atEnd() && FProcess.state() == QProcess::Running) {
                const QByteArray piece = input->read(FeedChunk);
                FProcess.write(piece);
                // While each piece drains, standard error keeps being read in 100 ms slices, so
                // the child never stalls on a full error pipe while input is written.
                while (FProcess.bytesToWrite() > 0 && FProcess.state() == QProcess::Running) {
                    FProcess.waitForBytesWritten(100);
                    ReadLines(onLine);
                }
                written += piece.size();
                if (fed)
                    fed(written);
            }
            // Closing the channel tells the program that its input has ended.
            FProcess.closeWriteChannel();
        }
        while (FProcess.state() != QProcess::NotRunning) {
            FProcess.waitForFinished(100);
            ReadLines(onLine);
        }
        ReadLines(onLine);
        // A last message without a closing newline is still passed on.
        if (!FPending.isEmpty())
            Take(FPending, onLine);
        FPending.clear();
        // A crash gives -1, so only a normal exit with code 0 counts as success.
        return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
    }

    // What the program reported as errors, else its last lines.
    QString Errors() const
    {
        QStringList errors;
        // Lines mentioning error in any case, or FATAL, are kept; with none, the last five lines
        // stand in.
        for (const QString& line : FLines) {
            if (line.contains(QStringLiteral("error"), Qt::CaseInsensitive) ||
                line.contains(QStringLiteral("FATAL")))
                errors << line;
        }
        if (errors.isEmpty())
            errors = FLines.mid(qMax(0, int(FLines.size()) - 5));
        return errors.join(QStringLiteral("\r\n"));
    }

    QByteArray Output() const { return FOutput; }

private:
    void ReadLines(const std::function<void(const QString&)>& onLine)
    {
        FOutput += FProcess.readAllStandardOutput();
        FPending += FProcess.readAllStandardError();
        // Only complete lines leave FPending; the rest waits for the next read.
        qsizetype end;
        while ((end = FPending.indexOf('\n')) >= 0) {
            Take(FPending.left(end), onLine);
            FPending.remove(0, end + 1);
        }
    }
    void Take(const QByteArray& bytes, const std::function<void(const QString&)>& onLine)
    {
        // Trimming also drops a trailing carriage return; lines left empty are skipped.
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.isEmpty())
            return;
        FLines << line;
        if (onLine)
            onLine(line);
    }

    QString FProgram;
    QString FPath;
    QProcess FProcess;
    QByteArray FPending;
    QByteArray FOutput;
    QStringList FLines;
};

QStringList RawColumn(TDatabase& db, const QString& sql)
{
    // Runs directly on the Qt handle, without the translation and parameter checks of
    // TDatabase::Run; no rows give an empty list.
    QSqlQuery query(db.Handle());
    if (!query.exec(sql))
        Fail(query.lastError().text() + QStringLiteral("\r\n") + sql);
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

QString CurrentSchema(TDatabase& db)
{
    // value(0) gives an empty string when there is no row.
    return RawColumn(db, QStringLiteral("select current_schema()")).value(0);
}

// pg_dump reads names as patterns; quoted, the schema's name is taken as it is.
QString SchemaPattern(const QString& schema)
{
    // The schema hr becomes "hr", and embedded quotes are doubled; quoted, the name keeps its case
    // and no character in it acts as a wildcard.
    return u'"' + QString(schema).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Counts the tables whose data a tool reports to have handled in its verbose lines.
std::function<void(const QString&)> TableCounter(const QString& lead, int tables,
                                                 const std::function<void(int, int)>& progress)
{
    // The count is shared so that every copy of the returned std::function adds to the same
    // counter.
    auto done = std::make_shared<int>(0);
    return [=](const QString& line) {
        if (line.contains(lead) && progress)
            progress(qMin(++*done, tables), tables);
    };
}

// Every object of the connected schema, to be dropped in the restore's own transaction before the
// backup's objects are made again: tables the backup lacks (a wage table made since) go too.
QString DropStatements(TDatabase& db)
{
    // Tables, partitioned tables, views, materialized views, sequences and foreign tables are
    // dropped; indexes and the like go with their tables through cascade. if exists covers objects
    // an earlier cascade already removed.
    const QStringList relations = RawColumn(
        db, QStringLiteral(
                "select 'drop ' || case c.relkind when 'v' then 'view' when 'm' then 'materialized view' "
                "when 'S' then 'sequence' when 'f' then 'foreign table' else 'table' end || ' if exists ' || "
                "quote_ident(n.nspname) || '.' || quote_ident(c.relname) || ' cascade' from pg_class c "
                "join pg_namespace n on n.oid=c.relnamespace where n.nspname=current_schema() and "
                "c.relkind in ('r','p','v','m','S','f')"));
    // Only plain functions (prokind f) are dropped, each named with its argument types so
    // overloads are told apart.
    const QStringList functions = RawColumn(
        db, QStringLiteral("select 'drop function if exists ' || quote_ident(n.nspname) || '.' || "
                           "quote_ident(p.proname) || '(' || pg_get_function_identity_arguments(p.oid) || "
                           "') cascade' from pg_proc p join pg_namespace n on n.oid=p.pronamespace "
                           "where n.nspname=current_schema() and p.prokind='f'"));
    // The lock timeout comes first, so a drop blocked by another workstation fails after the wait
    // limit instead of hanging; the whole text is one string for psql -c.
    return QStringLiteral("set lock_timeout=%1;").arg(WaitLimit()) +
           (relations + functions).join(QStringLiteral(";")) + u';';
}

TDatabaseBackup::TArchiveContents ReadArchive(const TConnectionInfo& info, const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        Fail(QStringLiteral("备份文件不存在:\r\n%1").arg(Native(fileName)));
    TPgTool lister(info, QStringLiteral("pg_restore"));
    // pg_restore -l lists the archive's contents; when that fails, a file that still starts with
    // pg_dump's mark counts as damaged, anything else as no backup.
    if (lister.Run({QStringLiteral("-l"), fileName}) != 0) {
        QFile file(fileName);
        // Every archive of pg_dump starts so, also one cut short.
        if (file.open(QIODevice::ReadOnly) && file.read(5) == "PGDMP")
            FailDamaged(fileName, lister.Errors());
        FailNotABackup(fileName, lister.Errors());
    }
    TDatabaseBackup::TArchiveContents contents;
    contents.List = QString::fromUtf8(lister.Output());
    // Matches list lines such as 215; 1259 16390 TABLE hr employee owner, capturing the schema hr
    // and the table employee.
    static const QRegularExpression table(QStringLiteral("^\\d+; \\d+ \\d+ TABLE (\\S+) (\\S+) "),
                                          QRegularExpression::MultilineOption);
    QHash<QString, QStringList> tablesBySchema;
    for (auto match = table.globalMatch(contents.List); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        tablesBySchema[found.captured(1)] << found.captured(2).toLower();
    }
    for (auto schema = tablesBySchema.cbegin(); schema != tablesBySchema.cend(); ++schema) {
        // The schema kept is one holding both dbinfo and employee.
        if (schema->contains(QStringLiteral("dbinfo")) && schema->contains(QStringLiteral("employee")))
            contents.Schema = schema.key();
    }
    if (contents.Schema.isEmpty())
        FailNotABackup(fileName);
    return contents;
}

int ArchiveVersion(const TConnectionInfo& info, const QString& fileName, const QString& schema)
{
    TPgTool reader(info, QStringLiteral("pg_restore"));
    // Writes only dbinfo's rows from the given schema to standard output as COPY data with
    // tab-separated fields.
    if (reader.Run({QStringLiteral("-a"), QStringLiteral("-n"), schema, QStringLiteral("-t"),
                    QStringLiteral("dbinfo"), QStringLiteral("-f"), QStringLiteral("-"), fileName}) != 0)
        FailDamaged(fileName, reader.Errors());
    for (const QByteArray& line : reader.Output().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // A row SchemaVersion, tab, 12 gives 12; only rows with exactly two fields are looked at.
        if (fields.size() == 2 && QString::fromUtf8(fields[0]) == VersionName)
            return fields[1].trimmed().toInt();
    }
    FailNotABackup(fileName);
}

} // namespace

TDatabaseBackup::TDatabaseBackup(TDatabase& db) : FDb(db) {}

void TDatabaseBackup::SetWaitLimit(int milliseconds)
{
    // Applies to every backup and restore that runs afterwards in this process.
    WaitLimit() = milliseconds;
}

QString TDatabaseBackup::SafetyCopyName(const QString& databaseFile)
{
    // /data/hr.db gets /data/hr.db.before-restore, beside the database.
    return databaseFile + QStringLiteral(".before-restore");
}

void TDatabaseBackup::Report(int position) const
{
    // Positions are clamped to 0..ProgressCount before the callback gets them, with the total
    // first.
    if (OnProgress)
        OnProgress(ProgressCount, qBound(0, position, ProgressCount));
}

std::function<void(qint64, qint64)> TDatabaseBackup::Share(int from, int to) const
{
    return [this, from, to](qint64 done, qint64 total) {
        // Maps a phase's done of total onto from..to in 64-bit arithmetic, so byte counts cannot
        // overflow: Share(0, 300) with 50 of 200 done reports 75; a total of 0 reports to. The
        // returned function holds this object's address.
        Report(from + int(total > 0 ? (to - from) * done / total : to - from));
    };
}

void TDatabaseBackup::BackupTo(const QString& fileName)
{
    // Connects when needed; a failure to connect throws here.
    if (!FDb.Connected())
        FDb.SetConnected(true);
    Report(0);
    if (!FDb.IsSqlServer()) {
        // On SQLite the page copy takes the whole progress range.
        SqliteBackup(FDb.SqliteHandle(), fileName, Share(0, ProgressCount));
        return;
    }
    const QString schema = CurrentSchema(FDb);
    // The table count only scales progress; pg_dump writes one verbose line per table's contents.
    const int tables =
        RawColumn(FDb, QStringLiteral("select count(*) from pg_tables where schemaname=current_schema()"))
            .value(0)
            .toInt();
    TPendingFile pending(fileName);
    TPgTool dump(FDb.ConnectionInfo(), QStringLiteral("pg_dump"));
    // -Fc writes pg_dump's custom archive, which pg_restore -l can list; only the current schema
    // is dumped, straight into the pending file.
    const int result = dump.Run(
        {QStringLiteral("-Fc"), QStringLiteral("-v"), QStringLiteral("-n"), SchemaPattern(schema),
         QStringLiteral("--lock-wait-timeout=%1").arg(WaitLimit()), QStringLiteral("-f"), pending.Path()},
        TableCounter(QStringLiteral("dumping contents of table"), tables, Share(0, ProgressCount)));
    if (result != 0)
        Fail(QStringLiteral("pg_dump 没有完成备份:\r\n%1").arg(dump.Errors()));
    // The pending file replaces the target only after pg_dump has exited with 0.
    pending.Commit();
    Report(ProgressCount);
}

void TDatabaseBackup::Verify(const QString& fileName)
{
    if (!FDb.Connected())
        FDb.SetConnected(true);
    if (!FDb.IsSqlServer()) {
        // The live file's path is passed so that the live database itself is refused as a backup.
        SqliteVerify(FDb.ConnectionInfo().Database, fileName);
        return;
    }
    VerifiedArchive(fileName);
}

TDatabaseBackup::TArchiveContents TDatabaseBackup::VerifiedArchive(const QString& fileName)
{
    TArchiveContents contents = ReadArchive(FDb.ConnectionInfo(), fileName);
    const QString schema = CurrentSchema(FDb);
    // Restoring drops and remakes the objects of the connected schema, and the restored objects
    // keep the archive's schema name, so both must be the same.
    if (contents.Schema != schema)
        Fail(QStringLiteral("备份文件来自数据库架构 %1, 而当前连接的是架构 %2, 不能用它恢复.")
                 .arg(contents.Schema, schema));
    CheckVersion(ArchiveVersion(FDb.ConnectionInfo(), fileName, contents.Schema));
    return contents;
}

void TDatabaseBackup::Reconnect()
{
    // The fresh connection resets the transaction depth and column cache and runs the
    // per-connection setup again.
    FDb.SetConnected(false);
    FDb.SetConnected(true);
}

void TDatabaseBackup::RestoreSqlite(const QString& fileName)
{
    const QString databaseFile = FDb.ConnectionInfo().Database;
    const QString safety = SafetyCopyName(databaseFile);
    // The safety copy takes the first third of the progress, the copy from the backup the rest;
    // the schema upgrade is not counted.
    SqliteBackup(FDb.SqliteHandle(), safety, Share(0, ProgressCount / 3));
    try {
        const TSqliteFile source(fileName, SQLITE_OPEN_READONLY);
        if (!source.Opened())
            Fail(source.Error());
        // Only the live connection is written to, so only its lock waits are handed to the copy
        // loop.
        const TCopyWaits waits(FDb.SqliteHandle());
        CopySqlite(source.Handle(), FDb.SqliteHandle(), Share(ProgressCount / 3, ProgressCount));
    } catch (const EDatabaseError& failure) {
        // An unfinished copy undoes itself.
        Reconnect();
        QFile::remove(safety);
        Fail(QStringLiteral("恢复失败, 数据库仍是恢复前的样子:\r\n%1").arg(failure.Message()));
    }
    try {
        // The connection is opened afresh on the replaced database before EnsureSchema runs on it.
        Reconnect();
        TSchema::EnsureSchema(FDb);
    } catch (const EDatabaseError& failure) {
        try {
            Reconnect();
            const TSqliteFile before(safety, SQLITE_OPEN_READONLY);
            if (!before.Opened())
                Fail(before.Error());
            // The safety copy is written back over the live database, and the connection is opened
            // again on it.
            CopySqlite(before.Handle(), FDb.SqliteHandle(), {});
            Reconnect();
        } catch (const EDatabaseError& putBack) {
            // The safety copy is kept only here, where putting it back failed and it holds the
            // last good data.
            Fail(QStringLiteral("恢复失败, 也未能把数据库还原为恢复前的样子. 恢复前的数据库保存在:\r\n%1\r\n"
                                "请不要再使用本程序, 把该文件复制为 %2 后重新启动.\r\n%3\r\n%4")
                     .arg(Native(safety), Native(databaseFile), failure.Message(), putBack.Message()));
        }
        QFile::remove(safety);
        Fail(QStringLiteral("恢复失败, 数据库仍是恢复前的样子:\r\n%1").arg(failure.Message()));
    }
    QFile::remove(safety);
}

void TDatabaseBackup::RestoreFrom(const QString& fileName)
{
    if (!FDb.Connected())
        FDb.SetConnected(true);
    // Restoring replaces the database under an open transaction, so it waits until every save has
    // ended.
    if (FDb.TransactionDepth() > 0)
        Fail(QStringLiteral("还有未完成的保存操作, 现在不能恢复数据库."));
    if (!FDb.IsSqlServer()) {
        // A SQLite file is verified before the safety copy is taken, so an unusable file changes
        // nothing.
        Verify(fileName);
        Report(0);
        RestoreSqlite(fileName);
        Report(ProgressCount);
        return;
    }

    const TConnectionInfo& info = FDb.ConnectionInfo();
    const TArchiveContents contents = VerifiedArchive(fileName);
    Report(0);
    // The directory and both temporary files are removed when work goes out of scope.
    QTemporaryDir work;
    if (!work.isValid())
        Fail(QStringLiteral("无法建立临时目录: %1").arg(work.errorString()));
    // The schema itself stays: only its objects are made again.
    QStringList list = contents.List.split(u'\n');
    // Drops list lines such as 5; 2615 2200 SCHEMA - hr owner, so pg_restore never creates the
    // schema that already exists.
    list.removeIf([](const QString& line) { return line.contains(QStringLiteral(" SCHEMA - ")); });
    QFile listFile(work.filePath(QStringLiteral("toc.list")));
    if (!listFile.open(QIODevice::WriteOnly) || listFile.write(list.join(u'\n').toUtf8()) < 0)
        Fail(QStringLiteral("无法写入临时文件: %1").arg(listFile.errorString()));
    listFile.close();

    // The whole archive is read before anything changes, so a file cut short changes nothing.
    const QString script = work.filePath(QStringLiteral("restore.sql"));
    // Each TABLE DATA entry of the list holds one table's rows, giving the count for progress.
    const int tables = int(contents.List.count(QStringLiteral(" TABLE DATA ")));
    TPgTool reader(info, QStringLiteral("pg_restore"));
    // -O leaves out owners and -x privileges; -L keeps to the edited list; the result is a script
    // file, and the database is not touched yet.
    if (reader.Run({QStringLiteral("-v"), QStringLiteral("-O"), QStringLiteral("-x"), QStringLiteral("-L"),
                    listFile.fileName(), QStringLiteral("-f"), script, fileName},
                   TableCounter(QStringLiteral("processing data for table"), tables,
                                Share(0, ProgressCount / 3))) != 0)
        FailDamaged(fileName, reader.Errors());

    QFile input(script);
    if (!input.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("无法读取临时文件: %1").arg(input.errorString()));
    // The script's size turns the bytes fed to psql into progress.
    const qint64 size = input.size();
    const auto fed = Share(ProgressCount / 3, ProgressCount);
    TPgTool loader(info, QStringLiteral("psql"));
    // -X skips the user's psqlrc, -1 runs the drops from -c and the script from standard input in
    // one transaction, and ON_ERROR_STOP ends at the first error, so a failure rolls everything
    // back.
    const int result =
        loader.Run({QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-1"), QStringLiteral("-v"),
                    QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                    QStringLiteral("-c"), DropStatements(FDb), QStringLiteral("-f"), QStringLiteral("-")},
                   {}, &input, [&](qint64 written) { fed(written, size); });
    // psql's 2: the connection broke, perhaps while the server committed.
    if (result == 2)
        Fail(QStringLiteral("恢复时与数据库服务器的连接中断, 无法确定恢复是否完成. "
                            "请检查数据库的内容, 必要时重新恢复.\r\n%1")
                 .arg(loader.Errors()));
    if (result != 0)
        Fail(QStringLiteral("恢复失败, 数据库仍是恢复前的样子:\r\n%1").arg(loader.Errors()));
    // Reopened so the program's connection sees the restored objects before the schema is
    // upgraded.
    Reconnect();
    try {
        TSchema::EnsureSchema(FDb);
    } catch (const EDatabaseError& e) {
        // At this point the restored data is committed, so the message tells the user that only
        // the upgrade failed.
        Fail(QStringLiteral("备份的数据已恢复, 但未能把它的数据库结构升级到本程序的版本:\r\n%1")
                 .arg(e.Message()));
    }
    Report(ProgressCount);
}
