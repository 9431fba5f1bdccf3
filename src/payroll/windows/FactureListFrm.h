#pragma once

#include "ADlgFrm.h"
#include "FactureSet.h"

#include <functional>

class QLineEdit;
class TDBGrid;

using TFacturePick = std::function<bool(const RFacture&)>;

// "产品": every product, searched as typed; products are added and changed here. "确定" hands the
// current product to the caller, when one was given, and closes when the caller takes it.
class TFactureListFrm : public TADlgFrm
{
    Q_OBJECT

public:
    static constexpr int GridLayoutId = 42;

    explicit TFactureListFrm(TFacturePick onPick = {}, QWidget* owner = nullptr);

    TFactureSet& Products() { return FProducts; }
    TDBGrid* Grid() const { return DBGrid1; }

    void AddProduct();
    void EditProduct();
    void accept() override;

    // Shows the list; true when a product was picked.
    static bool Execute(const TFacturePick& onPick, QWidget* owner = nullptr);

private:
    TFactureSet FProducts;
    TFacturePick FOnPick;
    QLineEdit* edtSearch1;
    TDBGrid* DBGrid1;
};
