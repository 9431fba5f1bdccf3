/*
 * Drives the main window TmainFrm through its menu actions, desktop picture buttons and public
 * methods, with a new schema test database for every test. init builds that database, makes
 * operator "sa" current and loads the company record before each test. cleanup clears the modal
 * hook and the desktop opener, drops the database and resets the scripted prompter, so no test
 * sees another's state. Modal dialogs never block: the hook receives each one and returns its
 * result, and the desktop opener records URLs instead of launching them. Messages for the user
 * collect in FPrompter.Texts, and many tests check that it stays empty, meaning the command raised
 * no message.
 */
#include "ApplyListFrm.h"
#include "CertificateSet.h"
#include "ComboBox.h"
#include "Company.h"
#include "ContractSet.h"
#include "DatabaseError.h"
#include "DepartmentSet.h"
#include "DeptPickFrm.h"
#include "DesktopOpener.h"
#include "Edit.h"
#include "EmployeeSet.h"
#include "EmponListFrm.h"
#include "Facade.h"
#include "HintFra.h"
#include "MainFrm.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "OperatorSet.h"
#include "PickListSet.h"
#include "PostmoveListFrm.h"
#include "ProgramHome.h"
#include "RewardSet.h"
#include "ScriptedPrompter.h"
#include "StartUp.h"
#include "TestDatabase.h"
#include "TestSet.h"
#include "TestWidgets.h"
#include "TooluseListFrm.h"
#include "VacationSet.h"
#include "WidgetPrompter.h"
#include "ZpapplySet.h"
#include "ZpjobListFrm.h"
#include "gzAccountListFrm.h"
#include "gzAccountempFrm.h"
#include "gzEmplistFrm.h"
#include "qxImgBtn.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

