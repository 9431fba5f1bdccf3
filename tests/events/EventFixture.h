#pragma once

#include "DepartmentSet.h"
#include "EmployeeSet.h"
#include "PostmoveSet.h"

#include <QDate>
#include <QSqlQuery>
#include <QTest>

// The people and departments the event tests share: two departments and employees with a hiring
// record in the first, plus people without one, as an import can leave them; their transfers,
// departures and returns.
namespace EventFixture {

enum
{
    Finance = 1,
    Sales = 2
};

inline void Exec(const QString& sql, const TDBParameters& params = {})
{
    Db().Execute(sql, params);
}

inline void AddDepartments()
{
    Exec(QStringLiteral(
        "insert into department(Id, Code, Name) values (1, '01', '财务部'), (2, '02', '销售部')"));
    Departments().Reload();
}

inline int AddEmployee(const QString& name, const QString& code, int dept = Finance,
                       const QString& duty = QStringLiteral("会计"))
{
    REmployee e;
    e.Name = name;
    e.Code = code;
    e.DutyDeptId = dept;
    e.DutyName = duty;
    if (!TEmployeeSet::SaveEmployee(e))
        qFatal("employee not saved");
    return e.Id;
}

inline int AddEmployeeWithoutEmpjoin(int id, const QString& name)
{
    Exec(QStringLiteral("insert into employee(Id, Name) values (:Id, :Name)"),
         {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name)});
    return id;
}

// A transfer row written directly, as the program's save would refuse some of them.
inline void InsertTransfer(int id, int empId, const QDate& date, const QString& duty2,
                           const QString& reason = QStringLiteral("工作需要"))
{
    Exec(QStringLiteral("insert into postmove(Id, EmpId, MoveDate, DeptId2, DeptName2, Duty2, MoveReason) "
                        "values (:Id, :EmpId, :MoveDate, 2, '销售部', :Duty2, :MoveReason)"),
         {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("EmpId"), empId),
          DBParam(QStringLiteral("MoveDate"), date), DBParam(QStringLiteral("Duty2"), duty2),
          DBParam(QStringLiteral("MoveReason"), reason)});
}

inline RPostmove Transfer(int empId, const QDate& date, int dept, const QString& deptName,
                          const QString& duty)
{
    RPostmove t;
    t.EmpId = empId;
    t.MoveDate = date;
    t.DeptId2 = dept;
    t.DeptName2 = deptName;
    t.Duty2 = duty;
    t.MoveReason = QStringLiteral("工作需要");
    return t;
}

struct TPosition
{
    int DeptId = 0;
    QString Duty;
    QString Date;
};

inline TPosition PositionOf(int empId)
{
    QSqlQuery query =
        Db().Query(QStringLiteral("select DutyDeptId, DutyName, DutyDate from empjoin where EmpId=:EmpId"),
                   {DBParam(QStringLiteral("EmpId"), empId)});
    TPosition position;
    if (query.next())
        position = {query.value(0).toInt(), query.value(1).toString(), query.value(2).toString().left(10)};
    return position;
}

// The keys of the listed events, in the list's order.
inline QString Keys(TEventSet& set)
{
    QStringList keys;
    const TDataSet& rows = set.DataSet();
    for (int row = 0; row < rows.RecordCount(); ++row)
        keys << rows.TextAt(set.KeyFld->Index(), row);
    return keys.join(u',');
}

// The employee as stored.
inline REmployee EmployeeOf(int id)
{
    REmployee employee;
    TEmployeeSet::LoadEmployee(id, employee);
    return employee;
}

// The texts of one column of a set's rows, in its order, joined by commas.
inline QString ColumnTexts(TEventSet& set, const QString& column)
{
    QStringList texts;
    TDataSet& rows = set.DataSet();
    const int index = rows.FieldByName(column).Index();
    for (int row = 0; row < rows.RecordCount(); ++row)
        texts << rows.TextAt(index, row);
    return texts.join(u',');
}

inline int Rows(const QString& table)
{
    return Db().ScalarValue(QStringLiteral("select count(*) from ") + table).toInt();
}

// The departure the employee is away on; 0 while he is present.
inline int AwayOn(int empId)
{
    return Db()
        .ScalarValue(QStringLiteral("select JoutId from employee where Id=:Id"),
                     {DBParam(QStringLiteral("Id"), empId)})
        .toInt();
}

// The employee leaves the finance department's 会计 post on that day.
inline REmpback Leaves(int empId, const QDate& date, const QString& reason = QStringLiteral("辞职"))
{
    REmpback departure;
    departure.EmpId = empId;
    departure.OutDeptId = Finance;
    departure.OutDuty = QStringLiteral("会计");
    departure.Disdate = date;
    departure.Distype = reason;
    if (!TEmployeeSet::SaveDeparture(departure))
        qFatal("departure not saved");
    return departure;
}

// He comes back to sales as 经理.
inline void Returns(REmpback& departure, const QDate& date, const QString& approver = QStringLiteral("刘总"),
                    const QString& note = QString())
{
    departure.Backdate = date;
    departure.BackDeptId = Sales;
    departure.BackDuty = QStringLiteral("经理");
    departure.Backman = approver;
    departure.Backmarks = note;
    if (!TEmployeeSet::SaveReturn(departure))
        qFatal("return not saved");
}

} // namespace EventFixture
