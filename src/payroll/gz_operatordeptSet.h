#pragma once

#include <QList>
#include <QString>

// Whether an operator sees the wage sheets of every department (table gz_operatorights).
struct Rgz_operatoright
{
    QString LoginId;
    bool AllDepts = false;
};
using Rgz_operatorights = QList<Rgz_operatoright>;

// One department whose wage sheets a scoped operator sees (table gz_operatordepts); Id is 0 until
// the row is stored.
struct Rgz_operatordept
{
    int Id = 0;
    QString LoginId;
    int DeptId = 0;
    QString DeptName;
};
using Rgz_operatordepts = QList<Rgz_operatordept>;

// The payroll department scope of the operators. Unlike every other department condition it
// matches a sheet's department key exactly, not the departments below it.
class Tgz_operatordeptSet
{
public:
    // Every stored setting and every stored department that still exists.
    static void LoadScope(Rgz_operatorights& rights, Rgz_operatordepts& depts);
    // Both lists in one transaction: the settings are updated or inserted, stored departments that
    // are no longer listed deleted, the listed ones updated or inserted (new ones receive their Id).
    // False, with nothing changed, when a write does not affect exactly one row; statement errors
    // reach the caller, also with nothing changed.
    static bool SaveScope(const Rgz_operatorights& rights, Rgz_operatordepts& depts);

    // "sa", and every operator stored as seeing all departments.
    static bool IsAllDepts(const QString& loginId);
    // The condition that limits a query of sheets to the operator's departments, over the column
    // holding the sheet's department key (" and (m.DeptId in (...)) "); empty when he sees all.
    static QString ScopeCondition(const QString& loginId, const QString& deptColumn);
};
