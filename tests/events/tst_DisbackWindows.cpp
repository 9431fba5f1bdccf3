/*
 * Qt Test suite for the departure and return windows: one editor with a departure part and a
 * return part, the departure list, and the employee list and profile that open that editor. init
 * builds a fresh schema database with three employees, each joined on 2019-07-01, and the fixed
 * history described above it: departures 1 to 3, with returns for 1 and 2. Tests act through
 * widgets found by object name. They then check the editor page in front, its caption, the
 * recorded prompter texts, list keys and fields, the row counts of empjout and empback, and
 * AwayOn. AwayOn gives the departure an employee is away on, or 0. cleanup clears the modal hook,
 * database and prompter after every test.
 */
#include "DisbackEditFrm.h"
#include "DisbackListFrm.h"
#include "Edit.h"
#include "EmponEditFrm.h"
#include "EmponListFrm.h"
#include "EventEditorPages.h"
#include "EventFixture.h"
#include "EventWindows.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "PickListSet.h"
#include "ReportCapture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"
#include "qxDateTimePicker.h"
#include "qxLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

using namespace EventFixture;
using TestWidgets::Click;
using TestWidgets::Shown;
using TestWidgets::Trigger;

namespace {

// Computed once at start-up in the yyyy-MM-dd form the editor shows, so it matches the editor's
// date only while the run stays within one day.
const QString Today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

// The editor page in front: pnlView1, pnlEdit1 (the departure's), pnlView2, pnlEdit2 (the return's).
QString Page(TEventEditFrm& editor)
{
    return Child<QStackedWidget>(editor, "Pages1")->currentWidget()->objectName();
}

void FillReturn(QWidget& editor, bool withDepartment, const QString& duty)
{
    // Passing false leaves the return department empty, so its required check fires; an empty duty
    // does the same for the duty check.
    if (withDepartment)
        Child<TEdit>(editor, "edtBackDept2")->SetKeyAndName(Sales, QStringLiteral("销售部"));
    Child<QComboBox>(editor, "cbxBackDuty2")->setCurrentText(duty);
}

// The field of the departure's row in a list.
QVariant RowValue(TEventSet& list, int key, const char* field)
{
    // qFatal ends the whole test run, not only the current test, when the departure is not in the
    // list.
    if (!list.LocateKey(key))
        qFatal("departure %d not listed", key);
    const TField& found = list.DataSet().FieldByName(QLatin1String(field));
    // A null field comes back as an invalid QVariant, so callers can test isNull on the returned
    // value.
    return found.IsNull() ? QVariant() : found.Value();
}

} // namespace

class TestDisbackWindows : public QObject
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
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void newDepartureStartsFromTheEmployee();
    void requiredFields_data();
    void requiredFields();
    void departureAndReturnThroughTheList();
    void returnCancel_data();
    void returnCancel();
    void editorWithoutCallbacks();
    void removeCurrent_data();
    void removeCurrent();
    void searchPanelAndLinks_data();
    void searchPanelAndLinks();
    void printing_data();
    void printing();
    void employeeListDepartureUpdatesTheRow();
    void profileDepartureUpdatesTheRow();

private:
    // Owns the per-test database; init creates it and cleanup destroys it.
    std::unique_ptr<TTestDatabase> FDb;
    // Records each message shown in Texts and answers confirmations from the Answers queue.
    TScriptedPrompter FPrompter;
    // Employee ids returned by AddEmployee in init; 王五 (FWang) has no departure until a test adds
    // one, which then gets id 4.
    int FZhang = 0;
    int FLi = 0;
    int FWang = 0;
};

// 张三 left, returned and left again (departures 1 and 3); 李四 left and returned (2); 王五 never left.
void TestDisbackWindows::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    KeyValues().DataSet().Close();
    WorkingData().Load();
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    CurrentOperatorRight() = ROperatorRight();
    PickLists().Reload(true);
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"));
    FWang = AddEmployee(QStringLiteral("王五"), QStringLiteral("QH3"));
    // Every employee joined on 2019-07-01, the date a new departure shows as the duty date.
    Exec(QStringLiteral("update empjoin set JoinDate=:JoinDate"),
         {DBParam(QStringLiteral("JoinDate"), QDate(2019, 7, 1))});
    // Departures get ids in insertion order: 1 for 张三, 2 for 李四 and 3 for 张三 again. Returns takes
    // the REmpback that Leaves gave back.
    REmpback zhang = Leaves(FZhang, QDate(2021, 3, 5));
    REmpback li = Leaves(FLi, QDate(2021, 6, 1), QStringLiteral("合同期满"));
    // The single quotes in the approver and note are shown and searched for unchanged by
    // editorWithoutCallbacks and searchPanelAndLinks.
    Returns(zhang, QDate(2021, 9, 1), QStringLiteral("王'总"), QStringLiteral("经调'回原部门"));
    Returns(li, QDate(2021, 12, 1));
    Leaves(FZhang, QDate(2022, 3, 5), QStringLiteral("退休"));
}

