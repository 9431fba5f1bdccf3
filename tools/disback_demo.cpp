// Opens the departure windows over generated employees, some of whom left and came back, for
// screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 disback_demo [page] &
//   DISPLAY=:58 import -window root departures.png
// page: "list" (the list window, search panel folded), "more" (unfolded), "new" (a new departure),
// "view" (a departure without return), "back" (entering its return), "returned" (a departure with
// its return) or "profile" (the profile's 离职记录 section of an employee who left).
#include "DemoSession.h"
#include "DisbackEditFrm.h"
#include "DisbackListFrm.h"
#include "EmployeeList.h"
#include "EmponEditFrm.h"
#include "EventWindows.h"
#include "qxLib.h"

#include <QAction>
#include <QApplication>
#include <QSqlQuery>

namespace {

QList<int> Ids(const QString& sql)
{
    QList<int> ids;
    QSqlQuery query = Db().Query(sql);
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

// Half of those who left came back, one of them this month; one more leaves this month.
void AddReturns()
{
    const QList<int> away = Ids(QStringLiteral("select Id from empjout order by Id"));
    for (int i = 0; i < away.size(); i += 2) {
        REvent event;
        TEmpbackKind().LoadDeparture(away[i], event);
        REmpback departure = MembersOf<REmpback>().FromEvent(event);
        departure.Backdate = i == 0 ? MonthStart().addDays(3) : departure.Disdate.toDate().addMonths(4);
        departure.BackDeptId = departure.OutDeptId;
        departure.BackDuty = departure.OutDuty;
        departure.Backman = QStringLiteral("王总");
        departure.Backmarks = QStringLiteral("本人申请, 经面谈同意复职.");
        TEmployeeSet::SaveReturn(departure);
    }
    REmployee leaving;
    TEmployeeSet::LoadEmployee(
        Ids(QStringLiteral("select Id from employee where JoutId is null order by Id")).last(), leaving);
    REmpback departure;
    departure.EmpId = leaving.Id;
    departure.OutDutydate = leaving.Joindate;
    departure.OutDeptId = leaving.DutyDeptId;
    departure.OutDuty = leaving.DutyName;
    departure.Disdate = MonthStart().addDays(1);
    departure.Distype = QStringLiteral("合同期满");
    departure.Disman = QStringLiteral("刘经理");
    departure.Dismarks = QStringLiteral("合同到期不再续签.");
    TEmployeeSet::SaveDeparture(departure);
}

REvent Departure(bool returned)
{
    const QString sql =
        returned ? QStringLiteral("select JoutId from empback order by JoutId")
                 : QStringLiteral("select JoutId from employee where JoutId is not null order by Id");
    REvent event;
    TEmpbackKind().LoadDeparture(Ids(sql).value(returned ? 1 : 0), event);
    return event;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(40);
    if (!session.Connected())
        return 1;
    RegisterEventWindows();
    AddReturns();

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("list");
    if (page == u"list" || page == u"more") {
        auto* window = new TDisbackListFrm(nullptr);
        window->move(20, 20);
        window->StartUp();
        window->SetMoreConditions(page == u"more");
    } else if (page == u"profile") {
        auto* list = new TEmployeeList;
        list->OpenWhere();
        list->DataSet().Locate(QStringLiteral("Id"), Departure(false).EmpId);
        InstallProfileEditor(*list, nullptr);
        list->Open();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* profile = qobject_cast<TEmponEditFrm*>(widget)) {
                profile->move(20, 20);
                profile->SelectSection(QStringLiteral("离职记录"));
            }
        }
    } else {
        auto* editor = new TDisbackEditFrm(nullptr);
        editor->move(20, 20);
        if (page == u"new") {
            REmployee employee;
            TEmployeeSet::LoadEmployee(3, employee);
            editor->NewRecord(employee);
        } else {
            editor->ShowRecord(Departure(page == u"returned"));
            if (page == u"back")
                editor->BackActionExecute();
        }
        editor->show();
    }
    return app.exec();
}
