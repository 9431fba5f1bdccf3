// B3: 10,000 employees with 40 mapped columns imported from an .xlsx through the employee importer
// (read, map, check, store), against reading the same workbook with the same reader and inserting
// the same rows with statements prepared once, in one transaction, in the same run (SQLite). Each
// side stores into a fresh database; best of a few rounds.
#include "DepartmentSet.h"
#include "EmployeeImporter.h"
#include "ExcelTable.h"
#include "IdentityNumber.h"
#include "KeyValue2.h"
#include "Schema.h"
#include "WorkingData.h"
#include "XlsxWorkbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr int Rounds = 3;
constexpr int CustomColumns = 6;
// Department Ids run from 1 to 20, and generated employees are spread over them by i %
// DepartmentCount.
constexpr int DepartmentCount = 20;

[[noreturn]] void Fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
}

QString DepartmentName(int i)
{
    return QStringLiteral("部门%1").arg(i + 1);
}

// A fresh database with departments and six named custom fields, so that 40 fields are targets.
void FreshDatabase(const QString& path)
{
    // The old file is removed, so each side of every round stores into an empty database.
    QFile::remove(path);
    if (!Db().Connect(TConnectionInfo::ForSqlite(path, true)))
        Fail(QStringLiteral("cannot create %1").arg(path));
    TSchema::EnsureSchema(Db());
    Db().BeginTrans();
    // All department inserts share one transaction; Code is two zero-padded digits, 01 for Id 1 up
    // to 20 for Id 20.
    for (int i = 0; i < DepartmentCount; ++i)
        Db().Execute(
            QStringLiteral("insert into department(Id, Code, Name) values (:Id, :Code, :Name)"),
            {DBParam(QStringLiteral("Id"), i + 1),
             DBParam(QStringLiteral("Code"), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))),
             DBParam(QStringLiteral("Name"), DepartmentName(i))});
    Db().CommitTrans();
    // Departments, key values and working data are loaded after the inserts, so they come from
    // this database; the six labels are set after that.
    Departments().Reload();
    KeyValues().Load();
    WorkingData().Load();
    for (int i = 0; i < CustomColumns; ++i)
        WorkingData().SetLabel(101 + i, QStringLiteral("自定义%1").arg(i + 1));
}

// The value a generated employee has for a field, by the field's type.
void WriteCell(TXlsxWorkbook& book, TEmployeeSet& s, const TField* f, int row, int column, int i)
{
    // The birthday is i * 37 % 14000 days after 1960-01-01: employee 400 gives 800 days, which is
    // 1962-03-11.
    const QDate birthday = QDate(1960, 1, 1).addDays((i * 37) % 14000);
    // Known fields are matched by pointer first, and any other field falls back to a value by data
    // type. The identity number reuses the birthday, and its third argument 2 * (i % 500) + 1 - i
    // % 2 is odd for even i and even for odd i: 9 for i = 4, 6 for i = 3.
    if (f == s.NameFld)
        book.SetText(row, column, QStringLiteral("职员%1").arg(i));
    else if (f == s.SexFld)
        book.SetText(row, column, i % 2 ? QStringLiteral("男") : QStringLiteral("女"));
    else if (f == s.IdCodeFld)
        book.SetText(row, column,
                     TIdentityNumber::Compose(QStringLiteral("110105"), birthday, 2 * (i % 500) + 1 - i % 2));
    else if (f == s.BirthdayFld)
        book.SetDate(row, column, QDateTime(birthday, QTime(0, 0)));
    else if (f == s.DutyDeptNameFld)
        book.SetText(row, column, DepartmentName(i % DepartmentCount));
    else if (f == s.CodeFld)
        book.SetText(row, column, QStringLiteral("QH%1").arg(i, 6, 10, QLatin1Char('0')));
    else if (f->DataType() == TFieldType::DateTime)
        book.SetDate(row, column, QDateTime(QDate(2000, 1, 1).addDays(i % 5000), QTime(0, 0)));
    else if (f->DataType() == TFieldType::Integer)
        book.SetNumber(row, column, 150 + i % 40);
    else
        book.SetText(row, column, QStringLiteral("%1%2").arg(f->DisplayLabel().left(2)).arg(i % 97));
}

int WriteWorkbook(const QString& path, int employees)
{
    TEmployeeImporter importer;
    // This list fixes the workbook's column order, and Raw indexes the read table by position in
    // its own copy of this same list.
    const QList<TField*> fields = importer.TargetFields();
    TXlsxWorkbook book(path);
    book.AddSheet(QStringLiteral("职员"));
    for (int c = 0; c < fields.size(); ++c)
        book.SetText(0, c, fields[c]->DisplayLabel());
    for (int i = 0; i < employees; ++i) {
        for (int c = 0; c < fields.size(); ++c)
            WriteCell(book, importer.Set(), fields[c], i + 1, c, i);
    }
    book.Close();
    // The number of target fields, printed as the mapped columns.
    return int(fields.size());
}

void ReadSheet(TExcelTable& sheet, const QString& workbook)
{
    if (!sheet.Open(workbook))
        Fail(QStringLiteral("cannot open the workbook"));
    // Only the first sheet is read.
    sheet.SelectSheet(sheet.SheetNames().first());
}

