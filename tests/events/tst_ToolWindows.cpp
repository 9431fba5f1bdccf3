/*
 * Drives the article window and its dialogs on a fresh database with one employee and one article.
 * A lambda passed to SetModalHook answers each modal dialog that an action opens. The lambda fills
 * fields by object name and returns the dialog's result, and it may install another hook for a
 * dialog it opens in turn. Results are checked in the tooluse table, in the window's hint labels
 * and in the scripted prompter's texts.
 */
#include "DBGrid.h"
#include "DataSetModel.h"
#include "Edit.h"
#include "EventFixture.h"
#include "PickerFrm.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "ToolEditFrm.h"
#include "TooluseEditFrm.h"
#include "TooluseListFrm.h"
#include "WidgetPrompter.h"
#include "WindowSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace EventFixture;
using TestWidgets::Click;
using TestWidgets::Trigger;

class TestToolWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup()
    {
        SetModalHook(nullptr);
        FWindow.reset();
        FDb.reset();
        FPrompter.Reset();
    }

    void issueAndReturnFromArticleWindow();
    void articleOutIsNotDeleted_data();
    void articleOutIsNotDeleted();
    void pickerFiltersByTheChosenField();

private:
    // The issue editor's answer: the employee, the quantity issued and returned, must it return.
    static void FillIssue(QDialog& dialog, int empId, double qty, double returned)
    {
        // The hook hands over a QDialog, which here is the issue editor; an empId of 0 or less
        // leaves the employee field as it is, as when an existing issue is edited.
        auto& editor = static_cast<TTooluseEditFrm&>(dialog);
        if (empId > 0)
            Child<TEdit>(editor, "edtEmp1")->SetKeyAndName(empId, QStringLiteral("张三"));
        Child<QDoubleSpinBox>(editor, "edtQty1")->setValue(qty);
        Child<QDoubleSpinBox>(editor, "edtQtyReturn1")->setValue(returned);
        editor.accept();
    }
    QString Hint(const char* label) { return Child<QLabel>(*FWindow, label)->text(); }
    // Counts the tooluse rows that meet an SQL condition; by default it counts all rows.
    int Issues(const QString& condition = QStringLiteral("1=1"))
    {
        return Db().ScalarValue(QStringLiteral("select count(*) from tooluse where ") + condition).toInt();
    }

    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    std::unique_ptr<TTooluseListFrm> FWindow;
    int FZhang = 0;
};

void TestToolWindows::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    StartWindowSession();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH01"));
    RTool drill;
    drill.Code = QStringLiteral("GJ01");
    drill.Name = QStringLiteral("电钻");
    QVERIFY(TToolSet::Save(drill));
    FWindow = std::make_unique<TTooluseListFrm>();
    // Without this, closing the window would delete it while the unique_ptr still owns it.
    FWindow->setAttribute(Qt::WA_DeleteOnClose, false);
}

