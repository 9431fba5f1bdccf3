/*
 * Drives the recruitment windows against a schema database and window session created afresh for
 * each test: the project list and editor, the interview list and editor, the project picker and
 * the interview section of an employee profile. Modal dialogs go through a hook that each test
 * sets to fill fields and accept. Cleanup removes the hook so it cannot reach the next test. The
 * scripted prompter answers questions in the order they were queued and records every message, so
 * tests check both the exact text shown and what the database holds afterwards. Tests of rights
 * set the current operator's login and right list before building a window.
 */
#include "ApplyEditFrm.h"
#include "ApplyListFrm.h"
#include "DBGrid.h"
#include "Edit.h"
#include "EmponEditFrm.h"
#include "Operator.h"
#include "RecruitFixture.h"
#include "RecruitWindows.h"
#include "ReportCapture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WindowSession.h"
#include "ZpjobEditFrm.h"
#include "ZpjobListFrm.h"
#include "ZpjobPickFrm.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

using namespace EventFixture;
using namespace RecruitFixture;
using namespace TestWidgets;

namespace {

// Returns an empty string when the employee has no interview row.
QString StoredInterviewer(int empId)
{
    return Db()
        .ScalarValue(QStringLiteral("select Faceman from Zpapply where EmpId=:EmpId"),
                     {DBParam(QStringLiteral("EmpId"), empId)})
        .toString();
}

// The profile of the employee on its 面试信息 section.
void ShowInterviews(TEmponEditFrm& profile, int empId)
{
    REmployees employees;
    // Loads the employee by key into the list the profile displays. A missing employee stops the
    // run.
    if (!TEmployeeSet::LoadNeighbour(empId, 0, employees))
        qFatal("employee not found");
    profile.ShowEmployee(employees);
    profile.SelectSection(QStringLiteral("面试信息"));
}

// The interview editor that a profile opened.
TApplyEditFrm* OpenedEditor(QWidget& owner)
{
    const QList<TApplyEditFrm*> editors = owner.findChildren<TApplyEditFrm*>();
    // The last editor found is returned, or nullptr when the owner has none.
    return editors.isEmpty() ? nullptr : editors.last();
}

} // namespace

class TestRecruitWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        // Registration happens once for the whole test case, before any window is built.
        RegisterRecruitWindows();
    }
    void init();
    void cleanup()
    {
        // Clearing the hook before the database goes keeps a stale lambda, which captures locals
        // of a finished test, from being called later.
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void projectListStaysEmptyUntilQueried();
    void projectEditor_data();
    void projectEditor();
    void projectDeleteAsks_data();
    void projectDeleteAsks();
    void interviewListQueriesOnOpen();
    void interviewNeedsAProjectFromThePicker();
    void replacingAnInterviewAsks_data();
    void replacingAnInterviewAsks();
    void printing_data();
    void printing();
    void profileShowsTheInterview();
    void profileCreatesEditsAndDeletes();
    void profileDeleteNeedsRight38();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FLi = 0;
    int FWang = 0;
    int FCashier = 0;
    int FClerk = 0;
};

void TestRecruitWindows::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    StartWindowSession();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"));
    FWang = AddEmployee(QStringLiteral("王五"), QStringLiteral("QH3"));
    // Wang gets no interview, so the tests use him to create one.
    FCashier = AddJob(QStringLiteral("出纳"), 2);
    FClerk = AddJob(QStringLiteral("文员"), 5);
    AddInterview(FZhang, FCashier, QStringLiteral("李经理"));
    AddInterview(FLi, FClerk, QStringLiteral("王经理"));
}

void TestRecruitWindows::projectListStaysEmptyUntilQueried()
{
    TZpjobListFrm window;
    // The list opens without querying. Only btnQuery1 fills it, and btnReset1 sets the amount
    // bound back to 0, which means no bound.
    QCOMPARE(window.Jobs().DataSet().RecordCount(), 0);
    Child<QSpinBox>(window, "edtAmount1")->setValue(3);
    Click(window, "btnQuery1");
    QCOMPARE(Listed(window.Jobs(), QStringLiteral("JobName")), QStringLiteral("文员"));
    Click(window, "btnReset1");
    QCOMPARE(Child<QSpinBox>(window, "edtAmount1")->value(), 0);
    Click(window, "btnQuery1");
    QCOMPARE(window.Jobs().DataSet().RecordCount(), 2);
}

