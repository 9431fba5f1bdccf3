/*
 * Shows the department tree for upkeep and, when a callback is given, for picking one department.
 * The constructor builds a stacked pair of panels: the tree with a read-only detail form at index
 * 0, and an edit form at index 1. It then fills the tree from Departments(), and each node carries
 * its own RDepartment copy in Payload. Selection changes drive the actions, their texts and the
 * detail form. Adding or editing opens the edit panel on FEditing and FEditingNew, and
 * SaveEditPanel writes through Departments() before it changes the tree. A choice goes to the
 * callback, and a non-zero answer closes the window.
 */
#include "DeptPickFrm.h"

#include "DatabaseError.h"
#include "Edit.h"
#include "Operator.h"
#include "TreeView2.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The right number handed to RequireRight before the add, edit and delete actions go on.
constexpr int DepartmentRight = 11;

QPushButton* NewButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The keys are the field names both binders were built with. The detail form has no ParentPath
// field, so that value fills only the edit panel's parent box.
QVariantMap FieldsOf(const RDepartment& department)
{
    return {{QStringLiteral("Code"), department.Code},
            {QStringLiteral("Name"), department.Name},
            {QStringLiteral("Manager"), department.Manager},
            {QStringLiteral("Tel"), department.Tel},
            {QStringLiteral("Fax"), department.Fax},
            {QStringLiteral("Address"), department.Address},
            {QStringLiteral("Note"), department.Note},
            {QStringLiteral("ParentPath"), department.ParentPath}};
}

// A null item, or one that is not a TTreeNode, gives an empty record, which callers test with
// IsEmpty. So having no current item reads as having no selection.
RDepartment RecordOf(const QTreeWidgetItem* item)
{
    const auto* node = dynamic_cast<const TTreeNode*>(item);
    return node ? node->Payload.value<RDepartment>() : RDepartment();
}

} // namespace

TDeptPickFrm::TDeptPickFrm(TDeptPickCallback callback, QWidget* owner)
    : TaFrm(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      FCallback(std::move(callback)), FDetail({{QStringLiteral("编码"), QStringLiteral("edtCodeView1"),
                                                TFieldKind::Text, QStringLiteral("Code"), 220},
                                               {QStringLiteral("名称"), QStringLiteral("edtNameView1"),
                                                TFieldKind::Text, QStringLiteral("Name"), 220},
                                               {QStringLiteral("联系人"), QStringLiteral("edtManagerView1"),
                                                TFieldKind::Text, QStringLiteral("Manager"), 220},
                                               {QStringLiteral("电话"), QStringLiteral("edtTelView1"),
                                                TFieldKind::Text, QStringLiteral("Tel"), 220},
                                               {QStringLiteral("传真"), QStringLiteral("edtFaxView1"),
                                                TFieldKind::Text, QStringLiteral("Fax"), 220},
                                               {QStringLiteral("地址"), QStringLiteral("edtAddressView1"),
                                                TFieldKind::Text, QStringLiteral("Address"), 220},
                                               {QStringLiteral("备注"), QStringLiteral("edtNoteView1"),
                                                TFieldKind::Text, QStringLiteral("Note"), 220}}),
      FEditor(
          {{QStringLiteral("上级"), QStringLiteral("edtParent1"), TFieldKind::Text,
            QStringLiteral("ParentPath"), 220},
           {QStringLiteral("名称"), QStringLiteral("edtName1"), TFieldKind::Text, QStringLiteral("Name"),
            220},
           {QStringLiteral("联系人"), QStringLiteral("edtManager1"), TFieldKind::Text,
            QStringLiteral("Manager"), 220},
           {QStringLiteral("电话"), QStringLiteral("edtTel1"), TFieldKind::Text, QStringLiteral("Tel"), 220},
           {QStringLiteral("传真"), QStringLiteral("edtFax1"), TFieldKind::Text, QStringLiteral("Fax"), 220},
           {QStringLiteral("联系"), QStringLiteral("edtAddress1"), TFieldKind::Text,
            QStringLiteral("Address"), 220},
           {QStringLiteral("描述"), QStringLiteral("edtNote1"), TFieldKind::Memo, QStringLiteral("Note"), 0}},
          QStringLiteral("department"))
{
    setObjectName(QStringLiteral("DeptPickFrm"));
    setWindowTitle(QStringLiteral("部门机构"));
    // The actions come before the panels, which put them into menus and buttons. BuildTree comes
    // last because its SelectionChanged call uses the actions and the detail form.
    FAddChild = new QAction(QStringLiteral("添加子项目"), this);
    FAddSibling = new QAction(QStringLiteral("添加同级项目"), this);
    FEdit = new QAction(QStringLiteral("修改"), this);
    FDelete = new QAction(QStringLiteral("删除"), this);
    connect(FAddChild, &QAction::triggered, this, &TDeptPickFrm::AddChild);
    connect(FAddSibling, &QAction::triggered, this, &TDeptPickFrm::AddSibling);
    connect(FEdit, &QAction::triggered, this, &TDeptPickFrm::EditSelected);
    connect(FDelete, &QAction::triggered, this, &TDeptPickFrm::DeleteSelected);

    FPanels = new QStackedWidget(this);
    // The view panel is index 0 and the edit panel index 1; OpenEditPanel, Cancel and
    // SaveEditPanel switch panels by these numbers.
    FPanels->addWidget(BuildViewPanel());
    FPanels->addWidget(BuildEditPanel());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPanels);
    SetEscapeCloses(true);
    BuildTree();
}

