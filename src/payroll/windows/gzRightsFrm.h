#pragma once

#include "ADlgFrm.h"
#include "gz_operatordeptSet.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// "工资表权限": whose wage sheets each operator may see. Choosing an operator only shows his
// setting; what the radio buttons and the department list change is stored by "确定".
class TgzRightsFrm : public TADlgFrm
{
    Q_OBJECT

public:
    static constexpr int EditRight = 52;

    explicit TgzRightsFrm(QWidget* owner = nullptr);

    const Rgz_operatorights& Rights() const { return FRights; }
    const Rgz_operatordepts& Depts() const { return FDepts; }
    QString CurrentLoginId() const;
    void AddDepartment(int deptId, const QString& name);
    void RemoveSelectedDepartment();
    // "确定": stores both lists; the window stays open when that fails.
    void accept() override;

    // Opens the window modally; its opener checks right 52 first.
    static void Execute(QWidget* owner = nullptr);

private:
    // The stored setting of the operator, or null while he has none.
    Rgz_operatoright* RightOf(const QString& loginId);
    void ShowCurrent();
    void StoreChoice();

    Rgz_operatorights FRights;
    Rgz_operatordepts FDepts;
    QTreeWidget* TreeView1;
    QLabel* Label1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QListWidget* ListView1;
    QPushButton* Button3;
    QPushButton* Button4;
};
