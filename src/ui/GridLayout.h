#pragma once

#include <QList>
#include <QString>

// One grid column as a saved layout describes it.
struct TGridColumn
{
    QString FieldName;
    bool Visible = true;
    int Width = 0;
};

// The grids' saved column layouts, shared by every operator and workstation: table syscols holds
// one text per layout id, one line per column in display order, "Name=True75" for a visible
// column 75 pixels wide or "Code=False60" for a hidden one.
class TGridLayout
{
public:
    // Applies a layout text to columns in display order: a listed column takes its visibility and
    // width, columns move to their line's position, and with hideUnlisted a column without a line
    // is hidden. An empty text changes nothing. A text with an unreadable line leaves the columns
    // untouched and returns false.
    static bool Apply(QList<TGridColumn>& columns, const QString& text, bool hideUnlisted);
    static QString Text(const QList<TGridColumn>& columns);

    // The stored text of a layout id, empty when there is none; found tells whether a row exists.
    static QString Load(int id, bool* found = nullptr);
    // Updates the id's row, or inserts it when there is none.
    static void Save(int id, const QString& text);
};
