/*
 * Declares one field per condition of the kind, then the kind's own condition fields, and creates
 * the dataset. It then looks up the key and employee conditions, which stay nullptr when the kind
 * lacks them.
 */
#include "EventWhere.h"

TEventWhere::TEventWhere(std::shared_ptr<const TEventKind> kind) : FKind(std::move(kind))
{
    for (const TEventCondition& condition : FKind->Conditions)
        AddCondition(condition.Kind, condition.Name, condition.Label, condition.Columns);
    for (const TEventField& field : FKind->OwnConditions)
        AddFieldDef(field.Type, field.Name, field.Width, field.Visible, field.Label);
    CreateDataSet();
    IdFld = nullptr;
    const QString key = FKind->Alias + u'.' + FKind->KeyColumn;
    for (const TEventCondition& condition : FKind->Conditions) {
        // The key condition is the Key on exactly the qualified key column, e.g. "p.Id" for alias
        // p and key column Id.
        if (condition.Kind == TConditionKind::Key && condition.Columns == QStringList{key})
            IdFld = Condition(condition.Name);
    }
    EmpIdFld = Condition(QStringLiteral("EmpId"));
}

QString TEventWhere::Conditions()
{
    const QString declared = ConditionText();
    TConditionBuilder own;
    FKind->AppendConditions(*this, own);
    return declared + own.Text();
}
