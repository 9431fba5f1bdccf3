// B2: a wage sheet of generated employees in one account of 40 items, 30 of them formulas (chains,
// percent, iif, round, max): opening it (load and compute every formula of every row) and saving
// it, against the engine's C interface loading the same rows and writing back the same number of
// values in one transaction, in the same run: sqlite3 on a SQLite file, and libpq on PostgreSQL
// when QHHRM_TEST_PG names a server. Best of a few rounds. Also the cost of recomputing one row
// after an edit, and of putting every employee on an empty sheet at once.
#include "BenchLibpq.h"
#include "EmployeeGenerator.h"
#include "Operator.h"
#include "Schema.h"
#include "TestDatabase.h"
#include "WorkingData.h"
#include "gzAccountSet.h"
#include "gzAccountableSet.h"
#include "gzAccountfieldsSet.h"
#include "gzMonthSet.h"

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

// Inputs plain items plus Formulas formula items make the 40 items of the account. Edits is how
// many edits EditMicroseconds averages over.
constexpr int Rounds = 3;
constexpr int Inputs = 10;
constexpr int Formulas = 30;
constexpr int Edits = 2000;

QString InputName(int i)
{
    return QStringLiteral("输入%1").arg(i);
}

QString FormulaName(int j)
{
    return QStringLiteral("计算%1").arg(j);
}

// Formula j (1-based) reads the one before it, so the items form one chain of dependencies.
QString FormulaText(int j)
{
    // The first formula sums inputs 1 and 2. Every later formula reads the one before it.
    if (j == 1)
        return InputName(1) + u'+' + InputName(2);
    const QString previous = FormulaName(j - 1);
    // The input cycles by j % Inputs + 1. For example, j = 12 reads input 3.
    const QString input = InputName(j % Inputs + 1);
    // j % 5 picks the form. For example, j = 2 gives iif over FormulaName(1) and InputName(3), and
    // j = 6 gives FormulaName(5) times 5%.
    switch (j % 5) {
    case 0:
        return previous + u'+' + input;
    case 1:
        return previous + QStringLiteral("*5%");
    case 2:
        return QStringLiteral("iif(%1>%2, %1-%2, 0)").arg(previous, input);
    case 3:
        return QStringLiteral("round(%1/21.75*%2, 2)").arg(previous, input);
    default:
        // This form also reads the formula two back, never below 1. For example, j = 4 gives
        // max(FormulaName(2), FormulaName(3)) + InputName(5)*10%.
        return QStringLiteral("max(%1, %2) + %3*10%").arg(FormulaName(std::max(1, j - 2)), previous, input);
    }
}

struct TSheet
{
    RgzAccount Account;
    RGzMonth Month;
    int Rows = 0;
    QStringList Columns; // the wage table's item columns in item order
};

