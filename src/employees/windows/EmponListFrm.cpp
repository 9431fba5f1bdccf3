/*
 * The employee list window: a tree on the left drives the queries of an employee list shown in the
 * grid on the right. Each tree node carries a payload. A status or reminder node passes an RWhere
 * through DisEvent to RunStatus, and a value node passes its group and value through GroupEvent to
 * RunGroup; both fill the list's conditions and reopen it through RunQuery. The actions are built
 * once and shared by the toolbar, the grid's popup menu and the personnel menu, and UpdateActions
 * re-enables them after every cursor or model change. StartUp has to be called after construction,
 * because the tree has no nodes before it.
 */
#include "EmponListFrm.h"

#include "ADlgFrm.h"
#include "DBGrid.h"
#include "DataImportFrm.h"
#include "DataSetModel.h"
#include "DepartmentSet.h"
#include "EmpFindFrm.h"
#include "EmployeeImporter.h"
#include "EmployeeListPrint.h"
#include "EmponEditFrm.h"
#include "KeyValue2.h"
#include "OperatorRight.h"
#include "PickListSet.h"
#include "ProjRep.h"
#include "StatisticianFrm.h"
#include "ToolBar.h"
#include "WaitCursor.h"
#include "WidgetPrompter.h"
#include "WindowMessages.h"
#include "WorkingData.h"
#include "qxLib.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>

namespace {

// Shown by a command action whose caption has no registered command.
const QString NotFinished = QStringLiteral("此功能尚未完成.");

// The order every loop over the groups follows: option boxes, menu items, saved settings and the
// order of group nodes under the employed node.
constexpr std::array<TEmpGroup, EmpGroupCount> AllGroups = {
    TEmpGroup::Dept,  TEmpGroup::Duty,  TEmpGroup::JobTitle, TEmpGroup::Diploma,
    TEmpGroup::Marry, TEmpGroup::Party, TEmpGroup::ComeFrom, TEmpGroup::EmployType};

// The pick list whose values a group lists, and the condition its value nodes set.
struct TGroupSource
{
    // Position of the pick list that holds the group's values; -1 for the department group, whose
    // values come from the department table instead.
    int PickList;
    // Pointer to the member of TEmployeeWhere that a value node of this group sets; RunGroup
    // applies it as where.*Condition.
    TField* TEmployeeWhere::*Condition;
};

TGroupSource SourceOf(TEmpGroup group)
{
    switch (group) {
    case TEmpGroup::Dept:
        return {-1, &TEmployeeWhere::DeptCodeFld};
    case TEmpGroup::Duty:
        return {2, &TEmployeeWhere::DutyFld};
    case TEmpGroup::JobTitle:
        return {3, &TEmployeeWhere::JobTitleFld};
    case TEmpGroup::Diploma:
        return {1, &TEmployeeWhere::DiplomaFld};
    case TEmpGroup::Marry:
        return {4, &TEmployeeWhere::MarryFld};
    case TEmpGroup::Party:
        return {6, &TEmployeeWhere::PartyFld};
    case TEmpGroup::ComeFrom:
        return {5, &TEmployeeWhere::ComeFromFld};
    case TEmpGroup::EmployType:
        return {8, &TEmployeeWhere::EmployTypeFld};
    }
    // Reached only for a value outside the enumerators handled above.
    return {-1, nullptr};
}

// The fixed captions of the "视图" menu's group items.
QString MenuCaption(TEmpGroup group)
{
    // Indexed by int(group), so the entries follow the numeric values of TEmpGroup. Unlike
    // GroupCaption, these menu captions never take a custom label.
    static const QStringList captions = {QStringLiteral("所在部门"), QStringLiteral("职务"),
                                         QStringLiteral("职称"),     QStringLiteral("学历"),
                                         QStringLiteral("婚姻"),     QStringLiteral("政貌"),
                                         QStringLiteral("聘用来源"), QStringLiteral("聘用方式")};
    return captions[int(group)];
}

// A custom caption from the working data wins when it is non-empty. With no custom caption for key
// 126, Label(126, "岗位") returns "岗位".
QString Label(int keyId, const QString& builtIn)
{
    const QString custom = WorkingData().Label(keyId);
    return custom.isEmpty() ? builtIn : custom;
}

// Whether the operator may see the employees of a department.
bool DepartmentAllowed(const ROperatorRight& right, const QString& code)
{
    // SeesNobody overrides everything else, and an operator without employee restrictions sees
    // every department.
    if (right.SeesNobody)
        return false;
    if (!right.RestrictsEmployees())
        return true;
    // Prefix match: an allowed code "01" admits "01", "0101" and "010203", so a permitted
    // department also permits everything below it.
    for (const RShortDept& dept : right.EmpViewDepts) {
        if (code.startsWith(dept.Code))
            return true;
    }
    return false;
}

// "选项" of the list: which value groups the tree shows.
class TEmpListOptionFrm : public TADlgFrm
{
public:
    // One check box per group, named chkGroup1 to chkGroup8 from int(group) + 1, each starting
    // from the tree's current visibility.
    TEmpListOptionFrm(const TEmpTreeView& tree, QWidget* owner) : TADlgFrm(owner)
    {
        setWindowTitle(QStringLiteral("选项"));
        auto* layout = new QVBoxLayout(ClientArea());
        for (TEmpGroup group : AllGroups) {
            auto* box = new QCheckBox(TEmpTreeView::GroupCaption(group), ClientArea());
            box->setObjectName(QStringLiteral("chkGroup%1").arg(int(group) + 1));
            box->setChecked(tree.GroupVisible(group));
            layout->addWidget(box);
            FBoxes[int(group)] = box;
        }
    }

