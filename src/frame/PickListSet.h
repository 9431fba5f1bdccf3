#pragma once

#include "RecordSet.h"

#include <QStringList>

// The pick lists of table options, cached for the whole run: a list is found by its position (row
// number in Key order) or by its label, and handed out as CR LF separated text.
class TPickListSet : public TRecordSet
{
public:
    TPickListSet();

    void Reload(bool force = false);
    QString GetList(int position);
    // Leaves text untouched when no list has the label.
    void GetListByLabel(const QString& label, QString& text);
    void SetList(int position, const QString& text, bool writeNow = false);
    void SetListByLabel(const QString& label, const QString& text);
    void SaveAll();
    // Writes one list (update, else insert); true when one row was written.
    static bool WriteList(int key, const QString& label, const QString& text);

    int Count();
    // Creates empty lists until there are count of them.
    void SetCount(int count);

    static QStringList SplitList(const QString& text);
    static QString JoinList(const QStringList& items);

    TField* KeyFld;
    TField* LabelFld;
    TField* ListFld;

private:
    bool MoveToPosition(int position);
    int MaxKey();
};

TPickListSet& PickLists();
