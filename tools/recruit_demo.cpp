// Opens the recruitment windows over generated employees with a few projects and interviews, for
// screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 recruit_demo [page] &
//   DISPLAY=:58 import -window root recruit.png
// page: "projects" (the project list, queried), "project" (the project editor), "list" (the
// interview list), "view" and "edit" (the interview editor's pages) or "profile" (the profile's
// 面试信息 section).
#include "ApplyEditFrm.h"
#include "ApplyListFrm.h"
#include "DemoSession.h"
#include "RecruitWindows.h"
#include "ZpapplySet.h"
#include "ZpjobEditFrm.h"
#include "ZpjobListFrm.h"

#include <QApplication>
#include <QPushButton>

namespace {

void AddRecruitment()
{
    const QStringList names = {QStringLiteral("会计"), QStringLiteral("销售代表"), QStringLiteral("行政文员"),
                               QStringLiteral("软件工程师")};
    const QStringList ways = {QStringLiteral("网络招聘"), QStringLiteral("校园招聘"),
                              QStringLiteral("人才市场")};
    TZpjobSet jobs;
    // Four jobs are saved: odd indexes go to 销售部 and even ones to 财务部, and the recruiting way
    // cycles through three values, so the fourth job reuses the first way.
    for (int i = 0; i < names.size(); ++i) {
        RZpjob job;
        job.JobName = names[i];
        job.Requirement = QStringLiteral("大专以上学历, 两年以上相关工作经验.");
        job.InviteWay = ways[i % ways.size()];
        job.ForDept = i % 2 ? QStringLiteral("销售部") : QStringLiteral("财务部");
        job.Amount = i + 1;
        // For job i, Confirmday falls on March 1+i and Beginday on March 10+i; every job ends on
        // June 30.
        job.Confirmday = QDate(2024, 3, 1 + i);
        job.Beginday = QDate(2024, 3, 10 + i);
        job.Enday = QDate(2024, 6, 30);
        jobs.SaveJob(job);
    }
    const QStringList interviewers = {QStringLiteral("李经理"), QStringLiteral("王经理")};
    for (int i = 0; i < 6; ++i) {
        RZpapply interview;
        interview.EmpId = i + 1;
        // JobId cycles 1, 2, 3, 4, 1, 2 over the six interviews, which matches the jobs above only
        // if they were stored with ids 1 to 4.
        interview.JobId = i % names.size() + 1;
        interview.Faceday = QDate(2024, 4, 2 + i);
        interview.Faceman = interviewers[i % 2];
        interview.FaceContent = QStringLiteral("专业知识, 沟通能力, 工作经历.");
        // Interviews 0 and 3 get "一般"; the others get the favourable result.
        interview.FaceResult = i % 3 ? QStringLiteral("良好, 建议录用") : QStringLiteral("一般");
        interview.Checkman = QStringLiteral("王总");
        // Only the odd interviews get a check date, April 11, 13 and 15, though every interview
        // gets CheckWords.
        if (i % 2)
            interview.Checkday = QDate(2024, 4, 10 + i);
        interview.CheckWords = QStringLiteral("同意");
        TZpapplySet::Save(interview);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(20);
    if (!session.Connected())
        return 1;
    RegisterRecruitWindows();
    AddRecruitment();

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("projects");
    if (page == u"projects") {
        auto* window = new TZpjobListFrm(nullptr);
        window->move(20, 20);
        window->show();
        window->QueryButtonClick();
    } else if (page == u"project") {
        // The editor is built with a callback that accepts any job, then shows the first record of
        // the opened job set through AsData().
        auto* editor = new TZpjobEditFrm([](RZpjob&) { return true; });
        TZpjobSet jobs;
        jobs.OpenWhere();
        editor->SetJob(jobs.AsData());
        editor->move(20, 20);
        editor->show();
    } else if (page == u"list") {
        auto* window = new TApplyListFrm(nullptr);
        window->move(20, 20);
        window->StartUp();
    } else if (page == u"profile") {
        OpenProfile(2, QStringLiteral("面试信息"));
    } else {
        auto* editor = new TApplyEditFrm(nullptr);
        editor->move(20, 20);
        REvent event;
        editor->Kind().LoadNeighbour(2, 0, event);
        editor->ShowRecord(event);
        // "view" and "edit" load the same record; "edit" also switches the editor into editing
        // before it is shown.
        if (page == u"edit")
            editor->EditActionExecute();
        editor->show();
    }
    return app.exec();
}
