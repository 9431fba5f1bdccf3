/*
 * Drives the employee list window TEmponListFrm against a fresh schema test database for every
 * test. init seeds three departments, a diploma pick list, key values 17 to 24 and five people
 * covering employed, on-probation, future-departure and past-departure cases. Each test then opens
 * the window through OpenWindow and checks what the tree, grid, record label, actions and prompter
 * show. Find types a keyword and presses the find button, which is the path every quick-search
 * check takes. cleanup clears the modal hook, the operator rights and the key-value data set, then
 * drops the database so the next init starts clean.
 */
#include "DBGrid.h"
#include "DataSetModel.h"
#include "DepartmentSet.h"
#include "EmployeeNames.h"
#include "EmponListFrm.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "PickListSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WindowMessages.h"
#include "WorkingData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Thin wrapper over Db().Execute with named parameters; the default empty list serves statements
// without placeholders.
void Exec(const QString& sql, const TDBParameters& params = {})
{
    Db().Execute(sql, params);
}

// Ids are given explicitly so persons can be placed by number. Code "0100" begins with "01", and
// the statusAndValueNodes data expects the "01" department node to also list people of "0100".
void AddDepartment(int id, const QString& code, const QString& name)
{
    Exec(QStringLiteral("insert into department(Id, Code, Name) values (:Id, :Code, :Name)"),
         {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Code"), code),
          DBParam(QStringLiteral("Name"), name)});
}

// Saves through TEmployeeSet::SaveEmployee rather than raw SQL and returns the Id that the save
// wrote back into e. qFatal stops the whole run, because every later expectation counts on each
// seeded person being present.
int AddPerson(const QString& name, int deptId, const QString& diploma, const QString& native = QString())
{
    REmployee e;
    e.Name = name;
    e.Diploma = diploma;
    e.Native = native;
    e.DutyDeptId = deptId;
    if (!TEmployeeSet::SaveEmployee(e))
        qFatal("employee not saved");
    return e.Id;
}

// Takes two steps: a departure row in empjout, then employee.JoutId pointing at it. The window's
// employed/departed split and row colours are checked against people set up this way.
void AddDeparture(int joutId, int empId, const QDate& day)
{
    Exec(QStringLiteral("insert into empjout(Id, EmpId, Disdate) values (:Id, :EmpId, :Disdate)"),
         {DBParam(QStringLiteral("Id"), joutId), DBParam(QStringLiteral("EmpId"), empId),
          DBParam(QStringLiteral("Disdate"), day)});
    Exec(QStringLiteral("update employee set JoutId=:JoutId where Id=:Id"),
         {DBParam(QStringLiteral("JoutId"), joutId), DBParam(QStringLiteral("Id"), empId)});
}

// Sets TryDate1 twenty days back and clears TestDate for the person. This is a plain update, so it
// changes something only if an emptrials row for empId already exists.
void StartTrial(int empId)
{
    Exec(QStringLiteral("update emptrials set TryDate1=:D1, TestDate=null where EmpId=:EmpId"),
         {DBParam(QStringLiteral("D1"), QDate::currentDate().addDays(-20)),
          DBParam(QStringLiteral("EmpId"), empId)});
}

// The tree node reached by captions from the top, or null.
QTreeWidgetItem* NodeAt(QTreeWidget& tree, const QStringList& path)
{
    QTreeWidgetItem* node = nullptr;
    for (const QString& caption : path) {
        QTreeWidgetItem* found = nullptr;
        // A null node means the search is at the top level. After each match, the next caption is
        // looked up among that match's children. For example, {employed, education, value} walks
        // three levels.
        const int count = node ? node->childCount() : tree.topLevelItemCount();
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem* child = node ? node->child(i) : tree.topLevelItem(i);
            if (child->text(0) == caption)
                found = child;
        }
        // One missing caption ends the walk with null, which the callers' QVERIFY(node) then
        // reports.
        if (!found)
            return nullptr;
        node = found;
    }
    return node;
}

