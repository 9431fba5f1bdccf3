#pragma once

#include "EventKind.h"

// Assessments (table tests): category, period, date, mark, grade, evaluation, assessor and note.
class TTestKind : public TEventKind
{
public:
    static constexpr int SaveRightCode = 41;
    static constexpr int DeleteRightCode = 40;
    static constexpr int AssessorList = 9;

    TTestKind();
};
