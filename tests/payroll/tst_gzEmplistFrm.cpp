/*
 * Tests the employee list window and the editor it opens, against a fresh schema database seeded
 * with three employees and one account. Each test builds a TgzEmplistFrm on the stack and opens an
 * editor through NewEmployee or OpenEmployee. It fills named controls with Type or
 * FillNewEmployee, then triggers actions. Message boxes are answered from the queue on FPrompter,
 * and the report chooser is answered through SetModalHook. Results are checked in the editor's
 * state, the list's dataset and direct row counts of the tables.
 */
#include "DBGrid.h"
#include "Edit.h"
#include "PayrollFixture.h"
#include "PickListSet.h"
#include "Rep.h"
#include "ReporterFrm.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "gzAccountCombo.h"
#include "gzAccountempSet.h"
#include "gzEmpEditFrm.h"
#include "gzEmplistFrm.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace PayrollFixture;
using TestWidgets::Click;
using TestWidgets::Trigger;

namespace {

bool Enabled(QWidget& window, const char* action)
{
    return Child<QAction>(window, action)->isEnabled();
}

void Type(QWidget& editor, const char* control, const QString& text)
{
    // Combo boxes take the text as their current text; any other control named here must be a
    // QLineEdit.
    if (auto* box = qobject_cast<QComboBox*>(Child<QWidget>(editor, control)))
        box->setCurrentText(text);
    else
        Child<QLineEdit>(editor, control)->setText(text);
}

// A new employee typed into the editor: name, code, department, account and the pay grades.
void FillNewEmployee(TgzEmpEditFrm& editor)
{
    Type(editor, "edtName1", QStringLiteral("孙七"));
    Type(editor, "edtCode1", QStringLiteral("QH007"));
    // The department is set by key, name and code, because TEdit is a picker and not free text.
    Child<TEdit>(editor, "edtDeptName1")
        ->SetKeyAndName(Sales, QStringLiteral("销售部"), QStringLiteral("02"));
    // Account 1 is the one PrepareSession creates in init.
    Child<TgzAccountCombo>(editor, "cmbAccount1")->SelectAccount(1);
    Type(editor, "edtGangchi1", QStringLiteral("三级"));
    Type(editor, "edtJinengBZ1", QStringLiteral("800.5"));
}

int Employees()
{
    return Count(QStringLiteral("employee"));
}

} // namespace

class TestGzEmplistFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup()
    {
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void newEmployeeSavesThreeTables();
    void refusedSaves_data();
    void refusedSaves();
    void failedSaveKeepsTheTypedValues();
    void closingWhileModified_data();
    void closingWhileModified();
    void cancel_data();
    void cancel();
    void movingAndDeleting_data();
    void movingAndDeleting();
    void listFindsByAccount();
    void printing_data();
    void printing();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    QList<int> FIds;
};

void TestGzEmplistFrm::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    // Reloads the pick lists so that the editors' combo boxes are filled from this test's
    // database.
    PickLists().Reload(true);
    PrepareSession({QStringLiteral("管理人员")});
    // The ids in insert order. movingAndDeleting uses their positions 0 to 2 as the list order
    // once it is sorted by EmpId.
    FIds = {AddEmployee(QStringLiteral("张三"), QStringLiteral("QH001")),
            AddEmployee(QStringLiteral("李四"), QStringLiteral("QH002")),
            AddEmployee(QStringLiteral("王五"), QStringLiteral("QH003"))};
}

void TestGzEmplistFrm::newEmployeeSavesThreeTables()
{
    TgzEmplistFrm window;
    // A new editor can only be saved or cancelled; New and Delete are disabled until the employee
    // exists.
    QCOMPARE(window.Members().DataSet().RecordCount(), 3);
    TgzEmpEditFrm* editor = window.NewEmployee();
    QCOMPARE(editor->windowTitle(), QStringLiteral("新建"));
    QVERIFY(Enabled(*editor, "SaveAction1"));
    QVERIFY(!Enabled(*editor, "NewAction1"));
    QVERIFY(!Enabled(*editor, "DeleteAction1"));
    FillNewEmployee(*editor);
    Trigger(*editor, "SaveAction1");

    const int id = editor->Employee().Id;
    // Id 4 follows the three seeded employees. After the save the title becomes the name, the
    // editor is no longer modified, and Delete is enabled.
    QCOMPARE(id, 4);
    QCOMPARE(editor->windowTitle(), QStringLiteral("孙七"));
    QVERIFY(!editor->Modified());
    QVERIFY(Enabled(*editor, "DeleteAction1"));
    REmployee stored;
    QVERIFY(TEmployeeSet::LoadEmployee(id, stored));
    // The test expects GangchiBZ to be stored empty even though edtGangchi1 was given text, and
    // JinengBZ to be stored as the number 800.5.
    QCOMPARE(stored.JoutId, 0);
    QCOMPARE(stored.Code, QStringLiteral("QH007"));
    QCOMPARE(stored.DutyDeptId.toInt(), int(Sales));
    QCOMPARE(stored.AccountId.toInt(), 1);
    QVERIFY(stored.GangchiBZ.isNull());
    QCOMPARE(stored.JinengBZ.toDouble(), 800.5);
    // The list shows the new employee with his account.
    QCOMPARE(window.Members().DataSet().RecordCount(), 4);
    QVERIFY(window.Members().DataSet().Locate(QStringLiteral("EmpId"), id));
    QCOMPARE(window.Members().AccountNameFld->AsString(), QStringLiteral("管理人员"));
    QCOMPARE(window.Members().DutyDeptNameFld->AsString(), QStringLiteral("销售部"));
}

