#pragma once

#include "EventList.h"
#include "WinFrm.h"

#include <QHash>
#include <memory>

class QAction;
class QCheckBox;
class QToolBar;
class TDBGrid;
class TqxLabel;

// The list window of one kind of event: toolbar, a search panel built from the kind's search
// fields (its first row always shown, the others under "更多条件"), the grid, and the kind's
// "快捷标签:" links with their counts.
class TEventListFrm : public TWinFrm
{
    Q_OBJECT

public:
    explicit TEventListFrm(std::unique_ptr<TEventList> list, QWidget* owner = MainForm());
    ~TEventListFrm() override;

    TEventList& List() { return *FList; }
    TDBGrid* Grid() const { return DBGrid1; }
    QWidget* SearchControl(const QString& name) const { return FSearchControls.value(name); }

    // Shows the window and runs "查询".
    void StartUp();
    // Lists what the conditions hold now, whatever the panel shows, and counts the links again.
    void RunQuery();
    // One employee's events: by his id when it is known, else by his code, which is matched as
    // part of the stored codes.
    void ShowForCode(const QString& code, int empId = 0);

    // "查询": the panel's contents become the conditions.
    void QueryButtonClick();
    // "重置": empties the panel.
    void ResetButtonClick();
    void SetMoreConditions(bool shown);
    // The events of a link; nothing while its count is 0.
    void LinkClicked(int index);

protected:
    // Runs once the list was queried.
    void RefreshLinks();
    // The toolbar's "新建" becomes a drop-down of "新建", the further actions, a separator and
    // "删除", which then leaves the toolbar.
    void FoldDeleteUnderNew(const QList<QAction*>& further);
    // A separator and the action at the end of the "设置" drop-down.
    void AddSetupAction(QAction* action);
    // For a kind whose panel does not fold: every row in view and no "更多条件".
    void ShowAllConditions();

private:
    QWidget* BuildToolBar();
    QWidget* BuildSearchPanel();
    QWidget* BuildLinkPanel();
    QWidget* NewSearchControl(const TSearchField& field, QWidget* parent);
    void BuildGridMenu();
    void FitToScreen();
    void RunOpenWhere();

    std::unique_ptr<TEventList> FList;
    QHash<QString, QWidget*> FSearchControls;
    QList<TqxLabel*> FLinks;
    QList<int> FLinkCounts;
    TDBGrid* DBGrid1;
    QToolBar* ToolBar1;
    QCheckBox* chkMore1;
    QWidget* pnlMore1;
    QAction* NewAction1;
    QAction* EditAction1;
    QAction* DeleteAction1;
    QAction* RefreshAction1;
    QAction* PrintAction1;
    QAction* ExitAction1;
};
