/*
 * Toolbar with text-only buttons that can also hold drop-down buttons, whose menu opens on the
 * first click (InstantPopup) instead of through a separate arrow. The overload that takes a list
 * builds a menu owned by the toolbar and hands it to the other overload.
 */
#include "ToolBar.h"

#include <QMenu>
#include <QToolButton>

TToolBar::TToolBar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("ToolBar1"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QToolButton* TToolBar::AddDropDown(const char* name, const QString& caption, QMenu* menu)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    addWidget(button);
    return button;
}

QToolButton* TToolBar::AddDropDown(const char* name, const QString& caption, const QList<QAction*>& actions)
{
    auto* menu = new QMenu(this);
    menu->addActions(actions);
    return AddDropDown(name, caption, menu);
}
