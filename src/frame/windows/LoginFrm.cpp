/*
 * Builds the login dialog: a login-id combo, a password edit, and OK and Cancel buttons. On accept
 * it checks the password before making that operator current. The combo lists the known login ids
 * and starts on the last one used, and a successful login records that id for next time. RunLogin
 * runs the dialog modally and reports whether someone logged in.
 */
#include "LoginFrm.h"

#include "Configer.h"
#include "Operator.h"
#include "OperatorSet.h"
#include "Product.h"
#include "WidgetPrompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The window flags ask for a title bar but give no close button hint, so the dialog is left
// through Cancel, Escape or a successful login.
TLoginFrm::TLoginFrm(QWidget* owner)
    : TaFrm(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("LoginFrm"));
    setWindowTitle(QStringLiteral("登陆"));
    SetPosition(TPosition::ScreenCenter);

    auto* title = new QLabel(Product::Title, this);
    title->setObjectName(QStringLiteral("lblTitle1"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    edtLoginId1 = new QComboBox(this);
    edtLoginId1->setObjectName(QStringLiteral("edtLoginId1"));
    edtLoginId1->setEditable(true);
    edtLoginId1->setMinimumWidth(200);
    TOperatorSet operators;
    edtLoginId1->addItems(operators.LoginIds());
    const QString last = TConfiger().ReadLastLoginId();
    // When no id has been remembered, "sa" is offered.
    edtLoginId1->setCurrentText(last.isEmpty() ? QStringLiteral("sa") : last);

    edtPassword1 = new QLineEdit(this);
    edtPassword1->setObjectName(QStringLiteral("edtPassword1"));
    edtPassword1->setEchoMode(QLineEdit::Password);
    // Pressing Enter in the password field tries the login at once.
    connect(edtPassword1, &QLineEdit::returnPressed, this, &TLoginFrm::accept);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("登陆名"), edtLoginId1);
    form->addRow(QStringLiteral("密  码"), edtPassword1);

    OkBtn1 = new QPushButton(QStringLiteral("确定"), this);
    OkBtn1->setObjectName(QStringLiteral("OkBtn1"));
    OkBtn1->setDefault(true);
    connect(OkBtn1, &QPushButton::clicked, this, &TLoginFrm::accept);
    CancelBtn1 = new QPushButton(QStringLiteral("取消"), this);
    CancelBtn1->setObjectName(QStringLiteral("CancelBtn1"));
    connect(CancelBtn1, &QPushButton::clicked, this, &TLoginFrm::reject);
    SetEscapeCloses(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn1);
    buttons->addWidget(CancelBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    // A fixed size also keeps window managers from offering to maximise the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The id is usually prefilled, so typing starts in the password field.
    edtPassword1->setFocus();
}

void TLoginFrm::accept()
{
    const QString loginId = edtLoginId1->currentText();
    // The operator is loaded into a separate object first, so a wrong password leaves the current
    // operator unchanged.
    TOperator candidate;
    candidate.LoadOperator(loginId);
    if (!candidate.CheckPassword(edtPassword1->text())) {
        // A wrong login says nothing: the password is offered for another try.
        edtPassword1->setFocus();
        edtPassword1->selectAll();
        return;
    }
    // Only after the check passes is the id loaded into the current operator and remembered.
    CurrentOperator().LoadOperator(loginId);
    TConfiger().WriteLastLoginId(loginId);
    TaFrm::accept();
}

bool RunLogin(QWidget* owner)
{
    TLoginFrm login(owner);
    return ExecModal(login) == QDialog::Accepted;
}