// Employees all employed and all in one account; the inputs filled as a month's entries would be.
TSheet Prepare(int employees, const char* prefix)
{
    // The steps run in a set order: employees, JoutId cleared, working data and the sa operator
    // loaded, then the account, its members, its items and the month. The input values are written
    // last because they update the rows CreateMonth adds.
    TEmployeeGenerator(Db()).Generate(employees);
    Db().Execute(QStringLiteral("update employee set JoutId=null"));
    WorkingData().Load();
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    TSheet sheet;
    TgzAccountSet accounts;
    accounts.OpenAll();
    sheet.Account.AcountName = QStringLiteral("全体职员");
    // The statements below read sheet.Account.Id and Acountable after this Apply.
    if (!accounts.Apply(sheet.Account))
        Fail("account not saved");
    // Every employee is put into the account with one insert … select.
    Db().Execute(QStringLiteral("insert into gz_accountemp(EmpId, AccountId) select Id, %1 from employee")
                     .arg(sheet.Account.Id));
    TgzAccountfieldsSet items;
    items.OpenForAccount(sheet.Account.Id);
    for (int i = 0; i < Inputs + Formulas; ++i) {
        RgzAccountfield item;
        item.AcountId = sheet.Account.Id;
        item.TableName = sheet.Account.Acountable;
        // Items 0 to 9 are the inputs. Item i from 10 on is formula i - 9.
        item.FieldLabel = i < Inputs ? InputName(i + 1) : FormulaName(i - Inputs + 1);
        item.FieldFormula = i < Inputs ? QString() : FormulaText(i - Inputs + 1);
        // Only the last item, index 39, is flagged as the total.
        item.IsTotal = i == Inputs + Formulas - 1;
        item.Xiaoshu = 2;
        if (!items.Apply(item))
            Fail("item not saved");
        // FieldName() is read after Apply, so Columns holds the table's item columns in item
        // order.
        sheet.Columns << item.FieldName();
    }
    sheet.Month.YearX = 2024;
    sheet.Month.MonthX = 5;
    TgzMonthCreation creation;
    QElapsedTimer timer;
    timer.start();
    if (!TgzMonthSet::CreateMonth(sheet.Month, &creation))
        Fail("sheet not created");
    // prefix is "" or "pg_", so the two engines print separate keys.
    std::printf("BENCH B2 %screate_ms %.0f\n", prefix, double(timer.nsecsElapsed()) / 1e6);
    // Rows is the number of rows CreateMonth added. Every later read is checked against it.
    sheet.Rows = creation.Added;
    QStringList inputs;
    for (int i = 0; i < Inputs; ++i)
        inputs << sheet.Columns[i] + QStringLiteral("=(Id*%1)").arg(i + 7) + QStringLiteral("%3000+1000");
    // A single update sets all ten inputs, with the assignments joined by commas.
    Db().Execute(QStringLiteral("update %1 set %2").arg(sheet.Account.Acountable, inputs.join(u',')));
    return sheet;
}

struct TOurs
{
    double OpenMs = 0;
    double SaveMs = 0;
    QString Select; // the statement the sheet ran, in the engine's dialect
};

// Opening and saving are timed separately. The rows and any formula failures are checked between
// them, outside both timings. The statement the sheet ran is taken afterwards, so the raw loaders
// run the same query.
TOurs Ours(const TSheet& sheet)
{
    TOurs ours;
    TgzAccountableSet set(sheet.Account);
    QElapsedTimer timer;
    timer.start();
    const int rows = set.OpenSheet(sheet.Month);
    ours.OpenMs = double(timer.nsecsElapsed()) / 1e6;
    if (rows != sheet.Rows)
        Fail("OpenSheet read " + std::to_string(rows) + " rows");
    if (set.HasFailures())
        Fail(set.FailureMessage().toStdString());
    timer.restart();
    if (!set.SaveAll())
        Fail("SaveAll refused");
    ours.SaveMs = double(timer.nsecsElapsed()) / 1e6;
    ours.Select = Db().Translate(set.SqlText());
    return ours;
}

// Microseconds to recompute one row after an entry changed: edit, write the entry, post.
double EditMicroseconds(const TSheet& sheet)
{
    // The sheet is opened before the timer starts, so only the edit, write and post loop is
    // measured.
    TgzAccountableSet set(sheet.Account);
    set.OpenSheet(sheet.Month);
    TDataSet& rows = set.DataSet();
    // Every edit writes the set's data field 0.
    TField* entry = set.DataField(0);
    QElapsedTimer timer;
    timer.start();
    for (int edit = 0; edit < Edits; ++edit) {
        // Records are 1-based and cycle. With 10,000 rows, edit 1999 goes to record 2000; with
        // fewer rows the edits wrap around.
        rows.SetRecNo(edit % rows.RecordCount() + 1);
        rows.Edit();
        entry->SetAsFloat(1000 + edit);
        rows.Post();
    }
    // Nanoseconds divided by 1e3 give microseconds, then divided by Edits give a per-edit figure.
    return double(timer.nsecsElapsed()) / 1e3 / Edits;
}

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        Fail(sqlite3_errmsg(db));
}

