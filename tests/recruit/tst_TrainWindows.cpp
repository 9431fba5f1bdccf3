/*
 * Drives the training windows end to end against a fresh schema database per test. Covered are the
 * employee list opening the training editor, the training list, the employee profile section, the
 * catalogue lists, the course editor and the course picker. Modal dialogs are answered in place by
 * the hook passed to SetModalHook. FPrompter collects each message text and hands out queued
 * answers, so a test reads back exactly what the user would have been told. cleanup clears the
 * hook, the database and the prompter so that no script carries into the next test.
 */
#include "Edit.h"
#include "EditorRights.h"
#include "EmpTrainFra.h"
#include "EmponEditFrm.h"
#include "EmponListFrm.h"
#include "EventEditorPages.h"
#include "RecruitWindows.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "TrainCourseEditFrm.h"
#include "TrainCourseListFrm.h"
#include "TrainCoursePickFrm.h"
#include "TrainEditFrm.h"
#include "TrainFixture.h"
#include "TrainListFrm.h"
#include "TrainOrganEditFrm.h"
#include "TrainOrganListFrm.h"
#include "WidgetPrompter.h"
#include "WindowSession.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>

using namespace EventFixture;
using namespace TrainFixture;
using TestWidgets::Click;
using TestWidgets::Shown;
using TestWidgets::Trigger;

class TestTrainWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        // The recruit windows are registered once for the whole run, before any test opens them.
        RegisterRecruitWindows();
    }
    void init();
    void cleanup()
    {
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void employeeListTrainsTheEmployee();
    void employeeListEditorChecksRights_data();
    void employeeListEditorChecksRights();
    void listAndProfileShowTheCourse();
    void usedCatalogueEntryStays_data();
    void usedCatalogueEntryStays();
    void courseEditorAddsAnOrganisation();
    void pickerAddsACourse();

private:
    TTrainEditFrm* OpenFromEmployeeList(TEmponListFrm& window);
    void PickCourse(TEventEditFrm& editor, int courseId);

    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FLi = 0;
    int FCourse = 0;
};

void TestTrainWindows::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    StartWindowSession();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"), Sales);
    FCourse = AddCourse(QStringLiteral("财务软件"), AddOrgan(QStringLiteral("青禾学院")));
}

// Starts the list, makes the second employee's row current and triggers the training command. It
// returns nullptr when that row is missing, so callers QVERIFY the result before using it.
TTrainEditFrm* TestTrainWindows::OpenFromEmployeeList(TEmponListFrm& window)
{
    window.StartUp();
    if (!window.List().DataSet().Locate(QStringLiteral("Id"), FLi))
        return nullptr;
    Trigger(window, "TrainAction1");
    return window.findChild<TTrainEditFrm*>();
}

// Scripts the course picker that the course field opens: the hook accepts only when the wanted
// course can be located, and rejects otherwise. The hook is cleared right after, so later dialogs
// in the test are not answered by it.
void TestTrainWindows::PickCourse(TEventEditFrm& editor, int courseId)
{
    SetModalHook([courseId](QDialog& dialog) {
        auto& picker = static_cast<TTrainCoursePickFrm&>(dialog);
        if (!picker.Courses().DataSet().Locate(QStringLiteral("CourseId"), courseId))
            return int(QDialog::Rejected);
        picker.accept();
        return picker.result();
    });
    Child<TEdit>(editor, "edtCourse1")->Pick();
    SetModalHook(nullptr);
}

