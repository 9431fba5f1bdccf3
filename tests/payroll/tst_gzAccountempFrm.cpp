/*
 * Tests the window that assigns employees to payroll accounts by driving it the way a user would.
 * They choose an account in the grid's account column, trigger the Save and Cancel actions, answer
 * prompts through a scripted prompter, and filter the list from the search controls or the account
 * menu. Each test checks both the window's list and actions and what is stored in gz_accountemp.
 * init builds a fresh schema database with two accounts and three employees, and cleanup tears it
 * down, so no test sees another's data.
 */
#include "DataSetModel.h"
#include "DeptPicking.h"
#include "Edit.h"
#include "EditGrid.h"
#include "PayrollFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "gzAccountempFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace PayrollFixture;
using TestWidgets::Click;
using TestWidgets::Trigger;

namespace {

// Returns the employee names of every row in the window's dataset, sorted so that the comparison
// does not depend on row order. The expected lists in these tests are written in that sorted
// order.
QStringList Listed(TgzAccountempFrm& window)
{
    QStringList names;
    const TDataSet& rows = window.Members().DataSet();
    for (int row = 0; row < rows.RecordCount(); ++row)
        names << rows.TextAt(window.Members().EmpNameFld->Index(), row);
    names.sort();
    return names;
}

// Reads the account from the database rather than from the window, so it shows only what has been
// saved. The result is null when the employee has no row or the row has no account.
QVariant StoredAccount(int empId)
{
    return Scalar(QStringLiteral("select AccountId from gz_accountemp where EmpId=:EmpId"),
                  {DBParam(QStringLiteral("EmpId"), empId)});
}

// Chooses an account in the grid's account column of the employee's row, as the user does.
void ChooseAccount(TgzAccountempFrm& window, int empId, const QString& account)
{
    TgzAccountempSet& members = window.Members();
    QVERIFY(members.DataSet().Locate(QStringLiteral("EmpId"), empId));
    TGridView* view = window.Grid()->View();
    // RecNo is 1-based and model rows are 0-based, hence the minus one.
    const QModelIndex cell = view->model()->index(members.DataSet().RecNo() - 1,
                                                  window.Grid()->FieldColumn(QStringLiteral("AccountName")));
    view->setCurrentIndex(cell);
    // The cast reaches QAbstractItemView's public edit(index) slot, which opens the column's
    // delegate editor on that cell.
    static_cast<QAbstractItemView*>(view)->edit(cell);
    // The lookup editor is created as a child of the viewport, so it is searched for there by its
    // object name.
    auto* editor = view->viewport()->findChild<QComboBox*>(QStringLiteral("LookupEditor"));
    QVERIFY(editor);
    editor->setCurrentIndex(editor->findText(account));
    // Emitting commitData makes the delegate write the chosen entry into the dataset, the step
    // that normally follows when the user leaves the editor.
    emit view->itemDelegate()->commitData(editor);
}

} // namespace

class TestGzAccountempFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        // Registered once for the whole run; findAndAccountMenu relies on it when it picks a
        // department through edtDeptName1.
        RegisterDepartmentPicker();
    }
    void init();
    void cleanup()
    {
        // Clears any modal hook a test installed, so it cannot answer dialogs in the next test.
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void opensOnThoseWithoutAccount();
    void choosingInTheGridSavesChangedRowsOnly();
    void cancelAsksAndReverts_data();
    void cancelAsksAndReverts();
    void findAndAccountMenu_data();
    void findAndAccountMenu();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    // Employee ids returned by AddEmployee in init, used to locate each person's row.
    int FZhang = 0;
    int FLi = 0;
    int FWang = 0;
};

void TestGzAccountempFrm::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    // The tests treat the first account as id 1 and the second as id 2.
    PrepareSession({QStringLiteral("管理人员"), QStringLiteral("生产人员")});
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH001"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH002"), Sales);
    FWang = AddEmployee(QStringLiteral("王五"), QStringLiteral("QH003"), Cashiers);
    // Only Wang starts with an account, so a window that opens on people without one lists Zhang
    // and Li.
    Exec(QStringLiteral("insert into gz_accountemp(EmpId, AccountId) values (:EmpId, 2)"),
         {DBParam(QStringLiteral("EmpId"), FWang)});
}

void TestGzAccountempFrm::opensOnThoseWithoutAccount()
{
    TgzAccountempFrm window;
    QCOMPARE(window.windowTitle(), QStringLiteral("员工设置"));
    QCOMPARE(Listed(window), (QStringList{"张三", "李四"}));
    QCOMPARE(Child<QLabel>(window, "pnlHint1")->text(),
             QStringLiteral(" 提示: 请在以上表格中选择员工合适的工资账套,然后保存."));
    // Nothing has been changed yet, so there is nothing to save or cancel.
    QVERIFY(!Child<QAction>(window, "SaveAction1")->isEnabled());
    QVERIFY(!Child<QAction>(window, "CancelAction1")->isEnabled());
    QVERIFY(Child<QAction>(window, "RefreshAction1")->isEnabled());
    // Only the account can be typed into.
    TDataSetModel* model = window.Grid()->Model();
    for (int column = 0; column < model->columnCount(); ++column) {
        // Each column of the first row is checked, so any second editable column fails the
        // comparison.
        const bool editable = model->flags(model->index(0, column)) & Qt::ItemIsEditable;
        QCOMPARE(editable, model->ColumnField(column)->FieldName() == QStringLiteral("AccountName"));
    }
}

