/*
 * Tests the data sets for recruitment projects and interviews against a schema database built
 * afresh for each test function. Each test starts with three employees, two projects and three
 * interviews. Cleanup drops the database and clears the scripted prompter, whose recorded texts
 * several tests expect to stay empty, so no query may raise a message. Data-driven rows set one
 * search condition, open the set and compare both the row count and the sorted listed names. Other
 * tests cover key assignment, refused amounts and people, project deletion that leaves interviews
 * in the table, and one interview per person.
 */
#include "RecruitFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QTest>

using namespace EventFixture;
using namespace RecruitFixture;

class TestRecruitSets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void projectConditions_data();
    void projectConditions();
    void projectSaveTakesKeysAndMirrors();
    void negativeAmountIsRefused();
    void deletedProjectKeepsItsInterviews();
    void inviteWays();
    void interviewConditions_data();
    void interviewConditions();
    void secondInterviewReplacesTheFirst();
    void interviewOfAMissingPersonIsRefused();
    void loadInterview();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    // Keys returned by AddEmployee and AddJob in init. The expected lists below depend on which
    // employee and project each interview links.
    int FZhang = 0;
    int FLi = 0;
    int FObrien = 0;
    int FCashier = 0;
    int FClerk = 0;
};

void TestRecruitSets::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"));
    FObrien = AddEmployee(QStringLiteral("O'Brien"), QStringLiteral("QH3"));
    // The cashier project has amount 2 and a March 1 date, and the clerk project has amount 5, the
    // campus channel and a May 1 date. The condition rows rely on these values and on the quote in
    // O'Neil and O'Brien.
    FCashier = AddJob(QStringLiteral("出纳"), 2, QStringLiteral("网络招聘"), QDate(2024, 3, 1));
    FClerk = AddJob(QStringLiteral("O'Neil文员"), 5, QStringLiteral("校园招聘"), QDate(2024, 5, 1));
    // Zhang is interviewed for the cashier project, and Li and O'Brien for the clerk project. That
    // gives two interviews by 李经理 and one by 王经理.
    AddInterview(FZhang, FCashier, QStringLiteral("李经理"), QDate(2024, 3, 5));
    AddInterview(FLi, FClerk, QStringLiteral("王经理"), QDate(2024, 5, 6));
    AddInterview(FObrien, FClerk, QStringLiteral("李经理"), QDate(2024, 5, 7));
}

void TestRecruitSets::projectConditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("listed");
    // Expected names are sorted as strings, so O'Neil文员 comes before 出纳.
    QTest::newRow("none") << "" << QVariant() << "O'Neil文员,出纳";
    QTest::newRow("name with a quote") << "JobName" << QVariant(QStringLiteral("O'Neil")) << "O'Neil文员";
    QTest::newRow("channel") << "InviteWay" << QVariant(QStringLiteral("校园")) << "O'Neil文员";
    // An Amount1 or Amount2 of 0 lists both projects as if unset. With amounts 2 and 5, a lower
    // bound of 3 keeps only the 5, and an upper bound of 2 keeps the 2, so both bounds include
    // their value.
    QTest::newRow("amount from 0 is no bound") << "Amount1" << QVariant(0) << "O'Neil文员,出纳";
    QTest::newRow("amount to 0 is no bound") << "Amount2" << QVariant(0) << "O'Neil文员,出纳";
    QTest::newRow("amount from 3") << "Amount1" << QVariant(3) << "O'Neil文员";
    QTest::newRow("amount to 2, inclusive") << "Amount2" << QVariant(2) << "出纳";
    // April 1 as the lower decision bound keeps only the May project. March 1 as the upper end
    // bound keeps only the March one.
    QTest::newRow("decided from April") << "Confirmday1" << QVariant(QDate(2024, 4, 1)) << "O'Neil文员";
    QTest::newRow("ends by March") << "Enday2" << QVariant(QDate(2024, 3, 1)) << "出纳";
}

