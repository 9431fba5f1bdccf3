/*
 * Builds an in-memory table of gross monthly totals, with one column per calendar month and one
 * for the whole range. Each Total method runs a statement grouped by month over a year range. It
 * accumulates the rows into thirteen-slot sums, through AddMonth or TgzCodeSums. It then hands
 * them to the base set's rebuild helpers, which append one row per employee, department or
 * account.
 */
#include "gzTotalByMonthSet.h"

#include "gzAccountSet.h"

namespace {

constexpr int Months = 12;

// Adds one grouped row (month and sum) into the twelve months and the whole.
void AddMonth(TgzTotalByMonthSet::TMonthSums& sums, const QVariant& month, double total)
{
    const int m = month.toInt();
    // A month outside 1 to 12, including a null that toInt turns into 0, counts only in the whole,
    // slot 12.
    if (m >= 1 && m <= Months)
        sums[size_t(m - 1)] += total;
    sums[Months] += total;
}

} // namespace

TgzTotalByMonthSet::TgzTotalByMonthSet()
{
    // The names become the field names and the labels their captions, with index 0 for January.
    static const char* const names[Months] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const labels[Months] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                               "七月", "八月", "九月", "十月", "十一月", "十二月"};
    ItemIdFld =
        AddFieldDef(TFieldType::WideText, QStringLiteral("ItemId"), 50, false, QStringLiteral("项目编码"));
    ItemNameFld =
        AddFieldDef(TFieldType::WideText, QStringLiteral("ItemName"), 100, true, QStringLiteral("项目名称"));
    for (int m = 0; m < Months; ++m)
        MonthFlds[size_t(m)] =
            AddField(TFieldType::Float, QLatin1String(names[m]), true, QString::fromUtf8(labels[m]));
    TotFld = AddField(TFieldType::Float, QStringLiteral("Tot"), true, QStringLiteral("合计"));
    // The twelve month fields come first, then Tot, matching the slot order of TMonthSums.
    QList<TField*> sumFlds(MonthFlds.cbegin(), MonthFlds.cend());
    sumFlds << TotFld;
    SetRowFields(ItemIdFld, ItemNameFld, sumFlds);
    CreateDataSet();
}

QString TgzTotalByMonthSet::YearConditions(int firstYear, int lastYear, TDBParameters& params)
{
    // The months stay 0, so only years bound the rows. For example, 2020 to 2022 adds every March
    // of the three years into the one Mar column.
    return PeriodConditions({firstYear, 0, lastYear, 0}, params);
}

void TgzTotalByMonthSet::TotalByEmployee(int firstYear, int lastYear)
{
    TDBParameters params;
    QSqlQuery grouped = GroupedRows(
        QStringLiteral(
            "select me.EmpId, m.MonthX, sum(me.MonthTotal) as Total from gz_monthemp me, gz_month m "
            "where me.MonthId=m.Id") +
            YearConditions(firstYear, lastYear, params) + QStringLiteral(" group by me.EmpId, m.MonthX"),
        params);
    QHash<int, TMonthSums> sums;
    while (grouped.next()) {
        // Rows come per employee and month, so an employee's sums are created on his first row and
        // filled by the rest.
        auto found = sums.find(grouped.value(0).toInt());
        if (found == sums.end())
            found = sums.insert(grouped.value(0).toInt(), TMonthSums{});
        AddMonth(found.value(), grouped.value(1), grouped.value(2).toDouble());
    }
    RebuildByEmployee(
        [&sums](int empId) {
            const auto found = sums.constFind(empId);
            return found == sums.cend() ? nullptr : found.value().data();
        },
        QString());
}

void TgzTotalByMonthSet::TotalByDepartment(int firstYear, int lastYear)
{
    TDBParameters params;
    QSqlQuery grouped = GroupedRows(
        QStringLiteral(
            "select d.Code as DeptCode, m.MonthX, sum(me.MonthTotal) as Total from ((gz_monthemp me "
            "left join gz_month m on me.MonthId=m.Id) left join department d on d.Id=me.EmpDeptId) "
            "where 1=1") +
            YearConditions(firstYear, lastYear, params) + QStringLiteral(" group by d.Code, m.MonthX"),
        params);
    TgzCodeSums sums(Months + 1);
    while (grouped.next()) {
        // Rows without a department code are dropped, since they match no department row.
        if (grouped.value(0).isNull())
            continue;
        const QString code = grouped.value(0).toString();
        const int month = grouped.value(1).toInt();
        const double total = grouped.value(2).toDouble();
        if (month >= 1 && month <= Months)
            sums.Add(code, month - 1, total);
        // Column 12 holds the whole. For example, code "0102", month 3 and 500 add 500 to columns
        // 2 and 12 of "0", "01", "010" and "0102".
        sums.Add(code, Months, total);
    }
    // false names each department by its own name rather than its path.
    RebuildByDepartment(sums, false);
}

void TgzTotalByMonthSet::TotalByAccount(int firstYear, int lastYear)
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    accounts.DataSet().SetSort(QStringLiteral("Id"));
    const RgzAccounts list = accounts.Accounts();
    // One grouped statement runs per account, each joined to that account's wage table. An
    // employee-month therefore counts only for accounts whose table has a row for it.
    Rebuild(int(list.size()), [&](int row) {
        const RgzAccount& account = list[row];
        TDBParameters params;
        // The table name comes from gz_account, never from the user.
        QSqlQuery grouped = GroupedRows(
            QStringLiteral(
                "select m.MonthX, sum(me.MonthTotal) as Total from gz_monthemp me, gz_month m, %1 t "
                "where me.MonthId=m.Id and me.Id=t.MonthempId")
                    .arg(account.Acountable) +
                YearConditions(firstYear, lastYear, params) + QStringLiteral(" group by m.MonthX"),
            params);
        // Zero-initialised, so months without rows stay 0 and show empty.
        TMonthSums sums{};
        while (grouped.next())
            AddMonth(sums, grouped.value(0), grouped.value(1).toDouble());
        AppendRow(QString::number(account.Id), account.AcountName, sums.data());
    });
}
