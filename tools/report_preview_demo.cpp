// Opens the print chooser over generated employees, as the employee list's "打印" does, for
// screenshots of the chooser and of the preview of the generated default layout:
//   Xvfb :57 -screen 0 1366x768x24 & DISPLAY=:57 openbox &
//   DISPLAY=:57 report_preview_demo [COUNT] &   (Enter in the chooser opens the preview)
//   DISPLAY=:57 import -window root preview.png
#include "Company.h"
#include "DataSet.h"
#include "Database.h"
#include "EmployeeGenerator.h"
#include "EmployeeSet.h"
#include "Operator.h"
#include "ProjRep.h"
#include "Schema.h"
#include "WidgetPrompter.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

// The columns the employee list shows by default.
void ShowListColumns(TDataSet& employees)
{
    const QStringList shown = {QStringLiteral("Code"),     QStringLiteral("Name"),
                               QStringLiteral("Sex"),      QStringLiteral("DeptName"),
                               QStringLiteral("DutyName"), QStringLiteral("Birthday"),
                               QStringLiteral("Diploma"),  QStringLiteral("Tel")};
    for (int i = 0; i < employees.FieldCount(); ++i)
        employees.Field(i)->SetVisible(shown.contains(employees.Field(i)->FieldName(), Qt::CaseInsensitive));
}

std::unique_ptr<TDataSet> Conditions()
{
    auto conditions = std::make_unique<TDataSet>();
    conditions->AddField(TFieldType::WideText, QStringLiteral("Dept"), 20, true, QStringLiteral("部门"));
    conditions->AddField(TFieldType::WideText, QStringLiteral("State"), 10, true, QStringLiteral("状态"));
    conditions->Open();
    conditions->Append();
    conditions->Field(0)->SetAsString(QStringLiteral("全部部门"));
    conditions->Field(1)->SetAsString(QStringLiteral("在职"));
    conditions->Post();
    return conditions;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TWidgetPrompter prompter;
    SetPrompter(&prompter);
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 300;
    QTemporaryDir dir;
    if (!Db().Connect(TConnectionInfo::ForSqlite(dir.filePath(QStringLiteral("demo.db")), true)))
        return 1;
    TSchema::EnsureSchema(Db());
    TEmployeeGenerator(Db()).Generate(count);
    Company().CompanyName = QStringLiteral("青禾科技有限公司");
    CurrentOperator().LoginId = QStringLiteral("sa");

    TEmployeeSet employees;
    employees.OpenWhere();
    ShowListColumns(employees.DataSet());
    const auto conditions = Conditions();
    TProjRep::ShowReports({&employees.DataSet(), conditions.get()}, 1, QStringLiteral("员工档案"));
    return 0;
}