// Direct children only, in tree order. A null node yields an empty list.
QStringList ChildCaptions(const QTreeWidgetItem* node)
{
    QStringList captions;
    for (int i = 0; node && i < node->childCount(); ++i)
        captions << node->child(i)->text(0);
    return captions;
}

} // namespace

// QTest runs each private slot as a test, with init before it and cleanup after it. FDb is the
// per-test database. FPrompter collects the shown message texts that the tests read back through
// Texts and LastText.
class TestEmponListFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup();

    void statusAndValueNodes_data();
    void statusAndValueNodes();
    void quickSearch_data();
    void quickSearch();
    void restrictedOperatorSeesOneDepartment();
    void recordLabel();
    void departedRowsColoured();
    void departureOnlyForPersonsWithoutDate();
    void unbuiltActionsSayNotFinished_data();
    void unbuiltActionsSayNotFinished();
    void shownGroupTakesItsPlace();
    void optionsStoreTheGroups();
    void advancedConditionsTakenOver();
    void labelsFollowTheBroadcast();

private:
    std::unique_ptr<TEmponListFrm> OpenWindow();
    void Find(TEmponListFrm& window, const QString& keyword);

    // Created in init and reset in cleanup, so no test sees another's rows.
    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

// The order matters here. The database comes first, then the caches that read from it (key values,
// departments, pick lists) are closed or reloaded. Only after that are the persons saved.
void TestEmponListFrm::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    // The key-value data set is closed before any setting is written, so those writes work against
    // a closed data set after the database is replaced.
    KeyValues().DataSet().Close();
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    // Operator "sa" with default rights, meaning no department restriction;
    // restrictedOperatorSeesOneDepartment narrows this.
    CurrentOperatorRight() = ROperatorRight();
    AddDepartment(1, QStringLiteral("01"), QStringLiteral("生产中心"));
    AddDepartment(2, QStringLiteral("0100"), QStringLiteral("一车间"));
    AddDepartment(3, QStringLiteral("02"), QStringLiteral("销售部"));
    Departments().Reload();
    PickLists().Reload(true);
    // The list value holds an empty line between its two entries.
    PickLists().SetList(1, QStringLiteral("本科\r\n\r\n大专"), true);
    // Of settings 17 to 24, only 17 and 20 are true. With this, the employed node opens with
    // exactly the department and education groups.
    for (int setting = 17; setting <= 24; ++setting)
        KeyValues().SetBool(setting, setting == 17 || setting == 20);

    // 张三 has a native place for the origin search. 王五 is on probation in the sub-department.
    // O'Brien carries an apostrophe. 赵六 leaves in ten days and so still counts as employed. 钱七
    // left five days ago.
    AddPerson(QStringLiteral("张三"), 1, QStringLiteral("本科"), QStringLiteral("浙江杭州"));
    const int wang = AddPerson(QStringLiteral("王五"), 2, QStringLiteral("大专"));
    StartTrial(wang);
    AddPerson(QStringLiteral("O'Brien"), 3, QStringLiteral("大专"));
    const int zhao = AddPerson(QStringLiteral("赵六"), 3, QStringLiteral("本科"));
    AddDeparture(1, zhao, QDate::currentDate().addDays(10));
    const int qian = AddPerson(QStringLiteral("钱七"), 2, QStringLiteral("本科"));
    AddDeparture(2, qian, QDate::currentDate().addDays(-5));
}

// The modal hook is cleared first, because hooks capture the finished test's locals by reference.
void TestEmponListFrm::cleanup()
{
    SetModalHook(nullptr);
    CurrentOperatorRight() = ROperatorRight();
    KeyValues().DataSet().Close();
    FDb.reset();
    FPrompter.Reset();
}

