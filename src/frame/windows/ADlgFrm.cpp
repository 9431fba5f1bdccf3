/*
 * Builds the standard dialog on the common window: the button strip lays out the client area above
 * itself, OK accepts, Cancel and Esc reject, and Help opens the window's topic.
 */
#include "ADlgFrm.h"

#include "ButtonStrip.h"

#include <QPushButton>

TADlgFrm::TADlgFrm(QWidget* owner)
    : TaFrm(owner), FClientArea(new QWidget(this)), FStrip(new TButtonStrip(this, FClientArea)),
      FOkBtn1(FStrip->AddButton(QStringLiteral("OkBtn1"), QStringLiteral("确定(&O)"))),
      FCancelBtn1(FStrip->AddButton(QStringLiteral("CancelBtn1"), QStringLiteral("取消"))),
      FHelpBtn1(FStrip->AddButton(QStringLiteral("HelpBtn1"), QStringLiteral("帮助")))
{
    SetPosition(TPosition::OwnerFormCenter);
    SetEscapeCloses(true);
    // The base window turns off auto default on every button at show, so this explicit default is
    // what lets Enter outside a button press OK.
    FOkBtn1->setDefault(true);
    connect(FOkBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancelBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(FHelpBtn1, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TADlgFrm::showEvent(QShowEvent* event)
{
    // Run before the base show so the first client control, not a strip button, has the focus when
    // the window appears.
    FStrip->FocusFirstControl();
    TaFrm::showEvent(event);
}
