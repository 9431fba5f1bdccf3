/*
 * Tests department storage, the department picker window and operator department rights against a
 * fresh schema database created for each test. Department codes add two digits per tree level: the
 * first top-level department is "00", and its first child is "0000". init reloads the department
 * set and loads operator "sa"; cleanup drops the database, removes the modal hook and resets the
 * scripted prompter, whose recorded texts and queued answers several tests check. The rights tests
 * parse and write the XRights key=value text and check the SQL condition it produces for employee
 * queries, both directly and through the rights window.
 */
#include "DepartmentSet.h"
#include "DeptPickFrm.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "OperatorSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TreeView2.h"
#include "UserRightsFrm.h"
#include "WidgetPrompter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

RDepartment NewDepartment(const QString& parentCode, const QString& name)
{
    RDepartment department;
    department.ParentCode = parentCode;
    department.Name = name;
    return department;
}

// Returns the code that InsertDepartment assigned, or a marker that no real code can equal, so a
// failed insert shows up as a mismatch in the comparisons that follow.
QString Insert(const QString& parentCode, const QString& name)
{
    RDepartment department = NewDepartment(parentCode, name);
    if (!Departments().InsertDepartment(department))
        return QStringLiteral("<failed>");
    return department.Code;
}

QStringList StoredCodes()
{
    QStringList codes;
    // Sorted by code, so parents come before their children and the results compare as fixed
    // lists.
    QSqlQuery query = Db().Query(QStringLiteral("select Code from department order by Code"));
    while (query.next())
        codes << query.value(0).toString();
    return codes;
}

} // namespace

class TestDepartments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        // Each test gets a new database, and the department set is reloaded so no rows cached by
        // an earlier test remain.
        FDb = std::make_unique<TSchemaTestDatabase>();
        Departments().Reload();
        // Tests that check refusals change LoginId and Rights on this same current operator
        // afterwards.
        CurrentOperator().LoadOperator(QStringLiteral("sa"));
    }
    void cleanup()
    {
        // Clears the dialog hook that rightsWindowListsOperatorsButNotSa installs, so later tests
        // open real dialogs.
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void firstCodesAndIds();
    void deletedChildCodes();
    void siblingOfTopLevelIsTopLevel();
    void hundredthChildIsTheLast();
    void pathAndFatherIndex();
    void branchDeleteRemovesExactlyThePrefix();
    void referencedBranchIsRefusedWhole();
    void doubleClickOnParentDoesNotPick();
    void renameReachesThePathsBelow();
    void addingNeedsTheDepartmentRight_data();
    void addingNeedsTheDepartmentRight();
    void deleteQuestionCountsTheDepartmentsBelow_data();
    void deleteQuestionCountsTheDepartmentsBelow();
    void enterSavesOnlyInTheEditPanel();
    void editorTakesNoMoreThanTheColumnsHold();
    void xrightsRoundTrip();
    void restriction_data();
    void restriction();
    void saveRightsNeedsEveryRow();
    void rightsWindowListsOperatorsButNotSa();
    void rightsWindowShowsTheEffectiveChoice_data();
    void rightsWindowShowsTheEffectiveChoice();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestDepartments::firstCodesAndIds()
{
    RDepartment top = NewDepartment(QString(), QStringLiteral("总部"));
    // The insert fills in Code and Id on the record it is given.
    QVERIFY(Departments().InsertDepartment(top));
    QCOMPARE(top.Code, QStringLiteral("00"));
    QCOMPARE(top.Id, 1);
    RDepartment child = NewDepartment(top.Code, QStringLiteral("人事部"));
    QVERIFY(Departments().InsertDepartment(child));
    QCOMPARE(child.Code, QStringLiteral("0000"));
    QCOMPARE(child.Id, 2);
    QCOMPARE(Departments().DataSet().RecordCount(), 2);
}

void TestDepartments::deletedChildCodes()
{
    const QString parent = Insert(QString(), QStringLiteral("总部"));
    QCOMPARE(Insert(parent, QStringLiteral("甲")), QStringLiteral("0000"));
    QCOMPARE(Insert(parent, QStringLiteral("乙")), QStringLiteral("0001"));
    QCOMPARE(Insert(parent, QStringLiteral("丙")), QStringLiteral("0002"));
    // A new code is the largest sibling code plus one, and gaps are not filled: after deleting
    // 0001 the largest is 0002, so 0003 follows. Once 0003 is deleted the largest is 0002 again,
    // so 0003 is given out again.
    Departments().DeleteBranch(QStringLiteral("0001"));
    QCOMPARE(Insert(parent, QStringLiteral("丁")), QStringLiteral("0003"));
    Departments().DeleteBranch(QStringLiteral("0003"));
    QCOMPARE(Insert(parent, QStringLiteral("戊")), QStringLiteral("0003"));
}

void TestDepartments::siblingOfTopLevelIsTopLevel()
{
    Insert(QString(), QStringLiteral("总部"));
    TDeptPickFrm window;
    window.SelectCode(QStringLiteral("00"));
    // A sibling of a top-level department has no parent, so it takes the next top-level code,
    // "01", and becomes the selection.
    window.AddSibling();
    window.findChild<QLineEdit*>(QStringLiteral("edtName1"))->setText(QStringLiteral("分公司"));
    window.findChild<QPushButton*>(QStringLiteral("btnSave1"))->click();
    QCOMPARE(StoredCodes(), QStringList({QStringLiteral("00"), QStringLiteral("01")}));
    QCOMPARE(window.Selected().Code, QStringLiteral("01"));
    QCOMPARE(window.Selected().Id, 2);
}

void TestDepartments::hundredthChildIsTheLast()
{
    Insert(QString(), QStringLiteral("总部"));
    // Inserted directly, so Reload is needed before the set sees it. With child 0099 taken, the
    // next child would need 100, which two digits cannot hold.
    Db().Execute(QStringLiteral("insert into department(Id, Code, Name) values (50, '0099', '末')"));
    Departments().Reload();
    RDepartment department = NewDepartment(QStringLiteral("00"), QStringLiteral("多余"));
    // The refusal leaves Code empty, shows a message that mentions 100, and stores no row.
    QVERIFY(!Departments().InsertDepartment(department));
    QVERIFY(department.Code.isEmpty());
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("100")));
    QCOMPARE(StoredCodes().size(), 2);
}

