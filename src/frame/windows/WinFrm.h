#pragma once

#include "AFrm.h"

// Feature window (lists and record editors): modeless, kept above its owner (the main window by
// default), 638×437 pixels. Each command opens a new instance; closing it frees it together with
// the data sets and controls it owns.
class TWinFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TWinFrm(QWidget* owner = MainForm());
};
