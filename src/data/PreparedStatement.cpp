#include "PreparedStatement.h"

#include "DatabaseMessages.h"

#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>

#include <algorithm>
#include <libpq-fe.h>

namespace {

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The statement with each ":Name" replaced by "$n", n being the name's 1-based place in names;
// quoted literals and identifiers are left alone, as are "::" casts.
QString NumberedPlaceholders(const QString& sql, const QStringList& names)
{
    QString numbered;
    numbered.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype end = i + 1;
            while (end < sql.size() && !(sql[end] == c && (end + 1 >= sql.size() || sql[end + 1] != c)))
                end += sql[end] == c ? 2 : 1;
            numbered += QStringView(sql).mid(i, end + 1 - i);
            i = end;
            continue;
        }
        if (c == u':' && i + 1 < sql.size() && IsNameChar(sql[i + 1]) && !sql[i + 1].isDigit() &&
            (i == 0 || (sql[i - 1] != u':' && !IsNameChar(sql[i - 1])))) {
            qsizetype end = i + 1;
            while (end < sql.size() && IsNameChar(sql[end]))
                ++end;
            const QStringView name = QStringView(sql).mid(i + 1, end - i - 1);
            const auto found = std::find_if(names.cbegin(), names.cend(), [&](const QString& candidate) {
                return name.compare(candidate, Qt::CaseInsensitive) == 0;
            });
            numbered += u'$' + QString::number(found - names.cbegin() + 1);
            i = end - 1;
            continue;
        }
        numbered += c;
    }
    return numbered;
}

pg_conn* PostgresConnection()
{
    TDatabase& db = Db();
    if (!db.IsSqlServer())
        return nullptr;
    const QVariant handle = db.Handle().driver()->handle();
    // The driver names the type by libpq's struct tag.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<pg_conn* const*>(handle.data());
}

// A query the driver still streams would make libpq refuse the statement; its rest is dropped,
// as the driver itself drops it before its next statement.
void DiscardPending(pg_conn* connection)
{
    if (PQtransactionStatus(connection) != PQTRANS_ACTIVE)
        return;
    while (PGresult* result = PQgetResult(connection))
        PQclear(result);
}

// A value as PostgreSQL reads a text parameter; numbers in their shortest exact form.
QByteArray PostgresText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
    case QMetaType::QString:
        return value.toString().toUtf8();
    default:
        return value.toByteArray();
    }
}

} // namespace

TPreparedStatement::TPreparedStatement(const QString& sql)
    : FSql(sql), FNames(TSqlDialect::Placeholders(sql)), FQuery(Db().Handle())
{
    FConnection = PostgresConnection();
    if (FConnection) {
        static int statements = 0;
        FStatementName = "qh_prepared_" + QByteArray::number(++statements);
        const QByteArray text = NumberedPlaceholders(Db().Translate(sql), FNames).toUtf8();
        DiscardPending(FConnection);
        PGresult* result =
            PQprepare(FConnection, FStatementName.constData(), text.constData(), int(FNames.size()), nullptr);
        if (PQresultStatus(result) != PGRES_COMMAND_OK)
            FailPostgres(result);
        PQclear(result);
        const size_t count = size_t(FNames.size());
        FTexts.resize(count);
        FValues.resize(count);
        FLengths.resize(count);
        FFormats.resize(count);
        return;
    }
    for (const QString& name : FNames)
        FBindNames << u':' + name;
    FQuery.setForwardOnly(true);
    if (!FQuery.prepare(Db().Translate(sql)))
        Fail();
}

TPreparedStatement::~TPreparedStatement()
{
    // A failed transaction refuses every statement until it ends; its session drops the statement
    // when it closes.
    if (FConnection && PQtransactionStatus(FConnection) != PQTRANS_INERROR)
        PQclear(PQexec(FConnection, ("DEALLOCATE " + FStatementName).constData()));
}

void TPreparedStatement::Fail() const
{
    throw EDatabaseError(StatementFailureText(Db().Engine(), FQuery.lastError()) + QStringLiteral("\r\n") +
                         FSql);
}

// A statement libpq could not even send (the connection broke) leaves no result, only the
// connection's own words; it then counts as the lost connection PostgreSQL reports by state 08006.
void TPreparedStatement::FailPostgres(pg_result* result) const
{
    QString message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    QString sqlState = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    PQclear(result);
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(FConnection)).trimmed();
    if (sqlState.isEmpty() && PQstatus(FConnection) == CONNECTION_BAD)
        sqlState = QStringLiteral("08006");
    const QSqlError error(QStringLiteral("Unable to execute statement"), message, QSqlError::StatementError,
                          sqlState);
    throw EDatabaseError(StatementFailureText(TSqlDialect::PostgreSQL, error) + QStringLiteral("\r\n") +
                         FSql);
}

int TPreparedStatement::SlotOf(const QString& name) const
{
    const auto found = std::find_if(FNames.cbegin(), FNames.cend(), [&](const QString& candidate) {
        return candidate.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == FNames.cend())
        throw EDatabaseError(QStringLiteral("参数 %1 不在语句中.\r\n").arg(name) + FSql);
    return int(found - FNames.cbegin());
}

int TPreparedStatement::SlotAt(qsizetype index, const QString& name)
{
    if (FSlots.size() <= size_t(index))
        FSlots.resize(size_t(index) + 1, -1);
    int& slot = FSlots[size_t(index)];
    if (slot < 0 || FNames[slot].compare(name, Qt::CaseInsensitive) != 0)
        slot = SlotOf(name);
    return slot;
}

int TPreparedStatement::Execute(const TDBParameters& params)
{
    if (FConnection)
        return ExecutePostgres(params);
    const TSqlDialect::Engine engine = Db().Engine();
    // A name the row leaves out is null, never the value of the row before.
    std::vector<bool> bound(size_t(FNames.size()), false);
    for (qsizetype i = 0; i < params.size(); ++i) {
        const int slot = SlotAt(i, params[i].Name);
        FQuery.bindValue(FBindNames[slot], ToEngineValue(params[i].Value, engine));
        bound[size_t(slot)] = true;
    }
    for (size_t slot = 0; slot < bound.size(); ++slot) {
        if (!bound[slot])
            FQuery.bindValue(FBindNames[int(slot)], QVariant());
    }
    if (!FQuery.exec())
        Fail();
    return FQuery.numRowsAffected();
}

int TPreparedStatement::ExecutePostgres(const TDBParameters& params)
{
    std::fill(FValues.begin(), FValues.end(), nullptr);
    for (qsizetype i = 0; i < params.size(); ++i) {
        const size_t slot = size_t(SlotAt(i, params[i].Name));
        const QVariant value = ToEngineValue(params[i].Value, TSqlDialect::PostgreSQL);
        if (value.isNull())
            continue;
        // Blobs travel as bytes, everything else as text the server converts by the column's type.
        FFormats[slot] = value.typeId() == QMetaType::QByteArray ? 1 : 0;
        FTexts[slot] = PostgresText(value);
        FValues[slot] = FTexts[slot].constData();
        FLengths[slot] = int(FTexts[slot].size());
    }
    DiscardPending(FConnection);
    PGresult* result = PQexecPrepared(FConnection, FStatementName.constData(), int(FValues.size()),
                                      FValues.data(), FLengths.data(), FFormats.data(), 0);
    if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK)
        FailPostgres(result);
    const int changed = std::atoi(PQcmdTuples(result));
    PQclear(result);
    return changed;
}
