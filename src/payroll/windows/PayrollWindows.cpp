/*
 * Installs the payroll pickers and lets the employee profile window open an employee's wage
 * records.
 */
#include "PayrollWindows.h"

#include "BeneItemEditFrm.h"
#include "EmponEditFrm.h"
#include "GongxuPicker.h"
#include "gzAccountableEmpFrm.h"

void RegisterPayrollWindows()
{
    RegisterBeneItemPicker();
    RegisterPieceWorkPickers();
    TEmponEditFrm::SetWageDetailsOpener(
        [](QWidget* owner, int empId) { TgzAccountableEmpFrm::Open(empId, owner); });
}
