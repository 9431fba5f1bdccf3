#pragma once

#include "WinFrm.h"

class QAction;
class QMenu;
class QProgressBar;
class QVBoxLayout;
class TgzToolBar;
class TqxGrid;

// The wage totals windows: a toolbar with the window's commands, "导出" and "设置" that follow the
// grid in view, "打印" and "退出"; the controls of the window below it and a progress bar at the
// bottom right while a total is computed.
class TgzTotalFrm : public TWinFrm
{
    Q_OBJECT

public:
    QProgressBar* ProgressBar() const { return ProgressBar1; }

protected:
    explicit TgzTotalFrm(QWidget* owner);

    // Ends the toolbar with the export, setup, print and exit commands and puts it on top.
    void PlaceToolBar(TgzToolBar* bar);
    // The export and setup menus now serve this grid.
    void FollowGrid(const TqxGrid* grid);
    void Progress(int count, int position);
    virtual void Print() = 0;
    QVBoxLayout* MainLayout() const { return FLayout; }

    QAction* PrintAction1;
    QAction* OptionAction1;
    QAction* ExitAction1;
    QProgressBar* ProgressBar1;

private:
    QVBoxLayout* FLayout;
    QMenu* FExportMenu;
    QMenu* FSetupMenu;
};
