/*
 * Checks the training-record data sets against a fresh schema database built in init and dropped
 * in cleanup, with one employee, one organisation and one course as fixtures. Each test goes
 * through TTrainSet, TTrainCourseSet and TTrainOrganSet: saving a record, filtering the listing by
 * organisation, refusing a record whose course is not stored, refusing to delete a course or
 * organisation still in use, and filtering courses by hour and cost bounds. Row counts are read
 * back through the fixture helpers to confirm that a refused call changes nothing.
 */
#include "DatabaseError.h"
#include "TestDatabase.h"
#include "TrainFixture.h"

#include <QTest>

using namespace EventFixture;
using namespace TrainFixture;

class TestTrainSets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup() { FDb.reset(); }

    void recordShowsItsCourseAndOrganisation();
    void recordWithoutAStoredCourseIsRefused();
    void usedCatalogueEntriesAreNotDeleted_data();
    void usedCatalogueEntriesAreNotDeleted();
    void courseConditions_data();
    void courseConditions();

private:
    std::unique_ptr<TTestDatabase> FDb;
    int FZhang = 0;
    int FOrgan = 0;
    int FCourse = 0;
};

void TestTrainSets::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FOrgan = AddOrgan(QStringLiteral("青禾学院"));
    FCourse = AddCourse(QStringLiteral("财务软件"), FOrgan);
}

void TestTrainSets::recordShowsItsCourseAndOrganisation()
{
    RTrain train = Training(FZhang, FCourse, 3.46);
    QVERIFY(TTrainSet::Save(train));
    // The first record saved into the empty table gets key 1, which LoadNeighbour uses below.
    QCOMPARE(train.TrnId, 1);
    RTrainCourse course;
    QVERIFY(TTrainCourseSet::Load(FCourse, course));
    // The course hours change after the record is saved, yet the listing shows 24, so the listing
    // reads the course as it is when queried.
    course.CourseHours = 24;
    QVERIFY(TTrainCourseSet::Save(course));

    TTrainSet set;
    // Part of the organisation name is enough for the condition to match the one record.
    set.Where().TrnOrganFld->SetAsString(QStringLiteral("青禾"));
    QCOMPARE(set.OpenWhere(), 1);
    const RTrain listed = set.AsData();
    QCOMPARE(listed.TrnEmpname, QStringLiteral("张三"));
    QCOMPARE(listed.TrnEmpcode, QStringLiteral("QH1"));
    QCOMPARE(listed.TrnCourseName, QStringLiteral("财务软件"));
    QCOMPARE(listed.TrnOrgan, QStringLiteral("青禾学院"));
    QCOMPARE(listed.CrsHours.toInt(), 24);
    // No fund is set in this file, so 1200.5 comes from how the fixture course is created.
    QCOMPARE(listed.CrsFund.toDouble(), 1200.5);
    QCOMPARE(listed.TrnPoint.toDouble(), 3.46);
    QCOMPARE(listed.TrnEmpdept, QStringLiteral("财务部"));
    RTrain loaded;
    QVERIFY(TTrainSet::LoadNeighbour(1, 0, loaded));
    QCOMPARE(loaded.TrnCourseName, QStringLiteral("财务软件"));
    QCOMPARE(loaded.TrnEmpid, FZhang);
}

void TestTrainSets::recordWithoutAStoredCourseIsRefused()
{
    // FCourse + 1 names no stored course, because init stores only one.
    RTrain train = Training(FZhang, FCourse + 1);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, TTrainSet::Save(train));
    // The refused save leaves the table empty.
    QCOMPARE(Rows(QStringLiteral("Trains")), 0);
}

void TestTrainSets::usedCatalogueEntriesAreNotDeleted_data()
{
    QTest::addColumn<bool>("organisation");
    QTest::newRow("a course with training records") << false;
    QTest::newRow("an organisation with courses") << true;
}

void TestTrainSets::usedCatalogueEntriesAreNotDeleted()
{
    QFETCH(bool, organisation);
    AddTraining(FZhang, FCourse);
    const QString table = organisation ? QStringLiteral("TrainOrgans") : QStringLiteral("TrainCourses");
    TTrainOrganSet organs;
    TTrainOrganWhere where;
    // The organisation set is opened in both rows, but only the organisation row deletes through
    // it; both rows check that its row stays listed after the refusal.
    organs.OpenWhere(where);
    const auto remove = [&] {
        return organisation ? organs.DeleteCurrentRow() : TTrainCourseSet::Delete(FCourse);
    };
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, remove());
    QCOMPARE(Rows(table), 1);
    QCOMPARE(organs.DataSet().RecordCount(), 1);
    // Once nothing names it any more, it goes.
    Exec(QStringLiteral("delete from Trains"));
    // The organisation still owns the course, so the course must be deleted first for the
    // organisation's delete to succeed.
    if (organisation)
        QVERIFY(TTrainCourseSet::Delete(FCourse));
    QVERIFY(remove());
    QCOMPARE(Rows(table), 0);
}

void TestTrainSets::courseConditions_data()
{
    QTest::addColumn<QVariant>("hoursFrom");
    QTest::addColumn<QVariant>("fundTo");
    QTest::addColumn<QString>("names");
    QTest::newRow("no condition") << QVariant() << QVariant() << "无课时,财务软件,长课";
    // A lower bound of 0 still leaves out the course whose hours are null.
    QTest::newRow("0 hours is a bound that leaves out no hours")
        << QVariant(0) << QVariant() << "财务软件,长课";
    QTest::newRow("hours from 20") << QVariant(20) << QVariant() << "长课";
    // The cost bound includes its own value: 1200.5 keeps all three courses, while 1200 in the
    // next row drops all three.
    QTest::newRow("cost up to 1200.5 includes it")
        << QVariant() << QVariant(1200.5) << "无课时,财务软件,长课";
    QTest::newRow("cost up to 1200") << QVariant() << QVariant(1200.0) << "";
}

void TestTrainSets::courseConditions()
{
    QFETCH(QVariant, hoursFrom);
    QFETCH(QVariant, fundTo);
    QFETCH(QString, names);
    // There are three courses in all: the fixture one, one with 40 hours and one with null hours.
    // The rows above list them by name.
    AddCourse(QStringLiteral("长课"), 0, 40);
    AddCourse(QStringLiteral("无课时"), FOrgan, QVariant());
    TTrainCourseSet courses;
    // An invalid QVariant sets no condition, as the first row shows with all three courses listed.
    courses.Where().CourseHours1Fld->SetValue(hoursFrom);
    courses.Where().CourseFund2Fld->SetValue(fundTo);
    courses.OpenWhere();
    QStringList listed;
    TDataSet& rows = courses.DataSet();
    for (rows.First(); !rows.Eof(); rows.Next())
        listed << courses.AsData().CourseName;
    // Sorting keeps the comparison independent of the order in which the set returns rows.
    listed.sort();
    QCOMPARE(listed.join(u','), names);
}

QTEST_MAIN(TestTrainSets)
#include "tst_TrainSets.moc"
