/*
 * Tests the picture widgets: FitPicture, which scales a size into a rectangle, TqxPhoto frames
 * with captions and mouse signals, TqxImageBox, which holds, arranges, selects and removes photos,
 * TqxImage, which follows its parent's size, and TqxImgBtn, which swaps a normal and a highlighted
 * pixmap on mouse enter and leave. Test pictures are made in memory by Filled and encoded to PNG
 * bytes by Png wherever a widget takes encoded data. SamePicture compares pictures pixel by pixel.
 * Enter and Leave send hover events straight to a widget, so no real mouse movement is needed.
 */
#include "qxImage.h"
#include "qxImageBox.h"
#include "qxImgBtn.h"
#include "qxPhoto.h"

#include <QBuffer>
#include <QEnterEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QPixmap Filled(const QSize& size, const QColor& colour)
{
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}

QByteArray Png(const QSize& size, const QColor& colour)
{
    // The QBuffer writes into bytes, so the encoded PNG is already in the array when save returns.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Filled(size, colour).save(&buffer, "PNG");
    return bytes;
}

bool SamePicture(const QPixmap& a, const QPixmap& b)
{
    // A null first pixmap never matches, not even another null one, so a blank button cannot pass
    // a picture check.
    return !a.isNull() && a.toImage() == b.toImage();
}

void Enter(QWidget* widget)
{
    // Passes the local, window and global positions of the point (1, 1) inside the widget.
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(widget, &event);
}

void Leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestQxPictures : public QObject
{
    Q_OBJECT

private slots:
    void fitPicture_data();
    void fitPicture();

    void photoFrameAndPicturePlace_data();
    void photoFrameAndPicturePlace();
    void photoSignals();

    void imageBoxAddsHiddenPhotos();
    void imageBoxArrangesInARow();
    void imageBoxShowsTheIconForBadPictures();
    void imageBoxSelectsByClicking();
    void imageBoxRightClickOpensThePhotoMenu();
    void imageBoxRemovesAndClears();

    void imageFitsItsParent();

    void imgBtnSwapsPicturesWhenHighlighting_data();
    void imgBtnSwapsPicturesWhenHighlighting();
    void imgBtnLoadsFilesWithoutExtension();
    void imgBtnStaysBlankWhenAFileFails();
};

void TestQxPictures::fitPicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("place");

    // Scale is min(100/400, 100/200) = 0.25, giving 100×50, centred vertically at top (100 − 50) /
    // 2 = 25.
    QTest::newRow("wide picture") << QSize(400, 200) << QRect(0, 0, 100, 100) << QRect(0, 25, 100, 50);
    // Scale is min(100/50, 100/100) = 1, giving 50×100, centred at left 10 + (100 − 50) / 2 = 35.
    QTest::newRow("tall picture") << QSize(50, 100) << QRect(10, 10, 100, 100) << QRect(35, 10, 50, 100);
    // Pictures are also enlarged: scale min(200/10, 100/10) = 10 gives 100×100 at left (200 − 100)
    // / 2 = 50.
    QTest::newRow("small picture grows") << QSize(10, 10) << QRect(0, 0, 200, 100) << QRect(50, 0, 100, 100);
    QTest::newRow("same shape") << QSize(300, 150) << QRect(5, 5, 60, 30) << QRect(5, 5, 60, 30);
    // An invalid size gives an empty rectangle instead of dividing by zero.
    QTest::newRow("no picture") << QSize() << QRect(0, 0, 100, 100) << QRect();
}

void TestQxPictures::fitPicture()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, area);
    QFETCH(QRect, place);
    QCOMPARE(FitPicture(picture, area), place);
}

void TestQxPictures::photoFrameAndPicturePlace_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("place");

    // The frame is 120×100; the picture fits 104×84 inside it, centred.
    QTest::newRow("wide") << QSize(400, 200) << QRect(8, 24, 104, 52);
    // Scale min(104/50, 84/100) = 0.84 gives 42×84, at left 8 + (104 − 42) / 2 = 39. In the wide
    // row, 0.26 gives 104×52 at top 8 + (84 − 52) / 2 = 24.
    QTest::newRow("tall") << QSize(50, 100) << QRect(39, 8, 42, 84);
    // Scale is 104/130 = 84/105 = 0.8, so the picture fills the whole 104×84 inner area.
    QTest::newRow("frame shape") << QSize(130, 105) << QRect(8, 8, 104, 84);
}