void TestDepartments::pathAndFatherIndex()
{
    const QString a = Insert(QString(), QStringLiteral("A"));
    const QString b = Insert(a, QStringLiteral("B"));
    // Codes come out as A=00, B=0000, X=01 and C=000000.
    Insert(QString(), QStringLiteral("X"));
    const QString c = Insert(b, QStringLiteral("C"));
    TDepartmentSet& set = Departments();
    QVERIFY(set.DataSet().Locate(QStringLiteral("Code"), c));
    // The path joins the names from the top down with no separator.
    QCOMPARE(set.PathFld->AsString(), QStringLiteral("ABC"));
    // C's parent B holds Id 2, and the field reads 2; for the top-level department 01 it reads 0.
    QCOMPARE(set.FatherIndexFld->AsInteger(), 2);
    QCOMPARE(set.AsData().ParentCode, b);
    QVERIFY(set.DataSet().Locate(QStringLiteral("Code"), QStringLiteral("01")));
    QCOMPARE(set.FatherIndexFld->AsInteger(), 0);
    QCOMPARE(set.NameOfCode(b), QStringLiteral("B"));
}

void TestDepartments::branchDeleteRemovesExactlyThePrefix()
{
    const QString a = Insert(QString(), QStringLiteral("A"));
    Insert(a, QStringLiteral("A1"));
    // Codes: A=00, A1=0000, A2=0001, A21=000100, B=01. Deleting 0001 must take 000100 with it but
    // keep the sibling 0000 and the top-level 01.
    Insert(Insert(a, QStringLiteral("A2")), QStringLiteral("A21"));
    Insert(QString(), QStringLiteral("B"));
    Departments().DeleteBranch(QStringLiteral("0001"));
    QCOMPARE(StoredCodes(),
             QStringList({QStringLiteral("00"), QStringLiteral("0000"), QStringLiteral("01")}));
    QCOMPARE(Departments().DataSet().RecordCount(), 3);
}

