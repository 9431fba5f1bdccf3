/*
 * Counts the employee-list reminders as of one fixed day. Each count clears the one shared
 * employee set's conditions, sets the reference date and applies a condition setter. Contracts due
 * are counted against the contract kind's select instead. Reminders pairs each text with a setter
 * that first restores the same reference date.
 */
#include "Hinter.h"

#include "CertificateKind.h"
#include "ContractKind.h"
#include "Database.h"
#include "KeyValue2.h"

THinter::THinter(const QDate& today) : FToday(today) {}

THinter::TApply THinter::JoinedIn(const QDate& today)
{
    return [today](TEmployeeWhere& where) {
        // Covers the whole month: a day in a 30-day month gives the 1st to the 30th, both at start
        // of day.
        const QDate first(today.year(), today.month(), 1);
        where.Joindate1Fld->SetAsDateTime(first.startOfDay());
        where.Joindate2Fld->SetAsDateTime(
            QDate(today.year(), today.month(), first.daysInMonth()).startOfDay());
    };
}

THinter::TApply THinter::DepartedIn(const QDate& today)
{
    return [today](TEmployeeWhere& where) { where.DisMonthFld->SetAsInteger(today.month()); };
}

THinter::TApply THinter::TrialEndsIn(const QDate& today)
{
    return [today](TEmployeeWhere& where) { where.TryMonthFld->SetAsInteger(today.month()); };
}

THinter::TApply THinter::BornIn(const QDate& today)
{
    return [today](TEmployeeWhere& where) { where.BirthMonthFld->SetAsInteger(today.month()); };
}

THinter::TApply THinter::Flag(TField* TEmployeeWhere::*flag)
{
    return [flag](TEmployeeWhere& where) { (where.*flag)->SetAsBoolean(true); };
}

int THinter::Count(const TApply& apply)
{
    // The employee set is reused for every count, so clearing drops the previous reminder's
    // conditions; without it they would narrow the next count.
    TEmployeeWhere& where = FEmployees.Where();
    where.Clear();
    where.ReferenceDate = FToday;
    apply(where);
    return FEmployees.CountWhere();
}

QString THinter::JoinedThisMonth()
{
    return QStringLiteral("本月入职 %1 人").arg(Count(JoinedIn(FToday)));
}

QString THinter::DepartedThisMonth()
{
    return QStringLiteral("本月离职 %1 人").arg(Count(DepartedIn(FToday)));
}

QString THinter::TrialEndsThisMonth()
{
    return QStringLiteral("本月试用到期 %1 人").arg(Count(TrialEndsIn(FToday)));
}

QString THinter::BirthdaysThisMonth()
{
    return QStringLiteral("本月生日 %1 人").arg(Count(BornIn(FToday)));
}

QString THinter::ContractsDue()
{
    TConditionBuilder builder;
    // Contracts count "due" relative to FToday; the day span shown in the text comes from the
    // reminder setting.
    TContractKind::AppendValidity(TContractKind::Due, builder, FToday);
    const TContractKind kind;
    return QStringLiteral("%1日内到期合同 %2 份")
        .arg(KeyValues().GetInt(TContractKind::ReminderDaysSetting))
        .arg(Db().ScalarValue(TConditionBuilder::CountStatement(builder.Statement(kind.SelectTemplate)))
                 .toInt());
}

QString THinter::CertificatesDue()
{
    return QStringLiteral("%1日内到期证照 %2 人")
        .arg(KeyValues().GetInt(TCertificateKind::ReminderDaysSetting))
        .arg(Count(Flag(&TEmployeeWhere::CertHintFld)));
}

QString THinter::TrialsDue()
{
    return QStringLiteral("试用到期 %1 人").arg(Count(Flag(&TEmployeeWhere::TrialDueFld)));
}

QString THinter::Retiring()
{
    return QStringLiteral("即将退休 %1 人").arg(Count(Flag(&TEmployeeWhere::RetiringFld)));
}

QList<THinter::RReminder> THinter::Reminders()
{
    // The contract text counts contracts, but its list filter is the employees' contract-hint
    // flag.
    QList<RReminder> reminders = {
        {JoinedThisMonth(), JoinedIn(FToday)},
        {DepartedThisMonth(), DepartedIn(FToday)},
        {TrialEndsThisMonth(), TrialEndsIn(FToday)},
        {BirthdaysThisMonth(), BornIn(FToday)},
        {ContractsDue(), Flag(&TEmployeeWhere::ContractHintFld)},
        {CertificatesDue(), Flag(&TEmployeeWhere::CertHintFld)},
        {TrialsDue(), Flag(&TEmployeeWhere::TrialDueFld)},
        {Retiring(), Flag(&TEmployeeWhere::RetiringFld)},
    };
    for (RReminder& reminder : reminders) {
        // The setter is copied into the capture before Apply is reassigned; capturing the member
        // itself would make the new setter call itself.
        reminder.Apply = [today = FToday, apply = reminder.Apply](TEmployeeWhere& where) {
            where.ReferenceDate = today;
            apply(where);
        };
    }
    return reminders;
}