class TestMainFrm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets its own database, so rows saved by one test never reach another.
        FDb = std::make_unique<TSchemaTestDatabase>();
        // The window is built as "sa" unless a test calls LoginAs first to get restricted rights.
        CurrentOperator().LoadOperator(QStringLiteral("sa"));
        Company().Load();
    }
    void cleanup()
    {
        // The hooks are lambdas that capture a finished test's locals by reference, so they must
        // be cleared before the next test can fire them.
        SetModalHook(nullptr);
        SetDesktopOpener(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void picturesAreWrittenIntoTheHome();
    void missingRightShowsItsCode();
    void eachCommandOpensItsOwnWindow();
    void employeeListOpensOnTheEmployed();
    void toolUseOpensTheArticles();
    void eventListsListEveryEvent_data();
    void eventListsListEveryEvent();
    void hintStripShowsOnlyWithReminders();
    void recruitmentCommands();
    void payrollCommands();
    void payrollWindowsOpen_data();
    void payrollWindowsOpen();
    void optionsOpenWithEveryPage();
    void toolsMenuListsStoredLinks();
    void smallScreenHidesBanner();
    void desktopReachesTheBottom();
    void groupButtonsSwitchPanels();
    void reloginChangesOperator();
    void reloginWithUnreadableRightsSeesNobody();
    void afterLoginAsksForCompanyName();
    void helpMenuOpensShippedTexts();
    void controlsReadTheProgramsStores();

private:
    // Stores an operator with an empty password and the given rights text as written, then makes
    // that operator current for the windows built afterwards.
    void LoginAs(const QString& loginId, const QString& rights)
    {
        TOperatorSet().AddOperator(loginId, QString(), rights, {}, {}, {});
        CurrentOperator().LoadOperator(loginId);
    }
    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    // Every window and the facade calls in these tests share this one facade object.
    Tmall FFacade;
};

// Building the window writes its pictures into the program home. A second window must then read
// back a file that a user overwrote.
void TestMainFrm::picturesAreWrittenIntoTheHome()
{
    TmainFrm window(FFacade);
    for (const QString& name : {QStringLiteral("Z001A"), QStringLiteral("Z209B"), QStringLiteral("Z901")})
        QVERIFY(QFile::exists(HomeFile(name)));
    QVERIFY(FPrompter.Texts.isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("青禾人力资源管理系统 - 单机版 2.71.130312"));
    // A user's own picture stays; a broken one is reported with its code.
    QFile broken(HomeFile(QStringLiteral("Z105A")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // The second window does not overwrite the broken file, so loading it fails and produces
    // exactly one message that begins with 105, the number in the picture's name.
    TmainFrm again(FFacade);
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY(FPrompter.Texts.first().startsWith(QStringLiteral("105:")));
}

void TestMainFrm::missingRightShowsItsCode()
{
    // The clerk holds only what ",51," grants. The payroll rights command is refused with a
    // message naming the missing code 52.
    LoginAs(QStringLiteral("clerk"), QStringLiteral(",51,"));
    TmainFrm window(FFacade);
    window.ActionByText(QStringLiteral("工资权限设置"))->trigger();
    QCOMPARE(FPrompter.Texts,
             QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(52).\t")});
    FPrompter.Texts.clear();
    // The payroll sheet command gives a different message: the new database holds no payroll
    // account yet.
    window.ActionByText(QStringLiteral("工资表"))->trigger();
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n请先至少设置一个工资账套再打开.")});
}

void TestMainFrm::eachCommandOpensItsOwnWindow()
{
    TmainFrm window(FFacade);
    QList<QPointer<QDialog>> opened;
    QStringList titles;
    // Rejecting each dialog at once lets trigger() return. Recording a QPointer lets the test see
    // whether the dialog was deleted afterwards.
    SetModalHook([&](QDialog& dialog) {
        opened << &dialog;
        titles << dialog.windowTitle();
        // Marks this instance: a window reused by the next command would still carry the mark.
        dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" *"));
        return int(QDialog::Rejected);
    });
    QAction* departments = window.ActionByText(QStringLiteral("部门设置"));
    departments->trigger();
    departments->trigger();
    // Both titles lack the " *" mark, so the second trigger built a new dialog. Both pointers are
    // null, so each dialog was deleted after it closed.
    QCOMPARE(titles, QStringList({QStringLiteral("部门机构"), QStringLiteral("部门机构")}));
    QVERIFY(opened[0].isNull());
    QVERIFY(opened[1].isNull());
    QCOMPARE(FPrompter.Texts, QStringList());
}

void TestMainFrm::optionsOpenWithEveryPage()
{
    TmainFrm window(FFacade);
    int pages = 0;
    SetModalHook([&](QDialog& dialog) {
        // The options dialog must be built with all its pages; the test counts the tabs of
        // PageControl1 while the dialog is open.
        pages = Child<QTabWidget>(dialog, "PageControl1")->count();
        return int(QDialog::Rejected);
    });
    window.ActionByText(QStringLiteral("选项设置"))->trigger();
    QCOMPARE(pages, 6);
}

// One saved tool must show as exactly one record in the non-modal article list, which becomes a
// child of the main window.
void TestMainFrm::toolUseOpensTheArticles()
{
    RTool tool;
    tool.Name = QStringLiteral("电钻");
    QVERIFY(TToolSet::Save(tool));
    TmainFrm window(FFacade);
    window.ActionByText(QStringLiteral("物品管理"))->trigger();
    // QPointer guards the close below in case the list deletes itself.
    QPointer<TTooluseListFrm> articles = window.findChild<TTooluseListFrm*>();
    QVERIFY(articles);
    QCOMPARE(articles->windowTitle(), QStringLiteral("物品管理"));
    QCOMPARE(articles->Tools().DataSet().RecordCount(), 1);
    QVERIFY(FPrompter.Texts.isEmpty());
    articles->close();
}

// One saved employee must show as one record in the employee list opened by the menu command.
void TestMainFrm::employeeListOpensOnTheEmployed()
{
    REmployee employee;
    employee.Name = QStringLiteral("张三");
    QVERIFY(TEmployeeSet::SaveEmployee(employee));
    TmainFrm window(FFacade);
    window.ActionByText(QStringLiteral("职员列表"))->trigger();
    QPointer<TEmponListFrm> list = window.findChild<TEmponListFrm*>();
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("职员列表"));
    QCOMPARE(list->List().DataSet().RecordCount(), 1);
    QVERIFY(FPrompter.Texts.isEmpty());
    list->close();
}

// Each row gives the menu text, the object name of the matching desktop picture button and the
// list caption. The caption may differ from the command; for example, 调职记录 opens 调职查询.
void TestMainFrm::eventListsListEveryEvent_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("caption");
    QTest::newRow("transfers") << "调职记录"
                               << "imgBtnRsDiaoZhi1"
                               << "调职查询";
    QTest::newRow("departures") << "离职记录"
                                << "imgBtnRsLiZhi1"
                                << "离职记录";
    QTest::newRow("contracts") << "合同记录"
                               << "imgBtnHeTong1"
                               << "合同库";
    QTest::newRow("certificates") << "证照记录"
                                  << "imgRsZhenZhao1"
                                  << "证照库";
    QTest::newRow("assessments") << "考核记录"
                                 << "imgBtnRsKaoHe1"
                                 << "考核记录";
    QTest::newRow("leaves") << "休假记录"
                            << "imgBtnRsXiuJia1"
                            << "休假记录";
    QTest::newRow("rewards") << "奖惩记录"
                             << "imgBtnRsJiangChen1"
                             << "奖惩记录";
}