void TestGzEmplistFrm::refusedSaves_data()
{
    QTest::addColumn<QString>("cleared");
    QTest::addColumn<QString>("message");
    // Each row clears one control of an otherwise complete form. The JinengBZ row instead types
    // text that is not a number, and the message quotes that text.
    QTest::newRow("no name") << "edtName1"
                             << "姓名必须填写";
    QTest::newRow("no code") << "edtCode1"
                             << "档案号必须填写";
    QTest::newRow("no department") << "edtDeptName1"
                                   << "所在部门必须填写";
    QTest::newRow("standard that is no number") << "edtJinengBZ1"
                                                << "技能标准 \"八百\" 不是有效的数字";
}

void TestGzEmplistFrm::refusedSaves()
{
    QFETCH(QString, cleared);
    QFETCH(QString, message);
    TgzEmplistFrm window;
    TgzEmpEditFrm* editor = window.NewEmployee();
    FillNewEmployee(*editor);
    QWidget* control = Child<QWidget>(*editor, qPrintable(cleared));
    // A TEdit cannot be typed empty, so it is cleared instead.
    if (auto* dept = qobject_cast<TEdit*>(control))
        dept->Clear();
    else
        Type(*editor, qPrintable(cleared),
             cleared == QStringLiteral("edtJinengBZ1") ? QStringLiteral("八百") : QString());
    Trigger(*editor, "SaveAction1");
    // Refused saves show exactly the message wrapped in "\r\n" and "\t". The editor stays
    // modified, the employee keeps id 0, and no row is written.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n%1\t").arg(message));
    QVERIFY(editor->Modified());
    QCOMPARE(editor->Employee().Id, 0);
    QCOMPARE(Employees(), 3);
}

void TestGzEmplistFrm::failedSaveKeepsTheTypedValues()
{
    TgzEmplistFrm window;
    TgzEmpEditFrm* editor = window.NewEmployee();
    FillNewEmployee(*editor);
    // A department another workstation deleted meanwhile: the employment row is refused.
    Child<TEdit>(*editor, "edtDeptName1")->SetKeyAndName(99, QStringLiteral("撤销部"));
    Trigger(*editor, "SaveAction1");
    QVERIFY(!FPrompter.LastText().isEmpty());
    QVERIFY(editor->Modified());
    QCOMPARE(Child<QLineEdit>(*editor, "edtName1")->text(), QStringLiteral("孙七"));
    QCOMPARE(Employees(), 3);
    // No employee row and no new empjoin row, so the refused save leaves none of the tables half
    // written. The typed name stays in the editor.
    QCOMPARE(Count(QStringLiteral("empjoin")), 3);
    QCOMPARE(window.Members().DataSet().RecordCount(), 3);
}

void TestGzEmplistFrm::closingWhileModified_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("employees");
    // Each answer to the close question: Cancel keeps the editor, No closes it without a row, and
    // Yes saves the fourth employee and closes.
    QTest::newRow("cancel stays") << int(TPrompter::Cancel) << false << 3;
    QTest::newRow("no closes without saving") << int(TPrompter::No) << true << 3;
    QTest::newRow("yes saves and closes") << int(TPrompter::Yes) << true << 4;
}

void TestGzEmplistFrm::closingWhileModified()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, employees);
    TgzEmplistFrm window;
    QPointer<TgzEmpEditFrm> editor = window.NewEmployee();
    FillNewEmployee(*editor);
    // The data column is an int because the Button enum is not registered for QTest data, so it is
    // cast back here.
    FPrompter.Answers << TPrompter::Button(answer);
    editor->close();
    // Exactly one question is asked. It starts with "\r" alone and names the employee being
    // edited.
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r职员孙七信息已修改, 是否保存?\t\t")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(editor.isNull(), closed);
    QCOMPARE(Employees(), employees);
}

void TestGzEmplistFrm::cancel_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("new employee closes") << false;
    QTest::newRow("stored employee shown again") << true;
}

void TestGzEmplistFrm::cancel()
{
    QFETCH(bool, stored);
    TgzEmplistFrm window;
    // OpenEmployee edits the list's current row, which is the first row when the list is fresh.
    QPointer<TgzEmpEditFrm> editor = stored ? window.OpenEmployee() : window.NewEmployee();
    const QString name = editor->Employee().Name;
    Type(*editor, "edtName1", QStringLiteral("改名"));
    QVERIFY(editor->Modified());
    FPrompter.Answers << TPrompter::Ok;
    Trigger(*editor, "CancelAction1");
    // A new employee's editor closes after the cancel, while a stored employee is reloaded into
    // the editor unmodified.
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r确定要放弃所做的修改吗?\t")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(editor.isNull(), !stored);
    if (stored) {
        QCOMPARE(Child<QLineEdit>(*editor, "edtName1")->text(), name);
        QVERIFY(!editor->Modified());
    }
}

