#pragma once

#include "WinFrm.h"
#include "gzAccountempSet.h"
#include "gzEmpSearchBar.h"

class QAction;
class QVBoxLayout;
class TgzToolBar;
class TqxGrid;

// The payroll windows over the employees and their wage accounts ("员工设置"): the filters above,
// the grid of the employees, the advanced search, printing and the options.
class TgzMembersFrm : public TWinFrm
{
    Q_OBJECT

public:
    static constexpr int ReportGroup = 35;

    TgzAccountempSet& Members() { return FMembers; }
    TgzEmpSearchBar* SearchBar() const { return FSearch; }

    // "查找": the filters of the bar.
    virtual void Find() = 0;
    // "高级": the advanced employee search over everyone.
    void Advanced();
    void Print();

protected:
    // The window takes the grid; its saved layout is layoutId.
    TgzMembersFrm(const TgzEmpSearchBar::TNames& names, TqxGrid* grid, int layoutId, QWidget* owner);

    // Lists the employees of the account selector again.
    virtual void Reopen(int selector) = 0;
    // Whether a new query may drop what the window holds.
    virtual bool MayQuery() { return true; }
    // Puts the toolbar on top, ending with "输出", "设置" and "退出".
    void PlaceToolBar(TgzToolBar* bar);
    QVBoxLayout* MainLayout() const { return FLayout; }

    TgzAccountempSet FMembers;
    TgzEmpSearchBar* FSearch;
    QAction* PrintAction1;
    QAction* OptionAction1;
    QAction* ExitAction1;

private:
    TqxGrid* FGrid;
    QVBoxLayout* FLayout;
};
