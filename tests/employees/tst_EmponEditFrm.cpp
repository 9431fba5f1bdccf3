/*
 * Tests the employee profile editor window against a fresh schema database that each test builds
 * and drops. init fills departments, a pick list and the operator, then installs the editor on a
 * TEmployeeList. Tests drive the editor only through its named child widgets and actions. Modal
 * dialogs are answered by a hook set with SetModalHook or DriveModals, and message prompts by the
 * scripted prompter FPrompter, whose recorded Texts are compared exactly. Results are checked in
 * the window, in the list's data set and with direct SQL. Each _data method fills QTest rows that
 * its test reads back with QFETCH in column order.
 */
#include "DBGrid.h"
#include "DeptPickFrm.h"
#include "Edit.h"
#include "EmpSaryEditFrm.h"
#include "EmpimgSet.h"
#include "EmployeeGenerator.h"
#include "EmployeeList.h"
#include "EmponEditFrm.h"
#include "EmponListFrm.h"
#include "ImageDlgFrm.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OptionEditorFrm.h"
#include "PhotoSet.h"
#include "PickListSet.h"
#include "Rep.h"
#include "ReporterFrm.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WindowMessages.h"
#include "WorkingData.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace {

// Runs a statement on the shared Db() with optional named parameters and ignores any result, so it
// serves only for setup and for schema changes such as dropping a table.
void Exec(const QString& sql, const TDBParameters& params = {})
{
    Db().Execute(sql, params);
}

// Reads the first value of a query as an int. Tests use it with count(*) to check how many rows a
// save or delete left behind.
int Count(const QString& sql)
{
    return Db().ScalarValue(sql).toInt();
}

// A stored date: a timestamp on PostgreSQL, text on SQLite.
QDate StoredDate(const QString& sql, int empId)
{
    // The query must name an :EmpId parameter. A QDateTime result gives its date; any other value
    // is read as text and its first ten characters are parsed as ISO, so "2021-06-07 00:00:00"
    // gives 7 June 2021.
    const QVariant value = Db().ScalarValue(sql, {DBParam(QStringLiteral("EmpId"), empId)});
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// Returns the text of the QLabel whose buddy is the named control, or an empty string when no
// label is paired with it. This is how tests read the caption a field is shown under.
QString LabelOf(QWidget& window, const char* control)
{
    const QWidget* target = Child<QWidget>(window, control);
    // A linear scan over every label of the window; the first label whose buddy matches wins.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == target)
            return label->text();
    }
    return {};
}

// Saves a minimal employee directly through TEmployeeSet, without the editor, and returns the Id
// the save filled in. A failed save stops the whole run through qFatal, not just the current test.
// deptId defaults to department 1, which init creates.
int AddEmployee(const QString& name, const QString& code, int deptId = 1)
{
    REmployee e;
    e.Name = name;
    e.Code = code;
    e.DutyDeptId = deptId;
    if (!TEmployeeSet::SaveEmployee(e))
        qFatal("employee not saved");
    return e.Id;
}

// A valid number: region 110105, the birthday, and an odd sequence for a man.
QString IdNumber(const QDate& birthday, int sequence)
{
    // Callers get the 15-character form from the result with left(6) + mid(8, 9): the six leading
    // characters, then nine characters from index 8, giving 6 + 9 = 15 characters.
    return TEmployeeGenerator::IdCardNumber(QStringLiteral("110105"), birthday, sequence);
}

// Returns the first top-level TEmponEditFrm, or nullptr when none is open. When several exist the
// choice follows topLevelWidgets order, so tests that use it keep one editor open. cleanup calls
// it repeatedly to find editors to delete.
TEmponEditFrm* OpenEditor()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* editor = qobject_cast<TEmponEditFrm*>(widget))
            return editor;
    }
    return nullptr;
}

bool Gone(const QPointer<TEmponEditFrm>& editor)
{
    // Flushes pending deleteLater calls so that a window that closed with deferred deletion is
    // actually destroyed before the QPointer is read. Without the flush a closed window would
    // still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return editor.isNull();
}

// Runs the modal windows of a test: the department picker answers with the department of code
// ("" for "不选"), every other window goes to window.
void DriveModals(const QString& code, const TModalHook& window = {})
{
    // The lambda captures code and window by value, so the hook stays valid after DriveModals
    // returns. It stays installed until the next SetModalHook call; cleanup clears it.
    SetModalHook([code, window](QDialog& dialog) {
        auto* picker = dynamic_cast<TDeptPickFrm*>(&dialog);
        if (!picker)
            return window ? window(dialog) : int(QDialog::Rejected);
        if (code.isEmpty()) {
            picker->PickNone();
        } else {
            picker->SelectCode(code);
            picker->PickSelected();
        }
        // Returning the picker's own result lets the caller of exec see whether a pick was made or
        // the picker was cancelled.
        return picker->result();
    });
}

// Sets text on a named combo box, or otherwise on a line edit. The static_cast treats every
// non-combo control as a QLineEdit, so date edits are set with setDate instead.
void Type(TEmponEditFrm& editor, const char* control, const QString& text)
{
    QWidget* widget = Child<QWidget>(editor, control);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentText(text);
    else
        static_cast<QLineEdit*>(widget)->setText(text);
}

void Click(QWidget& window, const char* button)
{
    // QPushButton::click emits clicked synchronously, so the slot and any modal it opens have
    // finished when Click returns.
    Child<QPushButton>(window, button)->click();
}

void Trigger(QWidget& window, const char* action)
{
    // Triggering the action runs its handlers at once, as a menu or toolbar choice would, without
    // needing the window to be visible.
    Child<QAction>(window, action)->trigger();
}

QString Shown(TEmponEditFrm& editor, const char* field)
{
    // Reads the current text of a named QLineEdit. Tests call it on both view-panel and edit-panel
    // fields.
    return Child<QLineEdit>(editor, field)->text();
}

// A frame of a section as a later library supplies it: counts what it is handed.
class TTestSectionFra : public TProfileSectionFra
{
public:
    using TProfileSectionFra::TProfileSectionFra;
    // Counts each call in Shown and keeps the Id handed in. This tells a test whether a frame was
    // created, reused or refreshed, and which employee it was given.
    void SetEmployee(const REmployees& employees) override
    {
        ++Shown;
        EmpId = employees.Id;
    }
    // Both start at 0, so a frame that was never handed an employee reports Shown 0 and EmpId 0.
    int Shown = 0;
    int EmpId = 0;
};

} // namespace

