#include "gzTotalByItemSet.h"

#include "DepartmentSet.h"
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
        if (rows.ValueAt(items.FieldTypeFld->Index(), row).toInt() != TgzAccountfieldsSet::NumberType)
            continue;
        const int id = rows.ValueAt(items.IdFld->Index(), row).toInt();
        FItemIds << id;
        FItemFlds << AddField(TFieldType::Float, QStringLiteral("f%1").arg(id), true,
                              rows.TextAt(items.FieldLabelFld->Index(), row));
    }
    AmountFld = AddField(TFieldType::Float, QStringLiteral("Amount"), true, QStringLiteral("合计"));
    RenchiFld = AddField(TFieldType::Integer, QStringLiteral("Renchi"), true, QStringLiteral("人次"));
    CreateDataSet();
}

QString TgzTotalByItemSet::SumList() const
{
    QString sums;
    for (const int id : FItemIds)
        sums += QStringLiteral(", sum(t.f%1) as tf%1").arg(id);
    return sums + QStringLiteral(", sum(me.MonthTotal) as tMonthTotal, count(*) as Renchi");
}

QString TgzTotalByItemSet::DeptCondition(const QString& column, const QString& deptCode,
                                         TDBParameters& params)
{
    if (deptCode.isEmpty())
        return QString();
    params << DBParam(QStringLiteral("DeptCode"), deptCode + QLatin1Char('%'));
    return QStringLiteral(" and %1 in (select Id from department where Code like :DeptCode)").arg(column);
}

void TgzTotalByItemSet::ReadGrouped(const QString& sql, const TDBParameters& params,
                                    const TGroupedRow& row) const
{
    QSqlQuery grouped = GroupedRows(sql, params);
    const int columns = int(FItemIds.size()) + 2;
    TSums sums(static_cast<size_t>(columns));
    while (grouped.next()) {
        for (int c = 0; c < columns; ++c)
            sums[size_t(c)] = grouped.value(c + 1).toDouble();
        row(grouped.value(0), sums);
    }
}

void TgzTotalByItemSet::AppendRow(const QString& id, const QString& name, const TSums* sums)
{
    TDataSet& rows = DataSet();
    rows.Append();
    ObjectIdFld->SetAsString(id);
    ObjectNameFld->SetAsString(name);
    if (sums) {
        const size_t items = size_t(FItemFlds.size());
        for (size_t i = 0; i < items; ++i)
            FItemFlds[qsizetype(i)]->SetValue(RoundedValue((*sums)[i]));
        AmountFld->SetValue(RoundedValue((*sums)[items]));
        RenchiFld->SetAsInteger(qint64((*sums)[items + 1]));
    }
    rows.Post();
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
        if (code.isNull())
            return;
        for (int c = 0; c < columns; ++c)
            branches.Add(code.toString(), c, sums[size_t(c)]);
    });

    const TDepartmentSet& departments = Departments();
    const TDataSet& list = departments.DataSet();
    const int count = list.RecordCount();
    BeginRebuild();
    for (int row = 0; row < count; ++row) {
        const QString code = list.TextAt(departments.CodeFld->Index(), row);
        AppendRow(code, list.TextAt(departments.PathFld->Index(), row), branches.Of(code));
        Progress(count, row + 1);
    }
    EndRebuild();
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

    TDBParameters deptParams;
    TDataSet employees;
    LoadRows(employees,
             QStringLiteral("select ej.Code, e.Name, e.Id from employee e, empjoin ej where e.Id=ej.EmpId") +
                 DeptCondition(QStringLiteral("ej.DutyDeptId"), deptCode, deptParams) +
                 QStringLiteral(" order by ej.Code"),
             deptParams);
    const int count = employees.RecordCount();
    BeginRebuild();
    for (int row = 0; row < count; ++row) {
        const auto found = byEmployee.constFind(employees.ValueAt(2, row).toInt());
        AppendRow(employees.TextAt(0, row), employees.TextAt(1, row),
                  found == byEmployee.cend() ? nullptr : &found.value());
        Progress(count, row + 1);
    }
    EndRebuild();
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

    const int count = int(types.size());
    BeginRebuild();
    for (int row = 0; row < count; ++row) {
        AppendRow(QString::number(row + 1), types[row].first, &types[row].second);
        Progress(count, row + 1);
    }
    EndRebuild();
}
