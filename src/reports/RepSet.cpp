/*
 * Lists the id and title of each report in one group, sorted by title.
 */
#include "RepSet.h"

TRepSet::TRepSet()
{
    IdField = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, true, QStringLiteral("Id"));
    TitleField = AddField(TFieldType::WideText, QStringLiteral("Title"), 100, true, QStringLiteral("标题"));
}

int TRepSet::OpenGroup(int groupId)
{
    return Open(QStringLiteral("select Id,Title from report where GrpId=:GroupId order by Title"),
                {DBParam(QStringLiteral("GroupId"), groupId)});
}