    // Read by OptionAction1Execute once the dialog is accepted.
    bool Checked(TEmpGroup group) const { return FBoxes[int(group)]->isChecked(); }

private:
    std::array<QCheckBox*, EmpGroupCount> FBoxes{};
};

} // namespace

// Clears the conditions first, so only what this status names is filtered. A null Employed leaves
// departure unfiltered; Employed true sets Disyes to false. The month conditions take today's
// month, so a today in March sets 3. Apply runs last so it can override the fields set above, and
// UpdateRecord commits them all.
void ApplyStatus(const RWhere& status, TEmployeeWhere& where, const QDate& today)
{
    where.Clear();
    if (!status.Employed.isNull())
        where.DisyesFld->SetAsBoolean(!status.Employed.toBool());
    if (status.BirthThisMonth)
        where.BirthMonthFld->SetAsInteger(today.month());
    if (status.ContractHint)
        where.ContractHintFld->SetAsBoolean(true);
    if (status.Trying)
        where.TryingFld->SetAsBoolean(true);
    if (status.CertHint)
        where.CertHintFld->SetAsBoolean(true);
    if (status.TryThisMonth)
        where.TryMonthFld->SetAsInteger(today.month());
    if (status.DisThisMonth)
        where.DisMonthFld->SetAsInteger(today.month());
    if (!status.Joindate1.isNull())
        where.Joindate1Fld->SetValue(status.Joindate1);
    if (!status.Joindate2.isNull())
        where.Joindate2Fld->SetValue(status.Joindate2);
    if (status.Apply)
        status.Apply(where);
    where.UpdateRecord();
}

TEmpTreeView::TEmpTreeView(QWidget* parent) : TTreeView(parent) {}

// The caption of a group node and of its option box. Duty, Party and EmployType take custom labels
// 126, 127 and 128 when those are set.
QString TEmpTreeView::GroupCaption(TEmpGroup group)
{
    switch (group) {
    case TEmpGroup::Dept:
        return QStringLiteral("所在部门");
    case TEmpGroup::Duty:
        return Label(126, QStringLiteral("岗位"));
    case TEmpGroup::JobTitle:
        return QStringLiteral("职称");
    case TEmpGroup::Diploma:
        return QStringLiteral("学历");
    case TEmpGroup::Marry:
        return QStringLiteral("婚姻");
    case TEmpGroup::Party:
        return Label(127, QStringLiteral("政貌"));
    case TEmpGroup::ComeFrom:
        return QStringLiteral("聘用来源");
    case TEmpGroup::EmployType:
        return Label(128, QStringLiteral("用工形式"));
    }
    return QString();
}

