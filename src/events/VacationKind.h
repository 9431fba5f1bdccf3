#pragma once

#include "EventKind.h"

// Leave (table vacation). The leave days count both the first and the last day, as the people
// taking the leave count them.
class TVacationKind : public TEventKind
{
public:
    static constexpr int EditRight = 25;
    static constexpr int DeleteRightCode = 26;
    static constexpr int ApproverList = 9;
    static constexpr int TypeList = 15;

    TVacationKind();

    void CalculateFields(TDataSet& rows) const override;
};
