/*
 * Lists employees with the wage account each one belongs to. An operator with the edit right
 * changes accounts in the grid, then saves or cancels all the changes at once. The search panel
 * fills the member set's Where clause, and Reopen reads rows for a selector: everyone, those
 * without an account, or one account's Id. Each reopen rebuilds the account choices and leaves
 * edit mode. FEditing turns on only after an accepted edit of the account column, and MayQuery
 * checks it before a new query would throw changes away.
 */
#include "gzAccountempFrm.h"

#include "EditGrid.h"
#include "Operator.h"
#include "gzToolBar.h"
#include "qxLib.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QVBoxLayout>

TgzAccountempFrm::TgzAccountempFrm(QWidget* owner)
    : TgzMembersFrm({"edtDeptName1", "edtDuty1", "edtEmployType1", "edtKeyword1", nullptr}, new TEditGrid,
                    GridLayoutId, owner)
{
    setObjectName(QStringLiteral("gzAccountempFrm"));
    DBGrid1 = findChild<TEditGrid*>(QStringLiteral("DBGrid1"));
    connect(DBGrid1, &TqxGrid::EditValueChanged, this, &TgzAccountempFrm::GridEdited);
    SaveAction1 = NewAction("SaveAction1", QStringLiteral("保存"), [this] { Save(); });
    CancelAction1 = NewAction("CancelAction1", QStringLiteral("取消"), [this] { CancelEdit(); });
    RefreshAction1 = NewAction("RefreshAction1", QStringLiteral("刷新"), [this] { Refresh(); });

    auto* bar = new TgzToolBar(this);
    bar->addActions({SaveAction1, CancelAction1, RefreshAction1});
    tbAccount1 = new QMenu(bar);
    tbAccount1->setObjectName(QStringLiteral("tbAccount1"));
    bar->AddDropDown("btnAccount1", QStringLiteral("账套"), tbAccount1);
    PlaceToolBar(bar);

    pnlHint1 = new QLabel(QStringLiteral(" 提示: 请在以上表格中选择员工合适的工资账套,然后保存."), this);
    pnlHint1->setObjectName(QStringLiteral("pnlHint1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedWidth(200);
    ProgressBar1->hide();
    // ShowProgress shows the bar while position is below count and hides it once position reaches
    // count.
    FMembers.OnProgress = [this](int count, int position) { ShowProgress(count, position); };
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 20, 2);
    bottom->addWidget(pnlHint1, 1);
    bottom->addWidget(ProgressBar1);
    MainLayout()->addLayout(bottom);
    resize(850, 560);

    FSearch->Reset();
    FSearch->FillWhere(FMembers.Where());
    Reopen(FSelector);
}

// The grid's account column and the "账套" menu offer the accounts as the last query read them.
void TgzAccountempFrm::FillAccountChoices()
{
    // The first choice is a null Id with empty text, so a row can be left without an account.
    TLookupColumn lookup{QStringLiteral("AccountId"), {{QVariant(), QString()}}};
    tbAccount1->clear();
    for (const RgzAccount& account : FMembers.Accounts().Accounts()) {
        lookup.Items.append({account.Id, account.AcountName});
        const int id = account.Id;
        // The Id is captured by value, so each menu item opens its own account.
        tbAccount1->addAction(account.AcountName, this, [this, id] { ShowAccount(id); });
    }
    DBGrid1->View()->Delegate()->SetLookup(QStringLiteral("AccountName"), lookup);
}

void TgzAccountempFrm::GridEdited(const TField* field)
{
    // Edits to other fields, further edits while already editing, and edits that left no row
    // changed do not switch into edit mode.
    if (FEditing || field != FMembers.AccountNameFld || FMembers.ChangedCount() == 0)
        return;
    // Without the right, the edit is discarded by reading the rows again.
    if (!CurrentOperator().RequireRight(EditRight, false)) {
        Reopen(FSelector);
        return;
    }
    SetEditing(true);
}

void TgzAccountempFrm::SetEditing(bool editing)
{
    FEditing = editing;
    SaveAction1->setEnabled(editing);
    CancelAction1->setEnabled(editing);
    RefreshAction1->setEnabled(!editing);
}

void TgzAccountempFrm::Reopen(int selector)
{
    FSelector = selector;
    // Remembers the current employee, or 0 when nothing is open, so Locate can return to that row
    // after the query.
    const int empId = FMembers.DataSet().Active() ? FMembers.EmpIdFld->AsInteger() : 0;
    FMembers.OpenMembers(selector);
    FMembers.DataSet().Locate(QStringLiteral("EmpId"), empId);
    FillAccountChoices();
    SetEditing(false);
}

bool TgzAccountempFrm::MayQuery()
{
    // Outside edit mode, or with no changed rows, there is nothing to lose, so no question is
    // asked.
    if (!FEditing || FMembers.ChangedCount() == 0)
        return true;
    return Prompter().Ask(TPrompter::Question, QStringLiteral("\r\n确定要放弃所做的修改吗?"),
                          TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) == TPrompter::Ok;
}

void TgzAccountempFrm::Find()
{
    if (!MayQuery())
        return;
    FSearch->FillWhere(FMembers.Where());
    Reopen(FSearch->WithoutAccount() ? TgzAccountempSet::WithoutAccount : TgzAccountempSet::Everyone);
}

void TgzAccountempFrm::ShowAccount(int accountId)
{
    // The account Id itself is passed as the selector for Reopen.
    if (MayQuery())
        Reopen(accountId);
}

void TgzAccountempFrm::Save()
{
    if (!CurrentOperator().RequireRight(EditRight, false))
        return;
    try {
        // A false result keeps edit mode on, so the changes can still be saved or cancelled.
        if (!FMembers.SaveMembers())
            return;
    } catch (const EDatabaseError& e) {
        // A failed save may stop before progress reaches its count, so the bar is hidden here.
        ProgressBar1->hide();
        ShowInfo(e.Message());
        return;
    }
    SetEditing(false);
}

void TgzAccountempFrm::CancelEdit()
{
    if (Prompter().Ask(TPrompter::Question, QStringLiteral("\r\n确定要放弃所做的修改吗?"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) == TPrompter::Ok)
        Reopen(FSelector);
}

void TgzAccountempFrm::Refresh()
{
    Reopen(FSelector);
}

void TgzAccountempFrm::ShowProgress(int count, int position)
{
    ProgressBar1->setMaximum(count);
    ProgressBar1->setValue(position);
    // For example, with count 120, position 30 shows the bar at 30 of 120, and position 120 hides
    // it.
    ProgressBar1->setVisible(position < count);
}
