#pragma once

#include "CertificateKind.h"
#include "EventSet.h"

#include <QImage>

// One certificate. CertImage holds the picture's stored bytes (JPEG), null without a picture;
// ValidateTo null means valid for ever.
struct RCertificate
{
    int Id = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QString CertCode;
    QString CertName;
    QString CertOrgan;
    QVariant ValidateFrom;
    QVariant ValidateTo;
    QString Notes;
    QVariant CertImage;

    // The decoded picture; an empty one without a picture.
    QImage Picture() const;

    static const TRecordMembers<RCertificate>& Members();
};

// The certificate conditions. ValidHintFld holds a validity state ("失效", "有效", "永久有效",
// "提醒", "本周", "下周").
class TCertificateWhere : public TEventWhere
{
public:
    explicit TCertificateWhere(std::shared_ptr<const TEventKind> kind);

    TField* EmpCodeFld;
    TField* EmpNameFld;
    TField* CertCodeFld;
    TField* CertNameFld;
    TField* CertOrganFld;
    TField* ValidateFrom1Fld;
    TField* ValidateForm2Fld;
    TField* ValidateTo1Fld;
    TField* ValidateTo2Fld;
    TField* NotesFld;
    TField* ValidHintFld;
    TField* KeywordFld;
};

// The certificates with their employee's code and name, in the order they were entered.
class TCertificateSet : public TEventSetOf<RCertificate>
{
public:
    TCertificateSet();

    TCertificateWhere& Where() { return static_cast<TCertificateWhere&>(TEventSet::Where()); }

    static bool Save(RCertificate& certificate);
    // The stored certificate names, one per line.
    static QString CertNames();

    // Writes the certificate and then its cached row; a stored one that is no longer listed is
    // refused with "没有定位到%d". A new certificate receives its key.
    bool SaveCurrent(RCertificate& certificate);
    // True when the current row's certificate was deleted, and its row with it.
    bool DeleteCurrentRow();
    // How many certificates are in a validity state, whatever Where holds.
    int CountState(const QString& state) const;

protected:
    explicit TCertificateSet(std::shared_ptr<const TEventKind> kind);
};
