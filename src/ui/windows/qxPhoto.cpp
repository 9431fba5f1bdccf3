/*
 * Draws a fixed-size thumbnail: a panel frame, a coloured border ring that shows selection, the
 * picture fitted inside, and a caption strip below. SetPicture scales the picture once to its
 * fitted size, so painting only draws the prepared copy. Mouse presses become the Clicked,
 * RightClicked and DoubleClicked signals and are always accepted.
 */
#include "qxPhoto.h"

#include "qxImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int PictureMargin = 8;
constexpr int BorderInset = 2;
constexpr int BorderWidth = 4;

// The frame area sits at the widget's top left; the caption strip starts below it at y =
// FrameHeight.
const QRect FrameRect(0, 0, TqxPhoto::FrameWidth, TqxPhoto::FrameHeight);

} // namespace

TqxPhoto::TqxPhoto(QWidget* parent) : QWidget(parent)
{
    // A fixed 120 by 117, which TqxImageBox::Arrange relies on when it sizes its strip.
    setFixedSize(FrameWidth, FrameHeight + CaptionHeight);
}

void TqxPhoto::SetPicture(const QPixmap& picture)
{
    FPicture = picture;
    const QRect place = PictureRect();
    // Example: a 400x300 picture in the 104x84 inner area becomes 104x78. The place already keeps
    // the aspect, so ignoring it here does not distort. An empty picture gives an empty place, and
    // nothing is drawn.
    FShown = place.isEmpty() ? QPixmap()
                             : picture.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void TqxPhoto::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

void TqxPhoto::SetSelected(bool selected)
{
    FSelected = selected;
    update();
}

QRect TqxPhoto::PictureRect() const
{
    return FitPicture(FPicture.size(),
                      FrameRect.adjusted(PictureMargin, PictureMargin, -PictureMargin, -PictureMargin));
}

void TqxPhoto::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A raised panel filled with the window colour.
    qDrawWinPanel(&painter, FrameRect, palette(), false, &palette().brush(QPalette::Window));
    const QRect border = FrameRect.adjusted(BorderInset, BorderInset, -BorderInset, -BorderInset);
    // A ring 4 pixels wide, inset 2 from the frame: the highlight colour when selected, grey
    // otherwise. The next fill covers all of it except the ring.
    painter.fillRect(border, FSelected ? palette().color(QPalette::Highlight) : QColor(192, 192, 192));
    painter.fillRect(border.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth),
                     palette().window());
    if (!FShown.isNull())
        painter.drawPixmap(PictureRect().topLeft(), FShown);
    const QRect strip(0, FrameHeight, FrameWidth, CaptionHeight);
    painter.fillRect(strip, QColor(255, 250, 240));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(strip, Qt::AlignCenter, FCaption);
}

void TqxPhoto::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Clicked();
    else if (event->button() == Qt::RightButton)
        emit RightClicked(event->globalPosition().toPoint());
    // Taken here, so that the strip under the photo does not see a click beside the photos.
    event->accept();
}

void TqxPhoto::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
    event->accept();
}
