/*
 * Builds the piece-work month grid: a dataset with one row per employee, a float field per day of
 * the month and a total. Load reads every amount of the month in one grouped statement through
 * ReadAmounts. It then walks the department's employees and fills each row from that map, so
 * employees without amounts still get a row with a zero total. DayOfField and DateOfDay translate
 * between the D fields and dates of the loaded month, and the public field pointers let a layout
 * build its columns from the grid.
 */
#include "jjDaily.h"

#include "Database.h"
#include "WorkingData.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <array>

namespace {

constexpr int CodeLabel = 125;

using TMonthAmounts = std::array<double, TjjDaily::MaxDays>;

// Each employee's amount per day of the month, from one grouped statement.
QHash<int, TMonthAmounts> ReadAmounts(const QDate& first)
{
    // The range runs from the first of the month up to, but not including, the first of the next,
    // so every time on the last day is counted. Each amount is the sum of quantity times price per
    // employee and day.
    QSqlQuery query = Db().Query(
        QStringLiteral("select EmpId, day(BizDate), sum(BizQty*Price) from gz_jijians where "
                       "BizDate>=:Date1 and BizDate<:Date2 group by EmpId, day(BizDate)"),
        {DBParam(QStringLiteral("Date1"), first), DBParam(QStringLiteral("Date2"), first.addMonths(1))});
    QHash<int, TMonthAmounts> amounts;
    while (query.next()) {
        const int day = query.value(1).toInt();
        // Days outside 1 to 31 are skipped to keep the array index in range. If more than one row
        // arrives for the same employee and day, += still adds them.
        if (day < 1 || day > TjjDaily::MaxDays)
            continue;
        // An employee's array is created zeroed the first time the employee appears, so days
        // without rows read 0.
        auto found = amounts.find(query.value(0).toInt());
        if (found == amounts.end())
            found = amounts.insert(query.value(0).toInt(), TMonthAmounts{});
        (*found)[size_t(day - 1)] += query.value(2).toDouble();
    }
    return amounts;
}

} // namespace

TjjDaily::TjjDaily()
{
    EmpIdFld = AddField(TFieldType::Integer, QStringLiteral("EmpId"), false);
    EmpCodeFld = AddFieldDef(TFieldType::WideText, QStringLiteral("EmpCode"), 30);
    EmpNameFld =
        AddFieldDef(TFieldType::WideText, QStringLiteral("EmpName"), 30, true, QStringLiteral("姓名"));
    // D1 to D31 all exist whatever the month. DayOfField relies on these names.
    for (int day = 1; day <= MaxDays; ++day)
        DayFlds[day - 1] = AddField(TFieldType::Float, QStringLiteral("D%1").arg(day), true,
                                    QStringLiteral("%1日").arg(day));
    TotalFld = AddField(TFieldType::Float, QStringLiteral("Total"), true, QStringLiteral("合计"));
    ApplyLabels();
    CreateDataSet();
}

void TjjDaily::ApplyLabels()
{
    EmpCodeFld->SetDisplayLabel(WorkingData().Caption(CodeLabel));
}

int TjjDaily::DayOfField(const TField& field)
{
    const QString& name = field.FieldName();
    if (!name.startsWith(u'D'))
        return 0;
    bool number = false;
    const int day = name.mid(1).toInt(&number);
    // For example, D15 gives 15, while Total, DeptId or D32 give 0.
    return number && day >= 1 && day <= MaxDays ? day : 0;
}

QDate TjjDaily::DateOfDay(int day) const
{
    const QDate first(FYear, FMonth, 1);
    // For example, day 30 of a February gives an invalid date. So does any day before Load has set
    // a valid year and month.
    return first.isValid() && day >= 1 && day <= first.daysInMonth() ? QDate(FYear, FMonth, day) : QDate();
}

void TjjDaily::Load(int year, int month, const QString& deptCode)
{
    FYear = year;
    FMonth = month;
    const QDate first(year, month, 1);
    const QHash<int, TMonthAmounts> amounts = ReadAmounts(first);
    QSqlQuery employees = Db().Query(
        QStringLiteral(
            "select e.Id, j.Code, e.Name from ((employee e left join empjoin j on e.Id=j.EmpId) "
            "left join department d on d.Id=j.DutyDeptId) where d.Code like :DeptCode order by e.Id"),
        {DBParam(QStringLiteral("DeptCode"), deptCode + u'%')});
    TDataSet& rows = DataSet();
    TControlsDisabled quiet(rows);
    rows.EmptyDataSet();
    // Only the month's own days are written; for a 30-day month D31 stays empty.
    const int days = first.daysInMonth();
    while (employees.next()) {
        const int empId = employees.value(0).toInt();
        rows.Append();
        EmpIdFld->SetAsInteger(empId);
        EmpCodeFld->SetAsString(employees.value(1).toString());
        EmpNameFld->SetAsString(employees.value(2).toString());
        const auto found = amounts.constFind(empId);
        double total = 0;
        // The found check sits in the loop condition. An employee without amounts therefore skips
        // every day and posts a total of 0.
        for (int day = 1; found != amounts.constEnd() && day <= days; ++day) {
            const double amount = (*found)[size_t(day - 1)];
            // Zero days are not written, so the grid shows only days with earnings.
            if (amount != 0)
                DayFlds[day - 1]->SetAsFloat(amount);
            total += amount;
        }
        TotalFld->SetAsFloat(total);
        rows.Post();
    }
    // The cursor returns to the first employee once every row is filled.
    rows.First();
}

RJjEmp TjjDaily::CurrentEmployee() const
{
    RJjEmp employee;
    // Reads the current row, so the cursor position decides which employee is returned.
    employee.EmpId = EmpIdFld->AsInteger();
    employee.EmpName = EmpNameFld->AsString();
    return employee;
}
