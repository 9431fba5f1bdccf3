/*
 * A profile section listing one employee's certificates; its query opens a separate certificate
 * list window owned by the main form.
 */
#include "EmpCertificateFra.h"

#include "CertificateListFrm.h"

TEmpCertificateFra::TEmpCertificateFra(QWidget* parent)
    : TEmpEventFra(std::make_unique<TCertificateList>(), parent)
{
    setObjectName(QStringLiteral("EmpCertificateFra"));
}

void TEmpCertificateFra::QueryRecords()
{
    auto* window = new TCertificateListFrm(MainForm());
    window->StartUp();
}