QWidget* TDeptPickFrm::BuildViewPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlView1"));
    TreeView1 = new TTreeView2(panel);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setMinimumSize(240, 320);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(this);
    popup->addAction(FAddChild);
    popup->addAction(FAddSibling);
    popup->addSeparator();
    popup->addAction(FEdit);
    popup->addSeparator();
    popup->addAction(FDelete);
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& pos) { popup->popup(TreeView1->viewport()->mapToGlobal(pos)); });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TDeptPickFrm::SelectionChanged);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Double-click picks only with a callback and only on a leaf; a node with children is left
        // to the tree's own double-click, which expands or collapses it.
        if (FCallback && item->childCount() == 0) {
            TreeView1->setCurrentItem(item);
            PickSelected();
        }
    });

    QGridLayout* detail = FDetail.Build(panel);
    // Details are read-only here; changes go through the edit panel.
    FDetail.SetReadOnly(true);

    QPushButton* add = NewButton(QStringLiteral("添加"), "btnAdd1", panel);
    auto* addMenu = new QMenu(add);
    addMenu->addAction(FAddChild);
    addMenu->addAction(FAddSibling);
    add->setMenu(addMenu);
    QPushButton* edit = NewButton(QStringLiteral("修改"), "btnEdit1", panel);
    connect(edit, &QPushButton::clicked, FEdit, &QAction::trigger);
    // The buttons follow their actions' enabled state, which SelectionChanged sets.
    connect(FEdit, &QAction::changed, edit, [edit, this] { edit->setEnabled(FEdit->isEnabled()); });
    QPushButton* remove = NewButton(QStringLiteral("删除"), "btnDelete1", panel);
    connect(remove, &QPushButton::clicked, FDelete, &QAction::trigger);
    connect(FDelete, &QAction::changed, remove, [remove, this] { remove->setEnabled(FDelete->isEnabled()); });
    auto* editButtons = new QHBoxLayout;
    editButtons->addWidget(add);
    editButtons->addWidget(edit);
    editButtons->addWidget(remove);
    editButtons->addStretch();

    auto* right = new QVBoxLayout;
    right->addLayout(detail);
    right->addLayout(editButtons);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(TreeView1, 1);
    top->addLayout(right);

    QPushButton* none = NewButton(QStringLiteral("不选"), "btnNoPick1", panel);
    QPushButton* pick = NewButton(QStringLiteral("选定"), "btnPick1", panel);
    QPushButton* close = NewButton(QStringLiteral("关闭"), "btnClose1", panel);
    // Without a callback the window only maintains departments, so the two picking buttons are
    // hidden.
    none->setVisible(bool(FCallback));
    pick->setVisible(bool(FCallback));
    connect(none, &QPushButton::clicked, this, &TDeptPickFrm::PickNone);
    connect(pick, &QPushButton::clicked, this, &TDeptPickFrm::PickSelected);
    connect(close, &QPushButton::clicked, this, &TDeptPickFrm::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(none);
    bottom->addWidget(pick);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(top);
    layout->addLayout(bottom);
    return panel;
}

