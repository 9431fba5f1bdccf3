#pragma once

#include "CertificateList.h"
#include "EmpEventFra.h"

// The profile's "证照资料": the employee's certificates.
class TEmpCertificateFra : public TEmpEventFra
{
    Q_OBJECT

public:
    explicit TEmpCertificateFra(QWidget* parent = nullptr);

    // "证照库", listing every certificate.
    void QueryRecords() override;
};