void TestDepartments::referencedBranchIsRefusedWhole()
{
    const QString a = Insert(QString(), QStringLiteral("A"));
    const QString a1 = Insert(a, QStringLiteral("A1"));
    Db().Execute(QStringLiteral("insert into employee(Id, Name) values (1, '张三')"));
    // The employee's duty department is Id 2, the child A1, so deleting A has to fail because of a
    // department below it.
    Db().Execute(QStringLiteral("insert into empjoin(EmpId, DutyDeptId) values (1, 2)"));
    TDeptPickFrm window;
    window.SelectCode(a);
    // Answers the delete confirmation with Ok so the deletion is really tried.
    FPrompter.Answers << TPrompter::Ok;
    window.DeleteSelected();
    QVERIFY(
        FPrompter.LastText().startsWith(QStringLiteral("\r\n删除类别失败，可能的原因是该类别下已有资料")));
    // Neither department is removed, the tree keeps A's child, and A stays selected.
    QCOMPARE(StoredCodes(), QStringList({a, a1}));
    QCOMPARE(window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"))->topLevelItem(0)->childCount(), 1);
    QCOMPARE(window.Selected().Code, a);
}

void TestDepartments::doubleClickOnParentDoesNotPick()
{
    const QString a = Insert(QString(), QStringLiteral("A"));
    Insert(a, QStringLiteral("A1"));
    RDepartment picked;
    int calls = 0;
    // The constructor takes the pick callback, which receives the chosen department and returns a
    // dialog result.
    TDeptPickFrm window([&](const RDepartment& department) {
        picked = department;
        ++calls;
        return int(QDialog::Accepted);
    });
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QTreeWidgetItem* parent = tree->topLevelItem(0);
    // Double-clicking a department that has children must not pick it. A leaf is picked on
    // double-click, and the pick button still picks a parent.
    emit tree->itemDoubleClicked(parent, 0);
    QCOMPARE(calls, 0);
    emit tree->itemDoubleClicked(parent->child(0), 0);
    QCOMPARE(calls, 1);
    QCOMPARE(picked.Code, QStringLiteral("0000"));
    // ParentPath is the path of the parent alone, here just "A".
    QCOMPARE(picked.ParentPath, QStringLiteral("A"));
    window.SelectCode(a);
    window.findChild<QPushButton*>(QStringLiteral("btnPick1"))->click();
    QCOMPARE(picked.Code, a);
}

void TestDepartments::renameReachesThePathsBelow()
{
    const QString a = Insert(QString(), QStringLiteral("A"));
    // Codes: A=00, B=0000, C=000000.
    const QString c = Insert(Insert(a, QStringLiteral("B")), QStringLiteral("C"));
    RDepartment picked;
    TDeptPickFrm window([&picked](const RDepartment& department) {
        picked = department;
        return int(QDialog::Accepted);
    });
    window.SelectCode(a);
    window.EditSelected();
    window.findChild<QLineEdit*>(QStringLiteral("edtName1"))->setText(QStringLiteral("甲"));
    window.findChild<QPushButton*>(QStringLiteral("btnSave1"))->click();
    window.SelectCode(c);
    window.PickSelected();
    // Renaming A to 甲 must change the stored paths of every department below it, both in the
    // picked record and in the department set.
    QCOMPARE(picked.Path, QStringLiteral("甲BC"));
    QCOMPARE(picked.ParentPath, QStringLiteral("甲B"));
    QVERIFY(Departments().DataSet().Locate(QStringLiteral("Code"), c));
    QCOMPARE(Departments().PathFld->AsString(), QStringLiteral("甲BC"));
}

void TestDepartments::addingNeedsTheDepartmentRight_data()
{
    QTest::addColumn<bool>("child");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("texts");
    // Right 11 is searched for in the comma-delimited Rights text, so ",9," lacks it and ",11,"
    // has it.
    const QStringList refused{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(11).\t")};
    QTest::newRow("child without right 11") << true << ",9," << refused;
    QTest::newRow("sibling without right 11") << false << ",9," << refused;
    QTest::newRow("child with right 11") << true << ",11," << QStringList();
    QTest::newRow("sibling with right 11") << false << ",11," << QStringList();
}

void TestDepartments::addingNeedsTheDepartmentRight()
{
    QFETCH(bool, child);
    QFETCH(QString, rights);
    QFETCH(QStringList, texts);
    Insert(QString(), QStringLiteral("总部"));
    CurrentOperator().LoginId = QStringLiteral("clerk");
    CurrentOperator().Rights = rights;
    TDeptPickFrm window([](const RDepartment&) { return int(QDialog::Accepted); });
    window.SelectCode(QStringLiteral("00"));
    if (child)
        window.AddChild();
    else
        window.AddSibling();
    QCOMPARE(FPrompter.Texts, texts);
    const QWidget* front = window.findChild<QStackedWidget*>()->currentWidget();
    // When refused, the view panel stays in front; when allowed, the edit panel opens and no
    // message is shown.
    QCOMPARE(front->objectName(), texts.isEmpty() ? QStringLiteral("pnlEdit1") : QStringLiteral("pnlView1"));
}

void TestDepartments::deleteQuestionCountsTheDepartmentsBelow_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("question");
    // Codes in the test below: 研发部=00, 软件部=0000, 测试组=000000, 运维部=0001, 财务部=01. Deleting 0001 has
    // nothing below it; deleting 00 takes 0000, 000000 and 0001, so the question reports 3.
    QTest::newRow("no department below") << "0001"
                                         << "\r您确定要删除 运维部 吗?\t";
    QTest::newRow("three below, two levels") << "00"
                                             << "\r您确定要删除 研发部 及其下属的 3 个部门吗?\t";
}

void TestDepartments::deleteQuestionCountsTheDepartmentsBelow()
{
    QFETCH(QString, code);
    QFETCH(QString, question);
    const QString rd = Insert(QString(), QStringLiteral("研发部"));
    Insert(Insert(rd, QStringLiteral("软件部")), QStringLiteral("测试组"));
    Insert(rd, QStringLiteral("运维部"));
    Insert(QString(), QStringLiteral("财务部"));
    TDeptPickFrm window;
    window.SelectCode(code);
    // Cancel answers the question, so all five rows must remain.
    FPrompter.Answers << TPrompter::Cancel;
    window.DeleteSelected();
    QCOMPARE(FPrompter.Texts, QStringList{question});
    QCOMPARE(StoredCodes().size(), 5);
}

void TestDepartments::enterSavesOnlyInTheEditPanel()
{
    Insert(Insert(QString(), QStringLiteral("总部")), QStringLiteral("人事部"));
    int picks = 0;
    TDeptPickFrm window([&picks](const RDepartment&) {
        ++picks;
        return 0;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* panels = window.findChild<QStackedWidget*>();
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    tree->setFocus();
    // Return on the tree in the view panel must neither pick (the callback is not called) nor
    // close the window.
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(panels->currentIndex(), 0);
    QCOMPARE(picks, 0);
    QVERIFY(window.isVisible());

    window.AddChild();
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("edtName1"));
    name->setText(QStringLiteral("招聘组"));
    // In the edit panel Return saves the new child (three rows now) and brings the view panel
    // back, still without picking.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(panels->currentIndex(), 0);
    QCOMPARE(StoredCodes().size(), 3);
    QCOMPARE(picks, 0);
}

void TestDepartments::editorTakesNoMoreThanTheColumnsHold()
{
    Insert(QString(), QStringLiteral("总部"));
    TDeptPickFrm window;
    window.SelectCode(QStringLiteral("00"));
    window.AddSibling();
    // Typing 40 name and 60 note characters must save silently, cut to 30 and 50; the test reads
    // these as the column sizes.
    QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("edtName1")), QString(40, u'n'));
    QTest::keyClicks(window.findChild<QPlainTextEdit*>(QStringLiteral("edtNote1")), QString(60, u'd'));
    window.findChild<QPushButton*>(QStringLiteral("btnSave1"))->click();
    QCOMPARE(FPrompter.Texts, QStringList());
    QSqlQuery query = Db().Query(QStringLiteral("select Name, [Note] from department where Code='01'"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QString(30, u'n'));
    QCOMPARE(query.value(1).toString(), QString(50, u'd'));
}

void TestDepartments::xrightsRoundTrip()
{
    Insert(QString(), QStringLiteral("总部"));
    // Booleans are read both as False/True and, further down, as -1. Department 00 exists, so it
    // gets the name 总部; 03 does not, so its name stays empty.
    const ROperatorRight right = ROperatorRight::Parse(
        QStringLiteral("wang"), QStringLiteral("EmpViewAllDept=False\r\nEmpViewDept0=00\r\nEmpViewDept1="
                                               "03\r\nGzViewAllDept=True\r\nGzViewDept0=07"));
    QVERIFY(!right.EmpViewAllDept);
    QCOMPARE(right.EmpViewDepts.size(), 2);
    QCOMPARE(right.EmpViewDepts[0].Name, QStringLiteral("总部"));
    QCOMPARE(right.EmpViewDepts[1].Name, QString());
    QVERIFY(right.GzViewAllDept);
    // Written back with booleans as 0 and -1, in the same key order. The GzView keys are kept, not
    // only the EmpView ones.
    QCOMPARE(
        right.XRightsText(),
        QStringLiteral(
            "EmpViewAllDept=0\r\nEmpViewDept0=00\r\nEmpViewDept1=03\r\nGzViewAllDept=-1\r\nGzViewDept0=07"));
    QVERIFY(ROperatorRight::Parse(QStringLiteral("x"), QStringLiteral("EmpViewAllDept=-1")).EmpViewAllDept);
}

void TestDepartments::restriction_data()
{
    QTest::addColumn<QString>("xrights");
    QTest::addColumn<QString>("condition");
    // The condition stays empty when there is no text, when all departments are allowed even with
    // departments listed, or when none are listed. Otherwise each listed code adds a prefix match
    // on a.Code, joined by or.
    QTest::newRow("empty text") << ""
                                << "";
    QTest::newRow("all departments") << "EmpViewAllDept=-1\r\nEmpViewDept0=01"
                                     << "";
    QTest::newRow("none listed") << "EmpViewAllDept=0"
                                 << "";
    QTest::newRow("one department") << "EmpViewAllDept=0\r\nEmpViewDept0=01"
                                    << " and (a.Code like '01%')";
    QTest::newRow("two departments") << "EmpViewAllDept=0\r\nEmpViewDept0=01\r\nEmpViewDept1=03"
                                     << " and (a.Code like '01%' or a.Code like '03%')";
}

void TestDepartments::restriction()
{
    QFETCH(QString, xrights);
    QFETCH(QString, condition);
    QCOMPARE(EmployeeDeptRestriction(ROperatorRight::Parse(QStringLiteral("x"), xrights)), condition);
}

void TestDepartments::saveRightsNeedsEveryRow()
{
    TOperatorSet().AddOperator(QStringLiteral("wang"), {}, {}, {}, {}, {});
    Db().Execute(QStringLiteral(
        "update [operator] set XRights='GzViewAllDept=0\r\nGzViewDept0=05' where LoginId='wang'"));
    ROperatorRights rights = TOperatorRightSet::LoadRights(QStringLiteral("wang"));
    // wang is the only operator the loaded rights hold here.
    QCOMPARE(rights.size(), 1);
    rights[0].EmpViewDepts << RShortDept{QStringLiteral("01"), {}};
    QVERIFY(TOperatorRightSet::SaveRights(rights));
    const QString stored =
        Db().ScalarValue(QStringLiteral("select XRights from [operator] where LoginId='wang'")).toString();
    // Saving the EmpView change must keep the GzView entries already stored.
    QVERIFY(stored.contains(QStringLiteral("GzViewDept0=05")));
    QVERIFY(stored.contains(QStringLiteral("EmpViewDept0=01")));
    // One operator deleted meanwhile: nothing is saved and the result says so.
    rights << ROperatorRight::Parse(QStringLiteral("gone"), QString());
    rights[0].EmpViewDepts.clear();
    QVERIFY(!TOperatorRightSet::SaveRights(rights));
    QCOMPARE(
        Db().ScalarValue(QStringLiteral("select XRights from [operator] where LoginId='wang'")).toString(),
        stored);
}

void TestDepartments::rightsWindowListsOperatorsButNotSa()
{
    Insert(QString(), QStringLiteral("总部"));
    TOperatorSet().AddOperator(QStringLiteral("wang"), {}, {}, {}, {}, {});
    TUserRightsFrm window;
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    // The tree lists wang but not the sa operator loaded in init.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("wang"));
    auto* add = window.findChild<QPushButton*>(QStringLiteral("btnAdd1"));
    window.findChild<QRadioButton*>(QStringLiteral("rbSomeDepts1"))->setChecked(true);
    // Choosing some departments enables Add; choosing all departments disables it again.
    QVERIFY(add->isEnabled());
    // Instead of being shown, the picker dialog is handed to this hook, which selects 00 and picks
    // it. The dialog's result is returned as its exec result.
    SetModalHook([](QDialog& dialog) {
        auto& picker = static_cast<TDeptPickFrm&>(dialog);
        picker.SelectCode(QStringLiteral("00"));
        picker.PickSelected();
        return dialog.result();
    });
    add->click();
    QCOMPARE(window.findChild<QListWidget*>(QStringLiteral("lstDepts1"))->count(), 1);
    // OK stores the choice, so reloading wang's rights gives the condition for department 00.
    window.OkBtn1()->click();
    LoadCurrentOperatorRight(QStringLiteral("wang"));
    QCOMPARE(EmployeeDeptRestriction(CurrentOperatorRight()), QStringLiteral(" and (a.Code like '00%')"));
    window.findChild<QRadioButton*>(QStringLiteral("rbAllDepts1"))->setChecked(true);
    QVERIFY(!add->isEnabled());
}

void TestDepartments::rightsWindowShowsTheEffectiveChoice_data()
{
    QTest::addColumn<QString>("xrights");
    QTest::addColumn<bool>("allDepts");
    QTest::addColumn<int>("listed");
    QTest::newRow("nothing stored") << "" << true << 0;
    // An empty list restricts nothing, so the window shows all departments. With all departments
    // set, a listed department still appears in the list.
    QTest::newRow("limited to no department") << "EmpViewAllDept=0" << true << 0;
    QTest::newRow("all departments") << "EmpViewAllDept=-1\r\nEmpViewDept0=00" << true << 1;
    QTest::newRow("one department") << "EmpViewAllDept=0\r\nEmpViewDept0=00" << false << 1;
}

void TestDepartments::rightsWindowShowsTheEffectiveChoice()
{
    QFETCH(QString, xrights);
    QFETCH(bool, allDepts);
    QFETCH(int, listed);
    Insert(QString(), QStringLiteral("总部"));
    TOperatorSet().AddOperator(QStringLiteral("wang"), {}, {}, {}, {}, {});
    if (!xrights.isEmpty())
        Db().ExecSql(QStringLiteral("update [operator] set XRights=:XRights where LoginId='wang'"),
                     {DBParam(QStringLiteral("XRights"), xrights)});
    TUserRightsFrm window;
    QCOMPARE(window.findChild<QRadioButton*>(QStringLiteral("rbAllDepts1"))->isChecked(), allDepts);
    QCOMPARE(window.findChild<QRadioButton*>(QStringLiteral("rbSomeDepts1"))->isChecked(), !allDepts);
    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("btnAdd1"))->isEnabled(), !allDepts);
    QCOMPARE(window.findChild<QListWidget*>(QStringLiteral("lstDepts1"))->count(), listed);
    // Saving what is shown keeps what the operator sees.
    window.OkBtn1()->click();
    LoadCurrentOperatorRight(QStringLiteral("wang"));
    // Saving what the window shows must keep wang restricted exactly when some departments were
    // chosen.
    QCOMPARE(CurrentOperatorRight().RestrictsEmployees(), !allDepts);
    // Clears the global rights loaded for wang so that later tests start with no restriction.
    CurrentOperatorRight() = ROperatorRight();
}

QTEST_MAIN(TestDepartments)
#include "tst_Departments.moc"
