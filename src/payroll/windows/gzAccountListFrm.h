#pragma once

#include "WinFrm.h"
#include "gzAccountSet.h"
#include "gzAccountfieldsSet.h"

class QAction;
class QLabel;
class QTreeWidgetItem;
class TDBGrid;
class TTreeNode;
class TTreeView;

// "工资帐套": the wage accounts in a tree of those in use and those kept as history, and the items
// of the chosen account. Every command needs right 44.
class TgzAccountListFrm : public TWinFrm
{
    Q_OBJECT

public:
    static constexpr int EditRight = 44;
    static constexpr int GridLayoutId = 27;
    static constexpr int ReportGroup = 34;
    // The account shown last, chosen again the next time the window opens.
    static constexpr int CurrentAccountSetting = 124;

    explicit TgzAccountListFrm(QWidget* owner = MainForm());
    ~TgzAccountListFrm() override;

    TgzAccountSet& Accounts() { return FAccounts; }
    TgzAccountfieldsSet& Items() { return FItems; }
    // The chosen account; Id 0 when none is chosen.
    const RgzAccount& Current() const { return FCurrent; }
    TTreeView* Tree() const { return TreeView1; }
    TDBGrid* Grid() const { return DBGrid1; }
    // The account's node, or null.
    TTreeNode* AccountNode(int id) const;

    void NewAccount();
    void EditAccount();
    void DeleteAccount();
    void RefreshAccounts();
    void PrintAccount();
    void NewField();
    void EditField();
    void MoveField(bool up);

private:
    QWidget* BuildToolBar();
    QWidget* BuildItemPanel();
    // Runs the command after the right check.
    std::function<void()> Guarded(void (TgzAccountListFrm::*command)());
    void BuildTree();
    QTreeWidgetItem* GroupNode(bool active) const;
    TTreeNode* AddAccountNode(const RgzAccount& account);
    void SelectAccount(int id);
    void ShowAccount(int id);
    void ReopenItems(int itemId);
    void UpdateActions();

    TgzAccountSet FAccounts;
    TgzAccountfieldsSet FItems;
    RgzAccount FCurrent;

    TTreeView* TreeView1;
    QTreeWidgetItem* FActiveNode = nullptr;
    QTreeWidgetItem* FHistoryNode = nullptr;
    TDBGrid* DBGrid1;
    QLabel* lblSubject1;
    QLabel* lblStatus1;
    QLabel* pnlStatus1;
    QAction* NewAction1;
    QAction* AccountEditAction1;
    QAction* AccountDeleteAction1;
    QAction* RefreshAction1;
    QAction* PrintAction1;
    QAction* FieldNewAction1;
    QAction* FieldEditAction1;
    QAction* FieldIndexUpAction1;
    QAction* FieldIndexDownAction1;
    QAction* OptionAction1;
    QAction* ExitAction1;
};