qint64 Ours(const QString& workbook, int employees)
{
    QElapsedTimer timer;
    // Timing covers reading the workbook, filling, checking and committing; the record count is
    // compared afterwards.
    timer.start();
    TExcelTable sheet;
    ReadSheet(sheet, workbook);
    TEmployeeImporter importer;
    importer.Fill(sheet, importer.AutoMapping(sheet.ColumnNames()));
    importer.Check();
    // Any row with errors ends the run, showing the first issue's text.
    if (importer.ErrorRowCount() > 0)
        Fail(QStringLiteral("rows with errors: %1").arg(importer.AllIssues().first().Issue.Text));
    if (!importer.Commit())
        Fail(QStringLiteral("the commit failed"));
    const qint64 elapsed = timer.nsecsElapsed();
    if (importer.Rows().RecordCount() != employees)
        Fail(QStringLiteral("%1 rows imported").arg(importer.Rows().RecordCount()));
    return elapsed;
}

// The same rows into the same columns: each sheet text bound as it is, the department by a lookup.
qint64 Raw(const QString& workbook, int employees)
{
    QElapsedTimer timer;
    timer.start();
    TExcelTable sheet;
    ReadSheet(sheet, workbook);
    const TDataSet& table = sheet.Table();
    TEmployeeImporter columns;
    TEmployeeSet& s = columns.Set();
    const QList<TField*> fields = columns.TargetFields();
    // Fields stored in empjoin or emptrials instead of employee; every other target field goes
    // into the employee insert.
    const QStringList employeeOnly = {"ComeFrom", "Code",   "DutyDeptName", "DutyName", "Joindate",
                                      "TestDate", "BankId", "YangBaoId",    "YiBaoId",  "EmployType"};
    QList<int> employeeColumns;
    QStringList names;
    for (int c = 0; c < fields.size(); ++c) {
        if (!employeeOnly.contains(fields[c]->FieldName())) {
            employeeColumns << c;
            names << fields[c]->FieldName();
        }
    }
    // A field's position in fields, used as the read table's column index; -1 if the field is
    // absent.
    const auto column = [&](const TField* f) { return int(fields.indexOf(const_cast<TField*>(f))); };
    QHash<QString, int> departments;
    for (int i = 0; i < DepartmentCount; ++i)
        departments.insert(DepartmentName(i), i + 1);
    TDatabase& db = Db();
    db.BeginTrans();
    QSqlQuery employee(db.Handle());
    QSqlQuery empjoin(db.Handle());
    QSqlQuery trial(db.Handle());
    // One mark per remaining field plus one for Id: with 30 remaining names, repeated gives 31
    // "?," and chopped drops the trailing comma.
    const QString marks = QString(QStringLiteral("?,")).repeated(names.size() + 1).chopped(1);
    employee.prepare(QStringLiteral("insert into employee(Id,%1) values (%2)").arg(names.join(u','), marks));
    // Ten columns: EmpId, then nine values bound below in the same order, with the department name
    // bound as its Id.
    empjoin.prepare(QStringLiteral("insert into empjoin(EmpId,Code,DutyDeptId,DutyName,JoinDate,ComeFrom,"
                                   "EmployType,BankId,YangBaoId,YiBaoId) values (?,?,?,?,?,?,?,?,?,?)"));
    trial.prepare(QStringLiteral("insert into emptrials(EmpId,TestDate) values (?,?)"));
    for (int r = 0; r < table.RecordCount(); ++r) {
        const int id = r + 1;
        employee.addBindValue(id);
        for (const int c : employeeColumns)
            employee.addBindValue(table.TextAt(c, r));
        empjoin.addBindValue(id);
        for (const TField* f : {s.CodeFld, s.DutyDeptNameFld, s.DutyNameFld, s.JoindateFld, s.ComeFromFld,
                                s.EmployTypeFld, s.BankIdFld, s.YangBaoIdFld, s.YiBaoIdFld}) {
            const QString text = table.TextAt(column(f), r);
            empjoin.addBindValue(f == s.DutyDeptNameFld ? QVariant(departments.value(text)) : QVariant(text));
        }
        trial.addBindValue(id);
        trial.addBindValue(table.TextAt(column(s.TestDateFld), r));
        // Any failed insert ends the run with all three last errors joined.
        if (!employee.exec() || !empjoin.exec() || !trial.exec())
            Fail(employee.lastError().text() + empjoin.lastError().text() + trial.lastError().text());
    }
    // A single commit covers all rows, and timing stops after it.
    db.CommitTrans();
    const qint64 elapsed = timer.nsecsElapsed();
    if (table.RecordCount() != employees)
        Fail(QStringLiteral("%1 rows read").arg(table.RecordCount()));
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Defaults to 10000; atoi gives 0 for a non-numeric argument.
    const int employees = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("b3.db"));
    const QString workbook = dir.filePath(QStringLiteral("b3.xlsx"));
    // The database and its loaded data are set up before WriteWorkbook, which builds a
    // TEmployeeImporter to take the target fields.
    FreshDatabase(database);
    const int columns = WriteWorkbook(workbook, employees);
    std::printf("%d employees with %d mapped columns from one .xlsx, best of %d rounds; raw reads the same "
                "workbook and inserts the same rows with prepared statements in one transaction\n",
                employees, columns, Rounds);
    double ours = std::numeric_limits<double>::max();
    double raw = std::numeric_limits<double>::max();
    for (int round = 0; round < Rounds; ++round) {
        // Each side gets a fresh database, so neither inserts over the other's rows and Ids start
        // at 1 both times.
        FreshDatabase(database);
        raw = std::min(raw, double(Raw(workbook, employees)) / 1e6);
        FreshDatabase(database);
        ours = std::min(ours, double(Ours(workbook, employees)) / 1e6);
    }
    std::printf("BENCH B3 columns %d\n", columns);
    std::printf("BENCH B3 raw_ms %.0f\n", raw);
    std::printf("BENCH B3 ms %.0f\n", ours);
    std::printf("BENCH B3 ratio %.2f\n", ours / raw);
    return 0;
}
