#pragma once

#include "Employee.h"
#include "FormBinder.h"
#include "WinFrm.h"

#include <functional>

class QAction;
class QPlainTextEdit;
class TEdit;
class TgzAccountCombo;
class TgzAccountempSet;

// What the payroll employee editor saves through and moves with: its list's operations, so that
// the list's row follows every change.
struct TgzEmpEditCallbacks
{
    std::function<bool(REmployee&)> Post;
    std::function<bool(int empId, REmployee&)> Prior;
    std::function<bool(int empId, REmployee&)> Next;
    std::function<bool(int empId)> Drop;

    static TgzEmpEditCallbacks Of(TgzAccountempSet& list);
};

// The employee data payroll needs (code, name, department, duty, form of employment, pay grades,
// salary account) with the employee's wage account, saved together in one transaction.
class TgzEmpEditFrm : public TWinFrm
{
    Q_OBJECT

public:
    static constexpr int EditRight = 9;
    static constexpr int ReportGroup = 17;

    explicit TgzEmpEditFrm(TgzEmpEditCallbacks callbacks, QWidget* owner = MainForm());

    const REmployee& Employee() const { return FEmployee; }
    // Whether a field changed since the employee was shown.
    bool Modified() const { return FModified; }

    void ShowEmployee(const REmployee& employee);
    void NewEmployee();
    // Right 9, the required fields, then the save; true when saved (the employee is then shown).
    bool SaveEmployee();
    void CancelEdit();
    void PriorEmployee();
    void NextEmployee();
    void RefreshEmployee();
    void DeleteEmployee();
    void PrintEmployee();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildFields();
    QWidget* BuildPages();
    void Fill(const REmployee& employee);
    // The shown record with the typed values; false after a standard that is no number was named.
    bool ReadEmployee(REmployee& employee) const;
    bool CheckRequired(const REmployee& employee) const;
    void SetModified(bool modified);
    void WatchChanges(QWidget* root);

    TgzEmpEditCallbacks FCallbacks;
    REmployee FEmployee;
    bool FModified = false;
    bool FFilling = false;
    bool FDiscarding = false;

    TFormBinder FFields;
    TFormBinder FOther;
    TEdit* edtDeptName1;
    TgzAccountCombo* cmbAccount1;
    QPlainTextEdit* edtBiography1;
    QPlainTextEdit* edtOtherNote1;
    QList<QAction*> FBrowseActions;
    QAction* SaveAction1;
    QAction* CancelAction1;
    QAction* DeleteAction1;
};
