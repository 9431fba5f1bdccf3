#pragma once

#include <QList>
#include <QString>

struct TSortItem
{
    QString FieldName;
    bool Descending = false;
};

// The sort keys of a grid's data set in priority order, as the title markers and the sort dialog
// show them.
class TSortOrder
{
public:
    // Reads "Name ASC,JoinDate DESC", "Name, Age DESC" or "Name;Age DESC": items separated by ','
    // or ';', each a field name with an optional ASC or DESC.
    static TSortOrder Parse(const QString& sort);

    const QList<TSortItem>& Items() const { return FItems; }
    bool IsEmpty() const { return FItems.isEmpty(); }
    // Position of the field's key (names ignore case), or -1.
    int IndexOf(const QString& fieldName) const;
    // A title click: none, then ascending, then descending, then none again. A newly marked field
    // sorts after the fields marked before it.
    void Cycle(const QString& fieldName);
    // "Name, Age DESC": what the grid hands its data set.
    QString Text() const;

    bool operator==(const TSortOrder& other) const;

private:
    QList<TSortItem> FItems;
};
