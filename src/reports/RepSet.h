#pragma once

#include "RecordSet.h"

// The report definitions of one group, for the chooser.
class TRepSet : public TRecordSet
{
public:
    TRepSet();
    // "select Id,Title from report where GrpId=:GroupId order by Title"; the record count.
    int OpenGroup(int groupId);

    TField* IdField;
    TField* TitleField;
};
