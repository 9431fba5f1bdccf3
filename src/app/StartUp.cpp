/*
 * Drives the program from its command line to its end. RunProgram sets the process and widget
 * settings, installs the translations, control providers and a dialog prompter, and reads the
 * arguments. It then retries the connection until the database opens or the user gives up,
 * prepares the schema and the working data, and only after that builds the facade and the main
 * window and asks for a login. RunCreateSchema follows the same path without widgets, using a
 * console prompter, and stops once the schema is ready. The shutdown chores are bound to the main
 * window only after a successful login, and each chore runs on its own so one failure does not
 * skip the rest.
 */
#include "StartUp.h"

#include "AFrm.h"
#include "Application.h"
#include "ComboBox.h"
#include "Configer.h"
#include "DBConfigFrm.h"
#include "Database.h"
#include "DepartmentSet.h"
#include "DeptPickFrm.h"
#include "EmpPickFrm.h"
#include "EventWindows.h"
#include "Facade.h"
#include "LoginFrm.h"
#include "MainFrm.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "PayrollWindows.h"
#include "PickListSet.h"
#include "Product.h"
#include "ProgramHome.h"
#include "RecruitWindows.h"
#include "Schema.h"
#include "SplashFrm.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"
#include "qxLib.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTextStream>
#include <QTranslator>

// Arguments after the program name are read in order. "--home" takes the next argument as its
// value; as the last argument it has no value, so it counts as unrecognized. Each unknown argument
// overwrites Error, so only the last one is reported.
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

namespace {

// A default database that has gone is announced before an empty one takes its place; a file the user
// cannot write is refused, as nothing could be saved in it.
bool CheckDatabaseFile(const TConnectionInfo& info, bool firstStart)
{
    // Only SQLite files are checked; every other provider passes straight on to Connect.
    if (info.Provider != TConnectionInfo::SQLite)
        return true;
    const QFileInfo file(info.Database);
    const QString path = QDir::toNativeSeparators(file.absoluteFilePath());
    // A missing file does not stop the start. It is only announced, and only when it would be
    // created and this is not the first start.
    if (!file.exists()) {
        if (info.CreateIfMissing && !firstStart)
            ShowInfo(QStringLiteral("默认数据库文件不存在,将建立一个新的空数据库.\r\n%1").arg(path));
        return true;
    }
    // SQLite writes its journal beside the file, so the folder must be writable too.
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable()) {
        ShowInfo(QStringLiteral("数据库文件是只读的,程序无法在其中保存数据.\r\n"
                                "请检查该文件及其所在文件夹的写入权限:\r\n%1")
                     .arg(path));
        return false;
    }
    return true;
}

} // namespace

bool ConnectLoop(TDatabase& db, const std::function<bool()>& editConfiguration, bool firstStart)
{
    // The settings are read again on each pass, so whatever the connection dialog saved is used on
    // the next try.
    for (;;) {
        const TConnectionInfo info = TConfiger().ConnectionString();
        if (CheckDatabaseFile(info, firstStart) && db.Connect(info))
            return true;
        if (!editConfiguration())
            return false;
        // Lets pending window events run before the next connection attempt.
        QCoreApplication::processEvents();
    }
}

void InstallControlProviders()
{
    TComboBox::SetPickListProvider([](int position) { return PickLists().GetList(position); });
    RegisterDepartmentPicker();
    RegisterEmployeePicker();
    RegisterEventWindows();
    RegisterRecruitWindows();
    RegisterPayrollWindows();
}

