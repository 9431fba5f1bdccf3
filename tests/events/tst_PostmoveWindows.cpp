/*
 * GUI tests for the transfer editor, the transfer list window, the per-employee transfer frame,
 * and the transfer commands reached from the employee profile and employee list. initTestCase
 * registers the event windows once per run. init builds a fresh database, starts a window session,
 * and adds three employees plus four transfers keyed 1–4 that alternate between the first two
 * employees. Tests check the prompts through FPrompter.Texts, using the exact strings with their
 * leading carriage returns and trailing tabs, and feed confirmations through FPrompter.Answers.
 * Many tests check list order with Keys, which joins the row keys with commas.
 */
#include "DBGrid.h"
#include "Edit.h"
#include "EmpPostmoveFra.h"
#include "EmployeeListCommands.h"
#include "EmponEditFrm.h"
#include "EmponListFrm.h"
#include "EventEditorPages.h"
#include "EventFixture.h"
#include "EventWindows.h"
#include "PostmoveEditFrm.h"
#include "PostmoveListFrm.h"
#include "ReportCapture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WindowSession.h"
#include "WorkingData.h"
#include "qxDateTimePicker.h"
#include "qxLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

using namespace EventFixture;
using TestWidgets::Click;
using TestWidgets::Shown;
using TestWidgets::Trigger;

namespace {

// Fills the "after" fields that a save checks. The department is always Sales;
// withDepartment=false leaves it empty so the department check can fire.
void FillTransfer(TEventEditFrm& editor, const QString& duty,
                  const QString& reason = QStringLiteral("工作需要"), bool withDepartment = true)
{
    if (withDepartment)
        Child<TEdit>(editor, "edtDept2")->SetKeyAndName(Sales, QStringLiteral("销售部"));
    Child<QComboBox>(editor, "cbxDuty2")->setCurrentText(duty);
    Child<QComboBox>(editor, "cbxMoveReason1")->setCurrentText(reason);
}

} // namespace

class TestPostmoveWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        RegisterEventWindows();
    }
    void init();
    // The modal hook is cleared before the database is dropped, and the prompter is reset so
    // recorded texts and answers do not leak into the next test.
    void cleanup()
    {
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void newTransferStartsFromTheEmployee();
    void requiredFields_data();
    void requiredFields();
    void failedSaveKeepsTheEditPage_data();
    void failedSaveKeepsTheEditPage();
    void cancel_data();
    void cancel();
    void savedFromTheListShowsInItsRow();
    void nextOnTheLastRowStays();
    void deleteMovesNextThenPrevious();
    void removeCurrentAsksFirst_data();
    void removeCurrentAsksFirst();
    void searchPanelFoldsAndQueries();
    void monthLink_data();
    void monthLink();
    void showForCodeUsesTheEmployee();
    void printing_data();
    void printing();
    void frameMovesOnlyThroughItsEmployee();
    void frameQueriesOncePerEmployee();
    void profileShowsTheTransferSection();
    void employeeListTransferUpdatesTheRow();
    void employeeListShowsTheEmployeesTransfers();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FLi = 0;
    // The third employee's name contains an apostrophe, and searchPanelFoldsAndQueries searches on
    // part of it.
    int FWang = 0;
};

void TestPostmoveWindows::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    StartWindowSession();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH10"));
    FWang = AddEmployee(QStringLiteral("O'Brien"), QStringLiteral("QH2"));
    // Interleaved, so that one employee's transfers are not neighbours by key.
    InsertTransfer(1, FZhang, QDate(2020, 1, 1), QStringLiteral("出纳"));
    InsertTransfer(2, FLi, QDate(2020, 2, 1), QStringLiteral("主管"));
    InsertTransfer(3, FZhang, QDate(2020, 3, 1), QStringLiteral("经理"));
    InsertTransfer(4, FLi, QDate(2020, 4, 1), QStringLiteral("经理"));
}

