#pragma once

#include "EventSet.h"
#include "TestKind.h"

// One assessment. The date is a variant, so that a missing one is null.
struct RTest
{
    int Id = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QString TesType;
    QString TesTerm;
    QVariant Testday;
    double Tesmark = 0;
    QString Tesgrade;
    QString TesOpinion;
    QString Tesman;
    QString Tesnote;

    static const TRecordMembers<RTest>& Members();
};

// The assessment conditions; the mark bounds are whole numbers.
class TTestWhere : public TEventWhere
{
public:
    explicit TTestWhere(std::shared_ptr<const TEventKind> kind);

    TField* EmpCodeFld;
    TField* EmpNameFld;
    TField* TesTypeFld;
    TField* TesTermFld;
    TField* Testday1Fld;
    TField* Testday2Fld;
    TField* Tesmark1Fld;
    TField* Tesmark2Fld;
    TField* TesgradeFld;
    TField* TesOpinionFld;
    TField* TesmanFld;
    TField* TesnoteFld;
};

// The assessments with their employee's code and name.
class TTestSet : public TEventSetOf<RTest>
{
public:
    TTestSet();

    TTestWhere& Where() { return static_cast<TTestWhere&>(TEventSet::Where()); }

    static bool Save(RTest& test);
    static bool Delete(int id);
    static bool LoadNeighbour(int id, int direction, RTest& test);

    TField* IdFld;

protected:
    explicit TTestSet(std::shared_ptr<const TEventKind> kind);
};
