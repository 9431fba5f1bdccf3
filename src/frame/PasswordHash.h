#pragma once

#include <QString>

// Operator passwords are kept as salted PBKDF2-SHA256 hashes in the text form
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in base64).
namespace PasswordHash {

QString Make(const QString& password);
bool IsHash(const QString& stored);
// True when password matches the stored value: a hash, or a legacy plain text compared exactly.
bool Matches(const QString& stored, const QString& password);
int Iterations();

} // namespace PasswordHash
