#pragma once

#include "Employee.h"
#include "EmployeeWhere.h"
#include "QxClientDataSet.h"
#include "RecordSet.h"
#include "gzAccountSet.h"

#include <QHash>

// Which wage account each employee is paid under (table gz_accountemp), listed with the employee
// data payroll needs; also the list behind the wage-side employee windows.
class TgzAccountempSet : public TQuerySet
{
public:
    // Account selectors of OpenMembers.
    static constexpr int WithoutAccount = 0;
    static constexpr int Everyone = -1;

    TgzAccountempSet();

    TEmployeeWhere& Where() { return FWhere; }
    // The accounts the account column chooses from, as OpenMembers last read them.
    TgzAccountSet& Accounts() { return FAccounts; }

    // Gives every hired employee without a membership row one (without account), then lists the
    // employees who have not left by the conditions of Where: the members of the account for a
    // positive selector, those without account for 0, everyone for a negative one. The record
    // count, -1 after a statement error was shown.
    int OpenMembers(int account);
    // The statement OpenMembers opens.
    QString MembersStatement(int account);

    // Puts the account (0 for none) into the current row, which must be listed.
    void SetAccountOfCurrent(int accountId);
    // Rows whose account differs from the one stored when they were read.
    int ChangedCount() const;
    // Writes the account of every changed row, and only of those, in one transaction, so that
    // another workstation's changes to other employees stay. Statement errors reach the caller
    // and then nothing is kept.
    bool SaveMembers();

    // The current row's employee as the archive holds him.
    REmployee GetEmployee() const;
    // The employee of the row before or after the given one (the same one at either end, or the
    // current row when he is not listed); false on an empty list.
    bool PriorEmployee(int empId, REmployee& employee);
    bool NextEmployee(int empId, REmployee& employee);

    // The employee and employment data the payroll editor shows, with the wage account, in one
    // transaction; a new employee receives his key. A failure is shown and false returned.
    static bool SavePayEmployee(REmployee& employee);
    // SavePayEmployee, then the employee's row shows what was saved (appended when missing).
    bool ApplyEmployee(REmployee& employee);
    // The delete cascade of the archive (right 10), then the row goes.
    bool DropEmployee(int empId);
    // Whether the employee has a membership row, and its account (null for none).
    static bool AccountOf(int empId, QVariant& accountId);

    TCalcProgressEvent OnProgress;

    TField* AccountIdFld;
    TField* AccountNameFld;
    TField* EmpIdFld;
    TField* EmpCodeFld;
    TField* EmpNameFld;
    TField* DutyDeptIdFld;
    TField* DutyDeptNameFld;
    TField* DutyNameFld;
    TField* SexFld;
    TField* DiplomaFld;
    TField* JobTitleFld;
    TField* TelFld;
    TField* BankIdFld;
    TField* EmployTypeFld;
    TField* JoindateFld;
    TField* GangchiFld;
    TField* GangchiBZFld;
    TField* JinengFld;
    TField* JinengBZFld;

    // Re-reads the captions of the customisable fields.
    void ApplyLabels();

private:
    QString ConditionText(int account);
    bool LocateEmployee(int empId);
    bool MoveFrom(int empId, int distance, REmployee& employee);
    void RememberStoredAccounts();
    QString AccountName(const QVariant& accountId) const;

    TEmployeeWhere FWhere;
    TgzAccountSet FAccounts;
    // The account of each listed employee as stored (null for none).
    QHash<int, QVariant> FStored;
};
