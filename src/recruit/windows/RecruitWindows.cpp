/*
 * Hooks the recruitment and training windows into the employee windows at start-up. It registers
 * the pickers, adds the training section to the profile and a training command to the employee
 * list, and gives the profile's interview section three callbacks. Those callbacks load an
 * interview for display, open its editor and delete it, each through TZpapplySet's static helpers.
 */
#include "RecruitWindows.h"

#include "ApplyEditFrm.h"
#include "DatabaseError.h"
#include "EmpTrainFra.h"
#include "EmponEditFrm.h"
#include "EmponListFrm.h"
#include "EventWindows.h"
#include "Operator.h"
#include "TrainCoursePickFrm.h"
#include "TrainEditFrm.h"
#include "ZpapplySet.h"
#include "ZpjobPickFrm.h"
#include "qxLib.h"

namespace {

QString DateText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

bool LoadShown(const REmployee& employee, QVariantMap& shown)
{
    RZpapply interview;
    // With no listed interview, shown is left untouched and false is returned.
    if (!TZpapplySet::LoadInterview(employee, interview))
        return false;
    shown = {{QStringLiteral("JobName"), interview.JobName},
             {QStringLiteral("Faceday"), DateText(interview.Faceday)},
             {QStringLiteral("Faceman"), interview.Faceman},
             {QStringLiteral("FaceContent"), interview.FaceContent},
             {QStringLiteral("FaceResult"), interview.FaceResult},
             {QStringLiteral("Checkman"), interview.Checkman},
             {QStringLiteral("Checkday"), DateText(interview.Checkday)},
             {QStringLiteral("CheckWords"), interview.CheckWords}};
    return true;
}

// The editor saves with OnPost alone and closes after the save, so its view page never shows.
void EditInterview(QWidget* owner, const REmployee& employee, const std::function<void()>& saved)
{
    auto* editor = new TApplyEditFrm(owner);
    editor->SetViewVisible(false);
    // The save goes through the editor's own kind, and saved is called only after it succeeded.
    editor->OnPost = [editor, saved](REvent& event) {
        if (!editor->Kind().Save(event))
            return false;
        saved();
        return true;
    };
    RZpapply interview;
    // A stored interview opens straight into edit mode; otherwise a new record for the employee is
    // started.
    if (TZpapplySet::LoadInterview(employee, interview)) {
        editor->ShowRecord(RZpapply::Members().ToEvent(interview));
        editor->EditActionExecute();
    } else {
        editor->NewRecord(employee);
    }
    editor->show();
}

bool DropInterview(const REmployee& employee)
{
    // Without the delete right nothing is attempted and false is returned.
    if (!CurrentOperator().RequireRight(TZpapplyKind::DeleteRightCode, false))
        return false;
    bool dropped = false;
    // A database error is shown and counts as not deleted; a plain false gets its own message.
    try {
        dropped = TZpapplySet::Delete(employee.Id);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return false;
    }
    if (!dropped)
        ShowInfo(QStringLiteral("没有成功撤消该记录"));
    return dropped;
}

} // namespace

void RegisterRecruitWindows()
{
    RegisterZpjobPicker();
    RegisterTrainCoursePicker();
    TEmponEditFrm::SetSectionFactory(QStringLiteral("培训记录"),
                                     [](QWidget* parent) { return new TEmpTrainFra(parent); });
    TEmponListFrm::SetCommand(QStringLiteral("培训"), [](TEmponListFrm& window) {
        NewEventOfCurrent(window, [](QWidget* owner) { return new TTrainEditFrm(owner); });
    });
    // The callbacks are given in the order load, edit, drop.
    TEmponEditFrm::SetInterviewSection({LoadShown, EditInterview, DropInterview});
}