TTreeNodeHandler TEmpTreeView::StatusHandler()
{
    // The payload must hold an RWhere. Nothing happens while DisEvent is unset.
    return [this](const QVariant& payload) {
        if (DisEvent)
            DisEvent(payload.value<RWhere>());
    };
}

TTreeNodeHandler TEmpTreeView::ValueHandler(TEmpGroup group)
{
    // The payload is the node's value: a department code for the department group, the pick-list
    // text for the other groups.
    return [this, group](const QVariant& payload) {
        if (GroupEvent)
            GroupEvent(group, payload.toString());
    };
}

void TEmpTreeView::AddStatusNodes()
{
    RWhere employed;
    employed.Employed = true;
    // FEmployed is kept because every group node hangs under it, and RebuildGroups does nothing
    // until it exists.
    FEmployed = AddNode(nullptr, QStringLiteral("在职人员"), QVariant::fromValue(employed), StatusHandler());
    RWhere departed;
    departed.Employed = false;
    AddNode(nullptr, QStringLiteral("离职人员"), QVariant::fromValue(departed), StatusHandler());
    RWhere trying;
    trying.Trying = true;
    AddNode(nullptr, QStringLiteral("试用人员"), QVariant::fromValue(trying), StatusHandler());
}

TTreeNode* TEmpTreeView::AddReminderNode(const QString& caption, const RWhere& status)
{
    // Reminder nodes are added at the root, after the three status nodes.
    return AddNode(nullptr, caption, QVariant::fromValue(status), StatusHandler());
}

void TEmpTreeView::RebuildGroups()
{
    if (!FEmployed)
        return;
    // The current item and the selection are cleared so that no group node stays current while it
    // is deleted or moved.
    setCurrentItem(nullptr);
    clearSelection();
    // First pass: build each newly visible group, and delete the node of each hidden one.
    for (TEmpGroup group : AllGroups) {
        QTreeWidgetItem*& node = FGroups[Index(group)];
        if (GroupVisible(group) && !node)
            node = BuildGroup(group);
        else if (!GroupVisible(group) && node) {
            delete node;
            node = nullptr;
        }
    }
    // Second pass: take out and re-append every existing node in AllGroups order, so a freshly
    // built group lands among the others and not at the end. With Dept and Diploma shown, turning
    // on Duty yields Dept, Duty, Diploma. The expanded state is saved and restored around the
    // move.
    for (TEmpGroup group : AllGroups) {
        QTreeWidgetItem* node = FGroups[Index(group)];
        if (!node)
            continue;
        const bool expanded = node->isExpanded();
        FEmployed->removeChild(node);
        FEmployed->addChild(node);
        node->setExpanded(expanded);
    }
}

QTreeWidgetItem* TEmpTreeView::BuildGroup(TEmpGroup group)
{
    // The department group is built from the department table; every other group from its pick
    // list.
    TTreeNode* root = AddNode(FEmployed, GroupCaption(group));
    if (group == TEmpGroup::Dept)
        AddDepartments(root);
    else
        AddPickValues(root, group);
    return root;
}

