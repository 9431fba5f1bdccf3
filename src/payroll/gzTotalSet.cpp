/*
 * Shared machinery of the wage totals. TgzCodeSums rolls sums up department code prefixes.
 * TgzTotalSet builds period and department conditions, runs grouped statements and rebuilds its
 * table row by row, rounding sums to cents. SetRowFields must be called before any AppendRow,
 * because AppendRow writes through the stored field pointers.
 */
#include "gzTotalSet.h"

#include "DepartmentSet.h"

#include <cmath>

void TgzCodeSums::Add(const QString& code, int column, double value)
{
    // Codes match by prefix as "like 'code%'" does, at every length.
    for (qsizetype length = 1; length <= code.size(); ++length) {
        // operator[] inserts an empty vector for a new prefix, which is sized to FColumns before
        // the first add.
        std::vector<double>& sums = FSums[code.left(length)];
        if (sums.empty())
            sums.resize(FColumns);
        // column must be less than the count given to the constructor.
        sums[size_t(column)] += value;
    }
}

const std::vector<double>* TgzCodeSums::Of(const QString& code) const
{
    const auto found = FSums.constFind(code);
    return found == FSums.cend() ? nullptr : &found.value();
}

QVariant TgzTotalSet::RoundedValue(double sum)
{
    // NaN or infinity shows as empty.
    if (!std::isfinite(sum))
        return QVariant();
    double cents = sum * 100;
    // Near a half the binary value may lie just below it (2.675 is 2.67499...): decide on the
    // shortest decimal form then, so that halves go away from zero as the sheets round them.
    if (std::abs(std::abs(cents - std::trunc(cents)) - 0.5) < 1e-6)
        cents = QString::number(cents, 'g', 15).toDouble();
    const double rounded = std::round(cents) / 100;
    // A sum such as -0.004 rounds to -0.0, which equals 0, so it shows empty rather than 0.00.
    if (rounded == 0)
        return QVariant();
    return rounded;
}

QString TgzTotalSet::PeriodConditions(const TgzPeriod& period, TDBParameters& params)
{
    QString conditions;
    const auto bound = [&](int value, const char* condition, const char* name) {
        // A zero or negative value leaves that end open and adds no parameter.
        if (value <= 0)
            return;
        conditions += QLatin1String(condition);
        params << DBParam(QLatin1String(name), value);
    };
    bound(period.YearFrom, " and m.YearX>=:YearFrom", "YearFrom");
    bound(period.YearTo, " and m.YearX<=:YearTo", "YearTo");
    bound(period.MonthFrom, " and m.MonthX>=:MonthFrom", "MonthFrom");
    bound(period.MonthTo, " and m.MonthX<=:MonthTo", "MonthTo");
    return conditions;
}

QSqlQuery TgzTotalSet::GroupedRows(const QString& sql, const TDBParameters& params)
{
    return Db().Query(sql, params, true);
}

void TgzTotalSet::LoadRows(TDataSet& rows, const QString& sql, const TDBParameters& params)
{
    QSqlQuery query = GroupedRows(sql, params);
    rows.LoadFromQuery(query);
}

QString TgzTotalSet::DeptCondition(const QString& column, const QString& deptCode, TDBParameters& params)
{
    if (deptCode.isEmpty())
        return QString();
    // The trailing % matches the code and every code that begins with it: "01" matches "01" and
    // "0102".
    params << DBParam(QStringLiteral("DeptCode"), deptCode + QLatin1Char('%'));
    return QStringLiteral(" and %1 in (select Id from department where Code like :DeptCode)").arg(column);
}

void TgzTotalSet::SetRowFields(TField* idFld, TField* nameFld, const QList<TField*>& sumFlds)
{
    FIdFld = idFld;
    FNameFld = nameFld;
    FSumFlds = sumFlds;
}

void TgzTotalSet::AppendRow(const QString& id, const QString& name, const double* sums)
{
    TDataSet& rows = DataSet();
    rows.Append();
    FIdFld->SetAsString(id);
    FNameFld->SetAsString(name);
    // A null sums pointer leaves every figure empty. Otherwise sums needs at least as many entries
    // as FSumFlds.
    for (qsizetype i = 0; sums && i < FSumFlds.size(); ++i) {
        TField* field = FSumFlds[i];
        // An integer field such as a count takes the truncated value without rounding or blanking,
        // so a count of 0 shows 0.
        if (field->DataType() == TFieldType::Integer)
            field->SetAsInteger(qint64(sums[i]));
        else
            field->SetValue(RoundedValue(sums[i]));
    }
    rows.Post();
}

void TgzTotalSet::Rebuild(int count, const std::function<void(int row)>& appendRow)
{
    // CreateDataSet empties the table before any row is appended.
    DataSet().DisableControls();
    CreateDataSet();
    for (int row = 0; row < count; ++row) {
        appendRow(row);
        Progress(count, row + 1);
    }
    DataSet().First();
    DataSet().EnableControls();
}

void TgzTotalSet::RebuildByDepartment(const TgzCodeSums& sums, bool fullNames)
{
    const TDepartmentSet& departments = Departments();
    const TDataSet& list = departments.DataSet();
    const int nameColumn = (fullNames ? departments.PathFld : departments.NameFld)->Index();
    Rebuild(list.RecordCount(), [&](int row) {
        const QString code = list.TextAt(departments.CodeFld->Index(), row);
        // A department with nothing in its branch gets null and so empty figures.
        const std::vector<double>* found = sums.Of(code);
        AppendRow(code, list.TextAt(nameColumn, row), found ? found->data() : nullptr);
    });
}

void TgzTotalSet::RebuildByEmployee(const std::function<const double*(int empId)>& sumsOf,
                                    const QString& deptCode)
{
    TDBParameters params;
    TDataSet employees;
    // The filter uses the employee's current duty department, not the department stored on the
    // sheet rows.
    LoadRows(employees,
             QStringLiteral("select ej.Code, e.Name, e.Id from employee e, empjoin ej where e.Id=ej.EmpId") +
                 DeptCondition(QStringLiteral("ej.DutyDeptId"), deptCode, params) +
                 QStringLiteral(" order by ej.Code"),
             params);
    Rebuild(employees.RecordCount(), [&](int row) {
        // Columns 0 to 2 are code, name and id, in the order selected.
        AppendRow(employees.TextAt(0, row), employees.TextAt(1, row),
                  sumsOf(employees.ValueAt(2, row).toInt()));
    });
}