// The same sheet statement read through sqlite3, then one value per item, the total and the
// payment of every row written back with two prepared updates in one transaction.
qint64 RawSqlite(const QString& path, const TSheet& sheet, const QByteArray& select)
{
    QElapsedTimer timer;
    timer.start();
    // SQLite leaves foreign key enforcement off on each new connection, so it is switched on here.
    sqlite3* db = OpenSqlite(path, SQLITE_OPEN_READWRITE);
    Check(sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* query = PrepareSqlite(db, select);
    const int columns = sqlite3_column_count(query);
    TRawColumns kept(columns);
    std::vector<sqlite3_int64> rowIds;
    std::vector<sqlite3_int64> monthempIds;
    int idColumn = -1;
    int monthempColumn = -1;
    for (int c = 0; c < columns; ++c) {
        // Columns are found by name. Id keeps its first match, because the select may return more
        // than one Id column. MonthempId keeps its last match.
        const std::string name = sqlite3_column_name(query, c);
        if (name == "Id" && idColumn < 0)
            idColumn = c;
        if (name == "MonthempId")
            monthempColumn = c;
    }
    int rows = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        kept.Keep(query);
        rowIds.push_back(sqlite3_column_int64(query, idColumn));
        monthempIds.push_back(sqlite3_column_int64(query, monthempColumn));
        ++rows;
    }
    sqlite3_finalize(query);
    if (rows != sheet.Rows)
        Fail("sqlite3 read " + std::to_string(rows) + " rows");

    std::string assignments;
    for (const QString& column : sheet.Columns)
        assignments += (assignments.empty() ? "" : ", ") + column.toStdString() + "=?";
    const std::string items =
        "update " + sheet.Account.Acountable.toStdString() + " set " + assignments + " where Id=?";
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* totals = nullptr;
    // Both statements are prepared inside the single transaction committed after the loop.
    Check(sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), db);
    Check(sqlite3_prepare_v2(db, items.c_str(), -1, &update, nullptr), db);
    Check(sqlite3_prepare_v2(db, "update gz_monthemp set MonthTotal=?, MonthPayment=? where Id=?", -1,
                             &totals, nullptr),
          db);
    const int values = int(sheet.Columns.size());
    for (int r = 0; r < rows; ++r) {
        for (int v = 0; v < values; ++v)
            sqlite3_bind_double(update, v + 1, r * 0.5 + v);
        sqlite3_bind_int64(update, values + 1, rowIds[size_t(r)]);
        Check(sqlite3_step(update), db);
        sqlite3_reset(update);
        // MonthTotal gets r * 1.5, and MonthPayment is bound NULL.
        sqlite3_bind_double(totals, 1, r * 1.5);
        sqlite3_bind_null(totals, 2);
        sqlite3_bind_int64(totals, 3, monthempIds[size_t(r)]);
        Check(sqlite3_step(totals), db);
        sqlite3_reset(totals);
    }
    sqlite3_finalize(update);
    sqlite3_finalize(totals);
    Check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    return timer.nsecsElapsed();
}

void CheckPg(PGresult* result, PGconn* connection, ExecStatusType expected)
{
    if (PQresultStatus(result) != expected)
        Fail(PQerrorMessage(connection));
    // The result is cleared only on the matching status, since Fail ends the process otherwise.
    PQclear(result);
}