// Each private slot is a test. QTest runs initTestCase once, then init and cleanup around every
// test and around every data row of a data-driven test.
class TestEmponEditFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        RegisterDepartmentPicker();
    }
    void init();
    void cleanup();

    void listWindowOpensProfiles();
    void newEmployeeWithPhotoImageAndHistories();
    void requiredFields_data();
    void requiredFields();
    void cancel_data();
    void cancel();
    void deleteShowsNeighbourOrCloses_data();
    void deleteShowsNeighbourOrCloses();
    void departmentClearedWithNone();
    void dutyDateSurvivesSave();
    void closePrompt_data();
    void closePrompt();
    void identityNumber_data();
    void identityNumber();
    void nameLongerThanColumnRefused();
    void broadcastsReachOpenEditor();
    void listRowFollowsSaves();
    void withoutListClassOperations();
    void hiringEnteredFromProfile();
    void failedPhotoSaveKeepsDialog();
    void optionsOpenProfilePages();
    void recordSections_data();
    void recordSections();
    void supplySectionsKeptOrShared();
    void unfinishedCommands_data();
    void unfinishedCommands();
    void printHandsSevenDataSets();

private:
    // The list's editor on the employee with the given Id.
    TEmponEditFrm* OpenOn(int empId);
    // Opens the list's editor in new-employee mode; the list is queried first, as OpenOn does.
    TEmponEditFrm* OpenNew();

    // FDb owns the per-test database, and FList the employee list the editor is installed on.
    // FPrompter supplies the queued Answers, FileNames and Inputs to prompts in order and records
    // every prompt text in Texts.
    std::unique_ptr<TSchemaTestDatabase> FDb;
    std::unique_ptr<TEmployeeList> FList;
    TScriptedPrompter FPrompter;
};

void TestEmponEditFrm::init()
{
    // The database is created first, so the KeyValues and WorkingData loads and the department
    // inserts that follow all run against it.
    FDb = std::make_unique<TSchemaTestDatabase>();
    KeyValues().Load();
    WorkingData().Load();
    Exec(QStringLiteral("insert into department(Id, Code, Name) values (1, '01', '财务部')"));
    Exec(QStringLiteral("insert into department(Id, Code, Name) values (2, '02', '销售部')"));
    // Reloaded after the inserts, so the picker and the displayed department names see departments
    // 1 and 2.
    Departments().Reload();
    PickLists().Reload(true);
    // Pick list 0 is given the single entry 汉族, which the tests select in cbxFolk1 and later
    // change in broadcastsReachOpenEditor.
    PickLists().SetList(0, QStringLiteral("汉族"), true);
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    FList = std::make_unique<TEmployeeList>();
    // Every test begins with an empty list on which the profile editor is installed; the second
    // argument is nullptr.
    InstallProfileEditor(*FList, nullptr);
}

void TestEmponEditFrm::cleanup()
{
    // The hook is removed first so that deleting windows cannot reach a handler that captured a
    // finished test's locals.
    SetModalHook(nullptr);
    // Each deletion removes the window from the top-level list, so the loop ends when OpenEditor
    // returns nullptr. This also catches editors made without the list.
    while (TEmponEditFrm* editor = OpenEditor())
        delete editor;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Every registered section factory is reset, and 证照资料 is reset separately, so a factory
    // installed by one test never reaches the next.
    for (const QString& section : TEmponEditFrm::Sections())
        TEmponEditFrm::SetSectionFactory(section, {});
    TEmponEditFrm::SetSectionFactory(QStringLiteral("证照资料"), {});
    // The list and the KeyValues data set are closed before the database they read is dropped.
    FList.reset();
    KeyValues().DataSet().Close();
    FDb.reset();
    // Clears the prompter so the next test starts with empty Texts and empty queues.
    FPrompter.Reset();
}

TEmponEditFrm* TestEmponEditFrm::OpenOn(int empId)
{
    // OpenWhere reads the list, Locate moves its current row to the employee, and Open shows the
    // editor on that row. An Id that is not listed stops the run.
    FList->OpenWhere();
    if (!FList->DataSet().Locate(QStringLiteral("Id"), empId))
        qFatal("employee not listed");
    FList->Open();
    return OpenEditor();
}

TEmponEditFrm* TestEmponEditFrm::OpenNew()
{
    FList->OpenWhere();
    FList->New();
    return OpenEditor();
}

void TestEmponEditFrm::listWindowOpensProfiles()
{
    AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    TEmponListFrm list(nullptr);
    // The window lives on the stack, so delete-on-close must be off; otherwise closing it would
    // delete a stack object.
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.StartUp();
    // Three openings in turn: the open action, a double-click on the grid and the new action. Each
    // adds an editor as a child of the list window, hence three editors. With one listed employee,
    // the first two show the same person.
    Trigger(list, "OpenAction1");
    emit list.Grid()->DblClick();
    Trigger(list, "NewAction1");
    const QList<TEmponEditFrm*> editors = list.findChildren<TEmponEditFrm*>();
    QCOMPARE(editors.size(), 3);
    QCOMPARE(editors[0]->windowTitle(), QStringLiteral("张三"));
    QCOMPARE(editors[1]->Employees().Id, editors[0]->Employees().Id);
    QVERIFY(editors[2]->Editing());
    QVERIFY(editors[2]->isVisible());

    // A person made in the profile joins the list's grid.
    Type(*editors[2], "edtName1", QStringLiteral("李四"));
    Type(*editors[2], "edtCode1", QStringLiteral("QH2"));
    Click(*editors[2], "btnSave1");
    // Two rows: 张三 and the 李四 just saved through the new-employee editor.
    QCOMPARE(list.List().DataSet().RecordCount(), 2);
}

