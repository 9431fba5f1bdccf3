/*
 * Tests TIdentityNumber, which parses typed ID-number text against a fixed reference day, and
 * IdentityNumberHolder. numbers() checks one row of numbers_data per run: the error, the kept
 * 18-character form, the birthday and the sex. conflicts() checks the warnings a parsed number
 * gives against a stored birthday and sex. holder() fills a fresh database with four employees and
 * checks the message that names who already holds a typed number.
 */
#include "IdentityNumber.h"
#include "TestDatabase.h"

#include <QTest>
#include <memory>

namespace {

// Births after this day are refused in the table below.
const QDate Today(2026, 1, 1);

// Writes an employee straight into both tables under the same id: the name and the raw ID text go
// into employee, and the code goes into empjoin, because the holder message quotes both code and
// name. The ID text is stored exactly as given, so the spaced, lower-case and 15-digit forms can
// be tested.
void AddEmployee(int id, const QString& code, const QString& name, const QString& idCode)
{
    Db().Execute(QStringLiteral("insert into employee (Id, Name, IdCode) values (:Id, :Name, :IdCode)"),
                 {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name),
                  DBParam(QStringLiteral("IdCode"), idCode)});
    Db().Execute(QStringLiteral("insert into empjoin (EmpId, Code) values (:EmpId, :Code)"),
                 {DBParam(QStringLiteral("EmpId"), id), DBParam(QStringLiteral("Code"), code)});
}

} // namespace

class TestIdentityNumber : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }

    void numbers_data();
    void numbers();
    void conflicts_data();
    void conflicts();
    void holder_data();
    void holder();
};

void TestIdentityNumber::numbers_data()
{
    // Upgraded is the form the number is kept in: a lower-case x becomes X and 15 digits widen to
    // 18. In the error rows it equals the typed text, and birthday and sex are empty whenever
    // there is an error.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("upgraded");
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<QString>("sex");

    const QString wrongCheck = QStringLiteral("身份证号码的校验位不正确");
    const QString wrongDate = QStringLiteral("身份证号码中的出生日期不正确");
    const QString wrongLength = QStringLiteral("身份证号码的长度应为18位或15位");
    const QString notDigits = QStringLiteral("身份证号码只能由数字组成, 18位号码的最后一位可以是X");
    const QString unknownRegion = QStringLiteral("身份证号码中的地区码不正确");

    // In every valid row the expected sex follows the 17th digit: odd gives 男 and even gives 女.
    // For example, the 3 in 320106198503151236 gives 男 and the 2 in 11010519491231002X gives 女.
    QTest::newRow("valid") << "320106198503151236"
                           << ""
                           << "320106198503151236" << QDate(1985, 3, 15) << "男";
    QTest::newRow("check X") << "11010519491231002X"
                             << ""
                             << "11010519491231002X" << QDate(1949, 12, 31) << "女";
    QTest::newRow("lower-case x") << "11010519491231002x"
                                  << ""
                                  << "11010519491231002X" << QDate(1949, 12, 31) << "女";
    QTest::newRow("spaces around") << "  310115199307084565 "
                                   << ""
                                   << "310115199307084565" << QDate(1993, 7, 8) << "女";
    QTest::newRow("leap day") << "51010720000229007X"
                              << ""
                              << "51010720000229007X" << QDate(2000, 2, 29) << "男";
    QTest::newRow("born before 1900") << "440524188001010014"
                                      << ""
                                      << "440524188001010014" << QDate(1880, 1, 1) << "男";
    // A 15-digit number gains 19 after its six-digit region code and then a computed check
    // character. Here 330102780615155 becomes 33010219780615155 followed by 0, and the final 5 is
    // odd, so the sex is 男.
    QTest::newRow("15 digits") << "330102780615155"
                               << ""
                               << "330102197806151550" << QDate(1978, 6, 15) << "男";
    // The leading space is dropped before upgrading, and the computed check character here is X,
    // which matches the 18-digit row above.
    QTest::newRow("15 digits upgraded to X") << " 110105491231002"
                                             << ""
                                             << "11010519491231002X" << QDate(1949, 12, 31) << "女";
    // Only the last character differs from the valid row, so the expected error is the check-digit
    // error rather than a length or digit error.
    QTest::newRow("wrong check digit")
        << "320106198503151237" << wrongCheck << "320106198503151237" << QDate() << "";
    QTest::newRow("X where a digit belongs")
        << "32010619850315123X" << wrongCheck << "32010619850315123X" << QDate() << "";
    QTest::newRow("february 30") << "320106198502301239" << wrongDate << "320106198502301239" << QDate()
                                 << "";
    // 1900 is divisible by 100 but not by 400, so it has no February 29. The leap-day row above
    // uses 2000, which is accepted.
    QTest::newRow("1900 not a leap year")
        << "110105190002290017" << wrongDate << "110105190002290017" << QDate() << "";
    // Dates are judged against the Today passed to the constructor, not the clock, so this row
    // gives the same result on any run.
    QTest::newRow("born after today")
        << "110105202605010016" << wrongDate << "110105202605010016" << QDate() << "";
    QTest::newRow("15 digits month 13")
        << "330102781315155" << wrongDate << "330102781315155" << QDate() << "";
    QTest::newRow("17 characters") << "32010619850315123" << wrongLength << "32010619850315123" << QDate()
                                   << "";
    QTest::newRow("letter inside") << "3201061985A3151236" << notDigits << "3201061985A3151236" << QDate()
                                   << "";
    // X is accepted only as the 18th character, so a 15-digit number ending in X gets the digits
    // error, not the check error.
    QTest::newRow("X ending 15 digits")
        << "33010278061515X" << notDigits << "33010278061515X" << QDate() << "";
    QTest::newRow("unknown region") << "990106198503151230" << unknownRegion << "990106198503151230"
                                    << QDate() << "";
    // Blank input is not an error: there is no message and Upgraded is empty. IsValid is still
    // false, through the second half of the check in numbers().
    QTest::newRow("empty") << "   "
                           << ""
                           << "" << QDate() << "";
}