qint64 RawPostgres(const QByteArray& conninfo, const TSheet& sheet, const QByteArray& select)
{
    QElapsedTimer timer;
    timer.start();
    PGconn* connection = ConnectLibpq(conninfo);
    PGresult* result = PQexec(connection, select.constData());
    const auto kept = KeepLibpq(connection, result);
    const int rows = PQntuples(result);
    // The names are lower case, as PostgreSQL returns unquoted identifiers. kept is a local value,
    // so these references stay valid after PQclear.
    const std::vector<std::string>& rowIds = kept[size_t(PQfnumber(result, "id"))];
    const std::vector<std::string>& monthempIds = kept[size_t(PQfnumber(result, "monthempid"))];
    PQclear(result);
    if (rows != sheet.Rows)
        Fail("libpq read " + std::to_string(rows) + " rows");

    const int values = int(sheet.Columns.size());
    std::string assignments;
    for (int v = 0; v < values; ++v)
        assignments += (v ? ", " : "") + sheet.Columns[v].toStdString() + "=$" + std::to_string(v + 1);
    const std::string items = "update " + sheet.Account.Acountable.toStdString() + " set " + assignments +
                              " where Id=$" + std::to_string(values + 1);
    CheckPg(PQexec(connection, "begin"), connection, PGRES_COMMAND_OK);
    // With nullptr parameter types, the server infers each type from the statement.
    CheckPg(PQprepare(connection, "items", items.c_str(), values + 1, nullptr), connection, PGRES_COMMAND_OK);
    CheckPg(PQprepare(connection, "totals",
                      "update gz_monthemp set MonthTotal=$1, MonthPayment=$2 where Id=$3", 3, nullptr),
            connection, PGRES_COMMAND_OK);
    // texts holds the strings alive while params points at them. The last slot is filled with the
    // row Id each row.
    std::vector<std::string> texts(size_t(values) + 1);
    std::vector<const char*> params(size_t(values) + 1);
    for (int r = 0; r < rows; ++r) {
        for (int v = 0; v < values; ++v) {
            // std::to_string prints six decimals, so 2.5 is sent as "2.500000".
            texts[size_t(v)] = std::to_string(r * 0.5 + v);
            params[size_t(v)] = texts[size_t(v)].c_str();
        }
        params[size_t(values)] = rowIds[size_t(r)].c_str();
        CheckPg(PQexecPrepared(connection, "items", values + 1, params.data(), nullptr, nullptr, 0),
                connection, PGRES_COMMAND_OK);
        const std::string total = std::to_string(r * 1.5);
        // In libpq, a null parameter pointer sends SQL NULL, here for MonthPayment.
        const char* totalParams[3] = {total.c_str(), nullptr, monthempIds[size_t(r)].c_str()};
        CheckPg(PQexecPrepared(connection, "totals", 3, totalParams, nullptr, nullptr, 0), connection,
                PGRES_COMMAND_OK);
    }
    CheckPg(PQexec(connection, "commit"), connection, PGRES_COMMAND_OK);
    PQfinish(connection);
    return timer.nsecsElapsed();
}

// Every employee put on an empty sheet of the next month in one go, as the add dialog does.
double AddMilliseconds(const TSheet& sheet)
{
    // The next month's row is inserted directly with Id set to the current maximum + 1. Month 5
    // becomes 6, so the year needs no carry.
    RGzMonth next = sheet.Month;
    next.MonthX += 1;
    next.Id = Db().ScalarValue(QStringLiteral("select max(Id) from gz_month")).toInt() + 1;
    Db().ExecSql(QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked, Billman)values(:Id, :YearX, "
                                ":MonthX, :Locked, :Billman)"),
                 {DBParam(QStringLiteral("Id"), next.Id), DBParam(QStringLiteral("YearX"), next.YearX),
                  DBParam(QStringLiteral("MonthX"), next.MonthX), DBParam(QStringLiteral("Locked"), false),
                  DBParam(QStringLiteral("Billman"), QStringLiteral("sa"))});
    QList<REmployee> employees;
    QSqlQuery query = Db().Query(QStringLiteral("select Id, Name from employee order by Id"));
    while (query.next()) {
        REmployee employee;
        employee.Id = query.value(0).toInt();
        employee.Name = query.value(1).toString();
        employees << employee;
    }
    TgzAccountableSet set(sheet.Account);
    // The new month's empty sheet is opened before the timer starts, so only AddEmployees is
    // measured.
    set.OpenSheet(next);
    QElapsedTimer timer;
    timer.start();
    const int added = set.AddEmployees(next, employees);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Every employee read must have been added, or the run fails.
    if (added != employees.size())
        Fail("AddEmployees added " + std::to_string(added) + " rows");
    return ms;
}

