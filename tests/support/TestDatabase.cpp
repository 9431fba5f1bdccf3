#include "TestDatabase.h"

#include "ProgramHome.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

void RunAdmin(const QString& sql)
{
    TDatabase admin(QStringLiteral("qh_test_admin"));
    if (!admin.Connect(TTestDatabase::ServerInfo()))
        qFatal("cannot reach the PostgreSQL server of QHHRM_TEST_PG");
    admin.Execute(sql);
}

} // namespace

bool TTestDatabase::PostgresRun()
{
    return qEnvironmentVariable("QHHRM_TEST_ENGINE") == QStringLiteral("pg");
}

TConnectionInfo TTestDatabase::ServerInfo()
{
    QString host, database = QStringLiteral("postgres"), user, password;
    int port = 5432;
    const QStringList pairs = qEnvironmentVariable("QHHRM_TEST_PG").split(u' ', Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        const QString key = pair.section(u'=', 0, 0);
        const QString value = pair.section(u'=', 1);
        if (key == u"host")
            host = value;
        else if (key == u"port")
            port = value.toInt();
        else if (key == u"dbname")
            database = value;
        else if (key == u"user")
            user = value;
        else if (key == u"password")
            password = value;
    }
    return TConnectionInfo::ForPostgres(host, port, database, user, password);
}

TTestDatabase::TTestDatabase(TDatabase& db) : FDb(db)
{
    SetProgramHome(FHome.path());
    if (PostgresRun()) {
        FSchema = QStringLiteral("t%1_%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(QRandomGenerator::global()->generate() & 0xffffff);
        RunAdmin(QStringLiteral("create schema ") + FSchema);
        FInfo = ServerInfo();
        FInfo.Options = QStringLiteral("options=-csearch_path=") + FSchema;
    } else {
        FInfo = TConnectionInfo::ForSqlite(FHome.filePath(QStringLiteral("test.db")), true);
    }
    if (!FDb.Connect(FInfo))
        qFatal("cannot connect the test database");
    FDb.CreateDialectFunctions();
}

TTestDatabase::~TTestDatabase()
{
    FDb.SetConnected(false);
    if (!FSchema.isEmpty())
        RunAdmin(QStringLiteral("drop schema %1 cascade").arg(FSchema));
    SetProgramHome(QString());
}
