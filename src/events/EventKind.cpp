/*
 * Supplies the default behaviour every event kind builds on, driven by the Fields list. Stored
 * decides which columns are written, Calculated marks fields that are never written, and KeyColumn
 * and EmpIdColumn map onto REvent's Id and EmpId. It builds the select templates, the insert,
 * update and delete statements and their parameters, and converts between dataset rows and REvent.
 * Save wraps the row write and the PrepareWrite and CompleteWrite hooks in one transaction.
 */
#include "EventKind.h"

#include "EmployeeSet.h"
#include "EntityTable.h"
#include "EventWhere.h"
#include "RecordSet.h"
#include "WorkingData.h"

#include <QSqlQuery>

namespace {

constexpr int CodeCaptionSetting = 125;
constexpr int DutyCaptionSetting = 126;

// Dates travel as dates: the tables hold a date only.
QVariant RowValue(const TField& field)
{
    if (field.IsNull())
        return QVariant();
    // Date-time columns are cut to their date, so callers never see a time part.
    if (field.DataType() == TFieldType::DateTime)
        return field.AsDate();
    return field.Value();
}

} // namespace

QString TEventKind::CodeCaption()
{
    return WorkingData().Caption(CodeCaptionSetting);
}

QString TEventKind::DutyCaption()
{
    return WorkingData().Caption(DutyCaptionSetting);
}