void TestGzAccountempFrm::choosingInTheGridSavesChangedRowsOnly()
{
    TgzAccountempFrm window;
    ChooseAccount(window, FZhang, QStringLiteral("生产人员"));
    QCOMPARE(window.Members().AccountIdFld->AsInteger(), 2);
    QVERIFY(window.Editing());
    QVERIFY(Child<QAction>(window, "SaveAction1")->isEnabled());
    QVERIFY(!Child<QAction>(window, "RefreshAction1")->isEnabled());
    // Choosing an account only changes the dataset; nothing is written until Save.
    QVERIFY(StoredAccount(FZhang).isNull());

    // Another workstation puts Li into an account meanwhile; saving here must not undo it.
    SetAccountElsewhere(FDb->Info(), FLi, 1);

    Trigger(window, "SaveAction1");
    QCOMPARE(StoredAccount(FZhang).toInt(), 2);
    // Li keeps the account set elsewhere, which shows that only Zhang's changed row was written.
    QCOMPARE(StoredAccount(FLi).toInt(), 1);
    QVERIFY(!window.Editing());
    QVERIFY(!Child<QAction>(window, "SaveAction1")->isEnabled());
    QVERIFY(!Child<QWidget>(window, "ProgressBar1")->isVisible());
}

void TestGzAccountempFrm::cancelAsksAndReverts_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reverted");
    // Answering Cancel to the prompt keeps the edits; answering Ok drops them.
    QTest::newRow("kept") << int(TPrompter::Cancel) << false;
    QTest::newRow("dropped") << int(TPrompter::Ok) << true;
}

void TestGzAccountempFrm::cancelAsksAndReverts()
{
    QFETCH(int, answer);
    QFETCH(bool, reverted);
    TgzAccountempFrm window;
    ChooseAccount(window, FLi, QStringLiteral("管理人员"));
    // The answer is queued before the action runs, because the prompt is shown while the action
    // runs.
    FPrompter.Answers << TPrompter::Button(answer);
    Trigger(window, "CancelAction1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n确定要放弃所做的修改吗?"));
    QCOMPARE(window.Editing(), !reverted);
    // The list stays on the same employee.
    QCOMPARE(window.Members().EmpIdFld->AsInteger(), FLi);
    QCOMPARE(window.Members().AccountIdFld->IsNull(), reverted);
    // Cancelling never writes, whichever answer is given.
    QVERIFY(StoredAccount(FLi).isNull());
}

void TestGzAccountempFrm::findAndAccountMenu_data()
{
    QTest::addColumn<QString>("deptCode");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("withoutAccount");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("names");
    // Rows without an account filter the list through the department, keyword and no-account
    // controls and Button2; rows with an account use the account menu instead.
    QTest::newRow("everyone") << ""
                              << "" << false << "" << QStringList{"张三", "李四", "王五"};
    QTest::newRow("without account") << ""
                                     << "" << true << "" << QStringList{"张三", "李四"};
    // Zhang's default department and Cashiers lie at or under code 01, while Sales does not.
    QTest::newRow("department and below") << "01"
                                          << "" << false << "" << QStringList{"张三", "王五"};
    QTest::newRow("keyword") << ""
                             << "QH002" << false << "" << QStringList{"李四"};
    QTest::newRow("members of an account") << ""
                                           << "" << false << "生产人员" << QStringList{"王五"};
}

void TestGzAccountempFrm::findAndAccountMenu()
{
    QFETCH(QString, deptCode);
    QFETCH(QString, keyword);
    QFETCH(bool, withoutAccount);
    QFETCH(QString, account);
    QFETCH(QStringList, names);
    TgzAccountempFrm window;
    if (!account.isEmpty()) {
        auto* menu = Child<QMenu>(window, "tbAccount1");
        // The menu holds one entry for each of the two accounts.
        QCOMPARE(menu->actions().size(), 2);
        for (QAction* entry : menu->actions()) {
            if (entry->text() == account)
                entry->trigger();
        }
    } else {
        if (!deptCode.isEmpty()) {
            PickDepartmentWith(deptCode);
            // The department picker answers with the code queued by PickDepartmentWith.
            Child<TEdit>(window, "edtDeptName1")->Pick();
        }
        Child<QLineEdit>(window, "edtKeyword1")->setText(keyword);
        Child<QCheckBox>(window, "chkNoAccount1")->setChecked(withoutAccount);
        Click(window, "Button2");
    }
    QCOMPARE(Listed(window), names);
}

QTEST_MAIN(TestGzAccountempFrm)
#include "tst_gzAccountempFrm.moc"