void TestEmponEditFrm::newEmployeeWithPhotoImageAndHistories()
{
    TEmponEditFrm* editor = OpenNew();
    QVERIFY(editor);
    QVERIFY(editor->Editing());
    QCOMPARE(editor->windowTitle(), QStringLiteral("新职员"));
    QCOMPARE(Child<QLabel>(*editor, "lblEditTitle1")->text(), QStringLiteral("新建档案"));

    Type(*editor, "edtName1", QStringLiteral("林小雨"));
    Type(*editor, "edtCode1", QStringLiteral("QH100"));
    Type(*editor, "cbxSex1", QStringLiteral("女"));
    Type(*editor, "cbxFolk1", QStringLiteral("汉族"));
    Type(*editor, "cbxDutyName1", QStringLiteral("出纳"));
    Child<QDateEdit>(*editor, "edtJoindate1")->setDate(QDate(2023, 4, 3));
    // The picker answers with code 02, department 2 (销售部), which the view field and the stored
    // record must show after the save.
    DriveModals(QStringLiteral("02"));
    Child<TEdit>(*editor, "edtDept1")->Pick();
    Click(*editor, "btnSave1");

    QVERIFY(!editor->Editing());
    const int id = editor->Employees().Id;
    QVERIFY(id > 0);
    QCOMPARE(editor->windowTitle(), QStringLiteral("林小雨"));
    QCOMPARE(Shown(*editor, "txtDept1"), QStringLiteral("销售部"));
    // The list started empty, so one row shows the new employee joined it; its name is read from
    // the current row.
    QCOMPARE(FList->DataSet().RecordCount(), 1);
    QCOMPARE(FList->NameFld->AsString(), QStringLiteral("林小雨"));

    // The photo: a click on it opens the picture dialog, whose "确定" stores the picture at once.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    DriveModals(QString(), [&](QDialog& dialog) {
        static_cast<TImageDlgFrm&>(dialog).SetPicture(picture, QStringLiteral(".jpg"));
        Click(dialog, "OkBtn1");
        return dialog.result();
    });
    // A left click on the photo panel opens the picture dialog, which the hook above fills and
    // confirms.
    QTest::mouseClick(Child<QWidget>(*editor, "pnlPhoto1"), Qt::LeftButton);
    QCOMPARE(TPhotoSet::Load(id).size(), picture.size());

    // One scanned image.
    const QString file = FDb->HomeDir() + QStringLiteral("/scan.jpg");
    QVERIFY(picture.save(file));
    auto* tabs = Child<QTabWidget>(*editor, "PageControl1");
    tabs->setCurrentWidget(Child<QWidget>(*editor, "EmpImagesFra"));
    // actAdd1 takes the file name and then the subject from the prompter queues, in that order.
    // The subject is what the stored image row carries.
    FPrompter.FileNames << file;
    FPrompter.Inputs << QStringLiteral("身份证");
    Trigger(*editor, "actAdd1");
    const REmpimgs images = TEmpimgSet::LoadList(id);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images[0].Subject, QStringLiteral("身份证"));

    // One row in each history list, through its tab.
    struct THistory
    {
        const char* Frame;
        const char* Control;
        const char* Table;
        const char* Column;
    };
    for (const THistory& history : {THistory{"EmpRelationshipFra", "edtName1", "relationship", "Name"},
                                    THistory{"EmpWorkstoryFra", "edtCompany1", "workstory", "Company"},
                                    THistory{"EmpEducationFra", "edtSchool1", "education", "School"}}) {
        QWidget* frame = Child<QWidget>(*editor, history.Frame);
        tabs->setCurrentWidget(frame);
        // The hook captures history by reference. That is sound because the hook runs only during
        // the btnAdd1 click in the same loop pass.
        DriveModals(QString(), [&](QDialog& dialog) {
            Child<QLineEdit>(dialog, history.Control)->setText(QStringLiteral("第一行"));
            Click(dialog, "OkBtn1");
            return dialog.result();
        });
        Click(*frame, "btnAdd1");
        // The check query is built from the pair, e.g. relationship and Name give "select Name
        // from relationship where EmpId=:EmpId".
        QCOMPARE(Db().ScalarValue(QStringLiteral("select %1 from %2 where EmpId=:EmpId")
                                      .arg(QLatin1String(history.Column), QLatin1String(history.Table)),
                                  {DBParam(QStringLiteral("EmpId"), id)})
                     .toString(),
                 QStringLiteral("第一行"));
    }

    REmployees stored;
    // Offset 0 loads the given employee itself, together with the photo and images the checks
    // below read.
    QVERIFY(TEmployeeSet::LoadNeighbour(id, 0, stored));
    QCOMPARE(stored.Employee.Name, QStringLiteral("林小雨"));
    QCOMPARE(stored.Employee.Code, QStringLiteral("QH100"));
    QCOMPARE(stored.Employee.Sex, QStringLiteral("女"));
    QCOMPARE(stored.Employee.Folk, QStringLiteral("汉族"));
    QCOMPARE(stored.Employee.DutyName, QStringLiteral("出纳"));
    QCOMPARE(stored.Employee.DutyDeptName, QStringLiteral("销售部"));
    // Joindate is a QVariant, so only its date part is compared.
    QCOMPARE(stored.Employee.Joindate.toDateTime().date(), QDate(2023, 4, 3));
    QVERIFY(!stored.Photo.isNull());
    QCOMPARE(stored.Images.size(), 1);
}

void TestEmponEditFrm::requiredFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("codeLabel");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    // Messages begin with "\r\n" and end with a tab and are compared exactly. The blank-name row
    // shows that whitespace alone counts as no name.
    QTest::newRow("no name") << ""
                             << "QH1"
                             << ""
                             << "\r\n对不起,姓名必须填写.\t"
                             << "edtName1";
    QTest::newRow("blank name") << "  "
                                << "QH1"
                                << ""
                                << "\r\n对不起,姓名必须填写.\t"
                                << "edtName1";
    QTest::newRow("no code") << "张三"
                             << ""
                             << ""
                             << "\r\n对不起, 档案号必须填写.\t"
                             << "edtCode1";
    // With the caption renamed to 工号, the refusal names the field by the new caption.
    QTest::newRow("no code, renamed label") << "张三"
                                            << ""
                                            << "工号"
                                            << "\r\n对不起, 工号必须填写.\t"
                                            << "edtCode1";
}

void TestEmponEditFrm::requiredFields()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, codeLabel);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    // Key 125 is written and WorkingData reloaded before the editor opens, so the editor starts
    // with the renamed caption.
    if (!codeLabel.isEmpty()) {
        KeyValues().SetStr(125, codeLabel);
        WorkingData().Load();
    }
    TEmponEditFrm* editor = OpenNew();
    Type(*editor, "edtName1", name);
    Type(*editor, "edtCode1", code);
    Click(*editor, "btnSave1");
    // Exactly one prompt. The editor stays in editing with focus on the missing field, and nothing
    // reaches the employee table.
    QCOMPARE(FPrompter.Texts, QStringList{message});
    QVERIFY(editor->Editing());
    QCOMPARE(editor->focusWidget(), Child<QWidget>(*editor, qPrintable(focused)));
    QCOMPARE(Count(QStringLiteral("select count(*) from employee")), 0);
}

void TestEmponEditFrm::cancel_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("never saved: the window closes") << false;
    QTest::newRow("saved: the profile returns") << true;
}

