#include "OperatorEditorFrm.h"

#include "Operator.h"
#include "qxLib.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

QLineEdit* NewEdit(const char* name, QWidget* parent, bool masked = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(220);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TOperatorEditorFrm::TOperatorEditorFrm(QWidget* owner) : TADlgFrm(owner)
{
    setObjectName(QStringLiteral("OperatorEditorFrm"));
    setWindowTitle(QStringLiteral("操作员属性"));
    QWidget* area = ClientArea();
    edtUserId1 = NewEdit("edtUserId1", area);
    edtPassword1 = NewEdit("edtPassword1", area, true);
    edtPassword2 = NewEdit("edtPassword2", area, true);
    edtName1 = NewEdit("edtName1", area);
    edtContact1 = NewEdit("edtContact1", area);
    edtNote1 = NewEdit("edtNote1", area);
    CheckListBox1 = new QListWidget(area);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setMinimumSize(260, 300);
    connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("登陆名"), edtUserId1);
    fields->addRow(QStringLiteral("密码"), edtPassword1);
    fields->addRow(QStringLiteral("验证密码"), edtPassword2);
    fields->addRow(QStringLiteral("姓名"), edtName1);
    fields->addRow(QStringLiteral("联系方式"), edtContact1);
    fields->addRow(QStringLiteral("备注"), edtNote1);
    auto* hint = new QLabel(QStringLiteral("修改时密码留空表示不更改."), area);
    hint->setWordWrap(true);
    fields->addRow(QString(), hint);

    auto* rights = new QVBoxLayout;
    rights->addWidget(new QLabel(QStringLiteral("权限"), area));
    rights->addWidget(CheckListBox1);

    auto* layout = new QHBoxLayout(area);
    layout->addLayout(fields);
    layout->addLayout(rights);
}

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
    edtUserId1->setFocus();
}

void TOperatorEditorFrm::ShowOperator(const QString& loginId, const QString& name, const QString& contact,
                                      const QString& note, const QString& rights)
{
    edtUserId1->setText(loginId);
    edtUserId1->setEnabled(loginId.isEmpty());
    edtPassword1->clear();
    edtPassword2->clear();
    edtName1->setText(name);
    edtContact1->setText(contact);
    edtNote1->setText(note);
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem* item = CheckListBox1->item(i);
        const bool granted = rights.contains(TOperator::RightText(item->data(Qt::UserRole).toInt()));
        item->setCheckState(granted ? Qt::Checked : Qt::Unchecked);
    }
}

QString TOperatorEditorFrm::UserId() const
{
    return edtUserId1->text().trimmed();
}

QString TOperatorEditorFrm::Passwd() const
{
    return edtPassword1->text();
}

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
    if (UserId().isEmpty()) {
        ShowInfo(QStringLiteral("必须填写登陆名."));
        edtUserId1->setFocus();
        return;
    }
    if (edtPassword1->text() != edtPassword2->text()) {
        ShowInfo(QStringLiteral("两次输入的密码不一样,请重新输入."));
        edtPassword1->clear();
        edtPassword2->clear();
        edtPassword1->setFocus();
        return;
    }
    TADlgFrm::accept();
}