void TestDisbackWindows::newDepartureStartsFromTheEmployee()
{
    TDisbackEditFrm editor;
    // Before a record is loaded the caption reads 复职; a new departure switches it to 离职.
    QCOMPARE(editor.windowTitle(), QStringLiteral("复职"));
    editor.NewRecord(EmployeeOf(FWang));
    QCOMPARE(Page(editor), QStringLiteral("pnlEdit1"));
    QCOMPARE(editor.windowTitle(), QStringLiteral("离职"));
    QCOMPARE(Shown(editor, "edtEmpCode1"), QStringLiteral("QH3"));
    QCOMPARE(Shown(editor, "edtEmpName1"), QStringLiteral("王五"));
    // The read-only department, duty and duty date come from 王五's current position.
    QCOMPARE(Shown(editor, "edtOutDept1"), QStringLiteral("财务部"));
    QCOMPARE(Shown(editor, "edtOutDuty1"), QStringLiteral("会计"));
    QCOMPARE(Shown(editor, "edtOutDutydate1"), QStringLiteral("2019-07-01"));
    QVERIFY(Child<QLineEdit>(editor, "edtOutDept1")->isReadOnly());
    QCOMPARE(Child<TqxDateTimePicker>(editor, "dtpDisdate1")->AsDate().toDate(), QDate::currentDate());
    QVERIFY(Child<QComboBox>(editor, "cbxDistype1")->findText(QStringLiteral("合同期满")) >= 0);
}

void TestDisbackWindows::requiredFields_data()
{
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<bool>("department");
    QTest::addColumn<QString>("duty");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    // Each row leaves out exactly one required field: the departure reason, the return department
    // while a duty is given, or the return duty while the department is set.
    QTest::newRow("departure reason") << false << false << ""
                                      << "离职原因必须填写"
                                      << "cbxDistype1";
    QTest::newRow("return department") << true << false << "经理"
                                       << "复职部门必须填写"
                                       << "edtBackDept2";
    // The caption set by SetLabel(126, ...) in requiredFields is what makes this message read
    // 复职职务.
    QTest::newRow("return duty, with its caption") << true << true << ""
                                                   << "复职职务必须填写"
                                                   << "cbxBackDuty2";
}

void TestDisbackWindows::requiredFields()
{
    QFETCH(bool, isReturn);
    QFETCH(bool, department);
    QFETCH(QString, duty);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    WorkingData().SetLabel(126, QStringLiteral("职务"));
    TDisbackListFrm window;
    window.StartUp();
    TEventEditFrm* editor = nullptr;
    if (isReturn) {
        // Departure 3 has no return yet, so BackAction1 opens an empty return page for it.
        window.List().LocateKey(3);
        editor = window.List().EditCurrent();
        Trigger(*editor, "BackAction1");
        FillReturn(*editor, department, duty);
        Click(*editor, "OkBtn2");
    } else {
        editor = window.List().AddFor(EmployeeOf(FWang));
        Click(*editor, "OkBtn1");
    }
    // Each failed check shows a single message, wrapped in "\r\n" and a tab.
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n") + message + u'\t'});
    // After the message, focus moves to the missing field, the edit page stays in front and
    // neither table gains a row.
    QCOMPARE(editor->focusWidget() ? editor->focusWidget()->objectName() : QString(), focused);
    QCOMPARE(Page(*editor), isReturn ? QStringLiteral("pnlEdit2") : QStringLiteral("pnlEdit1"));
    QCOMPARE(Rows(QStringLiteral("empjout")), 3);
    QCOMPARE(Rows(QStringLiteral("empback")), 2);
}

