/*
 * Qt Test cases for TEmployeeSet, which queries and stores employees, and for its TEmployeeWhere
 * conditions. A fixture of five nested departments and five people, with dates counted from today,
 * backs the query tests. The tests check every where field, the operator's department restriction,
 * literal handling of quotes, calendar-year ages, settings-driven labels, all-or-nothing saves
 * across the employee, empjoin and emptrials tables, and block loading. They also cover record
 * mapping through AsEmployee and AsEmployees, deletion of owned rows, refusal while other tables
 * name the employee, and neighbour loading. init only creates an empty database and resets the
 * operator; each test builds the fixture itself if it needs it.
 */
#include "EmpimgSet.h"
#include "EmployeeSet.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "WorkingData.h"

#include <QBuffer>
#include <QSqlQuery>
#include <QTest>

namespace {

// Every relative date comes from the clock, so the fixture and the expected results agree on any
// day.
QDate Today()
{
    return QDate::currentDate();
}

void Exec(const QString& sql, const TDBParameters& params = {})
{
    Db().Execute(sql, params);
}

int Count(const QString& sql, const TDBParameters& params = {})
{
    return Db().ScalarValue(sql, params).toInt();
}

// Inserts a department with an explicit Id so the enum below matches it.
void AddDepartment(int id, const QString& code, const QString& name)
{
    Exec(QStringLiteral("insert into department(Id, Code, Name) values (:Id, :Code, :Name)"),
         {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Code"), code),
          DBParam(QStringLiteral("Name"), name)});
}

// Department Ids of the fixture by code.
enum
{
    Dept01 = 1,
    Dept0100 = 2,
    Dept0101 = 3,
    Dept02 = 4,
    Dept03 = 5
};

void AddDepartments()
{
    AddDepartment(Dept01, QStringLiteral("01"), QStringLiteral("生产中心"));
    AddDepartment(Dept0100, QStringLiteral("0100"), QStringLiteral("一车间"));
    AddDepartment(Dept0101, QStringLiteral("0101"), QStringLiteral("二车间"));
    AddDepartment(Dept02, QStringLiteral("02"), QStringLiteral("销售部"));
    AddDepartment(Dept03, QStringLiteral("03"), QStringLiteral("财务部"));
}

// A deptId of zero or less and invalid dates become null values; dates are stored as the start of
// the day.
REmployee Person(const QString& name, int deptId, const QDate& birthday, const QDate& joined)
{
    REmployee e;
    e.Name = name;
    e.DutyDeptId = deptId > 0 ? QVariant(deptId) : QVariant();
    e.Birthday = birthday.isValid() ? QVariant(birthday.startOfDay()) : QVariant();
    e.Joindate = joined.isValid() ? QVariant(joined.startOfDay()) : QVariant();
    return e;
}

// Takes the record by value and returns the Id SaveEmployee assigned, or 0 when the save fails.
int Save(REmployee e)
{
    if (!TEmployeeSet::SaveEmployee(e))
        return 0;
    return e.Id;
}

// Adds a departure row and points employee.JoutId at it; called twice for one person, JoutId ends
// on the later one while the earlier row stays.
void AddDeparture(int joutId, int empId, const QDate& day, const QString& type)
{
    Exec(QStringLiteral("insert into empjout(Id, EmpId, Disdate, Distype, Disman, Dismarks) values "
                        "(:Id, :EmpId, :Disdate, :Distype, '周经理', '家庭原因')"),
         {DBParam(QStringLiteral("Id"), joutId), DBParam(QStringLiteral("EmpId"), empId),
          DBParam(QStringLiteral("Disdate"), day), DBParam(QStringLiteral("Distype"), type)});
    Exec(QStringLiteral("update employee set JoutId=:JoutId where Id=:Id"),
         {DBParam(QStringLiteral("JoutId"), joutId), DBParam(QStringLiteral("Id"), empId)});
}

// Reads the Name column by field index and row, without moving the cursor, and sorts so
// comparisons ignore dataset order.
QStringList Names(TEmployeeSet& set)
{
    QStringList names;
    for (int row = 0; row < set.DataSet().RecordCount(); ++row)
        names << set.DataSet().TextAt(set.NameFld->Index(), row);
    names.sort();
    return names;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

// The people every query test runs against; dates count from today so the tests pass on any day.
struct TFixture
{
    // Filled with the Ids saved or inserted by Build.
    int Zhang = 0, Li = 0, Wang = 0, Zhao = 0, OBrien = 0;

    // Exactly thirty calendar years ago, so Zhang counts as thirty for both age bounds.
    static QDate ZhangBirthday() { return Today().addYears(-30); }
    // Li joined 100 days ago and the probation ends three months after joining.
    static QDate LiTrialEnd() { return Today().addDays(-100).addMonths(3); }
    // A past departure, so Wang counts as having left.
    static QDate WangLeft() { return Today().addDays(-3); }
    // A future departure, so Zhao still counts as employed.
    static QDate ZhaoLeaves() { return Today().addDays(10); }

    void Build()
    {
        AddDepartments();
        REmployee zhang = Person(QStringLiteral("张三丰"), Dept0100, ZhangBirthday(), QDate(2015, 3, 1));
        zhang.Sex = QStringLiteral("男");
        zhang.Code = QStringLiteral("QH001");
        zhang.Tel = QStringLiteral("13800000001");
        zhang.IdCode = QStringLiteral("330106199001011234");
        zhang.Native = QStringLiteral("浙江杭州");
        zhang.Folk = QStringLiteral("回族");
        zhang.Diploma = QStringLiteral("本科");
        zhang.IsMry = QStringLiteral("已婚");
        zhang.Party = QStringLiteral("中共党员");
        zhang.JobTitle = QStringLiteral("工程师");
        zhang.DutyName = QStringLiteral("主管");
        Zhang = Save(zhang);
        // The Id is copied back so the following block saves update the same person.
        zhang.Id = Zhang;
        zhang.Milivice = QStringLiteral("退伍军人");
        zhang.Stature = 175;
        zhang.Bloodtype = QStringLiteral("AB");
        zhang.Religion = QStringLiteral("佛教");
        zhang.School = QStringLiteral("浙江大学");
        zhang.Degree = QStringLiteral("学士");
        zhang.GraduateDate = QDate(2012, 6, 30).startOfDay();
        zhang.YangBaoId = QStringLiteral("YB7788");
        zhang.YiBaoId = QStringLiteral("YL5566");
        // School, stature, accounts and the other extra fields go in through SaveOtherInfo, after
        // the base save.
        QVERIFY(TEmployeeSet::SaveOtherInfo(zhang));
        REmpjoin join;
        // SaveEmployee has already created the empjoin row that is loaded here.
        QVERIFY(TEmployeeSet::LoadEmpjoin(Zhang, join));
        join.ComeFrom = QStringLiteral("校园招聘");
        join.EmployType = QStringLiteral("正式工");
        QVERIFY(TEmployeeSet::SaveJoinInfo(join));
        join.BankId = QStringLiteral("6222000011112222");
        // The wage block is saved from the same record right after the join block.
        QVERIFY(TEmployeeSet::SaveWageInfo(join));

        REmployee li = Person(QStringLiteral("李四"), Dept0101, Today().addYears(-45).addDays(-40),
                              Today().addDays(-100));
        li.Sex = QStringLiteral("女");
        li.Code = QStringLiteral("QH002");
        li.Tel = QStringLiteral("13900000002");
        Li = Save(li);
        li.Id = Li;
        li.Stature = 158;
        QVERIFY(TEmployeeSet::SaveOtherInfo(li));
        // SaveEmployee creates the emptrials row, so the probation dates are set on it directly.
        Exec(QStringLiteral("update emptrials set TryDate1=:D1, TryDate2=:D2 where EmpId=:EmpId"),
             {DBParam(QStringLiteral("D1"), Today().addDays(-100)),
              DBParam(QStringLiteral("D2"), LiTrialEnd()), DBParam(QStringLiteral("EmpId"), Li)});

        REmployee wang =
            Person(QStringLiteral("王五"), Dept01, Today().addYears(-25).addDays(-100), Today().addYears(-3));
        // NickName is matched by the name and keyword searches, as the "former name" rows show.
        wang.NickName = QStringLiteral("王小五");
        wang.Code = QStringLiteral("QH003");
        wang.TestDate = Today().addYears(-3).addMonths(3).startOfDay();
        Wang = Save(wang);
        AddDeparture(1, Wang, WangLeft(), QStringLiteral("辞职"));

        REmployee zhao = Person(QStringLiteral("赵六"), Dept02, Today().addYears(-50).addDays(-200),
                                Today().addYears(-20));
        zhao.Code = QStringLiteral("QH004");
        Zhao = Save(zhao);
        AddDeparture(2, Zhao, ZhaoLeaves(), QStringLiteral("退休"));

        // A person taken over without employment data: no empjoin row at all.
        OBrien = Count(QStringLiteral("select max(Id) from employee")) + 1;
        Exec(QStringLiteral("insert into employee(Id, Name) values (:Id, :Name)"),
             {DBParam(QStringLiteral("Id"), OBrien),
              DBParam(QStringLiteral("Name"), QStringLiteral("O'Brien"))});

        // Contract and certificate end dates are spread so each hint condition selects only the
        // nearer date of its pair: Zhang's contract and Li's certificate.
        Exec(QStringLiteral("insert into contracts(ContractId, EmpId, Invalidate) values (1, :A, :InTen), "
                            "(2, :B, :InSixty)"),
             {DBParam(QStringLiteral("A"), Zhang), DBParam(QStringLiteral("InTen"), Today().addDays(10)),
              DBParam(QStringLiteral("B"), Li), DBParam(QStringLiteral("InSixty"), Today().addDays(60))});
        Exec(QStringLiteral("insert into certificates(Id, EmpId, ValidateTo) values (1, :A, :InFive), "
                            "(2, :B, :InForty)"),
             {DBParam(QStringLiteral("A"), Li), DBParam(QStringLiteral("InFive"), Today().addDays(5)),
              DBParam(QStringLiteral("B"), Zhang), DBParam(QStringLiteral("InForty"), Today().addDays(40))});
        KeyValues().SetInt(122, 30);
        KeyValues().SetInt(123, 10);
    }
};

const QString ZhangName = QStringLiteral("张三丰");
const QString LiName = QStringLiteral("李四");
const QString WangName = QStringLiteral("王五");
const QString ZhaoName = QStringLiteral("赵六");
const QString OBrienName = QStringLiteral("O'Brien");

} // namespace

class TestEmployeeSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        // No fixture here: tests such as newEmployeeGetsEmploymentAndProbationRows rely on an
        // empty database so that Ids start at 1.
        FDb = std::make_unique<TSchemaTestDatabase>();
        KeyValues().DataSet().Close();
        CurrentOperator().LoadOperator(QStringLiteral("sa"));
        CurrentOperatorRight() = ROperatorRight();
    }
    void cleanup()
    {
        CurrentOperatorRight() = ROperatorRight();
        KeyValues().DataSet().Close();
        FDb.reset();
        FPrompter.Reset();
    }

    void noConditionSelectsEveryPerson();
    void conditions_data();
    void conditions();
    void contractHintCountsTheLastDay();
    void operatorRestrictionComesFirst();
    void emptyRestrictionSeesEverybody();
    void quoteInNameSearchFindsTheName();
    void ageCountsCalendarYears();
    void labelsFollowSettings();
    void newEmployeeGetsEmploymentAndProbationRows();
    void saveFailingHalfWayLeavesNothing();
    void datesNeverMoveThroughSaves();
    void saveKeepsTransferDutyDate();
    void loadEmployeeReadsEveryBlock();
    void otherInfoNeedsBothBlocks();
    void joinAndWageBlocksInsertOrUpdate();
    void asEmployeeRoundTrip();
    void asEmployeesCarriesDepartureAndProbation();
    void asEmployeesLoadsPhotoAndImages();
    void whereAssignCopiesEveryCondition();
    void deleteRemovesEveryOwnedRow();
    void deleteRemovesReturnsBeforeDepartures();
    void deleteRefusedWhileOthersNameTheEmployee_data();
    void deleteRefusedWhileOthersNameTheEmployee();
    void deleteNeedsRight();
    void deleteOfMissingEmployeeIsReported();
    void loadNeighbour();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestEmployeeSet::noConditionSelectsEveryPerson()
{
    TFixture fixture;
    fixture.Build();
    TEmployeeSet set;
    // Without conditions no where clause is produced, and the person without an empjoin row is
    // still listed.
    QVERIFY(!set.WhereStatement().contains(QStringLiteral(" where ")));
    QCOMPARE(set.OpenWhere(), 5);
    QCOMPARE(Names(set), Sorted({ZhangName, LiName, WangName, ZhaoName, OBrienName}));
}