void TestRecruitSets::projectConditions()
{
    QFETCH(QString, condition);
    QFETCH(QVariant, value);
    QFETCH(QString, listed);
    TZpjobSet jobs;
    if (!condition.isEmpty())
        jobs.Where().DataSet().FieldByName(condition).SetValue(value);
    // OpenWhere returns the row count. Commas plus one is right here because every row lists at
    // least one name.
    QCOMPARE(jobs.OpenWhere(), int(listed.count(u',') + 1));
    QCOMPARE(Listed(jobs, QStringLiteral("JobName")), listed);
    // No condition, including the quoted ones, may raise a prompt.
    QCOMPARE(FPrompter.Texts, QStringList());
}

void TestRecruitSets::projectSaveTakesKeysAndMirrors()
{
    // With the table emptied, the test expects the first saved project to get key 1.
    Exec(QStringLiteral("delete from Zpjobs"));
    TZpjobSet jobs;
    jobs.OpenWhere();
    RZpjob job;
    job.JobName = QStringLiteral("会计");
    job.Requirement = QStringLiteral("持证");
    QVERIFY(jobs.SaveJob(job));
    QCOMPARE(job.Id, 1);
    // The saved row appears in the open set without reopening it. A second save with the same key
    // updates that row instead of adding one.
    QCOMPARE(jobs.DataSet().RecordCount(), 1);
    job.Amount = 3;
    QVERIFY(jobs.SaveJob(job));
    QCOMPARE(jobs.DataSet().RecordCount(), 1);
    QCOMPARE(jobs.AmountFld->AsInteger(), 3);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Amount from Zpjobs where Id=1")).toInt(), 3);
    // A project deleted meanwhile is not written again.
    Exec(QStringLiteral("delete from Zpjobs"));
    QVERIFY(!jobs.SaveJob(job));
    QCOMPARE(Rows(QStringLiteral("Zpjobs")), 0);
}

void TestRecruitSets::negativeAmountIsRefused()
{
    TZpjobSet jobs;
    jobs.Where().IdFld->SetAsInteger(FCashier);
    jobs.OpenWhere();
    RZpjob job = jobs.AsData();
    job.Amount = -1;
    // The save must throw, and the stored amount stays at the 2 that AddJob gave the cashier
    // project.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, jobs.SaveJob(job));
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Amount from Zpjobs where Id=:Id"),
                              {DBParam(QStringLiteral("Id"), FCashier)})
                 .toInt(),
             2);
}

void TestRecruitSets::deletedProjectKeepsItsInterviews()
{
    TZpjobSet jobs;
    jobs.Where().IdFld->SetAsInteger(FClerk);
    QCOMPARE(jobs.OpenWhere(), 1);
    QVERIFY(jobs.DeleteCurrentRow());
    QCOMPARE(jobs.DataSet().RecordCount(), 0);
    // Deleting the clerk project leaves all three interview rows in the table. Opening interviews
    // with no condition then lists only Zhang, whose project still exists.
    QCOMPARE(Rows(QStringLiteral("Zpapply")), 3);
    TZpapplySet interviews;
    QCOMPARE(interviews.OpenWhere(), 1);
    QCOMPARE(Listed(interviews, QStringLiteral("EmpName")), QStringLiteral("张三"));
}

void TestRecruitSets::inviteWays()
{
    AddJob(QStringLiteral("司机"), 1, QStringLiteral("网络招聘"));
    // InviteWays returns the channels separated by newlines. A third project with an existing
    // channel adds no duplicate, so two remain.
    QStringList ways = TZpjobSet::InviteWays().split(u'\n');
    ways.sort();
    QCOMPARE(ways, QStringList({QStringLiteral("校园招聘"), QStringLiteral("网络招聘")}));
}

void TestRecruitSets::interviewConditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("listed");
    QTest::newRow("none") << "" << QVariant() << "O'Brien,张三,李四";
    // Id, Notes and JobId are columns of several of the joined tables.
    QTest::newRow("one interview by its key") << "Id" << QVariant(2) << "李四";
    QTest::newRow("one person") << "EmpId" << QVariant(1) << "张三";
    QTest::newRow("one project") << "JobId" << QVariant(2) << "O'Brien,李四";
    QTest::newRow("project name with a quote")
        << "JobName" << QVariant(QStringLiteral("O'Neil")) << "O'Brien,李四";
    QTest::newRow("applicant with a quote") << "EmpName" << QVariant(QStringLiteral("O'B")) << "O'Brien";
    // Faceman is matched whole, so a part of the name finds nothing. JobName and EmpName match on
    // a part.
    QTest::newRow("interviewer, equal") << "Faceman" << QVariant(QStringLiteral("李经理")) << "O'Brien,张三";
    QTest::newRow("interviewer, not a part") << "Faceman" << QVariant(QStringLiteral("李")) << "";
    // Faceday1 and Faceday2 are inclusive bounds on the interview day: May 7 keeps only O'Brien's
    // interview, and March 31 only Zhang's.
    QTest::newRow("interviewed from May 7") << "Faceday1" << QVariant(QDate(2024, 5, 7)) << "O'Brien";
    QTest::newRow("interviewed until March") << "Faceday2" << QVariant(QDate(2024, 3, 31)) << "张三";
    QTest::newRow("remark") << "Notes" << QVariant(QStringLiteral("复试")) << "李四";
}