void TestTrainWindows::employeeListTrainsTheEmployee()
{
    TEmponListFrm window;
    TTrainEditFrm* editor = OpenFromEmployeeList(window);
    QVERIFY(editor);
    QVERIFY(!OnViewPage(*editor));
    // The department shown is the second employee's, who was added with Sales in init.
    QCOMPARE(Shown(*editor, "edtTrnEmpdept1"), QStringLiteral("销售部"));
    Click(*editor, "OkBtn1");
    // Saving with no course is refused with a single message.
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n课程必须填写\t")});

    PickCourse(*editor, FCourse);
    QCOMPARE(Shown(*editor, "edtCourse1"), QStringLiteral("财务软件"));
    QCOMPARE(Shown(*editor, "edtTrnOrgan1"), QStringLiteral("青禾学院"));
    // After the pick, the organisation and hours shown are filled in from the picked course.
    QCOMPARE(Shown(*editor, "edtCrsHours1"), QStringLiteral("16"));
    Child<QDoubleSpinBox>(*editor, "edtTrnPoint1")->setValue(3.456);
    Click(*editor, "OkBtn1");
    // There is still only one message, so the second save raised none.
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY(!editor->isVisible());
    RTrain stored;
    QVERIFY(TTrainSet::LoadNeighbour(1, 0, stored));
    QCOMPARE(stored.TrnEmpid, FLi);
    QCOMPARE(stored.TrnEmpdept, QStringLiteral("销售部"));
    QCOMPARE(stored.TrnCourseId, FCourse);
    // The 3.456 typed into the spin box is stored as 3.46.
    QCOMPARE(stored.TrnPoint.toDouble(), 3.46);
}

void TestTrainWindows::employeeListEditorChecksRights_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("right");
    QTest::newRow("确定 needs 32") << "OkBtn1" << 32;
    QTest::newRow("删除 needs 31") << "DeleteAction1" << 31;
}

// The employee list opens the editor without callbacks; its own save and delete still ask for
// the kind's rights.
void TestTrainWindows::employeeListEditorChecksRights()
{
    QFETCH(QString, command);
    QFETCH(int, right);
    // The existing record gives the table one row to compare against at the end.
    AddTraining(FZhang, FCourse);
    TEmponListFrm window;
    TTrainEditFrm* editor = OpenFromEmployeeList(window);
    QVERIFY(editor);
    QVERIFY(!editor->OnPost && !editor->OnDrop);
    PickCourse(*editor, FCourse);
    // The only message expected is the refusal for the command's right: 32 for OK and 31 for
    // delete.
    ActWithoutRights(*editor, command, 1);
    QCOMPARE(FPrompter.Texts, QStringList{RightRefused(right)});
    // The row count is unchanged, so neither command reached the database.
    QCOMPARE(Rows(QStringLiteral("Trains")), 1);
}

void TestTrainWindows::listAndProfileShowTheCourse()
{
    AddTraining(FZhang, FCourse);
    AddTraining(FLi, FCourse);
    TTrainListFrm window;
    window.StartUp();
    QCOMPARE(window.windowTitle(), QStringLiteral("培训记录"));
    // Both records are listed before any condition is set.
    QCOMPARE(Keys(window.List()), QStringLiteral("1,2"));
    Child<QLineEdit>(window, "edtTrnOrgan1")->setText(QStringLiteral("青禾"));
    Child<QLineEdit>(window, "edtTrnEmpname1")->setText(QStringLiteral("李"));
    // Both conditions apply together: only the second employee's record matches both the
    // organisation part and the name part.
    Click(window, "btnQuery1");
    QCOMPARE(Keys(window.List()), QStringLiteral("2"));

    TEmponEditFrm profile;
    REmployees employees;
    QVERIFY(TEmployeeSet::LoadNeighbour(FZhang, 0, employees));
    profile.ShowEmployee(employees);
    profile.SelectSection(QStringLiteral("培训记录"));
    auto* frame = profile.findChild<TEmpTrainFra*>();
    QVERIFY(frame);
    // The profile's training section lists only the first employee's record, with the organisation
    // name joined in.
    QCOMPARE(Keys(frame->List()), QStringLiteral("1"));
    QCOMPARE(frame->List().DataSet().FieldByName(QStringLiteral("TrnOrgan")).AsString(),
             QStringLiteral("青禾学院"));
}

