/*
 * Drives the leave (休假记录) windows. init builds a fresh database with two employees and inserts
 * three leaves directly: Ids 1 and 3 for FZhang and Id 2 for FLi, so every count and Keys string
 * is known in advance. The tests add a leave through the employee list's command and refuse one
 * that ends before it begins. They also filter and total the leave list, and show one employee's
 * leaves both in the profile section and in the list opened from the employee list.
 */
#include "DBGrid.h"
#include "EmpVacationFra.h"
#include "EmployeeListCommands.h"
#include "EmponEditFrm.h"
#include "EmponListFrm.h"
#include "EventEditorPages.h"
#include "EventFixture.h"
#include "EventWindows.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "VacationEditFrm.h"
#include "VacationListFrm.h"
#include "VacationSet.h"
#include "WindowSession.h"
#include "qxDateTimePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace EventFixture;
using TestWidgets::Click;
using TestWidgets::Trigger;

class TestVacationWindows : public QObject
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

    void employeeListRecordsALeave();
    void leaveEndingBeforeItBeginsIsRefused();
    void listShowsEveryConditionAndSumsTheDays();
    void profileListsTheEmployeesLeaves();
    void employeeListShowsTheEmployeesLeaves();

private:
    // Plain SQL with explicit Ids gives the rows fixed Ids and writes no Vadays value, so the
    // footer totals seen in the tests come from the dates alone.
    void InsertLeave(int id, int empId, const QDate& first, const QDate& last)
    {
        Exec(QStringLiteral("insert into vacation(Id, EmpId, Typ, Bgndate, Endate) "
                            "values (:Id, :EmpId, '事假', :Bgndate, :Endate)"),
             {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("EmpId"), empId),
              DBParam(QStringLiteral("Bgndate"), first), DBParam(QStringLiteral("Endate"), last)});
    }
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FLi = 0;
};

void TestVacationWindows::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    StartWindowSession();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH10"));
    // Counting both ends, leave 1 (1–5 March) is 5 days, leave 2 (30 March–2 April) is 4 days and
    // leave 3 is 1 day. All three total 10, and FZhang's two total 6.
    InsertLeave(1, FZhang, QDate(2026, 3, 1), QDate(2026, 3, 5));
    InsertLeave(2, FLi, QDate(2026, 3, 30), QDate(2026, 4, 2));
    InsertLeave(3, FZhang, QDate(2026, 5, 6), QDate(2026, 5, 6));
}

void TestVacationWindows::employeeListRecordsALeave()
{
    TEmponListFrm window;
    // The editor comes from the employee list's VocationAction1 command for FLi and opens on its
    // edit page.
    TVacationEditFrm* editor = EditorOfCommand<TVacationEditFrm>(window, FLi, "VocationAction1");
    QVERIFY(editor);
    QVERIFY(!OnViewPage(*editor));
    Child<QComboBox>(*editor, "cbxTyp1")->setCurrentText(QStringLiteral("年假"));
    Child<TqxDateTimePicker>(*editor, "dtpBgndate1")->SetAsDate(QDate(2026, 6, 1));
    Child<TqxDateTimePicker>(*editor, "dtpEndate1")->SetAsDate(QDate(2026, 6, 3));
    Click(*editor, "OkBtn1");
    // A successful save reports once through the prompter and hides the editor. FLi then has the
    // init leave plus the new one, whose 1–3 June span counts as 3 days.
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n数据已成功保存.\t\t")});
    QVERIFY(!editor->isVisible());
    TVacationSet set;
    set.Where().EmpIdFld->SetAsInteger(FLi);
    QCOMPARE(set.OpenWhere(), 2);
    QVERIFY(set.DataSet().Locate(QStringLiteral("Typ"), QStringLiteral("年假")));
    QCOMPARE(set.VadaysFld->AsInteger(), 3);
}

