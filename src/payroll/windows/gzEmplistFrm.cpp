/*
 * Runs the payroll employee list window. The base TgzMembersFrm receives the filter object names
 * in TNames order, together with a new grid. This class adds the actions, the toolbar and the
 * popup entries, and opens employee editors. The window first opens with emptied filters on
 * everyone. Find and refresh both go through Reopen, which remembers the selector and refills the
 * account combo.
 */
#include "gzEmplistFrm.h"

#include "DBGrid.h"
#include "gzAccountCombo.h"
#include "gzEmpEditFrm.h"
#include "gzToolBar.h"
#include "qxLib.h"

#include <QMenu>
#include <QScreen>

TgzEmplistFrm::TgzEmplistFrm(QWidget* owner)
    : TgzMembersFrm({"DBEdit1", "DBComboBox1", "DBComboBox2", "DBEdit3", "cmbAccounts1"}, new TDBGrid,
                    GridLayoutId, owner)
{
    setObjectName(QStringLiteral("gzEmplistFrm"));
    // The grid handed to the base is found again by its object name, and the connections below
    // rely on it carrying the name DBGrid1.
    DBGrid1 = findChild<TDBGrid*>(QStringLiteral("DBGrid1"));
    NewAction1 = NewAction("NewAction1", QStringLiteral("新建"), [this] { NewEmployee(); });
    EditAction1 = NewAction("EditAction1", QStringLiteral("打开"), [this] { OpenEmployee(); });
    DeleteAction1 = NewAction("DeleteAction1", QStringLiteral("删除"), [this] { DeleteEmployee(); });
    // Refresh reuses the last selector, so it keeps the account choice of the last search.
    RefreshAction1 = NewAction("RefreshAction1", QStringLiteral("刷新"), [this] { Reopen(FSelector); });
    connect(DBGrid1, &TqxGrid::DblClick, EditAction1, &QAction::trigger);
    QMenu* menu = DBGrid1->PopupMenuQx();
    // Delete and a separator go before the menu's first action. On an empty menu value(0) gives
    // null, and both are appended instead.
    QAction* first = menu->actions().value(0);
    menu->insertAction(first, DeleteAction1);
    menu->insertSeparator(first);

    auto* bar = new TgzToolBar(this);
    bar->addActions({NewAction1, EditAction1, RefreshAction1});
    PlaceToolBar(bar);
    const QScreen* screen = this->screen();
    // A 1920x1080 screen gives 850x600. An 800x600 screen, or no screen at all, gives 638x437.
    const bool roomy = screen && screen->size().width() >= 1024 && screen->size().height() >= 768;
    resize(roomy ? QSize(850, 600) : QSize(638, 437));

    // The filters are reset before FillWhere, so the first open runs with empty conditions.
    FSearch->Reset();
    FSearch->FillWhere(FMembers.Where());
    Reopen(TgzAccountempSet::Everyone);
}

void TgzEmplistFrm::Reopen(int selector)
{
    FSelector = selector;
    FMembers.OpenMembers(selector);
    // Accounts() is dereferenced without a check, which holds because the constructor always names
    // the account filter cmbAccounts1.
    FSearch->Accounts()->Fill(FMembers.Accounts().Accounts());
}

void TgzEmplistFrm::Find()
{
    // The account is read before Reopen because refilling the combo drops its selection; it is
    // selected again afterwards. With account 3 chosen, Reopen(3) refills the combo and then
    // SelectAccount(3) restores it.
    const QVariant account = FSearch->Accounts()->AccountId();
    FSearch->FillWhere(FMembers.Where());
    if (!account.isNull())
        Reopen(account.toInt());
    else
        Reopen(FSearch->WithoutAccount() ? TgzAccountempSet::WithoutAccount : TgzAccountempSet::Everyone);
    FSearch->Accounts()->SelectAccount(account);
}

TgzEmpEditFrm* TgzEmplistFrm::NewEditor()
{
    auto* editor = new TgzEmpEditFrm(TgzEmpEditCallbacks::Of(FMembers), this);
    editor->show();
    return editor;
}

TgzEmpEditFrm* TgzEmplistFrm::NewEmployee()
{
    TgzEmpEditFrm* editor = NewEditor();
    editor->NewEmployee();
    return editor;
}

TgzEmpEditFrm* TgzEmplistFrm::OpenEmployee()
{
    // On a closed or empty set no editor opens and null is returned.
    if (!FMembers.DataSet().Active() || FMembers.DataSet().IsEmpty())
        return nullptr;
    TgzEmpEditFrm* editor = NewEditor();
    editor->ShowEmployee(FMembers.GetEmployee());
    return editor;
}

void TgzEmplistFrm::DeleteEmployee()
{
    if (!FMembers.DataSet().Active() || FMembers.DataSet().IsEmpty())
        return;
    // Cancel is the default answer, so only an explicit Ok deletes the current row's employee.
    if (Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n确定要删除职员记录吗?\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) == TPrompter::Ok)
        FMembers.DropEmployee(FMembers.EmpIdFld->AsInteger());
}
