#pragma once

#include "ADlgFrm.h"
#include "Employee.h"
#include "FormBinder.h"

#include <functional>

class QComboBox;
class QLineEdit;
class TEdit;

// Stores a hiring record; true when the row was written.
using TEmpjoinSave = std::function<bool(const REmpjoin&)>;

// "入职": the hiring block of one employee's hiring record. The fields the window does not show
// travel back to the save unchanged.
class TEmpjoinEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TEmpjoinEditFrm(QWidget* owner = nullptr);

    void SetEmpjoin(const REmpjoin& empjoin);
    const REmpjoin& Empjoin() const { return FEmpjoin; }
    void SetOnSave(TEmpjoinSave onSave) { FOnSave = std::move(onSave); }

    // Checks the required fields, saves through the callback and closes on success.
    void accept() override;

    // Runs the window modally on empjoin; without a callback it saves with SaveJoinInfo. True when
    // the record was saved.
    static bool Execute(const REmpjoin& empjoin, TEmpjoinSave onSave = {}, QWidget* owner = nullptr);
    // The profile's entry: checks right 9, loads the employee's hiring record (an employee without
    // one gets empty fields) and runs the window.
    static bool ExecuteFor(int empId, TEmpjoinSave onSave = {}, QWidget* owner = nullptr);

private:
    void CopyFieldsToRecord();
    bool CheckRequired();

    TFormBinder FBinder;
    TEdit* edtJoinDept1;
    QLineEdit* edtName1;
    QComboBox* cbxEmployType1;
    QComboBox* cbxJoinDuty1;
    REmpjoin FEmpjoin;
    TEmpjoinSave FOnSave;
};
