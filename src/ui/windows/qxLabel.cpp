/*
 * A label that can look and act like a link. SetLinkMode turns on the hand cursor and blue text,
 * and hover turns the text red and underlined. A left-button release inside the label emits
 * Clicked whether or not link mode is on.
 */
#include "qxLabel.h"

#include <QMouseEvent>

TqxLabel::TqxLabel(QWidget* parent) : QLabel(parent) {}

TqxLabel::TqxLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void TqxLabel::SetLinkMode(bool on)
{
    FLinkMode = on;
    if (on) {
        setCursor(Qt::PointingHandCursor);
        ShowLink(false);
    } else {
        unsetCursor();
        // A default palette removes the link colours. The underline sits in the font, so it is
        // cleared separately.
        setPalette(QPalette());
        QFont plain = font();
        plain.setUnderline(false);
        setFont(plain);
    }
}

void TqxLabel::ShowLink(bool hot)
{
    QPalette colours = palette();
    // Red with underline under the pointer, blue without it otherwise.
    colours.setColor(QPalette::WindowText, hot ? QColor(255, 0, 0) : QColor(0, 0, 255));
    setPalette(colours);
    QFont underlined = font();
    underlined.setUnderline(hot);
    setFont(underlined);
}

void TqxLabel::enterEvent(QEnterEvent* event)
{
    if (FLinkMode)
        ShowLink(true);
    QLabel::enterEvent(event);
}

void TqxLabel::leaveEvent(QEvent* event)
{
    if (FLinkMode)
        ShowLink(false);
    QLabel::leaveEvent(event);
}

void TqxLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}
