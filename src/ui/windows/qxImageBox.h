#pragma once

#include <QList>
#include <QScrollArea>
#include <QVariant>

class QImage;
class QMenu;
class TqxPhoto;

// A horizontal strip of framed pictures in which one can be selected; a right click on a picture
// also opens the photo menu.
class TqxImageBox : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int Top = 10;
    static constexpr int FirstLeft = 10;
    static constexpr int Gap = 20;

    explicit TqxImageBox(QWidget* parent = nullptr);

    // A new hidden photo of the picture data; data that is no picture shows the application icon.
    // Arrange shows it.
    TqxPhoto* AddPhoto(const QByteArray& picture, const QString& caption, const QVariant& tag,
                       const QString& ext);
    // The same for a picture already decoded; an empty one shows the application icon.
    TqxPhoto* AddPhoto(const QImage& picture, const QString& caption, const QVariant& tag,
                       const QString& ext);
    // Places the photos in a row and shows them.
    void Arrange();
    void RemovePhoto(TqxPhoto* photo);
    void Clear();

    const QList<TqxPhoto*>& Photos() const { return FPhotos; }
    TqxPhoto* Selected() const { return FSelected; }
    // Selects photo alone; nullptr clears the selection.
    void Select(TqxPhoto* photo);

    QMenu* PhotoMenu() const { return FPhotoMenu; }
    void SetPhotoMenu(QMenu* menu) { FPhotoMenu = menu; }

signals:
    void SelectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap PictureOrIcon(const QImage& picture) const;

    QWidget* FStrip;
    QList<TqxPhoto*> FPhotos;
    TqxPhoto* FSelected = nullptr;
    QMenu* FPhotoMenu = nullptr;
};
