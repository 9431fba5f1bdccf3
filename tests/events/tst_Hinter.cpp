/*
 * Tests THinter, which builds the reminder texts for a given reference day, and the employee list
 * filters that each reminder applies. The helpers write sex, birthday, hiring date and probation
 * rows straight into the tables and save departures through TEmployeeSet, so each test sets only
 * the facts a count depends on. Every test runs on a new database with contract and certificate
 * reminder periods of 30 days.
 */
#include "CertificateFixture.h"
#include "ContractFixture.h"
#include "Hinter.h"
#include "TestDatabase.h"
#include "WindowSession.h"

#include <QTest>

using namespace EventFixture;
using namespace CertificateFixture;

namespace {

// The day every count is made on: never the day the test runs.
const QDate Today(2026, 2, 10);

// Sets the employee's sex and birthday, and the hiring date in his hiring record. The hiring date
// defaults to 2020-01-01, so he does not count as joined in the test month.
void SetPerson(int id, const QString& sex, const QDate& birthday, const QDate& joined = QDate(2020, 1, 1))
{
    Exec(QStringLiteral("update employee set Sex=:Sex, Birthday=:Birthday where Id=:Id"),
         {DBParam(QStringLiteral("Sex"), sex), DBParam(QStringLiteral("Birthday"), birthday),
          DBParam(QStringLiteral("Id"), id)});
    Exec(QStringLiteral("update empjoin set JoinDate=:JoinDate where EmpId=:Id"),
         {DBParam(QStringLiteral("JoinDate"), joined), DBParam(QStringLiteral("Id"), id)});
}

// Probation runs from three months before ends until ends. A null confirmed leaves it unconfirmed.
void SetProbation(int id, const QDate& ends, const QVariant& confirmed = QVariant())
{
    // A saved employee may already hold a row with his confirmation date alone.
    Exec(QStringLiteral("delete from emptrials where EmpId=:Id"), {DBParam(QStringLiteral("Id"), id)});
    Exec(QStringLiteral(
             "insert into emptrials(EmpId, TryDate1, TryDate2, TestDate) values (:Id, :From, :To, :Test)"),
         {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("From"), ends.addMonths(-3)),
          DBParam(QStringLiteral("To"), ends), DBParam(QStringLiteral("Test"), confirmed)});
}

void Depart(int id, const QDate& day)
{
    REmpback departure;
    departure.EmpId = id;
    departure.Disdate = day;
    departure.Distype = QStringLiteral("辞职");
    // A refused departure ends the run, since every later count relies on it.
    if (!TEmployeeSet::SaveDeparture(departure))
        qFatal("departure not saved");
}

} // namespace

class TestHinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        StartWindowSession();
        KeyValues().SetInt(TContractKind::ReminderDaysSetting, 30);
        KeyValues().SetInt(TCertificateKind::ReminderDaysSetting, 30);
        AddDepartments();
    }
    void cleanup() { FDb.reset(); }

    void monthReminders();
    void contractsAndCertificatesUpToTheHorizon();
    void trialsDueWithinThePeriod_data();
    void trialsDueWithinThePeriod();
    void retiringByBirthdayAndSex_data();
    void retiringByBirthdayAndSex();
    void remindersListThoseCounted();

private:
    std::unique_ptr<TTestDatabase> FDb;
};

