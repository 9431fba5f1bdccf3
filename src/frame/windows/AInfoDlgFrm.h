#pragma once

#include "AFrm.h"

class QPushButton;
class TButtonStrip;

// Modal information window centred on the main window, with "关闭" (result Rejected, also Esc) and
// "帮助" along the bottom. Subclasses lay out their controls in ClientArea(). The size follows the
// content and cannot be dragged.
class TAInfoDlgFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TAInfoDlgFrm(QWidget* owner = nullptr);

    QWidget* ClientArea() const { return FClientArea; }
    QPushButton* CloseBtn1() const { return FCloseBtn1; }
    QPushButton* HelpBtn1() const { return FHelpBtn1; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* FClientArea;
    TButtonStrip* FStrip;
    QPushButton* FCloseBtn1;
    QPushButton* FHelpBtn1;
};
