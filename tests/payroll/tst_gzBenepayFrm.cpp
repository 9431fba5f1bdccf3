/*
 * Tests the bill windows and the list window that opens them, each test running against a fresh
 * schema database. init opens a list window on its query, and SavedBill makes bills through that
 * list. Each test then checks the bill state, the window title, which actions are enabled, the
 * stored rows and the prompter's texts. Modal dialogs are answered by the hook set with
 * SetModalHook, and message boxes take their answers from the queue on FPrompter, so a test must
 * queue an answer before the action that asks for it. cleanup undoes the hook and the operator
 * changes, then destroys the window before the database.
 */
#include "BeneItemEditFrm.h"
#include "BenepayBillFrm.h"
#include "BenepayDetailsFrm.h"
#include "BenepayListFrm.h"
#include "DBGrid.h"
#include "DataSetModel.h"
#include "Edit.h"
#include "EditGrid.h"
#include "GridView.h"
#include "InfoListFrm.h"
#include "PayrollFixture.h"
#include "PickerFrm.h"
#include "ReportCapture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "qxDateTimePicker.h"

#include <QComboBox>
#include <QMetaProperty>
#include <QPointer>

using namespace PayrollFixture;
using TestWidgets::Click;
using TestWidgets::Trigger;

namespace {

// The stored lines of a bill: "employee:amount", in key order.
QStringList StoredLines(int mastId)
{
    // Reads benepaydl directly rather than through the window, so the test sees only what reached
    // the database. Ordering by dlId keeps the lines in the order they were written.
    // QString::arg(double) uses its shortest format, so an amount of 100 prints as "100" and not
    // "100.00", which the expected strings rely on.
    QStringList lines;
    QSqlQuery query =
        Db().Query(QStringLiteral("select EmpId, Fund from benepaydl where MastId=:MastId order by dlId"),
                   {DBParam(QStringLiteral("MastId"), mastId)});
    while (query.next())
        lines << QStringLiteral("%1:%2").arg(query.value(0).toInt()).arg(query.value(1).toDouble());
    return lines;
}

// What the user types into a line's amount cell.
void TypeFund(TBenepayBillFrm& window, int row, double fund)
{
    // Writes through the grid's model and not through an editor, so the value reaches the lines at
    // once. If setData refuses the value, QVERIFY fails the test and returns from this helper.
    TEditGrid* grid = window.Grid();
    const int column = grid->FieldColumn(QStringLiteral("Fund"));
    QVERIFY(grid->Model()->setData(grid->Model()->index(row, column), fund));
}

// The same typed into the cell's editor, which is still open when the user clicks "保存".
void TypeFundInEditor(TBenepayBillFrm& window, int row, double fund)
{
    // Opens a real cell editor and changes only its value without committing it. This lets the
    // save action show that it commits an open editor before it writes. The cast calls the base
    // QAbstractItemView::edit(index) overload directly.
    TGridView* view = window.Grid()->View();
    const QModelIndex cell = view->model()->index(row, window.Grid()->FieldColumn(QStringLiteral("Fund")));
    view->setCurrentIndex(cell);
    static_cast<QAbstractItemView*>(view)->edit(cell);
    QWidget* editor = view->indexWidget(cell);
    QVERIFY(editor);
    // The user property is the editor's main value property, so this works whatever widget the
    // delegate creates for the amount column.
    editor->setProperty(editor->metaObject()->userProperty().name(), fund);
}

bool Enabled(QWidget& window, const char* action)
{
    return Child<QAction>(window, action)->isEnabled();
}

// Answers the import dialog: the department picked by its code, then "确定".
void ImportDepartment(int deptId, const QString& code)
{
    // The hook stays installed until the next SetModalHook call or cleanup, so it answers every
    // import dialog opened in between. importAddsEachEmployeeOnce triggers two imports under one
    // hook.
    SetModalHook([deptId, code](QDialog& dialog) {
        Child<TEdit>(dialog, "edtFindDept1")->SetKeyAndName(deptId, QString(), code);
        Click(dialog, "btnLoad1");
        return dialog.result();
    });
}

} // namespace

class TestGzBenepayFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        // Registered once for the whole run, before any init, so that Pick on edtItem1 has a
        // picker to open.
        RegisterBeneItemPicker();
    }
    void init();
    void cleanup()
    {
        // Clearing the hook first means no dialog opened while the windows are torn down is
        // answered with a stale lambda. The operator is set back to "sa" with no rights, because
        // checkNeedsItsRight changes both.
        SetModalHook(nullptr);
        CurrentOperator().LoginId = QStringLiteral("sa");
        CurrentOperator().Rights.clear();
        // The window is reset before the database, so the list and its bills never outlive the
        // data they read.
        FWindow.reset();
        FDb.reset();
        FPrompter.Reset();
    }

    void billIsSavedEditedAndChecked();
    void checkedElsewhereRefusesTheStaleWindow();
    void importAddsEachEmployeeOnce();
    void closingAsksAboutChanges();
    void closingTheListClosesItsBills();
    void deletedBillLeavesTheWindowEmpty();
    void checkNeedsItsRight();
    void listQueriesStateAndWholeLastDay_data();
    void listQueriesStateAndWholeLastDay();
    void itemListRefusesAUsedItem();
    void detailsFindTheBillsDepartment();
    void printsTheBillAndTheList();

private:
    // A new bill of the item for the employees given, saved through the window.
    TBenepayBillFrm* SavedBill(const QList<int>& employees, double fund = 100);

    // Held through the base type and replaced in every init, so each test starts with an empty
    // schema.
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    // Owned here, so tests that close this window must first turn off WA_DeleteOnClose to avoid a
    // second delete.
    std::unique_ptr<TBenepayListFrm> FWindow;
    // Keys that PrepareWelfare returns for this database: employees such as Zhang, Li and Wang,
    // and the item that bills use.
    TWelfareKeys FKeys;
};

void TestGzBenepayFrm::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    FKeys = PrepareWelfare();
    FWindow = std::make_unique<TBenepayListFrm>(nullptr);
    // Runs the list's query once so that List() has a dataset before any test counts its records.
    FWindow->btnOpen1Click();
}

TBenepayBillFrm* TestGzBenepayFrm::SavedBill(const QList<int>& employees, double fund)
{
    // The new bill keeps the default amount unless the caller passes another one. Row r gets fund
    // + r, so two employees with the default amount store 100 and 101.
    TBenepayBillFrm* window = FWindow->NewBill();
    Child<QLineEdit>(*window, "edtTitle1")->setText(QStringLiteral("端午节"));
    // The item through its picker, which lists every item.
    SetModalHook([](QDialog& dialog) {
        // Accepts the picker unchanged, so the item it shows first is taken.
        // billIsSavedEditedAndChecked expects this to be FKeys.Item.
        dialog.accept();
        return dialog.result();
    });
    Child<TEdit>(*window, "edtItem1")->Pick();
    // Removed at once so that later dialogs in the test are not accepted silently.
    SetModalHook(nullptr);
    for (int id : employees) {
        REmployee employee;
        TEmployeeSet::LoadEmployee(id, employee);
        window->AddEmployee(employee);
    }
    for (int row = 0; row < employees.size(); ++row)
        TypeFund(*window, row, fund + row);
    // The save result is ignored here, so callers check the State themselves.
    window->SaveAction1Execute();
    return window;
}