void TestEmployeeSet::conditions_data()
{
    // Each row names a TEmployeeWhere field, the value set on it and the sorted names expected.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("expected");

    // Everyone but Wang; Zhao's departure lies in the future, and OBrien has none.
    const QStringList employed = Sorted({ZhangName, LiName, ZhaoName, OBrienName});
    QStringList leftThisMonth = {WangName};
    // The month condition matches departures dated in that month, so the expected names depend on
    // where today falls relative to the two departure dates.
    if (TFixture::WangLeft().month() != Today().month())
        leftThisMonth.clear();
    if (TFixture::ZhaoLeaves().month() == Today().month() && TFixture::ZhaoLeaves().year() == Today().year())
        leftThisMonth << ZhaoName;

    // Age1 is a lower bound and Age2 an upper bound, both inclusive: 40 and above gives Li and
    // Zhao, 30 and below gives Zhang and Wang.
    QTest::newRow("age from") << "Age1" << QVariant(40) << Sorted({LiName, ZhaoName});
    QTest::newRow("age to") << "Age2" << QVariant(30) << Sorted({ZhangName, WangName});
    QTest::newRow("birth month") << "BirthMonth" << QVariant(TFixture::ZhangBirthday().month())
                                 << QStringList{ZhangName};
    QTest::newRow("birth day") << "BirthDay" << QVariant(TFixture::ZhangBirthday().day())
                               << QStringList{ZhangName};
    // A department code selects that department and every one below it by prefix; "0101" selects
    // only itself.
    QTest::newRow("department and below")
        << "DeptCode" << QVariant("01") << Sorted({ZhangName, LiName, WangName});
    QTest::newRow("sub-department only") << "DeptCode" << QVariant("0101") << QStringList{LiName};
    // Code is a substring match; OBrien has no code and stays out.
    QTest::newRow("code contains") << "Code" << QVariant("QH00")
                                   << Sorted({ZhangName, LiName, WangName, ZhaoName});
    QTest::newRow("name anywhere") << "Name" << QVariant("三") << QStringList{ZhangName};
    QTest::newRow("former name") << "Name" << QVariant("小五") << QStringList{WangName};
    // Work-age bounds are inclusive: from 5 keeps Zhang and Zhao, leaving out Wang at three years.
    QTest::newRow("work age from") << "WorkAge1" << QVariant(5) << Sorted({ZhangName, ZhaoName});
    QTest::newRow("work age to") << "WorkAge2" << QVariant(1) << QStringList{LiName};
    QTest::newRow("duty") << "Duty" << QVariant("主管") << QStringList{ZhangName};
    QTest::newRow("diploma") << "Diploma" << QVariant("本科") << QStringList{ZhangName};
    QTest::newRow("sex") << "Sex" << QVariant("女") << QStringList{LiName};
    QTest::newRow("folk") << "Folk" << QVariant("回族") << QStringList{ZhangName};
    QTest::newRow("tel contains") << "Tel" << QVariant("0002") << QStringList{LiName};
    QTest::newRow("school contains") << "School" << QVariant("浙江") << QStringList{ZhangName};
    QTest::newRow("marriage") << "Marry" << QVariant("已婚") << QStringList{ZhangName};
    QTest::newRow("native contains") << "Native" << QVariant("杭州") << QStringList{ZhangName};
    QTest::newRow("id code contains") << "IdCode" << QVariant("19900101") << QStringList{ZhangName};
    QTest::newRow("come from") << "ComeFrom" << QVariant("校园招聘") << QStringList{ZhangName};
    QTest::newRow("employ type") << "EmployType" << QVariant("正式工") << QStringList{ZhangName};
    QTest::newRow("party") << "Party" << QVariant("中共党员") << QStringList{ZhangName};
    QTest::newRow("keyword inside a name") << "Keyword" << QVariant("三") << QStringList{ZhangName};
    QTest::newRow("keyword code") << "Keyword" << QVariant("QH002") << QStringList{LiName};
    QTest::newRow("keyword former name") << "Keyword" << QVariant("小五") << QStringList{WangName};
    QTest::newRow("military") << "Milivice" << QVariant("退伍军人") << QStringList{ZhangName};
    QTest::newRow("stature from") << "Stature1" << QVariant(170) << QStringList{ZhangName};
    QTest::newRow("stature to") << "Stature2" << QVariant(160) << QStringList{LiName};
    QTest::newRow("blood type") << "Bloodtype" << QVariant("AB") << QStringList{ZhangName};
    QTest::newRow("religion") << "Religion" << QVariant("佛教") << QStringList{ZhangName};
    // Date bounds include the day itself: from the graduation day finds Zhang, to the day before
    // finds nobody.
    QTest::newRow("graduated from") << "GraduateDate1" << QVariant(QDate(2012, 6, 30))
                                    << QStringList{ZhangName};
    QTest::newRow("graduated to") << "GraduateDate2" << QVariant(QDate(2012, 6, 29)) << QStringList();
    QTest::newRow("degree") << "Degree" << QVariant("学士") << QStringList{ZhangName};
    QTest::newRow("job title") << "JobTitle" << QVariant("工程师") << QStringList{ZhangName};
    // Joindate1 exactly three years back includes Wang, who joined on that day, and Joindate2 on
    // Zhang's join day includes Zhang.
    QTest::newRow("joined from") << "Joindate1" << QVariant(Today().addYears(-3))
                                 << Sorted({LiName, WangName});
    QTest::newRow("joined to") << "Joindate2" << QVariant(QDate(2015, 3, 1)) << Sorted({ZhangName, ZhaoName});
    QTest::newRow("bank account") << "BankId" << QVariant("1111") << QStringList{ZhangName};
    QTest::newRow("pension account") << "YangBaoId" << QVariant("7788") << QStringList{ZhangName};
    QTest::newRow("medical account") << "YiBaoId" << QVariant("5566") << QStringList{ZhangName};
    // True means a departure dated before today; false keeps everyone else, including the future
    // departure.
    QTest::newRow("has left") << "Disyes" << QVariant(true) << QStringList{WangName};
    QTest::newRow("employed keeps a future departure") << "Disyes" << QVariant(false) << employed;
    QTest::newRow("left this month") << "DisMonth" << QVariant(Today().month()) << Sorted(leftThisMonth);
    // DisDate1 today keeps only the future departure, DisDate2 today only the past one.
    QTest::newRow("left from") << "DisDate1" << QVariant(Today()) << QStringList{ZhaoName};
    QTest::newRow("left to") << "DisDate2" << QVariant(Today()) << QStringList{WangName};
    QTest::newRow("departure type") << "DisType" << QVariant("退休") << QStringList{ZhaoName};
    // Departure note and approver are substring matches over both departure rows.
    QTest::newRow("departure note") << "Dismarks" << QVariant("家庭") << Sorted({WangName, ZhaoName});
    QTest::newRow("departure approver") << "Disman" << QVariant("周经理") << Sorted({WangName, ZhaoName});
    // Only Li has probation dates; a false flag adds no condition and returns all five.
    QTest::newRow("on probation") << "Trying" << QVariant(true) << QStringList{LiName};
    QTest::newRow("probation flag off adds nothing")
        << "Trying" << QVariant(false) << Sorted({ZhangName, LiName, WangName, ZhaoName, OBrienName});
    // The probation month matches only in the current year, so Li is expected only when the trial
    // end falls this year.
    QTest::newRow("probation ends in month")
        << "TryMonth" << QVariant(TFixture::LiTrialEnd().month())
        << (TFixture::LiTrialEnd().year() == Today().year() ? QStringList{LiName} : QStringList());
    QTest::newRow("contract expiring") << "ContractHint" << QVariant(true) << QStringList{ZhangName};
    QTest::newRow("certificate expiring") << "CertHint" << QVariant(true) << QStringList{LiName};
}

