#pragma once

#include "WinFrm.h"

#include <QList>

class QAction;
class QMenu;
class QTabWidget;
class QVBoxLayout;
class TgzAccountableSet;
class TgzGrid;
class TgzToolBar;

// A window with one tab per active wage account, each a grid over that account's wage rows; its
// "导出" and "设置" menus follow the current tab.
class TgzAccountTabsFrm : public TWinFrm
{
    Q_OBJECT

public:
    // False when there is no active account; the window is then not to be shown.
    bool HasAccounts() const { return !FTabs.isEmpty(); }
    int TabCount() const { return int(FTabs.size()); }
    TgzGrid* Grid(int tab) const { return FTabs[tab]; }
    TgzAccountableSet& Set(int tab) const;
    int CurrentTab() const;
    TgzGrid* CurrentGrid() const;

protected:
    explicit TgzAccountTabsFrm(QWidget* owner);

    // Names the window, which frees itself when closed, and makes the tab control, still without
    // tabs, and the actions 选项 and 退出; returns the window's layout, without margins.
    QVBoxLayout* CreateTabWindow(const QString& name, const QString& title);
    // Ends the tool bar with the current tab's menus and 退出.
    void EndToolBar(TgzToolBar& bar);
    // One tab per active account; a grid's layout id is its account's Id + layoutBase.
    void AddAccountTabs(int layoutBase);
    void FillTabMenus();
    static void SayNoAccount();

    QList<TgzGrid*> FTabs;
    QTabWidget* PageControl1 = nullptr;
    QAction* OptionAction1 = nullptr;
    QAction* ExitAction1 = nullptr;

private:
    QMenu* FExportMenu = nullptr;
    QMenu* FSetupMenu = nullptr;
};
