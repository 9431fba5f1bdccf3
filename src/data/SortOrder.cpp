/*
 * Keeps a grid's sort keys as an ordered list whose names compare without regard to case. Parse
 * reads a sort string into it, Cycle changes it one title click at a time, and Text writes it back
 * in a form Parse reads.
 */
#include "SortOrder.h"

#include <QStringList>

TSortOrder TSortOrder::Parse(const QString& sort)
{
    TSortOrder order;
    // Semicolons become commas so both separators split alike; empty items from doubled separators
    // vanish.
    const QStringList items = QString(sort).replace(u';', u',').split(u',', Qt::SkipEmptyParts);
    for (const QString& item : items) {
        QStringList words = item.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        bool descending = false;
        // ASC or DESC counts only after a name, so a field called Desc on its own stays a field.
        if (words.size() > 1) {
            const QString& last = words.last();
            if (last.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0) {
                descending = true;
                words.removeLast();
            } else if (last.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0) {
                words.removeLast();
            }
        }
        QString name = words.join(u' ');
        if (name.startsWith(u'[') && name.endsWith(u']'))
            name = name.mid(1, name.size() - 2);
        // For example, "[Name] DESC; Age, name" gives Name descending, then Age. The later "name"
        // is dropped, because a field is kept once, at its first place.
        if (order.IndexOf(name) < 0)
            order.FItems.append({name, descending});
    }
    return order;
}

int TSortOrder::IndexOf(const QString& fieldName) const
{
    for (int i = 0; i < FItems.size(); ++i) {
        if (FItems[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TSortOrder::Cycle(const QString& fieldName)
{
    const int index = IndexOf(fieldName);
    // A third click removes the key, and the keys after it move up one place.
    if (index < 0)
        FItems.append({fieldName, false});
    else if (!FItems[index].Descending)
        FItems[index].Descending = true;
    else
        FItems.removeAt(index);
}

QString TSortOrder::Text() const
{
    QStringList keys;
    // Ascending keys carry no word, so Parse(Text()) gives back the same order.
    for (const TSortItem& item : FItems)
        keys << (item.Descending ? item.FieldName + QStringLiteral(" DESC") : item.FieldName);
    return keys.join(QStringLiteral(", "));
}

bool TSortOrder::operator==(const TSortOrder& other) const
{
    if (FItems.size() != other.FItems.size())
        return false;
    for (int i = 0; i < FItems.size(); ++i) {
        if (FItems[i].Descending != other.FItems[i].Descending ||
            FItems[i].FieldName.compare(other.FItems[i].FieldName, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}