void TestGzBenepayFrm::billIsSavedEditedAndChecked()
{
    TBenepayBillFrm* window = SavedBill({FKeys.Zhang, FKeys.Li});
    QCOMPARE(window->State(), TBenepayBillFrm::StoredState);
    QCOMPARE(window->windowTitle(), QStringLiteral("浏览"));
    // Bill id 1, because it is the first bill in the fresh database. The footer checked below is
    // the sum 100 + 101 = 201.
    QCOMPARE(StoredLines(1), (QStringList{QStringLiteral("%1:100").arg(FKeys.Zhang),
                                          QStringLiteral("%1:101").arg(FKeys.Li)}));
    QCOMPARE(Scalar(QStringLiteral("select ItemId from benepay where Id=1")).toInt(), FKeys.Item);
    QCOMPARE(FWindow->List().DataSet().RecordCount(), 1);
    QCOMPARE(FWindow->List().ItemNameFld->AsString(), QStringLiteral("过节费"));
    QCOMPARE(window->Grid()->FooterText(QStringLiteral("Fund")), QStringLiteral("201"));

    // The first line goes, another employee comes.
    window->Lines().DataSet().First();
    Trigger(*window, "RemoveEmpAction1");
    QCOMPARE(window->State(), TBenepayBillFrm::ModifiedState);
    QVERIFY(Enabled(*window, "SaveAction1"));
    QVERIFY(!Enabled(*window, "CheckAction1"));
    REmployee wang;
    QVERIFY(TEmployeeSet::LoadEmployee(FKeys.Wang, wang));
    QVERIFY(window->AddEmployee(wang));
    // After the removal Li is at row 0 and Wang was appended at row 1. Wang's amount stays in the
    // open editor until the save.
    TypeFundInEditor(*window, 1, 50);
    Trigger(*window, "SaveAction1");
    QCOMPARE(window->State(), TBenepayBillFrm::StoredState);
    QCOMPARE(StoredLines(1),
             (QStringList{QStringLiteral("%1:101").arg(FKeys.Li), QStringLiteral("%1:50").arg(FKeys.Wang)}));
    // The line added after the removal gets key 3, so the removed line's key 1 is not reused.
    QCOMPARE(window->Lines().LinesAsArray().last().dlId, 3);

    Trigger(*window, "CheckAction1");
    QCOMPARE(window->State(), TBenepayBillFrm::CheckedState);
    // The same action now carries the text 反审, and triggering it a second time undoes the check
    // and clears CheckTime.
    QCOMPARE(Child<QAction>(*window, "CheckAction1")->text(), QStringLiteral("反审"));
    QCOMPARE(TestWidgets::Shown(*window, "edtCheckman1"), QStringLiteral("sa"));
    QVERIFY(Child<QLineEdit>(*window, "edtTitle1")->isReadOnly());
    QVERIFY(window->Grid()->ReadOnly());
    for (const char* refused : {"SaveAction1", "DropAction1", "AddEmpAction1", "RemoveEmpAction1"})
        QVERIFY2(!Enabled(*window, refused), refused);
    QVERIFY(!FWindow->List().CheckTimeFld->IsNull());

    Trigger(*window, "CheckAction1");
    QCOMPARE(window->State(), TBenepayBillFrm::StoredState);
    QVERIFY(Scalar(QStringLiteral("select CheckTime from benepay where Id=1")).isNull());
}

// Two windows show the bill; the one still showing it unchecked cannot save over the check.
void TestGzBenepayFrm::checkedElsewhereRefusesTheStaleWindow()
{
    TBenepayBillFrm* checker = SavedBill({FKeys.Zhang});
    // Opens a second window on the bill that is current in the list, so both windows show bill 1
    // while it is unchecked.
    TBenepayBillFrm* stale = FWindow->OpenBill();
    QVERIFY(stale);
    Trigger(*checker, "CheckAction1");
    QCOMPARE(checker->State(), TBenepayBillFrm::CheckedState);

    stale->Lines().DataSet().First();
    Trigger(*stale, "RemoveEmpAction1");
    // The stale window's save is refused with a message. Its edits stay in the window as
    // ModifiedState, and the stored lines are left as they were.
    QVERIFY(!stale->SaveAction1Execute());
    QVERIFY(FPrompter.LastText().startsWith(QStringLiteral("\r\n单据已经被用户sa在")));
    QCOMPARE(stale->State(), TBenepayBillFrm::ModifiedState);
    QCOMPARE(StoredLines(1), QStringList{QStringLiteral("%1:100").arg(FKeys.Zhang)});
}

