/*
 * GUI tests for the reward/punishment editor and list. They cover required fields, rights checks
 * when the editor runs without callbacks, storing the approving department by its full name,
 * searching on the withdrawal date, month-link boundaries, the list's delete confirmation, and the
 * profile section. init creates two employees and three rewards: 1 for FZhang in March 2025, 2 for
 * FLi with a cancel date and another department, and 3 for FZhang on this month's first day.
 * InsertReward writes straight to the rewards table, bypassing the editor.
 */
#include "Edit.h"
#include "EmpRewardFra.h"
#include "EmployeeListCommands.h"
#include "EmponEditFrm.h"
#include "EmponListFrm.h"
#include "EventEditorPages.h"
#include "EventFixture.h"
#include "EventWindows.h"
#include "RewardEditFrm.h"
#include "RewardListFrm.h"
#include "RewardSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WindowSession.h"
#include "qxDateTimePicker.h"
#include "qxLabel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace EventFixture;
using TestWidgets::Click;
using TestWidgets::Shown;
using TestWidgets::Trigger;

class TestRewardWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        RegisterEventWindows();
    }
    void init();
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void requiredFields_data();
    void requiredFields();
    void editorWithoutCallbacksChecksRights_data();
    void editorWithoutCallbacksChecksRights();
    void approvingDepartmentIsStoredByItsFullName();
    void withdrawnRewardsAreFoundByTheirWithdrawal();
    void monthLinkCountsThisMonthsRewards();
    void listDeleteNamesTheEmployee();
    void profileListsTheEmployeesRewards();

private:
    // A null cancelled value leaves CancelDate empty, i.e. the reward is not withdrawn. Title and
    // reasons are fixed, so tests tell rows apart by key, date, department and employee.
    void InsertReward(int id, int empId, const QDate& granted, const QVariant& cancelled = QVariant(),
                      const QString& dept = QStringLiteral("总公司财务部"))
    {
        Exec(QStringLiteral(
                 "insert into rewards(Id, EmpId, Title, Reasons, GrantDate, CancelDate, SanctionDept) "
                 "values (:Id, :EmpId, '嘉奖', '表现突出', :GrantDate, :CancelDate, :Dept)"),
             {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("EmpId"), empId),
              DBParam(QStringLiteral("GrantDate"), granted), DBParam(QStringLiteral("CancelDate"), cancelled),
              DBParam(QStringLiteral("Dept"), dept)});
    }
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FLi = 0;
};

void TestRewardWindows::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    StartWindowSession();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH10"));
    InsertReward(1, FZhang, QDate(2025, 3, 1));
    InsertReward(2, FLi, QDate(2025, 4, 1), QDate(2025, 6, 1), QStringLiteral("销售部"));
    InsertReward(3, FZhang, MonthStart());
}

// One row leaves the category empty and the other the reason; the focused control shows which
// check fired first.
void TestRewardWindows::requiredFields_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("no category") << ""
                                 << "迟到"
                                 << "\r\n奖惩类别必须填写\t"
                                 << "cbxTitle1";
    QTest::newRow("category but no reason") << "警告"
                                            << ""
                                            << "\r\n原因必须填写\t"
                                            << "edtReasons1";
}

// The editor comes from the employee-list command for FLi; after the failed check the table still
// holds the three rows from init.
void TestRewardWindows::requiredFields()
{
    QFETCH(QString, title);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    TEmponListFrm window;
    TRewardEditFrm* editor = EditorOfCommand<TRewardEditFrm>(window, FLi, "RewardAction1");
    QVERIFY(editor);
    Child<QComboBox>(*editor, "cbxTitle1")->setCurrentText(title);
    Child<QLineEdit>(*editor, "edtReasons1")->setText(reason);
    Click(*editor, "OkBtn1");
    QCOMPARE(FPrompter.Texts, QStringList{message});
    QCOMPARE(editor->focusWidget() ? editor->focusWidget()->objectName() : QString(), focused);
    QCOMPARE(Rows(QStringLiteral("rewards")), 3);
}

// Each row expects the number carried in the refusal message for that action.
void TestRewardWindows::editorWithoutCallbacksChecksRights_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<int>("right");
    QTest::newRow("save") << false << 16;
    QTest::newRow("delete") << true << 17;
}

