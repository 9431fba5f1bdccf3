// Opens the contract windows over generated employees with contracts ending around today, for
// screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 contract_demo [page] &
//   DISPLAY=:58 import -window root contracts.png
// page: "list" (合同库 with the state counts), "more" (its search panel unfolded), "hint"
// (合同提醒), "view" and "edit" (the editor's pages over a stored contract), "new" (a new
// contract) or "profile" (the profile's 合同管理 section).
#include "ContractEditFrm.h"
#include "ContractListFrm.h"
#include "DemoSession.h"
#include "EmployeeSet.h"
#include "EventWindows.h"

#include <QApplication>

namespace {

// Two contracts for each of the first employees: an expired one and a current one that ends at
// some point around today, or never.
void AddContracts()
{
    const QDate today = QDate::currentDate();
    const QList<QVariant> ends = {today.addDays(3),   today.addDays(9),  today.addDays(20),  QVariant(),
                                  today.addDays(400), today.addDays(-2), today.addDays(700), QVariant(),
                                  today.addDays(1),   today.addDays(60)};
    const QStringList types = {QStringLiteral("固定期限"), QStringLiteral("无固定期限"),
                               QStringLiteral("以完成一定工作任务为期限")};
    for (int i = 0; i < ends.size(); ++i) {
        RContract old;
        old.EmpId = i + 1;
        old.ContractNo = QStringLiteral("HT%1-01").arg(2018 + i % 3);
        old.ContractName = QStringLiteral("劳动合同");
        old.ContractType = types[0];
        old.Signdate = QDate(2018 + i % 3, 3, 1);
        old.Validate = QDate(2018 + i % 3, 3, 1);
        old.Invalidate = QDate(2021 + i % 3, 2, 28);
        TContractSet::Save(old);
        RContract current;
        current.EmpId = i + 1;
        current.ContractNo = QStringLiteral("HT%1-%2").arg(2022 + i % 3).arg(i + 2, 2, 10, QLatin1Char('0'));
        current.ContractName = i % 4 == 3 ? QStringLiteral("保密协议") : QStringLiteral("劳动合同");
        current.ContractType = ends[i].isNull() ? types[1] : types[i % 2 == 0 ? 0 : 2];
        current.Signdate = QDate(2022 + i % 3, 3, 1);
        current.Validate = QDate(2022 + i % 3, 3, 1);
        current.Invalidate = ends[i];
        current.Contractmarks = QStringLiteral("续签.");
        TContractSet::Save(current);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(20, {{TContractKind::ReminderDaysSetting, 30}});
    if (!session.Connected())
        return 1;
    RegisterEventWindows();
    AddContracts();

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("list");
    if (page == u"list" || page == u"more") {
        auto* window = new TContractListFrm(nullptr);
        window->move(20, 20);
        window->StartUp();
        window->SetMoreConditions(page == u"more");
    } else if (page == u"hint") {
        auto* window = new TContractHintFrm(nullptr);
        window->move(20, 20);
        window->StartUp();
    } else if (page == u"profile") {
        OpenProfile(2, QStringLiteral("合同管理"));
    } else {
        auto* editor = new TContractEditFrm(nullptr);
        editor->move(20, 20);
        if (page == u"new") {
            REmployee employee;
            TEmployeeSet::LoadEmployee(12, employee);
            editor->NewRecord(employee);
        } else {
            REvent event;
            editor->Kind().LoadNeighbour(4, 0, event);
            editor->ShowRecord(event);
            if (page == u"edit")
                editor->EditActionExecute();
        }
        editor->show();
    }
    return app.exec();
}
