#pragma once

#include <QToolBar>

class QAction;
class QMenu;
class QToolButton;

// The toolbar of the list windows ("ToolBar1"): text buttons, and buttons that open their menu at
// the first click.
class TToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit TToolBar(QWidget* parent);

    QToolButton* AddDropDown(const char* name, const QString& caption, QMenu* menu);
    QToolButton* AddDropDown(const char* name, const QString& caption, const QList<QAction*>& actions);
};
