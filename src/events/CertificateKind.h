#pragma once

#include "EventKind.h"

#include <QDate>

// Certificates and licences of the employees (table certificates), with a scanned picture. Like a
// contract, one counts as valid up to and including the day it ends and for ever without an end.
class TCertificateKind : public TEventKind
{
public:
    static constexpr int SaveRightCode = 43;
    static constexpr int DeleteRightCode = 42;
    static constexpr int ReminderDaysSetting = 123;

    // The validity states of ValidHintFld.
    static const QString Expired;  // "失效"
    static const QString Valid;    // "有效"
    static const QString Forever;  // "永久有效"
    static const QString Due;      // "提醒": ends within the reminder days of setting 123
    static const QString ThisWeek; // "本周"
    static const QString NextWeek; // "下周"

    TCertificateKind();

    void AppendConditions(const TEventWhere& where, TConditionBuilder& builder) const override;

    static std::function<void(TEventWhere& where)> InState(const QString& state);
    // The fragment of a validity state as of today; nothing for any other text ("不限").
    static void AppendValidity(const QString& state, TConditionBuilder& builder,
                               const QDate& today = QDate::currentDate());
};