// With WA_DeleteOnClose off, a close cannot delete the window under the unique_ptr that owns it.
// StartUp is needed before the tree and list hold anything.
std::unique_ptr<TEmponListFrm> TestEmponListFrm::OpenWindow()
{
    auto window = std::make_unique<TEmponListFrm>(nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->StartUp();
    return window;
}

void TestEmponListFrm::Find(TEmponListFrm& window, const QString& keyword)
{
    Child<QLineEdit>(window, "edtKeyword1")->setText(keyword);
    Child<QPushButton>(window, "btnFind1")->click();
}

// Each row gives a caption path from the top of the tree and the names the list must show once
// that node is current.
void TestEmponListFrm::statusAndValueNodes_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("names");
    const QString employed = QStringLiteral("在职人员");
    QTest::newRow("employed, a future departure included")
        << QStringList{employed}
        << QStringList{QStringLiteral("张三"), QStringLiteral("王五"), QStringLiteral("O'Brien"),
                       QStringLiteral("赵六")};
    QTest::newRow("departed") << QStringList{QStringLiteral("离职人员")}
                              << QStringList{QStringLiteral("钱七")};
    QTest::newRow("on probation") << QStringList{QStringLiteral("试用人员")}
                                  << QStringList{QStringLiteral("王五")};
    // 钱七 also holds 本科 but has departed, so the value node under the employed node leaves her out.
    QTest::newRow("education value, employed only")
        << QStringList{employed, QStringLiteral("学历"), QStringLiteral("本科")}
        << QStringList{QStringLiteral("张三"), QStringLiteral("赵六")};
    QTest::newRow("department with the one below it")
        << QStringList{employed, QStringLiteral("所在部门"), QStringLiteral("生产中心")}
        << QStringList{QStringLiteral("张三"), QStringLiteral("王五")};
    // Selecting the group node itself leaves the list as the employed node filled it.
    QTest::newRow("group node keeps the list")
        << QStringList{employed, QStringLiteral("学历")}
        << QStringList{QStringLiteral("张三"), QStringLiteral("王五"), QStringLiteral("O'Brien"),
                       QStringLiteral("赵六")};
}

void TestEmponListFrm::statusAndValueNodes()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, names);
    auto window = OpenWindow();
    QTreeWidgetItem* node = NodeAt(*window->Tree(), path);
    QVERIFY(node);
    window->Tree()->setCurrentItem(node);
    QCOMPARE(ListedNames(window->List()), Sorted(names));
}

// The empty keyword lists all five people, the departed one included, so quick search is not
// limited to the employed.
void TestEmponListFrm::quickSearch_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("quote") << QStringLiteral("O'Brien") << QStringList{QStringLiteral("O'Brien")};
    QTest::newRow("CJK name") << QStringLiteral("六") << QStringList{QStringLiteral("赵六")};
    QTest::newRow("place of origin") << QStringLiteral("杭州") << QStringList{QStringLiteral("张三")};
    QTest::newRow("empty lists everybody")
        << QString()
        << QStringList{QStringLiteral("张三"), QStringLiteral("王五"), QStringLiteral("O'Brien"),
                       QStringLiteral("赵六"), QStringLiteral("钱七")};
}

void TestEmponListFrm::quickSearch()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, names);
    auto window = OpenWindow();
    Find(*window, keyword);
    QCOMPARE(ListedNames(window->List()), Sorted(names));
}

void TestEmponListFrm::restrictedOperatorSeesOneDepartment()
{
    // The right holds only department code "0100". The tree then offers only that department, and
    // the first list shows just 王五, since 钱七 there has departed. A search with an empty keyword
    // shows both, and 张三 from another department is never found.
    CurrentOperatorRight().EmpViewDepts = {{QStringLiteral("0100"), QStringLiteral("一车间")}};
    auto window = OpenWindow();
    QTreeWidgetItem* departments =
        NodeAt(*window->Tree(), {QStringLiteral("在职人员"), QStringLiteral("所在部门")});
    QCOMPARE(ChildCaptions(departments), QStringList{QStringLiteral("一车间")});
    QCOMPARE(ListedNames(window->List()), QStringList{QStringLiteral("王五")});
    Find(*window, QString());
    QCOMPARE(ListedNames(window->List()), Sorted({QStringLiteral("王五"), QStringLiteral("钱七")}));
    Find(*window, QStringLiteral("张三"));
    QCOMPARE(ListedNames(window->List()), QStringList());
}

