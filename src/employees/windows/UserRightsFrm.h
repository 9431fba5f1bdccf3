/*
 * Declares the dialog that edits which departments' employee files each login may see, with edits
 * held in FRights until accept saves them, plus the function that opens it after a right check.
 */
#pragma once

#include "ADlgFrm.h"
#include "OperatorRight.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// "高级权限": which departments' employee files each operator may see.
class TUserRightsFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TUserRightsFrm(QWidget* owner = nullptr);

    // The records as edited so far, in tree order, including changes not yet saved.
    const ROperatorRights& Rights() const { return FRights; }
    void AddDepartment(const RShortDept& department);
    void RemoveSelectedDepartment();
    void accept() override;

private:
    ROperatorRight* Current();
    void ShowCurrent();
    void StoreChoice();

    // One record per tree row in the same order; Current indexes it by the tree's current row.
    ROperatorRights FRights;
    QTreeWidget* TreeView1;
    QLabel* lblOperator1;
    QRadioButton* rbAllDepts1;
    QRadioButton* rbSomeDepts1;
    QListWidget* lstDepts1;
    QPushButton* btnAdd1;
    QPushButton* btnDelete1;
};

// Opens the window after the right check.
void EditUserRights(QWidget* owner = nullptr);
