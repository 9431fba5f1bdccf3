#pragma once

#include "EventEditFrm.h"

// "考核": the editor of one assessment. A new one is dated today with a mark of 0.
class TTestEditFrm : public TEventEditFrm
{
    Q_OBJECT

public:
    explicit TTestEditFrm(QWidget* owner = MainForm());
    TTestEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner);

protected:
    void PrepareNew(const REmployee& employee, REvent& event) const override;
};