// The 人事 menu command and its desktop picture open the list on every event of the kind.
void TestMainFrm::eventListsListEveryEvent()
{
    QFETCH(QString, command);
    QFETCH(QString, tile);
    QFETCH(QString, caption);
    REmployee employee;
    employee.Name = QStringLiteral("张三");
    // One record of each of the seven event kinds is saved for the same employee. A list that
    // mixed kinds would then count 7 records instead of 1.
    QVERIFY(TEmployeeSet::SaveEmployee(employee));
    RPostmove transfer;
    transfer.EmpId = employee.Id;
    transfer.MoveDate = QDate(2024, 3, 1);
    transfer.Duty2 = QStringLiteral("经理");
    QVERIFY(TPostmoveSet::Save(transfer));
    REmpback departure;
    departure.EmpId = employee.Id;
    departure.Disdate = QDate(2024, 6, 1);
    departure.Distype = QStringLiteral("辞职");
    QVERIFY(TEmployeeSet::SaveDeparture(departure));
    RContract contract;
    contract.EmpId = employee.Id;
    contract.ContractType = QStringLiteral("固定期限");
    QVERIFY(TContractSet::Save(contract));
    RTest test;
    test.EmpId = employee.Id;
    test.TesType = QStringLiteral("年度");
    QVERIFY(TTestSet::Save(test));
    RVacation leave;
    leave.EmpId = employee.Id;
    leave.Typ = QStringLiteral("事假");
    QVERIFY(TVacationSet::Save(leave));
    RReward reward;
    reward.EmpId = employee.Id;
    reward.Title = QStringLiteral("嘉奖");
    QVERIFY(TRewardSet::Save(reward));
    RCertificate certificate;
    certificate.EmpId = employee.Id;
    certificate.CertName = QStringLiteral("驾驶证");
    certificate.CertCode = QStringLiteral("A1");
    QVERIFY(TCertificateSet::Save(certificate));
    TmainFrm window(FFacade);
    // The menu command and the picture each open a list. Two lists afterwards shows that the
    // second opening made a new window rather than reusing the first.
    window.ActionByText(command)->trigger();
    // Emitting Clicked directly tests the picture's connection without needing the window's
    // geometry or a mouse click.
    emit Child<TqxImgBtn>(window, tile.toLatin1().constData())->Clicked();
    const QList<TEventListFrm*> lists = window.findChildren<TEventListFrm*>();
    QCOMPARE(lists.size(), 2);
    for (TEventListFrm* list : lists) {
        QCOMPARE(list->windowTitle(), caption);
        QCOMPARE(list->List().DataSet().RecordCount(), 1);
        list->close();
    }
    QVERIFY(FPrompter.Texts.isEmpty());
}

