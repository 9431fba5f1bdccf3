/*
 * Prepares a demo program: the constructor installs a widget prompter, connects to a SQLite
 * database in its own temporary directory, builds the schema, generates employees, stores the
 * given settings and then loads the caches and the "sa" operator. OpenProfile opens an employee's
 * profile editor through an employee list and returns it.
 */
#include "DemoSession.h"

#include "ComboBox.h"
#include "Database.h"
#include "DepartmentSet.h"
#include "DeptPickFrm.h"
#include "EmployeeGenerator.h"
#include "EmployeeList.h"
#include "EmponEditFrm.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "PickListSet.h"
#include "Schema.h"
#include "WorkingData.h"

#include <QApplication>

TDemoSession::TDemoSession(int employees, const QList<QPair<int, QVariant>>& settings)
{
    SetPrompter(&FPrompter);
    // The database file lives in FDir, which lasts as long as the session.
    FConnected = Db().Connect(TConnectionInfo::ForSqlite(FDir.filePath(QStringLiteral("demo.db")), true));
    if (!FConnected)
        return;
    TSchema::EnsureSchema(Db());
    if (employees > 0)
        TEmployeeGenerator(Db()).Generate(employees);
    KeyValues().Load();
    // An Int value is stored with SetInt and any other value as text, so {id, 30} is stored as a
    // number and {id, "30"} as a string.
    for (const auto& [id, value] : settings) {
        if (value.typeId() == QMetaType::Int)
            KeyValues().SetInt(id, value.toInt());
        else
            KeyValues().SetStr(id, value.toString());
    }
    // These caches load after the settings are stored, so they see the given values.
    WorkingData().Load();
    Departments().Reload();
    PickLists().Reload(true);
    TComboBox::SetPickListProvider([](int position) { return PickLists().GetList(position); });
    RegisterDepartmentPicker();
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
}

TEmponEditFrm* OpenProfile(int employeeId, const QString& section)
{
    auto* list = new TEmployeeList;
    list->OpenWhere();
    list->DataSet().Locate(QStringLiteral("Id"), employeeId);
    InstallProfileEditor(*list, nullptr);
    list->Open();
    // Returns the first top-level profile editor found, or nullptr when none is open.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* profile = qobject_cast<TEmponEditFrm*>(widget)) {
            profile->move(20, 20);
            profile->SelectSection(section);
            return profile;
        }
    }
    return nullptr;
}
