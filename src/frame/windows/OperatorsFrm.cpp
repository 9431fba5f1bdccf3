/*
 * Lists the operators' login ids and lets the user add, edit and delete them through one editor
 * dialog, which is made once in the constructor and refilled before each use. The list is filled
 * from the operator set once and then kept in step by hand: an add appends the new id, a delete
 * removes the current item, and an edit leaves the text alone because the login id it sends is the
 * selected one. Add and edit reopen the editor after each failure or database error and do not
 * clear it between tries; only a stored change or a cancel ends them. OpenOperators checks the
 * right before the window is built.
 */
#include "OperatorsFrm.h"

#include "DatabaseError.h"
#include "Operator.h"
#include "OperatorEditorFrm.h"
#include "OperatorSet.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The right that OpenOperators requires before it builds the window.
constexpr int OperatorsRight = 100001;
} // namespace

TOperatorsFrm::TOperatorsFrm(QWidget* owner)
    : TAInfoDlgFrm(owner), FOperators(std::make_unique<TOperatorSet>()),
      FEditorFrm(new TOperatorEditorFrm(this))
{
    setObjectName(QStringLiteral("OperatorsFrm"));
    setWindowTitle(QStringLiteral("操作员及权限"));
    // Each right code gets its box in the editor once, for the whole life of this window.
    for (const TRightCode& right : RightCodes())
        FEditorFrm->AddRight(right.Code, right.Caption);

    auto* group = new QGroupBox(QStringLiteral("用户列表"), ClientArea());
    ListView1 = new QListWidget(group);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setMinimumSize(240, 260);
    // Filled once; later changes reach the list through AddOperator and DeleteSelected, never by
    // reloading.
    ListView1->addItems(FOperators->LoginIds());
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(ListView1);

    AddBtn1 = new QPushButton(QStringLiteral("添加"), ClientArea());
    AddBtn1->setObjectName(QStringLiteral("AddBtn1"));
    EditBtn1 = new QPushButton(QStringLiteral("属性"), ClientArea());
    EditBtn1->setObjectName(QStringLiteral("EditBtn1"));
    DeleteBtn1 = new QPushButton(QStringLiteral("删除"), ClientArea());
    DeleteBtn1->setObjectName(QStringLiteral("DeleteBtn1"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddBtn1);
    buttons->addWidget(EditBtn1);
    buttons->addWidget(DeleteBtn1);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(ClientArea());
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(AddBtn1, &QPushButton::clicked, this, &TOperatorsFrm::AddOperator);
    connect(EditBtn1, &QPushButton::clicked, this, &TOperatorsFrm::EditSelected);
    connect(DeleteBtn1, &QPushButton::clicked, this, &TOperatorsFrm::DeleteSelected);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, &TOperatorsFrm::EditSelected);
    connect(ListView1, &QListWidget::currentRowChanged, this, &TOperatorsFrm::UpdateButtons);
    // Run once here so Edit and Delete match the list's state before any row change is signalled.
    UpdateButtons();
}

TOperatorsFrm::~TOperatorsFrm() = default;

QString TOperatorsFrm::SelectedId() const
{
    const QListWidgetItem* item = ListView1->currentItem();
    // An empty string stands for no selection, and both callers return on it.
    return item ? item->text() : QString();
}

void TOperatorsFrm::UpdateButtons()
{
    const bool selected = ListView1->currentItem() != nullptr;
    EditBtn1->setEnabled(selected);
    DeleteBtn1->setEnabled(selected);
}

void TOperatorsFrm::AddOperator()
{
    FEditorFrm->ClearForNew();
    // Loops so that a failed or refused save reopens the editor with what was typed; a cancel
    // leaves with nothing stored.
    while (ExecModal(*FEditorFrm) == QDialog::Accepted) {
        try {
            // The set takes note, phone and name in that order, unlike ShowOperator's name,
            // contact, note.
            if (FOperators->AddOperator(FEditorFrm->UserId(), FEditorFrm->Passwd(), FEditorFrm->Rights(),
                                        FEditorFrm->EmpNote(), FEditorFrm->EmpTel(), FEditorFrm->EmpName())) {
                ListView1->addItem(FEditorFrm->UserId());
                // Making the appended row current fires currentRowChanged, which enables Edit and
                // Delete.
                ListView1->setCurrentRow(ListView1->count() - 1);
                return;
            }
            ShowInfo(QStringLiteral("添加操作员失败."));
        } catch (const EDatabaseError& e) {
            ShowInfo(e.Message());
        }
    }
}

void TOperatorsFrm::EditSelected()
{
    const QString loginId = SelectedId();
    // Locate moves the operator set to the record with this login id, so the four fields read
    // below belong to it; an id no longer in the data set makes the edit do nothing.
    if (loginId.isEmpty() || !FOperators->DataSet().Locate(QStringLiteral("LoginId"), loginId))
        return;
    FEditorFrm->ShowOperator(loginId, FOperators->NameField->AsString(), FOperators->ContactField->AsString(),
                             FOperators->NoteField->AsString(), FOperators->RightsField->AsString());
    while (ExecModal(*FEditorFrm) == QDialog::Accepted) {
        try {
            // The selected login id is sent, not the editor's login box, so the list text stays
            // right.
            if (FOperators->UpdateOperator(loginId, FEditorFrm->Passwd(), FEditorFrm->Rights(),
                                           FEditorFrm->EmpNote(), FEditorFrm->EmpTel(),
                                           FEditorFrm->EmpName()))
                return;
            ShowInfo(QStringLiteral("保存操作员失败,该操作员可能已被其他工作站删除."));
        } catch (const EDatabaseError& e) {
            ShowInfo(e.Message());
        }
    }
}

void TOperatorsFrm::DeleteSelected()
{
    const QString loginId = SelectedId();
    if (loginId.isEmpty() || !ConfirmDelete(loginId))
        return;
    try {
        if (!FOperators->DeleteOperator(loginId)) {
            ShowInfo(QStringLiteral("删除操作员失败,该操作员可能已被其他工作站删除."));
            return;
        }
        // Deleting the item takes it out of the list; UpdateButtons is then called directly so the
        // buttons follow whatever current item is left, none after the last one.
        delete ListView1->currentItem();
        UpdateButtons();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

void OpenOperators(QWidget* owner)
{
    // Without the right the window is never built.
    if (!CurrentOperator().RequireRight(OperatorsRight, false))
        return;
    // The window lives on the stack for one modal run, and its operator set and editor go with it.
    TOperatorsFrm window(owner);
    ExecModal(window);
}