void TEmpTreeView::AddDepartments(QTreeWidgetItem* root)
{
    TDepartmentSet& departments = Departments();
    // Loads the department set only when it is not open yet.
    if (!departments.DataSet().Active())
        departments.Reload();
    const TDataSet& rows = departments.DataSet();
    const ROperatorRight& right = CurrentOperatorRight();
    const int codeField = departments.CodeFld->Index();
    const int nameField = departments.NameFld->Index();
    QHash<QString, QTreeWidgetItem*> nodes;
    // In code order a parent always comes before its children; a department whose parent is not
    // shown hangs under the group node.
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const QString code = rows.TextAt(codeField, row);
        if (!DepartmentAllowed(right, code))
            continue;
        // The parent's code is this code minus its last two characters: "010203" hangs under
        // "0102". A top-level code such as "01" gives "", and a parent that was filtered out is
        // absent from nodes; both fall back to the group node.
        QTreeWidgetItem* parent = nodes.value(code.left(code.size() - 2), root);
        nodes.insert(code, AddNode(parent, rows.TextAt(nameField, row), code, ValueHandler(TEmpGroup::Dept)));
    }
}

void TEmpTreeView::AddPickValues(QTreeWidgetItem* root, TEmpGroup group)
{
    // Blank entries of the split pick list are skipped below.
    const QStringList values = TPickListSet::SplitList(PickLists().GetList(SourceOf(group).PickList));
    for (const QString& value : values) {
        if (!value.trimmed().isEmpty())
            AddNode(root, value, value, ValueHandler(group));
    }
}

// Row text colours used by StyleCell: red for a departure date still ahead, blue for one already
// passed. The next line sets the background of a selected row with a departure date.
const QColor TEmponListFrm::LeavingColor(Qt::red);
const QColor TEmponListFrm::DepartedColor(Qt::blue);
const QColor TEmponListFrm::SelectedDepartedColor(192, 220, 192);

TEmponListFrm::TEmponListFrm(QWidget* owner) : TWinFrm(owner)
{
    setObjectName(QStringLiteral("EmponListFrm"));
    setWindowTitle(QStringLiteral("职员列表"));
    setAttribute(Qt::WA_DeleteOnClose);

    TreeView1 = new TEmpTreeView(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    // Tree clicks become queries: status and reminder nodes through RunStatus, value nodes through
    // RunGroup.
    TreeView1->DisEvent = [this](const RWhere& status) { RunStatus(status); };
    TreeView1->GroupEvent = [this](TEmpGroup group, const QString& value) { RunGroup(group, value); };

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid shows the list's own data set. LoadLayout restores the saved column layout stored
    // under GridLayoutId.
    DBGrid1->SetDataSet(&FList.DataSet());
    DBGrid1->LoadLayout(GridLayoutId);
    DBGrid1->SetIndicator(true);
    DBGrid1->SetCellStyler(
        [this](int row, const TField& field, TCellStyle& style) { StyleCell(row, field, style); });

    // New and Open of the list now open the profile, owned by this window.
    InstallProfileEditor(FList, this);
    FList.ImportEmployees = [this](TEmployeeList&) {
        TEmployeeImporter importer;
        return TDataImportFrm::Execute(importer, this);
    };
    // Must come before the toolbar, the search bar and the grid menu are built, because they all
    // use these actions.
    BuildActions();

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(TreeView1);
    splitter->addWidget(DBGrid1);
    // Only the grid grows with the window; the tree keeps its width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 620});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(BuildToolBar());
    layout->addWidget(BuildSearchBar());
    layout->addWidget(splitter, 1);

    BuildGridMenu();
    // Double-clicking a row works like Open.
    connect(DBGrid1, &TqxGrid::DblClick, OpenAction1, &QAction::trigger);
    connect(DBGrid1, &TqxGrid::SelectChanged, this, &TEmponListFrm::UpdateActions);
    // Every cursor move and model change re-runs UpdateActions, so the enabled actions and the
    // record counter follow the current row.
    TDataSetModel* model = DBGrid1->Model();
    connect(model, &TDataSetModel::CursorMoved, this, &TEmponListFrm::UpdateActions);
    connect(model, &QAbstractItemModel::modelReset, this, &TEmponListFrm::UpdateActions);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TEmponListFrm::UpdateActions);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TEmponListFrm::UpdateActions);
    connect(model, &QAbstractItemModel::dataChanged, this, &TEmponListFrm::UpdateActions);
    FitToScreen();
    UpdateActions();
}