// The label reads "position / count": 1 / 4 for the four employed at start, 4 / 4 after Last, and
// 0 / 0 when the search matches nothing.
void TestEmponListFrm::recordLabel()
{
    auto window = OpenWindow();
    auto* label = Child<QLabel>(*window, "lblRecord1");
    QCOMPARE(label->text(), QStringLiteral("1 / 4"));
    window->List().DataSet().Last();
    QCOMPARE(label->text(), QStringLiteral("4 / 4"));
    Find(*window, QStringLiteral("无此人"));
    QCOMPARE(label->text(), QStringLiteral("0 / 0"));
}

void TestEmponListFrm::departedRowsColoured()
{
    auto window = OpenWindow();
    // Clearing the tree selection and searching with an empty keyword brings all five people,
    // departed ones included, into the grid.
    window->Tree()->setCurrentItem(nullptr);
    Find(*window, QString());
    TDataSet& rows = window->List().DataSet();
    TGridView* view = window->Grid()->View();
    // Locate moves the data set to the name, and RecNo is 1-based, so row RecNo - 1 of the model
    // is the located record.
    const auto styleOf = [&](const QString& name) {
        rows.Locate(QStringLiteral("Name"), name);
        return view->Delegate()->CellStyle(view->model()->index(rows.RecNo() - 1, 0));
    };
    // A departure still ahead is red. One already past is blue with its own selected background.
    // An ordinary row sets no text colour, so the colour is invalid.
    QCOMPARE(styleOf(QStringLiteral("赵六")).TextColor, QColor(Qt::red));
    QCOMPARE(styleOf(QStringLiteral("钱七")).TextColor, QColor(Qt::blue));
    QCOMPARE(styleOf(QStringLiteral("钱七")).SelectedBackground, QColor(192, 220, 192));
    QVERIFY(!styleOf(QStringLiteral("张三")).TextColor.isValid());
}

// The departure action is enabled only for a person without a departure date: off for 赵六 and on
// for 张三. With no rows, both it and the open action are off.
void TestEmponListFrm::departureOnlyForPersonsWithoutDate()
{
    auto window = OpenWindow();
    auto* jout = Child<QAction>(*window, "JoutAction1");
    auto* open = Child<QAction>(*window, "OpenAction1");
    TDataSet& rows = window->List().DataSet();
    rows.Locate(QStringLiteral("Name"), QStringLiteral("赵六"));
    QVERIFY(!jout->isEnabled());
    QVERIFY(open->isEnabled());
    rows.Locate(QStringLiteral("Name"), QStringLiteral("张三"));
    QVERIFY(jout->isEnabled());
    Find(*window, QStringLiteral("无此人"));
    QVERIFY(!jout->isEnabled());
    QVERIFY(!open->isEnabled());
}

