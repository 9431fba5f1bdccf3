/*
 * Builds the information window on the common window: the button strip lays out the client area
 * above itself, Close and Esc reject, and Help opens the window's topic.
 */
#include "AInfoDlgFrm.h"

#include "ButtonStrip.h"

#include <QPushButton>

TAInfoDlgFrm::TAInfoDlgFrm(QWidget* owner)
    : TaFrm(owner), FClientArea(new QWidget(this)), FStrip(new TButtonStrip(this, FClientArea)),
      FCloseBtn1(FStrip->AddButton(QStringLiteral("CloseBtn1"), QStringLiteral("关闭"))),
      FHelpBtn1(FStrip->AddButton(QStringLiteral("HelpBtn1"), QStringLiteral("帮助")))
{
    SetPosition(TPosition::MainFormCenter);
    SetEscapeCloses(true);
    connect(FCloseBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(FHelpBtn1, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TAInfoDlgFrm::showEvent(QShowEvent* event)
{
    // Run before the base show so the first client control gets the focus; with no default button,
    // Enter only presses a focused button.
    FStrip->FocusFirstControl();
    TaFrm::showEvent(event);
}
