// Opens the hiring dialog ("入职") or, with "pay", the pay grade dialog ("修改") for one generated
// employee, as the profile does, for screenshots:
//   Xvfb :58 -screen 0 1366x768x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 hiring_entry_demo [pay] &
//   DISPLAY=:58 import -window root hiring.png
#include "Database.h"
#include "DepartmentSet.h"
#include "DeptPickFrm.h"
#include "EmpSaryEditFrm.h"
#include "EmpjoinEditFrm.h"
#include "EmployeeGenerator.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "PickListSet.h"
#include "Schema.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"

#include <QApplication>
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
    TEmployeeGenerator(Db()).Generate(20);
    KeyValues().Load();
    WorkingData().Load();
    Departments().Reload();
    PickLists().Reload(true);
    RegisterDepartmentPicker();
    CurrentOperator().LoginId = QStringLiteral("sa");

    const bool payGrade = argc > 1 && QString::fromLocal8Bit(argv[1]) == u"pay";
    if (payGrade)
        TEmpSaryEditFrm::ExecuteFor(1);
    else
        TEmpjoinEditFrm::ExecuteFor(1);
    return 0;
}
