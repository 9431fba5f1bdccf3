#pragma once

#include "CustomWhere.h"
#include "RecordSet.h"

#include <QVariant>

// One training course. Dates, hours and cost are variants, so that a missing one is null.
struct RTrainCourse
{
    int CourseId = 0;
    QString CourseName;
    QString CourseType;
    int OrganId = 0;
    QString OrganName;
    QString ForDept;
    QString ForObject;
    QVariant BeginDate;
    QVariant EndDate;
    QVariant CourseHours;
    QVariant CourseFund;
    QString CourseNotes;
};

// The conditions of the course list. A bound of 0 hours or 0 cost is a bound; a null one is none.
class TTrainCourseWhere : public TCustomWhere
{
public:
    TTrainCourseWhere();

    // The fragments of the conditions, the cost bounds among them.
    QString Conditions();

    TField* CourseNameFld;
    TField* CourseTypeFld;
    TField* ForDeptFld;
    TField* ForObjectFld;
    TField* BeginDate1Fld;
    TField* BeginDate2Fld;
    TField* EndDate1Fld;
    TField* EndDate2Fld;
    TField* CourseHours1Fld;
    TField* CourseHours2Fld;
    TField* CourseFund1Fld;
    TField* CourseFund2Fld;
    TField* CourseNotesFld;
};

// "培训课程": the training courses with their organisation's name.
class TTrainCourseSet : public TRecordSet
{
public:
    static constexpr int LayoutId = 17;
    static constexpr int ReportGroup = 23;
    static constexpr int EditRight = 34;
    static constexpr int DeleteRight = 30;

    TTrainCourseSet();

    TTrainCourseWhere& Where() { return FWhere; }
    int OpenWhere();
    RTrainCourse AsData() const;
    // Writes the course into the current row, which the caller has put into edit or insert state.
    void SetAsData(const RTrainCourse& course);

    // Updates a stored course, else inserts it under a new key, which it receives. True when one
    // row was written.
    static bool Save(RTrainCourse& course);
    // Save, and the cached row follows when the set is open.
    bool SaveCourse(RTrainCourse& course);
    // True when the course went. One that training records still name is refused with an
    // EDatabaseError: a later course taking its key would inherit them.
    static bool Delete(int courseId);
    static bool Load(int courseId, RTrainCourse& course);
    // The course categories in use, one per line.
    static QString CourseTypes();

    TField* CourseIdFld;

private:
    TTrainCourseWhere FWhere;
};
