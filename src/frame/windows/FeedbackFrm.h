#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"

class QCheckBox;
class QPlainTextEdit;
struct RFeedback;

// "用户反馈表": the user's comments with his contact data, posted to the feedback address.
class TFeedbackFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TFeedbackFrm(QWidget* owner = nullptr);

    RFeedback Feedback() const;
    // Posts the form and tells how it went; the form closes either way.
    void accept() override;

private:
    TFormBinder FBinder;
    QPlainTextEdit* MmNote1;
    QCheckBox* cbShowOnExit1;
};

// Shows the form modally.
void ShowFeedbackForm(QWidget* owner = nullptr);
