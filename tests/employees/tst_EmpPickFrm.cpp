/*
 * Drives the employee picker dialog through a modal hook. When TEmpPickFrm::Execute runs the
 * dialog, the lambda passed to SetModalHook stands in for the modal loop: it inspects the list,
 * moves the grid row, clicks OkBtn1 and returns the dialog's result to Execute. init builds a
 * fresh schema database and reloads working data, pick lists and operator sa with empty rights. It
 * then inserts two departments and four employees, whose ids are kept in FIds. Tests that need no
 * modal run construct TEmpPickFrm directly and call ShowAll, and cleanup removes the hook before
 * dropping the database.
 */
#include "ComboBox.h"
#include "DBGrid.h"
#include "Edit.h"
#include "EmpFindFrm.h"
#include "EmpPickFrm.h"
#include "EmployeeNames.h"
#include "EmponEditFrm.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "PickListSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

void Exec(const QString& sql)
{
    Db().Execute(sql);
}

// Saves a new employee through TEmployeeSet and returns the id that SaveEmployee writes back into
// e. A failed save aborts the whole run with qFatal, since init cannot build its fixture without
// it.
int AddPerson(const QString& name, const QString& code, int deptId)
{
    REmployee e;
    e.Name = name;
    e.Code = code;
    e.DutyDeptId = deptId;
    if (!TEmployeeSet::SaveEmployee(e))
        qFatal("employee not saved");
    return e.Id;
}

// Reads the name at the data set's current record, which is the row the picker would hand back on
// OK.
QString Current(TEmpPickFrm& window)
{
    return window.List().NameFld->AsString();
}

// Moves the grid's current row as a click would.
void ClickRow(TEmpPickFrm& window, const QString& name)
{
    TDataSet& rows = window.List().DataSet();
    const int nameField = window.List().NameFld->Index();
    // Scans rows by index with TextAt, so the data set does not move and only the grid's current
    // index changes; the tests then rely on the picker bringing its record to that row.
    for (int row = 0; row < rows.RecordCount(); ++row) {
        if (rows.TextAt(nameField, row) == name) {
            TGridView* view = window.Grid()->View();
            view->setCurrentIndex(view->model()->index(row, 0));
            return;
        }
    }
    // A name missing from the grid marks the test failed; QFAIL returns from ClickRow only, so the
    // caller goes on with the old row.
    QFAIL(qPrintable(name));
}

} // namespace

class TestEmpPickFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        // Combo boxes fetch their pick lists by position from PickLists(), which init reloads for
        // every test.
        TComboBox::SetPickListProvider([](int position) { return PickLists().GetList(position); });
    }
    void init();
    void cleanup();

    void opensOnTheGivenEmployee_data();
    void opensOnTheGivenEmployee();
    void okOnAnEmptyGridDoesNothing_data();
    void okOnAnEmptyGridDoesNothing();
    void callbackTakesTheCurrentRow();
    void doubleClickActsAsOk();
    void keywordSearch();
    void advancedSearchFillsTheGrid();
    void newPersonJoinsTheGrid();
    void lookupBoxPicksAnEmployee();

private:
    // Fresh schema database for each test, created in init and destroyed in cleanup.
    std::unique_ptr<TSchemaTestDatabase> FDb;
    // Records the messages the code under test shows; cleanup resets it.
    TScriptedPrompter FPrompter;
    // Ids of the four fixture employees in the order they were added; the data rows index into it.
    QList<int> FIds;
};

void TestEmpPickFrm::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    // The key-value data set is closed before the working data loads, and again in cleanup, so
    // each test starts with it shut.
    KeyValues().DataSet().Close();
    WorkingData().Load();
    PickLists().Reload(true);
    // With rights reset and no EmpViewDepts filter, employees of every department are listed, as
    // the listed-employee row expects.
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    CurrentOperatorRight() = ROperatorRight();
    // The department ids are 1 and 2 with codes 01 and 02; onlyDept in the data rows uses the
    // codes.
    Exec(QStringLiteral("insert into department(Id, Code, Name) values (1, '01', '生产部')"));
    Exec(QStringLiteral("insert into department(Id, Code, Name) values (2, '02', '销售部')"));
    // The first and third employees are in department 1, the second and fourth in department 2.
    FIds = {AddPerson(QStringLiteral("张三"), QStringLiteral("QH1"), 1),
            AddPerson(QStringLiteral("李四"), QStringLiteral("QH2"), 2),
            AddPerson(QStringLiteral("王五"), QStringLiteral("QH3"), 1),
            AddPerson(QStringLiteral("赵六"), QStringLiteral("QH4"), 2)};
}