void TestEmployeeSet::conditions()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QStringList, expected);
    TFixture fixture;
    fixture.Build();
    TEmployeeSet set;
    // The value is written by field name, so each data row's name must exist in the where dataset.
    set.Where().DataSet().FieldByName(field).SetValue(value);
    QCOMPARE(set.OpenWhere(), int(expected.size()));
    QCOMPARE(Names(set), expected);
    QVERIFY(FPrompter.Texts.isEmpty());
}

// A contract ending today is still due; one that ended yesterday is not.
void TestEmployeeSet::contractHintCountsTheLastDay()
{
    TFixture fixture;
    fixture.Build();
    // Wang's contract ends today and is due; Zhao's ended yesterday and is not.
    Exec(QStringLiteral("insert into contracts(ContractId, EmpId, Invalidate) values (3, :A, :Today), "
                        "(4, :B, :Yesterday)"),
         {DBParam(QStringLiteral("A"), fixture.Wang), DBParam(QStringLiteral("Today"), Today()),
          DBParam(QStringLiteral("B"), fixture.Zhao),
          DBParam(QStringLiteral("Yesterday"), Today().addDays(-1))});
    TEmployeeSet set;
    set.Where().ContractHintFld->SetAsBoolean(true);
    set.OpenWhere();
    QCOMPARE(Names(set), Sorted({ZhangName, WangName}));
}

