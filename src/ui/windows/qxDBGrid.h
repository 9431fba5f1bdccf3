#pragma once

#include "qxGrid.h"

// The list grid of the windows that bind their grid by layout id: layouts it does not list keep
// their columns shown, the batch update walks the rows in the grid's order.
class TqxDBGrid : public TqxGrid
{
    Q_OBJECT

public:
    explicit TqxDBGrid(QWidget* parent = nullptr);
};
