/*
 * Tests the probation-record (试用记录) windows against a schema test database. Each test gets a fresh
 * database and window session from init, with two employees of whom only FLi has a saved probation
 * record. A scripted prompter records every message and hands out queued answers. One test drives
 * the probation section of the employee profile, opened from the employee list, and checks that
 * the list row follows each change; the other two use the probation list window directly for
 * adding and deleting.
 */
#include "EmponEditFrm.h"
#include "EmponListFrm.h"
#include "EventEditorPages.h"
#include "EventFixture.h"
#include "EventWindows.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "TrialEditFrm.h"
#include "TrialListFrm.h"
#include "TrialSet.h"
#include "WindowSession.h"
#include "qxDateTimePicker.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTest>

using namespace EventFixture;
using TestWidgets::Click;
using TestWidgets::Shown;
using TestWidgets::Trigger;

class TestTrialWindows : public QObject
{
    Q_OBJECT

private slots:
    // Window classes are registered once for the whole binary, while the database and window
    // session are rebuilt before each test in init.
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        RegisterEventWindows();
    }
    void init();
    // Releasing FDb here and recreating it in init gives each test function its own database; the
    // prompter is reset so that recorded texts and answers from one test never reach the next.
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void profileProbationFollowsInTheRow();
    void newProbationKeepsTheConfirmationDate();
    void listDeleteNamesTheEmployee();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    // FZhang and FLi hold the Ids returned by AddEmployee; only FLi gets a probation record in
    // init, so FZhang starts with none.
    int FZhang = 0;
    int FLi = 0;
};

void TestTrialWindows::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    StartWindowSession();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"));
    // The single probation record belongs to FLi, so the probation list starts with exactly that
    // one row, which listDeleteNamesTheEmployee and newProbationKeepsTheConfirmationDate rely on.
    REmpTrial trial;
    trial.EmpId = FLi;
    trial.TryJob = QStringLiteral("出纳");
    trial.TryWage = 2800;
    QVERIFY(TTrialSet::Save(trial));
}

// 建立, 修改 and 删除 of the profile's 试用记录 opened from the employee list change the profile and
// the list's row alike.
void TestTrialWindows::profileProbationFollowsInTheRow()
{
    TEmponListFrm window;
    window.StartUp();
    TEmployeeList& list = window.List();
    // The open action works on the current row, so the cursor must first sit on FZhang.
    QVERIFY(list.DataSet().Locate(QStringLiteral("Id"), FZhang));
    Trigger(window, "OpenAction1");
    auto* profile = window.findChild<TEmponEditFrm*>();
    QVERIFY(profile);
    profile->SelectSection(QStringLiteral("试用记录"));
    QWidget& section = *Child<QWidget>(*profile, "pgTrial1");
    // FZhang has no record yet, so the section shows its no-data label naming the employee.
    QCOMPARE(Child<QLabel>(section, "lblTrialNoData1")->text(), QStringLiteral("没有 张三 的相关试用信息."));

    Click(section, "btnTrialNew1");
    auto* editor = profile->findChild<TTrialEditFrm*>();
    QVERIFY(editor);
    // A new record opens the editor on its edit page, not on the view page.
    QVERIFY(!OnViewPage(*editor));
    Child<QComboBox>(*editor, "cbxTryJob1")->setCurrentText(QStringLiteral("会计"));
    Child<QDoubleSpinBox>(*editor, "edtTryWage1")->setValue(3500);
    Click(*editor, "OkBtn1");
    // Saving a new record from here shows no message and hides the editor; deleting it lets the
    // next findChild find only the editor opened by the edit button.
    QVERIFY(FPrompter.Texts.isEmpty());
    QVERIFY(!editor->isVisible());
    delete editor;
    QCOMPARE(Shown(section, "txtTryJob1"), QStringLiteral("会计"));
    // The row is located again before the list's probation fields are read, and they must now
    // carry the saved job and wage.
    QVERIFY(list.DataSet().Locate(QStringLiteral("Id"), FZhang));
    QCOMPARE(list.TryJobFld->AsString(), QStringLiteral("会计"));
    QCOMPARE(list.TryWageFld->AsFloat(), 3500.0);

    Click(section, "btnTrialEdit1");
    editor = profile->findChild<TTrialEditFrm*>();
    QVERIFY(editor);
    QCOMPARE(Child<QComboBox>(*editor, "cbxTryJob1")->currentText(), QStringLiteral("会计"));
    Child<QComboBox>(*editor, "cbxTryJob1")->setCurrentText(QStringLiteral("主管"));
    Click(*editor, "OkBtn1");
    delete editor;
    QCOMPARE(Shown(section, "txtTryJob1"), QStringLiteral("主管"));
    QCOMPARE(list.TryJobFld->AsString(), QStringLiteral("主管"));

    // One Ok answer is queued for the delete confirmation. After deletion the section falls back
    // to its no-data label, the list row's job is empty, and a query by EmpId finds no record
    // left.
    FPrompter.Answers << TPrompter::Ok;
    Click(section, "btnTrialDelete1");
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n确定要删除试用信息吗?\t")});
    QCOMPARE(Child<QLabel>(section, "lblTrialNoData1")->text(), QStringLiteral("没有 张三 的相关试用信息."));
    QVERIFY(list.DataSet().Locate(QStringLiteral("Id"), FZhang));
    QVERIFY(list.TryJobFld->AsString().isEmpty());
    TTrialSet set;
    set.Where().EmpIdFld->SetAsInteger(FZhang);
    // OpenWhere returns the number of rows found, so 0 means the record is gone from the table.
    QCOMPARE(set.OpenWhere(), 0);
}

void TestTrialWindows::newProbationKeepsTheConfirmationDate()
{
    REmployee employee = EmployeeOf(FZhang);
    // The confirmation date is stored before the list opens, so AddFor prefills the editor's
    // dtpTestDate1 with it; saving the new probation record must leave the employee's date
    // unchanged.
    employee.TestDate = QDate(2026, 4, 5);
    QVERIFY(TEmployeeSet::SaveEmployee(employee));
    TTrialListFrm window;
    window.StartUp();
    TEventEditFrm* editor = window.List().AddFor(EmployeeOf(FZhang));
    QCOMPARE(Child<TqxDateTimePicker>(*editor, "dtpTestDate1")->AsDate().toDate(), QDate(2026, 4, 5));
    Child<QComboBox>(*editor, "cbxTryJob1")->setCurrentText(QStringLiteral("会计"));
    Click(*editor, "OkBtn1");
    QCOMPARE(EmployeeOf(FZhang).TestDate.toDate(), QDate(2026, 4, 5));
    // Keys lists the Ids in list order: FLi's record from init comes first, then FZhang's new one.
    QCOMPARE(Keys(window.List()), QStringLiteral("%1,%2").arg(FLi).arg(FZhang));
}

void TestTrialWindows::listDeleteNamesTheEmployee()
{
    TTrialListFrm window;
    window.StartUp();
    QCOMPARE(window.windowTitle(), QStringLiteral("试用记录"));
    // Only init's record is present, so the list holds FLi alone. The confirmation names that
    // employee, and once it is confirmed the list is empty and EditCurrent has nothing to open.
    QCOMPARE(Keys(window.List()), QString::number(FLi));
    FPrompter.Answers << TPrompter::Ok;
    Trigger(window, "DeleteAction1");
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n确定要删除李四的试用信息吗? \t")});
    QVERIFY(window.List().DataSet().IsEmpty());
    QVERIFY(!window.List().EditCurrent());
}

QTEST_MAIN(TestTrialWindows)
#include "tst_TrialWindows.moc"
