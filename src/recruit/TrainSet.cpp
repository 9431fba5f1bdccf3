/*
 * Connects training records to the generic event set. RTrain's member table maps each TTrainKind
 * field name to a struct member, TTrainWhere picks out the kind's conditions by name, and each
 * static call runs through a TTrainKind built for that call. A set and its conditions share one
 * kind object.
 */
#include "TrainSet.h"

// Built once, on the first call. Each name must match one in TTrainKind's field list. TrnId, the
// kind's KeyColumn, is passed again as the second argument.
const TRecordMembers<RTrain>& RTrain::Members()
{
    // The employee's key and names travel under the names the event framework gives them.
    static const TRecordMembers<RTrain> members(
        {
            {QStringLiteral("TrnId"), &RTrain::TrnId},
            {QStringLiteral("EmpId"), &RTrain::TrnEmpid},
            {QStringLiteral("EmpName"), &RTrain::TrnEmpname},
            {QStringLiteral("EmpCode"), &RTrain::TrnEmpcode},
            {QStringLiteral("TrnEmpdept"), &RTrain::TrnEmpdept},
            {QStringLiteral("TrnCourseId"), &RTrain::TrnCourseId},
            {QStringLiteral("TrnCourseName"), &RTrain::TrnCourseName},
            {QStringLiteral("TrnOrgan"), &RTrain::TrnOrgan},
            {QStringLiteral("CrsForDept"), &RTrain::CrsForDept},
            {QStringLiteral("CrsBeginDate"), &RTrain::CrsBeginDate},
            {QStringLiteral("CrsEndDate"), &RTrain::CrsEndDate},
            {QStringLiteral("CrsHours"), &RTrain::CrsHours},
            {QStringLiteral("CrsFund"), &RTrain::CrsFund},
            {QStringLiteral("TrnPoint"), &RTrain::TrnPoint},
            {QStringLiteral("TrnGrade"), &RTrain::TrnGrade},
            {QStringLiteral("TrnComment"), &RTrain::TrnComment},
            {QStringLiteral("TrnNotes"), &RTrain::TrnNotes},
            {QStringLiteral("TrnLogdate"), &RTrain::TrnLogdate},
        },
        QStringLiteral("TrnId"));
    return members;
}

// Each name must equal a condition name declared in TTrainKind. The id and employee fields reuse
// the fields the base class already holds.
TTrainWhere::TTrainWhere(std::shared_ptr<const TEventKind> kind) : TEventWhere(std::move(kind))
{
    TrnIdFld = IdFld;
    TrnEmpidFld = EmpIdFld;
    TrnEmpnameFld = Condition(QStringLiteral("TrnEmpname"));
    TrnEmpdeptFld = Condition(QStringLiteral("TrnEmpdept"));
    TrnCourseFld = Condition(QStringLiteral("TrnCourse"));
    TrnOrganFld = Condition(QStringLiteral("TrnOrgan"));
    TrnPoint1Fld = Condition(QStringLiteral("TrnPoint1"));
    TrnPoint2Fld = Condition(QStringLiteral("TrnPoint2"));
    TrnGradeFld = Condition(QStringLiteral("TrnGrade"));
    TrnCommentFld = Condition(QStringLiteral("TrnComment"));
    TrnNotesFld = Condition(QStringLiteral("TrnNotes"));
    TrnLogdate1Fld = Condition(QStringLiteral("TrnLogdate1"));
    TrnLogdate2Fld = Condition(QStringLiteral("TrnLogdate2"));
}

TTrainSet::TTrainSet() : TTrainSet(std::make_shared<TTrainKind>()) {}

// The same kind goes to both the set and its conditions, so the list and the search use one
// definition.
TTrainSet::TTrainSet(std::shared_ptr<const TEventKind> kind)
    : TEventSetOf<RTrain>(kind, std::make_unique<TTrainWhere>(kind))
{
}

bool TTrainSet::Save(RTrain& train)
{
    return SaveAs<TTrainKind>(train);
}

bool TTrainSet::Delete(int id)
{
    return TTrainKind().Delete(id);
}

bool TTrainSet::LoadNeighbour(int id, int direction, RTrain& train)
{
    return LoadAs<TTrainKind>(id, direction, train);
}

QString TTrainSet::TrainGrades()
{
    // Delegates to the kind's stored values for TrnGrade and joins them one per line. No stored
    // grades give an empty string.
    return TTrainKind().StoredValues(QStringLiteral("TrnGrade")).join(u'\n');
}