QWidget* TDeptPickFrm::BuildEditPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlEdit1"));
    QGridLayout* form = FEditor.Build(panel);
    // The parent is shown but cannot be typed; it is fixed by where the add started.
    static_cast<QLineEdit*>(FEditor.Control(QStringLiteral("edtParent1")))->setReadOnly(true);
    FEditor.Control(QStringLiteral("edtNote1"))->setMaximumHeight(80);
    QPushButton* save = NewButton(QStringLiteral("确定"), "btnSave1", panel);
    // Enter saves while the edit panel is in front; a hidden default button answers nothing.
    save->setDefault(true);
    QPushButton* cancel = NewButton(QStringLiteral("取消"), "btnCancelEdit1", panel);
    connect(save, &QPushButton::clicked, this, &TDeptPickFrm::SaveEditPanel);
    // Cancel drops the form's entries by going back to the view, and the tree is left untouched.
    connect(cancel, &QPushButton::clicked, this, [this] { FPanels->setCurrentIndex(0); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    return panel;
}

TTreeNode* TDeptPickFrm::AddNode(const RDepartment& department)
{
    QTreeWidgetItem* parent = nullptr;
    RDepartment record = department;
    // A department with a parent code is hung under the first node with that code and takes that
    // node's Path as its ParentPath. If no such node exists yet, for example when a child row
    // comes before its parent, it becomes a top-level node and keeps the ParentPath it came with.
    if (!department.ParentCode.isEmpty()) {
        for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
            if (RecordOf(*it).Code == department.ParentCode) {
                parent = *it;
                record.ParentPath = RecordOf(parent).Path;
                break;
            }
        }
    }
    return TreeView1->AddNode(parent, record.Name, QVariant::fromValue(record));
}

void TDeptPickFrm::BuildTree()
{
    TreeView1->clear();
    TDepartmentSet& departments = Departments();
    // The rows are read only when the set is not open yet; an open set is used as it stands.
    if (!departments.DataSet().Active())
        departments.Reload();
    TDataSet& rows = departments.DataSet();
    // The bookmark puts the cursor back where it was after the walk over every row.
    const TBookmark current = rows.Bookmark();
    for (rows.First(); !rows.Eof(); rows.Next())
        AddNode(departments.AsData());
    rows.GotoBookmark(current);
    if (QTreeWidgetItem* first = TreeView1->topLevelItem(0)) {
        TreeView1->setCurrentItem(first);
        first->setExpanded(true);
    }
    // On an empty tree no current item is set and no signal fires, so SelectionChanged is called
    // directly to clear the actions and the details.
    SelectionChanged();
}

void TDeptPickFrm::SelectCode(const QString& code)
{
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        if (RecordOf(*it).Code == code) {
            TreeView1->setCurrentItem(*it);
            return;
        }
    }
}

RDepartment TDeptPickFrm::Selected() const
{
    return RecordOf(TreeView1->currentItem());
}

void TDeptPickFrm::SelectionChanged()
{
    const RDepartment selected = Selected();
    const bool any = !selected.IsEmpty();
    // Add sibling is never disabled here: with nothing selected it starts from an empty record and
    // adds a top-level department.
    FAddChild->setEnabled(any);
    FEdit->setEnabled(any);
    FDelete->setEnabled(any);
    // For a selected department named A, both texts name A; with nothing selected they fall back
    // to the plain texts.
    FAddChild->setText(any ? QStringLiteral("添加 \"%1\" 的子项...").arg(selected.Name)
                           : QStringLiteral("添加子项目"));
    FAddSibling->setText(any ? QStringLiteral("添加 \"%1\" 的同级项目...").arg(selected.Name)
                             : QStringLiteral("添加同级项目"));
    ShowDetail(selected);
}

