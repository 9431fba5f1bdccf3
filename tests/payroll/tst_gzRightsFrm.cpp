/*
 * Tests the window that sets, for each operator, whether the payroll sheets cover all departments
 * or only listed ones. The choices are stored in gz_operatorights and gz_operatordepts. init adds
 * the operators amy, bob and cat. The tests pick an operator in TreeView1, switch between
 * RadioButton1 (all) and RadioButton2 (listed), add departments with Button3 after
 * PickDepartmentWith and remove them with Button4, then save with Button1 and read both tables
 * back.
 */
#include "DeptPicking.h"
#include "PayrollFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "gzRightsFrm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace PayrollFixture;
using TestWidgets::Click;

namespace {

// The login id must match a tree item exactly. QVERIFY here returns from this helper only, after
// recording the failure.
void SelectOperator(TgzRightsFrm& window, const QString& loginId)
{
    auto* tree = Child<QTreeWidget>(window, "TreeView1");
    const QList<QTreeWidgetItem*> found = tree->findItems(loginId, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    tree->setCurrentItem(found.first());
}

QStringList ListedDepts(TgzRightsFrm& window)
{
    QStringList names;
    auto* list = Child<QListWidget>(window, "ListView1");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

QStringList StoredSettings()
{
    // abs turns the stored -1 for all departments into 1.
    return Column(
        QStringLiteral("select LoginId || '=' || abs(AllDepts) from gz_operatorights order by LoginId"));
}

QStringList StoredDepts()
{
    return Column(
        QStringLiteral("select LoginId || ':' || DeptId from gz_operatordepts order by LoginId, DeptId"));
}

} // namespace

class TestGzRightsFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        PrepareSession();
        Exec(QStringLiteral("insert into [operator](LoginId) values ('amy'), ('bob'), ('cat')"));
    }
    void cleanup()
    {
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void selectingStoresNothing();
    void storedSettingsShown_data();
    void storedSettingsShown();
    void explicitChoicesAreSaved();
    void failedSaveStaysOpen();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestGzRightsFrm::selectingStoresNothing()
{
    TgzRightsFrm window;
    QCOMPARE(window.windowTitle(), QStringLiteral("工资表权限"));
    QCOMPARE(Child<QTreeWidget>(window, "TreeView1")->topLevelItemCount(), 3);
    QCOMPARE(window.CurrentLoginId(), QStringLiteral("amy"));
    // Without a setting an operator sees no sheet, and the window says so.
    QVERIFY(Child<QRadioButton>(window, "RadioButton2")->isChecked());
    // Only browses between operators, ending on amy, without changing anything.
    for (const QString& loginId : {QStringLiteral("bob"), QStringLiteral("cat"), QStringLiteral("amy")})
        SelectOperator(window, loginId);
    QCOMPARE(Child<QLabel>(window, "Label1")->text(), QStringLiteral("为操作员 amy 指定工资表的查看范围"));
    Click(window, "Button1");
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // Browsing alone writes no row to either table.
    QCOMPARE(StoredSettings(), QStringList());
    QCOMPARE(StoredDepts(), QStringList());
}

void TestGzRightsFrm::storedSettingsShown_data()
{
    QTest::addColumn<QString>("loginId");
    QTest::addColumn<bool>("allDepts");
    QTest::addColumn<QStringList>("depts");
    QTest::newRow("all departments") << "amy" << true << QStringList{};
    QTest::newRow("listed departments") << "bob" << false << QStringList{"财务部", "出纳组"};
    QTest::newRow("nothing stored") << "cat" << false << QStringList{};
}

void TestGzRightsFrm::storedSettingsShown()
{
    QFETCH(QString, loginId);
    QFETCH(bool, allDepts);
    QFETCH(QStringList, depts);
    // amy is stored as -1 (all) and bob as 0 with departments 1 and 3; cat has nothing stored and
    // must show listed mode with an empty list.
    Exec(QStringLiteral("insert into gz_operatorights(LoginId, AllDepts) values ('amy', -1), ('bob', 0)"));
    Exec(QStringLiteral(
        "insert into gz_operatordepts(Id, LoginId, DeptId) values (1, 'bob', 1), (2, 'bob', 3)"));
    TgzRightsFrm window;
    SelectOperator(window, loginId);
    QCOMPARE(Child<QRadioButton>(window, "RadioButton1")->isChecked(), allDepts);
    QCOMPARE(Child<QRadioButton>(window, "RadioButton2")->isChecked(), !allDepts);
    // Adding departments is possible only in listed mode.
    QCOMPARE(Child<QPushButton>(window, "Button3")->isEnabled(), !allDepts);
    QCOMPARE(ListedDepts(window), depts);
}

void TestGzRightsFrm::explicitChoicesAreSaved()
{
    Exec(QStringLiteral("insert into gz_operatordepts(Id, LoginId, DeptId) values (1, 'bob', 2)"));
    TgzRightsFrm window;
    // The window opens on amy, so it is amy who gets all departments.
    Child<QRadioButton>(window, "RadioButton1")->click();
    QVERIFY(!Child<QPushButton>(window, "Button3")->isEnabled());

    // Cat gets Finance twice and Sales; removing Finance takes both entries.
    SelectOperator(window, QStringLiteral("cat"));
    // Codes 01 and 02 are picked in turn, and the list accepts the same department twice.
    for (const QString& code : {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("01")}) {
        PickDepartmentWith(code);
        Click(window, "Button3");
    }
    QCOMPARE(ListedDepts(window), (QStringList{"财务部", "销售部", "财务部"}));
    auto* list = Child<QListWidget>(window, "ListView1");
    list->setCurrentRow(0);
    Click(window, "Button4");
    // Removing the first row (Finance) takes both Finance entries, leaving only Sales.
    QCOMPARE(ListedDepts(window), QStringList{"销售部"});

    // Bob's stored department goes.
    SelectOperator(window, QStringLiteral("bob"));
    list->setCurrentRow(0);
    Click(window, "Button4");

    Click(window, "Button1");
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // cat's department is stored without a settings row, since listed mode needs none. bob has no
    // row left anywhere.
    QCOMPARE(StoredSettings(), QStringList{"amy=1"});
    QCOMPARE(StoredDepts(), QStringList{"cat:2"});
    QVERIFY(Tgz_operatordeptSet::IsAllDepts(QStringLiteral("amy")));
    QVERIFY(!Tgz_operatordeptSet::IsAllDepts(QStringLiteral("bob")));
}

void TestGzRightsFrm::failedSaveStaysOpen()
{
    Exec(QStringLiteral("insert into gz_operatordepts(Id, LoginId, DeptId) values (1, 'bob', 2)"));
    TgzRightsFrm window;
    Child<QRadioButton>(window, "RadioButton1")->click();
    // Another workstation removed Bob's row meanwhile: it cannot be written back.
    Exec(QStringLiteral("delete from gz_operatordepts"));
    Click(window, "Button1");
    QVERIFY(window.result() != QDialog::Accepted);
    QCOMPARE(FPrompter.LastText(),
             QStringLiteral("\r\n保存工资表权限失败, 可能有记录已被其他工作站修改, 请重新打开本窗口.\t"));
    // amy's all-departments choice is not stored either: a failed save writes nothing.
    QCOMPARE(StoredSettings(), QStringList());
}

QTEST_MAIN(TestGzRightsFrm)
#include "tst_gzRightsFrm.moc"
