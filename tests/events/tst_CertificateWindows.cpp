/*
 * Drives the certificate windows through their widgets: the library list and its state links, the
 * modal editor's required fields, editing an existing certificate, the picture dialog, the
 * reminder window, printing, and the certificate tab of an employee profile. Each test gets a
 * fresh database, a 30-day reminder setting and two employees. Widgets are found by their object
 * names, and modal dialogs are answered through SetModalHook, which cleanup resets so a hook
 * cannot reach the next test. Dates are taken relative to QDate::currentDate, since the windows
 * are given no date to use.
 */
#include "CertificateEditFrm.h"
#include "CertificateFixture.h"
#include "CertificateListFrm.h"
#include "EmpCertificateFra.h"
#include "EmponEditFrm.h"
#include "EventEditorPages.h"
#include "EventWindows.h"
#include "ImageDlgFrm.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WindowSession.h"
#include "qxDateTimePicker.h"
#include "qxLabel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace EventFixture;
using namespace CertificateFixture;
using TestWidgets::Click;
using TestWidgets::Shown;

namespace {

// Joins the texts of the four state link labels with spaces, so a single comparison can check the
// counts they show.
QString LinkTexts(QWidget& window)
{
    QStringList texts;
    for (const char* name : {"lblDue1", "lblExpired1", "lblThisWeek1", "lblNextWeek1"})
        texts << Child<TqxLabel>(window, name)->text();
    return texts.join(u' ');
}

} // namespace

class TestCertificateWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        // Registers the event windows once for the whole run, before any test opens one.
        RegisterEventWindows();
    }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        StartWindowSession();
        KeyValues().SetInt(TCertificateKind::ReminderDaysSetting, 30);
        AddDepartments();
        FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
        FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"));
    }
    void cleanup()
    {
        // Clearing the hook first keeps a lambda that captured a test's locals by reference from
        // being called after those locals are gone.
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void libraryListsEveryCertificateAndCountsTheStates();
    void nameAndNumberAreRequired_data();
    void nameAndNumberAreRequired();
    void editGoesStraightToTheEditPage();
    void pictureIsChosenAndCleared();
    void hintWindowListsTheDueOnes();
    void printsInItsGroup();
    void profileShowsTheCertificateSection();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FLi = 0;
};

void TestCertificateWindows::libraryListsEveryCertificateAndCountsTheStates()
{
    const QDate today = QDate::currentDate();
    SaveCertificate(FZhang, QStringLiteral("昨天"), today.addDays(-1));
    SaveCertificate(FZhang, QStringLiteral("今天"), today);
    SaveCertificate(FLi, QStringLiteral("31天"), today.addDays(31));
    SaveCertificate(FLi, QStringLiteral("永久"), QVariant());
    TCertificateListFrm window;
    window.StartUp();
    QCOMPARE(window.windowTitle(), QStringLiteral("证照库"));
    QCOMPARE(Names(window.List()), QStringLiteral("昨天,今天,31天,永久"));
    // Of the four certificates, 今天 is due and 昨天 has ended; 31天 lies beyond the 30-day window and
    // 永久 has no end date. Only the start of the text is compared because the week links depend on
    // the current weekday; on failure the full text is printed.
    QVERIFY2(LinkTexts(window).startsWith(QStringLiteral("到期提醒(1) 失效(1)")),
             qPrintable(LinkTexts(window)));
    // Emitting Clicked on the expired link acts as a click and requeries the list for that state
    // alone.
    emit Child<TqxLabel>(window, "lblExpired1")->Clicked();
    QCOMPARE(Names(window.List()), QStringLiteral("昨天"));
    // The combo's state is applied when btnQuery1 is clicked, which replaces the expired-only
    // list.
    Child<QComboBox>(window, "cbxValidHint1")->setCurrentText(QStringLiteral("永久有效"));
    Click(window, "btnQuery1");
    QCOMPARE(Names(window.List()), QStringLiteral("永久"));
}