void TEmponListFrm::FitToScreen()
{
    // Starts at 638x437. Each dimension is enlarged on its own: a screen at least 1024 wide gives
    // width 900, and one at least 768 tall gives height 650. A 1280x720 screen ends at 900x437.
    resize(638, 437);
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QSize area = screen->size();
    resize(area.width() >= 1024 ? 900 : width(), area.height() >= 768 ? 650 : height());
}

namespace {

std::map<QString, TEmpListCommand>& Commands()
{
    // One registry per process, keyed by caption and shared by every list window.
    static std::map<QString, TEmpListCommand> commands;
    return commands;
}

TEmpReminders& Reminders()
{
    static TEmpReminders reminders;
    return reminders;
}

} // namespace

void TEmponListFrm::SetCommand(const QString& caption, TEmpListCommand command)
{
    // An empty command unregisters the caption.
    if (command)
        Commands()[caption] = std::move(command);
    else
        Commands().erase(caption);
}

std::function<void()> TEmponListFrm::Command(const QString& caption)
{
    // The lookup happens when the action fires, so a command registered after the window was built
    // is still found.
    return [this, caption] {
        const auto found = Commands().find(caption);
        if (found == Commands().end())
            ShowInfo(NotFinished);
        else
            found->second(*this);
    };
}

void TEmponListFrm::BuildActions()
{
    NewAction1 = NewAction("NewAction1", QStringLiteral("新建"), [this] { FList.New(); });
    OpenAction1 = NewAction("OpenAction1", QStringLiteral("打开"), [this] { FList.Open(); });
    // UpdateActions runs again because the row count may have changed.
    DeleteAction1 = NewAction("DeleteAction1", QStringLiteral("删除"), [this] {
        FList.Delete();
        UpdateActions();
    });
    LoadAction1 = NewAction("LoadAction1", QStringLiteral("从Excel导入..."), [this] { FList.Import(); });
    // Prints with the columns the grid currently shows.
    PrintAction1 = NewAction("PrintAction1", QStringLiteral("打印"),
                             [this] { PrintEmployeeList(FList, this, TProjRep::GridColumns(*DBGrid1)); });
    RefreshAction1 = NewAction("RefreshAction1", QStringLiteral("刷新"), [this] { RunQuery(); });
    ExitAction1 = NewAction("ExitAction1", QStringLiteral(" 退出 "), [this] { close(); });
    PostmoveAction1 = NewAction("PostmoveAction1", QStringLiteral("调职"), Command(QStringLiteral("调职")));
    VocationAction1 = NewAction("VocationAction1", QStringLiteral("休假"), Command(QStringLiteral("休假")));
    RewardAction1 = NewAction("RewardAction1", QStringLiteral("奖惩"), Command(QStringLiteral("奖惩")));
    TestAction1 = NewAction("TestAction1", QStringLiteral("考核"), Command(QStringLiteral("考核")));
    TrainAction1 = NewAction("TrainAction1", QStringLiteral("培训"), Command(QStringLiteral("培训")));
    JoutAction1 = NewAction("JoutAction1", QStringLiteral("离职"), Command(QStringLiteral("离职")));
    CountAction1 = NewAction("CountAction1", QStringLiteral("统计"), [this] {
        // A new statistics window, owned by this window, each time.
        auto* statistics = new TStatisticianFrm(this);
        statistics->SetSourceList(FList);
        statistics->show();
    });
    PostmoveFindAction1 =
        NewAction("PostmoveFindAction1", QStringLiteral("调职记录"), Command(QStringLiteral("调职记录")));
    VacationFindAction1 =
        NewAction("VacationFindAction1", QStringLiteral("休假记录"), Command(QStringLiteral("休假记录")));
    SortAction1 = NewAction("SortAction1", QStringLiteral("排序"), [this] { DBGrid1->ActionSortExecute(); });
    OptionAction1 = NewAction("OptionAction1", QStringLiteral("选项"), [this] { OptionAction1Execute(); });
    AdvancedAction1 = NewAction("AdvancedAction1", QStringLiteral("高级"), [this] {
        // The find dialog calls ApplyWhere with its conditions and gets back whether anything was
        // found.
        TEmpFindFrm::Execute([this](TEmployeeWhere& where) { return ApplyWhere(where); }, this);
    });
    // Checkable actions named GroupAction1 to GroupAction8. Their check marks are set by StartUp,
    // ToggleGroup and the options dialog.
    for (TEmpGroup group : AllGroups) {
        QAction* action = NewAction(qPrintable(QStringLiteral("GroupAction%1").arg(int(group) + 1)),
                                    MenuCaption(group), [this, group] { ToggleGroup(group); });
        action->setCheckable(true);
        FGroupActions[int(group)] = action;
    }
}

