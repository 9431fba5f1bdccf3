/*
 * Creates the bottom strip and gives its window the whole layout: the client area stretched above
 * and the strip below, under a fixed-size constraint so the window takes its content's size and
 * cannot be dragged larger. Buttons are added after a stretch, so they sit at the right end in the
 * order they are added, and FocusFirstControl picks the opening focus.
 */
#include "ButtonStrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TButtonStrip::TButtonStrip(QWidget* window, QWidget* clientArea) : QWidget(window), FButtons(new QHBoxLayout)
{
    setFixedHeight(Height);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    FButtons->setContentsMargins(8, 0, 8, 0);
    FButtons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(line);
    layout->addLayout(FButtons, 1);

    auto* windowLayout = new QVBoxLayout(window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->setSpacing(0);
    // SetFixedSize fixes the window at its layout's size hint, which is why these windows cannot
    // be resized.
    windowLayout->setSizeConstraint(QLayout::SetFixedSize);
    windowLayout->addWidget(clientArea, 1);
    windowLayout->addWidget(this);
}

QPushButton* TButtonStrip::AddButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    FButtons->addWidget(button);
    return button;
}

void TButtonStrip::FocusFirstControl()
{
    QWidget* form = window();
    // A focus placed earlier, for example by a subclass, is kept.
    if (form->focusWidget())
        return;
    for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain()) {
        // Walks the tab chain from the window, skipping strip buttons and disabled, hidden or
        // click-only controls; when nothing is left the focus stays as Qt chose.
        if (!isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(form)) {
            w->setFocus();
            return;
        }
    }
}
