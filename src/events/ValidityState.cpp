/*
 * Turns a validity state into a SQL condition on an end date column and appends it to the builder.
 */
#include "ValidityState.h"

#include "qxLib.h"

// The end date holds the last day at midnight: comparing with the start of today keeps that day
// valid, whatever the hour.
void AppendValidityState(TValidityState state, const QString& column, int dueDays, TConditionBuilder& builder,
                         const QDate& today)
{
    const QString day = Db().DateLiteral(today);
    switch (state) {
    case TValidityState::Expired:
        // A null end date fails the comparison under SQL, so an unending record never counts as
        // expired.
        builder.Append(QStringLiteral(" and %1 < %2").arg(column, day));
        break;
    case TValidityState::Valid:
        // A single arg call fills every %1, so column appears on both sides of the or.
        builder.Append(QStringLiteral(" and (%1 >= %2 or %1 is Null)").arg(column, day));
        break;
    case TValidityState::Unending:
        builder.Append(QStringLiteral(" and (%1 is Null)").arg(column));
        break;
    case TValidityState::ThisWeek:
    case TValidityState::NextWeek: {
        // The week runs seven days from WeekStart(today); next week starts seven days later.
        const QDate sunday = WeekStart(today).addDays(state == TValidityState::NextWeek ? 7 : 0);
        builder.DateFrom(column, sunday);
        builder.DateTo(column, sunday.addDays(6));
        break;
    }
    case TValidityState::Due:
        builder.DateFrom(column, today);
        // With dueDays 30 the range runs from today to 30 days ahead.
        builder.DateTo(column, today.addDays(dueDays));
        break;
    case TValidityState::Any:
        break;
    }
}
