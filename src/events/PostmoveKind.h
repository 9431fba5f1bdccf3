#pragma once

#include "EventKind.h"

// Job transfers (table postmove). Saving one also moves the employee: his current department,
// duty and duty date in empjoin follow his latest transfer, by date and then by key.
class TPostmoveKind : public TEventKind
{
public:
    static constexpr int EditRight = 13;
    static constexpr int DeleteRightCode = 14;
    static constexpr int DutyList = 2;
    static constexpr int ApproverList = 9;
    static constexpr int ReasonList = 10;

    TPostmoveKind();

protected:
    QVariant PrepareWrite(const REvent& event) const override;
    bool CompleteWrite(const REvent& event, const QVariant& prepared) const override;
};