const TEventField* TEventKind::FindField(const QString& name) const
{
    for (const TEventField& field : Fields) {
        // Names match case-insensitively, and the first declared match wins.
        if (field.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

void TEventKind::DeclareFields(TRecordSet& set) const
{
    for (const TEventField& field : Fields) {
        // Only text fields get a storage size; Width still sets every field's display width below.
        const bool text = IsTextType(field.Type);
        TField* declared =
            set.AddField(field.Type, field.Name, text ? field.Width : 0, field.Visible, field.Label);
        declared->SetDisplayWidth(field.Width);
        declared->SetCalculated(field.Calculated);
        if (field.Calculated)
            set.DataSet().SetOnCalcFields([this](TDataSet& rows) { CalculateFields(rows); });
    }
}

REvent TEventKind::ReadRow(const TDataSet& rows) const
{
    REvent event;
    // An inactive or empty set yields a default event whose Id is 0, which callers treat as not
    // found.
    if (!rows.Active() || rows.IsEmpty())
        return event;
    for (const TEventField& declared : Fields) {
        const TField& field = rows.FieldByName(declared.Name);
        // A kind keyed by its employee has the employee in both.
        if (declared.Name == KeyColumn)
            event.Id = field.AsInteger();
        if (declared.Name == EmpIdColumn)
            event.EmpId = field.AsInteger();
        else if (declared.Name != KeyColumn)
            event.SetValue(declared.Name, RowValue(field));
    }
    return event;
}

void TEventKind::WriteRow(const REvent& event, TDataSet& rows) const
{
    for (const TEventField& declared : Fields) {
        // Calculated fields have no column in the row to write to.
        if (declared.Calculated)
            continue;
        TField& field = rows.FieldByName(declared.Name);
        if (declared.Name == EmpIdColumn)
            field.SetAsInteger(event.EmpId);
        else if (declared.Name == KeyColumn)
            field.SetAsInteger(event.Id);
        else
            field.SetValue(event.Value(declared.Name));
    }
}

QStringList TEventKind::StoredValues(const QString& column) const
{
    QStringList values;
    // The column name is spliced into the SQL as given. Group by yields one row per distinct
    // value, and a null value comes back as an empty string.
    QSqlQuery query = Db().Query(QStringLiteral("select %1 from %2 group by %1").arg(column, Table));
    while (query.next())
        values << query.value(0).toString();
    return values;
}

void TEventKind::StandardSelects(const QString& extraColumns)
{
    // The %s is not an arg placeholder and survives for FormatStatement. With Alias p, Table t and
    // KeyColumn Id, the list select ends "...left join empjoin ej on ej.EmpId=e.Id) %s order by
    // p.Id".
    const QString columns = QStringLiteral("%1.*, ej.Code as EmpCode, e.Name as EmpName").arg(Alias) +
                            (extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns);
    SelectTemplate = QStringLiteral("select %1 from ((%2 %3 left join employee e on %3.EmpId=e.Id) "
                                    "left join empjoin ej on ej.EmpId=e.Id) %s order by %3.%4")
                         .arg(columns, Table, Alias, KeyColumn);
    // The comma joins act as inner joins, and %s ends the statement, so the caller's condition can
    // carry its own order by.
    NeighbourTemplate = QStringLiteral("select top 1 %1 from %2 %3, employee e, empjoin ej "
                                       "where %3.EmpId=e.Id and e.Id=ej.EmpId and %s")
                            .arg(columns, Table, Alias);
}

void TEventKind::AppendConditions(const TEventWhere&, TConditionBuilder&) const {}

void TEventKind::CalculateFields(TDataSet&) const {}

QVariant TEventKind::PrepareWrite(const REvent&) const
{
    return QVariant();
}

bool TEventKind::CompleteWrite(const REvent&, const QVariant&) const
{
    return true;
}

TEntityTable TEventKind::Entity() const
{
    QStringList columns;
    for (const TEventField& field : Fields) {
        // The key is left out here because the insert appends it as the last column. With columns
        // EmpId and Dept this gives "insert into t(EmpId, Dept, Id)values(:EmpId, :Dept, :Id)".
        if (field.Stored && field.Name != KeyColumn)
            columns << field.Name;
    }
    QStringList parameters, assignments;
    for (const QString& column : columns) {
        parameters << u':' + column;
        assignments << QStringLiteral("%1=:%1").arg(column);
    }
    TEntityTable entity;
    entity.Table = Table;
    entity.KeyColumn = KeyColumn;
    entity.InsertSql =
        QStringLiteral("insert into %1(%2, %3)values(%4, :%3)")
            .arg(Table, columns.join(QStringLiteral(", ")), KeyColumn, parameters.join(QStringLiteral(", ")));
    entity.UpdateSql = QStringLiteral("update %1 set %2 where %3=:%3")
                           .arg(Table, assignments.join(QStringLiteral(", ")), KeyColumn);
    entity.DeleteSql = QStringLiteral("delete from %1 where %2=:%2").arg(Table, KeyColumn);
    return entity;
}

TDBParameters TEventKind::Parameters(const REvent& event) const
{
    TDBParameters parameters;
    for (const TEventField& field : Fields) {
        if (!field.Stored || field.Name == KeyColumn)
            continue;
        // A value missing from Values becomes a null parameter, except for text fields.
        QVariant value = field.Name == EmpIdColumn ? QVariant(event.EmpId) : event.Value(field.Name);
        // Texts are written as texts, never as null.
        if (IsTextType(field.Type))
            value = value.toString();
        parameters << DBParam(field.Name, value);
    }
    return parameters;
}

bool TEventKind::Save(REvent& event) const
{
    // The work is done on a copy, so the caller's event receives its key only after the commit.
    REvent saved = event;
    TDatabase& db = Db();
    db.BeginTrans();
    try {
        TEmployeeSet::RequireEmployee(saved.EmpId);
        const QVariant prepared = PrepareWrite(saved);
        if (!Entity().Save(saved.Id, Parameters(saved))) {
            // This throw is caught below, which rolls back and rethrows.
            if (!RowNotWrittenText.isEmpty())
                throw EDatabaseError(RowNotWrittenText);
            db.RollbackTrans();
            return false;
        }
        if (!CompleteWrite(saved, prepared)) {
            db.RollbackTrans();
            return false;
        }
        db.CommitTrans();
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
    event.Id = saved.Id;
    return true;
}

bool TEventKind::SaveByEmployee(REvent& event) const
{
    const TEntityTable entity = Entity();
    TDBParameters parameters = Parameters(event);
    // Update runs first, and insert runs only when the update touched no row; each must affect
    // exactly one row to count.
    parameters << DBParam(KeyColumn, event.EmpId);
    const bool saved = InTransaction([&] {
        TEmployeeSet::RequireEmployee(event.EmpId);
        return Db().ExecSql(entity.UpdateSql, parameters) == 1 ||
               Db().ExecSql(entity.InsertSql, parameters) == 1;
    });
    if (saved)
        event.Id = event.EmpId;
    return saved;
}

bool TEventKind::Delete(int key) const
{
    return Entity().Delete(key);
}

bool TEventKind::LoadNeighbour(int key, int direction, REvent& event) const
{
    const QString column = Alias + u'.' + KeyColumn;
    QString condition;
    // The order by rides inside the condition because %s closes the neighbour template; top 1 then
    // picks the nearest key.
    if (direction == 0)
        condition = column + QStringLiteral("=:Id");
    else if (direction == 1)
        condition = QStringLiteral("%1>:Id order by %1").arg(column);
    else
        condition = QStringLiteral("%1<:Id order by %1 desc").arg(column);
    TRecordSet set;
    DeclareFields(set);
    // A non-positive result from Open counts as nothing found.
    if (set.Open(TConditionBuilder::FormatStatement(NeighbourTemplate, condition),
                 {DBParam(QStringLiteral("Id"), key)}) <= 0)
        return false;
    const REvent found = ReadRow(set.DataSet());
    // A row without a positive key counts as not found, and the caller's event is left unchanged.
    if (found.Id < 1)
        return false;
    event = found;
    return true;
}