// Opened from the employee list the editor saves and deletes by itself, and still asks the rights.
void TestRewardWindows::editorWithoutCallbacksChecksRights()
{
    QFETCH(bool, deleting);
    QFETCH(int, right);
    TEmponListFrm window;
    TRewardEditFrm* editor = EditorOfCommand<TRewardEditFrm>(window, FLi, "RewardAction1");
    QVERIFY(editor);
    // Confirms that the command left both callbacks unset, which is the case under test.
    QVERIFY(!editor->OnPost && !editor->OnDrop);
    // A logged-in operator with no rights, so both the save path and the delete path must refuse.
    CurrentOperator().LoginId = QStringLiteral("clerk");
    CurrentOperator().Rights.clear();
    if (deleting) {
        RReward stored;
        // Loads reward 2 and converts it with Members().ToEvent so the editor can show it before
        // deleting.
        QVERIFY(TRewardSet::LoadNeighbour(2, 0, stored));
        editor->ShowRecord(RReward::Members().ToEvent(stored));
        Trigger(*editor, "DeleteAction1");
    } else {
        Child<QComboBox>(*editor, "cbxTitle1")->setCurrentText(QStringLiteral("警告"));
        Child<QLineEdit>(*editor, "edtReasons1")->setText(QStringLiteral("迟到"));
        Click(*editor, "OkBtn1");
    }
    QCOMPARE(
        FPrompter.Texts,
        QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(%1).\t").arg(right)});
    QCOMPARE(Rows(QStringLiteral("rewards")), 3);
}

// The picked department with code 0101 is stored as the full name that joins the Finance
// department's name to its own. A later edit that does not pick again keeps that stored full name.
void TestRewardWindows::approvingDepartmentIsStoredByItsFullName()
{
    Exec(QStringLiteral("insert into department(Id, Code, Name) values (3, '0101', '会计科')"));
    // Reloads the department cache so it sees the row inserted directly.
    Departments().Reload();
    TEmponListFrm window;
    TRewardEditFrm* editor = EditorOfCommand<TRewardEditFrm>(window, FLi, "RewardAction1");
    QVERIFY(editor);
    Child<QComboBox>(*editor, "cbxTitle1")->setCurrentText(QStringLiteral("嘉奖"));
    Child<QLineEdit>(*editor, "edtReasons1")->setText(QStringLiteral("节约成本"));
    Child<TEdit>(*editor, "edtSanctionDept1")
        ->SetKeyAndName(3, QStringLiteral("会计科"), QStringLiteral("0101"));
    Click(*editor, "OkBtn1");
    QVERIFY(FPrompter.Texts.isEmpty());
    QVERIFY(!editor->isVisible());
    RReward saved;
    // The new reward gets the next key, 4.
    QVERIFY(TRewardSet::LoadNeighbour(4, 0, saved));
    QCOMPARE(saved.SanctionDept, QStringLiteral("财务部会计科"));

    // Edited without picking again, the record keeps its department.
    TRewardListFrm list;
    list.StartUp();
    QVERIFY(list.List().LocateKey(4));
    TEventEditFrm* again = list.List().EditCurrent();
    Trigger(*again, "EditAction1");
    Child<QLineEdit>(*again, "edtReasons1")->setText(QStringLiteral("节约成本二"));
    Click(*again, "OkBtn1");
    QVERIFY(TRewardSet::LoadNeighbour(4, 0, saved));
    QCOMPARE(saved.Reasons, QStringLiteral("节约成本二"));
    QCOMPARE(saved.SanctionDept, QStringLiteral("财务部会计科"));
}

// Only reward 2 has a cancel date (2025-06-01), so a checked cancel-date lower bound of 2025-01-01
// leaves just that row; its grant date is still 2025-04-01.
void TestRewardWindows::withdrawnRewardsAreFoundByTheirWithdrawal()
{
    TRewardListFrm window;
    window.StartUp();
    QCOMPARE(Keys(window.List()), QStringLiteral("1,2,3"));
    auto* from = static_cast<TqxDateTimePicker*>(window.SearchControl(QStringLiteral("dtpCancelDate1")));
    from->SetAsDate(QDate(2025, 1, 1));
    from->SetChecked(true);
    Click(window, "btnQuery1");
    QCOMPARE(Keys(window.List()), QStringLiteral("2"));
    QCOMPARE(window.List().DataSet().FieldByName(QStringLiteral("GrantDate")).AsDate(), QDate(2025, 4, 1));
}

void TestRewardWindows::monthLinkCountsThisMonthsRewards()
{
    // The month's last day counts whole, also a moment late on it.
    Exec(QStringLiteral("insert into rewards(Id, EmpId, Title, Reasons, GrantDate) "
                        "values (4, :EmpId, '嘉奖', '表现突出', :GrantDate)"),
         {DBParam(QStringLiteral("EmpId"), FLi),
          DBParam(QStringLiteral("GrantDate"), QDateTime(MonthEnd(), QTime(23, 30)))});
    // Dated the day after MonthEnd, so it falls outside the month; only rewards 3 and 4 are
    // counted and listed.
    InsertReward(5, FLi, MonthEnd().addDays(1));
    TRewardListFrm window;
    window.StartUp();
    auto* link = Child<TqxLabel>(window, "lblThisMonth1");
    QCOMPARE(link->text(), QStringLiteral("本月奖惩(2)"));
    window.LinkClicked(0);
    QCOMPARE(Keys(window.List()), QStringLiteral("3,4"));
}

// The confirmation names the employee of the selected reward (reward 2 belongs to FLi); Ok removes
// it from both the list and the table.
void TestRewardWindows::listDeleteNamesTheEmployee()
{
    TRewardListFrm window;
    window.StartUp();
    QVERIFY(window.List().LocateKey(2));
    FPrompter.Answers << TPrompter::Ok;
    Trigger(window, "DeleteAction1");
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n确定要删除李四的奖惩信息吗?\t")});
    QCOMPARE(Keys(window.List()), QStringLiteral("1,3"));
    QCOMPARE(Rows(QStringLiteral("rewards")), 2);
}

// The rewards section of FZhang's profile lists only that employee's rewards, 1 and 3.
void TestRewardWindows::profileListsTheEmployeesRewards()
{
    TEmponEditFrm profile;
    REmployees employees;
    QVERIFY(TEmployeeSet::LoadNeighbour(FZhang, 0, employees));
    profile.ShowEmployee(employees);
    profile.SelectSection(QStringLiteral("奖惩记录"));
    auto* frame = profile.findChild<TEmpRewardFra*>();
    QVERIFY(frame);
    QCOMPARE(Keys(frame->List()), QStringLiteral("1,3"));
}

QTEST_MAIN(TestRewardWindows)
#include "tst_RewardWindows.moc"