void TestEmployeeSet::operatorRestrictionComesFirst()
{
    TFixture fixture;
    fixture.Build();
    // Departments are restricted to "01" and "03"; the names beside the codes are left empty.
    CurrentOperatorRight().EmpViewDepts = {{QStringLiteral("01"), QString()},
                                           {QStringLiteral("03"), QString()}};
    TEmployeeSet set;
    set.Where().SexFld->SetAsString(QStringLiteral("女"));
    set.Where().KeywordFld->SetAsString(QStringLiteral("QH"));
    const QString statement = set.WhereStatement();
    // The restriction is one parenthesised group of prefix matches right after where, so the
    // user's and-ed conditions cannot join its or-clauses.
    const QString restriction = QStringLiteral(" where (a.Code like '01%' or a.Code like '03%') and ");
    QVERIFY2(statement.contains(restriction), qPrintable(statement));
    QVERIFY(statement.indexOf(restriction) < statement.indexOf(QStringLiteral("e.Sex")));
    // Sex and keyword within the visible departments leave only Li.
    QCOMPARE(set.OpenWhere(), 1);

    // The quick search keeps the restriction: 赵六 of department 02 matches the keyword but stays out.
    set.Where().Clear();
    set.Where().KeywordFld->SetAsString(QStringLiteral("QH"));
    QVERIFY(set.WhereStatement().contains(restriction));
    QCOMPARE(set.OpenWhere(), 3);
    QCOMPARE(Names(set), Sorted({ZhangName, LiName, WangName}));
}

void TestEmployeeSet::emptyRestrictionSeesEverybody()
{
    TFixture fixture;
    fixture.Build();
    // The view-all flag wins over a list naming only "02"; with default rights the empty list also
    // sees all five, and each OpenWhere reads the current rights.
    CurrentOperatorRight().EmpViewAllDept = true;
    CurrentOperatorRight().EmpViewDepts = {{QStringLiteral("02"), QString()}};
    TEmployeeSet set;
    QCOMPARE(set.OpenWhere(), 5);
    CurrentOperatorRight() = ROperatorRight();
    QCOMPARE(set.OpenWhere(), 5);
}

void TestEmployeeSet::quoteInNameSearchFindsTheName()
{
    TFixture fixture;
    fixture.Build();
    TEmployeeSet set;
    // Apostrophes in name and keyword searches match the stored name literally.
    set.Where().NameFld->SetAsString(QStringLiteral("O'Bri"));
    QCOMPARE(set.OpenWhere(), 1);
    QCOMPARE(set.NameFld->AsString(), OBrienName);
    set.Where().Clear();
    set.Where().KeywordFld->SetAsString(QStringLiteral("'Brien"));
    QCOMPARE(set.OpenWhere(), 1);
    set.Where().Clear();
    // The whole text, quotes and or-clause included, is compared as one Sex value, so nothing
    // matches and no error message is shown.
    set.Where().SexFld->SetAsString(QStringLiteral("女' or '1'='1"));
    QCOMPARE(set.OpenWhere(), 0);
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestEmployeeSet::ageCountsCalendarYears()
{
    AddDepartments();
    // Departments are added but no fixture is built; both people below have no department.
    const QDate newYear(Today().year(), 1, 1);
    Save(Person(QStringLiteral("新生"), 0, newYear.addDays(-1), newYear.addDays(-1)));
    Save(Person(QStringLiteral("无日期"), 0, QDate(), QDate()));
    TEmployeeSet set;
    // SetReferenceDate replaces today as the date ages are counted to.
    set.SetReferenceDate(newYear);
    QCOMPARE(set.OpenWhere(), 2);
    QVERIFY(set.DataSet().Locate(QStringLiteral("Name"), QStringLiteral("新生")));
    // Born on 31 December and measured on 1 January, Age is the year difference, 1, while
    // AgeOfWork counts both years, giving 2; without dates both are null.
    QCOMPARE(set.AgeFld->AsInteger(), 1);
    QCOMPARE(set.AgeOfWorkFld->AsInteger(), 2);
    QVERIFY(set.DataSet().Locate(QStringLiteral("Name"), QStringLiteral("无日期")));
    QVERIFY(set.AgeFld->IsNull());
    QVERIFY(set.AgeOfWorkFld->IsNull());
}

void TestEmployeeSet::labelsFollowSettings()
{
    // The three string settings written here become the labels of Code, S1 and D3 once WorkingData
    // reloads them.
    KeyValues().SetStr(125, QStringLiteral("工号"));
    KeyValues().SetStr(101, QStringLiteral("鞋码"));
    KeyValues().SetStr(118, QStringLiteral("体检日期"));
    WorkingData().Load();
    TEmployeeSet set;
    // Labels are applied when the set is constructed, so the set is created after the reload.
    QCOMPARE(set.CodeFld->DisplayLabel(), QStringLiteral("工号"));
    QCOMPARE(set.S1Fld->DisplayLabel(), QStringLiteral("鞋码"));
    QCOMPARE(set.D3Fld->DisplayLabel(), QStringLiteral("体检日期"));
    QCOMPARE(set.DutyNameFld->DisplayLabel(), QStringLiteral("岗位"));
    QCOMPARE(set.PartyFld->DisplayLabel(), QStringLiteral("政貌"));
    QCOMPARE(set.EmployTypeFld->DisplayLabel(), QStringLiteral("用工形式"));
    // The dataset has 75 fields, with Age at index 21 and TryResult last at index 74.
    QCOMPARE(set.DataSet().FieldCount(), 75);
    QCOMPARE(set.DataSet().Field(21)->FieldName(), QStringLiteral("Age"));
    QCOMPARE(set.DataSet().Field(74)->FieldName(), QStringLiteral("TryResult"));
    KeyValues().SetStr(125, QString());
    KeyValues().SetStr(101, QString());
    KeyValues().SetStr(118, QString());
    WorkingData().Load();
    // An existing set keeps its labels until ApplyLabels is called; with the settings cleared,
    // Code gets its default label back.
    set.ApplyLabels();
    QCOMPARE(set.CodeFld->DisplayLabel(), QStringLiteral("档案号"));
}

void TestEmployeeSet::newEmployeeGetsEmploymentAndProbationRows()
{
    REmployee e;
    e.Name = QStringLiteral("新人");
    QVERIFY(TEmployeeSet::SaveEmployee(e));
    // In an empty database the first save gets Id 1 and the next Id 2.
    QCOMPARE(e.Id, 1);
    const TDBParameters byId = {DBParam(QStringLiteral("EmpId"), e.Id)};
    // A new employee always gets one empjoin and one emptrials row; the duty department, stored in
    // empjoin, stays null when none is given, and JoutId stays null.
    QCOMPARE(Count(QStringLiteral("select count(*) from empjoin where EmpId=:EmpId"), byId), 1);
    QCOMPARE(Count(QStringLiteral("select count(*) from emptrials where EmpId=:EmpId"), byId), 1);
    QVERIFY(
        Db().ScalarValue(QStringLiteral("select DutyDeptId from empjoin where EmpId=:EmpId"), byId).isNull());
    QVERIFY(Db().ScalarValue(QStringLiteral("select JoutId from employee where Id=:EmpId"), byId).isNull());
    REmployee second;
    second.Name = QStringLiteral("第二人");
    QVERIFY(TEmployeeSet::SaveEmployee(second));
    QCOMPARE(second.Id, 2);
}

// Saved, loaded, saved again and searched for: the birthday and the join date stay the days the
// user typed, whatever zones the workstation and the server are in.
void TestEmployeeSet::datesNeverMoveThroughSaves()
{
    REmployee e = Person(QStringLiteral("李四"), 0, QDate(1980, 1, 2), QDate(2013, 3, 1));
    // Two save-and-load rounds prove that reloaded values written back do not shift a day.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(TEmployeeSet::SaveEmployee(e));
        QVERIFY(TEmployeeSet::LoadEmployee(e.Id, e));
        QCOMPARE(e.Birthday.toDateTime(), QDate(1980, 1, 2).startOfDay());
        QCOMPARE(e.Joindate.toDateTime(), QDate(2013, 3, 1).startOfDay());
    }
    TEmployeeSet set;
    // Searching by birth month and day, and by a join range of that single day, finds the stored
    // record.
    set.Where().BirthMonthFld->SetAsInteger(1);
    set.Where().BirthDayFld->SetAsInteger(2);
    QCOMPARE(set.OpenWhere(), 1);
    set.Where().Clear();
    set.Where().Joindate1Fld->SetAsDateTime(QDate(2013, 3, 1).startOfDay());
    set.Where().Joindate2Fld->SetAsDateTime(QDate(2013, 3, 1).startOfDay());
    QCOMPARE(set.OpenWhere(), 1);
    QCOMPARE(set.BirthdayFld->AsDateTime(), QDate(1980, 1, 2).startOfDay());
}