void TestEmponEditFrm::cancel()
{
    QFETCH(bool, saved);
    QPointer<TEmponEditFrm> editor =
        saved ? OpenOn(AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"))) : OpenNew();
    // A saved employee opens in view mode and needs EditAction1; a new one opens already editing.
    if (saved)
        Trigger(*editor, "EditAction1");
    QVERIFY(editor->Editing());
    Type(*editor, "edtName1", QStringLiteral("改了的名字"));
    Click(*editor, "btnCancel1");
    // Cancel asks nothing even with a changed name. A never-saved window closes and is deleted,
    // while a saved one returns to the stored name in view mode.
    QVERIFY(FPrompter.Texts.isEmpty());
    QCOMPARE(Gone(editor), !saved);
    if (saved) {
        QVERIFY(!editor->Editing());
        QCOMPARE(editor->windowTitle(), QStringLiteral("张三"));
        QCOMPARE(Shown(*editor, "txtName1"), QStringLiteral("张三"));
    }
}

void TestEmponEditFrm::deleteShowsNeighbourOrCloses_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("shownAfter");
    // Deleting index 1 of three shows the next, 丙. Deleting the last, index 2, shows the previous,
    // 乙. Deleting the only employee closes the window.
    QTest::newRow("the next one") << QStringList{"甲", "乙", "丙"} << 1 << "丙";
    QTest::newRow("the last: the previous one") << QStringList{"甲", "乙", "丙"} << 2 << "乙";
    QTest::newRow("the only one: the window closes") << QStringList{"甲"} << 0 << "";
}

void TestEmponEditFrm::deleteShowsNeighbourOrCloses()
{
    QFETCH(QStringList, names);
    QFETCH(int, deleted);
    QFETCH(QString, shownAfter);
    QList<int> ids;
    for (const QString& name : names)
        ids << AddEmployee(name, QStringLiteral("QH") + name);
    QPointer<TEmponEditFrm> editor = OpenOn(ids[deleted]);
    // The queued Ok confirms the deletion question, whose text carries the deleted name.
    FPrompter.Answers << TPrompter::Ok;
    Trigger(*editor, "DeleteAction1");
    QCOMPARE(FPrompter.Texts.value(0),
             QStringLiteral("\r\n您确定要删除%1的所有信息吗?\t").arg(names[deleted]));
    // The table and the list each lose exactly one row, so the list follows the delete without a
    // new query.
    QCOMPARE(Count(QStringLiteral("select count(*) from employee")), int(names.size()) - 1);
    QCOMPARE(FList->DataSet().RecordCount(), int(names.size()) - 1);
    QCOMPARE(Gone(editor), shownAfter.isEmpty());
    if (!shownAfter.isEmpty())
        QCOMPARE(Shown(*editor, "txtName1"), shownAfter);
}

void TestEmponEditFrm::departmentClearedWithNone()
{
    // Placed in department 2, so the edit box starts with 销售部 before the picker clears it.
    const int id = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"), 2);
    TEmponEditFrm* editor = OpenOn(id);
    QCOMPARE(Shown(*editor, "txtDept1"), QStringLiteral("销售部"));
    Trigger(*editor, "EditAction1");
    QCOMPARE(Child<TEdit>(*editor, "edtDept1")->text(), QStringLiteral("销售部"));
    // An empty code makes the picker choose none, which must store NULL in empjoin.DutyDeptId and
    // blank both the view field and the list's department field.
    DriveModals(QString());
    Child<TEdit>(*editor, "edtDept1")->Pick();
    Click(*editor, "btnSave1");
    QVERIFY(!editor->Editing());
    QVERIFY(Db().ScalarValue(QStringLiteral("select DutyDeptId from empjoin where EmpId=:EmpId"),
                             {DBParam(QStringLiteral("EmpId"), id)})
                .isNull());
    QCOMPARE(Shown(*editor, "txtDept1"), QString());
    QVERIFY(FList->DeptIdFld->IsNull());
}

void TestEmponEditFrm::dutyDateSurvivesSave()
{
    // DutyDate is written directly, so the editor never set it. Saving a changed name must leave
    // the date as it was.
    const int id = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    // As a transfer stores it.
    Exec(QStringLiteral("update empjoin set DutyDate=:DutyDate where EmpId=:EmpId"),
         {DBParam(QStringLiteral("DutyDate"), QDateTime(QDate(2021, 6, 7), QTime(0, 0))),
          DBParam(QStringLiteral("EmpId"), id)});
    TEmponEditFrm* editor = OpenOn(id);
    Trigger(*editor, "EditAction1");
    Type(*editor, "edtName1", QStringLiteral("张三丰"));
    Click(*editor, "btnSave1");
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Name from employee where Id=:Id"),
                              {DBParam(QStringLiteral("Id"), id)})
                 .toString(),
             QStringLiteral("张三丰"));
    // StoredDate reads the date whichever form the backend returns.
    QCOMPARE(StoredDate(QStringLiteral("select DutyDate from empjoin where EmpId=:EmpId"), id),
             QDate(2021, 6, 7));
}

void TestEmponEditFrm::closePrompt_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedCode");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<bool>("stillEditing");
    // none means no prompt is expected and no answer is queued.
    const int none = 0;
    QTest::newRow("edit panel changed, Yes saves and stays")
        << true << "李四"
        << "QH1" << int(TPrompter::Yes) << false << "李四" << false;
    QTest::newRow("edit panel changed, No closes unsaved")
        << true << "李四"
        << "QH1" << int(TPrompter::No) << true << "张三" << false;
    QTest::newRow("edit panel changed, Cancel keeps editing")
        << true << "李四"
        << "QH1" << int(TPrompter::Cancel) << false << "张三" << true;
    // An empty code makes the Yes answer's save fail. The window stays in editing and the stored
    // name stays 张三; only the first prompt text is checked.
    QTest::newRow("edit panel changed, Yes fails and stays")
        << true << "李四"
        << "" << int(TPrompter::Yes) << false << "张三" << true;
    // The typed name and code equal the stored ones, so closing asks nothing.
    QTest::newRow("edit panel unchanged closes") << true << "张三"
                                                 << "QH1" << none << true << "张三" << false;
    QTest::newRow("view panel closes") << false << ""
                                       << "" << none << true << "张三" << false;
}