void TestIdentityNumber::numbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(QString, upgraded);
    QFETCH(QDate, birthday);
    QFETCH(QString, sex);

    // Passing Today fixes the reference date for the born-after-today row.
    const TIdentityNumber number(typed, Today);
    QCOMPARE(number.Error(), error);
    // Valid means no error and something left after trimming. The blank row is the only one that
    // needs the second condition.
    QCOMPARE(number.IsValid(), error.isEmpty() && !upgraded.isEmpty());
    QCOMPARE(number.Upgraded(), upgraded);
    QCOMPARE(number.Birthday(), birthday);
    QCOMPARE(number.Sex(), sex);
    // The kept form must parse as valid again, so upgrading is stable: feeding its output back in
    // gives no error.
    if (number.IsValid())
        QVERIFY(TIdentityNumber(number.Upgraded(), Today).IsValid());
}

void TestIdentityNumber::conflicts_data()
{
    QTest::addColumn<QString>("typed");
    // Birthday is a QVariant because the rows cover a date, a date-time, text and null.
    QTest::addColumn<QVariant>("birthday");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QStringList>("warnings");

    const QString wrongBirthday = QStringLiteral("身份证号码与出生日期不符");
    const QString wrongSex = QStringLiteral("身份证号码与性别不符");
    QTest::newRow("both agree") << "320106198503151236" << QVariant(QDateTime(QDate(1985, 3, 15), QTime()))
                                << "男" << QStringList();
    // Text in date-time form is read as a date, so it agrees when the day matches and conflicts in
    // the next row, where it is one day later.
    QTest::newRow("stored text agrees")
        << "320106198503151236" << QVariant(QStringLiteral("1985-03-15 00:00:00")) << "男" << QStringList();
    // An empty sex is not compared, so only the birthday warning appears.
    QTest::newRow("stored text differs")
        << "320106198503151236" << QVariant(QStringLiteral("1985-03-16 00:00:00")) << ""
        << QStringList{wrongBirthday};
    // A null birthday and an empty sex skip both comparisons.
    QTest::newRow("nothing given") << "320106198503151236" << QVariant() << "" << QStringList();
    QTest::newRow("other birthday") << "320106198503151236" << QVariant(QDate(1985, 5, 13)) << "男"
                                    << QStringList{wrongBirthday};
    QTest::newRow("other sex") << "11010519491231002X" << QVariant() << "男" << QStringList{wrongSex};
    // The 15-digit number is compared by its upgraded birthday and sex, so another year and 女 give
    // both warnings, with the birthday first.
    QTest::newRow("both differ on 15 digits")
        << "330102780615155" << QVariant(QDate(1987, 6, 15)) << "女" << QStringList{wrongBirthday, wrongSex};
    // A number that fails to parse yields no warnings, even against differing values.
    QTest::newRow("invalid number") << "320106198503151237" << QVariant(QDate(1990, 1, 1)) << "女"
                                    << QStringList();
}