void TestRecruitWindows::projectEditor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("requirement");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<int>("stored");
    // Each row gives the values typed into the editor, the expected last message and focused
    // control, the project names listed afterwards, and the largest stored amount for 会计. That
    // amount is 0 when no such row exists, because max gives null and toInt turns it into 0.
    QTest::newRow("no name") << ""
                             << "持证" << 1 << "\r\n岗位名称必须填写\t"
                             << "edtJobName1"
                             << "出纳,文员" << 0;
    QTest::newRow("no requirement") << "会计"
                                    << " " << 1 << "\r\n岗位要求必须填写\t"
                                    << "memRequirement1"
                                    << "出纳,文员" << 0;
    QTest::newRow("saved") << "会计"
                           << "持证" << 3 << ""
                           << ""
                           << "会计,出纳,文员" << 3;
    // The spin box keeps the value inside its range, so -4 arrives as 0 and 100000 as MaxAmount.
    // The set's refusal of negative amounts is never reached from the editor.
    QTest::newRow("fewer than none is none") << "会计"
                                             << "持证" << -4 << ""
                                             << ""
                                             << "会计,出纳,文员" << 0;
    QTest::newRow("at most the largest number") << "会计"
                                                << "持证" << 100000 << ""
                                                << ""
                                                << "会计,出纳,文员" << TZpjobEditFrm::MaxAmount;
}

void TestRecruitWindows::projectEditor()
{
    QFETCH(QString, name);
    QFETCH(QString, requirement);
    QFETCH(int, amount);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, listed);
    QFETCH(int, stored);
    TZpjobListFrm window;
    window.show();
    Click(window, "btnQuery1");
    QString focused;
    int amountShown = 0;
    // The hook replaces the modal loop. It reads the default amount, fills the fields and calls
    // accept, and its return value becomes the dialog result. The editor is shown first, so
    // focusWidget can report the field that a failed check focused. On a failed check the test
    // expects the message, the focus and no save.
    SetModalHook([&](QDialog& dialog) {
        auto& editor = static_cast<TZpjobEditFrm&>(dialog);
        amountShown = Child<QSpinBox>(editor, "edtAmount1")->value();
        Child<QLineEdit>(editor, "edtJobName1")->setText(name);
        Child<QPlainTextEdit>(editor, "memRequirement1")->setPlainText(requirement);
        Child<QSpinBox>(editor, "edtAmount1")->setValue(amount);
        editor.show();
        editor.accept();
        if (QWidget* widget = editor.focusWidget())
            focused = widget->objectName();
        return editor.result();
    });
    Trigger(window, "NewAction1");
    // A new project starts with an amount of 1.
    QCOMPARE(amountShown, 1);
    QCOMPARE(FPrompter.LastText(), message);
    if (!focus.isEmpty())
        QCOMPARE(focused, focus);
    QCOMPARE(Listed(window.Jobs(), QStringLiteral("JobName")), listed);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select max(Amount) from Zpjobs where JobName='会计'")).toInt(),
             stored);
}

void TestRecruitWindows::projectDeleteAsks_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("listed");
    // The right list ",35," grants right 35, which guards project deletion. Without it, the
    // refusal names 35 and no question is asked. An answer of -1 queues nothing.
    const QString question = QStringLiteral("\r您确定要删除 当前记录 吗?\t\t");
    QTest::newRow("cancelled") << ",35," << int(TPrompter::Cancel) << question << "出纳,文员";
    QTest::newRow("confirmed") << ",35," << int(TPrompter::Ok) << question << "文员";
    QTest::newRow("without right 35")
        << ",36," << -1 << "\r\n对不起,您没有该功能的操作权限,请与管理员联系(35).\t"
        << "出纳,文员";
}

void TestRecruitWindows::projectDeleteAsks()
{
    QFETCH(QString, rights);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QString, listed);
    CurrentOperator().LoginId = QStringLiteral("clerk");
    CurrentOperator().Rights = rights;
    TZpjobListFrm window;
    Click(window, "btnQuery1");
    // Locate makes the cashier project the current row, the one DeleteAction1 acts on.
    QVERIFY(window.Jobs().DataSet().Locate(QStringLiteral("Id"), FCashier));
    if (answer >= 0)
        FPrompter.Answers << TPrompter::Button(answer);
    Trigger(window, "DeleteAction1");
    QCOMPARE(FPrompter.Texts, QStringList{text});
    QCOMPARE(Listed(window.Jobs(), QStringLiteral("JobName")), listed);
    // Interview rows stay at two whether or not the project is deleted.
    QCOMPARE(Rows(QStringLiteral("Zpapply")), 2);
}