void TestGzBenepayFrm::importAddsEachEmployeeOnce()
{
    TBenepayBillFrm* window = FWindow->NewBill();
    // One answer for each import's confirmation; each import asks once it has found employees.
    FPrompter.Answers << TPrompter::Ok << TPrompter::Ok;
    ImportDepartment(Finance, QStringLiteral("01")); // 财务部 and 出纳组 below it
    Trigger(*window, "AddEmpAction1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n共查询到 2 条职员记录, 确定要导入吗?\t"));
    // Importing the same department again finds the same two employees, and the bill still has
    // only two lines.
    Trigger(*window, "AddEmpAction1");
    QCOMPARE(window->Lines().DataSet().RecordCount(), 2);
    // Importing does not save, so the bill stays new.
    QCOMPARE(window->State(), TBenepayBillFrm::NewState);
    QCOMPARE(window->windowTitle(), QStringLiteral("新建"));

    // A department with no employees gives the "nothing found" message. No confirmation is asked,
    // and no line is added.
    Exec(QStringLiteral("insert into department(Id, Code, Name) values (4, '03', '后勤部')"));
    ImportDepartment(4, QStringLiteral("03"));
    Trigger(*window, "AddEmpAction1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n找不到符合条件的任何记录, 请重新查询\t"));
    QCOMPARE(window->Lines().DataSet().RecordCount(), 2);
}

