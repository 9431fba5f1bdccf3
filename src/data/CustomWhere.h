#pragma once

#include "ConditionBuilder.h"
#include "QxClientDataSet.h"

#include <vector>

// The search conditions of one entity: a one-row table held in insert state, one field per
// condition. A subclass declares its conditions with AddCondition (in the order the fragments go
// into the statement), then calls CreateDataSet.
class TCustomWhere : public TQxClientDataSet
{
public:
    TCustomWhere();

    // Opens the table with its one empty condition row.
    void CreateDataSet() override;
    // Drops the conditions: cancels the row and appends an empty one.
    virtual void Clear();
    // Commits what bound controls hold before the conditions are read.
    void UpdateRecord();

    // Declares a condition field (text fields hold up to 140 characters, keys are hidden
    // integers, ranges are dates or whole numbers) with the column(s) its fragment tests.
    TField* AddCondition(TConditionKind kind, const QString& fieldName, const QString& label,
                         const QStringList& columns, bool visible = true);

    // The fragments of the filled-in conditions, in declaration order, each beginning with " and ".
    QString ConditionText();
    // The select template with the where clause built from ConditionText.
    QString Statement(const QString& selectTemplate);

private:
    struct TCondition
    {
        TField* Field;
        TConditionKind Kind;
        QStringList Columns;
    };
    std::vector<TCondition> FConditions;
};
