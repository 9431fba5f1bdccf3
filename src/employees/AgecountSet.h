#pragma once

#include "EntityTable.h"
#include "RecordSet.h"

class TEmployeeSet;

// The age bands of the statistics: an age counts in a band when Agemin <= age < Agemax. Qty is
// only ever counted in the cache, never written.
class TAgecountSet : public TQuerySet
{
public:
    TAgecountSet();

    void OpenAll();
    // Adds the employees of the set to the Qty of every cached band that holds their age.
    void CountAges(const TEmployeeSet& employees);
    // Deletes the current band; a band never saved (Id 0) only leaves the cache. True when exactly
    // one stored row went.
    bool DeleteCurrentRow();
    // Saves every cached band, first to last, stopping at the first that does not save. True when
    // all were saved, which holds for no bands too, so the editor can be closed empty.
    bool SaveAll();

    TField* IdFld;
    TField* ItemNameFld;
    TField* AgeminFld;
    TField* AgemaxFld;
    TField* QtyFld;

private:
    static const TEntityTable& Table();
};
