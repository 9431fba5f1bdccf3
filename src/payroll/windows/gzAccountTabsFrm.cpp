/*
 * Base for wage windows that show one grid tab per active account. A subclass calls
 * CreateTabWindow first, because it makes PageControl1 and the 选项 and 退出 actions, then
 * AddAccountTabs to fill FTabs. It ends its tool bar with EndToolBar, whose two menus FillTabMenus
 * refills from the current grid. CurrentTab and CurrentGrid return -1 or null when there is no tab
 * control yet or when the index falls outside FTabs.
 */
#include "gzAccountTabsFrm.h"

#include "OptionEditorFrm.h"
#include "WidgetPrompter.h"
#include "gzAccountableSet.h"
#include "gzGrid.h"
#include "gzToolBar.h"

#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

TgzAccountTabsFrm::TgzAccountTabsFrm(QWidget* owner) : TWinFrm(owner) {}

TgzAccountableSet& TgzAccountTabsFrm::Set(int tab) const
{
    // There is no range check here, unlike CurrentGrid, so tab must be a valid index into FTabs.
    return FTabs[tab]->Set();
}

int TgzAccountTabsFrm::CurrentTab() const
{
    // This is -1 until CreateTabWindow has made the tab control.
    return PageControl1 ? PageControl1->currentIndex() : -1;
}

TgzGrid* TgzAccountTabsFrm::CurrentGrid() const
{
    const int tab = CurrentTab();
    // Both a current index of -1 and any index beyond the grid list give null, so callers need
    // only one test.
    return tab >= 0 && tab < FTabs.size() ? FTabs[tab] : nullptr;
}

QVBoxLayout* TgzAccountTabsFrm::CreateTabWindow(const QString& name, const QString& title)
{
    setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    OptionAction1 = NewAction("OptionAction1", QStringLiteral("选项"), [this] {
        EditOptions(TOptionEditorFrm::PickItemsPage | TOptionEditorFrm::LabelPage, this);
    });
    ExitAction1 = NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return layout;
}

void TgzAccountTabsFrm::EndToolBar(TgzToolBar& bar)
{
    // Both menus belong to the bar and start empty. FillTabMenus writes into them, so EndToolBar
    // has to run before it.
    FExportMenu = new QMenu(&bar);
    bar.AddDropDown("btnExport1", QStringLiteral("导出"), FExportMenu);
    FSetupMenu = new QMenu(&bar);
    bar.AddDropDown("btnSetup1", QStringLiteral("设置"), FSetupMenu);
    bar.addAction(ExitAction1);
}

void TgzAccountTabsFrm::AddAccountTabs(int layoutBase)
{
    FTabs = TgzGrid::AddAccountTabs(*PageControl1, layoutBase);
}

void TgzAccountTabsFrm::FillTabMenus()
{
    // When no tab is current nothing is filled, and the menus keep what they held before.
    if (const TgzGrid* grid = CurrentGrid()) {
        grid->FillExportMenu(*FExportMenu);
        grid->FillSetupMenu(*FSetupMenu, OptionAction1);
    }
}

void TgzAccountTabsFrm::SayNoAccount()
{
    Prompter().Ask(TPrompter::Information, QStringLiteral("\r\n请先至少设置一个工资账套再打开."),
                   TPrompter::Ok, TPrompter::Ok);
}
