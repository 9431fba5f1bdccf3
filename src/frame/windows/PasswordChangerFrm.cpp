#include "PasswordChangerFrm.h"

#include "DatabaseError.h"
#include "Operator.h"
#include "PasswordHash.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

QLineEdit* NewEdit(const char* name, QWidget* parent, bool masked = true)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(220);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TPasswordChangerFrm::TPasswordChangerFrm(const QString& loginId, QWidget* owner) : TADlgFrm(owner)
{
    setObjectName(QStringLiteral("PasswordChangerFrm"));
    setWindowTitle(QStringLiteral("更改密码"));
    edtUser1 = NewEdit("edtUser1", ClientArea(), false);
    edtUser1->setText(loginId);
    edtUser1->setReadOnly(true);
    edtPassword1 = NewEdit("edtPassword1", ClientArea());
    edtNewPassword1 = NewEdit("edtNewPassword1", ClientArea());
    edtNewPassword2 = NewEdit("edtNewPassword2", ClientArea());
    auto* form = new QFormLayout(ClientArea());
    form->addRow(QStringLiteral("当前用户"), edtUser1);
    form->addRow(QStringLiteral("当前密码"), edtPassword1);
    form->addRow(QStringLiteral("新密码"), edtNewPassword1);
    form->addRow(QStringLiteral("新密码验证"), edtNewPassword2);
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
    if (edtNewPassword1->text() != edtNewPassword2->text()) {
        ShowInfo(QStringLiteral("两次输入的新密码不一样,请确认并重新输入."));
        edtNewPassword1->clear();
        edtNewPassword2->clear();
        edtNewPassword1->setFocus();
        return;
    }
    TADlgFrm::accept();
}

void ChangePassword(TOperator& op, QWidget* owner)
{
    TPasswordChangerFrm dialog(op.LoginId, owner);
    while (ExecModal(dialog) == QDialog::Accepted) {
        if (!PasswordHash::Matches(op.Password, dialog.CurrentPassword())) {
            ShowInfo(QStringLiteral("当前密码验证失败,请确认并重新输入."));
            continue;
        }
        try {
            if (op.SetPassword(dialog.NewPassword()))
                ShowInfo(QStringLiteral("密码更改成功! 下次登陆时请使用新密码."));
            else
                ShowInfo(QStringLiteral("密码没有更改: 数据库中找不到操作员 %1.").arg(op.LoginId));
        } catch (const EDatabaseError& e) {
            ShowInfo(e.Message());
        }
        return;
    }
}
