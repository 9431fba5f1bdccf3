#pragma once

#include "Employee.h"

#include <QSqlQuery>

// Inserts new employees, each with its employment and probation rows and every column of them, through
// statements prepared once: the way many employees are stored inside one running transaction (the
// import). Keys follow the largest one, taken once under the transaction's key lock.
class TEmployeeInserter
{
public:
    // Needs a running transaction.
    TEmployeeInserter();

    // The employee receives his Id. A refusing statement raises EDatabaseError.
    void Insert(REmployee& employee, const REmpjoin& empjoin);

private:
    void Run(QSqlQuery& query, const QString& sql, const QList<QPair<QString, QVariant>>& values);

    QSqlQuery FEmployee;
    QSqlQuery FEmpjoin;
    QSqlQuery FTrial;
    int FNextId;
};
