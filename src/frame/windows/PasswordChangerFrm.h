#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"

class QLineEdit;
class TOperator;

// "更改密码": the current operator changes his own password.
class TPasswordChangerFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TPasswordChangerFrm(const QString& loginId, QWidget* owner = nullptr);

    // The operator's stored password, which the typed current password must match.
    void SetStoredPassword(const QString& stored) { FStoredPassword = stored; }
    QString CurrentPassword() const;
    QString NewPassword() const;
    void accept() override;

private:
    TFormBinder FBinder;
    QString FStoredPassword;
    QLineEdit* edtUser1;
    QLineEdit* edtPassword1;
    QLineEdit* edtNewPassword1;
    QLineEdit* edtNewPassword2;
};

// Runs the dialog until the password is changed or the dialog is cancelled.
void ChangePassword(TOperator& op, QWidget* owner = nullptr);
