#pragma once

#include "HistorySet.h"

#include <QVariant>

// One stage of an employee's education (table education).
struct TEducationData
{
    int Id = 0;
    int EmpId = 0;
    QVariant BeginDate;
    QVariant EndDate;
    QString School;
    QString Major;
    QString Attester;
    QString Note;
};

class TEducationSet : public THistorySet
{
public:
    TEducationSet();

    TEducationData AsData() const;
    // Writes the record into the current row, which the caller has put into edit or insert state.
    void SetAsData(const TEducationData& data);
    // Updates a record with an Id, else inserts it under a new Id; on success the record holds
    // its Id and the open rows show it. True when exactly one row changed.
    bool Save(TEducationData& data);

    static const TEntityTable& Table();

    TField* BeginDateFld;
    TField* EndDateFld;
    TField* SchoolFld;
    TField* MajorFld;
    TField* AttesterFld;
    TField* NoteFld;
};
