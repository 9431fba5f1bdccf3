// Opens the assessment and training windows over generated employees with assessments, courses and
// training records, for screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 training_demo [page] &
//   DISPLAY=:58 import -window root training.png
// page: "tests" (考核记录), "test" (the 考核 editor on a stored assessment), "testprofile" (the
// profile's 考核情况), "trains" (培训记录), "train" (the 培训 editor on a new record),
// "trainprofile" (the profile's 培训记录), "organs" (培训机构), "courses" (培训课程) or "course"
// (the course editor on a stored course).
#include "DemoSession.h"
#include "EmployeeSet.h"
#include "EventWindows.h"
#include "RecruitWindows.h"
#include "TestEditFrm.h"
#include "TestListFrm.h"
#include "TestSet.h"
#include "TrainCourseEditFrm.h"
#include "TrainCourseListFrm.h"
#include "TrainEditFrm.h"
#include "TrainListFrm.h"
#include "TrainOrganListFrm.h"
#include "TrainSet.h"

#include <QApplication>

namespace {

void AddRecords()
{
    const QStringList types = {QStringLiteral("年度考核"), QStringLiteral("季度考核"),
                               QStringLiteral("试用考核")};
    const QStringList grades = {QStringLiteral("优秀"), QStringLiteral("良好"), QStringLiteral("合格")};
    for (int i = 0; i < 12; ++i) {
        RTest test;
        test.EmpId = i % 6 + 1;
        test.TesType = types[i % 3];
        test.TesTerm = QStringLiteral("2024年第%1季度").arg(i % 4 + 1);
        // The four quarter numbers map to assessment days of 28 March, June, September and
        // December, so each day falls at the end of the quarter named in TesTerm.
        test.Testday = QDate(2024, 3 * (i % 4) + 3, 28);
        // Marks run from 60 to 99.5, and odd rows gain half a point; for i = 3 the mark is 60 + 21
        // % 40 + 0.5 = 81.5.
        test.Tesmark = 60 + (i * 7) % 40 + 0.5 * (i % 2);
        test.Tesgrade = grades[i % 3];
        test.TesOpinion = QStringLiteral("工作认真负责.");
        test.Tesman = QStringLiteral("王经理");
        TTestSet::Save(test);
    }
    const QStringList organs = {QStringLiteral("青禾职业培训学校"), QStringLiteral("东方财会进修学院"),
                                QStringLiteral("华信管理咨询")};
    QList<int> organIds;
    for (const QString& name : organs) {
        RTrainOrgan organ;
        organ.Organization = name;
        organ.Organtype = QStringLiteral("培训学校");
        // The suffix is taken before the organ is added, so the three organs get the numbers
        // ending 1001, 1002 and 1003.
        organ.Tel = QStringLiteral("0571-8888%1").arg(organIds.size() + 1001);
        organ.Linkman = QStringLiteral("李老师");
        TTrainOrganSet::Save(organ);
        // The id is read after Save so that the courses below can point at the saved organs.
        organIds << organ.OrganId;
    }
    const QStringList courses = {QStringLiteral("财务软件应用"), QStringLiteral("安全生产"),
                                 QStringLiteral("中层管理"), QStringLiteral("商务礼仪")};
    for (int i = 0; i < courses.size(); ++i) {
        RTrainCourse course;
        course.CourseName = courses[i];
        course.CourseType = i % 2 ? QStringLiteral("管理") : QStringLiteral("技能");
        // There are four courses and only three organs, so the fourth course (i = 3) is saved with
        // OrganId 0.
        course.OrganId = i < organIds.size() ? organIds[i] : 0;
        course.ForDept = QStringLiteral("人事部");
        course.ForObject = QStringLiteral("全体员工");
        // Course i runs from the 8th to the 12th of month 4 + i, from April to July; hours go 16,
        // 24, 32, 40 and funds 1200 to 2100.
        course.BeginDate = QDate(2024, 4 + i, 8);
        course.EndDate = QDate(2024, 4 + i, 12);
        course.CourseHours = 16 + 8 * i;
        course.CourseFund = 1200.0 + 300 * i;
        TTrainCourseSet::Save(course);
    }
    for (int i = 0; i < 10; ++i) {
        REmployee employee;
        // The result of LoadEmployee is not checked; the record supplies the employee's id and
        // duty department for the training row.
        TEmployeeSet::LoadEmployee(i % 6 + 1, employee);
        RTrain train;
        train.TrnEmpid = employee.Id;
        train.TrnEmpdept = employee.DutyDeptName;
        // Courses are referred to by the numbers 1 to 4, not by ids taken from the saved courses
        // above.
        train.TrnCourseId = i % 4 + 1;
        // Points run from 70 to 97 (for i = 9, 70 + 27), and odd rows get 良 while even rows get 优.
        train.TrnPoint = 70 + (i * 3) % 30;
        train.TrnGrade = i % 2 ? QStringLiteral("良") : QStringLiteral("优");
        train.TrnLogdate = QDate(2024, 6, 1 + i);
        TTrainSet::Save(train);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(20);
    // Without a database session no records or windows are made, and the program exits with status
    // 1.
    if (!session.Connected())
        return 1;
    // Both window sets are registered before any window or profile is opened.
    RegisterEventWindows();
    RegisterRecruitWindows();
    AddRecords();

    // With no argument the page is "tests"; any page name not matched below falls through to the
    // course editor branch.
    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tests");
    QWidget* shown = nullptr;
    if (page == u"tests") {
        auto* window = new TTestListFrm(nullptr);
        window->StartUp();
        shown = window;
    } else if (page == u"test") {
        auto* editor = new TTestEditFrm(nullptr);
        REvent event;
        editor->Kind().LoadNeighbour(2, 0, event);
        editor->ShowRecord(event);
        editor->show();
        shown = editor;
    } else if (page == u"testprofile") {
        // The profile pages leave shown null, so the move below is skipped for them.
        OpenProfile(1, QStringLiteral("考核情况"));
    } else if (page == u"trains") {
        auto* window = new TTrainListFrm(nullptr);
        window->StartUp();
        shown = window;
    } else if (page == u"train") {
        auto* editor = new TTrainEditFrm(nullptr);
        REmployee employee;
        TEmployeeSet::LoadEmployee(3, employee);
        // The training editor starts a new record for employee 3 instead of loading a stored one.
        editor->NewRecord(employee);
        editor->show();
        shown = editor;
    } else if (page == u"trainprofile") {
        OpenProfile(1, QStringLiteral("培训记录"));
    } else if (page == u"organs") {
        auto* window = new TTrainOrganListFrm(nullptr);
        window->StartUp();
        shown = window;
    } else if (page == u"courses") {
        auto* window = new TTrainCourseListFrm(nullptr);
        window->StartUp();
        shown = window;
    } else {
        RTrainCourse course;
        TTrainCourseSet::Load(2, course);
        // The editor is given TTrainCourseSet::Save to store its result, and it deletes itself
        // when closed.
        auto* editor = new TTrainCourseEditFrm(course, TTrainCourseSet::Save);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->show();
        shown = editor;
    }
    // Only windows created here are placed at 20, 20.
    if (shown)
        shown->move(20, 20);
    return app.exec();
}