void TestEmponListFrm::unbuiltActionsSayNotFinished_data()
{
    QTest::addColumn<QString>("action");
    // The same not-finished message is expected from each of these eight actions.
    for (const char* name : {"PostmoveAction1", "VocationAction1", "RewardAction1", "TestAction1",
                             "TrainAction1", "JoutAction1", "PostmoveFindAction1", "VacationFindAction1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestEmponListFrm::unbuiltActionsSayNotFinished()
{
    QFETCH(QString, action);
    auto window = OpenWindow();
    // 张三 is located first because JoutAction1 is enabled only for a person without a departure
    // date.
    window->List().DataSet().Locate(QStringLiteral("Name"), QStringLiteral("张三"));
    Child<QAction>(*window, qPrintable(action))->trigger();
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n此功能尚未完成.\t")});
}

void TestEmponListFrm::shownGroupTakesItsPlace()
{
    auto window = OpenWindow();
    TTreeNode* employed = window->Tree()->EmployedNode();
    QCOMPARE(ChildCaptions(employed), QStringList({QStringLiteral("所在部门"), QStringLiteral("学历")}));
    // Hiding the department group and then showing the marriage group leaves education first.
    // Showing the department again puts it back in front, not at the end, so each group keeps a
    // fixed place.
    window->ToggleGroup(TEmpGroup::Dept);
    window->ToggleGroup(TEmpGroup::Marry);
    QCOMPARE(ChildCaptions(employed), QStringList({QStringLiteral("学历"), QStringLiteral("婚姻")}));
    window->ToggleGroup(TEmpGroup::Dept);
    QCOMPARE(ChildCaptions(employed),
             QStringList({QStringLiteral("所在部门"), QStringLiteral("学历"), QStringLiteral("婚姻")}));
    // Only "选项" stores the flags.
    QVERIFY(!KeyValues().GetBool(21));
    window->SaveGroupFlags();
    // The marriage group is the one stored under key 21, as optionsStoreTheGroups shows through
    // chkGroup5.
    QVERIFY(KeyValues().GetBool(21));
}

void TestEmponListFrm::optionsStoreTheGroups()
{
    auto window = OpenWindow();
    QStringList shown;
    // The hook first records which boxes open checked (the two groups init switched on), then
    // unchecks group 1, checks group 5 and accepts. Accepting both updates the tree and stores
    // keys 17 and 21, and the GroupAction1 check follows.
    SetModalHook([&](QDialog& dialog) {
        // Boxes are named chkGroup1 to chkGroupN, with N being EmpGroupCount.
        for (int box = 1; box <= EmpGroupCount; ++box) {
            auto* check = Child<QCheckBox>(dialog, qPrintable(QStringLiteral("chkGroup%1").arg(box)));
            if (check->isChecked())
                shown << check->text();
        }
        Child<QCheckBox>(dialog, "chkGroup1")->setChecked(false);
        Child<QCheckBox>(dialog, "chkGroup5")->setChecked(true);
        return int(QDialog::Accepted);
    });
    Child<QAction>(*window, "OptionAction1")->trigger();
    QCOMPARE(shown, QStringList({QStringLiteral("所在部门"), QStringLiteral("学历")}));
    QCOMPARE(ChildCaptions(window->Tree()->EmployedNode()),
             QStringList({QStringLiteral("学历"), QStringLiteral("婚姻")}));
    QVERIFY(!KeyValues().GetBool(17));
    QVERIFY(KeyValues().GetBool(21));
    QVERIFY(!Child<QAction>(*window, "GroupAction1")->isChecked());
}

// ApplyWhere replaces the list with the people matching the condition record and clears the tree
// selection. A match shows no message. An empty result shows the not-found prompt.
void TestEmponListFrm::advancedConditionsTakenOver()
{
    auto window = OpenWindow();
    TEmployeeWhere where;
    where.DiplomaFld->SetAsString(QStringLiteral("大专"));
    where.UpdateRecord();
    window->ApplyWhere(where);
    QCOMPARE(ListedNames(window->List()), Sorted({QStringLiteral("王五"), QStringLiteral("O'Brien")}));
    QVERIFY(!window->Tree()->currentItem());
    QVERIFY(FPrompter.Texts.isEmpty());
    where.NameFld->SetAsString(QStringLiteral("无此人"));
    where.UpdateRecord();
    window->ApplyWhere(where);
    QCOMPARE(ListedNames(window->List()), QStringList());
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n没有找到相关记录.\t\t")});
}

// After the label for key 125 is changed and WorkingData is reloaded, the broadcast alone must
// relabel the grid header of the Code column.
void TestEmponListFrm::labelsFollowTheBroadcast()
{
    auto window = OpenWindow();
    TDataSetModel* model = window->Grid()->Model();
    const int code = window->Grid()->FieldColumn(QStringLiteral("Code"));
    KeyValues().SetStr(125, QStringLiteral("工号"));
    WorkingData().Load();
    BroadcastMessage(LabelsChangedMessage);
    QCOMPARE(model->headerData(code, Qt::Horizontal).toString(), QStringLiteral("工号"));
}

QTEST_MAIN(TestEmponListFrm)
#include "tst_EmponListFrm.moc"
