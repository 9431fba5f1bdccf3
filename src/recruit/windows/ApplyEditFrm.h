#pragma once

#include "EventEditFrm.h"

// "面试": the editor of one interview. A new interview for a person who has one already replaces
// it, so saving it asks first. There is nothing to print.
class TApplyEditFrm : public TEventEditFrm
{
    Q_OBJECT

public:
    explicit TApplyEditFrm(QWidget* owner = MainForm());
    TApplyEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner);

protected:
    bool Validate(REvent& event) override;
};
