/*
 * Lets the user tick which grid columns to show. SetItems keeps a copy of the items and writes one
 * row per column, with a tick for each visible one. RowClicked toggles a row's tick. Items returns
 * the stored copy in the same order with Visible read back from the marks.
 */
#include "xVisibleFrm.h"

namespace {

const QString Tick = QStringLiteral("√");

} // namespace

TxVisibleFrm::TxVisibleFrm(QWidget* owner) : TListChoiceFrm(owner)
{
    setObjectName(QStringLiteral("xVisibleFrm"));
    setWindowTitle(QStringLiteral("列选择"));
}

void TxVisibleFrm::SetItems(const RColItems& items)
{
    FItems = items;
    SetRowCount(int(items.size()));
    for (int row = 0; row < items.size(); ++row)
        SetRow(row, items[row].Caption, items[row].Visible ? Tick : QString());
}

RColItems TxVisibleFrm::Items() const
{
    RColItems items = FItems;
    for (int row = 0; row < items.size(); ++row)
        items[row].Visible = Mark(row) == Tick;
    return items;
}

void TxVisibleFrm::RowClicked(int row)
{
    SetMark(row, Mark(row) == Tick ? QString() : Tick);
}
