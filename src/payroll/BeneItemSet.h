#pragma once

#include "RecordSet.h"

// One welfare item (福利项目): the kind of benefit a welfare bill pays.
struct RBeneItem
{
    int Id = 0;
    QString Name;
    QString Note;
};

// The welfare items.
class TBeneItemSet : public TQuerySet
{
public:
    TBeneItemSet();

    // Every item in key order; the record count.
    int OpenAll();
    RBeneItem AsData() const;

    // Updates a stored item, else inserts it under a new key, which it receives; true when one row
    // was written.
    static bool SaveItem(RBeneItem& item);
    // An item that bills use is refused with a message naming how many: they would lose their
    // item, and a later item given the same key would take them over.
    static bool DeleteItem(int id);
    // SaveItem, then the cached row follows.
    bool Apply(RBeneItem& item);

    TField* IdFld;
    TField* NameFld;
    TField* NoteFld;
};
