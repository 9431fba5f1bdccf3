#pragma once

#include "CustomWhere.h"
#include "RecordSet.h"

#include <QVariant>

// One article of the catalogue.
struct RTool
{
    int Id = 0;
    QString Cata;
    QString Code;
    QString Name;
    QString Partno;
    QString Unitx;
    QVariant Price;
    QVariant QtyTotal;
    QVariant QtyFree;
    QString Notes;
};

class TToolWhere : public TCustomWhere
{
public:
    TToolWhere();

    TField* IdFld;
    TField* KeywordFld;
};

// The articles lent to employees ("物品"); issuing one changes no quantity here.
class TToolSet : public TQuerySet
{
public:
    TToolSet();

    int OpenWhere();
    TToolWhere& Where() { return FWhere; }
    RTool AsData() const;
    void SetAsData(const RTool& tool);
    // Updates a stored article, else inserts it under a new key, which it receives.
    static bool Save(RTool& tool);
    // An article still out with an employee is refused with a message: its issues would lose
    // their article.
    static bool Delete(int id);

    TField* IdFld;

private:
    TToolWhere FWhere;
};
