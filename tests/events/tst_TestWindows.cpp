/*
 * Drives the assessment windows: the editor, the searchable list, the editor opened from the
 * employee list and the section in the employee profile. Each test gets a fresh database, a window
 * session and four assessment rows inserted by SQL with fixed keys. It then acts on widgets found
 * by object name. Messages go to the scripted prompter, and the tests check its recorded texts and
 * queue its answers. Modal dialogs are answered through a hook that cleanup clears.
 */
#include "EditorRights.h"
#include "EmpTestFra.h"
#include "EmponEditFrm.h"
#include "EmponListFrm.h"
#include "EventEditorPages.h"
#include "EventFixture.h"
#include "EventWindows.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestEditFrm.h"
#include "TestListFrm.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WindowSession.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace EventFixture;
using TestWidgets::Click;
using TestWidgets::Trigger;

namespace {

// Writes straight to the tests table with an explicit Id and bypasses the record set's save, so
// the tests know keys 1 to 4 in advance.
void InsertTest(int id, int empId, const QString& type, double mark)
{
    Exec(QStringLiteral("insert into tests(Id, EmpId, TesType, Testday, Tesmark) "
                        "values (:Id, :EmpId, :TesType, :Testday, :Tesmark)"),
         {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("EmpId"), empId),
          DBParam(QStringLiteral("TesType"), type), DBParam(QStringLiteral("Testday"), QDate(2024, 6, 30)),
          DBParam(QStringLiteral("Tesmark"), mark)});
}

} // namespace

class TestTestWindows : public QObject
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
        // The hook is cleared first so a lambda from one test never answers a dialog in the next
        // one; the prompter is reset last so its texts and answers start empty.
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void markIsKeptToTwoDecimals_data();
    void markIsKeptToTwoDecimals();
    void categoryIsRequired();
    void markBoundsInTheSearchPanel();
    void listDeleteNamesTheEmployee();
    void employeeListEditorChecksRights_data();
    void employeeListEditorChecksRights();
    void profileShowsTheAssessmentSection();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FLi = 0;
};

void TestTestWindows::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    StartWindowSession();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"));
    // Marks 60 and 80 sit on the search bounds used below, while 59.5 and 81 sit just outside
    // them; rows 3 and 4 share the second category.
    InsertTest(1, FZhang, QStringLiteral("年度"), 59.5);
    InsertTest(2, FLi, QStringLiteral("年度"), 60);
    InsertTest(3, FLi, QStringLiteral("季度"), 80);
    InsertTest(4, FZhang, QStringLiteral("季度"), 81);
}

void TestTestWindows::markIsKeptToTwoDecimals_data()
{
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<double>("stored");
    // An invalid typed value leaves the spin box untouched, so this row checks the mark the editor
    // starts with; the other rows expect rounding to two places, 85.456 up to 85.46 and 85.454
    // down to 85.45.
    QTest::newRow("the default mark") << QVariant() << 0.0;
    QTest::newRow("85.456 to the nearest") << QVariant(85.456) << 85.46;
    QTest::newRow("85.454 to the nearest") << QVariant(85.454) << 85.45;
}

void TestTestWindows::markIsKeptToTwoDecimals()
{
    QFETCH(QVariant, typed);
    QFETCH(double, stored);
    TTestEditFrm editor;
    editor.NewRecord(EmployeeOf(FZhang));
    Child<QComboBox>(editor, "cbxTesType1")->setCurrentText(QStringLiteral("年度"));
    if (typed.isValid())
        Child<QDoubleSpinBox>(editor, "edtTesmark1")->setValue(typed.toDouble());
    Click(editor, "OkBtn1");
    QVERIFY(FPrompter.Texts.isEmpty());
    QVERIFY(OnViewPage(editor));
    // The new record is the fifth row, so it gets key 5.
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Tesmark from tests where Id=5")).toDouble(), stored);
}

void TestTestWindows::categoryIsRequired()
{
    TTestEditFrm editor;
    // The editor is shown so that focus can actually move to the category box when the save is
    // refused.
    editor.show();
    editor.NewRecord(EmployeeOf(FZhang));
    Click(editor, "OkBtn1");
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n类别必须填写\t")});
    QCOMPARE(editor.focusWidget() ? editor.focusWidget()->objectName() : QString(),
             QStringLiteral("cbxTesType1"));
    QVERIFY(!OnViewPage(editor));
    QCOMPARE(Rows(QStringLiteral("tests")), 4);
}