void TestCertificateWindows::nameAndNumberAreRequired_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("said");
    // Each row gives the name and number typed into the editor and the text the prompter must
    // receive last; an empty text means the save succeeds.
    QTest::newRow("no name") << ""
                             << "A1"
                             << "\r\n证件名称必须填写\t";
    QTest::newRow("no number") << "驾驶证"
                               << ""
                               << "\r\n证件号码必须填写\t";
    QTest::newRow("both") << "驾驶证"
                          << "A1"
                          << "";
}

void TestCertificateWindows::nameAndNumberAreRequired()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, said);
    TCertificateListFrm window;
    window.StartUp();
    // AddFor opens a modal editor for a new certificate of the given employee, showing that
    // employee's name and presetting both dates to today.
    TEventEditFrm* editor = window.List().AddFor(EmployeeOf(FZhang));
    QCOMPARE(editor->windowTitle(), QStringLiteral("证照"));
    QVERIFY(editor->isModal());
    QCOMPARE(Shown(*editor, "edtEmpName1"), QStringLiteral("张三"));
    QCOMPARE(Child<TqxDateTimePicker>(*editor, "dtpValidateFrom1")->AsDate().toDate(), QDate::currentDate());
    QCOMPARE(Child<TqxDateTimePicker>(*editor, "dtpValidateTo1")->AsDate().toDate(), QDate::currentDate());
    Child<QComboBox>(*editor, "cbxCertName1")->setCurrentText(name);
    Child<QLineEdit>(*editor, "edtCertCode1")->setText(code);
    Click(*editor, "OkBtn1");
    QCOMPARE(FPrompter.LastText(), said);
    // A refused save writes nothing to the table or to the list's data set, while a successful one
    // adds exactly one row to each.
    QCOMPARE(Rows(QStringLiteral("certificates")), said.isEmpty() ? 1 : 0);
    QCOMPARE(window.List().DataSet().RecordCount(), said.isEmpty() ? 1 : 0);
    // A saved certificate closes its editor; one refused stays open.
    QCOMPARE(editor->isVisible(), !said.isEmpty());
    // After a successful save, CertNames holds only the name that was typed.
    if (said.isEmpty())
        QVERIFY(TCertificateSet::CertNames() == name);
}

void TestCertificateWindows::editGoesStraightToTheEditPage()
{
    TCertificateListFrm window;
    window.StartUp();
    // With no certificates the list has no current row, so EditCurrent returns null.
    QVERIFY(!window.List().EditCurrent());
    SaveCertificate(FZhang, QStringLiteral("护照"), QVariant());
    // RunQuery reloads the list so that the certificate saved directly to the database becomes its
    // current row.
    window.RunQuery();
    TEventEditFrm* editor = window.List().EditCurrent();
    QVERIFY(editor);
    // EditCurrent opens the editor on its edit page rather than on its view page.
    QVERIFY(!OnViewPage(*editor));
    QCOMPARE(Child<QComboBox>(*editor, "cbxCertName1")->currentText(), QStringLiteral("护照"));
    Child<QLineEdit>(*editor, "edtCertOrgan1")->setText(QStringLiteral("公安局"));
    Click(*editor, "OkBtn1");
    // OK writes the typed organ back into the list's current row, and the null end date stays
    // null.
    QCOMPARE(window.List().DataSet().FieldByName(QStringLiteral("CertOrgan")).AsString(),
             QStringLiteral("公安局"));
    QVERIFY(window.List().DataSet().FieldByName(QStringLiteral("ValidateTo")).IsNull());
}

