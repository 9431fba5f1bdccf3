#pragma once

#include "EventKind.h"

// Training records (table Trains): an employee took a course. The course's organisation, dates,
// hours and cost are shown through the join, never copied.
class TTrainKind : public TEventKind
{
public:
    static constexpr int SaveRightCode = 32;
    static constexpr int DeleteRightCode = 31;

    TTrainKind();

protected:
    // A record whose course is gone would never list again: refused.
    QVariant PrepareWrite(const REvent& event) const override;
};
