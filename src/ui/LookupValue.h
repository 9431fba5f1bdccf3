#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The kinds of record a lookup edit box can hold.
enum class TLookupKind
{
    None,
    Employee,
    Department,
    Tool,
    BeneItem,
    Gongxu,
    Facture,
    Zpjob,      // a recruitment project
    TrainCourse // a training course
};

// One picked record as a lookup edit box keeps it: its key (null when nothing is picked), the texts
// the box shows, and the record's own fields as the picker handed them over.
struct TLookupValue
{
    QVariant Key;
    QString Name;
    QString Code; // the department's code (where its picker starts), the product's code
    QVariantMap Fields;

    bool IsEmpty() const { return Key.isNull(); }
};

// The text a box shows for a value: the name; for a product its code and name.
QString LookupText(TLookupKind kind, const TLookupValue& value);