void TestEmployeeSet::saveFailingHalfWayLeavesNothing()
{
    AddDepartments();
    // Department 99 is not among the added departments, so the save fails.
    REmployee e = Person(QStringLiteral("半途"), 99, QDate(1990, 5, 6), QDate(2020, 1, 1));
    QVERIFY(!TEmployeeSet::SaveEmployee(e));
    // The Id stays 0, a message is shown, neither the employee row nor the empjoin row is kept,
    // and no transaction is left open.
    QCOMPARE(e.Id, 0);
    QVERIFY(!FPrompter.Texts.isEmpty());
    QCOMPARE(Count(QStringLiteral("select count(*) from employee")), 0);
    QCOMPARE(Count(QStringLiteral("select count(*) from empjoin")), 0);
    QCOMPARE(Db().TransactionDepth(), 0);

    e.DutyDeptId = Dept01;
    QVERIFY(TEmployeeSet::SaveEmployee(e));
    e.Name = QStringLiteral("改名");
    // An update with a bad department also rolls back whole: the stored name is unchanged.
    e.DutyDeptId = 99;
    QVERIFY(!TEmployeeSet::SaveEmployee(e));
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Name from employee")).toString(),
             QStringLiteral("半途"));
}

void TestEmployeeSet::saveKeepsTransferDutyDate()
{
    AddDepartments();
    REmployee e = Person(QStringLiteral("调动"), Dept01, QDate(1985, 1, 2), QDate(2010, 1, 1));
    e.DutyDate = QDate(2010, 1, 1).startOfDay();
    QVERIFY(TEmployeeSet::SaveEmployee(e));
    // A job transfer moves him and stores the new duty date.
    Exec(QStringLiteral("update empjoin set DutyDeptId=:Dept, DutyDate=:Day where EmpId=:EmpId"),
         {DBParam(QStringLiteral("Dept"), int(Dept02)), DBParam(QStringLiteral("Day"), QDate(2020, 7, 1)),
          DBParam(QStringLiteral("EmpId"), e.Id)});
    TEmployeeSet set;
    set.Where().EmpIdFld->SetAsInteger(e.Id);
    QCOMPARE(set.OpenWhere(), 1);
    REmployee fromList = set.AsEmployee();
    // A record read from the list has no duty date.
    QVERIFY(fromList.DutyDate.isNull());
    fromList.Tel = QStringLiteral("12345");
    // Saving a record with a null DutyDate keeps the stored date and department; a set date, as
    // below, is written.
    QVERIFY(TEmployeeSet::SaveEmployee(fromList));
    REmployee loaded;
    QVERIFY(TEmployeeSet::LoadEmployee(e.Id, loaded));
    QCOMPARE(loaded.DutyDate.toDate(), QDate(2020, 7, 1));
    QCOMPARE(loaded.DutyDeptId.toInt(), int(Dept02));
    QCOMPARE(loaded.Tel, QStringLiteral("12345"));

    loaded.DutyDate = QDate(2021, 2, 3).startOfDay();
    QVERIFY(TEmployeeSet::SaveEmployee(loaded));
    QVERIFY(TEmployeeSet::LoadEmployee(e.Id, loaded));
    QCOMPARE(loaded.DutyDate.toDate(), QDate(2021, 2, 3));
}

