#include "ReminderOptionFra.h"

#include "KeyValue2.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int MaxDays = 100;
} // namespace

TReminderOptionFra::TReminderOptionFra(int keyId, const QString& title, const QString& caption,
                                       const QString& editName, QWidget* parent)
    : TOptionFrame(parent), FKeyId(keyId)
{
    auto* box = new QGroupBox(title, this);
    FDays = new QSpinBox(box);
    FDays->setObjectName(editName);
    FDays->setRange(0, MaxDays);
    FDays->setFixedWidth(80);
    auto* label = new QLabel(caption, box);
    label->setBuddy(FDays);
    auto* row = new QHBoxLayout(box);
    row->addWidget(label);
    row->addWidget(FDays);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch();
}

void TReminderOptionFra::LoadOptions()
{
    FDays->setValue(KeyValues().GetInt(FKeyId));
}

void TReminderOptionFra::SaveOptions()
{
    KeyValues().SetInt(FKeyId, FDays->value());
}

TContractOptionFra::TContractOptionFra(QWidget* parent)
    : TReminderOptionFra(KeyId, QStringLiteral("合同"), QStringLiteral("合同提醒天数"),
                         QStringLiteral("edtContractDays1"), parent)
{
    setObjectName(QStringLiteral("ContractOptionFra"));
}

TCertificateOptionFra::TCertificateOptionFra(QWidget* parent)
    : TReminderOptionFra(KeyId, QStringLiteral("证照"), QStringLiteral("证照提醒天数"),
                         QStringLiteral("edtCertificateDays1"), parent)
{
    setObjectName(QStringLiteral("CertificateOptionFra"));
}
