/*
 * Builds a standalone list window around an IViewList: a toolbar whose commands call into the
 * list, a TDBGrid bound to the caller's data set and laid out by the layout id, and a status label
 * with the row count. The window owns the list and deletes itself when closed, while the grid only
 * points at the rows. The grid model's reset, insert and remove signals all call ShowCount, so the
 * count follows every refill. The destructor unbinds the grid before the list is freed, because
 * the rows belong to the list.
 */
#include "InfoListFrm.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"

#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TInfoListFrm::TInfoListFrm(std::unique_ptr<IViewList> list, TDataSet& rows, const QString& caption,
                           int layoutId, QWidget* owner)
    : TaFrm(owner), FList(std::move(list))
{
    setObjectName(QStringLiteral("InfoListFrm"));
    setWindowTitle(caption);
    // With WA_DeleteOnClose, closing the window destroys it, and the destructor then frees the
    // list.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    SetPosition(TPosition::MainFormCenter);
    resize(638, 437);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&rows);
    DBGrid1->LoadLayout(layoutId);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each lambda captures this and calls FList at trigger time, so the commands reach the list
    // the window still owns.
    bar->addAction(NewAction("AddAction1", QStringLiteral("添加"), [this] { FList->AddNew(); }));
    bar->addAction(NewAction("EditAction1", QStringLiteral("修改"), [this] { FList->EditCurrent(); }));
    bar->addAction(NewAction("DeleteAction1", QStringLiteral("删除"), [this] { FList->DeleteSelected(); }));
    bar->addAction(NewAction("RefreshAction1", QStringLiteral("刷新"), [this] { FList->Query(); }));
    bar->addSeparator();
    bar->addAction(NewAction("PrintAction1", QStringLiteral("打印"), [this] { FList->Print(); }));
    // The list is queried again only when Import reports success.
    bar->addAction(NewAction("ImportAction1", QStringLiteral("导入"), [this] {
        if (FList->Import())
            FList->Query();
    }));
    bar->addAction(NewAction("ExportAction1", QStringLiteral("导出"), {}));
    bar->addAction(
        NewAction("SortAction1", QStringLiteral("排序"), [this] { DBGrid1->ActionSortExecute(); }));
    auto* setup = new QToolButton(bar);
    setup->setObjectName(QStringLiteral("btnSetup1"));
    setup->setText(QStringLiteral("设置"));
    setup->setPopupMode(QToolButton::InstantPopup);
    // The grid supplies this menu, so its items act on the grid. InstantPopup opens the menu on
    // the first click.
    setup->setMenu(DBGrid1->PopupMenuQx());
    bar->addWidget(setup);
    bar->addSeparator();
    bar->addAction(NewAction("ExitAction1", QStringLiteral(" 退出 "), [this] { close(); }));

    lblStatus1 = new QLabel(this);
    lblStatus1->setObjectName(QStringLiteral("lblStatus1"));
    lblStatus1->setContentsMargins(6, 2, 6, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lblStatus1);

    // A double-click on the grid does the same as the edit command.
    connect(DBGrid1, &TqxGrid::DblClick, this, [this] { FList->EditCurrent(); });
    TDataSetModel* model = DBGrid1->Model();
    connect(model, &QAbstractItemModel::modelReset, this, &TInfoListFrm::ShowCount);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TInfoListFrm::ShowCount);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TInfoListFrm::ShowCount);
    // Called once by hand, since no model signal has fired yet for rows that were already loaded.
    ShowCount();
}

// The list goes before the grid that shows its rows.
TInfoListFrm::~TInfoListFrm()
{
    // The grid lets go of the rows first, so it holds no pointer into data that FList.reset may
    // free.
    DBGrid1->SetDataSet(nullptr);
    FList.reset();
}

QAction* TInfoListFrm::NewAction(const char* name, const QString& caption, std::function<void()> execute)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    // An empty function gives an action that is shown but connected to nothing.
    if (execute)
        connect(action, &QAction::triggered, this, [execute] { execute(); });
    return action;
}

QAction* TInfoListFrm::Action(const QString& caption) const
{
    // The search covers every child QAction and returns the first exact text match. For example,
    // the exit command is found only as " 退出 ", with its spaces.
    for (QAction* action : findChildren<QAction*>()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

void TInfoListFrm::ShowCount()
{
    // The count comes from the grid, so it is the number of rows the grid shows.
    lblStatus1->setText(QStringLiteral("共 %1 条记录").arg(DBGrid1->RowCount()));
}
