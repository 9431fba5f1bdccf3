// Opens the job transfer windows over generated employees with a few transfers, for screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 postmove_demo [page] &
//   DISPLAY=:58 import -window root transfers.png
// page: "list" (the list window, search panel folded), "more" (unfolded), "view" and "edit" (the
// editor's pages over a stored transfer), "new" (a new transfer) or "profile" (the profile's
// 调职记录 section).
#include "DemoSession.h"
#include "EmployeeSet.h"
#include "EventWindows.h"
#include "PostmoveEditFrm.h"
#include "PostmoveListFrm.h"
#include "PostmoveSet.h"
#include "qxLib.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QSqlQuery>

namespace {

// Moves the first employees through the departments, two of them this month.
void AddTransfers()
{
    QList<QPair<int, QString>> departments;
    QSqlQuery query = Db().Query(QStringLiteral("select Id, Name from department order by Id"));
    while (query.next())
        departments << qMakePair(query.value(0).toInt(), query.value(1).toString());
    const QStringList duties = {QStringLiteral("主管"), QStringLiteral("经理"), QStringLiteral("专员"),
                                QStringLiteral("组长"), QStringLiteral("总监")};
    const QStringList reasons = {QStringLiteral("工作需要"), QStringLiteral("个人申请"),
                                 QStringLiteral("晋升")};
    for (int i = 0; i < 8; ++i) {
        REmployee employee;
        TEmployeeSet::LoadEmployee(i + 1, employee);
        const auto& [deptId, deptName] = departments[(i * 3 + 1) % departments.size()];
        RPostmove t;
        t.EmpId = employee.Id;
        t.MoveDate = i < 2 ? MonthStart().addDays(i + 2) : QDate(2023, 1 + i, 10);
        t.DeptId1 = employee.DutyDeptId;
        t.DeptName1 = employee.DutyDeptName;
        t.Duty1 = employee.DutyName;
        t.DeptId2 = deptId;
        t.DeptName2 = deptName;
        t.Duty2 = duties[i % duties.size()];
        t.MoveReason = reasons[i % reasons.size()];
        t.Sanctionman = QStringLiteral("王总");
        t.MoveNote = QStringLiteral("经公司研究决定.");
        TPostmoveSet::Save(t);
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
    AddTransfers();

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("list");
    if (page == u"list" || page == u"more") {
        auto* window = new TPostmoveListFrm(nullptr);
        window->move(20, 20);
        window->StartUp();
        window->SetMoreConditions(page == u"more");
    } else if (page == u"profile") {
        OpenProfile(1, QStringLiteral("调职记录"));
    } else {
        auto* editor = new TPostmoveEditFrm(nullptr);
        editor->move(20, 20);
        if (page == u"new") {
            REmployee employee;
            TEmployeeSet::LoadEmployee(9, employee);
            editor->NewRecord(employee);
        } else {
            REvent event;
            editor->Kind().LoadNeighbour(3, 0, event);
            editor->ShowRecord(event);
            if (page == u"edit")
                editor->EditActionExecute();
        }
        editor->show();
    }
    return app.exec();
}
