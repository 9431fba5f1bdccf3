/*
 * Builds the title banner: a frame fixed at 50 pixels high with a white background, the program
 * icon scaled down to 32 pixels, and the caption in 20-pixel bold text.
 */
#include "Title1Fra.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

TTitle1Fra::TTitle1Fra(const QString& caption, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Title1Fra"));
    setFixedHeight(50);
    // Without automatic fill the palette's white window colour would not be painted, and the frame
    // would show its parent's background.
    setAutoFillBackground(true);
    QPalette strip = palette();
    strip.setColor(QPalette::Window, Qt::white);
    setPalette(strip);

    imgTitle1 = new QLabel(this);
    imgTitle1->setObjectName(QStringLiteral("imgTitle1"));
    imgTitle1->setPixmap(QPixmap(QStringLiteral(":/icons/qhhrm-64.png"))
                             .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblTitle1 = new QLabel(caption, this);
    lblTitle1->setObjectName(QStringLiteral("lblTitle1"));
    // In pixels: the window font is given in pixels, so a point size would not scale with it.
    QFont font = lblTitle1->font();
    font.setPixelSize(20);
    font.setBold(true);
    lblTitle1->setFont(font);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(imgTitle1);
    // Stretch 1 gives the caption the remaining width, so the icon keeps its own size at the left
    // edge.
    layout->addWidget(lblTitle1, 1);
}
