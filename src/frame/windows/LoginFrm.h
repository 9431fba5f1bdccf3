#pragma once

#include "AFrm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "登陆": makes one operator the current operator.
class TLoginFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TLoginFrm(QWidget* owner = nullptr);

    void accept() override;

private:
    QComboBox* edtLoginId1;
    QLineEdit* edtPassword1;
    QPushButton* OkBtn1;
    QPushButton* CancelBtn1;
};

// Runs the login dialog; true when an operator logged in.
bool RunLogin(QWidget* owner = nullptr);