struct TFigures
{
    // Each figure starts at the largest double so the first round's std::min takes its own value.
    double Raw = std::numeric_limits<double>::max();
    double Open = std::numeric_limits<double>::max();
    double Save = std::numeric_limits<double>::max();
    double Ours = std::numeric_limits<double>::max();
};

// Each round runs Ours first, then the raw loader with the statement Ours just ran. This keeps
// both on the same rows and the same query.
TFigures Measure(const TSheet& sheet, const std::function<qint64(const QByteArray&)>& raw)
{
    TFigures figures;
    for (int round = 0; round < Rounds; ++round) {
        const TOurs ours = Ours(sheet);
        figures.Open = std::min(figures.Open, ours.OpenMs);
        figures.Save = std::min(figures.Save, ours.SaveMs);
        // Ours is the best per-round sum of open and save, not the sum of the separate bests.
        figures.Ours = std::min(figures.Ours, ours.OpenMs + ours.SaveMs);
        figures.Raw = std::min(figures.Raw, double(raw(ours.Select.toUtf8())) / 1e6);
    }
    return figures;
}

void Print(const TFigures& f, const char* prefix)
{
    std::printf("BENCH B2 %sraw_ms %.1f\n", prefix, f.Raw);
    std::printf("BENCH B2 %sopen_ms %.1f\n", prefix, f.Open);
    std::printf("BENCH B2 %ssave_ms %.1f\n", prefix, f.Save);
    // The ratio is ours over raw: for example, 900 ms against 300 ms prints 3.00.
    std::printf("BENCH B2 %sratio %.2f\n", prefix, f.Ours / f.Raw);
}

void RunSqlite(int employees)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b2.db"));
    if (!Db().Connect(TConnectionInfo::ForSqlite(path, true)))
        Fail("cannot create the SQLite file");
    // The schema must exist before Prepare generates employees and creates the account.
    TSchema::EnsureSchema(Db());
    const TSheet sheet = Prepare(employees, "");
    const TFigures figures =
        Measure(sheet, [&](const QByteArray& select) { return RawSqlite(path, sheet, select); });
    // Edit and add run after Measure on the same data. Add uses the next month, so the measured
    // sheet is not touched.
    std::printf("BENCH B2 edit_us %.1f\n", EditMicroseconds(sheet));
    std::printf("BENCH B2 add_ms %.0f\n", AddMilliseconds(sheet));
    // The connection is dropped before the function ends and the temporary directory holding b2.db
    // is removed.
    Db().SetConnected(false);
    Print(figures, "");
}

void RunPostgres(int employees)
{
    // The engine variable is set before TSchemaTestDatabase is constructed.
    qputenv("QHHRM_TEST_ENGINE", "pg");
    TSchemaTestDatabase database;
    const TSheet sheet = Prepare(employees, "pg_");
    const QByteArray conninfo = LibpqConninfo(database.Schema());
    const TFigures figures =
        Measure(sheet, [&](const QByteArray& select) { return RawPostgres(conninfo, sheet, select); });
    std::printf("BENCH B2 pg_edit_us %.1f\n", EditMicroseconds(sheet));
    std::printf("BENCH B2 pg_add_ms %.0f\n", AddMilliseconds(sheet));
    Print(figures, "pg_");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The employee count comes from the first argument, default 10000. atoi gives 0 for text that
    // is not a number.
    const int employees = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::printf("%d employees in one account of %d items, %d of them formulas; best of %d rounds; raw reads "
                "the same rows and writes back as many values in one transaction\n",
                employees, Inputs + Formulas, Formulas, Rounds);
    std::printf("BENCH B2 employees %d\n", employees);
    // An EDatabaseError thrown by any step is reported through Fail.
    try {
        RunSqlite(employees);
        // The PostgreSQL run only happens when QHHRM_TEST_PG is set.
        if (!qEnvironmentVariableIsEmpty("QHHRM_TEST_PG"))
            RunPostgres(employees);
    } catch (const EDatabaseError& e) {
        Fail(e.Message().toStdString());
    }
    return 0;
}