// The 工资 menu commands and their desktop pictures open a window each time; the rights window is
// modal.
void TestMainFrm::payrollCommands()
{
    // Menu and picture each add a window: two account lists, then two member windows.
    TmainFrm window(FFacade);
    window.ActionByText(QStringLiteral("工资帐套"))->trigger();
    emit Child<TqxImgBtn>(window, "imgBtnAccount1")->Clicked();
    QCOMPARE(window.findChildren<TgzAccountListFrm*>().size(), 2);
    window.ActionByText(QStringLiteral("员工账套"))->trigger();
    emit Child<TqxImgBtn>(window, "imgBtnAccountemp1")->Clicked();
    const QList<TgzAccountempFrm*> members = window.findChildren<TgzAccountempFrm*>();
    QCOMPARE(members.size(), 2);
    QCOMPARE(members.first()->windowTitle(), QStringLiteral("员工设置"));
    QString modal;
    SetModalHook([&](QDialog& dialog) {
        modal = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    window.ActionByText(QStringLiteral("工资权限设置"))->trigger();
    QCOMPARE(modal, QStringLiteral("工资表权限"));
    // A facade call must also reach the window built on it, because the employee list appears as
    // that window's child.
    FFacade.OpenPayrollEmployees();
    QVERIFY(window.findChild<TgzEmplistFrm*>());
    QVERIFY(FPrompter.Texts.isEmpty());
}

// Pairs of menu text and the single window caption it must produce; the texts differ in two rows.
void TestMainFrm::payrollWindowsOpen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::newRow("piece work") << "计件工资"
                                << "计件工资";
    QTest::newRow("month totals") << "月份工资统计表"
                                  << "月工资统计表";
    QTest::newRow("welfare bills") << "福利发放"
                                   << "福利费发放";
    QTest::newRow("welfare lines") << "福费查询"
                                   << "福费查询";
    QTest::newRow("welfare items") << "福利项目"
                                   << "福利项目";
}

void TestMainFrm::payrollWindowsOpen()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);
    TmainFrm window(FFacade);
    window.ActionByText(command)->trigger();
    QStringList captions;
    // Gathers every visible top-level child of the main window. Exactly one caption means the
    // command opened its own window and nothing else, such as a message dialog.
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible())
            captions << child->windowTitle();
    }
    QCOMPARE(captions, QStringList{caption});
    QVERIFY(FPrompter.Texts.isEmpty());
}

// "招聘项目" opens an empty project list, "面试信息" the list of every interview.
void TestMainFrm::recruitmentCommands()
{
    // The interview refers to both the employee and the job, so these two must be saved first to
    // give it their Ids.
    REmployee employee;
    employee.Name = QStringLiteral("张三");
    QVERIFY(TEmployeeSet::SaveEmployee(employee));
    TZpjobSet jobs;
    RZpjob job;
    job.JobName = QStringLiteral("会计");
    QVERIFY(jobs.SaveJob(job));
    RZpapply interview;
    interview.EmpId = employee.Id;
    interview.JobId = job.Id;
    QVERIFY(TZpapplySet::Save(interview));
    TmainFrm window(FFacade);
    window.ActionByText(QStringLiteral("招聘项目"))->trigger();
    window.ActionByText(QStringLiteral("面试信息"))->trigger();
    auto* projects = window.findChild<TZpjobListFrm*>();
    QVERIFY(projects);
    QCOMPARE(projects->windowTitle(), QStringLiteral("招聘项目"));
    QCOMPARE(projects->Jobs().DataSet().RecordCount(), 0);
    auto* interviews = window.findChild<TApplyListFrm*>();
    QVERIFY(interviews);
    QCOMPARE(interviews->windowTitle(), QStringLiteral("面试记录"));
    QCOMPARE(interviews->List().DataSet().RecordCount(), 1);
    QVERIFY(FPrompter.Texts.isEmpty());
    projects->close();
    interviews->close();
}

void TestMainFrm::toolsMenuListsStoredLinks()
{
    // Three link rows in group 0 become Tools menu entries after the fixed ones.
    for (const char* title : {"百度", "记账", "文档"})
        Db().ExecSql(
            QStringLiteral("insert into link(GroupId, Title, lpFile, lpParameters) values (0, :Title, "
                           "'IEXPLORE.EXE', 'http://www.example.com/')"),
            {DBParam(QStringLiteral("Title"), QString::fromUtf8(title))});
    TmainFrm window(FFacade);
    const QList<QAction*> items = window.ToolsMenu()->actions();
    // With three links, 8 actions means 5 fixed entries, and the links start at index 5 in
    // insertion order.
    QCOMPARE(items.size(), 8);
    QCOMPARE(items[5]->text(), QStringLiteral("百度"));
    QList<QUrl> opened;
    SetDesktopOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    // Triggering the second link hands its stored URL to the desktop opener.
    items[6]->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://www.example.com/"))});
    Db().Execute(QStringLiteral("delete from link where Title='文档'"));
    // Rebuilding reads the link table again: one row fewer leaves 7 actions.
    window.RebuildToolsMenu();
    QCOMPARE(window.ToolsMenu()->actions().size(), 7);
}

