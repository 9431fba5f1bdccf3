#pragma once

#include "AFrm.h"

// "关于...": the product, its version, where it is installed and which database it uses.
class TaboutFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TaboutFrm(QWidget* owner = nullptr);
};

// Shows the about box modally.
void ShowAbout(QWidget* owner = nullptr);