void TestRecruitWindows::interviewListQueriesOnOpen()
{
    TApplyListFrm window;
    // StartUp runs the query at once, unlike the project list.
    window.StartUp();
    QCOMPARE(Listed(window.List(), QStringLiteral("EmpName")), QStringLiteral("张三,李四"));
    Child<QLineEdit>(window, "edtJobName1")->setText(QStringLiteral("文"));
    Click(window, "btnQuery1");
    QCOMPARE(Listed(window.List(), QStringLiteral("EmpName")), QStringLiteral("李四"));
    QCOMPARE(window.windowTitle(), QStringLiteral("面试记录"));
    // An empty list opens no editor.
    Child<QLineEdit>(window, "edtJobName1")->setText(QStringLiteral("司机"));
    Click(window, "btnQuery1");
    Trigger(window, "EditAction1");
    // The list's open editors must stay empty after EditAction1 on an empty result.
    QCOMPARE(window.List().Editors().size(), 0);
}

void TestRecruitWindows::interviewNeedsAProjectFromThePicker()
{
    TApplyEditFrm editor;
    // Saving with no project chosen shows the required-field message and writes nothing.
    editor.NewRecord(EmployeeOf(FWang));
    QCOMPARE(Shown(editor, "edtEmpName1"), QStringLiteral("王五"));
    Click(editor, "OkBtn1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n应聘岗位必须填写\t"));
    QCOMPARE(Rows(QStringLiteral("Zpapply")), 2);

    // If the clerk project cannot be located, the hook rejects, and the later comparisons fail
    // instead of a wrong project being taken.
    SetModalHook([&](QDialog& dialog) {
        auto& picker = static_cast<TZpjobPickFrm&>(dialog);
        if (!picker.Jobs().DataSet().Locate(QStringLiteral("Id"), FClerk))
            return int(QDialog::Rejected);
        picker.accept();
        return picker.result();
    });
    // Pick opens the picker through the modal hook and takes over the accepted row's project name.
    Child<TEdit>(editor, "edtJobName1")->Pick();
    QCOMPARE(Shown(editor, "edtJobName1"), QStringLiteral("文员"));
    Click(editor, "OkBtn1");
    QCOMPARE(Db().ScalarValue(QStringLiteral("select JobId from Zpapply where EmpId=:EmpId"),
                              {DBParam(QStringLiteral("EmpId"), FWang)})
                 .toInt(),
             FClerk);
    // After saving, the editor is expected to show the project in its label and keep PrintAction1
    // disabled.
    QCOMPARE(Shown(editor, "txtJobName1"), QStringLiteral("文员"));
    QVERIFY(!Child<QAction>(editor, "PrintAction1")->isEnabled());
}

void TestRecruitWindows::replacingAnInterviewAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("interviewer");
    QTest::addColumn<QString>("listedJobs");
    // Cancel keeps 李经理 and Zhang's cashier interview. Ok overwrites it, so both listed interviews
    // are for 文员.
    QTest::newRow("kept") << int(TPrompter::Cancel) << "李经理"
                          << "出纳,文员";
    QTest::newRow("replaced") << int(TPrompter::Ok) << "赵经理"
                              << "文员,文员";
}

void TestRecruitWindows::replacingAnInterviewAsks()
{
    QFETCH(int, answer);
    QFETCH(QString, interviewer);
    QFETCH(QString, listedJobs);
    TApplyListFrm window;
    window.StartUp();
    // AddFor opens an editor for a new interview of Zhang, who already has one, so saving asks
    // first. The row count stays at two either way.
    TEventEditFrm* editor = window.List().AddFor(EmployeeOf(FZhang));
    Child<TEdit>(*editor, "edtJobName1")->SetKeyAndName(FClerk, QStringLiteral("文员"));
    Child<QComboBox>(*editor, "cbxFaceman1")->setCurrentText(QStringLiteral("赵经理"));
    FPrompter.Answers << TPrompter::Button(answer);
    Click(*editor, "OkBtn1");
    QVERIFY(FPrompter.Texts.first().contains(QStringLiteral("张三已有面试记录")));
    QCOMPARE(StoredInterviewer(FZhang), interviewer);
    QCOMPARE(Rows(QStringLiteral("Zpapply")), 2);
    QCOMPARE(Listed(window.List(), QStringLiteral("JobName")), listedJobs);
}

void TestRecruitWindows::printing_data()
{
    QTest::addColumn<bool>("projects");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("printed");
    QTest::newRow("projects") << true << 26 << "出纳|文员|";
    QTest::newRow("interviews") << false << 27 << "出纳|张三|文员|李四|";
}

