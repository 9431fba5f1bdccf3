/*
 * Colours the memo's text background by focus: yellow when focused and read-only, aqua when
 * focused and editable, white otherwise.
 */
#include "qxMemo.h"

TqxMemo::TqxMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    ShowBackground(Qt::white);
}

void TqxMemo::focusInEvent(QFocusEvent* event)
{
    // Read-only is checked only on focus-in, so a change made while the memo is focused shows at
    // the next focus.
    ShowBackground(isReadOnly() ? QColor(255, 255, 0) : QColor(0, 255, 255));
    QPlainTextEdit::focusInEvent(event);
}

void TqxMemo::focusOutEvent(QFocusEvent* event)
{
    ShowBackground(Qt::white);
    QPlainTextEdit::focusOutEvent(event);
}

void TqxMemo::ShowBackground(const QColor& color)
{
    QPalette coloured = palette();
    coloured.setColor(QPalette::Base, color);
    setPalette(coloured);
}