QMenu* TEmponListFrm::PersonnelMenu(QWidget* parent)
{
    // A new menu on each call; the toolbar and the grid popup each get their own, holding the same
    // actions.
    auto* menu = new QMenu(QStringLiteral("人事"), parent);
    menu->addActions({PostmoveAction1, VocationAction1, RewardAction1, TestAction1, TrainAction1});
    menu->addSeparator();
    menu->addAction(JoutAction1);
    return menu;
}

QToolBar* TEmponListFrm::BuildToolBar()
{
    auto* bar = new TToolBar(this);

    // Split button: a click runs New, and the arrow opens New, Import and Delete.
    auto* newMenu = new QMenu(bar);
    newMenu->addActions({NewAction1, LoadAction1, DeleteAction1});
    auto* newButton = new QToolButton(bar);
    newButton->setObjectName(QStringLiteral("btnNew1"));
    newButton->setDefaultAction(NewAction1);
    newButton->setMenu(newMenu);
    newButton->setPopupMode(QToolButton::MenuButtonPopup);
    bar->addWidget(newButton);
    bar->addAction(OpenAction1);

    bar->AddDropDown("btnPersonnel1", QStringLiteral("人事"), PersonnelMenu(bar));

    auto* findMenu = new QMenu(bar);
    findMenu->addActions({CountAction1, PostmoveFindAction1, VacationFindAction1});
    bar->AddDropDown("btnFind2", QStringLiteral("查询"), findMenu);

    auto* outputMenu = new QMenu(bar);
    outputMenu->addAction(PrintAction1);
    outputMenu->addSeparator();
    outputMenu->addActions({DBGrid1->ActionExport2Excel(), DBGrid1->ActionExport2Html()});
    bar->AddDropDown("btnOutput1", QStringLiteral("输出"), outputMenu);

    auto* viewMenu = new QMenu(bar);
    viewMenu->addActions({RefreshAction1, SortAction1});
    viewMenu->addSeparator();
    for (QAction* action : FGroupActions)
        viewMenu->addAction(action);
    bar->AddDropDown("btnView1", QStringLiteral("视图"), viewMenu);

    auto* setupMenu = new QMenu(bar);
    setupMenu->addActions({DBGrid1->ActionColVisible(), DBGrid1->ActionTableStyleSave()});
    setupMenu->addSeparator();
    setupMenu->addAction(OptionAction1);
    bar->AddDropDown("btnSetup1", QStringLiteral("设置"), setupMenu);

    bar->addAction(ExitAction1);
    return bar;
}

