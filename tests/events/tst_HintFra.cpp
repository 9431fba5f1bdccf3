/*
 * Tests the reminder strip THintFra and the reminder nodes of the employee list window, using a
 * new database whose contract and certificate reminder periods are 30 days. Refresh fills the
 * strip's list box with entries for the reminders that have something due, and double-clicking an
 * entry opens a window that lists what it counted. All dates are relative to the day the test
 * runs.
 */
#include "CertificateFixture.h"
#include "CertificateListFrm.h"
#include "ContractFixture.h"
#include "EmployeeListCommands.h"
#include "EmponListFrm.h"
#include "EventWindows.h"
#include "HintFra.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "WindowSession.h"

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

using namespace EventFixture;
using namespace CertificateFixture;

namespace {

QStringList Items(const THintFra& strip)
{
    QStringList texts;
    // Collects each list box entry's text in order.
    for (int i = 0; i < strip.ListBox()->count(); ++i)
        texts << strip.ListBox()->item(i)->text();
    return texts;
}

QStringList TopNodes(const QTreeWidget& tree)
{
    QStringList captions;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        captions << tree.topLevelItem(i)->text(0);
    return captions;
}

} // namespace

class TestHintFra : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        // Registers the event windows once, so that double-clicks can open them.
        RegisterEventWindows();
    }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        StartWindowSession();
        KeyValues().SetInt(TContractKind::ReminderDaysSetting, 30);
        KeyValues().SetInt(TCertificateKind::ReminderDaysSetting, 30);
        AddDepartments();
    }
    void cleanup()
    {
        // Windows opened by double-clicks stay open as top-level widgets; closing them before the
        // database goes keeps them out of the next test.
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        FDb.reset();
        FPrompter.Reset();
    }

    void emptyWithNothingDue();
    void entriesOpenWhatTheyCount();
    void employeeListEndsWithTheReminderNodes();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestHintFra::emptyWithNothingDue()
{
    const int zhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("Q1"));
    // An expiry 31 days ahead lies just past the 30-day period, so nothing is due.
    SaveCertificate(zhang, QStringLiteral("护照"), QDate::currentDate().addDays(31));
    THintFra strip;
    strip.Refresh();
    QCOMPARE(strip.Count(), 0);
}

void TestHintFra::entriesOpenWhatTheyCount()
{
    const QDate today = QDate::currentDate();
    const int zhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("Q1"));
    // The birthday falls on the 1st of the current month, so it counts whatever day the test runs.
    Exec(QStringLiteral("update employee set Birthday=:Birthday where Id=:Id"),
         {DBParam(QStringLiteral("Birthday"), QDate(1990, today.month(), 1)),
          DBParam(QStringLiteral("Id"), zhang)});
    ContractFixture::InsertContract(1, zhang, QStringLiteral("劳动合同"), today.addDays(3));
    SaveCertificate(zhang, QStringLiteral("护照"), today);
    // A certificate without an expiry date is never due, so only one certificate is counted.
    SaveCertificate(zhang, QStringLiteral("驾驶证"), QVariant());
    THintFra strip;
    strip.Refresh();
    QCOMPARE(Items(strip), (QStringList{QStringLiteral("★ 本月生日 1 人"), QStringLiteral("★ 合同到期 1 份"),
                                        QStringLiteral("★ 证照到期 1 份")}));

    // Entry 2 is the certificate count, and its window lists only the one that is due.
    emit strip.ListBox()->itemDoubleClicked(strip.ListBox()->item(2));
    auto* certificates = ShownWindow<TCertificateHintFrm>();
    QVERIFY(certificates);
    QCOMPARE(Names(certificates->List()), QStringLiteral("护照"));

    // Entry 0, the birthday count, opens the employee list showing the one employee.
    emit strip.ListBox()->itemDoubleClicked(strip.ListBox()->item(0));
    auto* employees = ShownWindow<TEmponListFrm>();
    QVERIFY(employees);
    QCOMPARE(employees->List().DataSet().RecordCount(), 1);
}

void TestHintFra::employeeListEndsWithTheReminderNodes()
{
    const int zhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("Q1"));
    AddEmployee(QStringLiteral("李四"), QStringLiteral("Q2"));
    // An expiry exactly 30 days ahead is the last day of the period, so it is counted.
    SaveCertificate(zhang, QStringLiteral("护照"), QDate::currentDate().addDays(30));
    TEmponListFrm window;
    window.StartUp();
    const QStringList nodes = TopNodes(*window.Tree());
    QVERIFY2(nodes.contains(QStringLiteral("30日内到期证照 1 人")), qPrintable(nodes.join(u'|')));
    QVERIFY(nodes.contains(QStringLiteral("试用到期 0 人")));
    QVERIFY(nodes.contains(QStringLiteral("即将退休 0 人")));
    // Selecting the node alone filters the list to the one employee with the due certificate.
    for (int i = 0; i < window.Tree()->topLevelItemCount(); ++i) {
        if (window.Tree()->topLevelItem(i)->text(0) == QStringLiteral("30日内到期证照 1 人"))
            window.Tree()->setCurrentItem(window.Tree()->topLevelItem(i));
    }
    QCOMPARE(window.List().DataSet().RecordCount(), 1);
    QCOMPARE(window.List().DataSet().FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("张三"));
}

QTEST_MAIN(TestHintFra)
#include "tst_HintFra.moc"
