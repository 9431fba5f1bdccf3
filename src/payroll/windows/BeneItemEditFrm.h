#pragma once

#include "ADlgFrm.h"
#include "BeneItemList.h"

#include <functional>
#include <memory>

class QLineEdit;
class TInfoListFrm;

using TBeneItemApply = std::function<bool(RBeneItem&)>;

// "福利费": the welfare item editor.
class TBeneItemEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TBeneItemEditFrm(const RBeneItem& item, TBeneItemApply apply, QWidget* owner = nullptr);

    // The name is required; the item goes to apply, and the dialog closes when it was stored.
    void accept() override;

    // Right 55 first; true when the item was stored.
    static bool Execute(const RBeneItem& item, const TBeneItemApply& apply, QWidget* owner = nullptr);

private:
    RBeneItem FItem;
    TBeneItemApply FApply;
    QLineEdit* edtName1;
    QLineEdit* edtNote1;
};

// The welfare items, edited in TBeneItemEditFrm.
std::unique_ptr<TBeneItemList> NewBeneItemList(QWidget* owner);
// "福利项目": the generic list window over every item, modeless.
TInfoListFrm* ShowBeneItemList(QWidget* owner);
// Makes the welfare item boxes open the picker over every item.
void RegisterBeneItemPicker();
