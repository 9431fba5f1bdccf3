/*
 * Tests the employee images frame and its image dialog against a fresh schema database. Helpers
 * store images the way the frame does and write picture or non-picture files into a temporary
 * folder. They also read the empimages table back, so each test checks what was saved as well as
 * what the image box shows. The scripted prompter hands out queued file names, typed names and
 * answers in order and records every prompt, so a test queues its replies before triggering an
 * action. Dialogs opened from the frame run through a modal hook that presses their buttons and
 * returns their result.
 */
#include "EmpImagesFra.h"
#include "EmpimgSet.h"
#include "ImageDlgFrm.h"
#include "Operator.h"
#include "OperatorSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "qxImageBox.h"
#include "qxPhoto.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The one employee that every stored and shown image belongs to.
constexpr int EmpId = 7;

QImage Drawing(const QSize& size, const QColor& color)
{
    // RGB32 with only the top-left quarter coloured, so the picture is not uniform; for 64x48 that
    // is a 32x24 block.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, color);
    return picture;
}

int StoredCount()
{
    // Counts the whole table, which starts empty in every test because init creates a new
    // database.
    return Db().ScalarValue(QStringLiteral("select count(*) from empimages")).toInt();
}

QVariant Stored(const char* column, int id)
{
    // The column name goes into the SQL text and the Id in as a bound parameter; callers pass only
    // fixed column names.
    return Db().ScalarValue(
        QStringLiteral("select %1 from empimages where Id=:Id").arg(QLatin1String(column)),
        {DBParam(QStringLiteral("Id"), id)});
}

QImage StoredPicture(int id)
{
    // Decoding by the stored extension and bytes shows whether what was saved reads back as a
    // picture of the expected size.
    return TEmpimgSet::Decode(Stored("Ext", id).toString(), Stored("Photo", id).toByteArray());
}

// One image of the employee stored the way the frame stores them; returns its Id.
int StoreImage(const QString& subject, const QString& ext, const QImage& picture)
{
    // Goes through TEmpimgSet::Insert, so the row is encoded as the frame writes it; returns the
    // Id that Insert leaves in the record.
    REmpimg image;
    image.EmpId = EmpId;
    image.Subject = subject;
    image.Ext = ext;
    image.Picture = picture;
    TEmpimgSet::Insert(image);
    return image.Id;
}

QAction* Action(QWidget& frame, const char* name)
{
    return Child<QAction>(frame, name);
}

QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    // Separators become "-" so a menu's whole layout compares as one list.
    for (const QAction* act : menu->actions())
        texts << (act->isSeparator() ? QStringLiteral("-") : act->text());
    return texts;
}

QImage Placeholder()
{
    // A photo added with a null image carries the box's placeholder picture. Taking it from a
    // fresh box gives the value that undecodable rows are compared with.
    TqxImageBox box;
    return box.AddPhoto(QImage(), QString(), 0, QString())->Picture().toImage();
}

} // namespace

class TestEmpImagesFra : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        // A new database per test, so counts and Ids begin from nothing. cleanup clears the hook
        // before dropping the database.
        FDb = std::make_unique<TSchemaTestDatabase>();
        CurrentOperator().LoadOperator(QStringLiteral("sa"));
    }
    void cleanup()
    {
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void addsImageFromFile_data();
    void addsImageFromFile();
    void addStopsWithoutStoring_data();
    void addStopsWithoutStoring();
    void renamesAndDeletes();
    void undecodableImageShowsPlaceholder();
    void actionsFollowTheSelection();
    void changesNeedRightNine();
    void openStoresChangedPicture_data();
    void openStoresChangedPicture();

    void dialogAcceptDecidesTheResult_data();
    void dialogAcceptDecidesTheResult();
    void dialogGrowsWithinTheScreen_data();
    void dialogGrowsWithinTheScreen();

private:
    QString WriteFile(const QString& name, const QImage& picture, const char* format);

    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    // Files written by WriteFile live here until the test object goes; a name used again is
    // overwritten.
    QTemporaryDir FFiles;
};

QString TestEmpImagesFra::WriteFile(const QString& name, const QImage& picture, const char* format)
{
    const QString path = FFiles.filePath(name);
    // A null format writes plain text under the given name, giving a file that exists but is no
    // picture. The path is returned either way.
    if (format) {
        picture.save(path, format);
    } else {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("no picture here");
    }
    return path;
}