void TestEmpPickFrm::cleanup()
{
    // The hook captures test locals by reference, so it is removed first; otherwise a dialog shown
    // by a later test would run a lambda whose locals are gone.
    SetModalHook(nullptr);
    CurrentOperatorRight() = ROperatorRight();
    KeyValues().DataSet().Close();
    FDb.reset();
    FPrompter.Reset();
}

void TestEmpPickFrm::opensOnTheGivenEmployee_data()
{
    QTest::addColumn<int>("person"); // index into FIds
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("onlyDept");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("current"); // empty: the first row

    const QStringList everybody = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"),
                                   QStringLiteral("赵六")};
    // Person 2 is the third employee; with no filter all four are shown and the dialog opens on
    // that person.
    QTest::newRow("listed employee") << 2 << false << QString() << everybody << QStringLiteral("王五");
    // Once that employee is deleted they drop out of the grid, so the dialog falls back to the
    // first row.
    QTest::newRow("deleted employee: first row")
        << 2 << true << QString()
        << QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("赵六")} << QString();
    // Limiting the operator to code 02 leaves the second and fourth employees; person 3 is the
    // fourth, so they are current.
    QTest::newRow("operator of one department")
        << 3 << false << QStringLiteral("02") << QStringList{QStringLiteral("李四"), QStringLiteral("赵六")}
        << QStringLiteral("赵六");
    // Person 2 is in department 01, which the 02 filter hides, so again the first row is current.
    QTest::newRow("employee outside the operator's department: first row")
        << 2 << false << QStringLiteral("02") << QStringList{QStringLiteral("李四"), QStringLiteral("赵六")}
        << QString();
}

void TestEmpPickFrm::opensOnTheGivenEmployee()
{
    QFETCH(int, person);
    QFETCH(bool, deleted);
    QFETCH(QString, onlyDept);
    QFETCH(QStringList, names);
    QFETCH(QString, current);
    if (deleted)
        QVERIFY(TEmployeeSet::DeleteEmployee(FIds[person]));
    // EmpViewDepts restricts viewing to the listed department codes; the second member of the pair
    // stays empty.
    if (!onlyDept.isEmpty())
        CurrentOperatorRight().EmpViewDepts = {{onlyDept, QString()}};
    QStringList shown;
    QString focused;
    int gridRow = -1;
    int recNo = -1;
    // Snapshots the list, the grid row and the record number while the dialog is up, then clicks
    // OK and returns the result that Execute sees.
    SetModalHook([&](QDialog& dialog) {
        auto& picker = static_cast<TEmpPickFrm&>(dialog);
        shown = ListedNames(picker.List());
        focused = Current(picker);
        gridRow = picker.Grid()->View()->currentIndex().row();
        recNo = picker.List().DataSet().RecNo();
        Child<QPushButton>(dialog, "OkBtn1")->click();
        return dialog.result();
    });
    REmployee chosen;
    QVERIFY(TEmpPickFrm::Execute(FIds[person], chosen));
    QCOMPARE(shown, names);
    if (current.isEmpty()) {
        // RecNo counts from 1, so 1 is the first record.
        QCOMPARE(recNo, 1);
    } else {
        QCOMPARE(focused, current);
    }
    // The grid's zero-based row must match the data set's one-based record.
    QCOMPARE(gridRow, recNo - 1);
    // Execute copies the record under the cursor at OK into chosen.
    QCOMPARE(chosen.Name, focused);
}

void TestEmpPickFrm::okOnAnEmptyGridDoesNothing_data()
{
    QTest::addColumn<bool>("withCallback");
    QTest::newRow("returning the record") << false;
    QTest::newRow("through a callback") << true;
}

