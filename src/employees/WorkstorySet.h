#pragma once

#include "HistorySet.h"

#include <QVariant>

// One job an employee held before joining (table workstory).
struct TWorkstoryData
{
    int Id = 0;
    int EmpId = 0;
    QVariant BeginDate;
    QVariant EndDate;
    QString Company;
    QString Duty;
    QString Attester;
    QString Note;
};

class TWorkstorySet : public THistorySet
{
public:
    TWorkstorySet();

    TWorkstoryData AsData() const;
    // Writes the record into the current row, which the caller has put into edit or insert state.
    void SetAsData(const TWorkstoryData& data);
    // Updates a record with an Id, else inserts it under a new Id; on success the record holds
    // its Id and the open rows show it. True when exactly one row changed.
    bool Save(TWorkstoryData& data);

    static const TEntityTable& Table();

    TField* BeginDateFld;
    TField* EndDateFld;
    TField* CompanyFld;
    TField* DutyFld;
    TField* AttesterFld;
    TField* NoteFld;
};