void TestMainFrm::smallScreenHidesBanner()
{
    TmainFrm window(FFacade);
    // The window is shown so that isVisible reflects each widget's own state.
    window.resize(1366, 768);
    window.show();
    const QStringList hidden = {QStringLiteral("Image6"), QStringLiteral("imgSystemTitle1"),
                                QStringLiteral("imgBtnExit1"), QStringLiteral("imgBtm1"),
                                QStringLiteral("lblHint1")};
    // At 1366 pixels the banner pictures, exit button, bottom picture and hint label show; at 800
    // they hide, while the personnel group button stays visible.
    window.ApplyScreenWidth(1366);
    for (const QString& name : hidden)
        QVERIFY2(window.findChild<QWidget*>(name)->isVisible(), qPrintable(name));
    window.ApplyScreenWidth(800);
    for (const QString& name : hidden)
        QVERIFY2(!window.findChild<QWidget*>(name)->isVisible(), qPrintable(name));
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("imgBtnRS1"))->isVisible());
}

void TestMainFrm::desktopReachesTheBottom()
{
    TmainFrm window(FFacade);
    window.ApplyScreenWidth(1366);
    window.resize(1366, 700);
    window.show();
    // Without reminders the strip below the bottom picture stays hidden.
    QVERIFY(!Child<QWidget>(window, "HintFra")->isVisible());
    auto* bottom = Child<QWidget>(window, "imgBtm1");
    // Within the picture, bottomLeft lies at height - 1. For a window 700 high, the mapped y must
    // be 699, so the bottom picture ends on the window's last row.
    QCOMPARE(bottom->mapTo(&window, bottom->rect().bottomLeft()).y(), window.height() - 1);
}

void TestMainFrm::groupButtonsSwitchPanels()
{
    TmainFrm window(FFacade);
    window.show();
    // Only one group panel is visible at a time: personnel at start, payroll after ShowPayroll.
    auto* personnel = window.findChild<QWidget*>(QStringLiteral("pnlRenshi1"));
    auto* payroll = window.findChild<QWidget*>(QStringLiteral("pnlGongzi1"));
    QVERIFY(personnel->isVisible());
    QVERIFY(!payroll->isVisible());
    window.ShowPayroll();
    QVERIFY(!personnel->isVisible());
    QVERIFY(payroll->isVisible());
    // The greeting starts with the current operator's login id.
    window.ShowGreeting();
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblHint1"))->text(),
             QStringLiteral("sa: 您好! 欢迎您使用本系统."));
}

