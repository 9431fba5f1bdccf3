// Fills a database with generated employees for benchmarks, demonstrations and screenshots.
//   generate_employees COUNT FILE.db     a SQLite file (created with the program's layout if new)
//   generate_employees COUNT --pg SCHEMA the PostgreSQL server of QHHRM_TEST_PG, in that schema
#include "EmployeeGenerator.h"
#include "Schema.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Exit status 2 marks wrong arguments, as distinct from 1 for a failed connection or a database
// error.
int Usage()
{
    std::fprintf(stderr, "usage: generate_employees COUNT FILE.db\n"
                         "       generate_employees COUNT --pg SCHEMA   (server from QHHRM_TEST_PG)\n");
    return 2;
}

// A separate named connection creates the schema if it is absent. The main Db() then connects with
// that schema on its search path, so the layout and the generated rows land in it.
bool ConnectPostgres(const QString& schema)
{
    TDatabase admin(QStringLiteral("generator_admin"));
    if (!admin.Connect(TTestDatabase::ServerInfo()))
        return false;
    admin.Execute(QStringLiteral("create schema if not exists ") + schema);
    TConnectionInfo info = TTestDatabase::ServerInfo();
    info.SearchPath = schema;
    return Db().Connect(info);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool countOk = false;
    const int count = args.value(1).toInt(&countOk);
    // The count must parse as an integer above zero and a target must follow it, so "0 file.db" or
    // "abc file.db" print the usage.
    if (!countOk || count <= 0 || args.size() < 3)
        return Usage();
    try {
        if (args[2] == u"--pg") {
            const QString schema = args.value(3);
            // The PostgreSQL form also needs a schema name and a non-empty server variable.
            if (schema.isEmpty() || qEnvironmentVariableIsEmpty("QHHRM_TEST_PG"))
                return Usage();
            if (!ConnectPostgres(schema))
                return 1;
        } else if (!Db().Connect(TConnectionInfo::ForSqlite(args[2], true))) {
            return 1;
        }
        // Runs for both targets after connecting, so a new database is laid out before generation.
        TSchema::EnsureSchema(Db());
        QElapsedTimer timer;
        // Only generation is timed; connecting and schema setup are not.
        timer.start();
        const TGeneratedCounts counts = TEmployeeGenerator(Db()).Generate(count);
        std::printf("%d employees (%d left, %d on probation), %d new departments in %.1f s\n",
                    counts.Employees, counts.Departures, counts.OnProbation, counts.Departments,
                    double(timer.elapsed()) / 1000);
    } catch (const EDatabaseError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
