/*
 * Exercises the main window's shutdown, restart and menu chores, each test against a new
 * TSchemaTestDatabase and temporary folder. init creates both and loads the key values, working
 * data, company and the sa operator. Dialogs are driven through SetModalHook: its callback
 * receives each modal dialog, clicks its buttons and returns its result. TScriptedPrompter records
 * prompt texts and hands out queued answers and file names.
 */
#include "Backup.h"
#include "BackupFixture.h"
#include "Company.h"
#include "Database.h"
#include "DatabaseBackup.h"
#include "DepartmentSet.h"
#include "EmployeeRows.h"
#include "Facade.h"
#include "KeyValue2.h"
#include "MainFrm.h"
#include "Operator.h"
#include "OperatorSet.h"
#include "Schema.h"
#include "ScriptedPrompter.h"
#include "StartUp.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The day's file of the plan, as the automatic backup names it.
QString TodaysFile(const QString& folder)
{
    // Only the folder is set; PlanFileName builds the name from it and the date, matching the file
    // that the shutdown backup writes.
    RBackup plan;
    plan.BackDir = folder;
    return plan.PlanFileName(QDate::currentDate());
}

} // namespace

class TestFacadeChores : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        // The database must exist before the loads below read from it.
        FDb = std::make_unique<TSchemaTestDatabase>();
        FDir = std::make_unique<QTemporaryDir>();
        KeyValues().Load();
        WorkingData().Load();
        Company().Load();
        CurrentOperator().LoadOperator(QStringLiteral("sa"));
    }
    void cleanup()
    {
        // Clearing the hook stops one test's dialog script from answering the next test's dialogs.
        SetModalHook(nullptr);
        FDb.reset();
        FDir.reset();
        FPrompter.Reset();
    }

    void clearingRestartsAndKeepsTheDaysBackup_data();
    void clearingRestartsAndKeepsTheDaysBackup();
    void backupAtExit_data();
    void backupAtExit();
    void restoreRestarts();
    void tipsAfterLogin_data();
    void tipsAfterLogin();
    void menuCommandsOpenTheirWindows_data();
    void menuCommandsOpenTheirWindows();
    void toolsConfigurationRebuildsTheMenu();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
    std::unique_ptr<QTemporaryDir> FDir;
    TScriptedPrompter FPrompter;
};

void TestFacadeChores::clearingRestartsAndKeepsTheDaysBackup_data()
{
    QTest::addColumn<QString>("range");
    // Each row gives the object name of the range button to press in the clearing dialog.
    QTest::newRow("detail records") << "rbDetails1";
    QTest::newRow("all data") << "rbEverything1";
}

void TestFacadeChores::clearingRestartsAndKeepsTheDaysBackup()
{
    QFETCH(QString, range);
    // Seeds a department, an employee and rows that refer to them, so the clearing runs over
    // linked tables.
    Db().Execute(QStringLiteral("insert into department(Id, Code, Name) values (1, '01', '总部')"));
    AddEmployee(Db(), 1, QStringLiteral("张三"));
    Db().Execute(QStringLiteral("insert into tooluse(Id, EmpId, DeptId) values (1, 1, 1)"));
    Db().Execute(QStringLiteral("insert into gz_operatordepts(Id, LoginId, DeptId) values (1, 'clerk', 1)"));
    StorePlan(RBackup::AtEveryExit, FDir->path());
    Tmall facade;
    TmainFrm window(facade);
    // A restart from the window also runs the shutdown chores.
    window.OnShutdown = [&facade] { RunShutdownChores(facade); };
    window.show();
    // Running the chores disconnects the database and writes today's backup, so the next line
    // reconnects.
    RunShutdownChores(facade);
    QVERIFY(Db().Connect(FDb->Info()));
    const QString daysFile = TodaysFile(FDir->path());
    QVERIFY(QFile::exists(daysFile));

    // Picks the range, queues an Ok for the confirmation prompt, then presses OK; the dialog's
    // result is returned as the modal result.
    SetModalHook([this, range](QDialog& dialog) {
        Child<QAbstractButton>(dialog, qPrintable(range))->click();
        FPrompter.Answers << TPrompter::Ok;
        Child<QPushButton>(dialog, "OkBtn1")->click();
        return dialog.result();
    });
    window.ActionByText(QStringLiteral("初始化数据"))->trigger();
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n操作已完成,软件将需要重新启动!\t"));
    QVERIFY(facade.RestartRequested());
    QVERIFY(!window.isVisible());
    QVERIFY(!Db().Connected());

    // The program starts again on the cleared database; the day's backup still holds the data.
    QVERIFY(Db().Connect(FDb->Info()));
    // Mimics a new start: the schema is ensured again and the cached data reloaded.
    TSchema::EnsureSchema(Db());
    WorkingData().Load();
    Departments().Reload();
    TOperator sa;
    sa.LoadOperator(QStringLiteral("sa"));
    // After clearing, sa is expected to accept an empty password.
    QVERIFY(sa.CheckPassword(QString()));
    // Clearing details keeps the employee (1), and clearing everything removes it (0).
    QCOMPARE(EmployeeCount(), range == u"rbEverything1" ? 0 : 1);
    // Restoring today's file brings the employee back in both cases, which shows the backup was
    // taken before the clearing.
    TDatabaseBackup(Db()).RestoreFrom(daysFile);
    QCOMPARE(EmployeeCount(), 1);
}

