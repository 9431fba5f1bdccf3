/*
 * Checks resident identity numbers and derives what they encode. The constructor trims and
 * upper-cases the text, and Validate runs its checks in order, filling in the birthday along the
 * way; the first failing check becomes the error. Birthday, sex, the 18-character form and
 * conflict warnings are then read from the validated text. IdentityNumberHolder searches the
 * employee table for the same number in any of its forms.
 */
#include "IdentityNumber.h"

#include "Database.h"

#include <QSqlQuery>
#include <algorithm>
#include <array>

namespace {

// Province codes of GB/T 2260, the first two digits of every number.
bool KnownProvince(int code)
{
    static constexpr std::array<int, 34> provinces{11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34,
                                                   35, 36, 37, 41, 42, 43, 44, 45, 46, 50, 51, 52,
                                                   53, 54, 61, 62, 63, 64, 65, 71, 81, 82};
    return std::find(provinces.begin(), provinces.end(), code) != provinces.end();
}

bool AllDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The 15-digit form of an 18-character number born in the 1900s, which older records may hold.
QString LegacyForm(const QString& upgraded, const QDate& birthday)
{
    // For an 18-character AAAAAA19YYMMDDSSSC this gives AAAAAAYYMMDDSSS: the century digits and
    // the check character go. Births outside the 1900s give empty text, as Upgraded reads every
    // 15-digit number as 19YY.
    if (upgraded.size() != 18 || birthday.year() < 1900 || birthday.year() > 1999)
        return QString();
    return upgraded.left(6) + upgraded.mid(8, 9);
}

// A birthday as the data layer hands it over: a moment, a date or SQLite's text.
QDate DateOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QDate:
        return value.toDate();
    default:
        // Only the first ten characters are read, so a time after the date is ignored. Anything
        // unreadable gives an invalid date, which Conflicts treats like no birthday.
        return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    }
}

} // namespace

TIdentityNumber::TIdentityNumber(const QString& text, const QDate& today) : FText(text.trimmed().toUpper())
{
    FError = Validate(today);
    // Validate sets the birthday before the date and check-digit tests, so a number that fails
    // those would otherwise keep one.
    if (!FError.isEmpty())
        FBirthday = QDate();
}

QString TIdentityNumber::Validate(const QDate& today)
{
    if (FText.isEmpty())
        return QString();
    const qsizetype size = FText.size();
    if (size != 18 && size != 15)
        return QStringLiteral("身份证号码的长度应为18位或15位");
    // The text is already upper-cased, so a typed lower-case x passes here too.
    const bool lastMayBeX = size == 18 && FText.back() == u'X';
    if (!AllDigits(QStringView(FText).left(lastMayBeX ? size - 1 : size)))
        return QStringLiteral("身份证号码只能由数字组成, 18位号码的最后一位可以是X");
    if (!KnownProvince(FText.left(2).toInt()))
        return QStringLiteral("身份证号码中的地区码不正确");
    // A 15-digit number holds YYMMDD at positions 6 to 11, and it is read as 19YY.
    const QString birth = size == 18 ? FText.mid(6, 8) : QStringLiteral("19") + FText.mid(6, 6);
    FBirthday = QDate::fromString(birth, QStringLiteral("yyyyMMdd"));
    if (!FBirthday.isValid() || FBirthday.year() < 1800 || FBirthday > today)
        return QStringLiteral("身份证号码中的出生日期不正确");
    if (size == 18 && CheckDigit(FText) != FText.back())
        return QStringLiteral("身份证号码的校验位不正确");
    return QString();
}

QString TIdentityNumber::Upgraded() const
{
    if (!IsLegacy())
        return FText;
    // Puts 19 before the six-digit birth date and appends a newly computed check character, as a
    // 15-digit number has none.
    const QString first17 = FText.left(6) + QStringLiteral("19") + FText.mid(6);
    return first17 + CheckDigit(first17);
}

QString TIdentityNumber::Sex() const
{
    if (!IsValid())
        return QString();
    // The order digit: the 17th of 18, the last of 15; odd for men.
    const int order = FText.at(FText.size() == 18 ? 16 : 14).digitValue();
    return order % 2 == 1 ? QStringLiteral("男") : QStringLiteral("女");
}

QStringList TIdentityNumber::Conflicts(const QVariant& birthday, const QString& sex) const
{
    QStringList warnings;
    if (!IsValid())
        return warnings;
    const QDate given = DateOf(birthday);
    if (given.isValid() && given != FBirthday)
        warnings << QStringLiteral("身份证号码与出生日期不符");
    // Both sides are trimmed and then compared exactly with the text Sex gives.
    if (!sex.trimmed().isEmpty() && sex.trimmed() != Sex())
        warnings << QStringLiteral("身份证号码与性别不符");
    return warnings;
}

QChar TIdentityNumber::CheckDigit(QStringView first17)
{
    // Weight of position i is 2^(17-i) mod 11.
    static constexpr std::array<int, 17> weights{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char16_t checks[] = u"10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += first17.at(i).digitValue() * weights[i];
    // The remainder picks the check character: 0 gives 1, 1 gives 0, 2 gives X.
    return QChar(checks[sum % 11]);
}

QString TIdentityNumber::Compose(const QString& area, const QDate& birthday, int sequence)
{
    const QString first17 = area + birthday.toString(QStringLiteral("yyyyMMdd")) +
                            QStringLiteral("%1").arg(sequence, 3, 10, QLatin1Char('0'));
    return first17 + CheckDigit(first17);
}

QString IdentityNumberHolder(const TIdentityNumber& number, int exceptId)
{
    if (number.IsEmpty())
        return QString();
    const QString upgraded = number.Upgraded();
    const QString legacy = LegacyForm(upgraded, number.Birthday());
    // The left join still finds an employee without an empjoin row, with a null code. Ordering by
    // Id makes the lowest such employee the one reported.
    QSqlQuery query = Db().Query(
        QStringLiteral(
            "select j.Code, e.Name from employee e left join empjoin j on e.Id=j.EmpId "
            "where e.Id<>:Id and upper(trim(e.IdCode)) in (:Text, :Upgraded, :Legacy) order by e.Id"),
        {DBParam(QStringLiteral("Id"), exceptId), DBParam(QStringLiteral("Text"), number.Text()),
         DBParam(QStringLiteral("Upgraded"), upgraded),
         DBParam(QStringLiteral("Legacy"), legacy.isEmpty() ? upgraded : legacy)});
    if (!query.next())
        return QString();
    return QStringLiteral("身份证号码已被 %1 %2 使用")
        .arg(query.value(0).toString(), query.value(1).toString());
}
