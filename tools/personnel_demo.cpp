// Opens the leave, reward and probation windows over generated employees with a few of each, for
// screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 personnel_demo [page] &
//   DISPLAY=:58 import -window root leave.png
// page: "leaves", "rewards" or "trials" (a list window), "leave", "reward" or "trial" (the editor on
// a new record), "leave-profile", "reward-profile" or "trial-profile" (the profile's section).
#include "DemoSession.h"
#include "EmployeeSet.h"
#include "EmponEditFrm.h"
#include "EventWindows.h"
#include "RewardEditFrm.h"
#include "RewardListFrm.h"
#include "RewardSet.h"
#include "TrialEditFrm.h"
#include "TrialListFrm.h"
#include "TrialSet.h"
#include "VacationEditFrm.h"
#include "VacationListFrm.h"
#include "VacationSet.h"
#include "qxLib.h"

#include <QApplication>

namespace {

void AddEvents()
{
    const QStringList types = {QStringLiteral("年假"), QStringLiteral("事假"), QStringLiteral("病假")};
    const QStringList titles = {QStringLiteral("嘉奖"), QStringLiteral("记功"), QStringLiteral("警告")};
    // Eight rounds. Leaves and rewards go to employees 1 to 4 (i % 4 + 1), two each, while trials
    // go to employees 1 to 8, one each.
    for (int i = 0; i < 8; ++i) {
        const int empId = i % 4 + 1;
        RVacation leave;
        leave.EmpId = empId;
        leave.Typ = types[i % types.size()];
        // Each leave falls in month 1 + i of 2026: applied for on the 2nd, starting on the 27th,
        // and ending i + 1 days later. For example, i = 7 runs from 2026-08-27 to 2026-09-04.
        leave.Appdate = QDate(2026, 1 + i, 2);
        leave.Bgndate = QDate(2026, 1 + i, 27);
        leave.Endate = QDate(2026, 1 + i, 27).addDays(i + 1);
        leave.Sanctionman = QStringLiteral("王总");
        leave.Remarks = QStringLiteral("家中有事.");
        TVacationSet::Save(leave);

        RReward reward;
        reward.EmpId = empId;
        reward.Title = titles[i % titles.size()];
        // The title index and this test both use i % 3, so each warning (i = 2 and 5) gets the
        // lateness reason and every other reward the praise.
        reward.Reasons = i % 3 == 2 ? QStringLiteral("多次迟到") : QStringLiteral("工作表现突出");
        reward.Contents = QStringLiteral("通报全公司.");
        // The first two rewards fall at MonthStart() plus 0 and plus 1 day; the rest fall on the
        // 15th of month 1 + i of 2025.
        reward.GrantDate = i < 2 ? MonthStart().addDays(i) : QDate(2025, 1 + i, 15);
        reward.SanctionDept = QStringLiteral("总经理办公室");
        reward.Sanctionman = QStringLiteral("王总");
        // Only the warning of i = 5, granted on 2025-06-15, is cancelled.
        if (i == 5) {
            reward.CancelDate = QDate(2025, 12, 1);
            reward.CancelReason = QStringLiteral("表现良好");
        }
        TRewardSet::Save(reward);

        REmpTrial trial;
        trial.EmpId = i + 1;
        trial.TryJob = QStringLiteral("专员");
        trial.TryDate1 = QDate(2026, 1 + i, 1);
        // The trial ends the day before three months are up; for example, 2026-01-01 runs to
        // 2026-03-31. TryWage rises by 250 per round, from 3000 to 4750.
        trial.TryDate2 = QDate(2026, 1 + i, 1).addMonths(3).addDays(-1);
        trial.TryWage = 3000 + 250 * i;
        trial.TryPlan = QStringLiteral("熟悉业务流程.");
        trial.Testman = QStringLiteral("李经理");
        TTrialSet::Save(trial);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(20);
    if (!session.Connected())
        return 1;
    RegisterEventWindows();
    AddEvents();

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("leaves");
    TEventListFrm* list = nullptr;
    TEventEditFrm* editor = nullptr;
    // Any page not named falls to the last branch, OpenProfile with 试用记录. The three profile
    // branches set neither list nor editor, so both steps below are skipped for them.
    if (page == u"leaves")
        list = new TVacationListFrm(nullptr);
    else if (page == u"rewards")
        list = new TRewardListFrm(nullptr);
    else if (page == u"trials")
        list = new TTrialListFrm(nullptr);
    else if (page == u"leave")
        editor = new TVacationEditFrm(nullptr);
    else if (page == u"reward")
        editor = new TRewardEditFrm(nullptr);
    else if (page == u"trial")
        editor = new TTrialEditFrm(nullptr);
    else if (page == u"leave-profile")
        OpenProfile(1, QStringLiteral("休假记录"));
    else if (page == u"reward-profile")
        OpenProfile(1, QStringLiteral("奖惩记录"));
    else
        OpenProfile(1, QStringLiteral("试用记录"));
    if (list) {
        list->move(20, 20);
        list->StartUp();
    }
    if (editor) {
        REmployee employee;
        // The new record belongs to employee 9, who received no leave, reward or trial from
        // AddEvents.
        TEmployeeSet::LoadEmployee(9, employee);
        editor->move(20, 20);
        editor->NewRecord(employee);
        editor->show();
    }
    return app.exec();
}
