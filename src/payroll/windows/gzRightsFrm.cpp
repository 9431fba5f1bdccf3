/*
 * Edits which departments' wage sheets each operator may see. The constructor loads every
 * operator's setting and department row into two in-memory lists and shows one item per login id
 * in the tree on the left. Choosing an operator redraws the right side from those lists through
 * ShowCurrent. A radio button click, an added department or a removed department changes only the
 * lists and then redraws. "确定" saves both lists in one call and closes only when that call
 * succeeds; a failed save or a database error leaves the window open with the edits kept.
 */
#include "gzRightsFrm.h"

#include "DatabaseError.h"
#include "DeptPickFrm.h"
#include "OperatorSet.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TgzRightsFrm::TgzRightsFrm(QWidget* owner) : TADlgFrm(owner)
{
    setObjectName(QStringLiteral("gzRightsFrm"));
    setWindowTitle(QStringLiteral("工资表权限"));
    OkBtn1()->setText(QStringLiteral("确定"));
    OkBtn1()->setObjectName(QStringLiteral("Button1"));
    // Both lists are filled before any widget exists, so the first ShowCurrent already has them.
    Tgz_operatordeptSet::LoadScope(FRights, FDepts);

    TreeView1 = new QTreeWidget(ClientArea());
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setFixedWidth(160);
    TOperatorSet operators;
    // The item text is the login id, which CurrentLoginId reads back as the key for every lookup
    // below.
    for (const QString& loginId : operators.LoginIds())
        TreeView1->addTopLevelItem(new QTreeWidgetItem(QStringList{loginId}));

    Label1 = new QLabel(ClientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = new QRadioButton(QStringLiteral("可以看到所有部门人员的工资表"), ClientArea());
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("只允许看到以下部门人员的工资表"), ClientArea());
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    ListView1 = new QListWidget(ClientArea());
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setMinimumSize(300, 220);
    Button3 = new QPushButton(QStringLiteral("添加"), ClientArea());
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(QStringLiteral("删除"), ClientArea());
    Button4->setObjectName(QStringLiteral("Button4"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    auto* scope = new QVBoxLayout;
    scope->addWidget(Label1);
    scope->addWidget(RadioButton1);
    scope->addWidget(RadioButton2);
    scope->addWidget(ListView1, 1);
    scope->addLayout(buttons);
    auto* layout = new QHBoxLayout(ClientArea());
    layout->addWidget(TreeView1);
    layout->addLayout(scope, 1);

    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TgzRightsFrm::ShowCurrent);
    // Only a click is the operator's choice; showing another operator sets the buttons silently.
    connect(RadioButton1, &QRadioButton::clicked, this, &TgzRightsFrm::StoreChoice);
    connect(RadioButton2, &QRadioButton::clicked, this, &TgzRightsFrm::StoreChoice);
    // Without a chosen operator no picker opens; a department that comes back empty is ignored.
    connect(Button3, &QPushButton::clicked, this, [this] {
        if (CurrentLoginId().isEmpty())
            return;
        PickDepartment(
            QString(),
            [this](const RDepartment& department) {
                if (!department.IsEmpty())
                    AddDepartment(department.Id, department.Name);
                return int(QDialog::Accepted);
            },
            this);
    });
    connect(Button4, &QPushButton::clicked, this, &TgzRightsFrm::RemoveSelectedDepartment);
    // ShowCurrent is still called by hand, because with no operators no current-item signal fires
    // and the right side must start disabled.
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    ShowCurrent();
}

QString TgzRightsFrm::CurrentLoginId() const
{
    const QTreeWidgetItem* item = TreeView1->currentItem();
    return item ? item->text(0) : QString();
}

// A linear search that returns a pointer into FRights; callers use it at once, before anything is
// appended to the list.
Rgz_operatoright* TgzRightsFrm::RightOf(const QString& loginId)
{
    for (Rgz_operatoright& right : FRights) {
        if (right.LoginId == loginId)
            return &right;
    }
    return nullptr;
}

void TgzRightsFrm::ShowCurrent()
{
    const QString loginId = CurrentLoginId();
    const bool chosen = !loginId.isEmpty();
    Label1->setText(chosen ? QStringLiteral("为操作员 %1 指定工资表的查看范围").arg(loginId) : QString());
    // Without a stored setting the operator sees no sheet, which the second button says.
    const Rgz_operatoright* right = RightOf(loginId);
    const bool allDepts = right && right->AllDepts;
    RadioButton1->setEnabled(chosen);
    RadioButton2->setEnabled(chosen);
    (allDepts ? RadioButton1 : RadioButton2)->setChecked(chosen);
    ListView1->clear();
    // Only the current operator's rows are listed, each carrying its department Id for removal.
    for (const Rgz_operatordept& dept : FDepts) {
        if (chosen && dept.LoginId == loginId) {
            auto* item = new QListWidgetItem(dept.DeptName, ListView1);
            item->setData(Qt::UserRole, dept.DeptId);
        }
    }
    // While the operator sees all departments, the list cannot be edited.
    Button3->setEnabled(chosen && !allDepts);
    Button4->setEnabled(chosen && !allDepts);
}

void TgzRightsFrm::StoreChoice()
{
    const QString loginId = CurrentLoginId();
    if (loginId.isEmpty())
        return;
    // An operator with no stored setting gets a new one, so his first click creates his record.
    if (Rgz_operatoright* right = RightOf(loginId))
        right->AllDepts = RadioButton1->isChecked();
    else
        FRights << Rgz_operatoright{loginId, RadioButton1->isChecked()};
    ShowCurrent();
}

void TgzRightsFrm::AddDepartment(int deptId, const QString& name)
{
    const QString loginId = CurrentLoginId();
    if (loginId.isEmpty())
        return;
    // New rows get Id 0, and duplicates are not checked: picking one department twice gives two
    // rows.
    FDepts << Rgz_operatordept{0, loginId, deptId, name};
    ShowCurrent();
}

void TgzRightsFrm::RemoveSelectedDepartment()
{
    const QString loginId = CurrentLoginId();
    const QListWidgetItem* item = ListView1->currentItem();
    if (loginId.isEmpty() || !item)
        return;
    const int deptId = item->data(Qt::UserRole).toInt();
    // Every row of this operator with that department Id is removed, duplicates included.
    FDepts.removeIf(
        [&](const Rgz_operatordept& dept) { return dept.LoginId == loginId && dept.DeptId == deptId; });
    ShowCurrent();
}

void TgzRightsFrm::accept()
{
    try {
        // A false result from SaveScope means the save did not go through; the window stays open
        // so nothing edited is lost.
        if (!Tgz_operatordeptSet::SaveScope(FRights, FDepts)) {
            ShowInfo(QStringLiteral("保存工资表权限失败, 可能有记录已被其他工作站修改, 请重新打开本窗口."));
            return;
        }
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    TADlgFrm::accept();
}

void TgzRightsFrm::Execute(QWidget* owner)
{
    // The dialog's result is not used; the saving happens inside accept.
    TgzRightsFrm window(owner);
    ExecModal(window);
}