namespace {

// Says every message on standard error and takes the default answer.
class TConsolePrompter : public TPrompter
{
public:
    // The icon and the offered buttons are ignored; the default answer stands in for the user's
    // choice.
    Button Ask(Icon, const QString& text, Buttons, Button defaultButton) override
    {
        QTextStream(stderr) << text.trimmed() << Qt::endl;
        return defaultButton;
    }
    // Text input and file or folder choices give no answer, as though the user cancelled.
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

void ApplyWidgetSettings()
{
    QApplication::setFont(DefaultFormFont());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/qhhrm-256.png")));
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
    return true;
}

// Each chore runs even when the one before failed, its error shown.
void RunChore(const std::function<void()>& chore)
{
    try {
        chore();
    } catch (...) {
        ReportCurrentError();
    }
}

} // namespace

bool InstallQtTranslations(QCoreApplication& app)
{
    // Static so the translator outlives this call, since the application keeps only a pointer to
    // it; the load looks for qtbase_zh_CN in Qt's translations folder.
    static QTranslator translator;
    if (!translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return app.installTranslator(&translator);
}

// No display name: Qt would append it to every window title, the main window's included.
void ApplyProcessSettings(QCoreApplication& app)
{
    app.setApplicationName(QStringLiteral("qhhrm"));
    app.setApplicationVersion(Product::Edition);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

void RunShutdownChores(Tmall& facade)
{
    RunChore([&facade] { facade.ShowFeedback(false); });
    RunChore([] { WorkingData().WriteBack(); });
    RunChore([&facade] { facade.AutoBackup(); });
    // Not wrapped in RunChore, and it comes last, after every chore that may still use the
    // connection.
    Db().SetConnected(false);
}

int RunProgram(QApplication& app)
{
    ApplyProcessSettings(app);
    ApplyWidgetSettings();
    InstallQtTranslations(app);
    InstallControlProviders();
    // Static so the prompter lives as long as SetPrompter may hand it out.
    static TWidgetPrompter prompter;
    SetPrompter(&prompter);
    // Exit codes: 2 for a bad command line, 0 when the user gives up connecting or cancels the
    // login, and 1 when the schema or the working data fail.
    if (!ApplyArguments(app))
        return 2;
    // Tested before EnsureExists, which would create the file and hide a first start.
    const bool firstStart = !QFile::exists(TConfiger::DefaultFileName());
    TConfiger::EnsureExists();

    auto splash = std::make_unique<TSplashFrm>();
    splash->ShowPainted();
    splash->ShowHint(QStringLiteral("正在连接数据库,请稍候..."));
    const auto editConfiguration = [] { return ExecDBConfig(); };
    if (!ConnectLoop(Db(), editConfiguration, firstStart))
        return 0;
    splash->ShowHint(QStringLiteral("连接成功,正在创建对象..."));
    if (!PrepareLayout())
        return 1;

    if (!LoadWorkingData())
        return 1;

    Tmall facade;
    TmainFrm mainFrm(facade);
    SetMainForm(&mainFrm);
    // The splash closes once the main window exists and before the login dialog shows.
    splash.reset();
    // A cancelled login ends the program without the shutdown chores writing anything.
    if (!RunLogin(&mainFrm)) {
        Db().SetConnected(false);
        return 0;
    }
    LoadCurrentOperatorRight(CurrentOperator().LoginId);
    mainFrm.OnShutdown = [&facade] { RunShutdownChores(facade); };
    mainFrm.ShowGreeting();
    mainFrm.RefreshHints();
    // screen() may be null; then the window is only maximized.
    if (const QScreen* screen = mainFrm.screen())
        mainFrm.setGeometry(screen->availableGeometry());
    mainFrm.showMaximized();
    facade.AfterLogin();
    const int result = app.exec();
    // The main window is a local that is destroyed on return, so the global reference to it is
    // cleared first.
    SetMainForm(nullptr);
    // A restart requested during the session begins only after the message loop has ended.
    if (facade.RestartRequested())
        RestartProgram();
    return result;
}

int RunCreateSchema(QCoreApplication& app)
{
    ApplyProcessSettings(app);
    // Messages go to standard error and every question takes its default answer, since there is no
    // display.
    static TConsolePrompter prompter;
    SetPrompter(&prompter);
    if (!ApplyArguments(app))
        return 2;
    TConfiger::EnsureExists();
    // A failed connection is not retried here, because there is no dialog to edit the settings.
    if (!Db().Connect(TConfiger().ConnectionString()) || !PrepareLayout())
        return 1;
    QTextStream(stdout) << QStringLiteral("数据库结构已就绪 (版本 %1).").arg(TSchema::StoredVersion(Db()))
                        << Qt::endl;
    Db().SetConnected(false);
    return 0;
}
