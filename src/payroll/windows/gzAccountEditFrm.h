#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"
#include "gzAccountSet.h"

#include <functional>

// Stores an account; true when its row was written (a new one then holds its key).
using TgzAccountSave = std::function<bool(RgzAccount&)>;

// "账套": the name, description and validity of one wage account.
class TgzAccountEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TgzAccountEditFrm(const RgzAccount& account, TgzAccountSave save, QWidget* owner = nullptr);

    const RgzAccount& Account() const { return FAccount; }
    // "确定": the name is required; the window closes only when the save function stored the account.
    void accept() override;

    // Runs the window modally; true when the account was saved, which account then holds.
    static bool Execute(RgzAccount& account, TgzAccountSave save, QWidget* owner = nullptr);

private:
    TFormBinder FBinder;
    RgzAccount FAccount;
    TgzAccountSave FSave;
};