void TestGzBenepayFrm::closingAsksAboutChanges()
{
    QPointer<TBenepayBillFrm> window = SavedBill({FKeys.Zhang});
    Child<QLineEdit>(*window, "edtTitle1")->setText(QStringLiteral("中秋节"));
    // setText does not emit textEdited, so the test emits it to mark the bill as modified, just as
    // typing would.
    emit Child<QLineEdit>(*window, "edtTitle1")->textEdited(QStringLiteral("中秋节"));
    QCOMPARE(window->State(), TBenepayBillFrm::ModifiedState);

    // Cancel on the save question keeps the window open and the changes in it.
    FPrompter.Answers << TPrompter::Cancel;
    QVERIFY(!window->close());
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n表格已修改,是否保存?\t\t"));

    // Ok confirms the cancel, which reloads the stored title and goes back to StoredState.
    FPrompter.Answers << TPrompter::Ok; // "取消" goes back to the stored bill
    Trigger(*window, "CancelAction1");
    QCOMPARE(TestWidgets::Shown(*window, "edtTitle1"), QStringLiteral("端午节"));
    QCOMPARE(window->State(), TBenepayBillFrm::StoredState);

    emit Child<QLineEdit>(*window, "edtTitle1")->textEdited(QString());
    // No closes the window without saving. The deferred delete must then be flushed before the
    // QPointer becomes null.
    FPrompter.Answers << TPrompter::No;
    QVERIFY(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

// A bill window with changes keeps the list that opened it open, since it saves through it.
void TestGzBenepayFrm::closingTheListClosesItsBills()
{
    // Stops the list from deleting itself on close, because FWindow still owns it.
    FWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<TBenepayBillFrm> window = SavedBill({FKeys.Zhang});
    emit Child<QLineEdit>(*window, "edtTitle1")->textEdited(QString());
    // Cancel on the modified bill's question refuses the list's close, so both windows stay open.
    FPrompter.Answers << TPrompter::Cancel;
    QVERIFY(!FWindow->close());
    QVERIFY(window->isVisible());

    // No discards the bill's changes, and closing the list then closes and deletes the bill.
    FPrompter.Answers << TPrompter::No;
    QVERIFY(FWindow->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

void TestGzBenepayFrm::deletedBillLeavesTheWindowEmpty()
{
    SavedBill({FKeys.Zhang});
    TBenepayBillFrm* window = SavedBill({FKeys.Li});
    // The window shows the second bill (Li's). Prior moves to the first bill, and Prior on the
    // first bill stays there.
    Trigger(*window, "PriorAction1");
    QCOMPARE(TestWidgets::Shown(*window, "edtBillman1"), QStringLiteral("sa"));
    QCOMPARE(window->Lines().EmpIdFld->AsInteger(), FKeys.Zhang);
    Trigger(*window, "PriorAction1"); // the first bill shows again
    QCOMPARE(window->Lines().EmpIdFld->AsInteger(), FKeys.Zhang);

    FPrompter.Answers << TPrompter::Ok;
    // Ok confirms the drop. The window then shows nothing, with the title 关闭. Bill 1 and its lines
    // are gone, and printing is disabled.
    Trigger(*window, "DropAction1");
    QCOMPARE(window->State(), TBenepayBillFrm::EmptyState);
    QCOMPARE(window->windowTitle(), QStringLiteral("关闭"));
    QCOMPARE(Count(QStringLiteral("benepay")), 1);
    QCOMPARE(StoredLines(1), QStringList());
    QCOMPARE(FWindow->List().DataSet().RecordCount(), 1);
    QVERIFY(!Enabled(*window, "PrintAction1"));

    // Next from the empty window goes to the bill that is current in the list, which is bill 2.
    Trigger(*window, "NextAction1"); // from nothing to the list's bill
    QCOMPARE(window->Lines().EmpIdFld->AsInteger(), FKeys.Li);
}

void TestGzBenepayFrm::checkNeedsItsRight()
{
    TBenepayBillFrm* window = SavedBill({FKeys.Zhang});
    CurrentOperator().LoginId = QStringLiteral("li");
    // The operator becomes "li" with only the two rights built here. The check is refused with the
    // message, and both the state and CheckTime are left unchanged.
    CurrentOperator().Rights = TOperator::RightText(57) + TOperator::RightText(58);
    Trigger(*window, "CheckAction1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(56).\t"));
    QCOMPARE(window->State(), TBenepayBillFrm::StoredState);
    QVERIFY(Scalar(QStringLiteral("select CheckTime from benepay where Id=1")).isNull());
}

void TestGzBenepayFrm::listQueriesStateAndWholeLastDay_data()
{
    QTest::addColumn<bool>("untilPayday");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("found");
    // One of the two bills is checked and the other is not. A blank state selects both, and each
    // named state selects one of them.
    QTest::newRow("until the pay day") << true << QString() << 2;
    QTest::newRow("checked ones") << false << QStringLiteral("已审核") << 1;
    QTest::newRow("unchecked until the pay day") << true << QStringLiteral("未审核") << 1;
}

void TestGzBenepayFrm::listQueriesStateAndWholeLastDay()
{
    QFETCH(bool, untilPayday);
    QFETCH(QString, state);
    QFETCH(int, found);
    SavedBill({FKeys.Zhang});
    Trigger(*SavedBill({FKeys.Li}), "CheckAction1");
    // Bills made now carry the time of day: a bound on today must still find them.
    auto* until = Child<TqxDateTimePicker>(*FWindow, "dtpPaydate2");
    // Rows with untilPayday false clear the bound, so the pay date does not limit them.
    until->SetChecked(untilPayday);
    until->SetAsDate(QDate::currentDate());
    Child<QComboBox>(*FWindow, "cbxCheckState1")->setCurrentText(state);
    // The list is queried again only when btnOpen1 is clicked; changing the filters alone does not
    // refresh it.
    Click(*FWindow, "btnOpen1");
    QCOMPARE(FWindow->List().DataSet().RecordCount(), found);
}

void TestGzBenepayFrm::itemListRefusesAUsedItem()
{
    SavedBill({FKeys.Zhang});
    std::unique_ptr<TInfoListFrm> items(ShowBeneItemList(nullptr));
    // The unique_ptr owns the list, so closing it must not delete it as well.
    items->setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(items->windowTitle(), QStringLiteral("福利项目"));

    // The edit dialog gets a name and is accepted, which adds a second item.
    SetModalHook([](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtName1")->setText(QStringLiteral("高温补贴"));
        dialog.accept();
        return dialog.result();
    });
    Trigger(*items, "AddAction1");
    QCOMPARE(Count(QStringLiteral("beneitems")), 2);
    QCOMPARE(items->Grid()->RowCount(), 2);

    // The first row is the item that the saved bill uses. Its delete is refused with a message
    // naming the one bill, and the Ok answers that message.
    items->Grid()->DataSet()->First();
    FPrompter.Answers << TPrompter::Ok;
    Trigger(*items, "DeleteAction1");
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n该福利项目已被 1 张福利费单据使用, 不能删除.\t"));
    QCOMPARE(items->Grid()->RowCount(), 2);
    QCOMPARE(Count(QStringLiteral("beneitems")), 2);

    // The last row is the new item, which no bill uses, so the Ok confirms its delete.
    items->Grid()->DataSet()->Last();
    FPrompter.Answers << TPrompter::Ok;
    Trigger(*items, "DeleteAction1");
    QCOMPARE(items->Grid()->RowCount(), 1);
    QCOMPARE(Count(QStringLiteral("beneitems")), 1);
}

void TestGzBenepayFrm::detailsFindTheBillsDepartment()
{
    TBenepayBillFrm* window = FWindow->NewBill();
    // The bill's department is the sub-department under Finance, with code 0100.
    Child<TEdit>(*window, "edtDept1")
        ->SetKeyAndName(Cashiers, QStringLiteral("出纳组"), QStringLiteral("0100"));
    REmployee li;
    QVERIFY(TEmployeeSet::LoadEmployee(FKeys.Li, li));
    window->AddEmployee(li);
    QVERIFY(window->SaveAction1Execute());

    TBenepayDetailsFrm details(nullptr);
    // The details window starts with no filter and already shows the one line.
    QCOMPARE(details.Grid()->RowCount(), 1);
    // A filter on Finance also finds the line filed under its sub-department. A filter on Sales
    // finds none, and btnReset1 shows all lines again.
    Child<TEdit>(details, "edtDept1")->SetKeyAndName(Finance, QStringLiteral("财务部"), QStringLiteral("01"));
    Click(details, "btnOpen1");
    QCOMPARE(details.Grid()->RowCount(), 1);
    QCOMPARE(details.Details().DataSet().FieldByName(QStringLiteral("EmpName")).AsString(),
             QStringLiteral("李四"));
    Child<TEdit>(details, "edtDept1")->SetKeyAndName(Sales, QStringLiteral("销售部"), QStringLiteral("02"));
    Click(details, "btnOpen1");
    QCOMPARE(details.Grid()->RowCount(), 0);
    Click(details, "btnReset1");
    QCOMPARE(details.Grid()->RowCount(), 1);
}

void TestGzBenepayFrm::printsTheBillAndTheList()
{
    TBenepayBillFrm* window = SavedBill({FKeys.Zhang, FKeys.Li});
    TPrintedReport bill;
    // Each CapturePrinting call fills the report passed to it with the group and the texts of the
    // next print.
    CapturePrinting(bill);
    Trigger(*window, "PrintAction1");
    QCOMPARE(bill.Group, 39);
    // Among lists the given names in the order the report shows them, each followed by "|".
    QCOMPARE(bill.Among({QStringLiteral("张三"), QStringLiteral("李四")}), QStringLiteral("张三|李四|"));
    QVERIFY(!bill.Texts.filter(QStringLiteral("端午节")).isEmpty());

    TPrintedReport list;
    CapturePrinting(list);
    // Searching only the list's own children makes sure the list's PrintAction1 is triggered.
    FWindow->findChild<QAction*>(QStringLiteral("PrintAction1"), Qt::FindDirectChildrenOnly)->trigger();
    QCOMPARE(list.Group, 40);
    QVERIFY(!list.Texts.filter(QStringLiteral("端午节")).isEmpty());
}

QTEST_MAIN(TestGzBenepayFrm)
#include "tst_gzBenepayFrm.moc"
