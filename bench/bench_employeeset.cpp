// B1: TEmployeeSet::OpenWhere without conditions over generated employees, against the engine's
// own C interface running the same statement and keeping every value, in the same run: sqlite3 on
// a SQLite file, and libpq on PostgreSQL when QHHRM_TEST_PG names a server. Best of a few rounds.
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
#include <libpq-fe.h>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int Rounds = 3;

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

// Every cell kept by its stored type, text copied: what any loader has to do at least.
struct TRawColumns
{
    std::vector<std::vector<sqlite3_int64>> Ints;
    std::vector<std::vector<double>> Floats;
    std::vector<std::vector<std::string>> Texts;
    std::vector<int> Nulls;

    explicit TRawColumns(int columns)
        : Ints(size_t(columns)), Floats(size_t(columns)), Texts(size_t(columns)), Nulls(size_t(columns))
    {
    }
};

qint64 RawSqlite(const QString& path, const QByteArray& sql, int expected)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &query, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    const int columns = sqlite3_column_count(query);
    TRawColumns kept(columns);
    int rows = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(query, c)) {
            case SQLITE_INTEGER:
                kept.Ints[size_t(c)].push_back(sqlite3_column_int64(query, c));
                break;
            case SQLITE_FLOAT:
                kept.Floats[size_t(c)].push_back(sqlite3_column_double(query, c));
                break;
            case SQLITE_TEXT:
                kept.Texts[size_t(c)].emplace_back(
                    reinterpret_cast<const char*>(sqlite3_column_text(query, c)),
                    size_t(sqlite3_column_bytes(query, c)));
                break;
            default:
                ++kept.Nulls[size_t(c)];
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    if (rows != expected)
        Fail("sqlite3 read " + std::to_string(rows) + " rows");
    return timer.nsecsElapsed();
}

qint64 RawPostgres(const QByteArray& conninfo, const QByteArray& sql, int expected)
{
    QElapsedTimer timer;
    timer.start();
    PGconn* connection = PQconnectdb(conninfo.constData());
    if (PQstatus(connection) != CONNECTION_OK)
        Fail(PQerrorMessage(connection));
    PGresult* result = PQexec(connection, sql.constData());
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        Fail(PQerrorMessage(connection));
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    std::vector<std::vector<std::string>> kept(static_cast<size_t>(columns));
    for (auto& column : kept)
        column.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result, r, c))
                kept[size_t(c)].emplace_back();
            else
                kept[size_t(c)].emplace_back(PQgetvalue(result, r, c), size_t(PQgetlength(result, r, c)));
        }
    }
    PQclear(result);
    PQfinish(connection);
    if (rows != expected)
        Fail("libpq read " + std::to_string(rows) + " rows");
    return timer.nsecsElapsed();
}

qint64 Ours(int expected, double& peakMb)
{
    TEmployeeSet set;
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
    double Raw = std::numeric_limits<double>::max();
    double Ours = std::numeric_limits<double>::max();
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
    if (!zone.WasSet()) {
        for (int round = 0; round < Rounds; ++round) {
            double peak = 0;
            const double ours = double(Ours(employees, peak)) / 1e6;
            figures.OursTzUnset = round == 0 ? ours : std::min(figures.OursTzUnset, ours);
        }
    }
    zone.Name(true);
    for (int round = 0; round < Rounds; ++round) {
        figures.Raw = std::min(figures.Raw, double(raw()) / 1e6);
        figures.Ours = std::min(figures.Ours, double(Ours(employees, figures.PeakMb)) / 1e6);
    }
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
    const QByteArray sql = Db().Translate(TEmployeeSet().WhereStatement()).toUtf8();
    const TFigures figures = Measure(employees, [&] { return RawSqlite(path, sql, employees); });
    Db().SetConnected(false);
    Print(figures, "");
}

void RunPostgres(int employees)
{
    qputenv("QHHRM_TEST_ENGINE", "pg");
    TSchemaTestDatabase database;
    Generate(employees, "pg_");
    const QByteArray sql = Db().Translate(TEmployeeSet().WhereStatement()).toUtf8();
    const QByteArray conninfo =
        qgetenv("QHHRM_TEST_PG") + " options='-csearch_path=" + database.Schema().toUtf8() + "'";
    const TFigures figures = Measure(employees, [&] { return RawPostgres(conninfo, sql, employees); });
    Print(figures, "pg_");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::printf("%d generated employees, best of %d rounds; raw keeps every value of the same statement\n",
                employees, Rounds);
    std::printf("BENCH B1 employees %d\n", employees);
    RunSqlite(employees);
    if (!qEnvironmentVariableIsEmpty("QHHRM_TEST_PG"))
        RunPostgres(employees);
    return 0;
}
