// Opens the employee picker ("职员查找") over generated employees or, with "find" and a page number
// (0 to 2), the advanced search ("查找") on that page, for screenshots:
//   Xvfb :58 -screen 0 1366x768x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 employee_pick_demo [find [page]] &
//   DISPLAY=:58 import -window root pick.png
#include "ComboBox.h"
#include "Database.h"
#include "DepartmentSet.h"
#include "DeptPickFrm.h"
#include "EmpFindFrm.h"
#include "EmpPickFrm.h"
#include "EmployeeGenerator.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "PickListSet.h"
#include "Schema.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TWidgetPrompter prompter;
    SetPrompter(&prompter);
    QTemporaryDir dir;
    if (!Db().Connect(TConnectionInfo::ForSqlite(dir.filePath(QStringLiteral("demo.db")), true)))
        return 1;
    TSchema::EnsureSchema(Db());
    TEmployeeGenerator(Db()).Generate(30);
    KeyValues().Load();
    WorkingData().Load();
    Departments().Reload();
    PickLists().Reload(true);
    TComboBox::SetPickListProvider([](int position) { return PickLists().GetList(position); });
    RegisterDepartmentPicker();
    CurrentOperator().LoginId = QStringLiteral("sa");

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
