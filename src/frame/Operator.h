#pragma once

#include <QList>
#include <QString>

// One right code of the operator dialog's check list.
struct TRightCode
{
    int Code;
    QString Caption;
};
// Every right code in the order the operator dialog lists them.
const QList<TRightCode>& RightCodes();

// Thrown by RequireRight to end the current command silently once the message was shown.
struct EAbort
{
};

// An operator (user) of the program; one process-wide instance is the operator logged in.
class TOperator
{
public:
    QString LoginId;
    QString Password; // the stored form: a salted hash (or a legacy plain text until the next login)
    QString Name;
    QString Contact;
    QString Note;
    QString Rights;

    void LoadOperator(const QString& loginId);
    void Clear();
    // True when the typed password matches; a legacy plain-text password is replaced by its hash.
    bool CheckPassword(const QString& password);
    bool HasRight(int code) const;
    // Shows the missing-right message; with abortOnFail the command then ends through EAbort.
    bool RequireRight(int code, bool abortOnFail = true) const;
    // Stores a new password; true when exactly one row changed.
    bool SetPassword(const QString& password);

    static QString RightText(int code);
};

TOperator& CurrentOperator();
