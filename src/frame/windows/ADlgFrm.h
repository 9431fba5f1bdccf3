#pragma once

#include "AFrm.h"

class QPushButton;
class TButtonStrip;

// Modal dialog centred on its owner, with "确定(&O)" (result Accepted), "取消" (result Rejected, also Esc)
// and "帮助" along the bottom. Subclasses lay out their controls in ClientArea() and check their input
// by overriding accept(). The size follows the content and cannot be dragged.
class TADlgFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TADlgFrm(QWidget* owner = nullptr);

    QWidget* ClientArea() const { return FClientArea; }
    QPushButton* OkBtn1() const { return FOkBtn1; }
    QPushButton* CancelBtn1() const { return FCancelBtn1; }
    QPushButton* HelpBtn1() const { return FHelpBtn1; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* FClientArea;
    TButtonStrip* FStrip;
    QPushButton* FOkBtn1;
    QPushButton* FCancelBtn1;
    QPushButton* FHelpBtn1;
};