void TestIdentityNumber::conflicts()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, birthday);
    QFETCH(QString, sex);
    QFETCH(QStringList, warnings);

    // The list is compared in order, so the order of the warnings is part of the result.
    QCOMPARE(TIdentityNumber(typed, Today).Conflicts(birthday, sex), warnings);
}

void TestIdentityNumber::holder_data()
{
    QTest::addColumn<QString>("typed");
    // exceptId is an employee whose own number is ignored; 0 excludes nobody in these rows.
    QTest::addColumn<int>("exceptId");
    QTest::addColumn<QString>("message");

    const QString zhang = QStringLiteral("身份证号码已被 A001 张三 使用");
    const QString li = QStringLiteral("身份证号码已被 A002 李四 使用");
    QTest::newRow("same text") << "320106198503151236" << 0 << zhang;
    // The stored text has spaces and a lower-case x, so the stored value must be normalised as
    // well as the typed one.
    QTest::newRow("stored with spaces and x") << "11010519491231002X" << 0 << li;
    // The holder was stored with 15 digits, yet typing the 18-digit form still finds that holder,
    // so both sides are compared in upgraded form.
    QTest::newRow("stored 15 digits, typed 18")
        << "330102197806151550" << 0 << QStringLiteral("身份证号码已被 A003 王五 使用");
    // Excluding employee 1 leaves no other holder of this number, so the message is empty.
    QTest::newRow("the employee himself") << "320106198503151236" << 1 << "";
    QTest::newRow("nobody") << "310115199307084565" << 0 << "";
    // Empty input matches nobody, including employee 4, whose IdCode is null.
    QTest::newRow("empty") << "" << 0 << "";
}

void TestIdentityNumber::holder()
{
    QFETCH(QString, typed);
    QFETCH(int, exceptId);
    QFETCH(QString, message);

    // A fresh schema database is built for each data row and lives until this slot ends, so the
    // four employees never carry over to the next row.
    TSchemaTestDatabase database;
    AddEmployee(1, QStringLiteral("A001"), QStringLiteral("张三"), QStringLiteral("320106198503151236"));
    AddEmployee(2, QStringLiteral("A002"), QStringLiteral("李四"), QStringLiteral(" 11010519491231002x "));
    AddEmployee(3, QStringLiteral("A003"), QStringLiteral("王五"), QStringLiteral("330102780615155"));
    AddEmployee(4, QStringLiteral("A004"), QStringLiteral("赵六"), QString());

    QCOMPARE(IdentityNumberHolder(TIdentityNumber(typed, Today), exceptId), message);
}

QTEST_MAIN(TestIdentityNumber)
#include "tst_IdentityNumber.moc"