// A new record opens on the edit page. It shows the employee's current department and duty as
// read-only "before" values, today as the move date, and an empty "after" department.
void TestPostmoveWindows::newTransferStartsFromTheEmployee()
{
    TPostmoveEditFrm editor;
    editor.NewRecord(EmployeeOf(FZhang));
    QVERIFY(!OnViewPage(editor));
    QCOMPARE(Shown(editor, "edtEmpCode1"), QStringLiteral("QH1"));
    QCOMPARE(Shown(editor, "edtEmpName1"), QStringLiteral("张三"));
    QCOMPARE(Shown(editor, "edtDept1"), QStringLiteral("财务部"));
    QCOMPARE(Shown(editor, "edtDuty1"), QStringLiteral("会计"));
    QVERIFY(Child<QLineEdit>(editor, "edtDept1")->isReadOnly());
    QCOMPARE(Child<TqxDateTimePicker>(editor, "dtpMoveDate1")->AsDate().toDate(), QDate::currentDate());
    QVERIFY(Child<TEdit>(editor, "edtDept2")->text().isEmpty());
}

// Each row leaves out one required field; the message and the focused control show which check
// fired. In the third row the duty message uses the caption set through WorkingData().SetLabel in
// requiredFields.
void TestPostmoveWindows::requiredFields_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("department");
    QTest::addColumn<QString>("duty");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("reason") << "" << true << "经理"
                            << "调动原因必须填写"
                            << "cbxMoveReason1";
    QTest::newRow("department after") << "工作需要" << false << "经理"
                                      << "调后部门必须填写"
                                      << "edtDept2";
    QTest::newRow("duty after, with its caption") << "工作需要" << true << ""
                                                  << "调后职务必须填写"
                                                  << "cbxDuty2";
}

// The editor is shown so that focus can really move to the failing control; the postmove table
// must still hold only the four rows from init.
void TestPostmoveWindows::requiredFields()
{
    QFETCH(QString, reason);
    QFETCH(bool, department);
    QFETCH(QString, duty);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    WorkingData().SetLabel(126, QStringLiteral("职务"));
    TPostmoveEditFrm editor;
    editor.show();
    editor.NewRecord(EmployeeOf(FZhang));
    FillTransfer(editor, duty, reason, department);
    Click(editor, "OkBtn1");
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n") + message + u'\t'});
    QCOMPARE(editor.focusWidget() ? editor.focusWidget()->objectName() : QString(), focused);
    QVERIFY(!OnViewPage(editor));
    QCOMPARE(Rows(QStringLiteral("postmove")), 4);
}

// empId 1 is a normal employee whose save is refused by OnPost. 50 is an employee without an
// empjoin row. 0 means no employee at all.
void TestPostmoveWindows::failedSaveKeepsTheEditPage_data()
{
    QTest::addColumn<int>("empId");
    QTest::addColumn<bool>("refusingCallback");
    QTest::addColumn<QString>("message");
    QTest::newRow("the callback refuses") << 1 << true << "\r\n保存操作失败,原因不确定.\t";
    QTest::newRow("no hiring record") << 50 << false << "\r\n更新empjoin失败, 没有返回成功的标志.\t";
    QTest::newRow("no employee") << 0 << false << "\r\n没有指定职员, 记录不能保存.\t";
}

// Whatever the cause, a failed save keeps the editor on its edit page with the entered duty and
// adds no row.
void TestPostmoveWindows::failedSaveKeepsTheEditPage()
{
    QFETCH(int, empId);
    QFETCH(bool, refusingCallback);
    QFETCH(QString, message);
    // The employee without an empjoin row is created only for the row that uses id 50.
    if (empId == 50)
        AddEmployeeWithoutEmpjoin(50, QStringLiteral("赵六"));
    TPostmoveEditFrm editor;
    if (refusingCallback)
        editor.OnPost = [](REvent&) { return false; };
    REmployee employee = EmployeeOf(empId);
    // The Id is set explicitly so the editor gets the row's id whatever EmployeeOf returns for an
    // id it does not know.
    employee.Id = empId;
    editor.NewRecord(employee);
    FillTransfer(editor, QStringLiteral("经理"));
    Click(editor, "OkBtn1");
    QCOMPARE(FPrompter.Texts, QStringList{message});
    QVERIFY(!OnViewPage(editor));
    QCOMPARE(Child<QComboBox>(editor, "cbxDuty2")->currentText(), QStringLiteral("经理"));
    QCOMPARE(Rows(QStringLiteral("postmove")), 4);
}

