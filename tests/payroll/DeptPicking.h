#pragma once

#include "DeptPickFrm.h"
#include "WidgetPrompter.h"

// Answers the department picker the window opens next: the department of the code, or none when
// the code is empty.
inline void PickDepartmentWith(const QString& code)
{
    SetModalHook([code](QDialog& dialog) {
        auto& picker = static_cast<TDeptPickFrm&>(dialog);
        if (code.isEmpty()) {
            picker.PickNone();
        } else {
            picker.SelectCode(code);
            picker.PickSelected();
        }
        return picker.result();
    });
}
