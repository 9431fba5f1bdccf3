// B1 (window): opening "职员列表" over generated employees, with every tree group shown, against
// the employee set's own query of the employed persons in the same run: whatever the window adds
// to loading the rows (tree, grid, colouring, record label) is the difference. Best of a few rounds.
//   bench_emponlist [COUNT]   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "DepartmentSet.h"
#include "EmployeeGenerator.h"
#include "EmponListFrm.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "PickListSet.h"
#include "Schema.h"
#include "WorkingData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int Rounds = 3;

double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double SetOnly()
{
    QElapsedTimer timer;
    timer.start();
    TEmployeeSet set;
    set.Where().DisyesFld->SetAsBoolean(false);
    set.Where().UpdateRecord();
    set.OpenWhere();
    return Milliseconds(timer);
}

double WindowOpen()
{
    QElapsedTimer timer;
    timer.start();
    auto* window = new TEmponListFrm(nullptr);
    window->StartUp();
    window->Tree()->expandAll();
    QCoreApplication::processEvents();
    const double ms = Milliseconds(timer);
    delete window;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    if (!Db().Connect(TConnectionInfo::ForSqlite(dir.filePath(QStringLiteral("bench.db")), true)))
        return 1;
    TSchema::EnsureSchema(Db());
    TEmployeeGenerator(Db()).Generate(employees);
    KeyValues().Load();
    for (int setting = 17; setting <= 24; ++setting)
        KeyValues().SetBool(setting, true);
    WorkingData().Load();
    Departments().Reload();
    PickLists().Reload(true);
    CurrentOperator().LoginId = QStringLiteral("sa");

    double set = std::numeric_limits<double>::max();
    double window = std::numeric_limits<double>::max();
    for (int round = 0; round < Rounds; ++round) {
        set = std::min(set, SetOnly());
        window = std::min(window, WindowOpen());
    }
    std::printf("BENCH B1 window_employees %d\n", employees);
    std::printf("BENCH B1 window_set_ms %.1f\n", set);
    std::printf("BENCH B1 window_ms %.1f\n", window);
    std::printf("BENCH B1 window_ratio %.2f\n", window / set);
    return 0;
}
