#include "StartUp.h"

#include "AFrm.h"
#include "ComboBox.h"
#include "Configer.h"
#include "DBConfigFrm.h"
#include "Database.h"
#include "DepartmentSet.h"
#include "DeptPickFrm.h"
#include "Facade.h"
#include "LoginFrm.h"
#include "MainFrm.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "PickListSet.h"
#include "Product.h"
#include "ProgramHome.h"
#include "Schema.h"
#include "SplashFrm.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"
#include "qxLib.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QTextStream>

TStartOptions ParseArguments(const QStringList& arguments)
{
    TStartOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--home" && i + 1 < arguments.size())
            options.Home = arguments[++i];
        else if (argument.startsWith(QStringLiteral("--home=")))
            options.Home = argument.mid(7);
        else if (argument == u"--create-schema")
            options.CreateSchema = true;
        else
            options.Error = QStringLiteral("无法识别的命令行参数: %1").arg(argument);
    }
    return options;
}

bool ConnectLoop(TDatabase& db, const std::function<bool()>& editConfiguration)
{
    for (;;) {
        const TConnectionInfo info = TConfiger().ConnectionString();
        if (db.Connect(info))
            return true;
        if (!editConfiguration())
            return false;
        QCoreApplication::processEvents();
    }
}

void InstallControlProviders()
{
    TComboBox::SetPickListProvider([](int position) { return PickLists().GetList(position); });
    RegisterDepartmentPicker();
}

namespace {

// Says every message on standard error and takes the default answer.
class TConsolePrompter : public TPrompter
{
public:
    Button Ask(Icon, const QString& text, Buttons, Button defaultButton) override
    {
        QTextStream(stderr) << text.trimmed() << Qt::endl;
        return defaultButton;
    }
    bool InputText(const QString&, const QString&, QString&) override { return false; }
    QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString ExistingDirectory(const QString&, const QString&) override { return {}; }
};

// Creates or upgrades the layout of the connected database; false (after a message) when it cannot.
bool PrepareLayout()
{
    try {
        TSchema::EnsureSchema(Db());
        return true;
    } catch (const EDatabaseError& e) {
        ShowInfo(QStringLiteral("无法建立或升级数据库结构,提示如下:\r\n%1").arg(e.Message()));
        return false;
    }
}

void ApplyProcessSettings(QCoreApplication& app)
{
    app.setApplicationName(QStringLiteral("qhhrm"));
    QGuiApplication::setApplicationDisplayName(Product::Title);
    app.setApplicationVersion(Product::Edition);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

void ApplyWidgetSettings()
{
    QApplication::setFont(DefaultFormFont());
}

bool LoadWorkingData()
{
    try {
        WorkingData().Load();
        Departments().Reload();
        return true;
    } catch (const EDatabaseError& e) {
        ShowInfo(QStringLiteral("读取系统设置时失败,提示如下:\r\n%1").arg(e.Message()));
        return false;
    }
}

// The chores when the main window closes: the feedback form, the kept settings, the automatic
// backup; then the connection closes.
void Shutdown(Tmall& facade)
{
    try {
        facade.ShowFeedback(false);
        WorkingData().WriteBack();
        facade.AutoBackup();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
    Db().SetConnected(false);
}

// Reads the command line into the process settings; false (after a message) when it is wrong.
bool ApplyArguments(const QCoreApplication& app)
{
    const TStartOptions options = ParseArguments(app.arguments());
    if (!options.Error.isEmpty()) {
        ShowInfo(options.Error);
        return false;
    }
    if (!options.Home.isEmpty())
        SetProgramHome(options.Home);
    TConfiger::EnsureExists();
    return true;
}

} // namespace

int RunProgram(QApplication& app)
{
    ApplyProcessSettings(app);
    ApplyWidgetSettings();
    InstallControlProviders();
    static TWidgetPrompter prompter;
    SetPrompter(&prompter);
    if (!ApplyArguments(app))
        return 2;

    auto splash = std::make_unique<TSplashFrm>();
    splash->show();
    QCoreApplication::processEvents();
    splash->ShowHint(QStringLiteral("正在连接数据库,请稍候..."));
    if (!ConnectLoop(Db(), [] { return ExecDBConfig(); }))
        return 0;
    splash->ShowHint(QStringLiteral("连接成功,正在创建对象..."));
    if (!PrepareLayout())
        return 1;

    if (!LoadWorkingData())
        return 1;

    Tmall facade;
    TmainFrm mainFrm(facade);
    SetMainForm(&mainFrm);
    splash.reset();
    // A cancelled login ends the program without the shutdown chores writing anything.
    if (!RunLogin(&mainFrm)) {
        Db().SetConnected(false);
        return 0;
    }
    LoadCurrentOperatorRight(CurrentOperator().LoginId);
    mainFrm.OnShutdown = [&facade] { Shutdown(facade); };
    mainFrm.ShowGreeting();
    if (const QScreen* screen = mainFrm.screen())
        mainFrm.setGeometry(screen->availableGeometry());
    mainFrm.showMaximized();
    facade.AfterLogin();
    const int result = app.exec();
    SetMainForm(nullptr);
    return result;
}

int RunCreateSchema(QCoreApplication& app)
{
    ApplyProcessSettings(app);
    static TConsolePrompter prompter;
    SetPrompter(&prompter);
    if (!ApplyArguments(app))
        return 2;
    if (!Db().Connect(TConfiger().ConnectionString()) || !PrepareLayout())
        return 1;
    QTextStream(stdout) << QStringLiteral("数据库结构已就绪 (版本 %1).").arg(TSchema::StoredVersion(Db()))
                        << Qt::endl;
    Db().SetConnected(false);
    return 0;
}
