#pragma once

#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "PickListSet.h"
#include "WorkingData.h"

// What a window test starts from once its fresh database is there: the stored settings and pick
// lists loaded, and "sa" logged in with every right.
inline void StartWindowSession()
{
    KeyValues().DataSet().Close();
    WorkingData().Load();
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    CurrentOperatorRight() = ROperatorRight();
    PickLists().Reload(true);
}
