#pragma once

#include "Database.h"

// Bare employee rows for tests that only need something in the archive to keep, lose or get back.
inline void AddEmployee(TDatabase& db, int id, const QString& name)
{
    db.Execute(QStringLiteral("insert into employee(Id, Name) values (:Id, :Name)"),
               {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name)});
}

inline int EmployeeCount(TDatabase& db = Db())
{
    return db.ScalarValue(QStringLiteral("select count(*) from employee")).toInt();
}
