#pragma once

#include <QToolBar>

class QAction;
class QMenu;
class QToolButton;
class TqxGrid;

// The toolbar of the payroll windows: text buttons, and drop-down buttons for menus.
class TgzToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit TgzToolBar(QWidget* parent);

    QToolButton* AddDropDown(const char* name, const QString& caption, QMenu* menu);
    // "输出": printing, then the grid's exports.
    QToolButton* AddOutputMenu(QAction* print, const TqxGrid& grid);
    // "设置": the grid's column choice and layout saving, then the window's options.
    QToolButton* AddSetupMenu(const TqxGrid& grid, QAction* options);
};
