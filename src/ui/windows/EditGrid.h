#pragma once

#include "qxGridcx.h"

// The editing grid: row numbers shown, the editor opens as soon as a cell is entered, Enter and
// Tab go on to the next cell (after the last one, back to the first), a new row starts in its
// first cell. Rows are appended and deleted by the window, not in the grid.
class TEditGrid : public TqxGridcx
{
    Q_OBJECT

public:
    explicit TEditGrid(QWidget* parent = nullptr);
};

// The editing grid with a plain flat frame (wage sheets).
class TGzGrid : public TEditGrid
{
    Q_OBJECT

public:
    explicit TGzGrid(QWidget* parent = nullptr);
};
