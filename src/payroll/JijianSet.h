#pragma once

#include "CustomWhere.h"
#include "RecordSet.h"

#include <QDate>

// One piece-work entry: a quantity of a step made by an employee on a day, at the price the step
// had when the entry was made.
struct RJijian
{
    int Id = 0;
    QDate BizDate;
    int EmpId = 0;
    QString EmpName;
    int GongxuId = 0;
    QString GongxuName;
    int BizQty = 0;
    double Price = 0;
    QString Notes;
};

// The conditions of the entry lists; unset fields add nothing.
class TJijianWhere : public TCustomWhere
{
public:
    TJijianWhere();

    TField* BizDate1Fld;
    TField* BizDate2Fld;
    TField* EmpIdFld;
    // The department and every one below it, by the employee's current department.
    TField* DeptCodeFld;
    TField* GongxuIdFld;
    TField* FactureIdFld;
};

// The entries with employee, step, product and order names; Fund is quantity times price.
class TJijianSet : public TQuerySet
{
public:
    TJijianSet();

    TJijianWhere& Where() { return FWhere; }
    int OpenWhere();
    RJijian AsData() const;

    // Updates an entry with a key, else inserts it under a new key; true when exactly one row was
    // written, and then the record holds its key.
    static bool SaveEntry(RJijian& entry);
    // SaveEntry, then the entry's row is updated or appended with its step's product and order.
    bool Apply(RJijian& entry);
    // Deletes the entry and its cached row; true when it was stored.
    bool DeleteEntry(int id);

    TField* IdFld;
    TField* BizDateFld;
    TField* EmpIdFld;
    TField* EmpNameFld;
    TField* ProductNameFld;
    TField* PartNoFld;
    TField* OrderCodeFld;
    TField* OrderCompanyFld;
    TField* GongxuIdFld;
    TField* GongxuNameFld;
    TField* BizQtyFld;
    TField* PriceFld;
    TField* FundFld;
    TField* NotesFld;

private:
    void SetAsData(const RJijian& entry);
    // The product and order of the entry's step into the current row.
    void ReadStepProduct(int gongxuId);

    TJijianWhere FWhere;
};