void TestRecruitWindows::printing()
{
    QFETCH(bool, projects);
    QFETCH(int, group);
    QFETCH(QString, printed);
    TPrintedReport report;
    // The report is read after each window has gone out of scope, so it must hold what the print
    // action produced.
    CapturePrinting(report);
    if (projects) {
        TZpjobListFrm window;
        Click(window, "btnQuery1");
        Trigger(window, "PrintAction1");
    } else {
        TApplyListFrm window;
        window.StartUp();
        Trigger(window, "PrintAction1");
    }
    QCOMPARE(report.Group, group);
    // Among picks out the given names found in the printed output. The test splits and sorts them,
    // and adds a trailing bar to match the expected strings.
    QStringList names = report
                            .Among({QStringLiteral("出纳"), QStringLiteral("文员"), QStringLiteral("张三"),
                                    QStringLiteral("李四")})
                            .split(u'|', Qt::SkipEmptyParts);
    names.sort();
    QCOMPARE(names.join(u'|') + u'|', printed);
}

void TestRecruitWindows::profileShowsTheInterview()
{
    TEmponEditFrm profile;
    ShowInterviews(profile, FZhang);
    QCOMPARE(Shown(profile, "txtJobName1"), QStringLiteral("出纳"));
    // The day is shown in year-month-day form.
    QCOMPARE(Shown(profile, "txtFaceday1"), QStringLiteral("2024-03-05"));
    QCOMPARE(Shown(profile, "txtFaceman1"), QStringLiteral("李经理"));
}

void TestRecruitWindows::profileCreatesEditsAndDeletes()
{
    TEmponEditFrm profile;
    ShowInterviews(profile, FWang);
    auto* stack = Child<QStackedWidget>(profile, "pgInterview1");
    auto* noData = Child<QLabel>(profile, "lblInterviewNoData1");
    // With no interview, the stack shows the page that holds the no-data label.
    QCOMPARE(stack->currentWidget(), noData->parentWidget());

    Click(profile, "btnInterviewNew1");
    // New opens an editor as a child of the profile. Saving it raises no prompt and switches the
    // stack to the interview page.
    TApplyEditFrm* editor = OpenedEditor(profile);
    QVERIFY(editor);
    Child<TEdit>(*editor, "edtJobName1")->SetKeyAndName(FCashier, QStringLiteral("出纳"));
    Click(*editor, "OkBtn1");
    QCOMPARE(FPrompter.Texts, QStringList());
    QVERIFY(stack->currentWidget() != noData->parentWidget());
    QCOMPARE(Shown(profile, "txtJobName1"), QStringLiteral("出纳"));

    Click(profile, "btnInterviewEdit1");
    editor = OpenedEditor(profile);
    // Edit opens an editor in editing mode, already showing the stored project.
    QVERIFY(editor && editor->Editing());
    QCOMPARE(Shown(*editor, "edtJobName1"), QStringLiteral("出纳"));
    Child<QComboBox>(*editor, "cbxFaceman1")->setCurrentText(QStringLiteral("赵经理"));
    Click(*editor, "OkBtn1");
    QCOMPARE(FPrompter.Texts, QStringList());
    QCOMPARE(Shown(profile, "txtFaceman1"), QStringLiteral("赵经理"));

    // Answers are used in order: the first delete is cancelled and keeps the interview, and the
    // second is confirmed. Both times the same question is recorded.
    FPrompter.Answers << TPrompter::Cancel << TPrompter::Ok;
    Click(profile, "btnInterviewDelete1");
    QCOMPARE(StoredInterviewer(FWang), QStringLiteral("赵经理"));
    Click(profile, "btnInterviewDelete1");
    QCOMPARE(FPrompter.Texts, QStringList(2, QStringLiteral("\r\n您确定要删除面试信息吗?\t")));
    QCOMPARE(Rows(QStringLiteral("Zpapply")), 2);
    QCOMPARE(stack->currentWidget(), noData->parentWidget());
    // The no-data label names the employee.
    QCOMPARE(noData->text(), QStringLiteral("没有 王五 的相关面试信息.\t\t"));
}

void TestRecruitWindows::profileDeleteNeedsRight38()
{
    CurrentOperator().LoginId = QStringLiteral("clerk");
    // A right list of ",37," lacks right 38, so deletion is refused with a message naming 38, even
    // with Ok queued. Zhang's interview stays and is still shown.
    CurrentOperator().Rights = QStringLiteral(",37,");
    TEmponEditFrm profile;
    ShowInterviews(profile, FZhang);
    FPrompter.Answers << TPrompter::Ok;
    Click(profile, "btnInterviewDelete1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(38).\t"));
    QCOMPARE(StoredInterviewer(FZhang), QStringLiteral("李经理"));
    QCOMPARE(Shown(profile, "txtJobName1"), QStringLiteral("出纳"));
}

QTEST_MAIN(TestRecruitWindows)
#include "tst_RecruitWindows.moc"
