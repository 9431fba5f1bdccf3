/*
 * Implements the reward editor. Its Validate rewrites the approving department's name from the
 * department key before every save, and it always returns true, so it never blocks a save.
 */
#include "RewardEditFrm.h"

#include "RewardKind.h"

namespace {
const QString DeptKey = QStringLiteral("SanctionDeptId");
const QString DeptName = QStringLiteral("SanctionDept");
} // namespace

TRewardEditFrm::TRewardEditFrm(QWidget* owner) : TRewardEditFrm(std::make_shared<TRewardKind>(), owner) {}

TRewardEditFrm::TRewardEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TEventEditFrm(std::move(kind), owner)
{
    setObjectName(QStringLiteral("RewardEditFrm"));
}

bool TRewardEditFrm::Validate(REvent& event)
{
    const QVariant key = event.Value(DeptKey);
    // A null key, as when no department was picked in this edit, keeps the name that the current
    // record already stores.
    if (key.isNull())
        event.SetValue(DeptName, Current().Text(DeptName));
    else
        event.SetValue(DeptName, TRewardKind::DepartmentFullName(key));
    return true;
}
