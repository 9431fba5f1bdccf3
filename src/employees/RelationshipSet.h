#pragma once

#include "HistorySet.h"

#include <QVariant>

// One family member or social relation of an employee (table relationship).
struct TRelationshipData
{
    int Id = 0;
    int EmpId = 0;
    QString Name;
    QString Relation;
    QVariant Birthday;
    QString CompanyDuty;
    QString Note;
};

class TRelationshipSet : public THistorySet
{
public:
    TRelationshipSet();

    TRelationshipData AsData() const;
    // Writes the record into the current row, which the caller has put into edit or insert state.
    void SetAsData(const TRelationshipData& data);
    // Updates a record with an Id, else inserts it under a new Id; on success the record holds
    // its Id and the open rows show it. True when exactly one row changed.
    bool Save(TRelationshipData& data);

    static const TEntityTable& Table();

    TField* NameFld;
    TField* RelationFld;
    TField* BirthdayFld;
    TField* CompanyDutyFld;
    TField* NoteFld;
};
