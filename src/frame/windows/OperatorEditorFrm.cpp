/*
 * Builds the operator properties dialog from text fields laid out by a TFormBinder and a checkable
 * list of rights. The binder only creates the controls and caps their lengths from the operator
 * table. Because its fields have no Field, values move through ShowOperator and the getters, not
 * through Load and Store. A caller adds the rights with AddRight and then fills the form with
 * ShowOperator or ClearForNew. After the dialog is accepted, the caller reads UserId, Passwd,
 * Rights and the other getters.
 */
#include "OperatorEditorFrm.h"

#include "Operator.h"
#include "OperatorSet.h"
#include "qxLib.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

// Every Field here is empty, so the binder never loads or stores these controls. Column names the
// operator-table column whose size caps the text. The two password fields have neither, so their
// length is not capped.
TOperatorEditorFrm::TOperatorEditorFrm(QWidget* owner)
    : TADlgFrm(owner),
      FBinder({{QStringLiteral("登陆名"), QStringLiteral("edtUserId1"), TFieldKind::Text, QString(), 220,
                QStringList(), QStringLiteral("LoginId")},
               {QStringLiteral("密码"), QStringLiteral("edtPassword1"), TFieldKind::Password, {}, 220},
               {QStringLiteral("验证密码"), QStringLiteral("edtPassword2"), TFieldKind::Password, {}, 220},
               {QStringLiteral("姓名"), QStringLiteral("edtName1"), TFieldKind::Text, QString(), 220,
                QStringList(), QStringLiteral("Name")},
               {QStringLiteral("联系方式"), QStringLiteral("edtContact1"), TFieldKind::Text, QString(), 220,
                QStringList(), QStringLiteral("Contact")},
               {QStringLiteral("备注"), QStringLiteral("edtNote1"), TFieldKind::Text, QString(), 220,
                QStringList(), QStringLiteral("Note")}},
              QStringLiteral("operator"))
{
    setObjectName(QStringLiteral("OperatorEditorFrm"));
    setWindowTitle(QStringLiteral("操作员属性"));
    QWidget* area = ClientArea();
    QGridLayout* fields = FBinder.Build(area);
    // These casts hold because Text and Password fields are created as QLineEdit.
    const auto edit = [this](const QString& name) { return static_cast<QLineEdit*>(FBinder.Control(name)); };
    edtUserId1 = edit(QStringLiteral("edtUserId1"));
    edtPassword1 = edit(QStringLiteral("edtPassword1"));
    edtPassword2 = edit(QStringLiteral("edtPassword2"));
    edtName1 = edit(QStringLiteral("edtName1"));
    edtContact1 = edit(QStringLiteral("edtContact1"));
    edtNote1 = edit(QStringLiteral("edtNote1"));
    CheckListBox1 = new QListWidget(area);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setMinimumSize(260, 300);
    // A double click toggles the item's check as well as clicking its box does.
    connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    auto* hint = new QLabel(QStringLiteral("修改时密码留空表示不更改."), area);
    hint->setWordWrap(true);
    // The hint goes on a new row below the binder's rows, in the control column.
    fields->addWidget(hint, fields->rowCount(), 1);

    auto* rights = new QVBoxLayout;
    rights->addWidget(new QLabel(QStringLiteral("权限"), area));
    rights->addWidget(CheckListBox1);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addStretch();
    auto* layout = new QHBoxLayout(area);
    layout->addLayout(left);
    layout->addLayout(rights);
}

// The right's code is kept in the item's user data, from which ShowOperator and Rights() derive
// its text. Each new item starts unchecked.
void TOperatorEditorFrm::AddRight(int code, const QString& caption)
{
    auto* item = new QListWidgetItem(caption, CheckListBox1);
    item->setData(Qt::UserRole, code);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

void TOperatorEditorFrm::ClearForNew()
{
    ShowOperator(QString(), QString(), QString(), QString(), QString());
    edtUserId1->setEnabled(true);
    // Focus moves to the login id, the first thing to type for a new operator.
    edtUserId1->setFocus();
}

void TOperatorEditorFrm::ShowOperator(const QString& loginId, const QString& name, const QString& contact,
                                      const QString& note, const QString& rights)
{
    edtUserId1->setText(loginId);
    // The login id is editable only when none is given, that is, for a new operator. accept() uses
    // this enabled state to decide whether to check for a duplicate.
    edtUserId1->setEnabled(loginId.isEmpty());
    edtPassword1->clear();
    edtPassword2->clear();
    edtName1->setText(name);
    edtContact1->setText(contact);
    edtNote1->setText(note);
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem* item = CheckListBox1->item(i);
        // A right is checked when its text occurs in the rights string. Only rights already added
        // with AddRight can be shown.
        const bool granted = rights.contains(TOperator::RightText(item->data(Qt::UserRole).toInt()));
        item->setCheckState(granted ? Qt::Checked : Qt::Unchecked);
    }
}

QString TOperatorEditorFrm::UserId() const
{
    // Surrounding spaces are dropped from the login id, while Passwd returns the password exactly
    // as typed.
    return edtUserId1->text().trimmed();
}

QString TOperatorEditorFrm::Passwd() const
{
    return edtPassword1->text();
}

// Concatenates the text of each checked right in list order. With nothing checked the result is
// empty.
QString TOperatorEditorFrm::Rights() const
{
    QString rights;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem* item = CheckListBox1->item(i);
        if (item->checkState() == Qt::Checked)
            rights += TOperator::RightText(item->data(Qt::UserRole).toInt());
    }
    return rights;
}

QString TOperatorEditorFrm::EmpName() const
{
    return edtName1->text();
}

QString TOperatorEditorFrm::EmpTel() const
{
    return edtContact1->text();
}

QString TOperatorEditorFrm::EmpNote() const
{
    return edtNote1->text();
}

void TOperatorEditorFrm::accept()
{
    // The checks run in order: a login id is present, a new id is not taken, and the two passwords
    // are equal. The first failure keeps the dialog open with focus on the field to correct.
    if (UserId().isEmpty()) {
        ShowInfo(QStringLiteral("必须填写登陆名."));
        edtUserId1->setFocus();
        return;
    }
    // Only a new operator's login id can be typed, and it must not be taken.
    if (edtUserId1->isEnabled() && TOperatorSet::LoginIdExists(UserId())) {
        ShowInfo(QStringLiteral("登陆名 %1 已经存在,请换一个.").arg(UserId()));
        edtUserId1->setFocus();
        edtUserId1->selectAll();
        return;
    }
    // Two empty passwords pass this check, which fits the hint that a blank password leaves it
    // unchanged.
    if (edtPassword1->text() != edtPassword2->text()) {
        ShowInfo(QStringLiteral("两次输入的密码不一样,请重新输入."));
        edtPassword1->clear();
        edtPassword2->clear();
        edtPassword1->setFocus();
        return;
    }
    TADlgFrm::accept();
}
