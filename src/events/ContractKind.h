#pragma once

#include "EventKind.h"

#include <QDate>

// Labour contracts (table contracts). A contract with no end date is open-ended; one counts as
// valid up to and including the day it ends.
class TContractKind : public TEventKind
{
public:
    static constexpr int EditRight = 27;
    static constexpr int DeleteRightCode = 28;
    static constexpr int ReminderDaysSetting = 122;

    // The validity states of InvalidHintFld.
    static const QString Expired;   // "失效"
    static const QString Valid;     // "有效"
    static const QString Due;       // "提醒": ends within the reminder days of setting 122
    static const QString OpenEnded; // "无固定期限"
    static const QString ThisWeek;  // "本周到期"
    static const QString NextWeek;  // "下周到期"

    TContractKind();

    void AppendConditions(const TEventWhere& where, TConditionBuilder& builder) const override;
    // Validays: the days from Validate to Invalidate, both counted; null while open-ended.
    void CalculateFields(TDataSet& rows) const override;

    // Sets a builder to one validity state.
    static std::function<void(TEventWhere& where)> InState(const QString& state);
    // The fragment of a validity state as of today; nothing for any other text ("不限").
    static void AppendValidity(const QString& state, TConditionBuilder& builder,
                               const QDate& today = QDate::currentDate());
};
