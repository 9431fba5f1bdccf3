#pragma once

#include "EmployeeSet.h"

#include <QDate>
#include <functional>

// The reminders the employee list shows as its last tree nodes, each counted over all persons
// (those who left too) as of one day: its text and the conditions that list those counted.
class THinter
{
public:
    using TApply = std::function<void(TEmployeeWhere& where)>;

    struct RReminder
    {
        QString Text;
        TApply Apply;
    };

    explicit THinter(const QDate& today = QDate::currentDate());

    QString JoinedThisMonth();
    QString DepartedThisMonth();
    QString TrialEndsThisMonth();
    QString BirthdaysThisMonth();
    QString ContractsDue();
    QString CertificatesDue();
    QString TrialsDue();
    QString Retiring();

    // All of them in the order the tree shows them; their conditions count from the same day.
    QList<RReminder> Reminders();

    // The conditions of each reminder as of a day.
    static TApply JoinedIn(const QDate& today);
    static TApply DepartedIn(const QDate& today);
    static TApply TrialEndsIn(const QDate& today);
    static TApply BornIn(const QDate& today);
    static TApply Flag(TField* TEmployeeWhere::*flag);

private:
    int Count(const TApply& apply);

    QDate FToday;
    TEmployeeSet FEmployees;
};
