#pragma once

#include "EmployeeList.h"
#include "TreeView.h"
#include "WinFrm.h"

#include <QColor>
#include <QDate>
#include <QMetaType>
#include <QVariant>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class TDBGrid;
class TField;
struct TCellStyle;

// The payload of a status or reminder node: which persons the node lists.
struct RWhere
{
    QVariant Employed; // null: either state; true: employed only; false: departed only
    bool DisThisMonth = false;
    bool Trying = false;
    bool TryThisMonth = false;
    bool BirthThisMonth = false;
    bool ContractHint = false;
    bool CertHint = false;
    QVariant Joindate1;
    QVariant Joindate2;
    // Further conditions of a reminder node, set after the others.
    std::function<void(TEmployeeWhere& where)> Apply;
};
Q_DECLARE_METATYPE(RWhere)

// The reminder nodes the employee list adds after its status nodes: caption and payload each.
using TEmpReminders = std::function<QList<std::pair<QString, RWhere>>()>;

// Clears the conditions and sets those of a status node; months count from the given day.
void ApplyStatus(const RWhere& status, TEmployeeWhere& where, const QDate& today = QDate::currentDate());

// The value groups under "在职人员", in the order they stand there.
enum class TEmpGroup
{
    Dept,
    Duty,
    JobTitle,
    Diploma,
    Marry,
    Party,
    ComeFrom,
    EmployType
};
constexpr int EmpGroupCount = 8;

// The navigation tree of the employee list: status nodes, and under "在职人员" the value groups
// that are switched on, each rebuilt in its fixed place.
class TEmpTreeView : public TTreeView
{
    Q_OBJECT

public:
    explicit TEmpTreeView(QWidget* parent = nullptr);

    // Runs for a status or reminder node.
    std::function<void(const RWhere& status)> DisEvent;
    // Runs for a value node: the department code or the pick-list value.
    std::function<void(TEmpGroup group, const QString& value)> GroupEvent;

    void AddStatusNodes();
    TTreeNode* AddReminderNode(const QString& caption, const RWhere& status);
    TTreeNode* EmployedNode() const { return FEmployed; }

    bool GroupVisible(TEmpGroup group) const { return FVisible[Index(group)]; }
    void SetGroupVisible(TEmpGroup group, bool visible) { FVisible[Index(group)] = visible; }
    // Adds the groups switched on and removes the others, then puts the shown ones in their order.
    void RebuildGroups();
    QTreeWidgetItem* GroupNode(TEmpGroup group) const { return FGroups[Index(group)]; }

    // The group's caption, with the custom labels of post, party and form of employment.
    static QString GroupCaption(TEmpGroup group);

private:
    static int Index(TEmpGroup group) { return int(group); }
    QTreeWidgetItem* BuildGroup(TEmpGroup group);
    void AddDepartments(QTreeWidgetItem* root);
    void AddPickValues(QTreeWidgetItem* root, TEmpGroup group);
    TTreeNodeHandler StatusHandler();
    TTreeNodeHandler ValueHandler(TEmpGroup group);

    std::array<bool, EmpGroupCount> FVisible{};
    std::array<QTreeWidgetItem*, EmpGroupCount> FGroups{};
    TTreeNode* FEmployed = nullptr;
};

class TEmponListFrm;
// A personnel command of the list window that a later library brings ("调职", "调职记录", ...); it
// runs for the window's current employee.
using TEmpListCommand = std::function<void(TEmponListFrm& window)>;

// "职员列表": the personnel archive's working window. Every tree click and search refills the
// list's conditions and runs the employee query again.
class TEmponListFrm : public TWinFrm
{
    Q_OBJECT

public:
    // The grid's stored layout.
    static constexpr int GridLayoutId = 13;
    // The colours of departed persons' rows.
    static const QColor LeavingColor;
    static const QColor DepartedColor;
    static const QColor SelectedDepartedColor;

    explicit TEmponListFrm(QWidget* owner = MainForm());

    // Shows the window, builds the tree and lists the employed persons.
    void StartUp();

    TEmployeeList& List() { return FList; }
    TEmpTreeView* Tree() const { return TreeView1; }
    TDBGrid* Grid() const { return DBGrid1; }

    // Takes over the conditions of an advanced search and lists what they find; true when it
    // found anybody.
    bool ApplyWhere(const TEmployeeWhere& where);
    // Shows or hides a value group in this window only.
    void ToggleGroup(TEmpGroup group);
    // The flags of settings 17 to 24 by group.
    static int GroupSetting(TEmpGroup group);
    // Until its command is set, a personnel action says that it is not finished; an empty command
    // removes it.
    static void SetCommand(const QString& caption, TEmpListCommand command);
    // Where the reminder nodes come from; none until it is set.
    static void SetReminders(TEmpReminders reminders);
    void SaveGroupFlags();

    void FindButtonClick();
    void UpdateActions();
    void OptionAction1Execute();

protected:
    bool event(QEvent* event) override;

private:
    QToolBar* BuildToolBar();
    QWidget* BuildSearchBar();
    void BuildActions();
    std::function<void()> Command(const QString& caption);
    QMenu* PersonnelMenu(QWidget* parent);
    void BuildGridMenu();
    void FitToScreen();
    void RunStatus(const RWhere& status);
    void RunGroup(TEmpGroup group, const QString& value);
    void RunQuery();
    void RefreshLabels();
    void StyleCell(int row, const TField& field, TCellStyle& style) const;

    TEmployeeList FList;
    TEmpTreeView* TreeView1;
    TDBGrid* DBGrid1;
    QLineEdit* edtKeyword1;
    QLabel* lblRecord1;
    std::array<QAction*, EmpGroupCount> FGroupActions{};

    QAction* NewAction1;
    QAction* OpenAction1;
    QAction* DeleteAction1;
    QAction* LoadAction1;
    QAction* PrintAction1;
    QAction* RefreshAction1;
    QAction* ExitAction1;
    QAction* PostmoveAction1;
    QAction* VocationAction1;
    QAction* RewardAction1;
    QAction* TestAction1;
    QAction* TrainAction1;
    QAction* JoutAction1;
    QAction* CountAction1;
    QAction* PostmoveFindAction1;
    QAction* VacationFindAction1;
    QAction* SortAction1;
    QAction* OptionAction1;
    QAction* AdvancedAction1;
};