void TestPostmoveWindows::cancel_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("closes");
    QTest::newRow("a new record closes") << false << true;
    QTest::newRow("a stored one goes back to the view page") << true << false;
}

// Cancel closes the window for a new record. For a stored record opened for editing, it goes back
// to the view page instead.
void TestPostmoveWindows::cancel()
{
    QFETCH(bool, stored);
    QFETCH(bool, closes);
    TPostmoveEditFrm editor;
    editor.show();
    if (stored) {
        REvent event;
        // Loads transfer 3, the second transfer of FZhang, whose after-duty is the one checked
        // below.
        QVERIFY(editor.Kind().LoadNeighbour(3, 0, event));
        editor.ShowRecord(event);
        Trigger(editor, "EditAction1");
        QVERIFY(!OnViewPage(editor));
        QCOMPARE(Child<QComboBox>(editor, "cbxDuty2")->currentText(), QStringLiteral("经理"));
    } else {
        editor.NewRecord(EmployeeOf(FZhang));
    }
    Click(editor, "CancelBtn1");
    QCOMPARE(editor.isVisible(), !closes);
    if (!closes)
        QVERIFY(OnViewPage(editor));
}

// After OK the editor switches to its view page with the next key, 5, and the list gains that row
// with the employee's name filled in. Editing again updates the same row in place (the count stays
// 5) and updates the employee's position.
void TestPostmoveWindows::savedFromTheListShowsInItsRow()
{
    TPostmoveListFrm window;
    window.StartUp();
    TEventEditFrm* editor = window.List().AddFor(EmployeeOf(FWang));
    FillTransfer(*editor, QStringLiteral("总监"));
    Click(*editor, "OkBtn1");
    QVERIFY(OnViewPage(*editor));
    QCOMPARE(editor->Current().Id, 5);
    QCOMPARE(Shown(*editor, "txtDept2"), QStringLiteral("销售部"));
    QCOMPARE(Shown(*editor, "txtMoveDate1"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    TEventList& list = window.List();
    QCOMPARE(Keys(list), QStringLiteral("1,2,3,4,5"));
    QVERIFY(list.LocateKey(5));
    QCOMPARE(list.DataSet().FieldByName(QStringLiteral("EmpName")).AsString(), QStringLiteral("O'Brien"));
    QCOMPARE(list.DataSet().FieldByName(QStringLiteral("Duty2")).AsString(), QStringLiteral("总监"));

    Trigger(*editor, "EditAction1");
    Child<QComboBox>(*editor, "cbxDuty2")->setCurrentText(QStringLiteral("副总"));
    Click(*editor, "OkBtn1");
    QCOMPARE(list.DataSet().RecordCount(), 5);
    QCOMPARE(list.DataSet().FieldByName(QStringLiteral("Duty2")).AsString(), QStringLiteral("副总"));
    QCOMPARE(PositionOf(FWang).Duty, QStringLiteral("副总"));
}

// The list is in key order, so Next on key 4 stays on 4 and Prior moves to 3.
void TestPostmoveWindows::nextOnTheLastRowStays()
{
    TPostmoveListFrm window;
    window.StartUp();
    window.List().DataSet().Last();
    TEventEditFrm* editor = window.List().EditCurrent();
    QCOMPARE(editor->Current().Id, 4);
    Trigger(*editor, "NextAction1");
    QCOMPARE(editor->Current().Id, 4);
    Trigger(*editor, "PriorAction1");
    QCOMPARE(editor->Current().Id, 3);
    QCOMPARE(Shown(*editor, "txtDuty2"), QStringLiteral("经理"));
}

// Starting at key 3, each delete moves to the next row, or to the previous one when none follows:
// 3→4, then 4 is last so →2, then →1. Deleting the last row closes the editor. Four Ok answers are
// queued, one per confirmation.
void TestPostmoveWindows::deleteMovesNextThenPrevious()
{
    TPostmoveListFrm window;
    window.StartUp();
    TEventList& list = window.List();
    list.LocateKey(3);
    TEventEditFrm* editor = list.EditCurrent();
    for (int i = 0; i < 4; ++i)
        FPrompter.Answers << TPrompter::Ok;
    Trigger(*editor, "DeleteAction1");
    QCOMPARE(editor->Current().Id, 4);
    Trigger(*editor, "DeleteAction1");
    QCOMPARE(editor->Current().Id, 2);
    Trigger(*editor, "DeleteAction1");
    QCOMPARE(editor->Current().Id, 1);
    QVERIFY(editor->isVisible());
    Trigger(*editor, "DeleteAction1");
    QVERIFY(!editor->isVisible());
    QCOMPARE(Rows(QStringLiteral("postmove")), 0);
    QCOMPARE(list.DataSet().RecordCount(), 0);
    QCOMPARE(FPrompter.Texts.first(), QStringLiteral("\r\n确定要删除记录吗?\t"));
}

void TestPostmoveWindows::removeCurrentAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("keys");
    QTest::newRow("cancel") << int(TPrompter::Cancel) << "1,2,3,4";
    QTest::newRow("ok") << int(TPrompter::Ok) << "1,3,4";
}

// The list window's own delete asks a different confirmation from the editor's. Cancel keeps all
// four keys.
void TestPostmoveWindows::removeCurrentAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, keys);
    TPostmoveListFrm window;
    window.StartUp();
    window.List().LocateKey(2);
    FPrompter.Answers << TPrompter::Button(answer);
    Trigger(window, "DeleteAction1");
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r您确定要删除 当前记录 吗?\t\t")});
    QCOMPARE(Keys(window.List()), keys);
    // Row count is taken from the expected keys, e.g. "1,3,4" has two commas, so 3 rows.
    QCOMPARE(Rows(QStringLiteral("postmove")), keys.count(u',') + 1);
}