void TestTestWindows::markBoundsInTheSearchPanel()
{
    TTestListFrm window;
    window.StartUp();
    QCOMPARE(window.windowTitle(), QStringLiteral("考核记录"));
    QCOMPARE(Keys(window.List()), QStringLiteral("1,2,3,4"));
    auto* from = Child<QLineEdit>(window, "edtTesmark1");
    auto* to = Child<QLineEdit>(window, "edtTesmark2");
    // Typing "6x0" key by key leaves "60", so the box drops the letter as it is typed.
    QTest::keyClicks(from, QStringLiteral("6x0"));
    QCOMPARE(from->text(), QStringLiteral("60"));
    to->setText(QStringLiteral("80"));
    Click(window, "btnQuery1");
    // Rows 2 and 3 have marks 60 and 80, so both bounds are inclusive; 59.5 and 81 drop out.
    QCOMPARE(Keys(window.List()), QStringLiteral("2,3"));
    Child<QComboBox>(window, "cbxTesType1")->setCurrentText(QStringLiteral("季度"));
    Click(window, "btnQuery1");
    QCOMPARE(Keys(window.List()), QStringLiteral("3"));
    // Reset has to clear the bounds and the category, since the next query lists all four rows
    // again.
    Click(window, "btnReset1");
    Click(window, "btnQuery1");
    QCOMPARE(Keys(window.List()), QStringLiteral("1,2,3,4"));
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestTestWindows::listDeleteNamesTheEmployee()
{
    TTestListFrm window;
    window.StartUp();
    // Row 2 belongs to 李四, and the confirmation has to name him.
    QVERIFY(window.List().LocateKey(2));
    // Answers are used in order: the first delete is cancelled and leaves four rows, and the
    // second is confirmed.
    FPrompter.Answers << TPrompter::Cancel << TPrompter::Ok;
    Trigger(window, "DeleteAction1");
    QCOMPARE(Rows(QStringLiteral("tests")), 4);
    Trigger(window, "DeleteAction1");
    QCOMPARE(FPrompter.Texts, QStringList(2, QStringLiteral("\r\n确定要删除李四的信息吗?\t")));
    QCOMPARE(Keys(window.List()), QStringLiteral("1,3,4"));
}

void TestTestWindows::employeeListEditorChecksRights_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("right");
    QTest::newRow("确定 needs 41") << "OkBtn1" << 41;
    QTest::newRow("删除 needs 40") << "DeleteAction1" << 40;
}

// The employee list opens the editor without callbacks; its own save and delete still ask for
// the kind's rights.
void TestTestWindows::employeeListEditorChecksRights()
{
    QFETCH(QString, command);
    QFETCH(int, right);
    TEmponListFrm window;
    window.StartUp();
    QVERIFY(window.List().DataSet().Locate(QStringLiteral("Id"), FZhang));
    Trigger(window, "TestAction1");
    auto* editor = window.findChild<TTestEditFrm*>();
    QVERIFY(editor);
    QVERIFY(!editor->OnPost && !editor->OnDrop);
    QVERIFY(!OnViewPage(*editor));
    Child<QComboBox>(*editor, "cbxTesType1")->setCurrentText(QStringLiteral("年度"));
    // The command runs with the rights withheld; the test expects exactly one refusal for the
    // right in the data row and no new row.
    ActWithoutRights(*editor, command, 1);
    QCOMPARE(FPrompter.Texts, QStringList{RightRefused(right)});
    QCOMPARE(Rows(QStringLiteral("tests")), 4);
}

void TestTestWindows::profileShowsTheAssessmentSection()
{
    TEmponEditFrm profile;
    REmployees employees;
    QVERIFY(TEmployeeSet::LoadNeighbour(FLi, 0, employees));
    profile.ShowEmployee(employees);
    profile.SelectSection(QStringLiteral("考核情况"));
    auto* frame = profile.findChild<TEmpTestFra*>();
    QVERIFY(frame);
    // Rows 2 and 3 are the two assessments of 李四, the employee loaded into the profile.
    QCOMPARE(Keys(frame->List()), QStringLiteral("2,3"));
}

QTEST_MAIN(TestTestWindows)
#include "tst_TestWindows.moc"
