/*
 * Connects the process-step list to the generic picker window, and installs the step and product
 * pickers for lookup boxes. TGongxuPicker keeps a step set opened by code. Its add and edit
 * commands go through the product edit window, and after a save the set is reopened with the
 * cursor put back on a step. RunPicker builds the picker window around a TGongxuPicker, presets
 * its search field and value, and runs it modally. PickGongxu and PickGongxuByCode differ only in
 * that preset. RegisterPieceWorkPickers copies the chosen step or product into the lookup value.
 */
#include "GongxuPicker.h"

#include "Edit.h"
#include "FactureEditFrm.h"
#include "FactureListFrm.h"
#include "WidgetPrompter.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

bool RunPicker(TGongxuPicker& picker, const QString& searchField, const QString& value, QWidget* owner)
{
    TPickerFrm window(picker, TGongxuPicker::GridLayoutId, owner);
    auto* field = window.findChild<QComboBox*>(QStringLiteral("cbxField1"));
    // findData gives -1 for a field the combo lacks, so std::max falls back to the first search
    // field instead of leaving no field chosen.
    field->setCurrentIndex(std::max(0, field->findData(searchField)));
    window.findChild<QLineEdit*>(QStringLiteral("edtValue1"))->setText(value);
    return ExecModal(window) == QDialog::Accepted;
}

TLookupValue StepValue(const RGongxu& step)
{
    TLookupValue value;
    value.Key = step.Id;
    value.Name = step.Name;
    value.Code = step.Code;
    value.Fields = {{QStringLiteral("Price"), step.Price}};
    return value;
}

QString ProductText(const RFacture& product)
{
    // trimmed() drops the separating space when the part number is empty, so a name "A" with no
    // part number gives "A" and not "A ".
    return QStringLiteral("%1 %2").arg(product.ProductName, product.PartNo).trimmed();
}

} // namespace

TGongxuPicker::TGongxuPicker(TGongxuPick onPick, QWidget* owner) : FOnPick(std::move(onPick)), FOwner(owner)
{
    FSteps.OpenByCode();
}

void TGongxuPicker::Reopen(int stepId)
{
    FSteps.OpenByCode();
    // The cursor returns to the step the user worked on, because reopening alone would leave it at
    // the first row.
    FSteps.DataSet().Locate(QStringLiteral("gxId"), stepId);
}

bool TGongxuPicker::PickerAdd()
{
    int firstStep = 0;
    const auto save = [&firstStep](RFacture& product) {
        if (!TFactureSet::SaveProduct(product))
            return false;
        // Runs inside the save callback, where the saved product still holds its steps, so the
        // list can land on the first of them afterwards; a product without steps gives 0.
        firstStep = product.Gongxus.isEmpty() ? 0 : product.Gongxus.first().Id;
        return true;
    };
    const bool saved = TFactureEditFrm::Execute(RFacture(), save, FOwner);
    if (saved)
        Reopen(firstStep);
    return saved;
}

bool TGongxuPicker::PickerEdit()
{
    if (FSteps.DataSet().IsEmpty())
        return false;
    // The step id is read before the edit, because Reopen rebuilds the set and the current row
    // would otherwise be lost.
    const int stepId = FSteps.gxIdFld->AsInteger();
    RFacture product;
    if (!TFactureSet::LoadProduct(FSteps.FaIdFld->AsInteger(), product)) {
        ShowInfo(QStringLiteral("该工序的产品已被删除."));
        return false;
    }
    const bool saved = TFactureEditFrm::Execute(
        product, [](RFacture& edited) { return TFactureSet::SaveProduct(edited); }, FOwner);
    if (saved)
        Reopen(stepId);
    return saved;
}

bool TGongxuPicker::PickerPick()
{
    // Without a callback nothing is taken and the picker stays open.
    return FOnPick && FOnPick(FSteps.AsData());
}

bool PickGongxuByCode(const QString& code, const TGongxuPick& onPick, QWidget* owner)
{
    TGongxuPicker picker(onPick, owner);
    return RunPicker(picker, QStringLiteral("gxCode"), code, owner);
}

bool PickGongxu(const TGongxuPick& onPick, QWidget* owner)
{
    TGongxuPicker picker(onPick, owner);
    return RunPicker(picker, QStringLiteral("ProductName"), QString(), owner);
}

void RegisterPieceWorkPickers()
{
    TEdit::SetPicker(TLookupKind::Gongxu, [](QWidget* parent, TLookupValue& value) {
        return PickGongxu(
            [&value](const RGongxu& step) {
                value = StepValue(step);
                return true;
            },
            parent);
    });
    TEdit::SetPicker(TLookupKind::Facture, [](QWidget* parent, TLookupValue& value) {
        return TFactureListFrm::Execute(
            [&value](const RFacture& product) {
                // The value is reset first so that Code and Fields left over from an earlier step
                // pick do not stay on a product.
                value = TLookupValue();
                value.Key = product.Id;
                value.Name = ProductText(product);
                return true;
            },
            parent);
    });
}
