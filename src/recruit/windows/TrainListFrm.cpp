/*
 * The training record window shows every search condition and adds two setup actions. Each click
 * of one of them creates a new organisation or course list window on the main form.
 */
#include "TrainListFrm.h"

#include "TrainCourseListFrm.h"
#include "TrainOrganListFrm.h"

TTrainListFrm::TTrainListFrm(QWidget* owner) : TEventListFrm(std::make_unique<TTrainList>(), owner)
{
    setObjectName(QStringLiteral("TrainListFrm"));
    ShowAllConditions();
    AddSetupAction(NewAction("OrganAction1", QStringLiteral("培训机构"),
                             [] { (new TTrainOrganListFrm(MainForm()))->StartUp(); }));
    AddSetupAction(NewAction("CourseAction1", QStringLiteral("培训课程"),
                             [] { (new TTrainCourseListFrm(MainForm()))->StartUp(); }));
}