void TestToolWindows::issueAndReturnFromArticleWindow()
{
    QCOMPARE(FWindow->Tools().DataSet().RecordCount(), 1);
    QVERIFY(Hint("lblNotReturned1").contains(QStringLiteral("未归还(0)")));

    SetModalHook([this](QDialog& dialog) {
        auto& editor = static_cast<TTooluseEditFrm&>(dialog);
        Child<QCheckBox>(editor, "chkRetmust1")->setChecked(true);
        FillIssue(dialog, FZhang, 3, 0);
        return dialog.result();
    });
    Trigger(*FWindow, "IssueAction1");
    // The stored row must carry the must-return flag, a quantity of 3 and article key 1.
    QCOMPARE(Issues(QStringLiteral("abs(Retmust)=1 and Qty=3 and ToolId=1")), 1);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Billman from tooluse")).toString(),
             CurrentOperator().Name);
    // The hint shows the new count only after a search.
    Click(*FWindow, "btnFind1");
    QVERIFY(Hint("lblNotReturned1").contains(QStringLiteral("未归还(1)")));

    // Returning is editing the issue in the article's issue list.
    SetModalHook([this](QDialog& list) {
        auto& issues = static_cast<TToolEditFrm&>(list);
        // Rejecting when the article does not list exactly one issue leaves the row unchanged, so
        // the count check below then fails.
        if (issues.Issues()->DataSet().RecordCount() != 1)
            return int(QDialog::Rejected);
        // This hook replaces the current one, so the issue editor that btnEdit1 opens is filled
        // with 3 returned.
        SetModalHook([](QDialog& editor) {
            FillIssue(editor, 0, 3, 3);
            return editor.result();
        });
        Click(issues, "btnEdit1");
        // The list dialog is closed as rejected; the test expects the return to be stored by the
        // issue editor alone.
        return int(QDialog::Rejected);
    });
    Trigger(*FWindow, "ReturnAction1");
    QCOMPARE(Issues(QStringLiteral("QtyReturn=3 and EmpId=") + QString::number(FZhang)), 1);
    Click(*FWindow, "btnFind1");
    QVERIFY(Hint("lblNotReturned1").contains(QStringLiteral("未归还(0)")));
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestToolWindows::articleOutIsNotDeleted_data()
{
    QTest::addColumn<double>("returned");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("out") << 1.0 << false;
    QTest::newRow("back") << 2.0 << true;
}

void TestToolWindows::articleOutIsNotDeleted()
{
    QFETCH(double, returned);
    QFETCH(bool, deleted);
    // The issue of 2 must be returned, so returning 1 leaves the article out and returning 2
    // brings it back.
    Exec(QStringLiteral(
             "insert into tooluse(Id, ToolId, EmpId, Qty, Retmust, QtyReturn) values (1, 1, :EmpId, 2, "
             "1, :Returned)"),
         {DBParam(QStringLiteral("EmpId"), FZhang), DBParam(QStringLiteral("Returned"), returned)});
    // One Ok answers the delete confirmation; when the article is out, a second text, the refusal,
    // follows.
    FPrompter.Answers << TPrompter::Ok;
    Trigger(*FWindow, "DeleteAction1");
    QCOMPARE(FPrompter.Texts.first(), QStringLiteral("\r\n确定要删除记录吗?\t\t"));
    QCOMPARE(FPrompter.Texts.size(), deleted ? 1 : 2);
    if (!deleted)
        QVERIFY(FPrompter.LastText().contains(QStringLiteral("不能删除")));
    QCOMPARE(FWindow->Tools().DataSet().RecordCount(), deleted ? 0 : 1);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from tools")).toInt(), deleted ? 0 : 1);
    QCOMPARE(Issues(), deleted ? 0 : 1);
}

void TestToolWindows::pickerFiltersByTheChosenField()
{
    RTool suit;
    suit.Code = QStringLiteral("FZ02");
    suit.Name = QStringLiteral("工作服");
    QVERIFY(TToolSet::Save(suit));
    RegisterToolPicker();
    TEdit box;
    box.SetKind(TLookupKind::Tool);
    int listed = -1;
    // The picker searches the chosen name column for "作服", which only 工作服 contains; the row count
    // is taken before the dialog is accepted.
    SetModalHook([&listed](QDialog& dialog) {
        auto& picker = static_cast<TPickerFrm&>(dialog);
        auto* field = Child<QComboBox>(picker, "cbxField1");
        field->setCurrentIndex(field->findText(QStringLiteral("物品名称")));
        Child<QLineEdit>(picker, "edtValue1")->setText(QStringLiteral("作服"));
        listed = picker.Grid()->Model()->rowCount();
        picker.accept();
        return picker.result();
    });
    QVERIFY(box.Pick());
    QCOMPARE(listed, 1);
    // The key and the value of the box come from the accepted row.
    QCOMPARE(box.Key().toInt(), suit.Id);
    QCOMPARE(box.Value().Name, QStringLiteral("工作服"));
}

QTEST_MAIN(TestToolWindows)
#include "tst_ToolWindows.moc"