void TestEmpImagesFra::addsImageFromFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("ext");
    // The stored extension is lower case whatever the file name's case; e.g. SCAN.JPG is stored as
    // .jpg.
    QTest::newRow("jpeg") << "scan.jpg"
                          << "JPEG"
                          << ".jpg";
    QTest::newRow("extension in capitals") << "SCAN.JPG"
                                           << "JPEG"
                                           << ".jpg";
    QTest::newRow("bitmap") << "scan.bmp"
                            << "BMP"
                            << ".bmp";
}

void TestEmpImagesFra::addsImageFromFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, format);
    QFETCH(QString, ext);
    TEmpImagesFra frame;
    frame.ShowEmployee(EmpId);
    // Replies are queued before the action: first the file name for the picker, then the name
    // typed for the picture.
    FPrompter.FileNames << WriteFile(fileName, Drawing(QSize(64, 48), Qt::darkBlue), qPrintable(format));
    FPrompter.Inputs << QStringLiteral("身份证");
    Action(frame, "actAdd1")->trigger();

    QCOMPARE(StoredCount(), 1);
    // max(Id) picks the row just added, the only one here.
    const int id = Db().ScalarValue(QStringLiteral("select max(Id) from empimages")).toInt();
    QCOMPARE(Stored("EmpId", id).toInt(), EmpId);
    QCOMPARE(Stored("Subject", id).toString(), QStringLiteral("身份证"));
    QCOMPARE(Stored("Ext", id).toString(), ext);
    // Only the size is compared, since JPEG encoding does not keep every pixel.
    QCOMPARE(StoredPicture(id).size(), QSize(64, 48));
    auto* box = Child<TqxImageBox>(frame, "ImageBox1");
    QCOMPARE(box->Photos().size(), 1);
    // The new photo becomes the selected one, captioned with the typed name and tagged with its
    // row Id.
    QCOMPARE(box->Selected(), box->Photos().first());
    QCOMPARE(box->Selected()->Caption(), QStringLiteral("身份证"));
    QCOMPARE(box->Selected()->Tag().toInt(), id);
    QVERIFY(FPrompter.Texts.contains(QStringLiteral("提示|请输入图片名称")));
    // The picker offers every type the program reads, not JPEG alone.
    QCOMPARE(FPrompter.Filters.size(), 1);
    QVERIFY(FPrompter.Filters.first().contains(QStringLiteral("*.bmp")));
    QVERIFY(FPrompter.Filters.first().contains(QStringLiteral("*.jpg")));
}

void TestEmpImagesFra::addStopsWithoutStoring_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("texts");
    const QString ask = QStringLiteral("提示|请输入图片名称");
    const QString added = QStringLiteral("添加");
    // Each row stops at a different step, and the first text is recorded when the file is asked
    // for. With no input queued, the name is not given. 31 characters exceed the 30 allowed, so
    // the error is shown and the name asked again. A file that is no picture is reported with its
    // path in place of %1.
    QTest::newRow("no file chosen") << "" << QStringList() << QStringList{added};
    QTest::newRow("name not given") << "picture" << QStringList() << QStringList{added, ask};
    QTest::newRow("name too long, then not given")
        << "picture" << QStringList{QString(31, u'名')}
        << QStringList{added, ask, QStringLiteral("\r\n图片名称最多只能有30个字.\t"), ask};
    QTest::newRow("file is no picture")
        << "text" << QStringList() << QStringList{added, QStringLiteral("\r\n不能读取图片文件 %1.\t")};
}

void TestEmpImagesFra::addStopsWithoutStoring()
{
    QFETCH(QString, file);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, texts);
    TEmpImagesFra frame;
    frame.ShowEmployee(EmpId);
    QString path;
    if (!file.isEmpty()) {
        path = WriteFile(QStringLiteral("scan.jpg"), Drawing(QSize(20, 20), Qt::red),
                         file == QStringLiteral("picture") ? "JPEG" : nullptr);
        FPrompter.FileNames << path;
    }
    FPrompter.Inputs.append(inputs);
    Action(frame, "actAdd1")->trigger();

    QCOMPARE(StoredCount(), 0);
    QVERIFY(Child<TqxImageBox>(frame, "ImageBox1")->Photos().isEmpty());
    for (QString& text : texts) {
        // The path is known only here, so %1 is filled in now.
        if (text.contains(u'%'))
            text = text.arg(path);
    }
    QCOMPARE(FPrompter.Texts, texts);
}

