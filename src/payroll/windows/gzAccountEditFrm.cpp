/*
 * Edits a wage account's name, notes and active flag in a modal dialog built by a form binder.
 * accept trims the name and requires it, applies the values to a copy of the account and passes
 * the copy to the save callback. Only when the callback succeeds does the window keep the copy and
 * close, so Execute can return the saved account, with any key the callback filled in, to the
 * caller.
 */
#include "gzAccountEditFrm.h"

#include "DatabaseError.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QGridLayout>
#include <QPushButton>

TgzAccountEditFrm::TgzAccountEditFrm(const RgzAccount& account, TgzAccountSave save, QWidget* owner)
    : TADlgFrm(owner), FBinder({{QStringLiteral("账套名称"), QStringLiteral("edtAcountName1"),
                                 TFieldKind::Text, QStringLiteral("AcountName"), 260},
                                {QStringLiteral("账套说明"), QStringLiteral("edtAcountNotes1"),
                                 TFieldKind::Memo, QStringLiteral("AcountNotes")},
                                {QStringLiteral("当前有效"), QStringLiteral("edtActive1"), TFieldKind::Check,
                                 QStringLiteral("Active")}},
                               QStringLiteral("gz_account")),
      FAccount(account), FSave(std::move(save))
{
    setObjectName(QStringLiteral("gzAccountEditFrm"));
    setWindowTitle(QStringLiteral("账套"));
    OkBtn1()->setText(QStringLiteral("确定"));
    OkBtn1()->setObjectName(QStringLiteral("Button1"));
    // Only the OK and cancel buttons are offered.
    HelpBtn1()->hide();
    ClientArea()->setLayout(FBinder.Build(ClientArea()));
    FBinder.Control(QStringLiteral("edtAcountNotes1"))->setFixedHeight(90);
    FBinder.Load(QVariantMap{{QStringLiteral("AcountName"), account.AcountName},
                             {QStringLiteral("AcountNotes"), account.AcountNotes},
                             {QStringLiteral("Active"), account.Active}});
}

void TgzAccountEditFrm::accept()
{
    const QVariantMap values = FBinder.Values();
    const QString name = values.value(QStringLiteral("AcountName")).toString().trimmed();
    if (name.isEmpty()) {
        ShowInfo(QStringLiteral("账套名称必须填写"));
        FBinder.Control(QStringLiteral("edtAcountName1"))->setFocus();
        return;
    }
    // Working on a copy leaves FAccount untouched when the save fails, so Account() never shows
    // unsaved values.
    RgzAccount account = FAccount;
    account.AcountName = name;
    account.AcountNotes = values.value(QStringLiteral("AcountNotes")).toString();
    account.Active = values.value(QStringLiteral("Active")).toBool();
    try {
        // A false return keeps the window open without a message, leaving any explanation to the
        // callback.
        if (!FSave(account))
            return;
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // Kept only after a successful save, so a key the callback assigned to a new account reaches
    // Execute.
    FAccount = account;
    TADlgFrm::accept();
}

bool TgzAccountEditFrm::Execute(RgzAccount& account, TgzAccountSave save, QWidget* owner)
{
    TgzAccountEditFrm window(account, std::move(save), owner);
    if (ExecModal(window) != QDialog::Accepted)
        return false;
    // The caller's account is overwritten only on acceptance; on cancel it keeps what it held
    // before.
    account = window.Account();
    return true;
}
