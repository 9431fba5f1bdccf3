/*
 * Builds option pages that edit whole-number reminder settings in spin boxes and move the values
 * between the boxes and the key-value store. TReminderOptionFra holds one setting id and one box
 * limited to 0..MaxDays. The contract and certificate pages only pass their id, captions and box
 * name to it. TPersonReminderOptionFra builds one labelled box per row of a fixed table and pairs
 * each setting with its box in FBoxes, so loading and saving walk the same pairs in the same
 * order. LoadOptions fills the boxes from the store, and SaveOptions writes every box back whether
 * or not it changed.
 */
#include "ReminderOptionFra.h"

#include "KeyValue2.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Upper bound of the days box. QSpinBox clamps a stored value above it, so a stored 150 shows as
// 100 and is saved back as 100.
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
    // Writes the box value without comparing it to what was loaded, so saving an untouched page
    // still stores any clamped value.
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

TPersonReminderOptionFra::TPersonReminderOptionFra(QWidget* parent) : TOptionFrame(parent)
{
    setObjectName(QStringLiteral("PersonReminderOptionFra"));
    auto* box = new QGroupBox(QStringLiteral("试用与退休"), this);
    auto* form = new QFormLayout(box);
    // Each row ties a setting to its box name, caption and upper limit. The lower limit is 1 for
    // every row.
    const struct
    {
        RReminderSetting Setting;
        const char* Name;
        QString Caption;
        int Max;
    } rows[] = {
        {TrialDueDaysSetting, "edtTrialDueDays1", QStringLiteral("试用到期提醒天数"), 365},
        {RetiringDaysSetting, "edtRetiringDays1", QStringLiteral("退休提醒天数"), 365},
        {MenRetirementAgeSetting, "edtMenRetirementAge1", QStringLiteral("男职员退休年龄"), 80},
        {WomenRetirementAgeSetting, "edtWomenRetirementAge1", QStringLiteral("女职员退休年龄"), 80},
    };
    for (const auto& row : rows) {
        auto* spin = new QSpinBox(box);
        spin->setObjectName(QLatin1String(row.Name));
        // The minimum of 1 means this page can never save 0, the value LoadOptions treats as
        // unset.
        spin->setRange(1, row.Max);
        spin->setFixedWidth(80);
        form->addRow(row.Caption, spin);
        // The pair keeps the setting's KeyId and Default for loading and saving. The box itself is
        // owned by the group box.
        FBoxes.append({row.Setting, spin});
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch();
}

void TPersonReminderOptionFra::LoadOptions()
{
    for (const auto& [setting, spin] : FBoxes) {
        const int value = KeyValues().GetInt(setting.KeyId);
        // A stored value of 0 or less counts as unset and shows the setting's Default instead.
        // Saving then writes that default as an explicit value.
        spin->setValue(value > 0 ? value : setting.Default);
    }
}

void TPersonReminderOptionFra::SaveOptions()
{
    for (const auto& [setting, spin] : FBoxes)
        KeyValues().SetInt(setting.KeyId, spin->value());
}
