/*
 * Lets an operator holding right 53 choose, for every login, whether it sees all departments'
 * employee files or only listed ones. The constructor builds FRights with one record per login
 * from the operator set, and the tree lists the logins in the same order, so a tree row index is
 * an index into FRights. ShowCurrent redraws the right-hand side from the current record. Each
 * edit (radio choice, added or removed department) changes that record and then redraws. Nothing
 * is stored until accept, which saves all records together and keeps the dialog open if saving
 * fails.
 */
#include "UserRightsFrm.h"

#include "DeptPickFrm.h"
#include "Operator.h"
#include "OperatorSet.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int UserRightsRight = 53;
} // namespace

TUserRightsFrm::TUserRightsFrm(QWidget* owner) : TADlgFrm(owner)
{
    setObjectName(QStringLiteral("UserRightsFrm"));
    setWindowTitle(QStringLiteral("高级权限"));
    const ROperatorRights stored = TOperatorRightSet::LoadRights(QString());
    TOperatorSet operators;
    for (const QString& loginId : operators.LoginIds()) {
        ROperatorRight right = ROperatorRight::Parse(loginId, QString());
        // If several stored records share a login, the last one wins. A login with no stored
        // record keeps the one parsed from an empty text.
        for (const ROperatorRight& candidate : stored) {
            if (candidate.LoginId == loginId)
                right = candidate;
        }
        // A record that limits nothing is shown as what it means: every department.
        if (!right.RestrictsEmployees())
            right.EmpViewAllDept = true;
        // FRights follows the order of LoginIds, which the tree rows and Current rely on.
        FRights << right;
    }

    TreeView1 = new QTreeWidget(ClientArea());
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumSize(180, 300);
    for (const ROperatorRight& right : FRights)
        TreeView1->addTopLevelItem(new QTreeWidgetItem(QStringList{right.LoginId}));

    lblOperator1 = new QLabel(ClientArea());
    lblOperator1->setObjectName(QStringLiteral("lblOperator1"));
    rbAllDepts1 = new QRadioButton(QStringLiteral("可以看到所有部门人员的档案"), ClientArea());
    rbAllDepts1->setObjectName(QStringLiteral("rbAllDepts1"));
    rbSomeDepts1 = new QRadioButton(QStringLiteral("只允许看到以下部门人员的档案"), ClientArea());
    rbSomeDepts1->setObjectName(QStringLiteral("rbSomeDepts1"));
    auto* pages = new QTabWidget(ClientArea());
    lstDepts1 = new QListWidget(pages);
    lstDepts1->setObjectName(QStringLiteral("lstDepts1"));
    pages->addTab(lstDepts1, QStringLiteral("部门"));
    btnAdd1 = new QPushButton(QStringLiteral("添加"), ClientArea());
    btnAdd1->setObjectName(QStringLiteral("btnAdd1"));
    btnDelete1 = new QPushButton(QStringLiteral("删除"), ClientArea());
    btnDelete1->setObjectName(QStringLiteral("btnDelete1"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAdd1);
    buttons->addWidget(btnDelete1);
    auto* right = new QVBoxLayout;
    right->addWidget(lblOperator1);
    right->addWidget(rbAllDepts1);
    right->addWidget(rbSomeDepts1);
    right->addWidget(pages);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(ClientArea());
    layout->addWidget(TreeView1);
    layout->addLayout(right, 1);

    // Edits are already written into FRights, so switching logins only redraws and loses nothing.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TUserRightsFrm::ShowCurrent);
    // Only rbAllDepts1 is connected. Picking rbSomeDepts1 unchecks it within the same exclusive
    // group and fires toggled(false), which stores the restricted choice.
    connect(rbAllDepts1, &QRadioButton::toggled, this, &TUserRightsFrm::StoreChoice);
    connect(btnAdd1, &QPushButton::clicked, this, [this] {
        PickDepartment(
            QString(),
            [this](const RDepartment& department) {
                // An empty pick adds nothing.
                if (!department.IsEmpty())
                    AddDepartment({department.Code, department.Name});
                return int(QDialog::Accepted);
            },
            this);
    });
    connect(btnDelete1, &QPushButton::clicked, this, &TUserRightsFrm::RemoveSelectedDepartment);
    // Selecting the first login triggers ShowCurrent through currentItemChanged. The direct call
    // also covers an empty tree, leaving the controls disabled.
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    ShowCurrent();
}

ROperatorRight* TUserRightsFrm::Current()
{
    const int index = TreeView1->indexOfTopLevelItem(TreeView1->currentItem());
    // No current item gives index -1, so Current returns nullptr when no login is selected.
    return index >= 0 ? &FRights[index] : nullptr;
}

void TUserRightsFrm::ShowCurrent()
{
    const ROperatorRight* right = Current();
    lblOperator1->setText(right ? QStringLiteral("为操作员 %1 指定高级权限").arg(right->LoginId) : QString());
    lstDepts1->clear();
    // Blocking toggled while the radios are set from the record keeps StoreChoice from running and
    // redrawing in the middle of this redraw.
    const QSignalBlocker blocker(rbAllDepts1);
    rbAllDepts1->setEnabled(right != nullptr);
    rbSomeDepts1->setEnabled(right != nullptr);
    if (right) {
        for (const RShortDept& department : right->EmpViewDepts) {
            // Each department is shown by name, or by code when it has no name. The code is kept
            // in UserRole for RemoveSelectedDepartment.
            auto* item =
                new QListWidgetItem(department.Name.isEmpty() ? department.Code : department.Name, lstDepts1);
            item->setData(Qt::UserRole, department.Code);
        }
        (right->EmpViewAllDept ? rbAllDepts1 : rbSomeDepts1)->setChecked(true);
    }
    // Add and delete are enabled only when a selected login is limited to listed departments.
    const bool listed = right && !right->EmpViewAllDept;
    btnAdd1->setEnabled(listed);
    btnDelete1->setEnabled(listed);
}

void TUserRightsFrm::StoreChoice()
{
    if (ROperatorRight* right = Current())
        right->EmpViewAllDept = rbAllDepts1->isChecked();
    ShowCurrent();
}

void TUserRightsFrm::AddDepartment(const RShortDept& department)
{
    if (ROperatorRight* right = Current()) {
        // Nothing prevents listing a department twice. Removing it by code later drops every copy
        // at once.
        right->EmpViewDepts << department;
        ShowCurrent();
    }
}

void TUserRightsFrm::RemoveSelectedDepartment()
{
    ROperatorRight* right = Current();
    const QListWidgetItem* item = lstDepts1->currentItem();
    if (!right || !item)
        return;
    const QString code = item->data(Qt::UserRole).toString();
    // Removes every entry whose code matches the selected row's code.
    right->EmpViewDepts.removeIf([&code](const RShortDept& department) { return department.Code == code; });
    ShowCurrent();
}

void TUserRightsFrm::accept()
{
    // On failure, the dialog stays open with all edits still in FRights.
    if (!TOperatorRightSet::SaveRights(FRights)) {
        ShowInfo(QStringLiteral("保存高级权限失败,可能有操作员已被其他工作站删除,请重新打开本窗口."));
        return;
    }
    TADlgFrm::accept();
}

void EditUserRights(QWidget* owner)
{
    // Without right 53, the window is not opened.
    if (!CurrentOperator().RequireRight(UserRightsRight, false))
        return;
    TUserRightsFrm window(owner);
    ExecModal(window);
}
