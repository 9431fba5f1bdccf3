#pragma once

#include "BeneItemSet.h"
#include "DepartmentSet.h"
#include "EmployeeSet.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "WorkingData.h"
#include "gzAccountSet.h"
#include "gzAccountfieldsSet.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// What the payroll tests share: departments, employees, and accounts with items saved through the
// program's own operations.
namespace PayrollFixture {

enum
{
    Finance = 1,
    Sales = 2,
    Cashiers = 3 // below Finance
};

inline void Exec(const QString& sql, const TDBParameters& params = {})
{
    Db().Execute(sql, params);
}

inline QVariant Scalar(const QString& sql, const TDBParameters& params = {})
{
    return Db().ScalarValue(sql, params);
}

inline int Count(const QString& table)
{
    return Scalar(QStringLiteral("select count(*) from ") + table).toInt();
}

inline void AddDepartments()
{
    Exec(QStringLiteral(
        "insert into department(Id, Code, Name) values (1, '01', '财务部'), (2, '02', '销售部'), "
        "(3, '0100', '出纳组')"));
    Departments().Reload();
}

inline int AddEmployee(const QString& name, const QString& code, int dept = Finance)
{
    REmployee e;
    e.Name = name;
    e.Code = code;
    e.DutyDeptId = dept;
    e.DutyName = QStringLiteral("会计");
    if (!TEmployeeSet::SaveEmployee(e))
        qFatal("employee not saved");
    return e.Id;
}

// The first column of every row of a select, as text (empty for null).
inline QStringList Column(const QString& sql, const TDBParameters& params = {})
{
    QStringList values;
    QSqlQuery query = Db().Query(sql, params);
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// The columns of a table in lower case, as the engine lists them.
inline QStringList Columns(const QString& table)
{
    QSqlQuery query = Db().Query(QStringLiteral("select * from %1 where 1=0").arg(table));
    QStringList names;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i).toLower();
    return names;
}

inline RgzAccount NewAccount(TgzAccountSet& accounts, const QString& name, bool active = true)
{
    RgzAccount account;
    account.AcountName = name;
    account.Active = active;
    account.Architect = QStringLiteral("sa");
    account.Architime = QDateTime(QDate(2024, 5, 6), QTime(9, 30));
    if (!accounts.Apply(account))
        qFatal("account not saved");
    return account;
}

inline RgzAccountfield NewItem(TgzAccountfieldsSet& items, const RgzAccount& account, const QString& label,
                               int type = TgzAccountfieldsSet::NumberType, bool total = false,
                               const QString& formula = {})
{
    RgzAccountfield item;
    item.AcountId = account.Id;
    item.TableName = account.Acountable;
    item.FieldType = type;
    item.FieldLabel = label;
    item.FieldFormula = formula;
    item.IsTotal = total;
    item.Xiaoshu = 2;
    if (!items.Apply(item))
        qFatal("item not saved");
    return item;
}

// An item saved through an item set of its own, for tests that add items one at a time.
inline RgzAccountfield NewFormulaItem(const RgzAccount& account, const QString& label,
                                      const QString& formula = {}, bool total = false,
                                      int type = TgzAccountfieldsSet::NumberType)
{
    TgzAccountfieldsSet items;
    items.OpenForAccount(account.Id);
    return NewItem(items, account, label, type, total, formula);
}

inline int NewBeneItem(const QString& name)
{
    RBeneItem item{0, name, QString()};
    if (!TBeneItemSet::SaveItem(item))
        qFatal("benefit item not saved");
    return item.Id;
}

// The start of a payroll test on a fresh database: the caches read from it, "sa" logged in, the
// departments, and accounts of the names given (keys 1, 2, ... in that order).
inline void PrepareSession(const QStringList& accounts = {})
{
    KeyValues().DataSet().Close();
    WorkingData().Load();
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    AddDepartments();
    TgzAccountSet set;
    set.OpenAll();
    for (const QString& name : accounts)
        NewAccount(set, name);
}

// The keys of a welfare test's start.
struct TWelfareKeys
{
    int Zhang = 0; // finance
    int Li = 0;    // sales
    int Wang = 0;  // cashiers, below finance
    int Item = 0;  // 过节费
};

// A fresh session with three employees and one welfare item.
inline TWelfareKeys PrepareWelfare()
{
    PrepareSession();
    return {AddEmployee(QStringLiteral("张三"), QStringLiteral("QH01"), Finance),
            AddEmployee(QStringLiteral("李四"), QStringLiteral("QH02"), Sales),
            AddEmployee(QStringLiteral("王五"), QStringLiteral("QH03"), Cashiers),
            NewBeneItem(QStringLiteral("过节费"))};
}

// Another workstation runs a statement through a connection of its own.
inline void ExecuteElsewhere(const TConnectionInfo& info, const QString& sql,
                             const TDBParameters& params = {})
{
    TDatabase other(QStringLiteral("other_workstation"));
    if (!other.Connect(info))
        qFatal("the other workstation cannot connect");
    other.Execute(sql, params);
    other.SetConnected(false);
}

// Another workstation puts the employee into the account.
inline void SetAccountElsewhere(const TConnectionInfo& info, int empId, int accountId)
{
    ExecuteElsewhere(
        info, QStringLiteral("update gz_accountemp set AccountId=:AccountId where EmpId=:EmpId"),
        {DBParam(QStringLiteral("AccountId"), accountId), DBParam(QStringLiteral("EmpId"), empId)});
}

} // namespace PayrollFixture