QWidget* TEmponListFrm::BuildSearchBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(new QLabel(QStringLiteral("关键字"), bar));
    edtKeyword1 = new QLineEdit(bar);
    edtKeyword1->setObjectName(QStringLiteral("edtKeyword1"));
    edtKeyword1->setMaximumWidth(220);
    // Enter in the keyword box searches just like the Find button.
    connect(edtKeyword1, &QLineEdit::returnPressed, this, &TEmponListFrm::FindButtonClick);
    row->addWidget(edtKeyword1);
    auto* find = new QPushButton(QStringLiteral("查找"), bar);
    find->setObjectName(QStringLiteral("btnFind1"));
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &TEmponListFrm::FindButtonClick);
    row->addWidget(find);
    auto* advanced = new QPushButton(QStringLiteral("高级"), bar);
    advanced->setObjectName(QStringLiteral("btnAdvanced1"));
    advanced->setAutoDefault(false);
    connect(advanced, &QPushButton::clicked, AdvancedAction1, &QAction::trigger);
    row->addWidget(advanced);
    row->addStretch();
    // The record counter, written by UpdateActions.
    lblRecord1 = new QLabel(bar);
    lblRecord1->setObjectName(QStringLiteral("lblRecord1"));
    row->addWidget(lblRecord1);
    return bar;
}

void TEmponListFrm::BuildGridMenu()
{
    QMenu* menu = DBGrid1->PopupMenuQx();
    // Everything is inserted before the grid's own first entry: Refresh, the personnel submenu,
    // Open, Delete, then a separator. With an empty menu, first is null and the entries are
    // appended.
    QAction* first = menu->actions().value(0);
    menu->insertAction(first, RefreshAction1);
    menu->insertMenu(first, PersonnelMenu(menu));
    menu->insertActions(first, {OpenAction1, DeleteAction1});
    menu->insertSeparator(first);
}

void TEmponListFrm::SetReminders(TEmpReminders reminders)
{
    // The provider is read once per StartUp; reminder nodes already added are not rebuilt by this
    // call.
    Reminders() = std::move(reminders);
}

void TEmponListFrm::StartUp()
{
    // The window is shown and painted before the tree fills, since filling may load departments
    // and run the reminders provider.
    show();
    QCoreApplication::processEvents();
    TreeView1->AddStatusNodes();
    if (Reminders()) {
        for (const auto& [caption, status] : Reminders()())
            TreeView1->AddReminderNode(caption, status);
    }
    // Restores each group's saved visibility before the single RebuildGroups, then syncs the menu
    // check marks with the result.
    for (TEmpGroup group : AllGroups)
        TreeView1->SetGroupVisible(group, KeyValues().GetBool(GroupSetting(group)));
    TreeView1->RebuildGroups();
    for (TEmpGroup group : AllGroups)
        FGroupActions[int(group)]->setChecked(TreeView1->GroupVisible(group));
    TreeView1->EmployedNode()->setExpanded(true);
    TreeView1->setCurrentItem(TreeView1->EmployedNode());
}

int TEmponListFrm::GroupSetting(TEmpGroup group)
{
    // Setting keys 17 to 24. JobTitle and Duty are not in AllGroups order here, so these keys must
    // stay as they are for saved settings to read back.
    switch (group) {
    case TEmpGroup::Dept:
        return 17;
    case TEmpGroup::JobTitle:
        return 18;
    case TEmpGroup::Duty:
        return 19;
    case TEmpGroup::Diploma:
        return 20;
    case TEmpGroup::Marry:
        return 21;
    case TEmpGroup::Party:
        return 22;
    case TEmpGroup::ComeFrom:
        return 23;
    case TEmpGroup::EmployType:
        return 24;
    }
    return 0;
}

void TEmponListFrm::RunQuery()
{
    // The wait cursor lasts while OpenWhere runs.
    TWaitCursor wait;
    FList.OpenWhere();
    UpdateActions();
}

void TEmponListFrm::RunStatus(const RWhere& status)
{
    ApplyStatus(status, FList.Where());
    RunQuery();
}

// A value node lists only employed staff (Disyes false) matching that single group condition. For
// the department group, the value compared is the department code.
void TEmponListFrm::RunGroup(TEmpGroup group, const QString& value)
{
    TEmployeeWhere& where = FList.Where();
    where.Clear();
    where.DisyesFld->SetAsBoolean(false);
    (where.*SourceOf(group).Condition)->SetAsString(value);
    where.UpdateRecord();
    RunQuery();
}

