/*
 * Binds one event kind to a record set. The constructor has the kind declare the fields and finds
 * the key and employee fields by the kind's column names. The where-builder, the given one or a
 * plain one for the kind, supplies the conditions that WhereStatement splices into the kind's
 * select. Count fills a separate builder, so counting never touches Where.
 */
#include "EventSet.h"

// FWhere's fallback reads FKind, which works because FKind is declared, and so initialized, before
// FWhere.
TEventSet::TEventSet(std::shared_ptr<const TEventKind> kind, std::unique_ptr<TEventWhere> where)
    : FKind(std::move(kind)), FWhere(where ? std::move(where) : std::make_unique<TEventWhere>(FKind))
{
    FKind->DeclareFields(*this);
    // FindField yields nullptr for a column the kind did not declare.
    KeyFld = DataSet().FindField(FKind->KeyColumn);
    EmpIdFld = DataSet().FindField(FKind->EmpIdColumn);
}

QString TEventSet::WhereStatement()
{
    // Each condition fragment begins with " and "; the first is rewritten before the text goes
    // into the template.
    return TConditionBuilder::FormatStatement(FKind->SelectTemplate,
                                              TConditionBuilder::ReplaceFirstAnd(FWhere->Conditions()));
}

int TEventSet::OpenWhere()
{
    return Open(WhereStatement());
}

int TEventSet::Count(const std::function<void(TEventWhere& where)>& apply) const
{
    TEventWhere where(FKind);
    apply(where);
    const QString statement = TConditionBuilder::FormatStatement(
        FKind->SelectTemplate, TConditionBuilder::ReplaceFirstAnd(where.Conditions()));
    return Db().ScalarValue(TConditionBuilder::CountStatement(statement)).toInt();
}

bool TEventSet::LocateKey(int key)
{
    const TDataSet& rows = DataSet();
    // Locate runs only on an open set that has rows.
    return rows.Active() && !rows.IsEmpty() && DataSet().Locate(KeyFld->FieldName(), key);
}

void TEventSet::MirrorRow(const REvent& event)
{
    TDataSet& rows = DataSet();
    if (!rows.Active())
        return;
    if (LocateKey(event.Id))
        rows.Edit();
    else
        rows.Append();
    SetAsEvent(event);
    rows.Post();
}

QList<TDataSet*> TEventSet::ReportDataSets()
{
    // The condition row is brought up to date before the report reads it.
    FWhere->UpdateRecord();
    return {&DataSet(), &FWhere->DataSet()};
}