void TestMainFrm::reloginChangesOperator()
{
    TOperatorSet().AddOperator(QStringLiteral("li"), QStringLiteral("pw"), QString(), {}, {}, {});
    TmainFrm window(FFacade);
    // Fills the login dialog and presses OK. Returning the dialog's own result makes the outcome
    // whatever OK decided, so a refused login would show up as a wrong operator.
    SetModalHook([](QDialog& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("edtLoginId1"))->setCurrentText(QStringLiteral("li"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword1"))->setText(QStringLiteral("pw"));
        dialog.findChild<QPushButton*>(QStringLiteral("OkBtn1"))->click();
        return dialog.result();
    });
    window.ActionByText(QStringLiteral("重新登陆"))->trigger();
    QCOMPARE(CurrentOperator().LoginId, QStringLiteral("li"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblHint1"))->text(),
             QStringLiteral("li: 您好! 欢迎您使用本系统."));
}

void TestMainFrm::reloginWithUnreadableRightsSeesNobody()
{
    TOperatorSet().AddOperator(QStringLiteral("li"), QStringLiteral("pw"), QString(), {}, {}, {});
    Db().Execute(QStringLiteral("insert into employee(Id, Name) values (1, '张三')"));
    // Rights for "sa" parsed from empty text let the employee set see the single inserted row.
    CurrentOperatorRight() = ROperatorRight::Parse(QStringLiteral("sa"), QString());
    TEmployeeSet employees;
    QCOMPARE(employees.OpenWhere(), 1);

    TmainFrm window(FFacade);
    SetModalHook([](QDialog& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("edtLoginId1"))->setCurrentText(QStringLiteral("li"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword1"))->setText(QStringLiteral("pw"));
        dialog.findChild<QPushButton*>(QStringLiteral("OkBtn1"))->click();
        return dialog.result();
    });
    // The login reads the operator; only the reading of his department rights fails.
    Db().Execute(QStringLiteral("alter table [operator] rename column XRights to XRightsGone"));
    // Renaming the column makes reading the rights throw out of Relogin. By then the operator and
    // the rights already belong to "li", and the set sees no employee, not sa's one row.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, window.Relogin());
    QCOMPARE(CurrentOperator().LoginId, QStringLiteral("li"));
    QCOMPARE(CurrentOperatorRight().LoginId, QStringLiteral("li"));
    QCOMPARE(employees.OpenWhere(), 0);
    // Resets the global rights so later tests do not inherit those of "li".
    CurrentOperatorRight() = ROperatorRight();
}

void TestMainFrm::afterLoginAsksForCompanyName()
{
    int shown = 0;
    // Counts the dialogs that ask for the company name and closes each one unanswered.
    SetModalHook([&shown](QDialog&) {
        ++shown;
        return int(QDialog::Rejected);
    });
    Company().CompanyName = QStringLiteral("青禾");
    // The first name causes one question and the longer name causes none. For the clerk, even an
    // empty name causes no question, so the count stays at 1.
    FFacade.AfterLogin();
    QCOMPARE(shown, 1);
    Company().CompanyName = QStringLiteral("青禾科技公司");
    FFacade.AfterLogin();
    QCOMPARE(shown, 1);
    LoginAs(QStringLiteral("clerk"), QString());
    Company().CompanyName.clear();
    FFacade.AfterLogin();
    QCOMPARE(shown, 1);
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestMainFrm::helpMenuOpensShippedTexts()
{
    QList<QUrl> opened;
    SetDesktopOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    TmainFrm window(FFacade);
    // The readme must be a local file in the program home; more than 100 bytes shows that real
    // text was written there. The mail command must hand over a mailto URL.
    window.ActionByText(QStringLiteral("自述文件"))->trigger();
    window.ActionByText(QStringLiteral("给青禾发电子邮件..."))->trigger();
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0], QUrl::fromLocalFile(HomeFile(QStringLiteral("readme.txt"))));
    QVERIFY(QFile(HomeFile(QStringLiteral("readme.txt"))).size() > 100);
    QCOMPARE(opened[1].scheme(), QStringLiteral("mailto"));
}

void TestMainFrm::controlsReadTheProgramsStores()
{
    // The providers let TComboBox and TEdit read the program's pick lists and departments.
    // Reload(true) fills the pick lists before any binding.
    InstallControlProviders();
    PickLists().Reload(true);
    TComboBox ethnic;
    ethnic.BindPickList(0);
    QCOMPARE(ethnic.count(), 56);
    // The first item equals the first CRLF-separated line of the stored list.
    QCOMPARE(ethnic.itemText(0), PickLists().GetList(0).section(QStringLiteral("\r\n"), 0, 0));

    RDepartment top;
    top.Name = QStringLiteral("总部");
    QVERIFY(Departments().InsertDepartment(top));
    TEdit department;
    department.SetKind(TLookupKind::Department);
    // The cast assumes Pick opens a TDeptPickFrm. Choosing code "00", which the first top-level
    // department received, picks the department just inserted.
    SetModalHook([](QDialog& dialog) {
        auto& picker = static_cast<TDeptPickFrm&>(dialog);
        picker.SelectCode(QStringLiteral("00"));
        picker.PickSelected();
        return dialog.result();
    });
    QVERIFY(department.Pick());
    QCOMPARE(department.text(), QStringLiteral("总部"));
    QCOMPARE(department.Value().Code, QStringLiteral("00"));
    // The edit shows the name, returns the code as Value and keeps the row Id as Key.
    QCOMPARE(department.Key().toInt(), top.Id);
}

// The reminder strip stays hidden until a reminder has anything to show.
void TestMainFrm::hintStripShowsOnlyWithReminders()
{
    REmployee employee;
    employee.Name = QStringLiteral("张三");
    QVERIFY(TEmployeeSet::SaveEmployee(employee));
    TmainFrm window(FFacade);
    window.RefreshHints();
    auto* strip = Child<THintFra>(window, "HintFra");
    // isVisibleTo is used because the window is never shown. With no reminders the strip stays
    // hidden.
    QVERIFY(!strip->isVisibleTo(&window));
    RCertificate certificate;
    certificate.EmpId = employee.Id;
    certificate.CertName = QStringLiteral("驾驶证");
    certificate.CertCode = QStringLiteral("A1");
    // A certificate whose validity ends today counts as one expiring certificate and makes the
    // strip appear.
    certificate.ValidateTo = QDate::currentDate();
    QVERIFY(TCertificateSet::Save(certificate));
    window.RefreshHints();
    QVERIFY(strip->isVisibleTo(&window));
    QCOMPARE(strip->ListBox()->item(0)->text(), QStringLiteral("★ 证照到期 1 份"));
}

QTEST_MAIN(TestMainFrm)
#include "tst_MainFrm.moc"
