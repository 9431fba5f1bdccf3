/*
 * Asks the current operator for the old password and a new one typed twice, and checks both in
 * accept, so a mistake keeps the dialog open for another try. ChangePassword builds the dialog for
 * one TOperator, hands it the stored password to compare against, and only after an accepted
 * dialog writes the new password through that operator, then reports success, an operator not
 * found in the database, or a database error.
 */
#include "PasswordChangerFrm.h"

#include "DatabaseError.h"
#include "Operator.h"
#include "PasswordHash.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QGridLayout>

#include <QLineEdit>

TPasswordChangerFrm::TPasswordChangerFrm(const QString& loginId, QWidget* owner)
    : TADlgFrm(owner),
      FBinder(
          {{QStringLiteral("当前用户"), QStringLiteral("edtUser1"), TFieldKind::Text, {}, 220},
           {QStringLiteral("当前密码"), QStringLiteral("edtPassword1"), TFieldKind::Password, {}, 220},
           {QStringLiteral("新密码"), QStringLiteral("edtNewPassword1"), TFieldKind::Password, {}, 220},
           {QStringLiteral("新密码验证"), QStringLiteral("edtNewPassword2"), TFieldKind::Password, {}, 220}})
{
    setObjectName(QStringLiteral("PasswordChangerFrm"));
    setWindowTitle(QStringLiteral("更改密码"));
    // The binder builds one labelled row for each field given above; the boxes are then fetched
    // back by their object names.
    ClientArea()->setLayout(FBinder.Build(ClientArea()));
    const auto edit = [this](const QString& name) { return static_cast<QLineEdit*>(FBinder.Control(name)); };
    edtUser1 = edit(QStringLiteral("edtUser1"));
    edtPassword1 = edit(QStringLiteral("edtPassword1"));
    edtNewPassword1 = edit(QStringLiteral("edtNewPassword1"));
    edtNewPassword2 = edit(QStringLiteral("edtNewPassword2"));
    edtUser1->setText(loginId);
    edtUser1->setReadOnly(true);
    // Shown only: the focus goes to the first box the user types into, and Tab passes it by.
    edtUser1->setFocusPolicy(Qt::ClickFocus);
}

QString TPasswordChangerFrm::CurrentPassword() const
{
    return edtPassword1->text();
}

QString TPasswordChangerFrm::NewPassword() const
{
    return edtNewPassword1->text();
}

void TPasswordChangerFrm::accept()
{
    // The two new boxes are compared first: on a mismatch both are emptied and the current
    // password is not checked at all.
    if (edtNewPassword1->text() != edtNewPassword2->text()) {
        ShowInfo(QStringLiteral("两次输入的新密码不一样,请确认并重新输入."));
        edtNewPassword1->clear();
        edtNewPassword2->clear();
        edtNewPassword1->setFocus();
        return;
    }
    // Checked here, so that the window stays where it is for the next try.
    if (!PasswordHash::Matches(FStoredPassword, CurrentPassword())) {
        ShowInfo(QStringLiteral("当前密码验证失败,请确认并重新输入."));
        edtPassword1->setFocus();
        edtPassword1->selectAll();
        return;
    }
    // Only here does the dialog close as accepted, so ChangePassword reads NewPassword only after
    // both checks passed.
    TADlgFrm::accept();
}

void ChangePassword(TOperator& op, QWidget* owner)
{
    TPasswordChangerFrm dialog(op.LoginId, owner);
    // Without this the typed current password would be compared with an empty stored value.
    dialog.SetStoredPassword(op.Password);
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    try {
        // A false result means nothing was written, and the message names the login id that was
        // not found.
        if (op.SetPassword(dialog.NewPassword()))
            ShowInfo(QStringLiteral("密码更改成功! 下次登陆时请使用新密码."));
        else
            ShowInfo(QStringLiteral("密码没有更改: 数据库中找不到操作员 %1.").arg(op.LoginId));
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}
