#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"
#include "TrainOrganSet.h"

#include <functional>

// Stores an organisation; true when the row was written.
using TTrainOrganSave = std::function<bool(RTrainOrgan&)>;

// "培训机构": the modal editor of one training organisation.
class TTrainOrganEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TTrainOrganEditFrm(const RTrainOrgan& organ, TTrainOrganSave onSave, QWidget* owner = nullptr);

    const RTrainOrgan& Organ() const { return FOrgan; }
    // "机构名称必须填写", else the handler; closes when it saved.
    void accept() override;

    // Right 33, then the editor runs modally on organ; true when it was saved.
    static bool Execute(RTrainOrgan& organ, const TTrainOrganSave& onSave, QWidget* owner = nullptr);

private:
    TFormBinder FBinder;
    RTrainOrgan FOrgan;
    TTrainOrganSave FOnSave;
};
