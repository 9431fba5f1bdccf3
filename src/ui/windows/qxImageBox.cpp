/*
 * Shows TqxPhoto thumbnails in one row on a strip widget inside a scroll area that scrolls only
 * sideways. AddPhoto creates each photo hidden on the strip and routes its clicks to Select.
 * Arrange must then be called to place and show the photos and to size the strip. Select keeps
 * FSelected and each photo's own selected flag in step, and RemovePhoto and Clear clear the
 * selection before deleting anything. Presses that reach the strip or the viewport clear the
 * selection.
 */
#include "qxImageBox.h"

#include "qxPhoto.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

// The strip starts without a parent, and setWidget reparents it to the scroll area.
TqxImageBox::TqxImageBox(QWidget* parent) : QScrollArea(parent), FStrip(new QWidget)
{
    FStrip->setObjectName(QStringLiteral("strip"));
    setWidget(FStrip);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both are filtered so that a press on the strip, or on viewport space past the strip's end,
    // clears the selection.
    FStrip->installEventFilter(this);
    viewport()->installEventFilter(this);
}

QPixmap TqxImageBox::PictureOrIcon(const QImage& picture) const
{
    if (!picture.isNull())
        return QPixmap::fromImage(picture);
    // With no picture, the application icon is used, or the style's file icon if there is none, at
    // 64x64.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_FileIcon);
    return icon.pixmap(64, 64);
}

TqxPhoto* TqxImageBox::AddPhoto(const QByteArray& picture, const QString& caption, const QVariant& tag,
                                const QString& ext)
{
    return AddPhoto(QImage::fromData(picture), caption, tag, ext);
}

TqxPhoto* TqxImageBox::AddPhoto(const QImage& picture, const QString& caption, const QVariant& tag,
                                const QString& ext)
{
    auto* photo = new TqxPhoto(FStrip);
    photo->hide();
    photo->SetPicture(PictureOrIcon(picture));
    photo->SetCaption(caption);
    photo->SetTag(tag);
    photo->SetExt(ext);
    // The photo is the sender, so these connections go away when the photo is deleted.
    connect(photo, &TqxPhoto::Clicked, this, [this, photo] { Select(photo); });
    connect(photo, &TqxPhoto::RightClicked, this, [this, photo](const QPoint& globalPos) {
        Select(photo);
        // The right click selects first so that the menu acts on the clicked photo; the menu opens
        // 10 right of and 15 below the pointer.
        if (FPhotoMenu)
            FPhotoMenu->popup(globalPos + QPoint(10, 15));
    });
    FPhotos.append(photo);
    return photo;
}

void TqxImageBox::Arrange()
{
    int left = FirstLeft;
    for (TqxPhoto* photo : FPhotos) {
        photo->move(left, Top);
        photo->show();
        // Example: the first photo at 10, 120 wide, puts the next at 10+120+20 = 150; after the
        // last photo, left is the strip width including a trailing gap.
        left = photo->x() + photo->width() + Gap;
    }
    // Height is 10 + 100 + 17 + 10 = 137 whatever the photos are.
    FStrip->resize(left, Top + TqxPhoto::FrameHeight + TqxPhoto::CaptionHeight + Top);
}

void TqxImageBox::RemovePhoto(TqxPhoto* photo)
{
    // A photo that is not in the list is left untouched and not deleted.
    if (!FPhotos.removeOne(photo))
        return;
    // Deselecting before the delete stops FSelected from pointing at a freed photo and notifies
    // listeners.
    if (FSelected == photo)
        Select(nullptr);
    delete photo;
    Arrange();
}

void TqxImageBox::Clear()
{
    if (FSelected)
        Select(nullptr);
    // The list still holds the deleted pointers until clear() runs on the next line.
    qDeleteAll(FPhotos);
    FPhotos.clear();
    // With no photos, the strip shrinks to FirstLeft wide.
    Arrange();
}

void TqxImageBox::Select(TqxPhoto* photo)
{
    for (TqxPhoto* each : FPhotos)
        each->SetSelected(each == photo);
    FSelected = photo;
    // Emitted even when nothing changed, for example when the selected photo is clicked again.
    emit SelectionChanged();
}

// A click beside the photos clears the selection.
bool TqxImageBox::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == FStrip || watched == viewport()) && event->type() == QEvent::MouseButtonPress) {
        Select(nullptr);
        // The press is consumed, so neither the strip nor the viewport handles it further.
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}
