/*
 * Open remembers the statement and its parameters, loads the rows through Db(), and on failure
 * closes the set and shows the statement with the engine's message. Refresh and RefreshAt replay
 * the remembered pair. TQuerySet only changes the default display width and adds edit helpers.
 * ScratchSet builds one shared set that the database object is also told about.
 */
#include "RecordSet.h"

#include "qxLib.h"

#include <QCoreApplication>

namespace {

// The engine's message without the statement that EDatabaseError carries after it.
QString EngineMessage(const EDatabaseError& error, const QString& sql)
{
    // The statement follows the message after a CRLF. Only an exact trailing copy is cut, so a
    // message without it is shown whole.
    const QString suffix = QStringLiteral("\r\n") + sql;
    QString message = error.Message();
    if (message.endsWith(suffix))
        message.chop(suffix.size());
    return message;
}

} // namespace

TRecordSet::TRecordSet() = default;

TRecordSet::~TRecordSet() = default;

int TRecordSet::Open(const QString& sql, const TDBParameters& params)
{
    FSqlText = sql;
    FParams = params;
    try {
        QSqlQuery query = Db().Query(sql, params, true);
        FDataSet.LoadFromQuery(query);
    } catch (const EDatabaseError& e) {
        // Closing drops the rows of any earlier open, so the set never shows data of another
        // statement. Because Refresh and RefreshAt act only on an active set, they do nothing
        // after a failed open.
        FDataSet.Close();
        ShowInfo(QStringLiteral("SQL语句错误,原文如下:\r\n") + sql + QStringLiteral("\r\n\r\n错误提示:\r\n") +
                 EngineMessage(e, sql));
        return -1;
    }
    return FDataSet.RecordCount();
}

TField* TRecordSet::AddField(TFieldType type, const QString& name, int size, bool visible,
                             const QString& label)
{
    TField* field = FDataSet.AddField(type, name, size, visible, label);
    field->SetDisplayWidth(FDefaultDisplayWidth);
    return field;
}

void TRecordSet::Refresh()
{
    if (!FDataSet.Active())
        return;
    TControlsDisabled disabled(FDataSet);
    Open(FSqlText, FParams);
}

void TRecordSet::RefreshAt(const TField& keyField)
{
    if (!FDataSet.Active())
        return;
    // The name and value are copied before reopening, because reopening moves the cursor to the
    // first row and the field then reads another row.
    const QString name = keyField.FieldName();
    const QVariant key = keyField.Value();
    TControlsDisabled disabled(FDataSet);
    // Locate runs only when the reopen succeeded; on -1 the set is closed.
    if (Open(FSqlText, FParams) >= 0)
        FDataSet.Locate(name, key);
}

void TRecordSet::PostIfEditing()
{
    if (FDataSet.IsEditing())
        FDataSet.Post();
}

QString TRecordSet::JoinValues(const TField& field, const QString& separator)
{
    if (!FDataSet.Active() || FDataSet.IsEmpty())
        return {};
    QStringList values;
    values.reserve(FDataSet.RecordCount());
    for (int row = 0; row < FDataSet.RecordCount(); ++row)
        values << FDataSet.TextAt(field.Index(), row);
    FDataSet.Last();
    FDataSet.Next();
    return values.join(separator);
}

void TRecordSet::DeleteCurrent()
{
    if (FDataSet.Active() && !FDataSet.IsEmpty())
        FDataSet.Delete();
}

void TRecordSet::DeleteAll()
{
    if (FDataSet.Active())
        FDataSet.DeleteAll();
}

double TRecordSet::Sum(const TField& field) const
{
    return FDataSet.Sum(field);
}

TQuerySet::TQuerySet()
{
    FDefaultDisplayWidth = 75;
}

void TQuerySet::UpdateRecord()
{
    DataSet().UpdateRecord();
}

void TQuerySet::CancelEdit()
{
    if (DataSet().IsEditing())
        DataSet().Cancel();
}

void TQuerySet::Post()
{
    // Control values reach the row first, so Post stores what the user typed.
    UpdateRecord();
    if (DataSet().IsEditing())
        DataSet().Post();
}

namespace {
TRecordSet* GlobalScratch = nullptr;
}

// Freed with the application object. Post routines run in reverse order of registration, and
// Db() registers its own first, so the connection is still there when this one runs.
TRecordSet& ScratchSet()
{
    if (!GlobalScratch) {
        TDatabase& db = Db();
        GlobalScratch = new TRecordSet;
        db.SetScratchSet(GlobalScratch);
        // The pointer is withdrawn from the database before the set is deleted, so the database
        // never holds a freed set.
        qAddPostRoutine([] {
            Db().SetScratchSet(nullptr);
            delete GlobalScratch;
            GlobalScratch = nullptr;
        });
    }
    return *GlobalScratch;
}