void TestEmponEditFrm::closePrompt()
{
    QFETCH(bool, editing);
    QFETCH(QString, typedName);
    QFETCH(QString, typedCode);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, storedName);
    QFETCH(bool, stillEditing);
    const int id = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    QPointer<TEmponEditFrm> editor = OpenOn(id);
    // Shown so that isVisible after a refused close reflects the editor's choice to stay open.
    editor->show();
    if (editing) {
        Trigger(*editor, "EditAction1");
        Type(*editor, "edtName1", typedName);
        Type(*editor, "edtCode1", typedCode);
        // The question does not depend on where the focus is.
        Child<QWidget>(*editor, "ToolBar1")->setFocus();
    }
    if (answer)
        FPrompter.Answers << TPrompter::Button(answer);
    // close sends a close event that the editor may ignore. It does so for a Cancel answer or a
    // failed save.
    editor->close();
    if (answer)
        QCOMPARE(FPrompter.Texts.value(0),
                 QStringLiteral("\r职员%1信息已修改, 是否保存?\t\t").arg(typedName));
    else
        QVERIFY(FPrompter.Texts.isEmpty());
    QCOMPARE(Gone(editor), closed);
    if (!closed) {
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->Editing(), stillEditing);
        if (stillEditing)
            QCOMPARE(Shown(*editor, "edtName1"), typedName);
    }
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Name from employee where Id=:Id"),
                              {DBParam(QStringLiteral("Id"), id)})
                 .toString(),
             storedName);
}

void TestEmponEditFrm::identityNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("storedNumber");
    QTest::addColumn<QDate>("storedBirthday");
    QTest::addColumn<QString>("storedSex");

    const QDate born(1990, 5, 17);
    const QString man = IdNumber(born, 123);
    QString badCheck = man;
    // The last character is switched between '0' and '1', so it always differs from the correct
    // check character.
    badCheck[17] = badCheck[17] == u'0' ? u'1' : u'0';
    const QString first17 = QStringLiteral("11010519900231123");
    // The check character is computed for these 17 characters, so only the date part can be at
    // fault.
    const QString noSuchDay = first17 + TEmployeeGenerator::IdCardCheckDigit(first17);
    const QString refused = QStringLiteral(", 请检查后重新输入.\t");
    const QString stillSave = QStringLiteral(", 是否仍然保存?\t");
    const QList<int> yes{TPrompter::Yes};
    const QList<int> no{TPrompter::No};
    const QDate none;

    QTest::newRow("bad check digit") << badCheck << none << "" << QList<int>()
                                     << QStringList{"\r\n身份证号码的校验位不正确" + refused} << "" << none
                                     << "";
    QTest::newRow("impossible date") << noSuchDay << none << "" << QList<int>()
                                     << QStringList{"\r\n身份证号码中的出生日期不正确" + refused} << ""
                                     << none << "";
    QTest::newRow("wrong length") << "1101051990" << none << "" << QList<int>()
                                  << QStringList{"\r\n身份证号码的长度应为18位或15位" + refused} << "" << none
                                  << "";
    // A lower-case number with a trailing space is stored as man. Birthday and sex are filled from
    // the number when none were given.
    QTest::newRow("birthday and sex from the number")
        << man.toLower() + u' ' << none << "" << QList<int>() << QStringList() << man << born << "男";
    // A 15-character number, built as left(6) + mid(8, 9), is stored in its 18-character form.
    QTest::newRow("15 digits shown as 18") << man.left(6) + man.mid(8, 9) << born << "男" << QList<int>()
                                           << QStringList() << man << born << "男";
    QTest::newRow("other birthday, kept")
        << man << QDate(1991, 5, 17) << "男" << yes << QStringList{"\r\n身份证号码与出生日期不符" + stillSave}
        << man << QDate(1991, 5, 17) << "男";
    QTest::newRow("other sex, back to the field")
        << man << born << "女" << no << QStringList{"\r\n身份证号码与性别不符" + stillSave} << "" << none
        << "";
    // The holder's number is stored in the 15-character form, yet the typed 18-character number is
    // still found as taken.
    QTest::newRow("held by another, kept")
        << man << born << "男" << yes << QStringList{"\r\n身份证号码已被 QH009 王芳 使用" + stillSave} << man
        << born << "男";
    QTest::newRow("held by another, back to the field")
        << man << born << "男" << no << QStringList{"\r\n身份证号码已被 QH009 王芳 使用" + stillSave} << ""
        << none << "";
}

void TestEmponEditFrm::identityNumber()
{
    QFETCH(QString, typed);
    QFETCH(QDate, birthday);
    QFETCH(QString, sex);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, texts);
    QFETCH(QString, storedNumber);
    QFETCH(QDate, storedBirthday);
    QFETCH(QString, storedSex);
    // Only the rows named "held by another" create the holder, whose code QH009 and name 王芳 appear
    // in the expected prompt.
    if (QString(QTest::currentDataTag()).startsWith(QStringLiteral("held by another"))) {
        const int holder = AddEmployee(QStringLiteral("王芳"), QStringLiteral("QH009"));
        // Stored in the old form, as an older record may hold it.
        const QString number = IdNumber(QDate(1990, 5, 17), 123);
        Exec(QStringLiteral("update employee set IdCode=:IdCode where Id=:Id"),
             {DBParam(QStringLiteral("IdCode"), number.left(6) + number.mid(8, 9)),
              DBParam(QStringLiteral("Id"), holder)});
    }
    const int before = Count(QStringLiteral("select count(*) from employee"));
    TEmponEditFrm* editor = OpenNew();
    Type(*editor, "edtName1", QStringLiteral("测试"));
    Type(*editor, "edtCode1", QStringLiteral("QH1"));
    Type(*editor, "edtIdCode1", typed);
    Type(*editor, "cbxSex1", sex);
    // An invalid QDate in the row means the birthday field is left untouched.
    if (birthday.isValid())
        Child<QDateEdit>(*editor, "edtBirthday1")->setDate(birthday);
    // Answers are queued in order; each question the save asks takes the next one.
    for (int answer : answers)
        FPrompter.Answers << TPrompter::Button(answer);
    Click(*editor, "btnSave1");
    QCOMPARE(FPrompter.Texts, texts);
    // An empty storedNumber marks rows where the save is refused. The editor stays in editing,
    // focus returns to the number field, and the row count is unchanged.
    if (storedNumber.isEmpty()) {
        QVERIFY(editor->Editing());
        QCOMPARE(editor->focusWidget(), Child<QWidget>(*editor, "edtIdCode1"));
        QCOMPARE(Count(QStringLiteral("select count(*) from employee")), before);
        return;
    }
    QVERIFY(!editor->Editing());
    REmployee stored;
    QVERIFY(TEmployeeSet::LoadEmployee(editor->Employees().Id, stored));
    QCOMPARE(stored.IdCode, storedNumber);
    QCOMPARE(stored.Birthday.toDateTime().date(), storedBirthday);
    QCOMPARE(stored.Sex, storedSex);
}

