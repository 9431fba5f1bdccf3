/*
 * Turns database failures into the Chinese sentence that leads the user's error text, kept
 * separate from the engine's own words. StatementFailureText takes the engine's words from
 * EngineMessage, asks StatementFailureLead for a lead, and joins the two with "\r\n". The lead
 * comes from the SQLSTATE string for PostgreSQL, or from the numeric result code (and, for bare
 * constraint codes, the message text) for SQLite. ConnectFailureLead works from driver text alone
 * and always returns a sentence.
 */
#include "DatabaseMessages.h"

#include <QSqlError>

namespace {

const QString Duplicate = QStringLiteral("数据重复: 要保存的编号或名称已经存在.");
const QString Referenced = QStringLiteral("数据仍被其他记录引用, 或引用的记录已不存在, 不能完成此操作.");
const QString Missing = QStringLiteral("缺少必须填写的数据.");
const QString TooLong = QStringLiteral("内容太长, 超出了字段允许的长度.");
const QString ConnectionLost = QStringLiteral("与数据库的连接已断开, 请检查网络或数据库服务器后重试.");
const QString Busy = QStringLiteral("数据库正忙或被其他用户锁定, 请稍后再试.");
const QString DiskFull = QStringLiteral("磁盘已满, 数据无法写入.");
const QString ReadOnly = QStringLiteral("数据库是只读的, 不能保存修改.");
const QString FileBroken = QStringLiteral("数据库文件无法读写或已损坏.");
const QString NoPrivilege = QStringLiteral("数据库帐号没有执行此操作的权限.");

// SQLSTATE classes and codes of PostgreSQL.
QString PostgresLead(const QString& state)
{
    // Exact codes are tested before class prefixes; "08006" matches the "08" prefix and gives
    // ConnectionLost, "53100" gives DiskFull, and an unlisted code such as "42P01" gives an empty
    // lead.
    if (state == u"23505")
        return Duplicate;
    if (state == u"23503")
        return Referenced;
    if (state == u"23502")
        return Missing;
    if (state == u"22001")
        return TooLong;
    if (state.startsWith(u"08") || state == u"57P01" || state == u"57P02" || state == u"57P03")
        return ConnectionLost;
    if (state == u"40P01" || state == u"55P03" || state == u"40001")
        return Busy;
    if (state.startsWith(u"53"))
        return DiskFull;
    if (state == u"25006")
        return ReadOnly;
    if (state == u"42501")
        return NoPrivilege;
    return {};
}

// SQLite result codes; the extended code carries the primary one in its low byte.
QString SqliteLead(int code, const QString& text)
{
    // Extended codes are matched exactly first, so 2067 returns Duplicate here without reaching
    // the masked switch.
    switch (code) {
    case 1555: // SQLITE_CONSTRAINT_PRIMARYKEY
    case 2067: // SQLITE_CONSTRAINT_UNIQUE
        return Duplicate;
    case 787: // SQLITE_CONSTRAINT_FOREIGNKEY
        return Referenced;
    case 1299: // SQLITE_CONSTRAINT_NOTNULL
        return Missing;
    default:
        break;
    }
    // Masking folds other extended codes into their primary one: 275 & 0xff is 19, so it is
    // classed by its text, and a message naming none of the three phrases gets no lead.
    switch (code & 0xff) {
    case 19: // SQLITE_CONSTRAINT without its extended code
        if (text.contains(u"UNIQUE") || text.contains(u"PRIMARY KEY"))
            return Duplicate;
        if (text.contains(u"FOREIGN KEY"))
            return Referenced;
        if (text.contains(u"NOT NULL"))
            return Missing;
        return {};
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return Busy;
    case 8: // SQLITE_READONLY
        return ReadOnly;
    case 13: // SQLITE_FULL
        return DiskFull;
    case 10: // SQLITE_IOERR
    case 11: // SQLITE_CORRUPT
    case 14: // SQLITE_CANTOPEN
    case 26: // SQLITE_NOTADB
        return FileBroken;
    default:
        return {};
    }
}

} // namespace

QString StatementFailureLead(TSqlDialect::Engine engine, const QString& nativeCode, const QString& engineText)
{
    if (engine == TSqlDialect::PostgreSQL)
        return PostgresLead(nativeCode.trimmed());
    // A code that is empty or not a number gives no lead, since toInt fails and numeric stays
    // false.
    bool numeric = false;
    const int code = nativeCode.trimmed().toInt(&numeric);
    return numeric ? SqliteLead(code, engineText) : QString();
}

// libpq reports connection failures as text only; these are the phrases of its messages.
QString ConnectFailureLead(TSqlDialect::Engine engine, const QString& driverText)
{
    if (engine == TSqlDialect::SQLite)
        return QStringLiteral("无法打开数据库文件.");
    // Phrases are matched case-insensitively and the first test that matches wins, so a message
    // naming both "database" and "role" with "does not exist" is reported as a missing database.
    const auto has = [&](const char* phrase) {
        return driverText.contains(QLatin1StringView(phrase), Qt::CaseInsensitive);
    };
    if (has("password authentication failed") || has("no password supplied") || has("authentication failed"))
        return QStringLiteral("数据库服务器拒绝登陆: 登陆名或密码不正确.");
    if (has("does not exist") && has("database"))
        return QStringLiteral("数据库服务器上没有这个数据库, 请检查数据库名.");
    if (has("does not exist") && has("role"))
        return QStringLiteral("数据库服务器上没有这个登陆名.");
    if (has("timeout expired"))
        return QStringLiteral("数据库服务器没有应答(连接超时), 请检查服务器地址和网络.");
    if (has("connection refused"))
        return QStringLiteral("数据库服务器拒绝连接: 服务器没有运行, 或端口不对.");
    if (has("could not translate host name") || has("No such file or directory") || has("no route to host") ||
        has("network is unreachable") || has("name or service not known"))
        return QStringLiteral("找不到数据库服务器, 请检查服务器地址和网络.");
    if (has("no pg_hba.conf entry"))
        return QStringLiteral("数据库服务器不允许这台工作站连接.");
    if (has("too many clients") || has("the database system is starting up") ||
        has("the database system is shutting down"))
        return QStringLiteral("数据库服务器暂时不能接受连接, 请稍后再试.");
    // PostgreSQL text that matches no phrase still gets this general sentence, so the lead is
    // never empty.
    return QStringLiteral("无法连接数据库服务器.");
}

QString EngineMessage(const QSqlError& error)
{
    // Falls back from the database's text to the driver's, and only when both are blank to
    // error.text().
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text.isEmpty() ? error.text() : text;
}

QString StatementFailureText(TSqlDialect::Engine engine, const QSqlError& error)
{
    const QString text = EngineMessage(error);
    const QString lead = StatementFailureLead(engine, error.nativeErrorCode(), text);
    // With lead L and engine text T the result is "L\r\nT"; an empty lead leaves just T.
    return lead.isEmpty() ? text : lead + QStringLiteral("\r\n") + text;
}
