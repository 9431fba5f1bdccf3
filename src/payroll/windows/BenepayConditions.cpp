/*
 * Builds the date and lookup boxes shared by the welfare windows and copies what they show into a
 * TBenepayWhere. Store always clears the where first, so nothing from an earlier query survives,
 * and Clear empties the boxes without touching any where.
 */
#include "BenepayConditions.h"

#include "BenepaySet.h"
#include "Edit.h"
#include "qxDateTimePicker.h"

namespace {

TqxDateTimePicker* DateBox(QWidget* parent, const char* name)
{
    auto* box = new TqxDateTimePicker(parent);
    box->setObjectName(QLatin1String(name));
    // The checkbox is shown but starts unticked, so a new window begins with no date bound.
    box->SetShowCheckbox(true);
    box->SetChecked(false);
    box->setMinimumWidth(120);
    return box;
}

} // namespace

TBenepayConditions::TBenepayConditions(QWidget* parent)
    : dtpPaydate1(DateBox(parent, "dtpPaydate1")), dtpPaydate2(DateBox(parent, "dtpPaydate2")),
      edtItem1(LookupBox(parent, "edtItem1", TLookupKind::BeneItem)),
      edtDept1(LookupBox(parent, "edtDept1", TLookupKind::Department))
{
    // Only the two lookup boxes are widened here; the date boxes already got their width in
    // DateBox.
    for (TEdit* box : {edtItem1, edtDept1})
        box->setMinimumWidth(110);
}

TEdit* TBenepayConditions::LookupBox(QWidget* parent, const char* name, TLookupKind kind)
{
    auto* box = new TEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->SetKind(kind);
    return box;
}

void TBenepayConditions::Store(TBenepayWhere& where) const
{
    where.Clear();
    where.Paydate1Fld->SetValue(dtpPaydate1->AsDate());
    where.Paydate2Fld->SetValue(dtpPaydate2->AsDate());
    where.ItemIdFld->SetValue(edtItem1->Key());
    where.DeptCodeFld->SetAsString(edtDept1->Value().Code);
}

void TBenepayConditions::Clear()
{
    // Each picker is reset by giving it an empty QVariant as its date.
    for (TqxDateTimePicker* box : {dtpPaydate1, dtpPaydate2})
        box->SetAsDate(QVariant());
    for (TEdit* box : {edtItem1, edtDept1})
        box->Clear();
}
