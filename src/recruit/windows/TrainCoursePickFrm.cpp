/*
 * A modal dialog that lists all courses in a grid and hands the chosen one to a callback; it also
 * lets the user add a course or open the current one in the course editor. The constructor opens
 * the set and moves to the given course, and accept asks the callback. RegisterTrainCoursePicker
 * wires the dialog into TEdit's lookup for course keys.
 */
#include "TrainCoursePickFrm.h"

#include "DBGrid.h"
#include "Edit.h"
#include "TrainCourseEditFrm.h"
#include "WidgetPrompter.h"

#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TTrainCoursePickFrm::TTrainCoursePickFrm(int courseId, TTrainCoursePicked onPick, QWidget* owner)
    : TADlgFrm(owner), FOnPick(std::move(onPick))
{
    setObjectName(QStringLiteral("TrainCoursePickFrm"));
    setWindowTitle(QStringLiteral("课程查找"));
    resize(700, 500);
    HelpBtn1()->hide();
    // Without a handler there is nothing to take the pick, so OK stays disabled; accept also
    // returns early in that case.
    OkBtn1()->setEnabled(bool(FOnPick));
    DBGrid1 = new TDBGrid(ClientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FCourses.DataSet());
    DBGrid1->LoadLayout(TTrainCourseSet::LayoutId);
    connect(DBGrid1, &TqxGrid::DblClick, this, &TTrainCoursePickFrm::accept);
    QMenu* menu = DBGrid1->PopupMenuQx();
    menu->addSeparator();
    QAction* view = menu->addAction(QStringLiteral("查看"), this, &TTrainCoursePickFrm::ViewCourse);
    view->setObjectName(QStringLiteral("ViewAction1"));
    auto* add = new QPushButton(QStringLiteral("新建"), ClientArea());
    add->setObjectName(QStringLiteral("btnNew1"));
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &TTrainCoursePickFrm::NewCourse);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(add, 0, Qt::AlignLeft);
    layout->addWidget(DBGrid1);
    FCourses.OpenWhere();
    // A key of 0 or less, or an empty list, leaves the grid on its first row.
    if (courseId > 0 && FCourses.DataSet().RecordCount() > 0)
        FCourses.DataSet().Locate(QStringLiteral("CourseId"), courseId);
}

void TTrainCoursePickFrm::accept()
{
    const TDataSet& rows = FCourses.DataSet();
    if (!FOnPick || !rows.Active() || rows.IsEmpty())
        return;
    // A false answer keeps the dialog open on the same row.
    if (FOnPick(FCourses.AsData()))
        TADlgFrm::accept();
}

void TTrainCoursePickFrm::NewCourse()
{
    RTrainCourse course = TTrainCourseEditFrm::NewCourse();
    TTrainCourseEditFrm::Execute(
        course, [this](RTrainCourse& saved) { return FCourses.SaveCourse(saved); }, this);
}

void TTrainCoursePickFrm::ViewCourse()
{
    const TDataSet& rows = FCourses.DataSet();
    if (!rows.Active() || rows.IsEmpty())
        return;
    RTrainCourse course = FCourses.AsData();
    TTrainCourseEditFrm::Execute(
        course, [this](RTrainCourse& saved) { return FCourses.SaveCourse(saved); }, this);
}

bool TTrainCoursePickFrm::Execute(int courseId, const TTrainCoursePicked& onPick, QWidget* owner)
{
    TTrainCoursePickFrm window(courseId, onPick, owner);
    return ExecModal(window) == QDialog::Accepted;
}

void RegisterTrainCoursePicker()
{
    // value.Key.toInt() is 0 for a missing or non-numeric key, so the picker then starts on its
    // first row. Capturing value by reference holds because the dialog runs modally inside this
    // call.
    TEdit::SetPicker(TLookupKind::TrainCourse, [](QWidget* parent, TLookupValue& value) {
        return TTrainCoursePickFrm::Execute(
            value.Key.toInt(),
            [&value](const RTrainCourse& course) {
                // Clearing first means nothing of the previous lookup survives besides the key and
                // name set next.
                value = TLookupValue();
                value.Key = course.CourseId;
                value.Name = course.CourseName;
                return true;
            },
            parent);
    });
}
