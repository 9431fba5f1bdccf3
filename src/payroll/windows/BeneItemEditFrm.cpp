/*
 * Provides the welfare item editor dialog and wires it into the item list, the list window and the
 * lookup picker. NewBeneItemList makes a list whose OnEdit opens the editor and hands the edited
 * item back to the list's Apply. Storing therefore happens in the list, while the dialog only
 * collects the name and note. ShowBeneItemList and the picker registered for welfare item boxes
 * both start from that list.
 */
#include "BeneItemEditFrm.h"

#include "Edit.h"
#include "InfoListFrm.h"
#include "Operator.h"
#include "PickerFrm.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ItemRight = 55;
constexpr int ItemListLayoutId = 49;
constexpr int ItemPickerLayoutId = 52;

} // namespace

TBeneItemEditFrm::TBeneItemEditFrm(const RBeneItem& item, TBeneItemApply apply, QWidget* owner)
    : TADlgFrm(owner), FItem(item), FApply(std::move(apply))
{
    setObjectName(QStringLiteral("BeneItemEditFrm"));
    setWindowTitle(QStringLiteral("福利费"));
    HelpBtn1()->hide();
    edtName1 = new QLineEdit(item.Name, ClientArea());
    edtName1->setObjectName(QStringLiteral("edtName1"));
    edtName1->setMaxLength(30);
    edtNote1 = new QLineEdit(item.Note, ClientArea());
    edtNote1->setObjectName(QStringLiteral("edtNote1"));
    edtNote1->setMaxLength(50);
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("名称 *"), edtName1);
    form->addRow(QStringLiteral("备注"), edtNote1);
    edtName1->setMinimumWidth(240);
}

void TBeneItemEditFrm::accept()
{
    // A name of only spaces counts as empty, and the dialog stays open with the focus on the name.
    if (edtName1->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("名称不能为空"));
        edtName1->setFocus();
        return;
    }
    // Starting from the item passed in keeps its Id and any other fields the dialog does not show.
    // Only the name is trimmed; the note is taken as typed.
    RBeneItem item = FItem;
    item.Name = edtName1->text().trimmed();
    item.Note = edtNote1->text();
    // When apply fails, the dialog stays open with the values entered.
    if (FApply(item))
        TADlgFrm::accept();
}

bool TBeneItemEditFrm::Execute(const RBeneItem& item, const TBeneItemApply& apply, QWidget* owner)
{
    if (!CurrentOperator().RequireRight(ItemRight, false))
        return false;
    TBeneItemEditFrm editor(item, apply, owner);
    return ExecModal(editor) == QDialog::Accepted;
}

std::unique_ptr<TBeneItemList> NewBeneItemList(QWidget* owner)
{
    auto list = std::make_unique<TBeneItemList>();
    TBeneItemList* items = list.get();
    // The lambda keeps a raw pointer to the list that owns it, so the pointer is used only while
    // that list exists.
    items->OnEdit = [items, owner](const RBeneItem& item) {
        return TBeneItemEditFrm::Execute(
            item, [items](RBeneItem& edited) { return items->Apply(edited); }, owner);
    };
    return list;
}

TInfoListFrm* ShowBeneItemList(QWidget* owner)
{
    std::unique_ptr<TBeneItemList> list = NewBeneItemList(owner);
    list->OpenAll();
    // The dataset reference is taken before the list moves into the window, since list is empty
    // after the move.
    TDataSet& rows = list->DataSet();
    auto* window =
        new TInfoListFrm(std::move(list), rows, QStringLiteral("福利项目"), ItemListLayoutId, owner);
    window->show();
    return window;
}

void RegisterBeneItemPicker()
{
    TEdit::SetPicker(TLookupKind::BeneItem, [](QWidget* parent, TLookupValue& value) {
        std::unique_ptr<TBeneItemList> items = NewBeneItemList(parent);
        items->OpenAll();
        // An existing key puts the cursor on that item, so the picker opens on it.
        if (!value.IsEmpty())
            items->DataSet().Locate(QStringLiteral("Id"), value.Key);
        // value is captured by reference. That holds because the modal picker finishes before this
        // lambda returns. The value is reset first, so no earlier field survives beside the new
        // key and name.
        items->OnPick = [&value](const RBeneItem& item) {
            value = TLookupValue();
            value.Key = item.Id;
            value.Name = item.Name;
            return true;
        };
        TViewListPicker picker(*items, items->DataSet());
        return TPickerFrm::Execute(picker, ItemPickerLayoutId, parent) == QDialog::Accepted;
    });
}
