/*
 * Builds certificate records for the certificate tests. Certificate derives the code from the name
 * and fixes the issuer and start. SaveCertificate stores one and aborts the run if saving fails.
 * Jpeg encodes a small solid image as in-memory JPEG bytes, and Names lists a set's certificate
 * names in row order.
 */
#pragma once

#include "CertificateSet.h"
#include "EventFixture.h"

#include <QBuffer>

// Certificates for the certificate tests.
namespace CertificateFixture {

inline RCertificate Certificate(int empId, const QString& name, const QVariant& validateTo)
{
    RCertificate c;
    c.EmpId = empId;
    c.CertCode = QStringLiteral("ZS-") + name;
    c.CertName = name;
    c.CertOrgan = QStringLiteral("人事局");
    c.ValidateFrom = QDate(2020, 1, 1);
    c.ValidateTo = validateTo;
    return c;
}

inline void SaveCertificate(int empId, const QString& name, const QVariant& validateTo)
{
    RCertificate c = Certificate(empId, name, validateTo);
    if (!TCertificateSet::Save(c))
        qFatal("certificate not saved");
}

inline QByteArray Jpeg()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The certificate names of a set's rows, in its order.
inline QString Names(TEventSet& set)
{
    return EventFixture::ColumnTexts(set, QStringLiteral("CertName"));
}

} // namespace CertificateFixture
