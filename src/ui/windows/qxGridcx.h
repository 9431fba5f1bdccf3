#pragma once

#include "qxGrid.h"

// The grid under the windows' grid presets: a saved layout shows only the columns it lists, the
// batch update walks the rows in the order they were selected.
class TqxGridcx : public TqxGrid
{
    Q_OBJECT

public:
    explicit TqxGridcx(QWidget* parent = nullptr);
};