void TestEmpImagesFra::renamesAndDeletes()
{
    const QImage picture = Drawing(QSize(40, 30), Qt::darkGreen);
    const int id = StoreImage(QStringLiteral("扫描件"), QStringLiteral(".bmp"), picture);
    const QByteArray bytes = Stored("Photo", id).toByteArray();
    TEmpImagesFra frame;
    frame.ShowEmployee(EmpId);
    auto* box = Child<TqxImageBox>(frame, "ImageBox1");
    // Rename and delete act on the selected photo.
    box->Select(box->Photos().first());

    FPrompter.Inputs << QStringLiteral("合同");
    Action(frame, "actRename1")->trigger();
    QCOMPARE(Stored("Subject", id).toString(), QStringLiteral("合同"));
    // Renaming rewrites only Subject; the picture bytes stay exactly as stored.
    QCOMPARE(Stored("Photo", id).toByteArray(), bytes);
    QCOMPARE(box->Photos().first()->Caption(), QStringLiteral("合同"));

    // The first confirmation is cancelled and the second accepted, so the first delete keeps the
    // row and the second removes it. Both confirmations name the renamed picture.
    FPrompter.Answers << TPrompter::Cancel << TPrompter::Ok;
    Action(frame, "actDelete1")->trigger();
    QCOMPARE(StoredCount(), 1);
    Action(frame, "actDelete1")->trigger();
    QCOMPARE(StoredCount(), 0);
    QVERIFY(box->Photos().isEmpty());
    // With no photo left nothing is selected, so delete is disabled.
    QVERIFY(!Action(frame, "actDelete1")->isEnabled());
    const QString confirm = QStringLiteral("\r您确定要删除 合同 吗?\t\t");
    QCOMPARE(FPrompter.Texts, (QStringList{"提示|请输入图片名称", confirm, confirm}));
}

void TestEmpImagesFra::undecodableImageShowsPlaceholder()
{
    // Inserted directly, with Id 1, bytes that decode to no picture, passed as a blob through
    // TxDBParameter. The box is expected to list this row before the good one.
    Db().Execute(QStringLiteral("insert into empimages(Id, EmpId, Subject, Ext, Photo) values "
                                "(1, :EmpId, '坏图', '.jpg', :Photo)"),
                 {DBParam(QStringLiteral("EmpId"), EmpId)},
                 {TxDBParameter{QStringLiteral("Photo"), nullptr, QByteArray("no picture")}});
    const int good =
        StoreImage(QStringLiteral("好图"), QStringLiteral(".bmp"), Drawing(QSize(30, 20), Qt::blue));
    TEmpImagesFra frame;
    frame.ShowEmployee(EmpId);

    const QList<TqxPhoto*> photos = Child<TqxImageBox>(frame, "ImageBox1")->Photos();
    QCOMPARE(photos.size(), 2);
    QCOMPARE(photos[0]->Caption(), QStringLiteral("坏图"));
    // The bad row still appears, with its caption and the placeholder in place of a picture, and
    // the good one after it loads normally.
    QCOMPARE(photos[0]->Picture().toImage(), Placeholder());
    QCOMPARE(photos[1]->Tag().toInt(), good);
    QCOMPARE(photos[1]->Picture().size(), QSize(30, 20));
}

void TestEmpImagesFra::actionsFollowTheSelection()
{
    StoreImage(QStringLiteral("扫描件"), QStringLiteral(".jpg"), Drawing(QSize(20, 20), Qt::red));
    TEmpImagesFra frame;
    frame.ShowEmployee(EmpId);
    auto* box = Child<TqxImageBox>(frame, "ImageBox1");
    const auto enabled = [&frame] {
        QList<bool> states;
        // Order is open, add, rename, delete; only add is usable without a selection.
        for (const char* name : {"actOpen1", "actAdd1", "actRename1", "actDelete1"})
            states << Action(frame, name)->isEnabled();
        return states;
    };
    QCOMPARE(enabled(), (QList<bool>{false, true, false, false}));
    box->Select(box->Photos().first());
    QCOMPARE(enabled(), (QList<bool>{true, true, true, true}));
    box->Select(nullptr);
    QCOMPARE(enabled(), (QList<bool>{false, true, false, false}));

    QCOMPARE(MenuTexts(box->PhotoMenu()), (QStringList{"打开", "-", "添加", "重命名", "-", "删除"}));
    // The second menu offers only adding, the one action usable without a selection.
    QCOMPARE(MenuTexts(Child<QMenu>(frame, "EmptyMenu1")), QStringList{"添加"});
}

