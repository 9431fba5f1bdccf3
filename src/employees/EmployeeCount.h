#pragma once

#include "QxClientDataSet.h"

#include <QStringList>

class TEmployeeSet;

// Counts the rows an employee set has loaded by one attribute at a time, in memory: one result
// row per group with its head count and its share of the whole list.
class TEmployeeCount : public TQxClientDataSet
{
public:
    TEmployeeCount();

    TEmployeeSet* SourceSet() const { return FSourceSet; }
    // Rebuilds the item list from the set's current field captions.
    void SetSourceSet(TEmployeeSet* source);
    // The names of the items, in item order; an item without a name is left out.
    void ListItems(QStringList& items) const;
    // Fills the result for the item of that name; an unknown name leaves it untouched.
    void CountBy(const QString& itemName);

    // Two decimals and a percent sign; an empty list has a share of 0.00%.
    static QString RateText(int count, int total);

    TField* ItmCdeFld;
    TField* ItemField;
    TField* CountField;
    TField* RateFld;

    // AlName, FldName and FldCode of every item.
    TDataSet& Items() { return FItems.DataSet(); }

private:
    void CountGroups(const QString& textField, const QString& keyField);
    void CountAgeBands();

    TEmployeeSet* FSourceSet = nullptr;
    TQxClientDataSet FItems;
};