// The extra panel stays hidden until chkMore1 is checked. A partial name containing a quote finds
// only key 5. A from-date of 2020-03-01 plus an after-duty leaves 3 and 4. Reset clears both
// filters, so the next query returns all five. None of these steps prompts.
void TestPostmoveWindows::searchPanelFoldsAndQueries()
{
    TPostmoveListFrm window;
    window.StartUp();
    QCOMPARE(window.windowTitle(), QStringLiteral("调职查询"));
    QVERIFY(!Child<QWidget>(window, "pnlMore1")->isVisible());
    QVERIFY(Child<QWidget>(window, "dtpMoveDate1")->isVisible());
    Child<QCheckBox>(window, "chkMore1")->setChecked(true);
    QVERIFY(Child<QWidget>(window, "pnlMore1")->isVisible());

    // Inserted after StartUp, so only a later query can show it.
    InsertTransfer(5, FWang, QDate(2020, 5, 1), QStringLiteral("总监"));
    Child<QLineEdit>(window, "edtEmpName1")->setText(QStringLiteral("O'Br"));
    Click(window, "btnQuery1");
    QCOMPARE(Keys(window.List()), QStringLiteral("5"));
    Child<QLineEdit>(window, "edtEmpName1")->clear();
    auto* from = Child<TqxDateTimePicker>(window, "dtpMoveDate1");
    from->SetAsDate(QDate(2020, 3, 1));
    from->SetChecked(true);
    Child<QComboBox>(window, "cbxDuty2")->setCurrentText(QStringLiteral("经理"));
    Click(window, "btnQuery1");
    QCOMPARE(Keys(window.List()), QStringLiteral("3,4"));
    Click(window, "btnReset1");
    QVERIFY(from->AsDate().isNull());
    QVERIFY(Child<QComboBox>(window, "cbxDuty2")->currentText().isEmpty());
    Click(window, "btnQuery1");
    QCOMPARE(Keys(window.List()), QStringLiteral("1,2,3,4,5"));
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestPostmoveWindows::monthLink_data()
{
    QTest::addColumn<int>("thisMonth");
    QTest::newRow("none this month") << 0;
    QTest::newRow("two this month") << 2;
}

// Transfers from MonthStart onward count as this month; the one dated the day before does not. The
// link is active only when the count is above zero. A name query leaves the count as it was. With
// no transfers this month, clicking changes nothing and the list keeps the name query's two
// transfers of FLi.
void TestPostmoveWindows::monthLink()
{
    QFETCH(int, thisMonth);
    for (int i = 0; i < thisMonth; ++i)
        InsertTransfer(10 + i, FZhang, MonthStart().addDays(i), QStringLiteral("经理"));
    InsertTransfer(20, FZhang, MonthStart().addDays(-1), QStringLiteral("经理"));
    TPostmoveListFrm window;
    window.StartUp();
    auto* link = Child<TqxLabel>(window, "lblThisMonth1");
    QCOMPARE(link->text(), QStringLiteral("本月调职(%1)").arg(thisMonth));
    QCOMPARE(link->LinkMode(), thisMonth > 0);

    Child<QLineEdit>(window, "edtEmpName1")->setText(QStringLiteral("李四"));
    Click(window, "btnQuery1");
    QCOMPARE(link->text(), QStringLiteral("本月调职(%1)").arg(thisMonth));
    emit link->Clicked();
    QCOMPARE(window.List().DataSet().RecordCount(), thisMonth > 0 ? thisMonth : 2);
}

// A code alone leaves all four transfers listed; adding the employee id narrows the list to that
// employee's keys 1 and 3.
void TestPostmoveWindows::showForCodeUsesTheEmployee()
{
    TPostmoveListFrm window;
    window.show();
    window.ShowForCode(QStringLiteral("QH1"));
    QCOMPARE(Keys(window.List()), QStringLiteral("1,2,3,4"));
    window.ShowForCode(QStringLiteral("QH1"), FZhang);
    QCOMPARE(Keys(window.List()), QStringLiteral("1,3"));
}

void TestPostmoveWindows::printing_data()
{
    QTest::addColumn<bool>("oneRecord");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("printed");
    QTest::newRow("the list") << false << 3 << "出纳|主管|经理|经理|";
    QTest::newRow("the editor's record") << true << 11 << "主管|";
}

// The whole list prints the duties of all four transfers in key order. The one-record row prints
// only transfer 2.
void TestPostmoveWindows::printing()
{
    QFETCH(bool, oneRecord);
    QFETCH(int, group);
    QFETCH(QString, printed);
    TPostmoveListFrm window;
    window.StartUp();
    // The second argument is 2 for the one-record row, matching transfer 2 whose duty is the only
    // one printed, and 0 for the whole list.
    const TPrintedReport report = PrintFromList(window, oneRecord ? 2 : 0);
    QCOMPARE(report.Group, group);
    QCOMPARE(report.Among({QStringLiteral("出纳"), QStringLiteral("主管"), QStringLiteral("经理")}), printed);
}

// The frame lists only its employee's transfers, so Next in its editor goes from 1 straight to 3,
// skipping FLi's 2, and stays on 3 at the end. AddRecord opens a second editor already filled in
// with the frame's employee.
void TestPostmoveWindows::frameMovesOnlyThroughItsEmployee()
{
    TEmpPostmoveFra frame;
    REmployees employees;
    employees.Id = FZhang;
    employees.Employee = EmployeeOf(FZhang);
    frame.SetEmployee(employees);
    QCOMPARE(Keys(frame.List()), QStringLiteral("1,3"));
    frame.List().DataSet().First();
    frame.EditRecord();
    TEventEditFrm* editor = frame.List().Editors().value(0);
    QVERIFY(editor);
    QCOMPARE(editor->Current().Id, 1);
    Trigger(*editor, "NextAction1");
    QCOMPARE(editor->Current().Id, 3);
    Trigger(*editor, "NextAction1");
    QCOMPARE(editor->Current().Id, 3);

    frame.AddRecord();
    TEventEditFrm* added = frame.List().Editors().value(1);
    QVERIFY(added);
    QCOMPARE(Shown(*added, "edtEmpName1"), QStringLiteral("张三"));
}

// Setting the same employee again does not query again: transfer 5 appears only after switching to
// another employee and back.
void TestPostmoveWindows::frameQueriesOncePerEmployee()
{
    TEmpPostmoveFra frame;
    REmployees zhang;
    zhang.Id = FZhang;
    REmployees li;
    li.Id = FLi;
    frame.SetEmployee(zhang);
    InsertTransfer(5, FZhang, QDate(2020, 5, 1), QStringLiteral("总监"));
    frame.SetEmployee(zhang);
    QCOMPARE(Keys(frame.List()), QStringLiteral("1,3"));
    frame.SetEmployee(li);
    QCOMPARE(Keys(frame.List()), QStringLiteral("2,4"));
    frame.SetEmployee(zhang);
    QCOMPARE(Keys(frame.List()), QStringLiteral("1,3,5"));
}

void TestPostmoveWindows::profileShowsTheTransferSection()
{
    TEmponEditFrm profile;
    REmployees employees;
    QVERIFY(TEmployeeSet::LoadNeighbour(FLi, 0, employees));
    profile.ShowEmployee(employees);
    profile.SelectSection(QStringLiteral("调职记录"));
    auto* frame = profile.findChild<TEmpPostmoveFra*>();
    QVERIFY(frame);
    QCOMPARE(Keys(frame->List()), QStringLiteral("2,4"));
}

// Opened from the employee-list command, the editor starts on its edit page. A successful save
// shows the success prompt, closes the editor, and refreshes the employee's row with the Sales
// department id, code, name and new duty.
void TestPostmoveWindows::employeeListTransferUpdatesTheRow()
{
    TEmponListFrm window;
    auto* editor = EditorOfCommand<TPostmoveEditFrm>(window, FZhang, "PostmoveAction1");
    QVERIFY(editor);
    TEmployeeList& list = window.List();
    QVERIFY(!OnViewPage(*editor));
    FillTransfer(*editor, QStringLiteral("经理"));
    Click(*editor, "OkBtn1");
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n数据已成功保存.\t\t")});
    QVERIFY(!editor->isVisible());
    QVERIFY(list.DataSet().Locate(QStringLiteral("Id"), FZhang));
    QCOMPARE(list.DeptIdFld->AsInteger(), int(Sales));
    QCOMPARE(list.DutyDeptCodeFld->AsString(), QStringLiteral("02"));
    QCOMPARE(list.DutyDeptNameFld->AsString(), QStringLiteral("销售部"));
    QCOMPARE(list.DutyNameFld->AsString(), QStringLiteral("经理"));
}

// The find command opens a transfer list limited to the selected employee. The test deletes that
// window itself before cleanup drops the database.
void TestPostmoveWindows::employeeListShowsTheEmployeesTransfers()
{
    TEmponListFrm window;
    window.StartUp();
    QVERIFY(window.List().DataSet().Locate(QStringLiteral("Id"), FZhang));
    Trigger(window, "PostmoveFindAction1");
    auto* transfers = ShownWindow<TPostmoveListFrm>();
    QVERIFY(transfers);
    QCOMPARE(Keys(transfers->List()), QStringLiteral("1,3"));
    delete transfers;
}

QTEST_MAIN(TestPostmoveWindows)
#include "tst_PostmoveWindows.moc"