void TDeptPickFrm::ShowDetail(const RDepartment& department)
{
    FDetail.Load(FieldsOf(department));
}

void TDeptPickFrm::OpenEditPanel(const RDepartment& department, bool isNew)
{
    // FEditing keeps the fields the form does not show, such as Id, Code and ParentCode, so
    // SaveEditPanel can start from it.
    FEditing = department;
    FEditingNew = isNew;
    FEditor.Load(FieldsOf(department));
    FPanels->setCurrentIndex(1);
    FEditor.Control(QStringLiteral("edtName1"))->setFocus();
}

void TDeptPickFrm::AddChild()
{
    const RDepartment parent = Selected();
    // This needs a selected parent and the right. The new record gets only the parent's code and
    // path.
    if (parent.IsEmpty() || !CurrentOperator().RequireRight(DepartmentRight, false))
        return;
    RDepartment department;
    department.ParentCode = parent.Code;
    department.ParentPath = parent.Path;
    OpenEditPanel(department, true);
}

void TDeptPickFrm::AddSibling()
{
    if (!CurrentOperator().RequireRight(DepartmentRight, false))
        return;
    // The new department shares the selected one's parent; with nothing selected both are empty
    // and it goes to the top level.
    const RDepartment selected = Selected();
    RDepartment department;
    department.ParentCode = selected.ParentCode;
    department.ParentPath = selected.ParentPath;
    OpenEditPanel(department, true);
}

void TDeptPickFrm::EditSelected()
{
    const RDepartment selected = Selected();
    if (selected.IsEmpty() || !CurrentOperator().RequireRight(DepartmentRight, false))
        return;
    OpenEditPanel(selected, false);
}

void TDeptPickFrm::SaveEditPanel()
{
    const QVariantMap values = FEditor.Values();
    RDepartment department = FEditing;
    // Only the name is trimmed, and an empty name is refused before any save. Path is ParentPath
    // with Name appended directly: ParentPath AB and Name C give ABC.
    department.Name = values.value(QStringLiteral("Name")).toString().trimmed();
    department.Manager = values.value(QStringLiteral("Manager")).toString();
    department.Tel = values.value(QStringLiteral("Tel")).toString();
    department.Fax = values.value(QStringLiteral("Fax")).toString();
    department.Address = values.value(QStringLiteral("Address")).toString();
    department.Note = values.value(QStringLiteral("Note")).toString();
    department.Path = department.ParentPath + department.Name;
    if (department.Name.isEmpty()) {
        ShowInfo(QStringLiteral("对不起, 名称必须填写."));
        FEditor.Control(QStringLiteral("edtName1"))->setFocus();
        return;
    }
    // The view panel comes back only when the save reports success; on false the entries stay for
    // another try.
    if (FEditingNew ? SaveNew(department) : SaveExisting(department))
        FPanels->setCurrentIndex(0);
}

bool TDeptPickFrm::SaveNew(RDepartment& department)
{
    // InsertDepartment takes the record by reference, and AddNode then works on the record as the
    // insert left it. AddNode also resets ParentPath from the parent node.
    if (!Departments().InsertDepartment(department))
        return false;
    TreeView1->setCurrentItem(AddNode(department));
    return true;
}

bool TDeptPickFrm::SaveExisting(const RDepartment& department)
{
    if (!Departments().UpdateDepartment(department))
        return false;
    // The edited node is the current item, since the edit panel was opened from the selection and
    // the stacked tree panel was hidden meanwhile.
    if (auto* node = TTreeView2::NodeOf(TreeView1->currentItem())) {
        node->setText(0, department.Name);
        node->Payload = QVariant::fromValue(department);
        RefreshPathsBelow(node);
    }
    // The current item is the same node, so currentItemChanged does not fire; this call refreshes
    // the action texts and the details.
    SelectionChanged();
    return true;
}