void TestVacationWindows::leaveEndingBeforeItBeginsIsRefused()
{
    TEmponListFrm window;
    TVacationEditFrm* editor = EditorOfCommand<TVacationEditFrm>(window, FLi, "VocationAction1");
    QVERIFY(editor);
    Child<QComboBox>(*editor, "cbxTyp1")->setCurrentText(QStringLiteral("年假"));
    Child<TqxDateTimePicker>(*editor, "dtpBgndate1")->SetAsDate(QDate(2026, 6, 3));
    Child<TqxDateTimePicker>(*editor, "dtpEndate1")->SetAsDate(QDate(2026, 6, 1));
    Click(*editor, "OkBtn1");
    // The end-before-start check rejects the save with its message, the editor stays on its edit
    // page, and the table still holds only init's three rows.
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n截止日期不能早于开始日期.\t")});
    QVERIFY(!OnViewPage(*editor));
    QCOMPARE(Rows(QStringLiteral("vacation")), 3);
}

void TestVacationWindows::listShowsEveryConditionAndSumsTheDays()
{
    TVacationListFrm window;
    window.StartUp();
    QCOMPARE(window.windowTitle(), QStringLiteral("休假记录"));
    // The leave list shows every search condition at once, so the "more" check box is hidden and
    // the second end-date picker is visible from the start.
    QVERIFY(!Child<QCheckBox>(window, "chkMore1")->isVisible());
    QVERIFY(window.SearchControl(QStringLiteral("dtpEndate2"))->isVisible());
    QCOMPARE(Keys(window.List()), QStringLiteral("1,2,3"));
    QCOMPARE(window.Grid()->FooterText(QStringLiteral("Vadays")), QStringLiteral("10"));

    auto* first = static_cast<TqxDateTimePicker*>(window.SearchControl(QStringLiteral("dtpBgndate1")));
    auto* last = static_cast<TqxDateTimePicker*>(window.SearchControl(QStringLiteral("dtpBgndate2")));
    // Both start-date pickers are set and checked so that the range takes part in the query. A
    // range of 1–31 March matches leaves 1 and 2 by their start dates, and the footer drops to 5 +
    // 4 = 9.
    first->SetAsDate(QDate(2026, 3, 1));
    first->SetChecked(true);
    last->SetAsDate(QDate(2026, 3, 31));
    last->SetChecked(true);
    Click(window, "btnQuery1");
    QCOMPARE(Keys(window.List()), QStringLiteral("1,2"));
    QCOMPARE(window.Grid()->FooterText(QStringLiteral("Vadays")), QStringLiteral("9"));
}

void TestVacationWindows::profileListsTheEmployeesLeaves()
{
    TEmponEditFrm profile;
    REmployees employees;
    // The profile is filled straight from LoadNeighbour, with no employee list involved. Its leave
    // section lists only FZhang's leaves 1 and 3, totalling 5 + 1 = 6.
    QVERIFY(TEmployeeSet::LoadNeighbour(FZhang, 0, employees));
    profile.ShowEmployee(employees);
    profile.SelectSection(QStringLiteral("休假记录"));
    auto* frame = profile.findChild<TEmpVacationFra*>();
    QVERIFY(frame);
    QCOMPARE(Keys(frame->List()), QStringLiteral("1,3"));
    QCOMPARE(frame->Grid()->FooterText(QStringLiteral("Vadays")), QStringLiteral("6"));
}

void TestVacationWindows::employeeListShowsTheEmployeesLeaves()
{
    TEmponListFrm window;
    window.StartUp();
    QVERIFY(window.List().DataSet().Locate(QStringLiteral("Id"), FZhang));
    // The find action opens the leave list as a separate shown window, filtered to the current
    // employee, and the test deletes that window at the end.
    Trigger(window, "VacationFindAction1");
    auto* leaves = ShownWindow<TVacationListFrm>();
    QVERIFY(leaves);
    QCOMPARE(Keys(leaves->List()), QStringLiteral("1,3"));
    delete leaves;
}

QTEST_MAIN(TestVacationWindows)
#include "tst_VacationWindows.moc"