void TestHinter::monthReminders()
{
    const int joined = AddEmployee(QStringLiteral("甲"), QStringLiteral("Q1"));
    // Hired on 2026-02-01, he counts as joined this month; the next employee, hired on 2026-01-31,
    // does not. A probation ending on 2026-02-28 counts and one ending on 2026-03-01 does not.
    SetPerson(joined, QStringLiteral("男"), QDate(1990, 5, 1), QDate(2026, 2, 1));
    SetProbation(joined, QDate(2026, 2, 28));
    const int before = AddEmployee(QStringLiteral("乙"), QStringLiteral("Q2"));
    SetPerson(before, QStringLiteral("男"), QDate(1988, 2, 29), QDate(2026, 1, 31));
    SetProbation(before, QDate(2026, 3, 1));
    // Departed this month and born in February: counted among both.
    const int left = AddEmployee(QStringLiteral("丙"), QStringLiteral("Q3"));
    SetPerson(left, QStringLiteral("女"), QDate(1985, 2, 3));
    Depart(left, QDate(2026, 2, 28));
    const int lastYear = AddEmployee(QStringLiteral("丁"), QStringLiteral("Q4"));
    SetPerson(lastYear, QStringLiteral("女"), QDate(1985, 3, 1));
    // A departure in February of the previous year is not counted for this month.
    Depart(lastYear, QDate(2025, 2, 10));

    THinter hinter(Today);
    QCOMPARE(hinter.JoinedThisMonth(), QStringLiteral("本月入职 1 人"));
    QCOMPARE(hinter.DepartedThisMonth(), QStringLiteral("本月离职 1 人"));
    QCOMPARE(hinter.TrialEndsThisMonth(), QStringLiteral("本月试用到期 1 人"));
    // February birthdays are those born on 1988-02-29 and 1985-02-03; the second counts although
    // she has left.
    QCOMPARE(hinter.BirthdaysThisMonth(), QStringLiteral("本月生日 2 人"));
    // In March only the employee born 1985-03-01 counts, even though she left in 2025, so
    // birthdays are counted regardless of departures.
    QCOMPARE(THinter(QDate(2026, 3, 31)).BirthdaysThisMonth(), QStringLiteral("本月生日 1 人"));
}

void TestHinter::contractsAndCertificatesUpToTheHorizon()
{
    const int zhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("Q1"));
    const int li = AddEmployee(QStringLiteral("李四"), QStringLiteral("Q2"));
    int id = 1;
    // Contracts end yesterday, today, in 30 days, in 31 days and never. Only today and day 30 fall
    // within the period, giving 2.
    for (const QVariant& end : {QVariant(Today.addDays(-1)), QVariant(Today), QVariant(Today.addDays(30)),
                                QVariant(Today.addDays(31)), QVariant()})
        ContractFixture::InsertContract(id++, zhang, QStringLiteral("合同"), end);
    SaveCertificate(zhang, QStringLiteral("护照"), Today.addDays(30));
    // Certificates follow the same limits: day 30 counts and day 31 does not. The count is of
    // people.
    SaveCertificate(li, QStringLiteral("驾驶证"), Today.addDays(31));
    THinter hinter(Today);
    QCOMPARE(hinter.ContractsDue(), QStringLiteral("30日内到期合同 2 份"));
    QCOMPARE(hinter.CertificatesDue(), QStringLiteral("30日内到期证照 1 人"));
    KeyValues().SetInt(TContractKind::ReminderDaysSetting, 0);
    // With a 0-day period the text shows 0, and nothing counts two days before Today because no
    // contract ends then.
    QCOMPARE(THinter(Today.addDays(-2)).ContractsDue(), QStringLiteral("0日内到期合同 0 份"));
}

void TestHinter::trialsDueWithinThePeriod_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");
    // Expected counts from the probations set up below: with 0, the ends on day 0 and day 30
    // count, as with 30; 31 adds day 31, and 1 leaves only day 0. The past end, the confirmed
    // probation and the departed employee never count.
    QTest::newRow("unset: 30 days") << 0 << "试用到期 2 人";
    QTest::newRow("31 days") << 31 << "试用到期 3 人";
    QTest::newRow("today only") << 1 << "试用到期 1 人";
}

void TestHinter::trialsDueWithinThePeriod()
{
    QFETCH(int, days);
    QFETCH(QString, text);
    // The row's days go into the setting keyed 141 before counting.
    KeyValues().SetInt(141, days);
    const QList<std::pair<int, QVariant>> probations = {
        {-1, QVariant()}, {0, QVariant()}, {30, QVariant()}, {31, QVariant()}, {5, QDate(2026, 2, 1)}};
    int n = 0;
    for (const auto& [offset, confirmed] : probations) {
        const int id = AddEmployee(QStringLiteral("试用%1").arg(n), QStringLiteral("T%1").arg(n));
        ++n;
        SetProbation(id, Today.addDays(offset), confirmed);
    }
    // One who left is no longer on probation.
    const int left = AddEmployee(QStringLiteral("离职"), QStringLiteral("T9"));
    SetProbation(left, Today.addDays(3));
    // He left before his probation ends, which must keep him out of every count.
    Depart(left, Today.addDays(-1));
    QCOMPARE(THinter(Today).TrialsDue(), text);
}

