#pragma once

#include "EntityTable.h"
#include "RecordSet.h"

#include <functional>

// One history list of an employee (family, work, education): rows keyed by Id, opened per
// employee, written one record at a time and mirrored into the open rows.
class THistorySet : public TQuerySet
{
public:
    // Loads the employee's rows and returns their count.
    int OpenFor(int empId);
    // Deletes the current row's record; only when exactly one row went does the cached row go too.
    bool DeleteCurrentRow();

    TField* IdFld;
    TField* EmpIdFld;

protected:
    THistorySet(const TEntityTable& table, const QString& selectSql);

    // Saves the columns under id (0 inserts under a new key). Only a successful save gives id its
    // new key and reaches the cached rows: the row with that Id is edited, or a row appended, and
    // writeRow fills it before it is posted.
    bool SaveRow(int& id, const TDBParameters& columns, const std::function<void()>& writeRow);

private:
    const TEntityTable& FTable;
    QString FSelectSql;
};
