/*
 * Fits a picture into a rectangle and keeps a label so fitted. FitPicture scales the picture as
 * large as the area allows without distortion and centres it. TqxImage watches its parent through
 * an event filter and applies that rectangle again on every parent resize.
 */
#include "qxImage.h"

#include <QEvent>

QRect FitPicture(const QSize& picture, const QRect& area)
{
    if (picture.isEmpty() || area.isEmpty())
        return QRect();
    // Example: a 200x100 picture in a 50x50 area at (0,0) scales to 50x25 and sits at y =
    // (50-25)/2 = 12.
    const QSize fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.x() + (area.width() - fitted.width()) / 2,
                 area.y() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

TqxImage::TqxImage(QWidget* parent) : QLabel(parent)
{
    // The label stretches its pixmap to whatever geometry FitToParent sets, so the geometry alone
    // keeps the aspect.
    setScaledContents(true);
    // A parent is required, because its resize events drive the fitting.
    parent->installEventFilter(this);
}

void TqxImage::SetPicture(const QPixmap& picture)
{
    FPicture = picture;
    setPixmap(picture);
    FitToParent();
}

bool TqxImage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        FitToParent();
    return QLabel::eventFilter(watched, event);
}

void TqxImage::FitToParent()
{
    const QRect place = FitPicture(FPicture.size(), parentWidget()->contentsRect());
    // An empty picture or parent area gives an invalid rectangle, and the current geometry is then
    // left as it was.
    if (place.isValid())
        setGeometry(place);
}
