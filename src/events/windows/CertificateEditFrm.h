#pragma once

#include "CertificateSet.h"
#include "EventEditFrm.h"

// "证照": one page editing a certificate with its picture, modal over its opener; it closes once
// saved. A new certificate is valid from today to today.
class TCertificateEditFrm : public TEventEditFrm
{
    Q_OBJECT

public:
    explicit TCertificateEditFrm(QWidget* owner = MainForm());
    TCertificateEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner);

protected:
    void PrepareNew(const REmployee& employee, REvent& event) const override;
};
