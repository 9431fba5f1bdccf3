#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

// A resident identity number (居民身份证号码): 18 characters with a check digit, or the 15-digit
// legacy form. Typed numbers are taken with spaces around them and a lower-case x.
class TIdentityNumber
{
public:
    // today bounds the birth date; a number born after it is refused.
    explicit TIdentityNumber(const QString& text, const QDate& today = QDate::currentDate());

    // The number trimmed, with an upper-case X.
    const QString& Text() const { return FText; }
    bool IsEmpty() const { return FText.isEmpty(); }
    // Why the number cannot be right; empty for a valid or an empty number.
    const QString& Error() const { return FError; }
    bool IsValid() const { return !IsEmpty() && FError.isEmpty(); }
    bool IsLegacy() const { return IsValid() && FText.size() == 15; }

    // The 18-character form of a valid number; the text itself otherwise.
    QString Upgraded() const;
    // Invalid, and empty text, for a number that is not valid.
    QDate Birthday() const { return FBirthday; }
    QString Sex() const;

    // The warnings for a birthday or sex given beside a valid number that contradict it; a null
    // birthday or an empty sex contradicts nothing.
    QStringList Conflicts(const QVariant& birthday, const QString& sex) const;

    // The check character of the first 17 characters (ISO 7064 MOD 11-2).
    static QChar CheckDigit(QStringView first17);
    // The valid 18-character number of a six-digit area, a birthday and a sequence (odd for men).
    static QString Compose(const QString& area, const QDate& birthday, int sequence);

private:
    QString Validate(const QDate& today);

    QString FText;
    QString FError;
    QDate FBirthday;
};

// Another employee than exceptId whose number is this one, in either form and however it was typed:
// "身份证号码已被 %1 %2 使用" with his code and name, or empty text. A failing statement raises
// EDatabaseError.
QString IdentityNumberHolder(const TIdentityNumber& number, int exceptId);
