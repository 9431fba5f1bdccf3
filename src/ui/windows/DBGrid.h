#pragma once

#include "qxGridcx.h"

// The read-only list grid of the windows: row numbers shown, whole rows selected.
class TDBGrid : public TqxGridcx
{
    Q_OBJECT

public:
    explicit TDBGrid(QWidget* parent = nullptr);
};
