#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"
#include "GongxuEditSet.h"

#include <functional>

class TEditGrid;

using TFactureSave = std::function<bool(RFacture&)>;

// "工序工价": a product with its steps and their prices. "确定" hands the product to the save
// callback and closes only when it was saved.
class TFactureEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    static constexpr int GridLayoutId = 43;

    TFactureEditFrm(const RFacture& product, TFactureSave onSave, QWidget* owner = nullptr);

    TGongxuEditSet& Steps() { return FSteps; }
    TEditGrid* Grid() const { return DBGrid1; }

    void AddStep();
    void DeleteStep();
    // Asks for a text file and appends one step per line, the line as its name.
    void ImportSteps();
    void accept() override;

    static bool Execute(const RFacture& product, const TFactureSave& onSave, QWidget* owner = nullptr);

private:
    // Name required for the product and for each step; the focus goes to the first missing one.
    bool CheckProduct(const RFacture& product);
    void FocusStepName(int row);

    RFacture FProduct;
    TFactureSave FOnSave;
    TGongxuEditSet FSteps;
    // Edit1 (name), Edit2 (part number) and Edit9 (notes).
    TFormBinder FBinder;
    TEditGrid* DBGrid1;
};
