/*
 * Builds an in-memory table of per-item wage sums for one account. The constructor adds one float
 * column per numeric item, then Amount and Renchi, and FItemIds keeps the items in that same
 * order. SumList, ReadGrouped and AppendRow all depend on that order matching the sum fields. Each
 * Total method composes a grouped statement over the account's wage table, reads it through
 * ReadGrouped and rebuilds the table through the base set.
 */
#include "gzTotalByItemSet.h"

#include "gzAccountfieldsSet.h"

TgzTotalByItemSet::TgzTotalByItemSet(const RgzAccount& account) : FAccount(account)
{
    ObjectIdFld =
        AddFieldDef(TFieldType::WideText, QStringLiteral("ObjectId"), 50, true, QStringLiteral("编码"));
    ObjectNameFld =
        AddFieldDef(TFieldType::WideText, QStringLiteral("ObjectName"), 150, true, QStringLiteral("项目"));
    TgzAccountfieldsSet items;
    items.OpenForAccount(account.Id);
    const TDataSet& rows = items.DataSet();
    for (int row = 0; row < rows.RecordCount(); ++row) {
        // Items of any other type get no column and no sum.
        if (rows.ValueAt(items.FieldTypeFld->Index(), row).toInt() != TgzAccountfieldsSet::NumberType)
            continue;
        const int id = rows.ValueAt(items.IdFld->Index(), row).toInt();
        FItemIds << id;
        FItemFlds << AddField(TFieldType::Float, QStringLiteral("f%1").arg(id), true,
                              rows.TextAt(items.FieldLabelFld->Index(), row));
    }
    AmountFld = AddField(TFieldType::Float, QStringLiteral("Amount"), true, QStringLiteral("合计"));
    RenchiFld = AddField(TFieldType::Integer, QStringLiteral("Renchi"), true, QStringLiteral("人次"));
    // The sum fields follow the order in which SumList emits its columns: items, gross total,
    // count.
    SetRowFields(ObjectIdFld, ObjectNameFld, FItemFlds + QList<TField*>{AmountFld, RenchiFld});
    CreateDataSet();
}

QString TgzTotalByItemSet::SumList() const
{
    QString sums;
    for (const int id : FItemIds)
        sums += QStringLiteral(", sum(t.f%1) as tf%1").arg(id);
    // For items 3 and 7 this gives ", sum(t.f3) as tf3, sum(t.f7) as tf7, sum(me.MonthTotal) as
    // tMonthTotal, count(*) as Renchi".
    return sums + QStringLiteral(", sum(me.MonthTotal) as tMonthTotal, count(*) as Renchi");
}

void TgzTotalByItemSet::ReadGrouped(const QString& sql, const TDBParameters& params,
                                    const TGroupedRow& row) const
{
    QSqlQuery grouped = GroupedRows(sql, params);
    // This is the items plus the gross total and the count. Column 0 of each result row is the
    // grouping key, so sum c is read from column c+1.
    const int columns = int(FItemIds.size()) + 2;
    TSums sums(static_cast<size_t>(columns));
    while (grouped.next()) {
        for (int c = 0; c < columns; ++c)
            sums[size_t(c)] = grouped.value(c + 1).toDouble();
        // The same vector is overwritten for every row, so a callback that keeps the sums stores a
        // copy.
        row(grouped.value(0), sums);
    }
}

void TgzTotalByItemSet::TotalByDepartment(const TgzPeriod& period)
{
    // Only rows of this account's table: an employee-month of another account has none here.
    TDBParameters params;
    const QString sql =
        QStringLiteral("select d.Code as DeptCode%1 from ((gz_monthemp me inner join %2 t on "
                       "t.MonthempId=me.Id) left join gz_month m on m.Id=me.MonthId) left join "
                       "department d on d.Id=me.EmpDeptId where 1=1")
            .arg(SumList(), FAccount.Acountable) +
        PeriodConditions(period, params) + QStringLiteral(" group by d.Code");
    const int columns = int(FItemIds.size()) + 2;
    TgzCodeSums branches(columns);
    ReadGrouped(sql, params, [&](const QVariant& code, const TSums& sums) {
        // Sheet rows without a department code count for no department row.
        if (code.isNull())
            return;
        for (int c = 0; c < columns; ++c)
            branches.Add(code.toString(), c, sums[size_t(c)]);
    });

    // true names each department by its full path.
    RebuildByDepartment(branches, true);
}

void TgzTotalByItemSet::TotalByEmployee(const TgzPeriod& period, const QString& deptCode)
{
    TDBParameters params;
    const QString sql = QStringLiteral("select me.EmpId%1 from gz_month m, gz_monthemp me, %2 t where "
                                       "m.Id=me.MonthId and me.Id=t.MonthempId")
                            .arg(SumList(), FAccount.Acountable) +
                        PeriodConditions(period, params) + QStringLiteral(" group by me.EmpId");
    QHash<int, TSums> byEmployee;
    ReadGrouped(sql, params,
                [&](const QVariant& empId, const TSums& sums) { byEmployee.insert(empId.toInt(), sums); });
    RebuildByEmployee(
        [&byEmployee](int empId) {
            const auto found = byEmployee.constFind(empId);
            // Employees absent from the result get null and so keep empty figures.
            return found == byEmployee.cend() ? nullptr : found.value().data();
        },
        deptCode);
}

void TgzTotalByItemSet::TotalByEmployType(const TgzPeriod& period, const QString& deptCode)
{
    TDBParameters params;
    const QString sql = QStringLiteral("select me.EmployType%1 from gz_month m, gz_monthemp me, %2 t where "
                                       "m.Id=me.MonthId and me.Id=t.MonthempId")
                            .arg(SumList(), FAccount.Acountable) +
                        PeriodConditions(period, params) +
                        DeptCondition(QStringLiteral("me.EmpDeptId"), deptCode, params) +
                        QStringLiteral(" group by me.EmployType order by me.EmployType");
    QList<QPair<QString, TSums>> types;
    ReadGrouped(sql, params, [&](const QVariant& type, const TSums& sums) {
        types.append({type.toString(), sums});
    });
    Rebuild(int(types.size()), [&types, this](int row) {
        // Each type's row is keyed by its position from 1 and named by the type value itself.
        AppendRow(QString::number(row + 1), types[row].first, types[row].second.data());
    });
}
