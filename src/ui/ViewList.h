#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class TDataSet;

// What a list object offers the generic list window and the generic picker.
class IViewList
{
public:
    virtual ~IViewList() = default;

    // Opens the entity editor for a new record.
    virtual void AddNew() = 0;
    virtual void EditCurrent() = 0;
    virtual void DeleteSelected() = 0;
    // Loads the rows again by the list's conditions.
    virtual void Query() = 0;
    virtual bool Print() = 0;
    // True when the list should be queried again.
    virtual bool Import() = 0;
    // Hands the current record to the picker's callback and returns its answer; false when no
    // callback is set.
    virtual bool PickCurrent() = 0;
};

// The lists' deletion: on a non-empty list asks "确定要删除记录吗?" and on OK deletes the current
// row's record by its key; the cached row goes only when that deletion succeeded. True when a row
// went. Statement errors reach the caller.
bool DeleteCurrentRecord(TDataSet& rows, const QString& keyField,
                         const std::function<bool(const QVariant& key)>& deleteByKey);
