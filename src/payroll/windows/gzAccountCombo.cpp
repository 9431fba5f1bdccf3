/*
 * Fills a combo box with wage accounts and converts between the chosen item and an account key,
 * with no choice mapped to a null QVariant.
 */
#include "gzAccountCombo.h"

TgzAccountCombo::TgzAccountCombo(QWidget* parent) : TComboBox(parent) {}

void TgzAccountCombo::Fill(const RgzAccounts& accounts)
{
    clear();
    for (const RgzAccount& account : accounts) {
        AddRecordItem(account.AcountName, QVariantMap{{QStringLiteral("Id"), account.Id},
                                                      {QStringLiteral("AcountName"), account.AcountName}});
    }
    setCurrentIndex(-1);
}

void TgzAccountCombo::SelectAccount(const QVariant& id)
{
    // A null key becomes -1, a key the account ids checked in AccountId never take.
    SelectKey(id.isNull() ? QVariant(-1) : id);
}

QVariant TgzAccountCombo::AccountId() const
{
    const int id = SelectedRecord().value(QStringLiteral("Id")).toInt();
    // No choice reads as 0, so it and any non-positive id come back as a null QVariant.
    return id > 0 ? QVariant(id) : QVariant();
}