void TestEmpImagesFra::changesNeedRightNine()
{
    const int id =
        StoreImage(QStringLiteral("扫描件"), QStringLiteral(".jpg"), Drawing(QSize(20, 20), Qt::red));
    // The current operator becomes one created with other rights.
    TOperatorSet().AddOperator(QStringLiteral("wang"), {}, TOperator::RightText(10), {}, {}, {});
    CurrentOperator().LoadOperator(QStringLiteral("wang"));
    TEmpImagesFra frame;
    frame.ShowEmployee(EmpId);
    auto* box = Child<TqxImageBox>(frame, "ImageBox1");
    box->Select(box->Photos().first());
    for (const char* name : {"actAdd1", "actRename1", "actDelete1"})
        Action(frame, name)->trigger();

    const QString refused = QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(9).\t");
    // Each of add, rename and delete is refused with the same message, and neither the table nor
    // the box changes.
    QCOMPARE(FPrompter.Texts, (QStringList{refused, refused, refused}));
    QCOMPARE(StoredCount(), 1);
    QCOMPARE(Stored("Subject", id).toString(), QStringLiteral("扫描件"));
    QCOMPARE(box->Photos().size(), 1);
}

void TestEmpImagesFra::openStoresChangedPicture_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("unchanged") << ""
                               << ".jpg" << QSize(20, 20) << QStringList();
    // Loading records the dialog's file prompt, and the BMP replaces the picture, so extension and
    // size change. Clearing is refused on OK, leaving the dialog open and the stored picture as it
    // was.
    QTest::newRow("picture of another type") << "load"
                                             << ".bmp" << QSize(50, 40) << QStringList{"载入"};
    QTest::newRow("empty picture refused")
        << "clear"
        << ".jpg" << QSize(20, 20) << QStringList{"\r\n对不起, 必须选择一个图片文件."};
}

void TestEmpImagesFra::openStoresChangedPicture()
{
    QFETCH(QString, change);
    QFETCH(QString, ext);
    QFETCH(QSize, size);
    QFETCH(QStringList, texts);
    const int id =
        StoreImage(QStringLiteral("扫描件"), QStringLiteral(".jpg"), Drawing(QSize(20, 20), Qt::red));
    const QByteArray bytes = Stored("Photo", id).toByteArray();
    TEmpImagesFra frame;
    frame.ShowEmployee(EmpId);
    auto* box = Child<TqxImageBox>(frame, "ImageBox1");
    box->Select(box->Photos().first());
    if (change == QStringLiteral("load"))
        FPrompter.FileNames << WriteFile(QStringLiteral("new.bmp"), Drawing(QSize(50, 40), Qt::yellow),
                                         "BMP");

    bool openAfterOk = false;
    // The dialog is shown first so that isVisible tells afterwards whether OK closed it. A dialog
    // still open is closed with Cancel, and the returned result is the dialog's.
    SetModalHook([&](QDialog& dialog) {
        dialog.show();
        if (change == QStringLiteral("load"))
            Child<QAction>(dialog, "actLoad1")->trigger();
        if (change == QStringLiteral("clear"))
            Child<QAction>(dialog, "actClear1")->trigger();
        Child<QPushButton>(dialog, "OkBtn1")->click();
        openAfterOk = dialog.isVisible();
        if (openAfterOk)
            Child<QPushButton>(dialog, "CancelBtn1")->click();
        return dialog.result();
    });
    Action(frame, "actOpen1")->trigger();

    QCOMPARE(openAfterOk, change == QStringLiteral("clear"));
    QCOMPARE(Stored("Ext", id).toString(), ext);
    QCOMPARE(StoredPicture(id).size(), size);
    // Unless a new picture was loaded, the stored bytes must be exactly the old ones, so nothing
    // was rewritten.
    if (change != QStringLiteral("load"))
        QCOMPARE(Stored("Photo", id).toByteArray(), bytes);
    // The box's photo follows what was stored.
    QCOMPARE(box->Photos().first()->Ext(), ext);
    QCOMPARE(box->Photos().first()->Picture().size(), size);
    QCOMPARE(FPrompter.Texts, texts);
}