void TestTrainWindows::usedCatalogueEntryStays_data()
{
    QTest::addColumn<bool>("organisation");
    QTest::addColumn<QString>("message");
    QTest::newRow("an organisation with courses") << true << "\r\n该培训机构还有培训课程, 不能删除.\t";
    QTest::newRow("a course with training records") << false << "\r\n该课程还有培训记录, 不能删除.\t";
}

void TestTrainWindows::usedCatalogueEntryStays()
{
    QFETCH(bool, organisation);
    QFETCH(QString, message);
    AddTraining(FZhang, FCourse);
    std::unique_ptr<TCatalogListFrm> window;
    if (organisation)
        window = std::make_unique<TTrainOrganListFrm>();
    else
        window = std::make_unique<TTrainCourseListFrm>();
    // The unique_ptr owns the window, so the window must not also delete itself when it closes.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->StartUp();
    // The queued Ok answers the first prompt; the second text is the refusal that the data row
    // names.
    FPrompter.Answers << TPrompter::Ok;
    Trigger(*window, "DeleteAction1");
    QCOMPARE(FPrompter.Texts.size(), 2);
    QCOMPARE(FPrompter.Texts.last(), message);
    // Neither the catalogue entry nor the training record is removed.
    QCOMPARE(Rows(organisation ? QStringLiteral("TrainOrgans") : QStringLiteral("TrainCourses")), 1);
    QCOMPARE(Rows(QStringLiteral("Trains")), 1);
}

void TestTrainWindows::courseEditorAddsAnOrganisation()
{
    RTrainCourse saved;
    TTrainCourseEditFrm editor(TTrainCourseEditFrm::NewCourse(), [&saved](RTrainCourse& course) {
        saved = course;
        return true;
    });
    // The first accept, with the name still empty, is refused with a message and the dialog stays
    // open; the second accept, after a name is typed, goes through.
    SetModalHook([](QDialog& dialog) {
        auto& organ = static_cast<TTrainOrganEditFrm&>(dialog);
        organ.accept();
        Child<QLineEdit>(organ, "edtOrganization1")->setText(QStringLiteral("新机构"));
        organ.accept();
        return organ.result();
    });
    Click(editor, "btnNewOrgan1");
    SetModalHook(nullptr);
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n机构名称必须填写\t")});
    // The new organisation becomes the course editor's selection.
    QCOMPARE(Child<QComboBox>(editor, "cbxOrgan1")->currentText(), QStringLiteral("新机构"));
    editor.accept();
    QCOMPARE(FPrompter.Texts.last(), QStringLiteral("\r\n课程名称必须填写\t"));
    Child<QLineEdit>(editor, "edtCourseName1")->setText(QStringLiteral("新课程"));
    editor.accept();
    // init already stored one organisation, so the new one gets id 2. The hours were left empty
    // and stay null.
    QCOMPARE(saved.OrganId, 2);
    QCOMPARE(saved.OrganName, QStringLiteral("新机构"));
    QVERIFY(saved.CourseHours.isNull());
}

void TestTrainWindows::pickerAddsACourse()
{
    SetModalHook([](QDialog& dialog) {
        auto& course = static_cast<TTrainCourseEditFrm&>(dialog);
        Child<QLineEdit>(course, "edtCourseName1")->setText(QStringLiteral("新课程"));
        course.accept();
        return course.result();
    });
    RTrainCourse picked;
    // The picker opens with the fixture course, and the callback records whichever course the
    // picker returns.
    TTrainCoursePickFrm picker(FCourse, [&picked](const RTrainCourse& course) {
        picked = course;
        return true;
    });
    Click(picker, "btnNew1");
    SetModalHook(nullptr);
    // The course added through the New button joins the list, making two.
    QCOMPARE(picker.Courses().DataSet().RecordCount(), 2);
    picker.accept();
    // Accepting returns the new course, so it became the current row once it was added.
    QCOMPARE(picked.CourseName, QStringLiteral("新课程"));
    QCOMPARE(picker.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestTrainWindows)
#include "tst_TrainWindows.moc"
