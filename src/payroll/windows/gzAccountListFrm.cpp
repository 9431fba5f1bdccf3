/*
 * Main window for wage accounts. A tree on the left groups the accounts under an active node and a
 * historical node, and the panel on the right shows the chosen account's items in a grid, with a
 * title, path and creator line. FCurrent holds the chosen account and drives the rest: ShowAccount
 * fills it from the account set, opens or closes the item set and refreshes the labels.
 * UpdateActions enables commands by whether an account and an item exist. Each editing command
 * first checks the operator's edit right. The last chosen account is read from a key-value setting
 * at start-up and written back when the window is destroyed.
 */
#include "gzAccountListFrm.h"

#include "DBGrid.h"
#include "DataSetModel.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OptionEditorFrm.h"
#include "ProjRep.h"
#include "TreeView.h"
#include "gzAccountEditFrm.h"
#include "gzAccountFieldEditFrm.h"
#include "gzToolBar.h"
#include "qxLib.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown in the title when no account is chosen and in the warning of an edit without one.
const QString NoAccount = QStringLiteral("没有打开的账套");

void Warn(const QString& text)
{
    Prompter().Ask(TPrompter::Warning, text, TPrompter::Ok, TPrompter::Ok);
}

// Used both when the precheck finds wage data and when the removal itself is refused.
QString RefusedText(const RgzAccount& account)
{
    return QStringLiteral("\r\n系统不允许删除\"%1\", 因为此账套存在工资数据, 除非先删除工资数据.")
        .arg(account.AcountName);
}

} // namespace

TgzAccountListFrm::TgzAccountListFrm(QWidget* owner) : TWinFrm(owner)
{
    setObjectName(QStringLiteral("gzAccountListFrm"));
    setWindowTitle(QStringLiteral("工资帐套"));
    // The window is freed on close, which is when the destructor writes the chosen account.
    setAttribute(Qt::WA_DeleteOnClose);

    NewAction1 = NewAction("NewAction1", QStringLiteral("新建"), Guarded(&TgzAccountListFrm::NewAccount));
    AccountEditAction1 =
        NewAction("AccountEditAction1", QStringLiteral("修改"), Guarded(&TgzAccountListFrm::EditAccount));
    AccountDeleteAction1 =
        NewAction("AccountDeleteAction1", QStringLiteral("删除"), Guarded(&TgzAccountListFrm::DeleteAccount));
    RefreshAction1 =
        NewAction("RefreshAction1", QStringLiteral("刷新"), Guarded(&TgzAccountListFrm::RefreshAccounts));
    PrintAction1 =
        NewAction("PrintAction1", QStringLiteral("打印"), Guarded(&TgzAccountListFrm::PrintAccount));
    FieldNewAction1 =
        NewAction("FieldNewAction1", QStringLiteral("添加项目"), Guarded(&TgzAccountListFrm::NewField));
    FieldEditAction1 =
        NewAction("FieldEditAction1", QStringLiteral("修改"), Guarded(&TgzAccountListFrm::EditField));
    // Like Guarded, but written out because MoveField takes an argument.
    FieldIndexUpAction1 = NewAction("FieldIndexUpAction1", QStringLiteral("上移"), [this] {
        if (CurrentOperator().RequireRight(EditRight, false))
            MoveField(true);
    });
    FieldIndexDownAction1 = NewAction("FieldIndexDownAction1", QStringLiteral("下移"), [this] {
        if (CurrentOperator().RequireRight(EditRight, false))
            MoveField(false);
    });
    OptionAction1 = NewAction("OptionAction1", QStringLiteral("选项"), [this] {
        if (CurrentOperator().RequireRight(EditRight, false))
            EditOptions(TOptionEditorFrm::PickItemsPage, this);
    });
    ExitAction1 = NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); });

    TreeView1 = new TTreeView(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid shows the item set, whatever account it is opened for.
    DBGrid1->SetDataSet(&FItems.DataSet());
    DBGrid1->LoadLayout(GridLayoutId);
    // True shows as "是" and false as an empty cell.
    DBGrid1->Model()->SetBooleanTexts(QStringLiteral("是"), QString());
    connect(DBGrid1, &TqxGrid::DblClick, FieldEditAction1, &QAction::trigger);
    // Reset and insert both re-run UpdateActions, so the item commands follow whether the reopened
    // grid has rows.
    connect(DBGrid1->Model(), &QAbstractItemModel::modelReset, this, &TgzAccountListFrm::UpdateActions);
    connect(DBGrid1->Model(), &QAbstractItemModel::rowsInserted, this, &TgzAccountListFrm::UpdateActions);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(TreeView1);
    splitter->addWidget(BuildItemPanel());
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 620});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(BuildToolBar());
    layout->addWidget(splitter, 1);
    resize(820, 560);

    // The accounts are loaded and the tree built before selecting, because SelectAccount searches
    // the tree's nodes.
    FAccounts.OpenAll();
    BuildTree();
    // A stored key of no existing account leads SelectAccount to show no account.
    SelectAccount(KeyValues().GetInt(CurrentAccountSetting));
}

