#pragma once

#include <QComboBox>

// The program's drop-down: no completion while typing, Enter moves to the next control, Delete
// clears the choice of a list-only box, aqua while it has the focus.
class TqxComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TqxComboBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowBackground(const QColor& color);
};