void TestEmpImagesFra::dialogAcceptDecidesTheResult_data()
{
    QTest::addColumn<int>("accept"); // -1 none, 0 refuses, 1 takes
    QTest::addColumn<bool>("result");
    QTest::newRow("accept takes the picture") << 1 << true;
    QTest::newRow("accept refuses") << 0 << false;
    QTest::newRow("without accept") << -1 << true;
}

void TestEmpImagesFra::dialogAcceptDecidesTheResult()
{
    QFETCH(int, accept);
    QFETCH(bool, result);
    const QImage loaded = Drawing(QSize(50, 40), Qt::yellow);
    // The capitalised file name must still give .bmp.
    FPrompter.FileNames << WriteFile(QStringLiteral("NEW.BMP"), loaded, "BMP");
    QImage picture = Drawing(QSize(20, 20), Qt::red);
    const QImage original = picture;
    QString ext = QStringLiteral(".jpg");
    QList<QPair<QSize, QString>> handed;
    bool openAfterOk = false;
    SetModalHook([&](QDialog& dialog) {
        dialog.show();
        Child<QAction>(dialog, "actLoad1")->trigger();
        Child<QPushButton>(dialog, "OkBtn1")->click();
        openAfterOk = dialog.isVisible();
        if (openAfterOk)
            Child<QPushButton>(dialog, "CancelBtn1")->click();
        return dialog.result();
    });
    TImageAccept onAccept;
    // Left empty for -1, so Execute runs without a callback and OK simply accepts.
    if (accept >= 0) {
        // The callback sees the loaded picture and its extension before the dialog closes.
        // Returning false keeps the dialog open, and the hook then cancels it.
        onAccept = [&](const QImage& taken, const QString& takenExt) {
            handed.append({taken.size(), takenExt});
            return accept == 1;
        };
    }
    // picture and ext are passed by reference and change only when the result is true.
    QCOMPARE(TImageDlgFrm::Execute(picture, ext, onAccept), result);

    QCOMPARE(openAfterOk, !result);
    QCOMPARE(handed.size(), accept >= 0 ? 1 : 0);
    if (!handed.isEmpty())
        QCOMPARE(handed.first(), qMakePair(QSize(50, 40), QStringLiteral(".bmp")));
    QCOMPARE(picture, result ? loaded : original);
    QCOMPARE(ext, result ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
}

void TestEmpImagesFra::dialogGrowsWithinTheScreen_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::newRow("fits on the screen") << QSize(500, 400);
    QTest::newRow("larger than the screen") << QSize(4000, 3000);
}

void TestEmpImagesFra::dialogGrowsWithinTheScreen()
{
    QFETCH(QSize, picture);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A fitting picture must be 30 narrower and 150 lower than the available area, while the
    // dialog itself opens 30 wider and 100 taller. E.g. 500x400 fits on a screen over 530 wide and
    // 550 high and opens at 530x500.
    const bool fits = picture.width() + 30 < screen.width() && picture.height() + 150 < screen.height();
    QSize shownSize, frameSize;
    bool scrolls = false;
    SetModalHook([&](QDialog& dialog) {
        dialog.show();
        shownSize = dialog.size();
        frameSize = dialog.frameGeometry().size();
        auto* scroll = Child<QScrollArea>(dialog, "ScrollBox1");
        scrolls = scroll->horizontalScrollBar()->maximum() > 0 && scroll->verticalScrollBar()->maximum() > 0;
        // Returns without waiting, after the sizes and scroll ranges are read from the shown
        // dialog.
        return int(QDialog::Rejected);
    });
    QImage image = Drawing(picture, Qt::blue);
    QString ext = QStringLiteral(".jpg");
    TImageDlgFrm::Execute(image, ext);

    // Either way the whole frame stays within the available screen area.
    QVERIFY(frameSize.width() <= screen.width());
    QVERIFY(frameSize.height() <= screen.height());
    if (fits) {
        QCOMPARE(shownSize, QSize(picture.width() + 30, picture.height() + 100));
        QVERIFY(!scrolls);
    } else {
        // A picture too big for the screen gets a dialog wider than half the screen, with both
        // scroll bars in use.
        QVERIFY(shownSize.width() > screen.width() / 2);
        QVERIFY(scrolls);
    }
}

QTEST_MAIN(TestEmpImagesFra)
#include "tst_EmpImagesFra.moc"
