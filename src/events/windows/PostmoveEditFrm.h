#pragma once

#include "EventEditFrm.h"

// "调职": the editor of one job transfer. A new transfer starts from the employee's current
// department and duty as the values before it.
class TPostmoveEditFrm : public TEventEditFrm
{
    Q_OBJECT

public:
    explicit TPostmoveEditFrm(QWidget* owner = MainForm());
    TPostmoveEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner);

protected:
    void PrepareNew(const REmployee& employee, REvent& event) const override;
};