void TestFacadeChores::backupAtExit_data()
{
    QTest::addColumn<int>("plan");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QString>("message");
    QTest::newRow("every exit") << int(RBackup::AtEveryExit) << true << "";
    QTest::newRow("never") << int(RBackup::NoBackup) << true << "";
    QTest::newRow("folder gone") << int(RBackup::AtEveryExit) << false << "备份目录不存在";
}

void TestFacadeChores::backupAtExit()
{
    QFETCH(int, plan);
    QFETCH(bool, folderExists);
    QFETCH(QString, message);
    // The missing folder is a path under the temporary folder that is never created.
    const QString folder = folderExists ? FDir->path() : FDir->filePath(QStringLiteral("gone"));
    StorePlan(plan, folder);
    Tmall facade;
    RunShutdownChores(facade);
    QVERIFY(!Db().Connected());
    // A file exists only with the every-exit plan and an existing folder; the missing folder must
    // instead produce a prompt with the given message.
    QCOMPARE(QFile::exists(TodaysFile(folder)), plan == RBackup::AtEveryExit && folderExists);
    if (message.isEmpty())
        QVERIFY(FPrompter.Texts.isEmpty());
    else
        QVERIFY2(FPrompter.LastText().contains(message), qPrintable(FPrompter.LastText()));
}

void TestFacadeChores::restoreRestarts()
{
    // The backup is taken before the employee is added, so restoring it leaves zero employees.
    const QString file = FDir->filePath(QStringLiteral("before.bak"));
    StorePlan(RBackup::AtEveryExit, FDir->path());
    TDatabaseBackup(Db()).BackupTo(file);
    AddEmployee(Db(), 1, QStringLiteral("张三"));
    Tmall facade;
    TmainFrm window(facade);
    window.OnShutdown = [&facade] { RunShutdownChores(facade); };
    window.show();
    // Queues the file for the open-file prompt and an Ok for the confirmation, then presses
    // restore.
    SetModalHook([this, file](QDialog& dialog) {
        FPrompter.FileNames << file;
        FPrompter.Answers << TPrompter::Ok;
        Child<QPushButton>(dialog, "btnRestore1")->click();
        return dialog.result();
    });
    window.ActionByText(QStringLiteral("数据备份与恢复"))->trigger();
    QVERIFY(facade.RestartRequested());
    QVERIFY(!window.isVisible());
    // The exit wrote no backup of the restored database, whose plan says every exit.
    QVERIFY(Db().Connect(FDb->Info()));
    QCOMPARE(EmployeeCount(), 0);
    // Only before.bak is in the folder, so no day's file was written.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files), QStringList{QStringLiteral("before.bak")});
}

void TestFacadeChores::tipsAfterLogin_data()
{
    QTest::addColumn<bool>("prompt");
    QTest::newRow("tips on") << true;
    QTest::newRow("tips off") << false;
}

