#pragma once

#include "ComboBox.h"
#include "gzAccountSet.h"

// A drop-down of the wage accounts by name, each item keeping its account's key.
class TgzAccountCombo : public TComboBox
{
    Q_OBJECT

public:
    explicit TgzAccountCombo(QWidget* parent = nullptr);

    // The accounts in the order given; nothing is chosen afterwards.
    void Fill(const RgzAccounts& accounts);
    // Chooses the account of the key; nothing for a null key or one of no account.
    void SelectAccount(const QVariant& id);
    // The chosen account's key, null when none is chosen.
    QVariant AccountId() const;
};