void TestQxPictures::photoFrameAndPicturePlace()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, place);

    TqxPhoto photo;
    // The widget is 17 pixels taller than its 100-pixel frame to leave room for the caption strip.
    QCOMPARE(photo.size(), QSize(120, 100 + 17));
    photo.SetPicture(Filled(picture, Qt::red));
    QCOMPARE(photo.PictureRect(), place);
    // The picture must stay inside a border of at least 2 pixels at the left and top and 3 at the
    // right and bottom.
    QVERIFY(place.left() >= 2 && place.top() >= 2 && place.right() <= 120 - 3 && place.bottom() <= 100 - 3);

    // The picture is drawn where it belongs, the caption strip under the frame.
    photo.SetCaption(QStringLiteral("毕业证"));
    const QImage shown = photo.grab().toImage();
    QCOMPARE(QColor(shown.pixel(place.center())), QColor(Qt::red));
    // The pixel at (2, 101) lies in the caption strip just below the frame and must have the
    // strip's colour.
    QCOMPARE(QColor(shown.pixel(2, 100 + 1)), QColor(255, 250, 240));
}

void TestQxPictures::photoSignals()
{
    TqxPhoto photo;
    QSignalSpy clicked(&photo, &TqxPhoto::Clicked);
    QSignalSpy doubleClicked(&photo, &TqxPhoto::DoubleClicked);
    QSignalSpy rightClicked(&photo, &TqxPhoto::RightClicked);
    QTest::mouseDClick(&photo, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(doubleClicked.count(), 1);
    QTest::mouseClick(&photo, Qt::RightButton, {}, QPoint(30, 40));
    QCOMPARE(rightClicked.count(), 1);
    QCOMPARE(rightClicked.at(0).at(0).toPoint(), photo.mapToGlobal(QPoint(30, 40)));
    // The double-click sequence may also have emitted Clicked, so the spy is cleared to count only
    // the next single click.
    clicked.clear();
    QTest::mouseClick(&photo, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(doubleClicked.count(), 1);

    photo.SetSelected(true);
    // The pixel at x = 3 lies on the frame border, which uses the Highlight colour while the photo
    // is selected and silver otherwise.
    QCOMPARE(QColor(photo.grab().toImage().pixel(3, 50)), photo.palette().color(QPalette::Highlight));
    photo.SetSelected(false);
    QCOMPARE(QColor(photo.grab().toImage().pixel(3, 50)), QColor(192, 192, 192));
}

void TestQxPictures::imageBoxAddsHiddenPhotos()
{
    TqxImageBox box;
    box.show();
    TqxPhoto* photo =
        box.AddPhoto(Png(QSize(40, 30), Qt::blue), QStringLiteral("身份证"), 17, QStringLiteral(".png"));
    // Added photos stay hidden until Arrange lays them out and shows them.
    QVERIFY(!photo->isVisible());
    QCOMPARE(photo->Caption(), QStringLiteral("身份证"));
    QCOMPARE(photo->Tag(), QVariant(17));
    QCOMPARE(photo->Ext(), QStringLiteral(".png"));
    QCOMPARE(photo->Picture().size(), QSize(40, 30));
    QCOMPARE(box.Photos().size(), 1);
    box.Arrange();
    QVERIFY(photo->isVisible());
}

void TestQxPictures::imageBoxArrangesInARow()
{
    TqxImageBox box;
    for (int i = 0; i < 3; ++i)
        box.AddPhoto(Png(QSize(20, 20), Qt::green), QString::number(i), i, QStringLiteral(".png"));
    box.Arrange();
    QList<QPoint> places;
    for (TqxPhoto* photo : box.Photos())
        places << photo->pos();
    // Photos are 120 wide and step by 140, which leaves 20-pixel gaps after a 10-pixel margin.
    QCOMPARE(places, (QList<QPoint>{{10, 10}, {150, 10}, {290, 10}}));
    // The scroll content must reach at least the right edge of the third photo, 290 + 120.
    QVERIFY(box.widget()->width() >= 290 + 120);
}

void TestQxPictures::imageBoxShowsTheIconForBadPictures()
{
    TqxImageBox box;
    TqxPhoto* photo =
        box.AddPhoto(QByteArray("no picture"), QStringLiteral("坏图"), 1, QStringLiteral(".jpg"));
    // Bytes that are not a picture still give a non-null picture with a non-empty place, so the
    // photo shows something.
    QVERIFY(!photo->Picture().isNull());
    QVERIFY(!photo->PictureRect().isEmpty());
}

void TestQxPictures::imageBoxSelectsByClicking()
{
    TqxImageBox box;
    box.resize(600, 160);
    TqxPhoto* first = box.AddPhoto(Png(QSize(20, 20), Qt::red), QStringLiteral("1"), 1, QString());
    TqxPhoto* second = box.AddPhoto(Png(QSize(20, 20), Qt::red), QStringLiteral("2"), 2, QString());
    box.Arrange();
    box.show();
    QSignalSpy changed(&box, &TqxImageBox::SelectionChanged);

    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(box.Selected(), first);
    QVERIFY(first->Selected());
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(box.Selected(), second);
    QVERIFY(!first->Selected());
    QVERIFY(second->Selected());
    QCOMPARE(changed.count(), 2);

    // The first photo covers x 10 to 129 and the second starts at 150, so x 140 hits only the
    // content widget and clears the selection.
    QTest::mouseClick(box.widget(), Qt::LeftButton, {}, QPoint(140, 50)); // between the photos
    QCOMPARE(box.Selected(), nullptr);
    QVERIFY(!second->Selected());
    QCOMPARE(changed.count(), 3);
}

void TestQxPictures::imageBoxRightClickOpensThePhotoMenu()
{
    TqxImageBox box;
    QMenu menu;
    menu.addAction(QStringLiteral("查看"));
    box.SetPhotoMenu(&menu);
    box.resize(600, 160);
    TqxPhoto* photo = box.AddPhoto(Png(QSize(20, 20), Qt::red), QStringLiteral("1"), 1, QString());
    box.Arrange();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QTest::mouseClick(photo, Qt::RightButton, {}, QPoint(20, 30));
    QCOMPARE(box.Selected(), photo);
    QVERIFY(menu.isVisible());
    // The menu opens 10 pixels right of and 15 pixels below the global click point.
    QCOMPARE(menu.pos(), photo->mapToGlobal(QPoint(20, 30)) + QPoint(10, 15));
    menu.close();
}

void TestQxPictures::imageBoxRemovesAndClears()
{
    TqxImageBox box;
    QList<TqxPhoto*> photos;
    for (int i = 0; i < 3; ++i)
        photos << box.AddPhoto(Png(QSize(20, 20), Qt::red), QString::number(i), i, QString());
    box.Arrange();
    box.Select(photos[0]);
    // QPointer becomes null when the photo is deleted, which shows that RemovePhoto destroys it.
    QPointer<TqxPhoto> removed = photos[0];
    QSignalSpy changed(&box, &TqxImageBox::SelectionChanged);

    box.RemovePhoto(photos[0]);
    QVERIFY(removed.isNull());
    QCOMPARE(box.Selected(), nullptr);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box.Photos().size(), 2);
    // After the first photo is removed, the remaining two are arranged again into the first two
    // places.
    QCOMPARE(photos[1]->pos(), QPoint(10, 10));
    QCOMPARE(photos[2]->pos(), QPoint(150, 10));

    QPointer<TqxPhoto> last = photos[2];
    box.Clear();
    QVERIFY(last.isNull());
    QVERIFY(box.Photos().isEmpty());
}

void TestQxPictures::imageFitsItsParent()
{
    QWidget parent;
    parent.resize(200, 100);
    auto* image = new TqxImage(&parent);
    parent.show();
    image->SetPicture(Filled(QSize(100, 100), Qt::red));
    // A 100×100 picture in a 200×100 parent scales by 1 and is centred at x (200 − 100) / 2 = 50.
    QCOMPARE(image->geometry(), QRect(50, 0, 100, 100));
    parent.resize(100, 300);
    // In a 100×300 parent it is centred vertically at y (300 − 100) / 2 = 100.
    QCOMPARE(image->geometry(), QRect(0, 100, 100, 100));
    parent.resize(400, 80);
    // In a 400×80 parent it shrinks to 80×80, centred at x (400 − 80) / 2 = 160.
    QCOMPARE(image->geometry(), QRect(160, 0, 80, 80));
}

void TestQxPictures::imgBtnSwapsPicturesWhenHighlighting_data()
{
    QTest::addColumn<bool>("highlighting");
    QTest::newRow("highlighting on") << true;
    QTest::newRow("highlighting off") << false;
}

void TestQxPictures::imgBtnSwapsPicturesWhenHighlighting()
{
    QFETCH(bool, highlighting);

    const QPixmap normal = Filled(QSize(30, 20), Qt::red);
    const QPixmap highlighted = Filled(QSize(30, 20), Qt::blue);
    TqxImgBtn button;
    button.SetPictures(normal, highlighted);
    button.SetHighlighting(highlighting);
    QSignalSpy entered(&button, &TqxImgBtn::MouseEntered);
    QSignalSpy left(&button, &TqxImgBtn::MouseLeft);

    QVERIFY(SamePicture(button.pixmap(), normal));
    Enter(&button);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(button.ShowsHighlighted(), highlighting);
    QVERIFY(SamePicture(button.pixmap(), highlighting ? highlighted : normal));
    Leave(&button);
    QCOMPARE(left.count(), 1);
    QVERIFY(!button.ShowsHighlighted());
    QVERIFY(SamePicture(button.pixmap(), normal));

    // A button whose highlighting is switched off keeps what it shows.
    button.ShowHighlighted();
    Leave(&button);
    // When highlighting is on, Leave returns to the normal picture. When it is off, the forced
    // highlighted picture stays.
    QCOMPARE(button.ShowsHighlighted(), !highlighting);
}

void TestQxPictures::imgBtnLoadsFilesWithoutExtension()
{
    QTemporaryDir dir;
    const QString normalFile = dir.filePath(QStringLiteral("Z100A"));
    const QString highlightedFile = dir.filePath(QStringLiteral("Z100B"));
    // The files are saved as JPEG without an extension, so LoadPictures has to recognise the
    // format from the file contents.
    QVERIFY(Filled(QSize(16, 16), Qt::red).save(normalFile, "JPG"));
    QVERIFY(Filled(QSize(16, 16), Qt::blue).save(highlightedFile, "JPG"));

    TqxImgBtn button;
    QString error;
    QVERIFY(button.LoadPictures(normalFile, highlightedFile, error));
    // Loading a pair of pictures turns highlighting on.
    QVERIFY(button.Highlighting());
    QVERIFY(!button.ShowsHighlighted());
    QCOMPARE(button.pixmap().size(), QSize(16, 16));
    Enter(&button);
    QVERIFY(button.ShowsHighlighted());
    // JPEG is lossy, so the test checks only that the blue channel is strong, not that it is
    // exact.
    QVERIFY(qBlue(button.pixmap().toImage().pixel(8, 8)) > 200);
}

void TestQxPictures::imgBtnStaysBlankWhenAFileFails()
{
    QTemporaryDir dir;
    const QString normalFile = dir.filePath(QStringLiteral("Z101A"));
    QVERIFY(Filled(QSize(16, 16), Qt::red).save(normalFile, "JPG"));

    TqxImgBtn button;
    button.SetPictures(Filled(QSize(8, 8), Qt::green), Filled(QSize(8, 8), Qt::yellow));
    QString error;
    // The second file is never created, so loading must fail and report an error.
    QVERIFY(!button.LoadPictures(normalFile, dir.filePath(QStringLiteral("Z101B")), error));
    QVERIFY(!error.isEmpty());
    // The failed load also discards the pictures set earlier, and a mouse enter does not bring
    // them back.
    QVERIFY(button.pixmap().isNull());
    Enter(&button);
    QVERIFY(button.pixmap().isNull());
}

QTEST_MAIN(TestQxPictures)
#include "tst_QxPictures.moc"