void TestEmpPickFrm::okOnAnEmptyGridDoesNothing()
{
    QFETCH(bool, withCallback);
    // Clearing the employee tables leaves the picker with no rows at all.
    Exec(QStringLiteral("delete from emptrials"));
    Exec(QStringLiteral("delete from empjoin"));
    Exec(QStringLiteral("delete from employee"));
    int calls = 0;
    int result = -1;
    bool okEnabled = false;
    SetModalHook([&](QDialog& dialog) {
        // OK stays enabled with no rows; both the click and a direct OkButtonClick call must leave
        // the dialog rejected.
        auto* ok = Child<QPushButton>(dialog, "OkBtn1");
        okEnabled = ok->isEnabled();
        ok->click();
        static_cast<TEmpPickFrm&>(dialog).OkButtonClick();
        result = dialog.result();
        return result;
    });
    REmployee chosen;
    // Sentinel name that must survive, showing Execute writes nothing into chosen when nothing was
    // picked.
    chosen.Name = QStringLiteral("未动");
    // Both forms of Execute with id 0 must return false, and the callback form must never call its
    // callback.
    const bool picked = withCallback ? TEmpPickFrm::Execute(0,
                                                            [&](REmployee&) {
                                                                ++calls;
                                                                return true;
                                                            })
                                     : TEmpPickFrm::Execute(0, chosen);
    QVERIFY(!picked);
    QVERIFY(okEnabled);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(calls, 0);
    QCOMPARE(chosen.Name, QStringLiteral("未动"));
}

void TestEmpPickFrm::callbackTakesTheCurrentRow()
{
    QStringList offered;
    // The callback declines the first row offered and accepts the second; declining keeps the
    // dialog open and rejected, accepting closes it as accepted.
    bool take = false;
    QList<int> results;
    SetModalHook([&](QDialog& dialog) {
        auto& picker = static_cast<TEmpPickFrm&>(dialog);
        ClickRow(picker, QStringLiteral("李四"));
        Child<QPushButton>(dialog, "OkBtn1")->click();
        results << dialog.result();
        take = true;
        ClickRow(picker, QStringLiteral("赵六"));
        Child<QPushButton>(dialog, "OkBtn1")->click();
        results << dialog.result();
        return dialog.result();
    });
    // The callback receives each row OK is pressed on, with name and code filled, and its return
    // value decides whether the dialog accepts.
    const bool picked = TEmpPickFrm::Execute(FIds[0], [&](REmployee& employee) {
        offered << employee.Name + u'/' + employee.Code;
        return take;
    });
    QVERIFY(picked);
    QCOMPARE(offered, QStringList({QStringLiteral("李四/QH2"), QStringLiteral("赵六/QH4")}));
    QCOMPARE(results, QList<int>({QDialog::Rejected, QDialog::Accepted}));

    // Without a callback there is nothing to hand the row to.
    TEmpPickFrm bare;
    // Built directly rather than through Execute, this picker has neither a callback nor an output
    // record.
    bare.ShowAll(FIds[0]);
    QVERIFY(!Child<QPushButton>(bare, "OkBtn1")->isEnabled());
    // Emitting the grid's DblClick signal, the path doubleClickActsAsOk uses, must also do nothing
    // here.
    emit bare.Grid()->DblClick();
    QCOMPARE(bare.result(), int(QDialog::Rejected));
}

void TestEmpPickFrm::doubleClickActsAsOk()
{
    SetModalHook([&](QDialog& dialog) {
        auto& picker = static_cast<TEmpPickFrm&>(dialog);
        ClickRow(picker, QStringLiteral("王五"));
        // A double click with no OK click must accept the dialog and copy the clicked row.
        emit picker.Grid()->DblClick();
        return dialog.result();
    });
    REmployee chosen;
    QVERIFY(TEmpPickFrm::Execute(FIds[0], chosen));
    QCOMPARE(chosen.Name, QStringLiteral("王五"));
    // FIds[2] is the third fixture employee, the one clicked.
    QCOMPARE(chosen.Id, FIds[2]);
}