void TestFacadeChores::tipsAfterLogin()
{
    QFETCH(bool, prompt);
    Db().Execute(QStringLiteral("insert into Company(Id, CompanyName) values (1, '青禾科技有限公司')"));
    Company().Load();
    KeyValues().SetDailyTipPrompt(prompt);
    QStringList shown;
    SetModalHook([&shown](QDialog& dialog) {
        shown << dialog.windowTitle();
        // Rejecting each dialog records its title and closes it at once.
        return int(QDialog::Rejected);
    });
    Tmall().AfterLogin();
    // With tips off, no dialog appears after login.
    QCOMPARE(shown, prompt ? QStringList{QStringLiteral("每日一贴")} : QStringList());
}

void TestFacadeChores::menuCommandsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("command");
    // An empty rights value keeps sa as the operator; otherwise a clerk is created with that
    // comma-wrapped list. An empty title means no dialog may open.
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("title");
    QTest::newRow("每日一贴") << "每日一贴"
                              << ""
                              << "每日一贴";
    QTest::newRow("在线反馈") << "在线反馈"
                              << ""
                              << "用户反馈表";
    QTest::newRow("关于") << "关于..."
                          << ""
                          << "关于...";
    QTest::newRow("配置") << "配置..."
                          << ",10007,"
                          << "工具菜单设置";
    // Right 9 does not include 10007, so the command must refuse and open nothing.
    QTest::newRow("配置 without right") << "配置..."
                                        << ",9,"
                                        << "";
    QTest::newRow("数据备份与恢复") << "数据备份与恢复"
                                    << ",10005,"
                                    << "备份设置与恢复";
    QTest::newRow("初始化数据") << "初始化数据"
                                << ",0,"
                                << "数据清理";
}

void TestFacadeChores::menuCommandsOpenTheirWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, rights);
    QFETCH(QString, title);
    if (!rights.isEmpty()) {
        // Creates the clerk and makes it the current operator before the window is built.
        TOperatorSet().AddOperator(QStringLiteral("clerk"), QString(), rights, {}, {}, {});
        CurrentOperator().LoadOperator(QStringLiteral("clerk"));
    }
    Tmall facade;
    TmainFrm window(facade);
    QStringList shown;
    SetModalHook([&shown](QDialog& dialog) {
        shown << dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    window.ActionByText(command)->trigger();
    QCOMPARE(shown, title.isEmpty() ? QStringList() : QStringList{title});
    // The refusal names right 10007, which only the row without that right reaches.
    if (title.isEmpty())
        QCOMPARE(FPrompter.Texts,
                 QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(10007).\t")});
    else
        QVERIFY(FPrompter.Texts.isEmpty());
    // None of the commands may ask for a restart when their dialog is rejected.
    QVERIFY(!facade.RestartRequested());
}

void TestFacadeChores::toolsConfigurationRebuildsTheMenu()
{
    Tmall facade;
    TmainFrm window(facade);
    // Five actions at first; adding one tool appends a sixth at the end.
    QCOMPARE(window.ToolsMenu()->actions().size(), 5);
    // The outer hook handles the tools dialog and, before pressing New, installs the hook for the
    // editor that New opens. The editor's OK saves the tool, and the tools dialog is then
    // rejected.
    SetModalHook([](QDialog& tools) {
        SetModalHook([](QDialog& editor) {
            Child<QLineEdit>(editor, "edtTitle")->setText(QStringLiteral("官网"));
            Child<QLineEdit>(editor, "edtUrl")->setText(QStringLiteral("http://www.example.com"));
            Child<QPushButton>(editor, "OkBtn1")->click();
            return editor.result();
        });
        Child<QPushButton>(tools, "btnNew1")->click();
        return int(QDialog::Rejected);
    });
    window.ActionByText(QStringLiteral("配置..."))->trigger();
    const QList<QAction*> items = window.ToolsMenu()->actions();
    QCOMPARE(items.size(), 6);
    QCOMPARE(items.last()->text(), QStringLiteral("官网"));
}

QTEST_MAIN(TestFacadeChores)
#include "tst_FacadeChores.moc"
