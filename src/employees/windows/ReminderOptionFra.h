#pragma once

#include "EmployeeWhere.h"
#include "OptionFrame.h"

#include <QList>
#include <utility>

class QSpinBox;

// A reminder horizon: how many days ahead (0 to 100) the reminders look, kept in one setting.
class TReminderOptionFra : public TOptionFrame
{
    Q_OBJECT

public:
    void LoadOptions() override;
    void SaveOptions() override;

    QSpinBox* Days() const { return FDays; }

protected:
    TReminderOptionFra(int keyId, const QString& title, const QString& caption, const QString& editName,
                       QWidget* parent);

private:
    int FKeyId;
    QSpinBox* FDays;
};

// "合同选项": days ahead for contract reminders (setting 122), box edtContractDays1.
class TContractOptionFra : public TReminderOptionFra
{
    Q_OBJECT

public:
    static constexpr int KeyId = 122;
    explicit TContractOptionFra(QWidget* parent = nullptr);
};

// "证照选项": days ahead for certificate reminders (setting 123), box edtCertificateDays1.
class TCertificateOptionFra : public TReminderOptionFra
{
    Q_OBJECT

public:
    static constexpr int KeyId = 123;
    explicit TCertificateOptionFra(QWidget* parent = nullptr);
};

// "提醒选项": the probation and retirement reminders: days ahead for each and the retirement ages of
// men and women; an unset setting shows the value it counts as.
class TPersonReminderOptionFra : public TOptionFrame
{
    Q_OBJECT

public:
    explicit TPersonReminderOptionFra(QWidget* parent = nullptr);

    void LoadOptions() override;
    void SaveOptions() override;

private:
    QList<std::pair<RReminderSetting, QSpinBox*>> FBoxes;
};