void TestEmployeeSet::loadEmployeeReadsEveryBlock()
{
    TFixture fixture;
    fixture.Build();
    // The wage account link goes through gz_accountemp and gives AccountId and AcountName on load.
    Exec(QStringLiteral("insert into gz_account(Id, AcountName) values (7, '生产工资')"));
    Exec(QStringLiteral("insert into gz_accountemp(EmpId, AccountId) values (:EmpId, 7)"),
         {DBParam(QStringLiteral("EmpId"), fixture.Zhang)});
    REmployee e;
    QVERIFY(TEmployeeSet::LoadEmployee(fixture.Zhang, e));
    QCOMPARE(e.Id, fixture.Zhang);
    // JoutId is 0 for someone without a departure and 1 for Wang.
    QCOMPARE(e.JoutId, 0);
    QCOMPARE(e.Name, ZhangName);
    QCOMPARE(e.Birthday.toDate(), TFixture::ZhangBirthday());
    QCOMPARE(e.GraduateDate.toDate(), QDate(2012, 6, 30));
    QCOMPARE(e.Stature, 175);
    QCOMPARE(e.Code, QStringLiteral("QH001"));
    QCOMPARE(e.DutyDeptId.toInt(), int(Dept0100));
    QCOMPARE(e.DutyDeptCode, QStringLiteral("0100"));
    QCOMPARE(e.DutyDeptName, QStringLiteral("一车间"));
    QCOMPARE(e.Joindate.toDate(), QDate(2015, 3, 1));
    QCOMPARE(e.BankId, QStringLiteral("6222000011112222"));
    QCOMPARE(e.YangBaoId, QStringLiteral("YB7788"));
    QCOMPARE(e.AccountId.toInt(), 7);
    QCOMPARE(e.AcountName, QStringLiteral("生产工资"));
    QVERIFY(e.F1.isNull());
    QVERIFY(e.D1.isNull());

    QVERIFY(TEmployeeSet::LoadEmployee(fixture.Wang, e));
    QCOMPARE(e.JoutId, 1);
    // An unknown Id returns false and leaves the record cleared.
    QVERIFY(!TEmployeeSet::LoadEmployee(999, e));
    QCOMPARE(e.Name, QString());

    REmpjoin join;
    QVERIFY(TEmployeeSet::LoadEmpjoin(fixture.Zhang, join));
    QCOMPARE(join.EmpName, ZhangName);
    QCOMPARE(join.ComeFrom, QStringLiteral("校园招聘"));
    // LoadEmpjoin fills EmpName from the employee, leaves an unset join department null, and
    // returns false when no empjoin row exists.
    QVERIFY(join.JoinDeptId.isNull());
    QVERIFY(!TEmployeeSet::LoadEmpjoin(fixture.OBrien, join));
}

void TestEmployeeSet::otherInfoNeedsBothBlocks()
{
    TFixture fixture;
    fixture.Build();
    REmployee e;
    QVERIFY(TEmployeeSet::LoadEmployee(fixture.OBrien, e));
    e.Religion = QStringLiteral("天主教");
    // Without an empjoin row the accounts cannot be stored, so nothing is.
    QVERIFY(!TEmployeeSet::SaveOtherInfo(e));
    QVERIFY(TEmployeeSet::LoadEmployee(fixture.OBrien, e));
    QCOMPARE(e.Religion, QString());

    e.S1 = QStringLiteral("自定义一");
    e.S12 = QStringLiteral("自定义十二");
    e.F2 = 2.5;
    e.D3 = QDate(2022, 2, 22).startOfDay();
    e.OtherNote = QStringLiteral("备注");
    // Custom fields and the note save without an empjoin row; the F fields left unset stay null.
    QVERIFY(TEmployeeSet::SaveCustomFields(e));
    REmployee loaded;
    QVERIFY(TEmployeeSet::LoadEmployee(fixture.OBrien, loaded));
    QCOMPARE(loaded.S1, e.S1);
    QCOMPARE(loaded.S12, e.S12);
    QCOMPARE(loaded.F2.toDouble(), 2.5);
    QVERIFY(loaded.F1.isNull());
    QCOMPARE(loaded.D3.toDate(), QDate(2022, 2, 22));
    QCOMPARE(loaded.OtherNote, e.OtherNote);
}

void TestEmployeeSet::joinAndWageBlocksInsertOrUpdate()
{
    TFixture fixture;
    fixture.Build();
    REmpjoin join;
    join.EmpId = fixture.OBrien;
    join.Code = QStringLiteral("QH099");
    join.JoinDate = QDate(2023, 4, 5).startOfDay();
    // A join department of 0 is stored as null, and the first save inserts the missing empjoin
    // row.
    join.JoinDeptId = 0;
    QVERIFY(TEmployeeSet::SaveJoinInfo(join));
    const TDBParameters byId = {DBParam(QStringLiteral("EmpId"), fixture.OBrien)};
    QVERIFY(
        Db().ScalarValue(QStringLiteral("select JoinDeptId from empjoin where EmpId=:EmpId"), byId).isNull());
    join.JoinDeptId = int(Dept03);
    join.JoinDuty = QStringLiteral("会计");
    // The second save updates the same row; the code and name of the join department are resolved
    // from the department table on load.
    QVERIFY(TEmployeeSet::SaveJoinInfo(join));
    join.BankId = QStringLiteral("6222");
    join.GangchiBZ = 1200.5;
    QVERIFY(TEmployeeSet::SaveWageInfo(join));
    REmpjoin loaded;
    QVERIFY(TEmployeeSet::LoadEmpjoin(fixture.OBrien, loaded));
    QCOMPARE(loaded.Code, QStringLiteral("QH099"));
    QCOMPARE(loaded.JoinDeptCode, QStringLiteral("03"));
    QCOMPARE(loaded.JoinDeptName, QStringLiteral("财务部"));
    QCOMPARE(loaded.JoinDuty, QStringLiteral("会计"));
    QCOMPARE(loaded.BankId, QStringLiteral("6222"));
    QCOMPARE(loaded.GangchiBZ.toDouble(), 1200.5);
    QVERIFY(loaded.JinengBZ.isNull());

    REmpjoin wageOnly;
    // A bare employee row; SaveWageInfo alone inserts its empjoin row.
    wageOnly.EmpId = Count(QStringLiteral("select max(Id) from employee")) + 1;
    Exec(QStringLiteral("insert into employee(Id, Name) values (:Id, '工资先行')"),
         {DBParam(QStringLiteral("Id"), wageOnly.EmpId)});
    wageOnly.BankId = QStringLiteral("9999");
    QVERIFY(TEmployeeSet::SaveWageInfo(wageOnly));
    QVERIFY(TEmployeeSet::LoadEmpjoin(wageOnly.EmpId, loaded));
    QCOMPARE(loaded.BankId, QStringLiteral("9999"));
}

void TestEmployeeSet::asEmployeeRoundTrip()
{
    TFixture fixture;
    fixture.Build();
    TEmployeeSet set;
    set.Where().EmpIdFld->SetAsInteger(fixture.Zhang);
    QCOMPARE(set.OpenWhere(), 1);
    // AsEmployee reads the current row, with the duty department Id in DeptIdFld.
    REmployee e = set.AsEmployee();
    QCOMPARE(e.DutyDeptId.toInt(), int(Dept0100));
    QCOMPARE(e.DutyDeptName, QStringLiteral("一车间"));
    e.Name = QStringLiteral("张君宝");
    e.DutyDeptId = int(Dept02);
    e.DutyDeptName = QStringLiteral("销售部");
    e.S3 = QStringLiteral("三号");
    e.F1 = 1.25;
    set.DataSet().Edit();
    // SetAsEmployee writes into the row being edited; Stature, untouched in the record, keeps its
    // value.
    set.SetAsEmployee(e);
    set.DataSet().Post();
    QCOMPARE(set.NameFld->AsString(), QStringLiteral("张君宝"));
    QCOMPARE(set.DeptIdFld->AsInteger(), int(Dept02));
    QCOMPARE(set.DutyDeptNameFld->AsString(), QStringLiteral("销售部"));
    QCOMPARE(set.S3Fld->AsString(), QStringLiteral("三号"));
    QCOMPARE(set.F1Fld->AsFloat(), 1.25);
    QCOMPARE(set.StatureFld->AsInteger(), 175);

    // An appended row filled from a record without a department gets a null DeptIdFld and is
    // posted by PostIfEditing.
    set.DataSet().Append();
    REmployee added;
    added.Id = 77;
    added.Name = QStringLiteral("新行");
    set.SetAsEmployee(added);
    set.PostIfEditing();
    QCOMPARE(set.DataSet().RecordCount(), 2);
    QVERIFY(set.DeptIdFld->IsNull());
}

