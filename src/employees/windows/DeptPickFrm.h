#pragma once

#include "AFrm.h"
#include "DepartmentSet.h"
#include "FormBinder.h"

#include <functional>

class QAction;
class QPushButton;
class QStackedWidget;
class QTreeWidgetItem;
class TTreeNode;
class TTreeView2;

// The picker's answer to a choice: a non-zero result closes the window with that result.
using TDeptPickCallback = std::function<int(const RDepartment&)>;

// "部门机构": the department tree with its maintenance, and the department picker.
class TDeptPickFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TDeptPickFrm(TDeptPickCallback callback = {}, QWidget* owner = nullptr);

    // Selects the first node whose code is code; nothing when none has it.
    void SelectCode(const QString& code);
    RDepartment Selected() const;

    void AddChild();
    void AddSibling();
    void EditSelected();
    void DeleteSelected();
    void PickSelected();
    void PickNone();

private:
    QWidget* BuildViewPanel();
    QWidget* BuildEditPanel();
    void BuildTree();
    TTreeNode* AddNode(const RDepartment& department);
    void SelectionChanged();
    void ShowDetail(const RDepartment& department);
    void OpenEditPanel(const RDepartment& department, bool isNew);
    void SaveEditPanel();
    bool SaveNew(RDepartment& department);
    bool SaveExisting(const RDepartment& department);
    void RefreshPathsBelow(QTreeWidgetItem* parent);
    void Choose(const RDepartment& department);

    TDeptPickCallback FCallback;
    QStackedWidget* FPanels;
    TTreeView2* TreeView1;
    QAction* FAddChild;
    QAction* FAddSibling;
    QAction* FEdit;
    QAction* FDelete;
    TFormBinder FDetail;
    TFormBinder FEditor;
    RDepartment FEditing;
    bool FEditingNew = false;
};

// Opens the window modally at the department with the given code. Without a callback it only
// maintains departments. Returns the window's result.
int PickDepartment(const QString& code, TDeptPickCallback callback = {}, QWidget* owner = nullptr);
// Installs the department picker of the lookup edit boxes.
void RegisterDepartmentPicker();
