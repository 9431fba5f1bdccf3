// B2 (wage totals): the month totals by employee (TgzTotalByMonthSet::TotalByEmployee) over
// generated employees with one saved sheet row in each of twelve months, against one grouped
// statement of the same sums run through sqlite3 with every result kept, in the same run. Best of a
// few rounds.
//   bench_wagetotals [EMPLOYEES]   (10,000 by default)
#include "BenchRaw.h"
#include "DatabaseError.h"
#include "EmployeeGenerator.h"
#include "Schema.h"
#include "gzTotalByMonthSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// Each side is timed this many times and only its smallest time is reported, so one slow round
// from a cold cache or a busy machine does not set the result.
constexpr int Rounds = 5;
// Also the factor in the expected raw row count: 10,000 employees give 120,000 grouped rows.
constexpr int Months = 12;
// One row per employee and month, holding the sum of that employee's MonthTotal over the sheets of
// that MonthX. With one sheet per month and one row per employee on it, each sum is a single row's
// value.
const char* const GroupedSums =
    "select me.EmpId, m.MonthX, sum(me.MonthTotal) as Total from gz_monthemp me, gz_month m "
    "where me.MonthId=m.Id group by me.EmpId, m.MonthX";

// Twelve sheets of 2012 and one row per employee on each, as saved sheets leave them.
void AddSheets()
{
    for (int month = 1; month <= Months; ++month)
        Db().Execute(
            QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked) values (%1, 2012, %1, 0)")
                .arg(month));
    // Every employee joined to empjoin is crossed with all twelve month sheets. Id packs month and
    // employee: month 3 and employee 42 give 3000042. MonthTotal is 2000 + (42 % 89) × 37.5 + 3 ×
    // 0.25 = 3575.75, so totals vary by employee and slightly by month.
    Db().Execute(QStringLiteral(
        "insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId, EmployType, MonthTotal) select "
        "m.Id*1000000+e.Id, m.Id, e.Id, ej.DutyDeptId, '正式', 2000+(e.Id%89)*37.5+m.MonthX*0.25 "
        "from employee e, empjoin ej, gz_month m where e.Id=ej.EmpId"));
}

// The raw side's results in three parallel vectors, one entry per grouped row, so the raw time
// includes storing every row and not only stepping through it.
struct TRawSums
{
    std::vector<sqlite3_int64> EmpIds;
    std::vector<int> Months;
    std::vector<double> Sums;
};

// Times the whole raw path: opening the file read-only, preparing, stepping every row and closing,
// so connection setup counts against it. kept is cleared first, so after several rounds it holds
// only the last round's rows.
qint64 RawGrouped(const QString& path, const QByteArray& sql, TRawSums& kept)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = OpenSqlite(path, SQLITE_OPEN_READONLY);
    sqlite3_stmt* query = PrepareSqlite(db, sql);
    kept = TRawSums();
    while (sqlite3_step(query) == SQLITE_ROW) {
        kept.EmpIds.push_back(sqlite3_column_int64(query, 0));
        kept.Months.push_back(sqlite3_column_int(query, 1));
        kept.Sums.push_back(sqlite3_column_double(query, 2));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return timer.nsecsElapsed();
}

// Times one TotalByEmployee call on the same set object each round; the last result stays in
// totals for CheckSame.
qint64 Ours(TgzTotalByMonthSet& totals)
{
    QElapsedTimer timer;
    timer.start();
    totals.TotalByEmployee(0, 0);
    return timer.nsecsElapsed();
}

// The whole of the shown totals against the raw sums: both read the same rows.
void CheckSame(TgzTotalByMonthSet& totals, const TRawSums& raw, int employees)
{
    // Runs after the timed rounds, so checking adds nothing to the times. One listed row per
    // employee is required, then the total column is summed over all rows.
    const TDataSet& rows = totals.DataSet();
    if (rows.RecordCount() != employees)
        Fail("the totals list " + std::to_string(rows.RecordCount()) + " employees");
    double shown = 0;
    for (int row = 0; row < rows.RecordCount(); ++row)
        shown += rows.ValueAt(totals.TotFld->Index(), row).toDouble();
    double summed = 0;
    for (const double sum : raw.Sums)
        summed += sum;
    // There must be exactly employees × Months raw rows, and the two grand totals may differ by at
    // most 0.01 per employee. For 10,000 employees a gap of up to 100 passes, which allows for
    // rounding between the two summation orders.
    if (raw.Sums.size() != size_t(employees) * Months || std::abs(shown - summed) > 0.01 * employees)
        Fail("the totals differ from the raw sums");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 10000;
    // The database lives in a temporary directory that is removed when dir goes out of scope at
    // the end of main.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b2_totals.db"));
    // A setup error from the database layer ends the run through Fail, carrying its message.
    try {
        if (!Db().Connect(TConnectionInfo::ForSqlite(path, true)))
            Fail("cannot create the SQLite file");
        TSchema::EnsureSchema(Db());
        TEmployeeGenerator(Db()).Generate(employees);
        AddSheets();
    } catch (const EDatabaseError& e) {
        Fail(e.what());
    }
    // Translated once, before the rounds, so the raw side runs the statement in the form Db()
    // would send it, and the translation is not timed.
    const QByteArray sql = Db().Translate(QString::fromUtf8(GroupedSums)).toUtf8();

    TgzTotalByMonthSet totals;
    TRawSums raw;
    // Both start at the largest double, so the first round's times always replace them.
    double oursMs = std::numeric_limits<double>::max();
    double rawMs = std::numeric_limits<double>::max();
    // Each round runs raw first, then ours, against the same file.
    for (int round = 0; round < Rounds; ++round) {
        rawMs = std::min(rawMs, double(RawGrouped(path, sql, raw)) / 1e6);
        oursMs = std::min(oursMs, double(Ours(totals)) / 1e6);
    }
    CheckSame(totals, raw, employees);
    std::printf("%d employees x %d months, best of %d rounds; raw runs the grouped sums through sqlite3 "
                "and keeps them, ours also lists every employee with his twelve months and total\n",
                employees, Months, Rounds);
    std::printf("BENCH B2 totals_employees %d\n", employees);
    std::printf("BENCH B2 totals_raw_ms %.1f\n", rawMs);
    std::printf("BENCH B2 totals_ours_ms %.1f\n", oursMs);
    // A value above 1 means the program's path is slower than the raw statement: 30.0 ms against
    // 12.0 ms prints 2.50.
    std::printf("BENCH B2 totals_ratio %.2f\n", oursMs / rawMs);
    return 0;
}
