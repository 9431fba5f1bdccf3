#pragma once

#include "EventSet.h"
#include "TrainKind.h"

// One training record; the course's values are for display.
struct RTrain
{
    int TrnId = 0;
    int TrnEmpid = 0;
    QString TrnEmpname;
    QString TrnEmpcode;
    QString TrnEmpdept;
    int TrnCourseId = 0;
    QString TrnCourseName;
    QString TrnOrgan;
    QString CrsForDept;
    QVariant CrsBeginDate;
    QVariant CrsEndDate;
    QVariant CrsHours;
    QVariant CrsFund;
    QVariant TrnPoint;
    QString TrnGrade;
    QString TrnComment;
    QString TrnNotes;
    QVariant TrnLogdate;

    static const TRecordMembers<RTrain>& Members();
};

// The training conditions; the mark bounds are whole numbers.
class TTrainWhere : public TEventWhere
{
public:
    explicit TTrainWhere(std::shared_ptr<const TEventKind> kind);

    TField* TrnIdFld;
    TField* TrnEmpnameFld;
    TField* TrnEmpidFld;
    TField* TrnEmpdeptFld;
    TField* TrnCourseFld;
    TField* TrnOrganFld;
    TField* TrnPoint1Fld;
    TField* TrnPoint2Fld;
    TField* TrnGradeFld;
    TField* TrnCommentFld;
    TField* TrnNotesFld;
    TField* TrnLogdate1Fld;
    TField* TrnLogdate2Fld;
};

// The training records with their employee, course and organisation.
class TTrainSet : public TEventSetOf<RTrain>
{
public:
    TTrainSet();

    TTrainWhere& Where() { return static_cast<TTrainWhere&>(TEventSet::Where()); }

    static bool Save(RTrain& train);
    static bool Delete(int id);
    static bool LoadNeighbour(int id, int direction, RTrain& train);
    // The grades in use, one per line.
    static QString TrainGrades();

protected:
    explicit TTrainSet(std::shared_ptr<const TEventKind> kind);
};
