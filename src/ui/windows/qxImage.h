#pragma once

#include <QLabel>
#include <QPixmap>

// Where a picture goes to fill an area as far as it can without distortion: scaled up or down,
// centred. Empty for an empty picture.
QRect FitPicture(const QSize& picture, const QRect& area);

// A picture kept as large as its parent allows, without distortion and centred in it.
class TqxImage : public QLabel
{
    Q_OBJECT

public:
    explicit TqxImage(QWidget* parent);

    QPixmap Picture() const { return FPicture; }
    void SetPicture(const QPixmap& picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitToParent();

    QPixmap FPicture;
};
