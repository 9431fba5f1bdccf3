// Opens the article windows over generated articles and issues, for screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 tool_demo [page] &
//   DISPLAY=:58 import -window root tools.png
// page: "tools" (物品管理), "report" (报表 on the issues not yet returned), "issues" (领用记录 of the
// first article), "tool" (the article editor on the first article) or "issue" (the issue editor on
// the first issue).
#include "DemoSession.h"
#include "EmployeeSet.h"
#include "EventWindows.h"
#include "ToolEditFrm.h"
#include "TooluseEditFrm.h"
#include "TooluseListFrm.h"

#include <QApplication>

namespace {

void AddRecords()
{
    const QStringList names = {QStringLiteral("电钻"), QStringLiteral("工作服"), QStringLiteral("安全帽"),
                               QStringLiteral("笔记本电脑"), QStringLiteral("万用表")};
    const QStringList parts = {QStringLiteral("Z1J-10"), QStringLiteral("XL"), QStringLiteral("ABS-2"),
                               QStringLiteral("ThinkPad E14"), QStringLiteral("UT33D")};
    for (int i = 0; i < names.size(); ++i) {
        RTool tool;
        tool.Cata = i == 3 ? QStringLiteral("设备") : QStringLiteral("工具");
        tool.Code = QStringLiteral("WP%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        tool.Name = names[i];
        tool.Partno = parts[i];
        tool.Unitx = i == 1 ? QStringLiteral("套") : QStringLiteral("个");
        tool.Price = 35.0 + 120 * i;
        tool.QtyTotal = 10 + i;
        TToolSet::Save(tool);
    }
    for (int i = 0; i < 9; ++i) {
        REmployee employee;
        TEmployeeSet::LoadEmployee(i % 6 + 1, employee);
        RTool tool;
        tool.Id = i % names.size() + 1;
        tool.Name = names[i % names.size()];
        RTooluse issue = TTooluseSet::NewIssue(tool);
        issue.Bizdate = QDate::currentDate().addDays(-3 * i);
        issue.EmpId = employee.Id;
        issue.DeptId = employee.DutyDeptId;
        issue.Qty = 1 + i % 3;
        issue.Retmust = i % 3 != 2;
        issue.QtyReturn = i % 4 == 0 ? issue.Qty : QVariant(0);
        if (i % 3 == 1)
            issue.Hintdate = QDate::currentDate().addDays(i);
        TTooluseSet::Save(issue);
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
    AddRecords();

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tools");
    TToolList tools;
    tools.OpenWhere();
    if (page == u"tools") {
        auto* window = new TTooluseListFrm(TTooluseListFrm::Articles);
        window->move(20, 20);
        window->show();
    } else if (page == u"report") {
        TTooluseListFrm(TTooluseListFrm::Articles).OpenReport(TTooluseWhere::NotReturned, -1);
    } else if (page == u"issues") {
        TToolEditFrm::ShowIssues(tools.AsData());
        return 0;
    } else if (page == u"tool") {
        TToolEditFrm::Execute(tools.AsData(), TToolSet::Save);
        return 0;
    } else {
        TTooluseList issues;
        issues.OpenWhere();
        issues.EditIssue();
        return 0;
    }
    return app.exec();
}
