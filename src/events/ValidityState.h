#pragma once

#include "ConditionBuilder.h"

#include <QDate>

// The validity of records that end on a date (contracts, certificates). A record counts as valid
// up to and including the day it ends; one without an end date never ends.
enum class TValidityState
{
    Any,
    Expired,
    Valid,
    Due, // ends between today and dueDays ahead
    Unending,
    ThisWeek,
    NextWeek
};

// The fragment of a state on the end date column, as of today.
void AppendValidityState(TValidityState state, const QString& column, int dueDays, TConditionBuilder& builder,
                         const QDate& today);