TgzAccountListFrm::~TgzAccountListFrm()
{
    // A window freed at the program's end may find the connection gone; the choice is then not kept.
    try {
        // Written only when an account is chosen and differs from the stored one, so closing with
        // nothing chosen keeps the earlier setting.
        if (FCurrent.Id > 0 && FCurrent.Id != KeyValues().GetInt(CurrentAccountSetting))
            KeyValues().SetInt(CurrentAccountSetting, FCurrent.Id);
    } catch (const EDatabaseError&) {
    }
}

// Wraps a command so it runs only when the current operator passes the edit-right check.
std::function<void()> TgzAccountListFrm::Guarded(void (TgzAccountListFrm::*command)())
{
    return [this, command] {
        if (CurrentOperator().RequireRight(EditRight, false))
            (this->*command)();
    };
}

QWidget* TgzAccountListFrm::BuildToolBar()
{
    auto* bar = new TgzToolBar(this);
    auto* accountMenu = new QMenu(bar);
    accountMenu->addAction(AccountEditAction1);
    accountMenu->addSeparator();
    accountMenu->addAction(NewAction1);
    bar->AddDropDown("Button5", QStringLiteral("账套  ▼"), accountMenu);
    // NewAction1 sits both in the account drop-down and on the bar.
    bar->addActions({NewAction1, AccountDeleteAction1, RefreshAction1});
    bar->AddOutputMenu(PrintAction1, *DBGrid1);
    bar->AddSetupMenu(*DBGrid1, OptionAction1);
    bar->addAction(ExitAction1);
    return bar;
}

QWidget* TgzAccountListFrm::BuildItemPanel()
{
    auto* panel = new QWidget(this);
    lblSubject1 = new QLabel(panel);
    lblSubject1->setObjectName(QStringLiteral("lblSubject1"));
    QFont subject = lblSubject1->font();
    subject.setPixelSize(18);
    subject.setBold(true);
    lblSubject1->setFont(subject);
    lblStatus1 = new QLabel(panel);
    lblStatus1->setObjectName(QStringLiteral("lblStatus1"));
    pnlStatus1 = new QLabel(panel);
    pnlStatus1->setObjectName(QStringLiteral("pnlStatus1"));
    pnlStatus1->setFrameShape(QFrame::StyledPanel);
    pnlStatus1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The item buttons stay at the right edge, 20 pixels from it.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 20, 0);
    buttons->addStretch();
    for (QAction* action : {FieldNewAction1, FieldEditAction1, FieldIndexUpAction1, FieldIndexDownAction1}) {
        auto* button = new QToolButton(panel);
        // Each button is named after its action, for example "btnFieldNewAction1".
        button->setObjectName(QStringLiteral("btn") + action->objectName());
        button->setDefaultAction(action);
        button->setMinimumWidth(72);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 4, 0, 0);
    layout->addWidget(lblSubject1);
    layout->addWidget(lblStatus1);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(pnlStatus1);
    return panel;
}

QTreeWidgetItem* TgzAccountListFrm::GroupNode(bool active) const
{
    return active ? FActiveNode : FHistoryNode;
}

TTreeNode* TgzAccountListFrm::AddAccountNode(const RgzAccount& account)
{
    // The node carries the account id as payload, and its handler passes the id it receives to
    // ShowAccount.
    return TreeView1->AddNode(GroupNode(account.Active), account.AcountName, account.Id,
                              [this](const QVariant& id) { ShowAccount(id.toInt()); });
}

