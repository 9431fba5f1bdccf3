#pragma once

#include "EventKind.h"

// Rewards and punishments (table rewards). The approving department is stored by its full name.
class TRewardKind : public TEventKind
{
public:
    static constexpr int EditRight = 16;
    static constexpr int DeleteRightCode = 17;
    static constexpr int ApproverList = 9;
    static constexpr int CategoryList = 11;

    TRewardKind();

    // The names of the department's ancestors from the top down and its own, run together; empty
    // for a department that is not there.
    static QString DepartmentFullName(const QVariant& deptId);
};
