#include "StartUp.h"

#include "Configer.h"
#include "DBConfigFrm.h"
#include "Database.h"
#include "MainFrm.h"
#include "Product.h"
#include "ProgramHome.h"
#include "SplashFrm.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QApplication>
#include <QLocale>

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

namespace {

void ApplyProcessSettings(QApplication& app)
{
    app.setApplicationName(QStringLiteral("qhhrm"));
    app.setApplicationDisplayName(Product::Title);
    app.setApplicationVersion(Product::Edition);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

void Shutdown()
{
    Db().SetConnected(false);
}

} // namespace

int RunProgram(QApplication& app)
{
    ApplyProcessSettings(app);
    static TWidgetPrompter prompter;
    SetPrompter(&prompter);

    const TStartOptions options = ParseArguments(app.arguments());
    if (!options.Error.isEmpty()) {
        ShowInfo(options.Error);
        return 2;
    }
    if (!options.Home.isEmpty())
        SetProgramHome(options.Home);

    auto splash = std::make_unique<TSplashFrm>();
    splash->show();
    QCoreApplication::processEvents();
    splash->ShowHint(QStringLiteral("正在连接数据库,请稍候..."));

    TConfiger::EnsureExists();
    if (!ConnectLoop(Db(), [] { return ExecDBConfig(); }))
        return 0;
    splash->ShowHint(QStringLiteral("连接成功,正在创建对象..."));

    TmainFrm mainFrm;
    splash.reset();
    mainFrm.OnShutdown = Shutdown;
    mainFrm.showMaximized();
    return app.exec();
}
