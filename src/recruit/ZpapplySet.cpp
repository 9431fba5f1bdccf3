/*
 * Connects the interview record RZpapply to the generic event code. Members pairs each column name
 * with a member so a record can become an REvent, the where class fetches the interview conditions
 * by name, and the set lists interviews as RZpapply rows. The static helpers need no open set:
 * Save and Delete go through a fresh TZpapplyKind, and LoadInterview opens a set of its own
 * filtered to one applicant.
 */
#include "ZpapplySet.h"

// Built on the first call and returned by reference to every later caller.
const TRecordMembers<RZpapply>& RZpapply::Members()
{
    static const TRecordMembers<RZpapply> members = {
        {QStringLiteral("Id"), &RZpapply::Id},
        {QStringLiteral("EmpId"), &RZpapply::EmpId},
        {QStringLiteral("EmpCode"), &RZpapply::EmpCode},
        {QStringLiteral("EmpName"), &RZpapply::EmpName},
        {QStringLiteral("JobId"), &RZpapply::JobId},
        {QStringLiteral("JobName"), &RZpapply::JobName},
        {QStringLiteral("Faceday"), &RZpapply::Faceday},
        {QStringLiteral("Faceman"), &RZpapply::Faceman},
        {QStringLiteral("FaceContent"), &RZpapply::FaceContent},
        {QStringLiteral("FaceResult"), &RZpapply::FaceResult},
        {QStringLiteral("Checkman"), &RZpapply::Checkman},
        {QStringLiteral("Checkday"), &RZpapply::Checkday},
        {QStringLiteral("CheckWords"), &RZpapply::CheckWords},
        {QStringLiteral("Notes"), &RZpapply::Notes},
    };
    return members;
}

TZpapplyWhere::TZpapplyWhere(std::shared_ptr<const TEventKind> kind) : TEventWhere(std::move(kind))
{
    // Each pointer is fetched by name from the base's conditions; EmpIdFld, which LoadInterview
    // uses, is not set here and comes from the base class.
    EmpNameFld = Condition(QStringLiteral("EmpName"));
    JobIdFld = Condition(QStringLiteral("JobId"));
    JobNameFld = Condition(QStringLiteral("JobName"));
    Faceday1Fld = Condition(QStringLiteral("Faceday1"));
    Faceday2Fld = Condition(QStringLiteral("Faceday2"));
    FacemanFld = Condition(QStringLiteral("Faceman"));
    FaceContentFld = Condition(QStringLiteral("FaceContent"));
    FaceResultFld = Condition(QStringLiteral("FaceResult"));
    CheckmanFld = Condition(QStringLiteral("Checkman"));
    Checkday1Fld = Condition(QStringLiteral("Checkday1"));
    Checkday2Fld = Condition(QStringLiteral("Checkday2"));
    CheckWordsFld = Condition(QStringLiteral("CheckWords"));
    NotesFld = Condition(QStringLiteral("Notes"));
}

TZpapplySet::TZpapplySet() : TZpapplySet(std::make_shared<TZpapplyKind>()) {}

TZpapplySet::TZpapplySet(std::shared_ptr<const TEventKind> kind)
    : TEventSetOf<RZpapply>(kind, std::make_unique<TZpapplyWhere>(kind))
{
}

bool TZpapplySet::Save(RZpapply& interview)
{
    // Saving can change event.Id, since for this kind the key becomes the applicant, so Id is
    // copied back only after a successful save; on false the record keeps its old Id.
    REvent event = RZpapply::Members().ToEvent(interview);
    if (!TZpapplyKind().Save(event))
        return false;
    interview.Id = event.Id;
    return true;
}

bool TZpapplySet::Delete(int empId)
{
    // empId is the key to delete because interviews are keyed by applicant.
    return TZpapplyKind().Delete(empId);
}

bool TZpapplySet::LoadInterview(const REmployee& employee, RZpapply& interview)
{
    // A set of its own, so no set the caller has open is moved or refiltered.
    TZpapplySet one;
    one.Where().EmpIdFld->SetAsInteger(employee.Id);
    // A count of 0 or less means nothing was found or the open failed; interview is then left as
    // it was.
    if (one.OpenWhere() <= 0)
        return false;
    interview = one.AsData();
    return true;
}
