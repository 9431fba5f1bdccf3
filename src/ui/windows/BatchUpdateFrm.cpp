/*
 * Builds a fixed-size dialog with a combo of update columns and a value edit. Callers fill the
 * combo with AddItem, and after the dialog closes they read the chosen field and the value. Each
 * combo entry keeps its field name as item data, and ItemFieldName returns it. OK goes through the
 * overridden accept, which refuses to close while no column is chosen; Cancel and Escape reject
 * directly.
 */
#include "BatchUpdateFrm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TBatchUpdateFrm::TBatchUpdateFrm(QWidget* owner)
    : TaFrm(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), cbxItem1(new QComboBox),
      edtValue1(new QLineEdit)
{
    setObjectName(QStringLiteral("BatchUpdateFrm"));
    setWindowTitle(QStringLiteral("修改"));
    SetPosition(TPosition::OwnerFormCenter);
    SetEscapeCloses(true);
    cbxItem1->setObjectName(QStringLiteral("cbxItem1"));
    edtValue1->setObjectName(QStringLiteral("edtValue1"));
    auto* group = new QGroupBox(QStringLiteral("批量更新"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("项目"), cbxItem1);
    form->addRow(QStringLiteral("值为"), edtValue1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    cbxItem1->setMinimumWidth(180);
    // SetFixedSize makes the dialog take its layout's size hint and stops the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // OK is wired to the overriding accept so the column check runs; Cancel goes straight to
    // reject and skips it.
    connect(ok, &QPushButton::clicked, this, &TBatchUpdateFrm::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TBatchUpdateFrm::AddItem(const QString& caption, const QString& fieldName)
{
    // The field name is stored as the item's user data and is read back through currentData.
    cbxItem1->addItem(caption, fieldName);
    // The list starts without a choice.
    cbxItem1->setCurrentIndex(-1);
}

QStringList TBatchUpdateFrm::Items() const
{
    QStringList items;
    for (int i = 0; i < cbxItem1->count(); ++i)
        items << cbxItem1->itemText(i);
    return items;
}

int TBatchUpdateFrm::ItemIndex() const
{
    return cbxItem1->currentIndex();
}

QString TBatchUpdateFrm::ItemFieldName() const
{
    // At index -1 there is no current data, so an empty string is returned explicitly.
    return ItemIndex() < 0 ? QString() : cbxItem1->currentData().toString();
}

QString TBatchUpdateFrm::Value() const
{
    return edtValue1->text();
}

void TBatchUpdateFrm::SetValue(const QString& value)
{
    edtValue1->setText(value);
}

void TBatchUpdateFrm::accept()
{
    // With no column chosen, OK is ignored without a message and the dialog stays open.
    if (ItemIndex() < 0)
        return;
    TaFrm::accept();
}