void TestEmponEditFrm::nameLongerThanColumnRefused()
{
    TEmponEditFrm* editor = OpenNew();
    auto* name = Child<QLineEdit>(*editor, "edtName1");
    // The name box limits input to 30 characters, so the limit is raised to 100 to get 31
    // characters past it.
    QCOMPARE(name->maxLength(), 30);
    // Past the box's own limit, as a paste into an older layout could bring it.
    name->setMaxLength(100);
    const QString tooLong(31, u'名');
    name->setText(tooLong);
    Type(*editor, "edtCode1", QStringLiteral("QH1"));
    Click(*editor, "btnSave1");
    // Two prompts in order: the length refusal, then the general save failure. Both tables staying
    // empty shows that no partial record was written.
    QCOMPARE(FPrompter.Texts.size(), 2);
    QVERIFY2(FPrompter.Texts[0].contains(QStringLiteral("最多只能有 30 个字, 现在有 31 个字")),
             qPrintable(FPrompter.Texts[0]));
    QCOMPARE(FPrompter.Texts[1], QStringLiteral("\r\n对不起, 保存不成功! 记录不存在或编号重复等原因."));
    QVERIFY(editor->Editing());
    QCOMPARE(name->text(), tooLong);
    QCOMPARE(Count(QStringLiteral("select count(*) from employee")), 0);
    QCOMPARE(Count(QStringLiteral("select count(*) from empjoin")), 0);
}