TTreeNode* TgzAccountListFrm::AccountNode(int id) const
{
    // A linear search over both groups; a group not yet created is skipped, and null comes back
    // when no node carries the id.
    for (QTreeWidgetItem* group : {FActiveNode, FHistoryNode}) {
        for (int i = 0; group && i < group->childCount(); ++i) {
            TTreeNode* node = TTreeView::NodeOf(group->child(i));
            if (node && node->Payload.toInt() == id)
                return node;
        }
    }
    return nullptr;
}

void TgzAccountListFrm::BuildTree()
{
    // Signals are blocked while the tree is cleared and refilled, so no handler runs on half-built
    // nodes.
    const QSignalBlocker blocker(TreeView1);
    TreeView1->clear();
    // Clicking a group node shows no account.
    const TTreeNodeHandler none = [this](const QVariant&) { ShowAccount(0); };
    FActiveNode = TreeView1->AddNode(nullptr, QStringLiteral("在用帐套"), QVariant(), none);
    FHistoryNode = TreeView1->AddNode(nullptr, QStringLiteral("历史帐套"), QVariant(), none);
    for (const RgzAccount& account : FAccounts.Accounts())
        AddAccountNode(account);
    TreeView1->expandAll();
}

void TgzAccountListFrm::SelectAccount(int id)
{
    TTreeNode* node = AccountNode(id);
    // Making the node current leaves ShowAccount to the tree's handler, so it returns here to
    // avoid showing the account twice.
    if (node && TreeView1->currentItem() != node) {
        TreeView1->setCurrentItem(node);
        return;
    }
    // With no node, the current item is cleared silently; with a node that is already current no
    // change fires, so ShowAccount is called directly in both cases.
    if (!node) {
        const QSignalBlocker blocker(TreeView1);
        TreeView1->setCurrentItem(nullptr);
    }
    ShowAccount(node ? id : 0);
}

void TgzAccountListFrm::ShowAccount(int id)
{
    // Reset first so that a failed Locate leaves no account chosen instead of the previous one.
    FCurrent = RgzAccount();
    if (id > 0 && FAccounts.DataSet().Locate(QStringLiteral("Id"), id))
        FCurrent = FAccounts.AsData();
    if (FCurrent.Id > 0) {
        FItems.OpenForAccount(FCurrent.Id);
        lblSubject1->setText(FCurrent.AcountName);
        // With group "在用帐套" and account "A" this reads "  \\在用帐套\A".
        lblStatus1->setText(
            QStringLiteral("  \\\\%1\\%2").arg(GroupNode(FCurrent.Active)->text(0), FCurrent.AcountName));
        pnlStatus1->setText(
            QStringLiteral("创建人: %1  创建时间: %2  ")
                .arg(FCurrent.Architect, FCurrent.Architime.toString(QStringLiteral("yyyy年MM月dd日"))));
    } else {
        // Closing the item set empties the grid, and UpdateActions then disables the item
        // commands.
        FItems.DataSet().Close();
        lblSubject1->setText(NoAccount);
        lblStatus1->clear();
        pnlStatus1->clear();
    }
    UpdateActions();
}

void TgzAccountListFrm::UpdateActions()
{
    const bool account = FCurrent.Id > 0;
    // The item commands need an open item set with at least one row.
    const bool item = account && FItems.DataSet().Active() && !FItems.DataSet().IsEmpty();
    for (QAction* action :
         {AccountEditAction1, AccountDeleteAction1, RefreshAction1, PrintAction1, FieldNewAction1})
        action->setEnabled(account);
    for (QAction* action : {FieldEditAction1, FieldIndexUpAction1, FieldIndexDownAction1})
        action->setEnabled(item);
}

void TgzAccountListFrm::NewAccount()
{
    RgzAccount account;
    // A new account starts active, with the operator's login as its creator.
    account.Active = true;
    account.Architect = CurrentOperator().LoginId;
    account.Architime = WholeSeconds(QDateTime::currentDateTime());
    if (!TgzAccountEditFrm::Execute(
            account, [this](RgzAccount& saved) { return FAccounts.Apply(saved); }, this))
        return;
    // The node goes under the group of the saved account's active flag; making it current shows
    // the account.
    TreeView1->setCurrentItem(AddAccountNode(account));
}

