/*
 * Creates and checks salted PBKDF2-SHA256 password hashes, stored as text in four $-separated
 * parts: scheme, iteration count, base64 salt and base64 key. Make takes a random salt from the
 * system generator. Matches reads the count and salt back from the stored text, so hashes made
 * with another count still verify. It compares plain text directly when the stored value lacks the
 * scheme prefix.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
// About 50-80 ms per check on the machines we run on: slow for guessing, quick for a login.
constexpr int DefaultIterations = 40000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              HashBytes);
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Every byte is compared before the result is decided, so the time taken does not depend on
    // where the first difference lies.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

namespace PasswordHash {

int Iterations()
{
    return DefaultIterations;
}

QString Make(const QString& password)
{
    QByteArray salt(SaltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray hash = Derive(password, salt, DefaultIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Scheme)
        .arg(DefaultIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool IsHash(const QString& stored)
{
    return stored.startsWith(Scheme + u'$');
}

bool Matches(const QString& stored, const QString& password)
{
    if (!IsHash(stored))
        return stored == password;
    const QStringList parts = stored.split(u'$');
    bool ok = false;
    // A stored text with other than four parts, or with a count that is not a positive number,
    // never matches.
    const int iterations = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    return SameBytes(Derive(password, salt, iterations), expected);
}

} // namespace PasswordHash
