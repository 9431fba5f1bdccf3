#pragma once

#include "ToolBar.h"

class QAction;
class QMenu;
class QToolButton;
class TqxGrid;

// The toolbar of the payroll windows: text buttons, and drop-down buttons for menus.
class TgzToolBar : public TToolBar
{
    Q_OBJECT

public:
    using TToolBar::TToolBar;

    // "输出": printing, then the grid's exports.
    QToolButton* AddOutputMenu(QAction* print, const TqxGrid& grid);
    // "设置": the grid's column choice and layout saving, then the window's options.
    QToolButton* AddSetupMenu(const TqxGrid& grid, QAction* options);
};
