#pragma once

#include "EventEditFrm.h"

// "培训": the editor of one training record. The course is picked with "..."; its organisation,
// dates, hours and cost show beside it and are never edited here.
class TTrainEditFrm : public TEventEditFrm
{
    Q_OBJECT

public:
    explicit TTrainEditFrm(QWidget* owner = MainForm());
    TTrainEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner);

protected:
    // The employee's department of the moment, no course, a mark of 0, today.
    void PrepareNew(const REmployee& employee, REvent& event) const override;
    // The saved record shows its course as stored now.
    bool Validate(REvent& event) override;

private:
    void ShowCourse();
};
