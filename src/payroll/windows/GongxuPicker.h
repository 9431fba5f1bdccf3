#pragma once

#include "GongxuSet.h"
#include "PickerFrm.h"

#include <functional>

// Takes the chosen step; true when it is accepted, which closes the picker.
using TGongxuPick = std::function<bool(const RGongxu&)>;

// Every process step with its product, for the generic picker: "新添" adds a product with its
// steps, "修改" and "删除" open the product of the current step, where its steps are changed.
class TGongxuPicker : public TPickerList
{
public:
    static constexpr int GridLayoutId = 46;

    TGongxuPicker(TGongxuPick onPick, QWidget* owner);

    TGongxuSet& Steps() { return FSteps; }

    TDataSet& PickerDataSet() override { return FSteps.DataSet(); }
    bool PickerAdd() override;
    bool PickerEdit() override;
    bool PickerDelete() override { return PickerEdit(); }
    bool PickerPick() override;

private:
    void Reopen(int stepId);

    TGongxuPick FOnPick;
    QWidget* FOwner;
    TGongxuSet FSteps;
};

// The picker in code form: the steps whose code contains the code typed, searched by code.
bool PickGongxuByCode(const QString& code, const TGongxuPick& onPick, QWidget* owner = nullptr);
// The picker in product form: every step, searched by product name.
bool PickGongxu(const TGongxuPick& onPick, QWidget* owner = nullptr);

// Makes the product and step boxes open their pickers.
void RegisterPieceWorkPickers();