void TestCertificateWindows::pictureIsChosenAndCleared()
{
    TCertificateListFrm window;
    window.StartUp();
    TEventEditFrm* editor = window.List().AddFor(EmployeeOf(FZhang));
    Child<QComboBox>(*editor, "cbxCertName1")->setCurrentText(QStringLiteral("护照"));
    Child<QLineEdit>(*editor, "edtCertCode1")->setText(QStringLiteral("E1"));
    const QImage scan = QImage::fromData(Jpeg());
    // The hook acts as the user of the image dialog: it sets the scan with a .jpg extension,
    // accepts, and returns the accepted result.
    SetModalHook([&](QDialog& dialog) {
        dynamic_cast<TImageDlgFrm&>(dialog).SetPicture(scan, QStringLiteral(".jpg"));
        dialog.accept();
        return dialog.result();
    });
    Click(*editor, "btnPicture1");
    Click(*editor, "OkBtn1");
    // The picture read back through the list's event record has the scan's size, and the stored
    // blob is not null.
    QCOMPARE(MembersOf<RCertificate>().FromEvent(window.List().AsEvent()).Picture().size(), scan.size());
    QCOMPARE(
        Db().ScalarValue(QStringLiteral("select count(*) from certificates where CertImage is null")).toInt(),
        0);

    // "清除" in the picture dialog takes the picture away.
    TEventEditFrm* edited = window.List().EditCurrent();
    SetModalHook([](QDialog& dialog) {
        dynamic_cast<TImageDlgFrm&>(dialog).ClearPicture();
        dialog.accept();
        return dialog.result();
    });
    Click(*edited, "btnPicture1");
    Click(*edited, "OkBtn1");
    QCOMPARE(
        Db().ScalarValue(QStringLiteral("select count(*) from certificates where CertImage is null")).toInt(),
        1);
}

void TestCertificateWindows::hintWindowListsTheDueOnes()
{
    const QDate today = QDate::currentDate();
    SaveCertificate(FZhang, QStringLiteral("昨天"), today.addDays(-1));
    SaveCertificate(FZhang, QStringLiteral("30天"), today.addDays(30));
    SaveCertificate(FZhang, QStringLiteral("31天"), today.addDays(31));
    SaveCertificate(FZhang, QStringLiteral("永久"), QVariant());
    TCertificateHintFrm window;
    window.StartUp();
    QCOMPARE(window.windowTitle(), QStringLiteral("证照提醒"));
    // The reminder window shows only certificates ending between today and 30 days ahead: 昨天 has
    // ended, 31天 is past the window and 永久 has no end date.
    QCOMPARE(Names(window.List()), QStringLiteral("30天"));
}

void TestCertificateWindows::printsInItsGroup()
{
    SaveCertificate(FZhang, QStringLiteral("甲"), QVariant());
    SaveCertificate(FLi, QStringLiteral("乙"), QVariant());
    TCertificateListFrm window;
    window.StartUp();
    // The printed report is expected in group 33 and to contain both employees' certificates, with
    // 甲 before 乙.
    const TPrintedReport report = PrintFromList(window);
    QCOMPARE(report.Group, 33);
    QCOMPARE(report.Among({QStringLiteral("甲"), QStringLiteral("乙")}), QStringLiteral("甲|乙|"));
}

void TestCertificateWindows::profileShowsTheCertificateSection()
{
    SaveCertificate(FZhang, QStringLiteral("甲"), QVariant());
    SaveCertificate(FLi, QStringLiteral("乙"), QVariant());
    TEmponEditFrm profile;
    REmployees employees;
    // The later checks for 乙 and 李四 show that this call fills employees with 李四's own record.
    QVERIFY(TEmployeeSet::LoadNeighbour(FLi, 0, employees));
    profile.ShowEmployee(employees);
    // The profile opens on the 基本信息 section; the 证照资料 tab is then chosen by its text, so its
    // position does not matter.
    profile.SelectSection(QStringLiteral("基本信息"));
    auto* tabs = Child<QTabWidget>(profile, "PageControl1");
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QStringLiteral("证照资料"))
            tabs->setCurrentIndex(i);
    }
    auto* frame = profile.findChild<TEmpCertificateFra*>();
    QVERIFY(frame);
    // The frame lists only the shown employee's certificates, so 张三's 甲 is absent.
    QCOMPARE(Names(frame->List()), QStringLiteral("乙"));
    frame->AddRecord();
    // AddRecord opens an editor for a new certificate of the shown employee, which becomes the
    // first of the list's Editors.
    TEventEditFrm* added = frame->List().Editors().value(0);
    QVERIFY(added);
    QCOMPARE(Shown(*added, "edtEmpName1"), QStringLiteral("李四"));
}

QTEST_MAIN(TestCertificateWindows)
#include "tst_CertificateWindows.moc"
