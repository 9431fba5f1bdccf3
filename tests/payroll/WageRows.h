#pragma once

#include "DataSet.h"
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

// A cell of the row whose keyField holds key; null when the cell is empty or there is no such row.
inline QVariant Cell(TDataSet& rows, const QString& keyField, const QString& key, const QString& field)
{
    if (!rows.Locate(keyField, key))
        return QVariant();
    return rows.FieldByName(field).IsNull() ? QVariant() : rows.FieldByName(field).Value();
}

// What the totals read: the account 管理人员 (wage table 1) with 基本工资 and 奖金, 生产人员 (table
// 2) with 计件, and three employees, of Finance, Cashiers and Sales.
struct TTotalsData
{
    QString Base;
    QString Bonus;
    QString Other;
    int Zhang = 0;
    int Li = 0;
    int Wang = 0;
};

// A fresh session with the totals' data; a text item named remark goes between 基本工资 and 奖金,
// for the totals to leave out.
inline TTotalsData PrepareTotals(const QString& remark = {})
{
    using namespace PayrollFixture;
    PrepareSession({QStringLiteral("管理人员"), QStringLiteral("生产人员")});
    TgzAccountSet accounts;
    accounts.OpenAll();
    const RgzAccounts list = accounts.Accounts();
    TgzAccountfieldsSet items;
    items.OpenForAccount(list[0].Id);
    TTotalsData data;
    data.Base = NewItem(items, list[0], QStringLiteral("基本工资")).FieldName();
    if (!remark.isEmpty())
        NewItem(items, list[0], remark, TgzAccountfieldsSet::TextType);
    data.Bonus = NewItem(items, list[0], QStringLiteral("奖金")).FieldName();
    items.OpenForAccount(list[1].Id);
    data.Other = NewItem(items, list[1], QStringLiteral("计件")).FieldName();
    data.Zhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH001"), Finance);
    data.Li = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH002"), Cashiers);
    data.Wang = AddEmployee(QStringLiteral("王五"), QStringLiteral("QH003"), Sales);
    return data;
}

} // namespace WageRows