void TestEmponEditFrm::broadcastsReachOpenEditor()
{
    TEmponEditFrm* editor = OpenOn(AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1")));
    QCOMPARE(LabelOf(*editor, "txtCode1"), QStringLiteral("档案号"));
    QCOMPARE(LabelOf(*editor, "txtS11"), QStringLiteral("字符1"));
    KeyValues().SetStr(125, QStringLiteral("工号"));
    KeyValues().SetStr(127, QStringLiteral("党派"));
    KeyValues().SetStr(101, QStringLiteral("爱好"));
    WorkingData().Load();
    // After the keys change and WorkingData reloads, the broadcast updates the captions of the
    // view and edit panels alike. S2 keeps 字符2 because its key was not set.
    BroadcastMessage(LabelsChangedMessage);
    QCOMPARE(LabelOf(*editor, "txtCode1"), QStringLiteral("工号"));
    QCOMPARE(LabelOf(*editor, "edtCode1"), QStringLiteral("工号"));
    QCOMPARE(LabelOf(*editor, "txtParty1"), QStringLiteral("党派"));
    QCOMPARE(LabelOf(*editor, "cbxParty1"), QStringLiteral("党派"));
    QCOMPARE(LabelOf(*editor, "txtS11"), QStringLiteral("爱好"));
    QCOMPARE(LabelOf(*editor, "txtS21"), QStringLiteral("字符2"));

    Trigger(*editor, "EditAction1");
    auto* folk = Child<QComboBox>(*editor, "cbxFolk1");
    folk->setCurrentText(QStringLiteral("壮族"));
    // Reloading the pick list refills the combo to its two entries while the typed value 壮族, which
    // is not among them, is kept.
    PickLists().SetList(0, QStringLiteral("汉族\r\n回族"), true);
    BroadcastMessage(PickListsChangedMessage);
    QCOMPARE(folk->count(), 2);
    QCOMPARE(folk->itemText(1), QStringLiteral("回族"));
    QCOMPARE(folk->currentText(), QStringLiteral("壮族"));
}

void TestEmponEditFrm::listRowFollowsSaves()
{
    const int id = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    TEmponEditFrm* editor = OpenOn(id);
    // Stored after the list was read: a new query would list it.
    AddEmployee(QStringLiteral("后来的"), QStringLiteral("QH2"));

    Trigger(*editor, "EditAction1");
    Type(*editor, "edtName1", QStringLiteral("张三丰"));
    Click(*editor, "btnSave1");

    editor->SelectSection(QStringLiteral("薪资情况"));
    DriveModals(QString(), [](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtBankId1")->setText(QStringLiteral("6222-88"));
        Click(dialog, "OkBtn1");
        return dialog.result();
    });
    // The wage dialog's bank number reaches both the view field and the list's current row.
    Click(*editor, "btnEditWage1");
    QCOMPARE(Shown(*editor, "txtBankId1"), QStringLiteral("6222-88"));

    QCOMPARE(FList->DataSet().RecordCount(), 1);
    QVERIFY(FList->DataSet().Locate(QStringLiteral("Id"), id));
    QCOMPARE(FList->NameFld->AsString(), QStringLiteral("张三丰"));
    QCOMPARE(FList->BankIdFld->AsString(), QStringLiteral("6222-88"));
}

void TestEmponEditFrm::withoutListClassOperations()
{
    const int first = AddEmployee(QStringLiteral("甲"), QStringLiteral("QH1"));
    const int second = AddEmployee(QStringLiteral("乙"), QStringLiteral("QH2"));
    REmployees shown;
    QVERIFY(TEmployeeSet::LoadNeighbour(first, 0, shown));
    // An editor made without a list moves and deletes through TEmployeeSet alone. It has no
    // parent, so cleanup's loop deletes it.
    auto* editor = new TEmponEditFrm(nullptr);
    editor->ShowEmployee(shown);
    Trigger(*editor, "NextAction1");
    QCOMPARE(editor->Employees().Id, second);
    // On the last employee the next action stays where it is.
    Trigger(*editor, "NextAction1");
    QCOMPARE(editor->Employees().Id, second);
    Trigger(*editor, "PriorAction1");
    QCOMPARE(editor->Employees().Id, first);

    Trigger(*editor, "EditAction1");
    Type(*editor, "edtName1", QStringLiteral("甲一"));
    Click(*editor, "btnSave1");
    QCOMPARE(Shown(*editor, "txtName1"), QStringLiteral("甲一"));

    FPrompter.Answers << TPrompter::Ok;
    // After deleting the first employee the editor shows the remaining second.
    Trigger(*editor, "DeleteAction1");
    QCOMPARE(editor->Employees().Id, second);
    QCOMPARE(Count(QStringLiteral("select count(*) from employee")), 1);
}

void TestEmponEditFrm::hiringEnteredFromProfile()
{
    const int id = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    TEmponEditFrm* editor = OpenOn(id);
    editor->SelectSection(QStringLiteral("入职信息"));
    // The code 02 answers the department picker opened from inside the hiring dialog; the dialog
    // itself goes to the lambda.
    DriveModals(QStringLiteral("02"), [](QDialog& dialog) {
        Child<QDateEdit>(dialog, "edtJoinDate1")->setDate(QDate(2024, 3, 1));
        Child<QComboBox>(dialog, "cbxEmployType1")->setCurrentText(QStringLiteral("正式工"));
        Child<QComboBox>(dialog, "cbxJoinDuty1")->setCurrentText(QStringLiteral("销售代表"));
        Child<QComboBox>(dialog, "cbxComeFrom1")->setCurrentText(QStringLiteral("校园招聘"));
        Child<TEdit>(dialog, "edtJoinDept1")->Pick();
        Click(dialog, "OkBtn1");
        return dialog.result();
    });
    Click(*editor, "btnJoinNew1");
    // Exactly one prompt, the success message naming the employee.
    QCOMPARE(FPrompter.Texts, QStringList{"\r\n操作成功, 张三的入职信息已保存.\t"});
    // The page shows the hiring now, and the profile and the list row took it over.
    QCOMPARE(Shown(*editor, "txtJoinDept1"), QStringLiteral("销售部"));
    QCOMPARE(Shown(*editor, "txtEmployType1"), QStringLiteral("正式工"));
    QCOMPARE(editor->Employees().Employee.ComeFrom, QStringLiteral("校园招聘"));
    QCOMPARE(editor->Employees().Employee.Joindate.toDate(), QDate(2024, 3, 1));
    QVERIFY(FList->DataSet().Locate(QStringLiteral("Id"), id));
    QCOMPARE(FList->EmployTypeFld->AsString(), QStringLiteral("正式工"));
}

void TestEmponEditFrm::failedPhotoSaveKeepsDialog()
{
    TEmponEditFrm* editor = OpenOn(AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1")));
    // Dropping the photo table makes storing a picture fail.
    Exec(QStringLiteral("drop table photo"));
    bool openAfterFailure = false;
    DriveModals(QString(), [&](QDialog& dialog) {
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::green);
        static_cast<TImageDlgFrm&>(dialog).SetPicture(picture, QStringLiteral(".jpg"));
        dialog.show();
        Click(dialog, "OkBtn1");
        // Recorded right after OK: the dialog must still be visible and not accepted, so the user
        // can retry. Cancel then ends the dialog's exec.
        openAfterFailure = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        Click(dialog, "CancelBtn1");
        return dialog.result();
    });
    editor->EditPhoto();
    QVERIFY(openAfterFailure);
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n没有成功保存图片信息.\t"));
    // The failed save leaves the profile without a photo; the last prompt reports it.
    QVERIFY(editor->Employees().Photo.isNull());
}

void TestEmponEditFrm::optionsOpenProfilePages()
{
    TEmponEditFrm* editor = OpenOn(AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1")));
    QStringList tabs;
    SetModalHook([&](QDialog& dialog) {
        // The hook records the option dialog's tab captions and rejects it, so no option changes
        // are made.
        QTabWidget* pages = dynamic_cast<TOptionEditorFrm&>(dialog).PageControl1();
        for (int i = 0; i < pages->count(); ++i)
            tabs << pages->tabText(i);
        return int(QDialog::Rejected);
    });
    Trigger(*editor, "OptionAction1");
    QCOMPARE(tabs, QStringList({"下拉选项", "标签定义"}));
}

void TestEmponEditFrm::recordSections_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("noData");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // setup holds SQL statements separated by ';'. An empty noData means the page shows a record,
    // and field must then show value.
    QTest::newRow("hiring, none") << "入职信息"
                                  << ""
                                  << "pgJoin1"
                                  << "没有 张三 的相关入职信息."
                                  << ""
                                  << "";
    QTest::newRow("hiring")
        << "入职信息"
        << "update empjoin set JoinDate=:Day, JoinDuty='会计', JoinDeptId=2 where EmpId=:Id"
        << "pgJoin1"
        << ""
        << "txtJoinDept1"
        << "销售部";
    // Setting only the confirmation date on the probation row still counts as no probation data.
    QTest::newRow("probation row with only the confirmation date")
        << "试用记录"
        << "update emptrials set TestDate=:Day where EmpId=:Id"
        << "pgTrial1"
        << "没有 张三 的相关试用信息."
        << ""
        << "";
    QTest::newRow("probation") << "试用记录"
                               << "update emptrials set TryJob='出纳' where EmpId=:Id"
                               << "pgTrial1"
                               << ""
                               << "txtTryJob1"
                               << "出纳";
    QTest::newRow("departure, none") << "离职记录"
                                     << ""
                                     << "pgDeparture1"
                                     << "没有 张三 的相关离职信息."
                                     << ""
                                     << "";
    QTest::newRow("departure") << "离职记录"
                               << "insert into empjout(Id, EmpId, Distype) values (1, :Id, '辞职');"
                                  "update employee set JoutId=1 where Id=:Id"
                               << "pgDeparture1"
                               << ""
                               << "txtDistype1"
                               << "辞职";
    QTest::newRow("interview, none") << "面试信息"
                                     << ""
                                     << "pgInterview1"
                                     << "没有 张三 的相关面试信息.\t\t"
                                     << ""
                                     << "";
}

// Each setup statement gets only the :Id and :Day parameters its text names.
void TestEmponEditFrm::recordSections()
{
    QFETCH(QString, section);
    QFETCH(QString, setup);
    QFETCH(QString, page);
    QFETCH(QString, noData);
    QFETCH(QString, field);
    QFETCH(QString, value);
    const int id = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    for (const QString& sql : setup.split(u';', Qt::SkipEmptyParts)) {
        TDBParameters params;
        if (sql.contains(QStringLiteral(":Id")))
            params << DBParam(QStringLiteral("Id"), id);
        if (sql.contains(QStringLiteral(":Day")))
            params << DBParam(QStringLiteral("Day"), QDateTime(QDate(2022, 3, 1), QTime(0, 0)));
        Exec(sql, params);
    }
    TEmponEditFrm* editor = OpenOn(id);
    editor->SelectSection(section);
    auto* stack = Child<QStackedWidget>(*editor, qPrintable(page));
    QCOMPARE(Child<QStackedWidget>(*editor, "pgSections1")->currentWidget(), stack);
    // The section name is cut out of the page name, e.g. "pgJoin1" has size 7, mid(2, 4) gives
    // "Join", and the label looked up is "lblJoinNoData1".
    const QString name = page.mid(2, page.size() - 3);
    auto* label = Child<QLabel>(*editor, qPrintable(QStringLiteral("lbl%1NoData1").arg(name)));
    if (!noData.isEmpty()) {
        // With no data the stack shows the page holding the no-data label; otherwise another page
        // is current and the field shows the value.
        QCOMPARE(stack->currentWidget(), label->parentWidget());
        QCOMPARE(label->text(), noData);
    } else {
        QVERIFY(stack->currentWidget() != label->parentWidget());
        QCOMPARE(Shown(*editor, qPrintable(field)), value);
    }
}

void TestEmponEditFrm::supplySectionsKeptOrShared()
{
    QList<QPointer<TTestSectionFra>> made;
    for (const char* section : {"合同管理", "培训记录", "考核情况"}) {
        // Each factory appends the frame it makes to made, so the list's size counts the frames
        // created.
        TEmponEditFrm::SetSectionFactory(QString::fromUtf8(section), [&made](QWidget* parent) {
            auto* frame = new TTestSectionFra(parent);
            made << frame;
            return frame;
        });
    }
    const int id = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    TEmponEditFrm* editor = OpenOn(id);
    // No frame is made when the editor opens; a frame is made only when its section is selected.
    QVERIFY(made.isEmpty());

    editor->SelectSection(QStringLiteral("合同管理"));
    QCOMPARE(made.size(), 1);
    QPointer<TTestSectionFra> contracts = made[0];
    QCOMPARE(contracts->EmpId, id);
    // Each new frame is given the current employee. Selecting the assessment section destroys the
    // training frame, while the contract frame stays alive.
    editor->SelectSection(QStringLiteral("培训记录"));
    QPointer<TTestSectionFra> training = made.value(1);
    QVERIFY(training);
    editor->SelectSection(QStringLiteral("考核情况"));
    QVERIFY(training.isNull());
    QCOMPARE(made.size(), 3);
    QCOMPARE(made[2]->EmpId, id);

    // Without a factory the shared place says so, and the frame before it went.
    editor->SelectSection(QStringLiteral("休假记录"));
    QVERIFY(made[2].isNull());
    auto* shared = Child<QStackedWidget>(*editor, "pgSections1")->currentWidget();
    QVERIFY(shared->findChild<QLabel*>(QStringLiteral("lblNotFinished1"))->isVisibleTo(shared));
    QCOMPARE(shared->findChild<QLabel*>(QStringLiteral("lblNotFinished1"))->text(),
             QStringLiteral("此功能尚未完成."));

    // The contract frame stays, and follows a refresh while it is shown.
    editor->SelectSection(QStringLiteral("合同管理"));
    // Returning to the contracts section makes no new frame. The refresh action hands the kept
    // frame the employee once more.
    QCOMPARE(made.size(), 3);
    QVERIFY(contracts);
    const int shown = contracts->Shown;
    Trigger(*editor, "RefreshAction1");
    QCOMPARE(contracts->Shown, shown + 1);
}

void TestEmponEditFrm::unfinishedCommands_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("text");
    // Every row but the second expects this text. The second has rights ",9," without 51 and
    // expects the refusal that cites right 51.
    const QString notFinished = QStringLiteral("\r\n此功能尚未完成.\t");
    QTest::newRow("payroll details") << "薪资情况"
                                     << "btnWageDetail1"
                                     << ",51," << notFinished;
    QTest::newRow("payroll details without right 51")
        << "薪资情况"
        << "btnWageDetail1"
        << ",9,"
        << "\r\n对不起,您没有该功能的操作权限,请与管理员联系(51).\t";
    QTest::newRow("interview") << "面试信息"
                               << "btnInterviewNew1"
                               << ",9," << notFinished;
    QTest::newRow("probation") << "试用记录"
                               << "btnTrialNew1"
                               << ",9," << notFinished;
    QTest::newRow("departure") << "离职记录"
                               << "btnDepartureNew1"
                               << ",9," << notFinished;
}