void TEmponListFrm::FindButtonClick()
{
    // A keyword search replaces every other condition.
    TEmployeeWhere& where = FList.Where();
    where.Clear();
    where.KeywordFld->SetAsString(edtKeyword1->text());
    where.UpdateRecord();
    RunQuery();
}

bool TEmponListFrm::ApplyWhere(const TEmployeeWhere& where)
{
    // Copies the find dialog's conditions into the list before querying.
    FList.Where().Assign(where);
    RunQuery();
    const bool found = ReportFound(FList);
    // The result matches no tree node, so the tree is left with nothing current or selected.
    TreeView1->setCurrentItem(nullptr);
    TreeView1->clearSelection();
    return found;
}

void TEmponListFrm::ToggleGroup(TEmpGroup group)
{
    // Visibility changed here is not written to the key values; SaveGroupFlags runs only from the
    // options dialog.
    TreeView1->SetGroupVisible(group, !TreeView1->GroupVisible(group));
    TreeView1->RebuildGroups();
    FGroupActions[int(group)]->setChecked(TreeView1->GroupVisible(group));
}

void TEmponListFrm::SaveGroupFlags()
{
    for (TEmpGroup group : AllGroups)
        KeyValues().SetBool(GroupSetting(group), TreeView1->GroupVisible(group));
}

// A rejected dialog changes nothing. On accept, the tree and the menu check marks take the boxes'
// states, the groups are rebuilt and the flags saved.
void TEmponListFrm::OptionAction1Execute()
{
    TEmpListOptionFrm options(*TreeView1, this);
    if (ExecModal(options) != QDialog::Accepted)
        return;
    for (TEmpGroup group : AllGroups) {
        TreeView1->SetGroupVisible(group, options.Checked(group));
        FGroupActions[int(group)]->setChecked(options.Checked(group));
    }
    TreeView1->RebuildGroups();
    SaveGroupFlags();
}

void TEmponListFrm::UpdateActions()
{
    const TDataSet& rows = FList.DataSet();
    // Record actions need an open, non-empty data set.
    const bool hasRecord = rows.Active() && !rows.IsEmpty();
    for (QAction* action : {OpenAction1, DeleteAction1, PostmoveAction1, VocationAction1, RewardAction1,
                            TestAction1, TrainAction1})
        action->setEnabled(hasRecord);
    // Departure is offered only while the current employee has no departure date.
    JoutAction1->setEnabled(hasRecord && FList.DisDateFld->IsNull());
    // Shows the current position over the total, e.g. "3 / 120". The label keeps its old text
    // while the data set is closed.
    if (rows.Active())
        lblRecord1->setText(QStringLiteral("%1 / %2").arg(rows.RecNo()).arg(rows.RecordCount()));
}

// Every cell of a row is styled from that row's departure date, whatever field it shows. A row
// without a date keeps the default style, and a date later than now counts as leaving: a departure
// tomorrow shows red.
void TEmponListFrm::StyleCell(int row, const TField& field, TCellStyle& style) const
{
    Q_UNUSED(field);
    const TDataSet& rows = FList.DataSet();
    const int disDate = FList.DisDateFld->Index();
    if (rows.IsNullAt(disDate, row))
        return;
    const bool leaving = rows.ValueAt(disDate, row).toDateTime() > QDateTime::currentDateTime();
    style.TextColor = leaving ? LeavingColor : DepartedColor;
    style.SelectedBackground = SelectedDepartedColor;
}

void TEmponListFrm::RefreshLabels()
{
    FList.ApplyLabels();
    // After the list takes the new captions, header change is signalled over every column so the
    // grid repaints its headers.
    emit DBGrid1->Model()->headerDataChanged(Qt::Horizontal, 0, DBGrid1->Model()->columnCount() - 1);
}

bool TEmponListFrm::event(QEvent* event)
{
    // The labels-changed message is consumed here; any other event goes to the base class.
    if (event->type() == LabelsChangedMessage) {
        RefreshLabels();
        return true;
    }
    return TWinFrm::event(event);
}