void TestEmployeeSet::asEmployeesCarriesDepartureAndProbation()
{
    TFixture fixture;
    fixture.Build();
    TEmployeeSet set;
    QCOMPARE(set.OpenWhere(), 5);
    QVERIFY(set.DataSet().Locate(QStringLiteral("Id"), fixture.Wang));
    // AsEmployees adds the departure read from the row, with Id equal to JoutId, and no photo or
    // images when none are stored.
    REmployees wang = set.AsEmployees();
    QCOMPARE(wang.Id, fixture.Wang);
    QCOMPARE(wang.Empback.Id, 1);
    QCOMPARE(wang.Empback.Disdate.toDate(), TFixture::WangLeft());
    QCOMPARE(wang.Empback.Distype, QStringLiteral("辞职"));
    QVERIFY(wang.Photo.isNull());
    QVERIFY(wang.Images.isEmpty());
    QVERIFY(set.DataSet().Locate(QStringLiteral("Id"), fixture.Li));
    REmployees li = set.AsEmployees();
    // The trial carries the employee's Id as TryId and the employee's code as EmpCode; a test date
    // that was not set stays null.
    QCOMPARE(li.Trial.TryId, fixture.Li);
    QCOMPARE(li.Trial.TryDate2.toDate(), TFixture::LiTrialEnd());
    QVERIFY(li.Trial.TestDate.isNull());
    QCOMPARE(li.Trial.EmpCode, QStringLiteral("QH002"));
}

void TestEmployeeSet::asEmployeesLoadsPhotoAndImages()
{
    TFixture fixture;
    fixture.Build();
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    auto encoded = [&](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format);
        return bytes;
    };
    // The photo is stored as JPEG and the image as BMP, each with a matching extension.
    Db().Execute(QStringLiteral("insert into photo(EmpId, Ext, Photo) values (:EmpId, '.jpg', :Photo)"),
                 {DBParam(QStringLiteral("EmpId"), fixture.Zhang)},
                 {TxDBParameter{QStringLiteral("Photo"), nullptr, encoded("JPEG")}});
    Db().Execute(QStringLiteral("insert into empimages(Id, EmpId, Subject, Ext, Photo) values "
                                "(1, :EmpId, '毕业证', '.bmp', :Photo)"),
                 {DBParam(QStringLiteral("EmpId"), fixture.Zhang)},
                 {TxDBParameter{QStringLiteral("Photo"), nullptr, encoded("BMP")}});
    TEmployeeSet set;
    set.Where().EmpIdFld->SetAsInteger(fixture.Zhang);
    QCOMPARE(set.OpenWhere(), 1);
    const REmployees zhang = set.AsEmployees();
    // JPEG loses detail, so the photo is checked only by size, while the BMP image is compared
    // pixel for pixel.
    QCOMPARE(zhang.Photo.size(), picture.size());
    QCOMPARE(zhang.Images.size(), 1);
    QCOMPARE(zhang.Images[0].Subject, QStringLiteral("毕业证"));
    // A loaded image has State -1.
    QCOMPARE(zhang.Images[0].State, -1);
    QCOMPARE(zhang.Images[0].Picture.pixel(3, 3), picture.pixel(3, 3));
    // The extension decides how bytes are decoded; BMP bytes named ".gif" raise EDatabaseError.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, TEmpimgSet::Decode(QStringLiteral(".gif"), encoded("BMP")));
}

void TestEmployeeSet::whereAssignCopiesEveryCondition()
{
    TEmployeeWhere source;
    source.Age1Fld->SetAsInteger(20);
    source.DeptCodeFld->SetAsString(QStringLiteral("0101"));
    source.DisyesFld->SetAsBoolean(false);
    source.Joindate2Fld->SetAsDate(QDate(2020, 1, 2));
    TEmployeeWhere copy;
    copy.NameFld->SetAsString(QStringLiteral("旧条件"));
    // Assign replaces every condition: values are copied, a false flag stays non-null, and the
    // earlier name condition is cleared.
    copy.Assign(source);
    QCOMPARE(copy.Age1Fld->AsInteger(), 20);
    QCOMPARE(copy.DeptCodeFld->AsString(), QStringLiteral("0101"));
    QVERIFY(!copy.DisyesFld->IsNull());
    QVERIFY(!copy.DisyesFld->AsBoolean());
    QCOMPARE(copy.Joindate2Fld->AsDate(), QDate(2020, 1, 2));
    QVERIFY(copy.NameFld->IsNull() || copy.NameFld->AsString().isEmpty());
}

void TestEmployeeSet::deleteRemovesEveryOwnedRow()
{
    TFixture fixture;
    fixture.Build();
    const int id = fixture.Wang;
    const TDBParameters byId = {DBParam(QStringLiteral("EmpId"), id)};
    // One row naming Wang in each table he owns rows in; the trains table names him through
    // TrnEmpid.
    const QStringList owned = {
        QStringLiteral("insert into empimages(Id, EmpId) values (1, :EmpId)"),
        QStringLiteral("insert into contracts(ContractId, EmpId) values (9, :EmpId)"),
        QStringLiteral("insert into postmove(Id, EmpId) values (1, :EmpId)"),
        QStringLiteral("insert into trains(TrnId, TrnEmpid) values (1, :EmpId)"),
        QStringLiteral("insert into tests(Id, EmpId) values (1, :EmpId)"),
        QStringLiteral("insert into vacation(Id, EmpId) values (1, :EmpId)"),
        QStringLiteral("insert into rewards(Id, EmpId) values (1, :EmpId)"),
        QStringLiteral("insert into Zpapply(EmpId) values (:EmpId)"),
        QStringLiteral("insert into photo(EmpId) values (:EmpId)"),
        QStringLiteral("insert into gz_accountemp(EmpId, AccountId) values (:EmpId, 1)"),
        QStringLiteral("insert into relationship(Id, EmpId) values (1, :EmpId)"),
        QStringLiteral("insert into workstory(Id, EmpId) values (1, :EmpId)"),
        QStringLiteral("insert into education(Id, EmpId) values (1, :EmpId)"),
        QStringLiteral("insert into certificates(Id, EmpId) values (9, :EmpId)")};
    for (const QString& sql : owned)
        Exec(sql, byId);
    // "sa" may delete, and the deletion shows nothing.
    QVERIFY(TEmployeeSet::DeleteEmployee(id));
    QVERIFY(FPrompter.Texts.isEmpty());
    // The empjoin, emptrials and empjout rows from the fixture must go too.
    const QStringList tables = {
        QStringLiteral("certificates"),  QStringLiteral("empimages"),    QStringLiteral("contracts"),
        QStringLiteral("postmove"),      QStringLiteral("tests"),        QStringLiteral("vacation"),
        QStringLiteral("rewards"),       QStringLiteral("Zpapply"),      QStringLiteral("emptrials"),
        QStringLiteral("empjoin"),       QStringLiteral("empjout"),      QStringLiteral("photo"),
        QStringLiteral("gz_accountemp"), QStringLiteral("relationship"), QStringLiteral("workstory"),
        QStringLiteral("education")};
    for (const QString& table : tables)
        QVERIFY2(Count(QStringLiteral("select count(*) from %1 where EmpId=:EmpId").arg(table), byId) == 0,
                 qPrintable(table));
    QCOMPARE(Count(QStringLiteral("select count(*) from trains where TrnEmpid=:EmpId"), byId), 0);
    QCOMPARE(Count(QStringLiteral("select count(*) from employee where Id=:EmpId"), byId), 0);
    // The others keep theirs.
    QCOMPARE(Count(QStringLiteral("select count(*) from employee")), 4);
    QCOMPARE(Count(QStringLiteral("select count(*) from empjout")), 1);
    QCOMPARE(Count(QStringLiteral("select count(*) from contracts")), 2);
    QCOMPARE(Count(QStringLiteral("select count(*) from certificates")), 2);
}

