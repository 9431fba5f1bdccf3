#pragma once

#include "RecordSet.h"

#include <functional>

// Shows a saved record in the cache: the row of key id is edited (appended when it is not cached),
// write fills it, and it is posted. Nothing happens while the cache is closed.
void MirrorRow(TDataSet& rows, int id, const std::function<void()>& write);

// The payroll sets whose rows the windows save one at a time: a row is written by an explicit
// statement (SaveCurrent) and only then kept in the cache.
class TgzRecordSet : public TQuerySet
{
public:
    // Writes the current row; true when exactly one row was written.
    virtual bool SaveCurrent() = 0;

protected:
    // Locates the row of key id (a new row is appended for 0), lets write fill it, saves and posts
    // it; a failed save cancels the row and says so. A key that is not cached is refused with a
    // message.
    bool ApplyRow(int id, const std::function<void()>& write);
};