void TestEmponEditFrm::unfinishedCommands()
{
    QFETCH(QString, section);
    QFETCH(QString, button);
    QFETCH(QString, rights);
    QFETCH(QString, text);
    TEmponEditFrm* editor = OpenOn(AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1")));
    // LoginId and Rights are replaced after the editor opened and before the button is clicked, so
    // the check reads them at click time.
    CurrentOperator().LoginId = QStringLiteral("clerk");
    CurrentOperator().Rights = rights;
    editor->SelectSection(section);
    Click(*editor, qPrintable(button));
    QCOMPARE(FPrompter.Texts, QStringList{text});
}

void TestEmponEditFrm::printHandsSevenDataSets()
{
    const int id = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    // The second employee's certificate must not be counted, which shows every data set is
    // filtered to the printed employee.
    const int other = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"));
    Exec(QStringLiteral("insert into certificates(Id, EmpId, CertCode) values (1, :Id, 'C-1')"),
         {DBParam(QStringLiteral("Id"), id)});
    Exec(QStringLiteral("insert into certificates(Id, EmpId, CertCode) values (2, :Id, 'C-2')"),
         {DBParam(QStringLiteral("Id"), other)});
    Exec(QStringLiteral("insert into rewards(Id, EmpId, Title) values (1, :Id, '嘉奖')"),
         {DBParam(QStringLiteral("Id"), id)});
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(TPhotoSet::Save(id, picture));
    TEmponEditFrm* editor = OpenOn(id);

    int group = 0;
    QStringList names;
    QList<int> rows;
    // The hook reads the report group and each data set's name and row count from the reporter
    // dialog, then rejects it so nothing is printed.
    SetModalHook([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<TReporterFrm&>(dialog);
        group = chooser.GroupId();
        for (const auto& [name, dataSet] : chooser.Reper()->Sources().DataSets) {
            names << name;
            rows << dataSet->RecordCount();
        }
        return int(QDialog::Rejected);
    });
    Trigger(*editor, "PrintAction1");
    QCOMPARE(group, 14);
    QCOMPARE(names, QStringList({"d0", "d1", "d2", "d3", "d4", "d5", "d6"}));
    // The employee, his photo, images, certificates, training, rewards, assessments.
    QCOMPARE(rows, QList<int>({1, 1, 0, 1, 0, 1, 0}));
}

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestEmponEditFrm)
#include "tst_EmponEditFrm.moc"
