/*
 * Tests TEmployeeGenerator, which fills the database with a requested number of made-up employees
 * along with departments, join, probation and departure records, and which checks identity-card
 * numbers. Generate returns TGeneratedCounts, and the tests match these against row counts in the
 * tables. A second generator on the same database adds employees under the departments already
 * there. The scripted prompter must stay empty, so generation shows no message.
 */
#include "EmployeeGenerator.h"
#include "EmployeeSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

namespace {

int Count(const QString& sql)
{
    return Db().ScalarValue(sql).toInt();
}

} // namespace

class TestEmployeeGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init() { FDb = std::make_unique<TSchemaTestDatabase>(); }
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void checkDigit_data();
    void checkDigit();
    void fillsRealisticEmployees();
    void secondRunAppendsToTheExistingTree();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestEmployeeGenerator::checkDigit_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    // Valid numbers have 18 characters, and the last is a check digit that may be X; a wrong check
    // digit, an impossible date such as February 30, or a short number fails.
    QTest::newRow("check digit X") << "11010519491231002X" << true;
    QTest::newRow("check digit number") << "440524188001010014" << true;
    QTest::newRow("wrong check digit") << "440524188001010015" << false;
    QTest::newRow("no such day") << "110105194902301234" << false;
    QTest::newRow("too short") << "1101051949123100" << false;
}

void TestEmployeeGenerator::checkDigit()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(TEmployeeGenerator::IsValidIdCard(number), valid);
}

void TestEmployeeGenerator::fillsRealisticEmployees()
{
    const QDate today = QDate::currentDate();
    TEmployeeGenerator generator(Db(), 7);
    const TGeneratedCounts counts = generator.Generate(400);
    QCOMPARE(counts.Employees, 400);
    QCOMPARE(counts.Departments, Count(QStringLiteral("select count(*) from department")));
    QVERIFY(counts.Departures > 10);
    QVERIFY(counts.OnProbation > 2);
    // Department codes reach six characters at the deepest level and never exceed six.
    QCOMPARE(Count(QStringLiteral("select count(*) from department where len(Code)=6")) > 0, true);
    QCOMPARE(Count(QStringLiteral("select count(*) from department where len(Code)>6")), 0);
    // Every employee gets exactly one join record and one probation record, and each departure is
    // one empjout row.
    QCOMPARE(Count(QStringLiteral("select count(*) from empjoin")), 400);
    QCOMPARE(Count(QStringLiteral("select count(*) from emptrials")), 400);
    QCOMPARE(Count(QStringLiteral("select count(*) from empjout")), counts.Departures);
    // Every current departure belongs to its employee.
    QCOMPARE(Count(QStringLiteral("select count(*) from employee e join empjout d on d.Id=e.JoutId and "
                                  "d.EmpId=e.Id")),
             counts.Departures);

    TEmployeeSet set;
    QCOMPARE(set.OpenWhere(), 400);
    QSet<QString> idCodes;
    for (set.DataSet().First(); !set.DataSet().Eof(); set.DataSet().Next()) {
        const QString idCode = set.IdCodeFld->AsString();
        QVERIFY2(TEmployeeGenerator::IsValidIdCard(idCode), qPrintable(idCode));
        // Characters 7 to 14 of the id code are the birthday as yyyyMMdd, and the parity of the
        // 17th digit sets the sex, odd giving the first value.
        QCOMPARE(idCode.mid(6, 8), set.BirthdayFld->AsDate().toString(QStringLiteral("yyyyMMdd")));
        const bool odd = idCode.at(16).digitValue() % 2 == 1;
        QCOMPARE(set.SexFld->AsString(), odd ? QStringLiteral("男") : QStringLiteral("女"));
        QVERIFY(set.AgeFld->AsInteger() >= 18 && set.AgeFld->AsInteger() <= 61);
        QVERIFY(set.NameFld->AsString().size() >= 2);
        QVERIFY(!set.DutyDeptCodeFld->AsString().isEmpty());
        QVERIFY(set.JoindateFld->AsDate() <= today);
        // Join dates lie after the 17th birthday and no later than today.
        QVERIFY(set.JoindateFld->AsDate() > set.BirthdayFld->AsDate().addYears(17));
        idCodes.insert(idCode);
    }
    // Codes may repeat, but more than 390 of the 400 must be distinct.
    QVERIFY(idCodes.size() > 390);

    // The trying filter returns exactly the probation count; the departure filter returns at least
    // one and at most the number of departures.
    set.Where().TryingFld->SetAsBoolean(true);
    QCOMPARE(set.OpenWhere(), counts.OnProbation);
    set.Where().Clear();
    set.Where().DisyesFld->SetAsBoolean(true);
    const int left = set.OpenWhere();
    QVERIFY(left > 0 && left <= counts.Departures);
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestEmployeeGenerator::secondRunAppendsToTheExistingTree()
{
    TEmployeeGenerator first(Db(), 1);
    const TGeneratedCounts made = first.Generate(50);
    TEmployeeGenerator second(Db(), 2);
    const TGeneratedCounts added = second.Generate(30);
    // The second run adds no departments; 80 rows with a maximum id of 80 show the ids run on
    // without gaps.
    QCOMPARE(added.Departments, 0);
    QCOMPARE(Count(QStringLiteral("select count(*) from department")), made.Departments);
    QCOMPARE(Count(QStringLiteral("select count(*) from employee")), 80);
    QCOMPARE(Count(QStringLiteral("select max(Id) from employee")), 80);
    // Each departure from either run is a distinct JoutId on its employee.
    QCOMPARE(Count(QStringLiteral("select count(distinct JoutId) from employee where JoutId is not null")),
             made.Departures + added.Departures);
}

QTEST_MAIN(TestEmployeeGenerator)
#include "tst_EmployeeGenerator.moc"