// Every node keeps its own copy of its record, and the paths below a renamed department name it.
void TDeptPickFrm::RefreshPathsBelow(QTreeWidgetItem* parent)
{
    // The walk is depth first. Each child's Path becomes its parent's Path plus its own name, so a
    // rename reaches every level below: with parent Path XB, a child named C gets XBC, and its
    // children get XBC plus their names. Children that are not TTreeNode are skipped along with
    // their subtrees.
    const QString parentPath = RecordOf(parent).Path;
    for (int i = 0; i < parent->childCount(); ++i) {
        TTreeNode* child = TTreeView2::NodeOf(parent->child(i));
        if (!child)
            continue;
        RDepartment record = RecordOf(child);
        record.ParentPath = parentPath;
        record.Path = parentPath + record.Name;
        child->Payload = QVariant::fromValue(record);
        RefreshPathsBelow(child);
    }
}

void TDeptPickFrm::DeleteSelected()
{
    QTreeWidgetItem* item = TreeView1->currentItem();
    const RDepartment selected = RecordOf(item);
    if (selected.IsEmpty() || !CurrentOperator().RequireRight(DepartmentRight, false))
        return;
    // The statement takes every department below along, so the question names how many.
    const int below = Departments().CountBelow(selected.Code);
    const QString question = below == 0 ? QStringLiteral("\r您确定要删除 %1 吗?\t").arg(item->text(0))
                                        : QStringLiteral("\r您确定要删除 %1 及其下属的 %2 个部门吗?\t")
                                              .arg(item->text(0), QString::number(below));
    // Cancel is the default answer; anything but Ok leaves the department in place.
    if (Prompter().Ask(TPrompter::Warning, question, TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) !=
        TPrompter::Ok)
        return;
    try {
        // On a database error the message is shown and the tree keeps the node.
        Departments().DeleteBranch(selected.Code);
    } catch (const EDatabaseError& e) {
        ShowInfo(QStringLiteral("删除类别失败，可能的原因是该类别下已有资料，这种情况是不能被删除的.\r\n"
                                "如果是初始使用，请选择“文件”菜单里的初始数据功能来清除. 系统描述如下:\r\n") +
                 e.Message());
        return;
    }
    // Deleting the item also removes its child items from the tree, in step with the branch just
    // deleted. SelectionChanged then follows the new current item.
    delete item;
    SelectionChanged();
}

void TDeptPickFrm::Choose(const RDepartment& department)
{
    // Without a callback the result is 0 and the window stays open; a non-zero answer closes it
    // through done with that result.
    const int result = FCallback ? FCallback(department) : 0;
    if (result != 0)
        done(result);
}

void TDeptPickFrm::PickSelected()
{
    // An empty selection picks nothing.
    if (!Selected().IsEmpty())
        Choose(Selected());
}

void TDeptPickFrm::PickNone()
{
    // The empty record stands for no department, and the callback decides what that means.
    Choose(RDepartment());
}

int PickDepartment(const QString& code, TDeptPickCallback callback, QWidget* owner)
{
    TDeptPickFrm window(std::move(callback), owner);
    // SelectCode runs after the constructor's BuildTree selected the first node, so an unknown
    // code leaves that node selected.
    window.SelectCode(code);
    return ExecModal(window);
}

void RegisterDepartmentPicker()
{
    TEdit::SetPicker(TLookupKind::Department, [](QWidget* parent, TLookupValue& value) {
        // The picker runs modally inside this lambda, so the references to value and picked stay
        // valid while the callback uses them.
        bool picked = false;
        PickDepartment(
            value.Code,
            [&](const RDepartment& department) {
                // Every choice clears the value first. The empty record from 不选 leaves it cleared;
                // any other choice copies Id, Name, Code and Path into it.
                value = TLookupValue();
                if (!department.IsEmpty()) {
                    value.Key = department.Id;
                    value.Name = department.Name;
                    value.Code = department.Code;
                    value.Fields = {{QStringLiteral("Path"), department.Path}};
                }
                picked = true;
                // Accepted is non-zero, so each choice closes the window; picked stays false when
                // the window closes without a choice.
                return int(QDialog::Accepted);
            },
            parent);
        return picked;
    });
}
