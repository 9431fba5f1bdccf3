#pragma once

#include "EmployeeList.h"

#include <QStringList>

// The names a list shows, sorted, so that a test compares them whatever order the engine gives.
inline QStringList ListedNames(TEmployeeList& list)
{
    QStringList names;
    for (int row = 0; row < list.DataSet().RecordCount(); ++row)
        names << list.DataSet().TextAt(list.NameFld->Index(), row);
    names.sort();
    return names;
}

inline QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}