void TgzAccountListFrm::EditAccount()
{
    if (FCurrent.Id <= 0) {
        Warn(QStringLiteral("\r\n") + NoAccount);
        return;
    }
    // Kept to detect a change of group after the edit.
    const bool wasActive = FCurrent.Active;
    RgzAccount account = FCurrent;
    if (!TgzAccountEditFrm::Execute(
            account, [this](RgzAccount& saved) { return FAccounts.Apply(saved); }, this))
        return;
    TTreeNode* node = AccountNode(account.Id);
    if (!node)
        return;
    node->setText(0, account.AcountName);
    if (account.Active != wasActive) {
        const QSignalBlocker blocker(TreeView1);
        // Moving the node between groups is done with signals blocked, so ShowAccount runs once
        // below.
        node->parent()->removeChild(node);
        GroupNode(account.Active)->addChild(node);
        TreeView1->setCurrentItem(node);
    }
    ShowAccount(account.Id);
}

void TgzAccountListFrm::DeleteAccount()
{
    if (FCurrent.Id <= 0)
        return;
    const RgzAccount account = FCurrent;
    try {
        // Checked before asking, so the user is not asked to confirm a deletion that would be
        // refused.
        if (!TgzAccountSet::HasNoWageData(account)) {
            Warn(RefusedText(account));
            return;
        }
        if (Prompter().Ask(TPrompter::Question,
                           QStringLiteral("\r\n确定要删除\"%1\"吗?").arg(account.AcountName),
                           TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
            return;
        if (!FAccounts.Remove(account)) {
            Warn(RefusedText(account));
            return;
        }
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    {
        const QSignalBlocker blocker(TreeView1);
        // Deleting a tree item removes it from the tree; delete on a null pointer does nothing.
        delete AccountNode(account.Id);
        TreeView1->setCurrentItem(nullptr);
    }
    ShowAccount(0);
}

void TgzAccountListFrm::RefreshAccounts()
{
    // The id is kept because the tree is rebuilt; an account gone since then leads to no account
    // being shown.
    const int id = FCurrent.Id;
    FAccounts.OpenAll();
    BuildTree();
    SelectAccount(id);
}

void TgzAccountListFrm::PrintAccount()
{
    if (FCurrent.Id <= 0)
        return;
    // Moves the account set's cursor onto the current account so the reports print it.
    FAccounts.DataSet().Locate(QStringLiteral("Id"), FCurrent.Id);
    TProjRep::ShowReports({&FAccounts.DataSet(), &FItems.DataSet()}, ReportGroup, windowTitle(), this);
}

void TgzAccountListFrm::NewField()
{
    if (FCurrent.Id <= 0)
        return;
    RgzAccountfield field;
    field.AcountId = FCurrent.Id;
    // A new item takes its account's key and table name.
    field.TableName = FCurrent.Acountable;
    field.IsTotal = false;
    TgzAccountFieldEditFrm::Execute(
        field, [this](RgzAccountfield& saved) { return FItems.Apply(saved); }, this);
}

void TgzAccountListFrm::EditField()
{
    if (!FItems.DataSet().Active() || FItems.DataSet().IsEmpty())
        return;
    RgzAccountfield field = FItems.AsData();
    TgzAccountFieldEditFrm::Execute(
        field, [this](RgzAccountfield& saved) { return FItems.Apply(saved); }, this);
}

void TgzAccountListFrm::MoveField(bool up)
{
    if (!FItems.DataSet().Active() || FItems.DataSet().IsEmpty())
        return;
    const RgzAccountfield field = FItems.AsData();
    try {
        // The formulas that read the item are checked before it moves, and a problem stops the
        // move.
        const QString problem =
            TgzAccountfieldsSet::ChangeProblem(field, up ? TgzAccountfieldsSet::TItemChange::MoveUp
                                                         : TgzAccountfieldsSet::TItemChange::MoveDown);
        if (!problem.isEmpty()) {
            ShowInfo(problem);
            return;
        }
        if (up)
            TgzAccountfieldsSet::MoveUp(field);
        else
            TgzAccountfieldsSet::MoveDown(field);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
    // Reached after a database error too, so the grid is reloaded either way and the cursor stays
    // on the moved item.
    ReopenItems(field.Id);
}

void TgzAccountListFrm::ReopenItems(int itemId)
{
    FItems.OpenForAccount(FCurrent.Id);
    // Without this the reopened set would sit on its first row instead of the item just edited or
    // moved.
    FItems.DataSet().Locate(QStringLiteral("Id"), itemId);
}
