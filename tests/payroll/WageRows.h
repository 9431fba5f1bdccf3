#pragma once

#include "PayrollFixture.h"

#include <QVariantMap>

// Saved wage sheets written straight into gz_month, gz_monthemp and an account's wage table, as
// the sheets leave them.
namespace WageRows {

// The sheet of that year and month, made when there is none yet.
inline int Sheet(int year, int month)
{
    const TDBParameters when{DBParam(QStringLiteral("YearX"), year),
                             DBParam(QStringLiteral("MonthX"), month)};
    const QVariant found = PayrollFixture::Scalar(
        QStringLiteral("select Id from gz_month where YearX=:YearX and MonthX=:MonthX"), when);
    if (found.isValid())
        return found.toInt();
    const int id = PayrollFixture::Scalar(QStringLiteral("select max(Id) from gz_month")).toInt() + 1;
    PayrollFixture::Exec(
        QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked) values (:Id, :YearX, "
                       ":MonthX, 0)"),
        TDBParameters{DBParam(QStringLiteral("Id"), id)} + when);
    return id;
}

// One employee-month: the sheet row with the department and employment type stored on it, and the
// row of the account's wage table with the item values given by column name.
inline int AddWage(const QString& table, int year, int month, int empId, int deptId, double total,
                   const QVariantMap& items = {}, const QString& employType = QStringLiteral("正式"))
{
    const int monthId = Sheet(year, month);
    const int rowId = PayrollFixture::Scalar(QStringLiteral("select max(Id) from gz_monthemp")).toInt() + 1;
    PayrollFixture::Exec(
        QStringLiteral(
            "insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId, EmployType, MonthTotal) values "
            "(:Id, :MonthId, :EmpId, :EmpDeptId, :EmployType, :MonthTotal)"),
        {DBParam(QStringLiteral("Id"), rowId), DBParam(QStringLiteral("MonthId"), monthId),
         DBParam(QStringLiteral("EmpId"), empId), DBParam(QStringLiteral("EmpDeptId"), deptId),
         DBParam(QStringLiteral("EmployType"), employType), DBParam(QStringLiteral("MonthTotal"), total)});
    const int wageId = PayrollFixture::Scalar(QStringLiteral("select max(Id) from ") + table).toInt() + 1;
    QString columns = QStringLiteral("Id, MonthempId");
    QString values = QStringLiteral(":Id, :MonthempId");
    TDBParameters params{DBParam(QStringLiteral("Id"), wageId), DBParam(QStringLiteral("MonthempId"), rowId)};
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        columns += QStringLiteral(", ") + item.key();
        values += QStringLiteral(", :") + item.key();
        params << DBParam(item.key(), item.value());
    }
    PayrollFixture::Exec(QStringLiteral("insert into %1(%2) values (%3)").arg(table, columns, values),
                         params);
    return rowId;
}

} // namespace WageRows
