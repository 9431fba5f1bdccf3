#include "PostmoveEditFrm.h"

#include "EmployeeSet.h"
#include "PostmoveKind.h"

TPostmoveEditFrm::TPostmoveEditFrm(QWidget* owner)
    : TPostmoveEditFrm(std::make_shared<TPostmoveKind>(), owner)
{
}

TPostmoveEditFrm::TPostmoveEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TEventEditFrm(std::move(kind), owner)
{
    setObjectName(QStringLiteral("PostmoveEditFrm"));
}

void TPostmoveEditFrm::PrepareNew(const REmployee& employee, REvent& event) const
{
    TEventEditFrm::PrepareNew(employee, event);
    // The row the employee was picked from may be older than his last transfer.
    REmployee current = employee;
    TEmployeeSet::LoadEmployee(employee.Id, current);
    event.SetValue(QStringLiteral("DeptId1"), current.DutyDeptId);
    event.SetValue(QStringLiteral("DeptName1"), current.DutyDeptName);
    event.SetValue(QStringLiteral("Duty1"), current.DutyName);
}
