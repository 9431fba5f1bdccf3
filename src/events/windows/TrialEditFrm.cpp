#include "TrialEditFrm.h"

#include "TrialKind.h"
#include "qxLib.h"

TTrialEditFrm::TTrialEditFrm(QWidget* owner) : TTrialEditFrm(std::make_shared<TTrialKind>(), owner) {}

TTrialEditFrm::TTrialEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TEventEditFrm(std::move(kind), owner)
{
    setObjectName(QStringLiteral("TrialEditFrm"));
    // Probation has no report of one record.
    Action("PrintAction1")->setEnabled(false);
}

void TTrialEditFrm::PrepareNew(const REmployee& employee, REvent& event) const
{
    TEventEditFrm::PrepareNew(employee, event);
    event.SetValue(QStringLiteral("TryWage"), 0.0);
    // The employee's confirmation date is kept in the same row: a new probation starts with it.
    event.SetValue(QStringLiteral("TestDate"), StoredEmployee(employee).TestDate);
}

bool TTrialEditFrm::Validate(REvent& event)
{
    if (event.EmpId > 0)
        return true;
    ShowInfo(QStringLiteral("试用职工必须选择"));
    return false;
}
