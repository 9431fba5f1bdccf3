/*
 * Edits one certificate, modal over the whole application with its view page hidden.
 */
#include "CertificateEditFrm.h"

TCertificateEditFrm::TCertificateEditFrm(QWidget* owner)
    : TCertificateEditFrm(std::make_shared<TCertificateKind>(), owner)
{
}

TCertificateEditFrm::TCertificateEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TEventEditFrm(std::move(kind), owner)
{
    setObjectName(QStringLiteral("CertificateEditFrm"));
    setWindowModality(Qt::ApplicationModal);
    SetViewVisible(false);
}

void TCertificateEditFrm::PrepareNew(const REmployee& employee, REvent& event) const
{
    TEventEditFrm::PrepareNew(employee, event);
    // Runs after the base preparation, so today wins over anything the base put in ValidateTo.
    event.SetValue(QStringLiteral("ValidateTo"), QDate::currentDate());
}
