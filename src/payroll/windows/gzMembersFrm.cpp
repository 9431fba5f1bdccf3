/*
 * Base of the payroll windows over employees: the constructor takes over the given grid, binds it
 * to the FMembers data set with its saved layout, and stacks the search bar above it. "查找" calls
 * the subclass's Find, and "高级" runs the employee search over everyone. A subclass adds its
 * toolbar through PlaceToolBar, which inserts it above the search bar.
 */
#include "gzMembersFrm.h"

#include "EmpFindFrm.h"
#include "OptionEditorFrm.h"
#include "ProjRep.h"
#include "gzToolBar.h"
#include "qxGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

TgzMembersFrm::TgzMembersFrm(const TgzEmpSearchBar::TNames& names, TqxGrid* grid, int layoutId,
                             QWidget* owner)
    : TWinFrm(owner), FGrid(grid)
{
    setWindowTitle(QStringLiteral("员工设置"));
    setAttribute(Qt::WA_DeleteOnClose);
    PrintAction1 = NewAction("PrintAction1", QStringLiteral("打印"), [this] { Print(); });
    OptionAction1 = NewAction("OptionAction1", QStringLiteral("选项"),
                              [this] { EditOptions(TOptionEditorFrm::PickItemsPage, this); });
    ExitAction1 = NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); });

    FSearch = new TgzEmpSearchBar(names, this);
    connect(FSearch->FindButton(), &QPushButton::clicked, this, [this] { Find(); });
    connect(FSearch->AdvancedButton(), &QPushButton::clicked, this, &TgzMembersFrm::Advanced);

    // Reparenting makes this window own and delete the grid it was handed.
    FGrid->setParent(this);
    FGrid->setObjectName(QStringLiteral("DBGrid1"));
    FGrid->SetDataSet(&FMembers.DataSet());
    FGrid->LoadLayout(layoutId);

    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(2);
    FLayout->addWidget(FSearch);
    FLayout->addWidget(FGrid, 1);
}

void TgzMembersFrm::PlaceToolBar(TgzToolBar* bar)
{
    bar->AddOutputMenu(PrintAction1, *FGrid);
    bar->AddSetupMenu(*FGrid, OptionAction1);
    bar->addAction(ExitAction1);
    // Index 0 puts the toolbar above the search bar that the constructor added first.
    FLayout->insertWidget(0, bar);
}

void TgzMembersFrm::Advanced()
{
    // A subclass can refuse here, and the search window is then never shown.
    if (!MayQuery())
        return;
    // The callback copies the search conditions into the members' where record and reopens with
    // the Everyone selector; ReportFound's result is handed back to the search window.
    TEmpFindFrm::Execute(
        [this](TEmployeeWhere& where) {
            FMembers.Where().Assign(where);
            Reopen(TgzAccountempSet::Everyone);
            return ReportFound(FMembers.DataSet());
        },
        this);
}

void TgzMembersFrm::Print()
{
    // The report prints the members data set with the grid's current columns.
    TProjRep::ShowReports({&FMembers.DataSet()}, ReportGroup, windowTitle(), this,
                          TProjRep::GridColumns(*FGrid));
}
