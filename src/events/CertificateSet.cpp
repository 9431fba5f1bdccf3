/*
 * Gives the certificate record its column table, binds the certificate search conditions by name
 * and adds certificate operations to the generic event set. The set and its TCertificateWhere are
 * built over one shared kind, so both see the same condition names. Save empties a blank picture
 * before SaveAs, and SaveCurrent mirrors the record into the cached row only after that save
 * succeeds.
 */
#include "CertificateSet.h"

#include "qxLib.h"

QImage RCertificate::Picture() const
{
    // A null or byte-less CertImage gives an empty byte array, from which QImage::fromData returns
    // a null image.
    return QImage::fromData(CertImage.toByteArray(), "JPEG");
}

const TRecordMembers<RCertificate>& RCertificate::Members()
{
    // Built once on first call; each entry ties a column name to the member it fills.
    static const TRecordMembers<RCertificate> members = {
        {QStringLiteral("Id"), &RCertificate::Id},
        {QStringLiteral("EmpId"), &RCertificate::EmpId},
        {QStringLiteral("EmpCode"), &RCertificate::EmpCode},
        {QStringLiteral("EmpName"), &RCertificate::EmpName},
        {QStringLiteral("CertCode"), &RCertificate::CertCode},
        {QStringLiteral("CertName"), &RCertificate::CertName},
        {QStringLiteral("CertOrgan"), &RCertificate::CertOrgan},
        {QStringLiteral("ValidateFrom"), &RCertificate::ValidateFrom},
        {QStringLiteral("ValidateTo"), &RCertificate::ValidateTo},
        {QStringLiteral("Notes"), &RCertificate::Notes},
        {QStringLiteral("CertImage"), &RCertificate::CertImage},
    };
    return members;
}

TCertificateWhere::TCertificateWhere(std::shared_ptr<const TEventKind> kind) : TEventWhere(std::move(kind))
{
    // Each pointer is found by its condition name, so these names must be ones the kind declares.
    const auto field = [this](const char* name) { return Condition(QLatin1String(name)); };
    EmpCodeFld = field("EmpCode");
    EmpNameFld = field("EmpName");
    CertCodeFld = field("CertCode");
    CertNameFld = field("CertName");
    CertOrganFld = field("CertOrgan");
    ValidateFrom1Fld = field("ValidateFrom1");
    ValidateForm2Fld = field("ValidateForm2");
    ValidateTo1Fld = field("ValidateTo1");
    ValidateTo2Fld = field("ValidateTo2");
    NotesFld = field("Notes");
    ValidHintFld = field("ValidHint");
    KeywordFld = field("Keyword");
}

TCertificateSet::TCertificateSet() : TCertificateSet(std::make_shared<TCertificateKind>()) {}

TCertificateSet::TCertificateSet(std::shared_ptr<const TEventKind> kind)
    : TEventSetOf<RCertificate>(kind, std::make_unique<TCertificateWhere>(kind))
{
}

bool TCertificateSet::Save(RCertificate& certificate)
{
    // A picture without bytes is no picture: stored and cached as null.
    if (certificate.CertImage.toByteArray().isEmpty())
        certificate.CertImage = QVariant();
    return SaveAs<TCertificateKind>(certificate);
}

QString TCertificateSet::CertNames()
{
    return TCertificateKind().StoredValues(QStringLiteral("CertName")).join(u'\n');
}

bool TCertificateSet::SaveCurrent(RCertificate& certificate)
{
    // Id 0 marks a new certificate, which skips the lookup; a stored one must be found first, so a
    // missing row is reported before anything is written.
    if (certificate.Id > 0 && !LocateKey(certificate.Id)) {
        ShowInfo(QStringLiteral("没有定位到%1").arg(certificate.Id));
        return false;
    }
    if (!Save(certificate))
        return false;
    // Mirrored only after the save, so the cached row carries the key a new certificate received.
    MirrorRow(MembersOf<RCertificate>().ToEvent(certificate));
    return true;
}

bool TCertificateSet::DeleteCurrentRow()
{
    const TDataSet& rows = DataSet();
    // The short-circuit reads the key only from an open, non-empty set, and the row leaves the
    // dataset only after the stored delete succeeded.
    if (!rows.Active() || rows.IsEmpty() || !Kind().Delete(KeyFld->AsInteger()))
        return false;
    DataSet().Delete();
    return true;
}

int TCertificateSet::CountState(const QString& state) const
{
    return Count(TCertificateKind::InState(state));
}
