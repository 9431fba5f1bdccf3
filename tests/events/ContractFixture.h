#pragma once

#include "ContractSet.h"
#include "EventFixture.h"

// Contracts for the contract tests, written directly so that any dates can be stored.
namespace ContractFixture {

inline void InsertContract(int id, int empId, const QString& name, const QVariant& invalidate,
                           const QString& type = QStringLiteral("固定期限"),
                           const QDate& validate = QDate(2020, 1, 1))
{
    EventFixture::Exec(
        QStringLiteral(
            "insert into contracts(ContractId, EmpId, ContractNo, ContractName, ContractType, "
            "Signdate, Validate, Invalidate, Contractmarks) values (:ContractId, :EmpId, :ContractNo, "
            ":ContractName, :ContractType, :Signdate, :Validate, :Invalidate, '')"),
        {DBParam(QStringLiteral("ContractId"), id), DBParam(QStringLiteral("EmpId"), empId),
         DBParam(QStringLiteral("ContractNo"), QStringLiteral("HT%1").arg(id)),
         DBParam(QStringLiteral("ContractName"), name), DBParam(QStringLiteral("ContractType"), type),
         DBParam(QStringLiteral("Signdate"), validate), DBParam(QStringLiteral("Validate"), validate),
         DBParam(QStringLiteral("Invalidate"), invalidate)});
}

// The contract names of a set's rows, in its order.
inline QString Names(TEventSet& set)
{
    return EventFixture::ColumnTexts(set, QStringLiteral("ContractName"));
}

// Six contracts of one employee, named after when they end relative to today; "无期" never ends.
inline void InsertAroundToday(int empId)
{
    const QDate today = QDate::currentDate();
    InsertContract(1, empId, QStringLiteral("昨天"), today.addDays(-1));
    InsertContract(2, empId, QStringLiteral("今天"), today);
    InsertContract(3, empId, QStringLiteral("明天"), today.addDays(1));
    InsertContract(4, empId, QStringLiteral("30天"), today.addDays(30));
    InsertContract(5, empId, QStringLiteral("31天"), today.addDays(31));
    InsertContract(6, empId, QStringLiteral("无期"), QVariant(), QStringLiteral("无固定期限"));
}

} // namespace ContractFixture
