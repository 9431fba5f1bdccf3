/*
 * Fills two toolbar drop-down buttons with menus owned by the toolbar: print, a separator, then
 * the grid's Excel and HTML exports; the grid's column and layout actions, a separator, then the
 * window's options.
 */
#include "gzToolBar.h"

#include "qxGrid.h"

#include <QMenu>
#include <QToolButton>

QToolButton* TgzToolBar::AddOutputMenu(QAction* print, const TqxGrid& grid)
{
    auto* menu = new QMenu(this);
    menu->addAction(print);
    menu->addSeparator();
    menu->addActions({grid.ActionExport2Excel(), grid.ActionExport2Html()});
    return AddDropDown("btnOutput1", QStringLiteral("输出"), menu);
}

QToolButton* TgzToolBar::AddSetupMenu(const TqxGrid& grid, QAction* options)
{
    auto* menu = new QMenu(this);
    menu->addActions({grid.ActionColVisible(), grid.ActionTableStyleSave()});
    menu->addSeparator();
    menu->addAction(options);
    return AddDropDown("btnSetup1", QStringLiteral("设置"), menu);
}
