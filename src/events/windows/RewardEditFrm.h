#pragma once

#include "EventEditFrm.h"

// "奖惩": the editor of one reward or punishment. A department picked as the approving one is
// stored by its full name; one not picked again keeps the name stored.
class TRewardEditFrm : public TEventEditFrm
{
    Q_OBJECT

public:
    explicit TRewardEditFrm(QWidget* owner = MainForm());
    TRewardEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner);

protected:
    bool Validate(REvent& event) override;
};
