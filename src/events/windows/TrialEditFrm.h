/*
 * Probation editor: new records start with zero trial wage and the employee's stored confirmation
 * date, and saving needs a chosen employee.
 */
#pragma once

#include "EventEditFrm.h"

// "试用": the editor of one employee's probation.
class TTrialEditFrm : public TEventEditFrm
{
    Q_OBJECT

public:
    explicit TTrialEditFrm(QWidget* owner = MainForm());
    TTrialEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner);

protected:
    void PrepareNew(const REmployee& employee, REvent& event) const override;
    bool Validate(REvent& event) override;
};