void TestEmployeeSet::deleteRemovesReturnsBeforeDepartures()
{
    TFixture fixture;
    fixture.Build();
    // 王五 left (departure 1), came back (return 1) and left again (departure 3); 赵六's departure 2
    // has a return too.
    Exec(QStringLiteral("insert into empback(JoutId, Backdate) values (1, :Day)"),
         {DBParam(QStringLiteral("Day"), Today().addDays(-2))});
    // JoutId now names departure 3, yet departure 1 and its return are removed as well, so
    // departures are found by employee, and Zhao's departure and return stay.
    AddDeparture(3, fixture.Wang, Today().addDays(-1), QStringLiteral("辞职"));
    Exec(QStringLiteral("insert into empback(JoutId, Backdate) values (2, :Day)"),
         {DBParam(QStringLiteral("Day"), Today())});
    QVERIFY(TEmployeeSet::DeleteEmployee(fixture.Wang));
    QCOMPARE(Count(QStringLiteral("select count(*) from empback where JoutId in (1, 3)")), 0);
    QCOMPARE(Count(QStringLiteral("select count(*) from empjout where Id in (1, 3)")), 0);
    QCOMPARE(Count(QStringLiteral("select count(*) from empback where JoutId=2")), 1);
    QCOMPARE(Count(QStringLiteral("select count(*) from empjout where Id=2")), 1);
}

void TestEmployeeSet::deleteRefusedWhileOthersNameTheEmployee_data()
{
    // Each row inserts a record that blocks deletion and gives the wording the refusal must name.
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("what");
    QTest::newRow("tool issue") << "insert into tooluse(Id, EmpId) values (1, :EmpId)"
                                << "工具领用";
    QTest::newRow("wage sheet") << "insert into gz_monthemp(Id, EmpId) values (1, :EmpId)"
                                << "工资表";
    QTest::newRow("piece work") << "insert into gz_jijians(Id, EmpId) values (1, :EmpId)"
                                << "计件";
    QTest::newRow("welfare line") << "insert into benepaydl(dlId, EmpId) values (1, :EmpId)"
                                  << "福利发放";
}

void TestEmployeeSet::deleteRefusedWhileOthersNameTheEmployee()
{
    QFETCH(QString, insert);
    QFETCH(QString, what);
    TFixture fixture;
    fixture.Build();
    const TDBParameters byId = {DBParam(QStringLiteral("EmpId"), fixture.Zhang)};
    Exec(insert, byId);
    // Refusal shows one message and keeps every row, including empjoin and the contract, with no
    // transaction left open.
    QVERIFY(!TEmployeeSet::DeleteEmployee(fixture.Zhang));
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY2(FPrompter.LastText().contains(what), qPrintable(FPrompter.LastText()));
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("不能删除")));
    QCOMPARE(Count(QStringLiteral("select count(*) from employee where Id=:EmpId"), byId), 1);
    QCOMPARE(Count(QStringLiteral("select count(*) from empjoin where EmpId=:EmpId"), byId), 1);
    QCOMPARE(Count(QStringLiteral("select count(*) from contracts where EmpId=:EmpId"), byId), 1);
    QCOMPARE(Db().TransactionDepth(), 0);
}

void TestEmployeeSet::deleteNeedsRight()
{
    TFixture fixture;
    fixture.Build();
    CurrentOperator().Clear();
    CurrentOperator().LoginId = QStringLiteral("wang");
    // Without right 10 the refusal names that right and all five stay; with it the deletion goes
    // through.
    CurrentOperator().Rights = QStringLiteral(",9,");
    QVERIFY(!TEmployeeSet::DeleteEmployee(fixture.Zhang));
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("(10)")));
    QCOMPARE(Count(QStringLiteral("select count(*) from employee")), 5);
    FPrompter.Reset();
    CurrentOperator().Rights = QStringLiteral(",10,");
    QVERIFY(TEmployeeSet::DeleteEmployee(fixture.Zhang));
}

void TestEmployeeSet::deleteOfMissingEmployeeIsReported()
{
    // An Id with no employee fails with the message that the record may have been deleted by
    // another user.
    QVERIFY(!TEmployeeSet::DeleteEmployee(42));
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n没有返回成功删除的标志,记录可能已被其他用户删除.\t"));
}

void TestEmployeeSet::loadNeighbour()
{
    TFixture fixture;
    fixture.Build();
    REmployees found;
    // Neighbours follow Id order: after Zhang comes Li, before Li comes Zhang, and direction 0
    // returns the employee itself.
    QVERIFY(TEmployeeSet::LoadNeighbour(fixture.Zhang, 1, found));
    QCOMPARE(found.Id, fixture.Li);
    QCOMPARE(found.Employee.Name, LiName);
    QVERIFY(TEmployeeSet::LoadNeighbour(fixture.Li, 2, found));
    QCOMPARE(found.Id, fixture.Zhang);
    QVERIFY(TEmployeeSet::LoadNeighbour(fixture.Wang, 0, found));
    QCOMPARE(found.Employee.Name, WangName);
    // Cleared first so the checks show that a failed lookup fills nothing: Zhang has no
    // predecessor and OBrien no successor.
    found = REmployees();
    QVERIFY(!TEmployeeSet::LoadNeighbour(fixture.Zhang, 2, found));
    QVERIFY(!TEmployeeSet::LoadNeighbour(fixture.OBrien, 1, found));
    QCOMPARE(found.Id, 0);
}

QTEST_MAIN(TestEmployeeSet)
#include "tst_EmployeeSet.moc"
