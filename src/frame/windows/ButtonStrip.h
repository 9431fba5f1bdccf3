#pragma once

#include <QWidget>

class QPushButton;
class QHBoxLayout;

// The bottom strip of the dialog windows: a line along its top and the buttons at its right end.
// It lays its window out as the client area above the strip, sized to the content.
class TButtonStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Height = 48;

    TButtonStrip(QWidget* window, QWidget* clientArea);
    QPushButton* AddButton(const QString& name, const QString& text);
    // The strip is made before the window's own controls, so Tab reaches its buttons after them
    // anyway; only the focus on opening must be put on the first of those controls.
    void FocusFirstControl();

private:
    QHBoxLayout* FButtons;
};