// 王五 leaves, returns, the return is withdrawn and then the departure: the list row and the
// employee follow every step, and the caption names the part shown.
void TestDisbackWindows::departureAndReturnThroughTheList()
{
    TDisbackListFrm window;
    window.StartUp();
    TEmpbackList& list = window.List();
    TEventEditFrm* editor = list.AddFor(EmployeeOf(FWang));
    Child<QComboBox>(*editor, "cbxDistype1")->setCurrentText(QStringLiteral("辞职"));
    Click(*editor, "OkBtn1");
    QCOMPARE(Page(*editor), QStringLiteral("pnlView1"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("离职"));
    // Three departures already exist, so the new one gets id 4 and 王五 is now away on it.
    QCOMPARE(editor->Current().Id, 4);
    QCOMPARE(Shown(*editor, "txtDisdate1"), Today);
    QCOMPARE(Keys(list), QStringLiteral("1,2,3,4"));
    QCOMPARE(RowValue(list, 4, "Distype").toString(), QStringLiteral("辞职"));
    QCOMPARE(AwayOn(FWang), 4);

    Trigger(*editor, "BackAction1");
    QCOMPARE(Page(*editor), QStringLiteral("pnlEdit2"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("复职"));
    QCOMPARE(Shown(*editor, "edtOutDept2"), QStringLiteral("财务部"));
    QCOMPARE(Shown(*editor, "edtDisdate2"), Today);
    QCOMPARE(Child<TqxDateTimePicker>(*editor, "dtpBackdate2")->AsDate().toDate(), QDate::currentDate());
    QVERIFY(Child<QComboBox>(*editor, "cbxBackDuty2")->findText(QStringLiteral("总经理")) >= 0);
    FillReturn(*editor, true, QStringLiteral("主管"));
    Click(*editor, "OkBtn2");
    QCOMPARE(Page(*editor), QStringLiteral("pnlView2"));
    QCOMPARE(Shown(*editor, "txtBackDept2"), QStringLiteral("销售部"));
    // Once a return is saved, the row's JoutId holds its departure's id; with no return it reads
    // 0.
    QCOMPARE(RowValue(list, 4, "JoutId").toInt(), 4);
    QCOMPARE(RowValue(list, 4, "BackDeptName").toString(), QStringLiteral("销售部"));
    QCOMPARE(AwayOn(FWang), 0);

    FPrompter.Answers << TPrompter::Ok;
    Trigger(*editor, "BackUndoAction1");
    // The withdrawal question starts with "\r" only and has no trailing tab, unlike the error
    // messages.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r确定要删除吗? 这将使王五恢复离职状态."));
    QCOMPARE(Page(*editor), QStringLiteral("pnlView1"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("离职"));
    QCOMPARE(RowValue(list, 4, "JoutId").toInt(), 0);
    QVERIFY(RowValue(list, 4, "Backdate").isNull());
    QVERIFY(RowValue(list, 4, "BackDeptName").isNull());
    // Withdrawing the return leaves 王五 away on departure 4 again, on its view page.
    QCOMPARE(AwayOn(FWang), 4);

    FPrompter.Answers << TPrompter::Ok;
    Trigger(*editor, "DeleteAction1");
    // Deleting the departure itself puts 王五 back in service and drops row 4 from the list.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r确定要删除吗? 这将使王五恢复在职状态."));
    QCOMPARE(Keys(list), QStringLiteral("1,2,3"));
    QCOMPARE(AwayOn(FWang), 0);
    // On to the row before, which is a departure without return.
    QCOMPARE(editor->Current().Id, 3);
    QCOMPARE(Page(*editor), QStringLiteral("pnlView1"));
    // Both confirmations were recorded and nothing else was shown.
    QCOMPARE(FPrompter.Texts.size(), 2);
}

void TestDisbackWindows::returnCancel_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("viewVisible");
    QTest::addColumn<QString>("page");
    // Departure 1 has a stored return, so it is edited with BackEditAction1; departure 3 has none,
    // so BackAction1 starts one.
    QTest::newRow("a stored return") << 1 << true << "pnlView2";
    QTest::newRow("a new return") << 3 << true << "pnlView1";
    // With view pages hidden, cancelling a stored return falls back to pnlView1, not pnlView2.
    QTest::newRow("a stored return, no view pages") << 1 << false << "pnlView1";
}

void TestDisbackWindows::returnCancel()
{
    QFETCH(int, key);
    QFETCH(bool, viewVisible);
    QFETCH(QString, page);
    TDisbackEditFrm editor;
    editor.show();
    editor.SetViewVisible(viewVisible);
    REvent departure;
    QVERIFY(TEmpbackKind().LoadDeparture(key, departure));
    editor.ShowRecord(departure);
    Trigger(editor, key == 1 ? "BackEditAction1" : "BackAction1");
    QCOMPARE(Page(editor), QStringLiteral("pnlEdit2"));
    Click(editor, "CancelBtn2");
    // Cancel returns to a view page and keeps the editor open; the caption follows the page shown.
    QVERIFY(editor.isVisible());
    QCOMPARE(Page(editor), page);
    QCOMPARE(editor.windowTitle(), page == u"pnlView2" ? QStringLiteral("复职") : QStringLiteral("离职"));
}

// Without callbacks the editor works on the tables directly, and withdrawing a return is checked
// the same way; moving finds returned departures only.
void TestDisbackWindows::editorWithoutCallbacks()
{
    TDisbackEditFrm editor;
    REvent departure;
    QVERIFY(TEmpbackKind().LoadDeparture(1, departure));
    editor.ShowRecord(departure);
    QCOMPARE(Page(editor), QStringLiteral("pnlView2"));
    QCOMPARE(Shown(editor, "txtBackman2"), QStringLiteral("王'总"));
    // 张三's return on departure 1 cannot be withdrawn because he left again on 2022-03-05. The
    // refusal comes without a question, and empback keeps both rows.
    Trigger(editor, "BackUndoAction1");
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n张三已于2022年3月5日离职,不能删除.\t")});
    QCOMPARE(Rows(QStringLiteral("empback")), 2);
    Trigger(editor, "NextAction1");
    QCOMPARE(editor.Current().Id, 2);
    // Departure 3 has no return, so moving on from 2 stays at 2.
    Trigger(editor, "NextAction1");
    QCOMPARE(editor.Current().Id, 2);

    FPrompter.Answers << TPrompter::Ok;
    // Withdrawing 李四's return puts him back on departure 2 and shows its departure page.
    Trigger(editor, "BackUndoAction1");
    QCOMPARE(AwayOn(FLi), 2);
    QCOMPARE(Page(editor), QStringLiteral("pnlView1"));
    Trigger(editor, "RefreshAction1");
    QCOMPARE(Page(editor), QStringLiteral("pnlView1"));
    // A refresh keeps departure 2, now without a return, on its view page.
    QCOMPARE(editor.Current().Id, 2);
}

void TestDisbackWindows::removeCurrent_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("undone");
    const QString leftAgain = QStringLiteral("\r\n张三已于2022年3月5日离职,不能删除.\t");
    const QString question = QStringLiteral("\r确定要删除吗? 这将使李四恢复离职状态.");
    // A zero answer queues nothing. Departures 1 and 3 are both refused with the same message
    // about 张三 leaving on 2022-03-05, and only departure 2 asks a question.
    QTest::newRow("left, returned, left again") << 1 << 0 << leftAgain << false;
    QTest::newRow("no return") << 3 << 0 << leftAgain << false;
    QTest::newRow("cancelled") << 2 << int(TPrompter::Cancel) << question << false;
    QTest::newRow("withdrawn") << 2 << int(TPrompter::Ok) << question << true;
}

void TestDisbackWindows::removeCurrent()
{
    QFETCH(int, key);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, undone);
    TDisbackListFrm window;
    window.StartUp();
    TEmpbackList& list = window.List();
    list.LocateKey(key);
    if (answer)
        FPrompter.Answers << TPrompter::Button(answer);
    // From the list, delete on a returned departure withdraws only the return. The departure keys
    // stay 1,2,3 while empback loses a row.
    Trigger(window, "DeleteAction1");
    QCOMPARE(FPrompter.Texts, QStringList{message});
    QCOMPARE(Keys(list), QStringLiteral("1,2,3"));
    QCOMPARE(RowValue(list, 2, "JoutId").toInt(), undone ? 0 : 2);
    QCOMPARE(RowValue(list, 2, "Backdate").isNull(), undone);
    QCOMPARE(Rows(QStringLiteral("empback")), undone ? 1 : 2);
    QCOMPARE(AwayOn(FLi), undone ? 2 : 0);
    // 张三 stays away on departure 3 in every row.
    QCOMPARE(AwayOn(FZhang), 3);
}