void TestEmpPickFrm::keywordSearch()
{
    TEmpPickFrm window;
    window.ShowAll(0);
    // QH4 is the fourth employee's code, so the keyword search matches codes as well as names.
    Child<QLineEdit>(window, "edtKeyword1")->setText(QStringLiteral("QH4"));
    Child<QPushButton>(window, "btnFind1")->click();
    QCOMPARE(ListedNames(window.List()), QStringList{QStringLiteral("赵六")});
    // An empty keyword brings back all four employees.
    Child<QLineEdit>(window, "edtKeyword1")->clear();
    Child<QPushButton>(window, "btnFind1")->click();
    QCOMPARE(ListedNames(window.List()).size(), 4);
}

void TestEmpPickFrm::advancedSearchFillsTheGrid()
{
    TEmpPickFrm window;
    window.ShowAll(0);
    QList<int> results;
    // Drives the find dialog that btnAdvanced1 opens. A name with no match shows one message and
    // keeps the dialog open and rejected; a partial name then accepts, and the picker grid shows
    // only its match.
    SetModalHook([&](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtName1")->setText(QStringLiteral("无此人"));
        Child<QPushButton>(dialog, "OkBtn1")->click();
        results << dialog.result();
        Child<QLineEdit>(dialog, "edtName1")->setText(QStringLiteral("李"));
        Child<QPushButton>(dialog, "OkBtn1")->click();
        results << dialog.result();
        return dialog.result();
    });
    Child<QPushButton>(window, "btnAdvanced1")->click();
    QCOMPARE(results, QList<int>({QDialog::Rejected, QDialog::Accepted}));
    // The scripted prompter holds exactly one message, the not-found text from the failed first
    // search.
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n没有找到相关记录.\t\t")});
    QCOMPARE(ListedNames(window.List()), QStringList{QStringLiteral("李四")});
}

void TestEmpPickFrm::newPersonJoinsTheGrid()
{
    TEmpPickFrm window;
    window.ShowAll(0);
    // The first click opens the profile editor as a child of the picker; taking it into a
    // unique_ptr and resetting deletes it, so no window is left behind.
    Child<QPushButton>(window, "btnNew1")->click();
    std::unique_ptr<TEmponEditFrm> profile(window.findChild<TEmponEditFrm*>());
    QVERIFY(profile);
    profile.reset();
    // The profile saves a new person through the list it was opened on.
    window.List().OpenNewEditor = [](TEmployeeList& list) {
        REmployee e;
        e.Name = QStringLiteral("新人");
        e.DutyDeptId = 1;
        QVERIFY(list.PostEmployee(e));
    };
    Child<QPushButton>(window, "btnNew1")->click();
    QStringList names = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"),
                         QStringLiteral("赵六"), QStringLiteral("新人")};
    // The expected list is sorted to match the order in which the grid lists names after the post.
    names.sort();
    QCOMPARE(ListedNames(window.List()), names);
}

void TestEmpPickFrm::lookupBoxPicksAnEmployee()
{
    // Lets a TEdit of the Employee lookup kind open this picker from Pick.
    RegisterEmployeePicker();
    int startedAt = 0;
    SetModalHook([&](QDialog& dialog) {
        auto& picker = static_cast<TEmpPickFrm&>(dialog);
        // Id under the cursor when the dialog comes up, showing that Pick opens on the edit's
        // current key.
        startedAt = picker.List().IdFld->AsInteger();
        ClickRow(picker, QStringLiteral("赵六"));
        Child<QPushButton>(dialog, "OkBtn1")->click();
        return dialog.result();
    });
    TEdit edit;
    edit.SetKind(TLookupKind::Employee);
    // Starts the edit on the second employee; after the fourth is picked, key, text and the Value
    // record all follow the choice.
    edit.SetKeyAndName(FIds[1], QStringLiteral("李四"));
    QVERIFY(edit.Pick());
    QCOMPARE(startedAt, FIds[1]);
    QCOMPARE(edit.Key(), QVariant(FIds[3]));
    QCOMPARE(edit.text(), QStringLiteral("赵六"));
    QCOMPARE(edit.Value().Code, QStringLiteral("QH4"));
}

QTEST_MAIN(TestEmpPickFrm)
#include "tst_EmpPickFrm.moc"
