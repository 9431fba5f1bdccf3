// Opens the employee picker ("职员查找") over generated employees or, with "find" and a page number
// (0 to 2), the advanced search ("查找") on that page, for screenshots:
//   Xvfb :58 -screen 0 1366x768x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 employee_pick_demo [find [page]] &
//   DISPLAY=:58 import -window root pick.png
#include "DemoSession.h"
#include "EmpFindFrm.h"
#include "EmpPickFrm.h"
#include "WidgetPrompter.h"

#include <QApplication>
#include <QTabWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(30);
    if (!session.Connected())
        return 1;

    const QStringList args = app.arguments();
    if (args.value(1) == u"find") {
        TEmpFindFrm window([](TEmployeeWhere&) { return true; });
        window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(args.value(2).toInt());
        ExecModal(window);
        return 0;
    }
    REmployee employee;
    TEmpPickFrm::Execute(5, employee);
    return 0;
}