void TestDisbackWindows::searchPanelAndLinks_data()
{
    QTest::addColumn<bool>("thisMonth");
    QTest::newRow("nothing this month") << false;
    QTest::newRow("one departure and one return this month") << true;
}

void TestDisbackWindows::searchPanelAndLinks()
{
    QFETCH(bool, thisMonth);
    if (thisMonth) {
        // Adds a departure and its return for 王五 dated this month, as departure 4.
        REmpback wang = Leaves(FWang, MonthStart());
        Returns(wang, MonthEnd());
    }
    TDisbackListFrm window;
    window.StartUp();
    QCOMPARE(window.windowTitle(), QStringLiteral("离职记录"));
    QVERIFY(Child<QWidget>(window, "dtpDisDate1")->isVisible());
    QVERIFY(!Child<QWidget>(window, "pnlMore1")->isVisible());
    const int count = thisMonth ? 1 : 0;
    auto* departures = Child<TqxLabel>(window, "lblDisThisMonth1");
    auto* returns = Child<TqxLabel>(window, "lblBackThisMonth1");
    QCOMPARE(departures->text(), QStringLiteral("本月离职(%1)").arg(count));
    QCOMPARE(returns->text(), QStringLiteral("本月复职(%1)").arg(count));
    // The departure link becomes a link only when its count is not zero.
    QCOMPARE(departures->LinkMode(), thisMonth);

    // Ticking chkMore1 brings in the extra panel with the approver combo; 王'总 matches only
    // departure 1.
    Child<QCheckBox>(window, "chkMore1")->setChecked(true);
    Child<QComboBox>(window, "cbxBackman1")->setCurrentText(QStringLiteral("王'总"));
    Click(window, "btnQuery1");
    QCOMPARE(Keys(window.List()), QStringLiteral("1"));
    // The monthly counts ignore the search panel.
    QCOMPARE(departures->text(), QStringLiteral("本月离职(%1)").arg(count));
    emit returns->Clicked();
    // With no returns this month the return link leaves the list as the last query set it.
    QCOMPARE(Keys(window.List()), thisMonth ? QStringLiteral("4") : QStringLiteral("1"));
    Click(window, "btnReset1");
    Click(window, "btnQuery1");
    // Reset clears the panel, and the next query lists every departure.
    QCOMPARE(Keys(window.List()), thisMonth ? QStringLiteral("1,2,3,4") : QStringLiteral("1,2,3"));
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestDisbackWindows::printing_data()
{
    QTest::addColumn<bool>("oneRecord");
    // group is the value the report capture must record for each way of printing.
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("printed");
    QTest::newRow("the list") << false << 19 << "辞职|合同期满|退休|";
    // One record prints departure 2, 李四's, whose reason is 合同期满.
    QTest::newRow("the editor's departure") << true << 16 << "合同期满|";
}

void TestDisbackWindows::printing()
{
    QFETCH(bool, oneRecord);
    QFETCH(int, group);
    QFETCH(QString, printed);
    TDisbackListFrm window;
    window.StartUp();
    const TPrintedReport report = PrintFromList(window, oneRecord ? 2 : 0);
    QCOMPARE(report.Group, group);
    QCOMPARE(report.Among({QStringLiteral("辞职"), QStringLiteral("合同期满"), QStringLiteral("退休")}),
             printed);
}

void TestDisbackWindows::employeeListDepartureUpdatesTheRow()
{
    TEmponListFrm window;
    window.StartUp();
    TEmployeeList& list = window.List();
    QVERIFY(list.DataSet().Locate(QStringLiteral("Id"), FWang));
    auto* leave = Child<QAction>(window, "JoutAction1");
    // 王五 is in service, so the leave action is enabled for his row; it opens the editor on an
    // empty departure page.
    QVERIFY(leave->isEnabled());
    leave->trigger();
    auto* editor = window.findChild<TDisbackEditFrm*>();
    QVERIFY(editor);
    QCOMPARE(Page(*editor), QStringLiteral("pnlEdit1"));
    Child<QComboBox>(*editor, "cbxDistype1")->setCurrentText(QStringLiteral("辞职"));
    Click(*editor, "OkBtn1");
    // Saving from the employee list hides the editor and updates the row's departure fields in
    // place with departure 4.
    QVERIFY(!editor->isVisible());
    QVERIFY(FPrompter.Texts.isEmpty());
    QVERIFY(list.DataSet().Locate(QStringLiteral("Id"), FWang));
    QCOMPARE(list.DisDateFld->AsDate(), QDate::currentDate());
    QCOMPARE(list.DisTypeFld->AsString(), QStringLiteral("辞职"));
    QCOMPARE(list.JoutIdFld->AsInteger(), 4);
    // Once 王五 is away, the leave action is disabled for his row.
    QVERIFY(!leave->isEnabled());
    QCOMPARE(AwayOn(FWang), 4);
}

// The profile opened from the employee list: 离职, 修改 and 撤消 of its 离职记录 section change the
// profile and the list's row alike.
void TestDisbackWindows::profileDepartureUpdatesTheRow()
{
    TEmponListFrm window;
    window.StartUp();
    TEmployeeList& list = window.List();
    QVERIFY(list.DataSet().Locate(QStringLiteral("Id"), FWang));
    Trigger(window, "OpenAction1");
    auto* profile = window.findChild<TEmponEditFrm*>();
    QVERIFY(profile);
    profile->SelectSection(QStringLiteral("离职记录"));
    QWidget& section = *Child<QWidget>(*profile, "pgDeparture1");
    // 王五 has no departure yet, so the section shows its no-data label.
    QCOMPARE(Child<QLabel>(section, "lblDepartureNoData1")->text(),
             QStringLiteral("没有 王五 的相关离职信息."));

    Click(section, "btnDepartureNew1");
    auto* editor = profile->findChild<TDisbackEditFrm*>();
    QVERIFY(editor);
    QCOMPARE(Shown(*editor, "edtOutDept1"), QStringLiteral("财务部"));
    Child<QComboBox>(*editor, "cbxDistype1")->setCurrentText(QStringLiteral("辞职"));
    Click(*editor, "OkBtn1");
    QVERIFY(!editor->isVisible());
    // The hidden editor is deleted so the next findChild finds the one opened next, not this one.
    delete editor;
    QCOMPARE(Shown(section, "txtDisdate1"), Today);
    QCOMPARE(Shown(section, "txtDistype1"), QStringLiteral("辞职"));
    QVERIFY(list.DataSet().Locate(QStringLiteral("Id"), FWang));
    QCOMPARE(list.DisTypeFld->AsString(), QStringLiteral("辞职"));

    Click(section, "btnDepartureEdit1");
    editor = profile->findChild<TDisbackEditFrm*>();
    QVERIFY(editor);
    QCOMPARE(Page(*editor), QStringLiteral("pnlEdit1"));
    QCOMPARE(Child<QComboBox>(*editor, "cbxDistype1")->currentText(), QStringLiteral("辞职"));
    QCOMPARE(Shown(*editor, "edtOutDutydate1"), QStringLiteral("2019-07-01"));
    Child<QComboBox>(*editor, "cbxDisman1")->setCurrentText(QStringLiteral("赵总"));
    Click(*editor, "OkBtn1");
    delete editor;
    QCOMPARE(Shown(section, "txtDisman1"), QStringLiteral("赵总"));
    QCOMPARE(list.DismanFld->AsString(), QStringLiteral("赵总"));
    // Editing the departure updates row 4 rather than adding a row; the query reads the stored
    // approver straight from the table.
    QCOMPARE(Rows(QStringLiteral("empjout")), 4);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Disman from empjout where Id=4")).toString(),
             QStringLiteral("赵总"));

    FPrompter.Answers << TPrompter::Ok;
    Click(section, "btnDepartureUndo1");
    // The profile's withdrawal asks a different question from the list's, with "\r\n" and a tab.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n您确定要撤消离职记录吗?\t"));
    QCOMPARE(Child<QLabel>(section, "lblDepartureNoData1")->text(),
             QStringLiteral("没有 王五 的相关离职信息."));
    QVERIFY(list.DataSet().Locate(QStringLiteral("Id"), FWang));
    QVERIFY(list.DisDateFld->IsNull());
    QVERIFY(Child<QAction>(window, "JoutAction1")->isEnabled());
    QCOMPARE(AwayOn(FWang), 0);
    // The departure row is gone, the row's dates are null and the leave action is enabled again.
    QCOMPARE(Rows(QStringLiteral("empjout")), 3);
}

QTEST_MAIN(TestDisbackWindows)
#include "tst_DisbackWindows.moc"
