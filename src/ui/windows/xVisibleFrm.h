#pragma once

#include "ListChoiceFrm.h"

#include <QList>

// One grid column as the column dialog lists it.
struct RColItem
{
    int Index = 0; // the column in the grid
    QString Caption;
    bool Visible = true;
};
using RColItems = QList<RColItem>;

// "列选择": ticks the grid columns to show; clicking a row toggles its tick. The order of the
// columns stays as it is.
class TxVisibleFrm : public TListChoiceFrm
{
    Q_OBJECT

public:
    explicit TxVisibleFrm(QWidget* owner = nullptr);

    void SetItems(const RColItems& items);
    // The items with the choice: a row is visible exactly when it holds the tick.
    RColItems Items() const;

protected:
    void RowClicked(int row) override;

private:
    RColItems FItems;
};
