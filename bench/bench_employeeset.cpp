// B1: TEmployeeSet::OpenWhere without conditions over generated employees, against the engine's
// own C interface running the same statement and keeping every value, in the same run: sqlite3 on
// a SQLite file, and libpq on PostgreSQL when QHHRM_TEST_PG names a server. Best of a few rounds.
#include "BenchLibpq.h"
#include "BenchMemory.h"
#include "EmployeeGenerator.h"
#include "EmployeeSet.h"
#include "Schema.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Each measurement runs the raw side and ours this many times, and only the fastest of each
// counts.
constexpr int Rounds = 3;

qint64 RawSqlite(const QString& path, const QByteArray& sql, int expected)
{
    QElapsedTimer timer;
    // The timer also covers opening the file and preparing the statement, not only stepping the
    // rows.
    timer.start();
    sqlite3* db = OpenSqlite(path, SQLITE_OPEN_READONLY);
    sqlite3_stmt* query = PrepareSqlite(db, sql);
    TRawColumns kept(sqlite3_column_count(query));
    int rows = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        kept.Keep(query);
        ++rows;
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    // A row count other than the generated employees ends the run instead of printing a figure.
    if (rows != expected)
        Fail("sqlite3 read " + std::to_string(rows) + " rows");
    return timer.nsecsElapsed();
}

qint64 RawPostgres(const QByteArray& conninfo, const QByteArray& sql, int expected)
{
    QElapsedTimer timer;
    timer.start();
    // Connecting is timed as well, matching RawSqlite's open.
    PGconn* connection = ConnectLibpq(conninfo);
    PGresult* result = PQexec(connection, sql.constData());
    const auto kept = KeepLibpq(connection, result);
    const int rows = PQntuples(result);
    PQclear(result);
    PQfinish(connection);
    if (rows != expected)
        Fail("libpq read " + std::to_string(rows) + " rows");
    return timer.nsecsElapsed();
}

qint64 Ours(int expected, double& peakMb)
{
    // The set is constructed before the timer starts, so only OpenWhere is measured.
    TEmployeeSet set;
    // The peak is reset just before OpenWhere, so PeakMemoryMb below reflects this call and not
    // generation; peakMb keeps the largest value over the rounds.
    ResetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    const int count = set.OpenWhere();
    const qint64 elapsed = timer.nsecsElapsed();
    peakMb = std::max(peakMb, PeakMemoryMb());
    if (count != expected)
        Fail("TEmployeeSet::OpenWhere read " + std::to_string(count) + " rows");
    return elapsed;
}

void Generate(int employees, const char* prefix)
{
    QElapsedTimer timer;
    timer.start();
    TEmployeeGenerator(Db()).Generate(employees);
    std::printf("BENCH B1 %sgenerate_ms %.0f\n", prefix, double(timer.nsecsElapsed()) / 1e6);
}

struct TFigures
{
    // Both start at the largest double, so the first std::min always takes the measured value.
    double Raw = std::numeric_limits<double>::max();
    double Ours = std::numeric_limits<double>::max();
    // Stays 0 when TZ was already set, and Print then leaves out the tz_unset lines.
    double OursTzUnset = 0;
    double PeakMb = 0;
};

// With TZ unset, glibc checks /etc/localtime again on every local-time conversion, and every date
// read from PostgreSQL (and every age computed) goes through one. The program should run with TZ
// set; the cost of running without it is shown as well.
class TLocalTimeZone
{
public:
    TLocalTimeZone() : FWasSet(qEnvironmentVariableIsSet("TZ")) {}
    bool WasSet() const { return FWasSet; }
    // Does nothing when TZ was set before construction, so a caller's own setting is never
    // replaced or removed.
    void Name(bool named)
    {
        if (FWasSet)
            return;
        if (named)
            qputenv("TZ", ":/etc/localtime");
        else
            qunsetenv("TZ");
    }

private:
    bool FWasSet;
};

TFigures Measure(int employees, const std::function<qint64()>& raw)
{
    TFigures figures;
    TLocalTimeZone zone;
    // The TZ-unset rounds run first, while TZ is still as the process found it; their peak memory
    // goes into a local and is discarded.
    if (!zone.WasSet()) {
        for (int round = 0; round < Rounds; ++round) {
            double peak = 0;
            const double ours = double(Ours(employees, peak)) / 1e6;
            // Round 0 takes its value directly, because OursTzUnset starts at 0 and not at a
            // maximum.
            figures.OursTzUnset = round == 0 ? ours : std::min(figures.OursTzUnset, ours);
        }
    }
    zone.Name(true);
    // Raw and ours alternate within each round, so slow drift on the machine touches both sides
    // alike.
    for (int round = 0; round < Rounds; ++round) {
        figures.Raw = std::min(figures.Raw, double(raw()) / 1e6);
        figures.Ours = std::min(figures.Ours, double(Ours(employees, figures.PeakMb)) / 1e6);
    }
    // Unsets TZ again, so a later Measure finds the same state and runs its own TZ-unset rounds.
    zone.Name(false);
    return figures;
}

void Print(const TFigures& f, const char* prefix)
{
    std::printf("BENCH B1 %sraw_ms %.1f\n", prefix, f.Raw);
    std::printf("BENCH B1 %sours_ms %.1f\n", prefix, f.Ours);
    if (f.OursTzUnset > 0) {
        std::printf("BENCH B1 %sours_tz_unset_ms %.1f\n", prefix, f.OursTzUnset);
        std::printf("BENCH B1 %sratio_tz_unset %.2f\n", prefix, f.OursTzUnset / f.Raw);
    }
    std::printf("BENCH B1 %speak_mb %.0f\n", prefix, f.PeakMb);
    std::printf("BENCH B1 %sratio %.2f\n", prefix, f.Ours / f.Raw);
}

void RunSqlite(int employees)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b1.db"));
    if (!Db().Connect(TConnectionInfo::ForSqlite(path, true)))
        Fail("cannot create the SQLite file");
    TSchema::EnsureSchema(Db());
    Generate(employees, "");
    // The raw side runs exactly the statement TEmployeeSet would send, translated for the
    // connected engine.
    const QByteArray sql = Db().Translate(TEmployeeSet().WhereStatement()).toUtf8();
    const TFigures figures = Measure(employees, [&] { return RawSqlite(path, sql, employees); });
    // Disconnected only after all rounds; the SQLite file goes away with dir when this function
    // returns.
    Db().SetConnected(false);
    Print(figures, "");
}

void RunPostgres(int employees)
{
    qputenv("QHHRM_TEST_ENGINE", "pg");
    TSchemaTestDatabase database;
    Generate(employees, "pg_");
    const QByteArray sql = Db().Translate(TEmployeeSet().WhereStatement()).toUtf8();
    const QByteArray conninfo = LibpqConninfo(database.Schema());
    const TFigures figures = Measure(employees, [&] { return RawPostgres(conninfo, sql, employees); });
    Print(figures, "pg_");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Defaults to 100000; a non-numeric argument gives 0 through atoi.
    const int employees = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::printf("%d generated employees, best of %d rounds; raw keeps every value of the same statement\n",
                employees, Rounds);
    std::printf("BENCH B1 employees %d\n", employees);
    RunSqlite(employees);
    // PostgreSQL is measured only when the server variable is non-empty.
    if (!qEnvironmentVariableIsEmpty("QHHRM_TEST_PG"))
        RunPostgres(employees);
    return 0;
}
