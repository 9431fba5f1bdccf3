/*
 * Keeps the search conditions in one appended row that stays in insert state. Each declared
 * condition records its field, kind and columns in FConditions, and ConditionText passes them to a
 * TConditionBuilder in declaration order.
 */
#include "CustomWhere.h"

namespace {
constexpr int ConditionTextSize = 140;
}

TCustomWhere::TCustomWhere() = default;

void TCustomWhere::CreateDataSet()
{
    TQxClientDataSet::CreateDataSet();
    DataSet().Append();
}

void TCustomWhere::Clear()
{
    // Cancel drops the appended row and a new empty row takes its place, so the table stays in
    // insert state.
    DataSet().Cancel();
    DataSet().Append();
}

void TCustomWhere::UpdateRecord()
{
    DataSet().UpdateRecord();
}

TField* TCustomWhere::AddCondition(TConditionKind kind, const QString& fieldName, const QString& label,
                                   const QStringList& columns, bool visible)
{
    TField* field = nullptr;
    switch (kind) {
    case TConditionKind::Key:
        // Key conditions are hidden whatever visible says.
        field = AddField(TFieldType::Integer, fieldName, false, label);
        break;
    case TConditionKind::DateFrom:
    case TConditionKind::DateTo:
        field = AddField(TFieldType::DateTime, fieldName, visible, label);
        break;
    case TConditionKind::NumberFrom:
    case TConditionKind::NumberTo:
        field = AddField(TFieldType::Integer, fieldName, visible, label);
        break;
    default:
        field = AddFieldDef(TFieldType::WideText, fieldName, ConditionTextSize, visible, label);
        break;
    }
    FConditions.push_back({field, kind, columns});
    return field;
}

QString TCustomWhere::ConditionText()
{
    // Commits values still held by bound controls, so a condition the user has just typed is
    // included.
    UpdateRecord();
    TConditionBuilder builder;
    for (const TCondition& condition : FConditions)
        builder.Add(*condition.Field, condition.Kind, condition.Columns);
    return builder.Text();
}

QString TCustomWhere::Statement(const QString& selectTemplate)
{
    return TConditionBuilder::FormatStatement(selectTemplate,
                                              TConditionBuilder::ReplaceFirstAnd(ConditionText()));
}