void TestGzEmplistFrm::movingAndDeleting_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("after");
    // Next on the last row and Prior on the first row stay where they are. Deleting a row shows
    // the next row, or the row before it when the last row is deleted.
    QTest::newRow("next") << 0 << "NextAction1" << 1;
    QTest::newRow("next at the last") << 2 << "NextAction1" << 2;
    QTest::newRow("prior at the first") << 0 << "PriorAction1" << 0;
    QTest::newRow("delete in the middle shows the following") << 1 << "DeleteAction1" << 2;
    QTest::newRow("delete the last shows the one before") << 2 << "DeleteAction1" << 1;
}

void TestGzEmplistFrm::movingAndDeleting()
{
    QFETCH(int, shown);
    QFETCH(QString, action);
    QFETCH(int, after);
    TgzEmplistFrm window;
    // Sorting makes the list order match the order of FIds, so the positions in the data rows mean
    // FIds indices.
    window.Members().DataSet().SetSort(QStringLiteral("EmpId"));
    QVERIFY(window.Members().DataSet().Locate(QStringLiteral("EmpId"), FIds[shown]));
    TgzEmpEditFrm* editor = window.OpenEmployee();
    const bool deleting = action == QStringLiteral("DeleteAction1");
    if (deleting)
        FPrompter.Answers << TPrompter::Ok;
    Trigger(*editor, qPrintable(action));
    QCOMPARE(editor->Employee().Id, FIds[after]);
    if (deleting) {
        // The delete prompt names the employee being deleted: 李四 at position 1, otherwise 王五.
        QCOMPARE(FPrompter.Texts.first(),
                 QStringLiteral("\r\n您确定要删除%1的所有信息吗?\t").arg(shown == 1 ? "李四" : "王五"));
        QCOMPARE(Employees(), 2);
        QCOMPARE(window.Members().DataSet().RecordCount(), 2);
    }
}

void TestGzEmplistFrm::listFindsByAccount()
{
    // Only the second employee is put in account 1.
    Exec(QStringLiteral("insert into gz_accountemp(EmpId, AccountId) values (:EmpId, 1)"),
         {DBParam(QStringLiteral("EmpId"), FIds[1])});
    TgzEmplistFrm window;
    QVERIFY(window.Members().DataSet().Locate(QStringLiteral("EmpId"), FIds[0]));
    FPrompter.Answers << TPrompter::Ok;
    // The list's own delete asks with its own text and removes the current row, which is the first
    // employee.
    Trigger(window, "DeleteAction1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n确定要删除职员记录吗?\t"));
    QCOMPARE(window.Members().DataSet().RecordCount(), 2);
    QCOMPARE(Employees(), 2);

    Child<TgzAccountCombo>(window, "cmbAccounts1")->SelectAccount(1);
    // Button2 runs the account filter, so only 李四 remains listed.
    Click(window, "Button2");
    QCOMPARE(window.Members().DataSet().RecordCount(), 1);
    QCOMPARE(window.Members().EmpNameFld->AsString(), QStringLiteral("李四"));
    QCOMPARE(Child<TgzAccountCombo>(window, "cmbAccounts1")->AccountId().toInt(), 1);

    // Deleting the only employee listed closes his editor.
    QPointer<TgzEmpEditFrm> editor = window.OpenEmployee();
    FPrompter.Answers << TPrompter::Ok;
    Trigger(*editor, "DeleteAction1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor.isNull());
    QCOMPARE(window.Members().DataSet().RecordCount(), 0);
    QCOMPARE(Employees(), 1);
}

void TestGzEmplistFrm::printing_data()
{
    QTest::addColumn<bool>("fromEditor");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("dataSets");
    QTest::newRow("the list") << false << 35 << 1;
    QTest::newRow("the editor's employee, photo and images") << true << 17 << 3;
}

void TestGzEmplistFrm::printing()
{
    QFETCH(bool, fromEditor);
    QFETCH(int, group);
    QFETCH(int, dataSets);
    TgzEmplistFrm window;
    int shownGroup = 0;
    int shownSets = 0;
    // The hook records the chooser's group and data set count, then rejects the dialog so that
    // nothing is printed.
    SetModalHook([&](QDialog& dialog) {
        auto& chooser = static_cast<TReporterFrm&>(dialog);
        shownGroup = chooser.GroupId();
        shownSets = int(chooser.Reper()->Sources().DataSets.size());
        return int(QDialog::Rejected);
    });
    if (fromEditor)
        Trigger(*window.OpenEmployee(), "PrintAction1");
    else
        Trigger(window, "PrintAction1");
    QCOMPARE(shownGroup, group);
    QCOMPARE(shownSets, dataSets);
}

QTEST_MAIN(TestGzEmplistFrm)
#include "tst_gzEmplistFrm.moc"
