#pragma once

#include "AFrm.h"
#include "GongxuSet.h"
#include "JijianSet.h"
#include "jjDaily.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QLineEdit;
class TDBGrid;
class TEdit;

// Moves through the employees of the month grid by step (-1 or 1); true with the employee reached.
using TJjEmpStep = std::function<bool(int step, RJjEmp& employee)>;

// "计件工资录入": the piece work of one employee on one day. A step is taken by its code (Enter)
// or picked, the quantity added with Enter or "添加"; the day's entries are listed below.
class TgzJJEditFrm : public TaFrm
{
    Q_OBJECT

public:
    static constexpr int GridLayoutId = 44;

    TgzJJEditFrm(const RJjEmp& employee, const QDate& day, TJjEmpStep stepEmployee = {},
                 QWidget* owner = nullptr);

    TJijianSet& Entries() { return FEntries; }
    TDBGrid* Grid() const { return DBGrid1; }
    const RJjEmp& Employee() const { return FEmployee; }
    const RGongxu& Step() const { return FStep; }
    // True once an entry was added, changed or deleted.
    bool Changed() const { return FChanged; }

    void SetEmployee(const RJjEmp& employee);
    // Enter in the step code: the one step whose code contains it, else the picker over those
    // that do; a beep when none does.
    void TakeStepCode();
    void PickStep();
    void btnAdd1Click();
    void MoveEmployee(int step);
    void Button2Click();
    void Button9Click();

    // Runs the window modally; true when entries were changed.
    static bool Execute(const RJjEmp& employee, const QDate& day, const TJjEmpStep& stepEmployee,
                        QWidget* owner = nullptr);

private:
    QLayout* BuildEntryRow();
    QLayout* BuildButtons();
    void OpenEntries();
    void TakeStep(const RGongxu& step);
    void ClearStep();
    bool CheckEntry();

    RJjEmp FEmployee;
    QDate FDay;
    TJjEmpStep FStepEmployee;
    TJijianSet FEntries;
    TGongxuSet FSteps;
    bool FStepsOpen = false;
    RGongxu FStep;
    bool FChanged = false;

    TEdit* edtEmp1;
    QLineEdit* edtBizDate1;
    QLineEdit* edtGongXu1;
    QLineEdit* edtGongXuName1;
    QLineEdit* edtBizQty1;
    QCheckBox* cbNextIf1;
    TDBGrid* DBGrid1;
};
