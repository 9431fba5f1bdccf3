#include "gzEmplistFrm.h"

#include "DBGrid.h"
#include "EmpFindFrm.h"
#include "OptionEditorFrm.h"
#include "ProjRep.h"
#include "gzAccountCombo.h"
#include "gzEmpEditFrm.h"
#include "gzEmpSearchBar.h"
#include "gzToolBar.h"
#include "qxLib.h"

#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TgzEmplistFrm::TgzEmplistFrm(QWidget* owner) : TWinFrm(owner)
{
    setObjectName(QStringLiteral("gzEmplistFrm"));
    setWindowTitle(QStringLiteral("员工设置"));
    setAttribute(Qt::WA_DeleteOnClose);

    NewAction1 = NewAction("NewAction1", QStringLiteral("新建"), [this] { NewEmployee(); });
    EditAction1 = NewAction("EditAction1", QStringLiteral("打开"), [this] { OpenEmployee(); });
    DeleteAction1 = NewAction("DeleteAction1", QStringLiteral("删除"), [this] { DeleteEmployee(); });
    RefreshAction1 = NewAction("RefreshAction1", QStringLiteral("刷新"), [this] { Reopen(FSelector); });
    PrintAction1 = NewAction("PrintAction1", QStringLiteral("打印"), [this] { Print(); });
    OptionAction1 = NewAction("OptionAction1", QStringLiteral("选项"),
                              [this] { EditOptions(TOptionEditorFrm::PickItemsPage, this); });
    ExitAction1 = NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); });

    FSearch = new TgzEmpSearchBar({"DBEdit1", "DBComboBox1", "DBComboBox2", "DBEdit3", "cmbAccounts1"}, this);
    connect(FSearch->FindButton(), &QPushButton::clicked, this, &TgzEmplistFrm::Find);
    connect(FSearch->AdvancedButton(), &QPushButton::clicked, this, &TgzEmplistFrm::Advanced);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FMembers.DataSet());
    DBGrid1->LoadLayout(GridLayoutId);
    connect(DBGrid1, &TqxGrid::DblClick, EditAction1, &QAction::trigger);
    QMenu* menu = DBGrid1->PopupMenuQx();
    QAction* first = menu->actions().value(0);
    menu->insertAction(first, DeleteAction1);
    menu->insertSeparator(first);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(BuildToolBar());
    layout->addWidget(FSearch);
    layout->addWidget(DBGrid1, 1);
    const QScreen* screen = this->screen();
    const bool roomy = screen && screen->size().width() >= 1024 && screen->size().height() >= 768;
    resize(roomy ? QSize(850, 600) : QSize(638, 437));

    FSearch->Reset();
    FSearch->FillWhere(FMembers.Where());
    Reopen(TgzAccountempSet::Everyone);
}

QWidget* TgzEmplistFrm::BuildToolBar()
{
    auto* bar = new TgzToolBar(this);
    bar->addActions({NewAction1, EditAction1, RefreshAction1});
    bar->AddOutputMenu(PrintAction1, *DBGrid1);
    bar->AddSetupMenu(*DBGrid1, OptionAction1);
    bar->addAction(ExitAction1);
    return bar;
}

void TgzEmplistFrm::Reopen(int selector)
{
    FSelector = selector;
    FMembers.OpenMembers(selector);
    FSearch->Accounts()->Fill(FMembers.Accounts().Accounts());
}

void TgzEmplistFrm::Find()
{
    const QVariant account = FSearch->Accounts()->AccountId();
    FSearch->FillWhere(FMembers.Where());
    if (!account.isNull())
        Reopen(account.toInt());
    else
        Reopen(FSearch->WithoutAccount() ? TgzAccountempSet::WithoutAccount : TgzAccountempSet::Everyone);
    FSearch->Accounts()->SelectAccount(account);
}

void TgzEmplistFrm::Advanced()
{
    TEmpFindFrm::Execute(
        [this](TEmployeeWhere& where) {
            FMembers.Where().Assign(where);
            Reopen(TgzAccountempSet::Everyone);
            return ReportFound(FMembers.DataSet());
        },
        this);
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
    if (Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n确定要删除职员记录吗?\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) == TPrompter::Ok)
        FMembers.DropEmployee(FMembers.EmpIdFld->AsInteger());
}

void TgzEmplistFrm::Print()
{
    TProjRep::ShowReports({&FMembers.DataSet()}, ReportGroup, windowTitle(), this,
                          TProjRep::GridColumns(*DBGrid1));
}
