#pragma once

#include "Employee.h"
#include "EventSet.h"
#include "ZpapplyKind.h"

// One interview. Id receives the applicant's key once the interview is stored.
struct RZpapply
{
    int Id = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    int JobId = 0;
    QString JobName;
    QVariant Faceday;
    QString Faceman;
    QString FaceContent;
    QString FaceResult;
    QString Checkman;
    QVariant Checkday;
    QString CheckWords;
    QString Notes;

    static const TRecordMembers<RZpapply>& Members();
};

// The interview conditions; IdFld finds one interview by its applicant.
class TZpapplyWhere : public TEventWhere
{
public:
    explicit TZpapplyWhere(std::shared_ptr<const TEventKind> kind);

    TField* EmpNameFld;
    TField* JobIdFld;
    TField* JobNameFld;
    TField* Faceday1Fld;
    TField* Faceday2Fld;
    TField* FacemanFld;
    TField* FaceContentFld;
    TField* FaceResultFld;
    TField* CheckmanFld;
    TField* Checkday1Fld;
    TField* Checkday2Fld;
    TField* CheckWordsFld;
    TField* NotesFld;
};

// The interviews with the applicant's name and code and the project's name.
class TZpapplySet : public TEventSetOf<RZpapply>
{
public:
    TZpapplySet();

    TZpapplyWhere& Where() { return static_cast<TZpapplyWhere&>(TEventSet::Where()); }

    // Replaces the applicant's interview or stores his first; Id then holds the applicant.
    static bool Save(RZpapply& interview);
    // True when the applicant's interview was deleted.
    static bool Delete(int empId);
    // The employee's interview as it lists; false when he has none that lists.
    static bool LoadInterview(const REmployee& employee, RZpapply& interview);

protected:
    explicit TZpapplySet(std::shared_ptr<const TEventKind> kind);
};
