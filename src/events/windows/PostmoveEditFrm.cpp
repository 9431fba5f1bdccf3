/*
 * Implements the job transfer editor. The default constructor supplies a new transfer kind.
 * PrepareNew first applies the base defaults, then copies the department id, department name and
 * duty from StoredEmployee's result into the new event's department and duty fields.
 */
#include "PostmoveEditFrm.h"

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
    const REmployee current = StoredEmployee(employee);
    event.SetValue(QStringLiteral("DeptId1"), current.DutyDeptId);
    event.SetValue(QStringLiteral("DeptName1"), current.DutyDeptName);
    event.SetValue(QStringLiteral("Duty1"), current.DutyName);
}
