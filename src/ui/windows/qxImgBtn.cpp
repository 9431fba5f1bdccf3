/*
 * Makes a label act as an image button with a normal and a highlighted pixmap. With highlighting
 * on, the enter event shows the highlighted one and the leave event shows the normal one again.
 * LoadPictures reads both pixmaps from files and turns highlighting on. Hover and click are
 * reported through signals whether or not highlighting is on.
 */
#include "qxImgBtn.h"

#include <QImageReader>
#include <QMouseEvent>

namespace {

bool ReadPicture(const QString& file, QPixmap& picture, QString& error)
{
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        error = reader.errorString();
        return false;
    }
    picture = QPixmap::fromImage(image);
    return true;
}

} // namespace

TqxImgBtn::TqxImgBtn(QWidget* parent) : QLabel(parent) {}

void TqxImgBtn::SetPictures(const QPixmap& normal, const QPixmap& highlighted)
{
    FNormal = normal;
    FHighlighted = highlighted;
    ShowNormal();
}

bool TqxImgBtn::LoadPictures(const QString& normalFile, const QString& highlightedFile, QString& error)
{
    QPixmap normal;
    QPixmap highlighted;
    // The second file is read only if the first one succeeds. Either failure blanks both pictures
    // and leaves the highlighting setting as it was.
    if (!ReadPicture(normalFile, normal, error) || !ReadPicture(highlightedFile, highlighted, error)) {
        SetPictures(QPixmap(), QPixmap());
        return false;
    }
    // Set before SetPictures, which always shows the normal picture first.
    FHighlighting = true;
    SetPictures(normal, highlighted);
    return true;
}

void TqxImgBtn::ShowNormal()
{
    setPixmap(FNormal);
    FShowsHighlighted = false;
}

void TqxImgBtn::ShowHighlighted()
{
    setPixmap(FHighlighted);
    FShowsHighlighted = true;
}

void TqxImgBtn::enterEvent(QEnterEvent* event)
{
    if (FHighlighting)
        ShowHighlighted();
    emit MouseEntered();
    QLabel::enterEvent(event);
}

void TqxImgBtn::leaveEvent(QEvent* event)
{
    if (FHighlighting)
        ShowNormal();
    emit MouseLeft();
    QLabel::leaveEvent(event);
}

void TqxImgBtn::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A click counts only when the left button is released inside the label, so dragging off
    // before releasing cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}
