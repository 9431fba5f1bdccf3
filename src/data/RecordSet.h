#pragma once

#include "DataSet.h"
#include "Database.h"

// A read cache over one select statement. Fields are declared (subclasses do it in their
// constructors, in display order); the statement must return every declared column. Changes to
// stored data never go through the cache: they run as statements on Db(), and the code then
// mirrors them into the cached rows.
class TRecordSet
{
public:
    TRecordSet();
    virtual ~TRecordSet();
    TRecordSet(const TRecordSet&) = delete;
    TRecordSet& operator=(const TRecordSet&) = delete;

    TDataSet& DataSet() { return FDataSet; }
    const TDataSet& DataSet() const { return FDataSet; }
    const QString& SqlText() const { return FSqlText; }

    // Loads the statement's rows and returns their count. A failing statement (or a declared
    // column missing from its result) is shown in the "SQL语句错误" box; the set then stays closed
    // and -1 is returned.
    int Open(const QString& sql, const TDBParameters& params = {});
    TField* AddField(TFieldType type, const QString& name, int size = 0, bool visible = true,
                     const QString& label = QString());

    // Reopens the same statement with control updates suspended; the cursor goes to the first row.
    void Refresh();
    // Reopens, then goes back to the row with the key field's current value.
    void RefreshAt(const TField& keyField);
    void PostIfEditing();
    // All values of the field, first to last, joined; the cursor ends after the last row.
    QString JoinValues(const TField& field, const QString& separator);
    virtual void DeleteCurrent();
    virtual void DeleteAll();
    // Sum of a numeric field over all rows, the cursor untouched.
    double Sum(const TField& field) const;

protected:
    // Display width given to every field declared by AddField (0: the grid decides).
    int FDefaultDisplayWidth = 0;

private:
    TDataSet FDataSet;
    QString FSqlText;
    TDBParameters FParams;
};

// The lighter cache of the same kind, whose fields show 75 characters wide.
class TQuerySet : public TRecordSet
{
public:
    TQuerySet();

    // Commits what bound controls hold for the edited row.
    void UpdateRecord();
    void CancelEdit();
    // UpdateRecord, then posts when editing.
    void Post();
};

// The process-wide scratch record set for one-off reads such as "select max(Id) from tools".
TRecordSet& ScratchSet();