void TestHinter::retiringByBirthdayAndSex_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("menAge");
    QTest::addColumn<QString>("names");
    // He was born on 1966-03-01, she on 1976-02-29: she turns 50 on 28 February of 2026.
    QTest::newRow("her last day in the period") << QDate(2026, 1, 29) << 0 << "她";
    QTest::newRow("both") << QDate(2026, 1, 30) << 0 << "他,她";
    QTest::newRow("her day has passed") << QDate(2026, 3, 1) << 0 << "他";
    QTest::newRow("both passed") << QDate(2026, 3, 2) << 0 << "";
    // With 0, his date is his 60th birthday, 2026-03-01; with 55, it is 2021-03-01. A date counts
    // when it falls from today through 30 days later, so from 2026-01-29 the period reaches 02-28,
    // her date, but not his.
    QTest::newRow("men at 55") << QDate(2021, 2, 1) << 55 << "他";
}

void TestHinter::retiringByBirthdayAndSex()
{
    QFETCH(QDate, today);
    QFETCH(int, menAge);
    QFETCH(QString, names);
    // The row's menAge goes into the setting keyed 143.
    KeyValues().SetInt(143, menAge);
    SetPerson(AddEmployee(QStringLiteral("他"), QStringLiteral("R1")), QStringLiteral("男"),
              QDate(1966, 3, 1));
    SetPerson(AddEmployee(QStringLiteral("她"), QStringLiteral("R2")), QStringLiteral("女"),
              QDate(1976, 2, 29));
    const int left = AddEmployee(QStringLiteral("已离职"), QStringLiteral("R3"));
    SetPerson(left, QStringLiteral("男"), QDate(1966, 3, 1));
    // The departed man shares his birthday and must never be counted.
    Depart(left, QDate(2020, 1, 1));
    THinter hinter(today);
    QCOMPARE(hinter.Retiring(),
             QStringLiteral("即将退休 %1 人").arg(names.isEmpty() ? 0 : names.count(u',') + 1));
    TEmployeeSet set;
    // Given the same reference day, the list filter must return the same names the count reports;
    // both lists are sorted before comparing.
    set.Where().ReferenceDate = today;
    set.Where().RetiringFld->SetAsBoolean(true);
    set.OpenWhere();
    QStringList listed;
    for (set.DataSet().First(); !set.DataSet().Eof(); set.DataSet().Next())
        listed << set.DataSet().FieldByName(QStringLiteral("Name")).AsString();
    listed.sort();
    QStringList expected = names.isEmpty() ? QStringList() : names.split(u',');
    expected.sort();
    QCOMPARE(listed, expected);
}

void TestHinter::remindersListThoseCounted()
{
    const int zhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("Q1"));
    SetPerson(zhang, QStringLiteral("男"), QDate(1990, 2, 1), QDate(2026, 2, 3));
    // Hired 2026-02-03, born in February and holding a certificate that expires on Today, he is
    // counted by three reminders.
    SaveCertificate(zhang, QStringLiteral("护照"), Today);
    THinter hinter(Today);
    const QList<THinter::RReminder> reminders = hinter.Reminders();
    QStringList texts;
    for (const THinter::RReminder& reminder : reminders) {
        texts << reminder.Text;
        TEmployeeSet set;
        reminder.Apply(set.Where());
        // Each reminder's filter, applied to a new employee set, must list as many employees as
        // the number after the first space in its text.
        QCOMPARE(set.OpenWhere(), reminder.Text.split(u' ').value(1).toInt());
    }
    // The reminders come in this fixed order, zero counts included.
    QCOMPARE(texts,
             (QStringList{"本月入职 1 人", "本月离职 0 人", "本月试用到期 0 人", "本月生日 1 人",
                          "30日内到期合同 0 份", "30日内到期证照 1 人", "试用到期 0 人", "即将退休 0 人"}));
}

QTEST_MAIN(TestHinter)
#include "tst_Hinter.moc"