void TestRecruitSets::interviewConditions()
{
    QFETCH(QString, condition);
    QFETCH(QVariant, value);
    QFETCH(QString, listed);
    Exec(QStringLiteral("update Zpapply set Notes='需复试' where EmpId=:Id"),
         {DBParam(QStringLiteral("Id"), FLi)});
    // Every project gets note 复试 but only Li's interview gets 需复试. The Notes row listing only Li
    // shows that the condition reads the interview's own note and matches it by part.
    Exec(QStringLiteral("update Zpjobs set Notes='复试'"));
    TZpapplySet interviews;
    if (!condition.isEmpty())
        interviews.Where().Condition(condition)->SetValue(value);
    // An empty expected list means no rows, where commas plus one would give one.
    QCOMPARE(interviews.OpenWhere(), listed.isEmpty() ? 0 : int(listed.count(u',') + 1));
    QCOMPARE(Listed(interviews, QStringLiteral("EmpName")), listed);
    QCOMPARE(FPrompter.Texts, QStringList());
}

void TestRecruitSets::secondInterviewReplacesTheFirst()
{
    // Zhang already has an interview for the cashier project, and this one is for the clerk
    // project.
    RZpapply second = Interview(FZhang, FClerk, QStringLiteral("王经理"));
    QVERIFY(TZpapplySet::Save(second));
    // The key is expected to equal Zhang's and the row count stays at three, so the save
    // overwrites Zhang's row rather than adding one.
    QCOMPARE(second.Id, FZhang);
    QCOMPARE(Rows(QStringLiteral("Zpapply")), 3);
    TZpapplySet interviews;
    interviews.Where().EmpIdFld->SetAsInteger(FZhang);
    QCOMPARE(interviews.OpenWhere(), 1);
    const RZpapply stored = interviews.AsData();
    QCOMPARE(stored.JobName, QStringLiteral("O'Neil文员"));
    QCOMPARE(stored.Faceman, QStringLiteral("王经理"));
    QCOMPARE(stored.EmpId, FZhang);
    // The replaced row keeps no Checkday, since Interview leaves it unset.
    QVERIFY(stored.Checkday.isNull());
}

void TestRecruitSets::interviewOfAMissingPersonIsRefused()
{
    // Employee key 99 does not exist. The save must throw, add no row and leave the record's key
    // at 0.
    RZpapply interview = Interview(99, FCashier);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, TZpapplySet::Save(interview));
    QCOMPARE(Rows(QStringLiteral("Zpapply")), 3);
    QCOMPARE(interview.Id, 0);
}

void TestRecruitSets::loadInterview()
{
    REmployee zhang;
    QVERIFY(TEmployeeSet::LoadEmployee(FZhang, zhang));
    RZpapply interview;
    QVERIFY(TZpapplySet::LoadInterview(zhang, interview));
    QCOMPARE(interview.JobName, QStringLiteral("出纳"));
    QCOMPARE(interview.Faceday.toDate(), QDate(2024, 3, 5));
    // Delete works by employee key. Afterwards LoadInterview finds nothing, and a second Delete
    // returns false because no row is left.
    QVERIFY(TZpapplySet::Delete(FZhang));
    QVERIFY(!TZpapplySet::LoadInterview(zhang, interview));
    QVERIFY(!TZpapplySet::Delete(FZhang));
}

QTEST_GUILESS_MAIN(TestRecruitSets)
#include "tst_RecruitSets.moc"
