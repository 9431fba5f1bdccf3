#pragma once

#include "EventSet.h"
#include "VacationKind.h"

// One leave. Vadays, the leave days, is shown only: it follows the first and the last day.
struct RVacation
{
    int Id = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QVariant Appdate;
    QString Typ;
    QVariant Bgndate;
    QVariant Endate;
    QVariant Vadays;
    QString Sanctionman;
    QString Remarks;
    QVariant Termdate;

    static const TRecordMembers<RVacation>& Members();
};

class TVacationWhere : public TEventWhere
{
public:
    explicit TVacationWhere(std::shared_ptr<const TEventKind> kind);

    TField* EmpCodeFld;
    TField* EmpNameFld;
    TField* TypFld;
    TField* Bgndate1Fld;
    TField* Bgndate2Fld;
    TField* Endate1Fld;
    TField* Endate2Fld;
    TField* SanctionmanFld;
    TField* RemarksFld;
};

// The leaves with their employee's code and name and their leave days.
class TVacationSet : public TEventSetOf<RVacation>
{
public:
    TVacationSet();

    TVacationWhere& Where() { return static_cast<TVacationWhere&>(TEventSet::Where()); }

    static bool Save(RVacation& leave);
    static bool Delete(int id);
    static bool LoadNeighbour(int id, int direction, RVacation& leave);

    TField* IdFld;
    TField* TypFld;
    TField* BgndateFld;
    TField* EndateFld;
    TField* VadaysFld;
    TField* SanctionmanFld;
    TField* RemarksFld;

protected:
    explicit TVacationSet(std::shared_ptr<const TEventKind> kind);
};
