#include "qxComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

TqxComboBox::TqxComboBox(QWidget* parent) : QComboBox(parent)
{
    ShowBackground(Qt::white);
}

void TqxComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(true);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && !isEditable()) {
        setCurrentIndex(-1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TqxComboBox::focusInEvent(QFocusEvent* event)
{
    // Qt gives an editable box a completer whenever it makes its line edit; typing must not
    // complete to a list item, so it goes before any typing can start.
    if (isEditable() && lineEdit()->completer())
        setCompleter(nullptr);
    ShowBackground(QColor(0, 255, 255));
    QComboBox::focusInEvent(event);
}

void TqxComboBox::focusOutEvent(QFocusEvent* event)
{
    ShowBackground(Qt::white);
    QComboBox::focusOutEvent(event);
}

void TqxComboBox::ShowBackground(const QColor& color)
{
    QPalette coloured = palette();
    coloured.setColor(QPalette::Base, color);
    coloured.setColor(QPalette::Button, color);
    setPalette(coloured);
}
