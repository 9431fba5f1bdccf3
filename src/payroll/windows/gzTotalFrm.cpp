/*
 * Base of the totals windows. The constructor makes the print, options and exit actions, empty
 * export and setup menus, and a hidden progress bar in a bottom row. A subclass adds its own
 * actions to a TgzToolBar, calls PlaceToolBar, inserts its controls into MainLayout, and calls
 * FollowGrid to fill the menus.
 */
#include "gzTotalFrm.h"

#include "OptionEditorFrm.h"
#include "gzToolBar.h"
#include "qxGrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QProgressBar>
#include <QVBoxLayout>

TgzTotalFrm::TgzTotalFrm(QWidget* owner) : TWinFrm(owner)
{
    // Closing the window deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);
    PrintAction1 = NewAction("PrintAction1", QStringLiteral("打印"), [this] { Print(); });
    OptionAction1 = NewAction("OptionAction1", QStringLiteral("选项"),
                              [this] { EditOptions(TOptionEditorFrm::ProfilePages, this); });
    ExitAction1 = NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); });
    FExportMenu = new QMenu(this);
    FExportMenu->setObjectName(QStringLiteral("ExportMenu1"));
    FSetupMenu = new QMenu(this);
    FSetupMenu->setObjectName(QStringLiteral("SetupMenu1"));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedWidth(200);
    ProgressBar1->hide();

    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(2);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 20, 2);
    bottom->addStretch();
    bottom->addWidget(ProgressBar1);
    FLayout->addLayout(bottom);
}

void TgzTotalFrm::PlaceToolBar(TgzToolBar* bar)
{
    bar->AddDropDown("btnExport1", QStringLiteral("导出"), FExportMenu);
    bar->AddDropDown("btnSetup1", QStringLiteral("设置"), FSetupMenu);
    bar->addAction(PrintAction1);
    bar->addAction(ExitAction1);
    FLayout->insertWidget(0, bar);
}

void TgzTotalFrm::FollowGrid(const TqxGrid* grid)
{
    // Cleared first, so repeated calls do not pile up actions; OptionAction1 always ends the setup
    // menu.
    FExportMenu->clear();
    FSetupMenu->clear();
    if (grid) {
        FExportMenu->addActions({grid->ActionExport2Excel(), grid->ActionExport2Html()});
        FSetupMenu->addActions({grid->ActionColVisible(), grid->ActionTableStyleSave()});
        FSetupMenu->addSeparator();
    }
    FSetupMenu->addAction(OptionAction1);
}

void TgzTotalFrm::Progress(int count, int position)
{
    ProgressBar1->setRange(0, count);
    ProgressBar1->setValue(position);
    // Hides itself once done: count 10 at position 10, or count 0 at position 0, hides the bar.
    ProgressBar1->setVisible(position < count);
}
