#pragma once

#include <QPixmap>
#include <QVariant>
#include <QWidget>

// A framed thumbnail with a caption strip under it, as the picture strips show stored pictures.
class TqxPhoto : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FrameWidth = 120;
    static constexpr int FrameHeight = 100;
    static constexpr int CaptionHeight = 17;

    explicit TqxPhoto(QWidget* parent = nullptr);

    QPixmap Picture() const { return FPicture; }
    void SetPicture(const QPixmap& picture);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    // File extension of the stored picture, for saving it as a file again.
    QString Ext() const { return FExt; }
    void SetExt(const QString& ext) { FExt = ext; }
    QVariant Tag() const { return FTag; }
    void SetTag(const QVariant& tag) { FTag = tag; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool selected);

    // Where the picture is drawn: fitted into the frame less 8 pixels on each side.
    QRect PictureRect() const;

signals:
    void Clicked();
    void DoubleClicked();
    void RightClicked(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap FPicture;
    QPixmap FShown;
    QString FCaption;
    QString FExt;
    QVariant FTag;
    bool FSelected = false;
};
