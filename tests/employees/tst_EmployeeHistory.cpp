/*
 * Tests the per-employee history sets for relationships, work history and education, the single
 * photo per employee in TPhotoSet, and the scanned images in TEmpimgSet, including file reading
 * and size reduction. THistoryKind wraps each history set behind one text column and one date
 * column, so one data-driven test covers all three with rows for employee 7. Pictures are white
 * with a dark top-left quarter, so scaling can be told apart from cropping. AddStoredImage writes
 * raw bytes into empimages, so decoding is tested apart from the save path.
 */
#include "EducationSet.h"
#include "EmpimgSet.h"
#include "PhotoSet.h"
#include "RelationshipSet.h"
#include "TestDatabase.h"
#include "WorkstorySet.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Employee id that every history row, photo and image in these tests belongs to.
constexpr int EmpId = 7;

// One history kind seen through the operations the tests use: a text column and a date column.
struct THistoryKind
{
    QString Table;
    std::function<std::unique_ptr<THistorySet>()> Create;
    std::function<bool(THistorySet&, int& id, const QString& text, const QDate& date)> Save;
    std::function<QString(const THistorySet&)> Text;
    std::function<QDate(const THistorySet&)> Date;
};

// Builds a THistoryKind from member pointers. Save fills a fresh Data with the id, EmpId, text and
// date, using a null QVariant for an invalid date. It then writes the id that Save assigned back
// through the reference, so an id of 0 going in creates a new row.
template <class Set, class Data>
THistoryKind Kind(const QString& table, QString Data::*text, QVariant Data::*date)
{
    return {table, [] { return std::make_unique<Set>(); },
            [=](THistorySet& set, int& id, const QString& value, const QDate& day) {
                Data data;
                data.Id = id;
                data.EmpId = EmpId;
                data.*text = value;
                data.*date = day.isValid() ? QVariant(day.startOfDay()) : QVariant();
                // Relies on set having been made by this kind's Create.
                const bool saved = static_cast<Set&>(set).Save(data);
                id = data.Id;
                return saved;
            },
            [=](const THistorySet& set) { return static_cast<const Set&>(set).AsData().*text; },
            [=](const THistorySet& set) {
                // A null date reads back as an invalid QDate.
                return (static_cast<const Set&>(set).AsData().*date).toDateTime().date();
            }};
}

// Indexes 0, 1 and 2 match historySavesAndDeletes_data; the list is built once, on the first call.
const THistoryKind& HistoryKind(int index)
{
    static const QList<THistoryKind> kinds{
        Kind<TRelationshipSet, TRelationshipData>(QStringLiteral("relationship"), &TRelationshipData::Name,
                                                  &TRelationshipData::Birthday),
        Kind<TWorkstorySet, TWorkstoryData>(QStringLiteral("workstory"), &TWorkstoryData::Company,
                                            &TWorkstoryData::BeginDate),
        Kind<TEducationSet, TEducationData>(QStringLiteral("education"), &TEducationData::School,
                                            &TEducationData::EndDate)};
    return kinds[index];
}

int Count(const QString& sql)
{
    return Db().ScalarValue(sql).toInt();
}

// White picture whose top-left quarter is dark blue; the tests sample at one quarter and three
// quarters of each side to find each part.
QImage Drawing(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::darkBlue);
    return picture;
}

QByteArray Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes;
}

// Inserts bytes straight into empimages, bypassing TEmpimgSet, so a test controls exactly what is
// stored; Photo goes in through the separate parameter list.
void AddStoredImage(int id, const QString& ext, const QByteArray& bytes)
{
    Db().Execute(QStringLiteral("insert into empimages(Id, EmpId, Subject, Ext, Photo) values "
                                "(:Id, :EmpId, '扫描件', :Ext, :Photo)"),
                 {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("EmpId"), EmpId),
                  DBParam(QStringLiteral("Ext"), ext)},
                 {TxDBParameter{QStringLiteral("Photo"), nullptr, bytes}});
}

QByteArray StoredImageBytes(int id)
{
    return Db()
        .ScalarValue(QStringLiteral("select Photo from empimages where Id=:Id"),
                     {DBParam(QStringLiteral("Id"), id)})
        .toByteArray();
}

} // namespace

class TestEmployeeHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init() { FDb = std::make_unique<TSchemaTestDatabase>(); }
    void cleanup() { FDb.reset(); }

    void historySavesAndDeletes_data();
    void historySavesAndDeletes();
    void failedWritesLeaveCachedRows_data();
    void failedWritesLeaveCachedRows();
    void largePicturesStoredSmaller_data();
    void largePicturesStoredSmaller();
    void clearedPhotoRemovesRow();
    void brokenImagesReportedOneByOne();
    void pictureFiles_data();
    void pictureFiles();
    void renameKeepsPictureItCannotDraw();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
};

void TestEmployeeHistory::historySavesAndDeletes_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("relationship") << 0;
    QTest::newRow("workstory") << 1;
    QTest::newRow("education") << 2;
}

void TestEmployeeHistory::historySavesAndDeletes()
{
    QFETCH(int, kind);
    const THistoryKind& history = HistoryKind(kind);
    const auto set = history.Create();
    set->OpenFor(EmpId);
    int first = 0;
    // Both rows start at id 0, so each is inserted and takes the next id, 1 then 2; the text with
    // an apostrophe and the missing date exercise quoting and nulls.
    QVERIFY(history.Save(*set, first, QStringLiteral("张三"), QDate(1975, 3, 9)));
    int second = 0;
    QVERIFY(history.Save(*set, second, QStringLiteral("O'Brien 李四"), {}));
    QCOMPARE(first, 1);
    QCOMPARE(second, 2);
    QCOMPARE(set->DataSet().RecordCount(), 2);
    // After a save, the set is positioned on the saved row.
    QCOMPARE(history.Text(*set), QStringLiteral("O'Brien 李四"));

    // Saving with first's id updates that row in place: there are still two records, with the
    // cursor on it.
    QVERIFY(history.Save(*set, first, QStringLiteral("张三丰"), QDate(1976, 4, 10)));
    QCOMPARE(set->DataSet().RecordCount(), 2);
    QCOMPARE(set->IdFld->AsInteger(), first);
    QCOMPARE(history.Text(*set), QStringLiteral("张三丰"));

    // A second set opened afresh shows the values reached the table and not only the cache.
    const auto stored = history.Create();
    QCOMPARE(stored->OpenFor(EmpId), 2);
    QVERIFY(stored->DataSet().Locate(QStringLiteral("Id"), first));
    QCOMPARE(history.Text(*stored), QStringLiteral("张三丰"));
    QCOMPARE(history.Date(*stored), QDate(1976, 4, 10));
    QVERIFY(stored->DataSet().Locate(QStringLiteral("Id"), second));
    QVERIFY(!history.Date(*stored).isValid());

    // Deleting moves the cursor to the remaining row and removes exactly one table row.
    QVERIFY(stored->DeleteCurrentRow());
    QCOMPARE(stored->DataSet().RecordCount(), 1);
    QCOMPARE(stored->IdFld->AsInteger(), first);
    QCOMPARE(Count(QStringLiteral("select count(*) from %1").arg(history.Table)), 1);
}

void TestEmployeeHistory::failedWritesLeaveCachedRows_data()
{
    historySavesAndDeletes_data();
}

void TestEmployeeHistory::failedWritesLeaveCachedRows()
{
    QFETCH(int, kind);
    const THistoryKind& history = HistoryKind(kind);
    const auto set = history.Create();
    set->OpenFor(EmpId);
    int id = 0;
    QVERIFY(history.Save(*set, id, QStringLiteral("王五"), {}));
    // Another workstation removes the row while this list still shows it.
    Db().Execute(QStringLiteral("delete from %1").arg(history.Table));

    int edited = id;
    // Updating a row the table no longer has fails, and the id, the cached record and its text
    // stay as they were; deleting it fails too, and the cached row remains.
    QVERIFY(!history.Save(*set, edited, QStringLiteral("赵六"), {}));
    QCOMPARE(edited, id);
    QCOMPARE(set->DataSet().RecordCount(), 1);
    QCOMPARE(history.Text(*set), QStringLiteral("王五"));

    QVERIFY(!set->DeleteCurrentRow());
    QCOMPARE(set->DataSet().RecordCount(), 1);
}

void TestEmployeeHistory::largePicturesStoredSmaller_data()
{
    QTest::addColumn<bool>("photo");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("storedExt");
    QTest::addColumn<QSize>("storedSize");

    // Photos are reduced to fit 600 by 600, keeping the aspect ratio, so 4000x3000 becomes
    // 600x450; a 120x160 photo is left as it is.
    QTest::newRow("phone photo") << true << ".jpg" << QSize(4000, 3000) << ".jpg" << QSize(600, 450);
    QTest::newRow("upright photo") << true << ".jpg" << QSize(3000, 4000) << ".jpg" << QSize(450, 600);
    QTest::newRow("small photo") << true << ".jpg" << QSize(120, 160) << ".jpg" << QSize(120, 160);
    // Scans are reduced to fit 2000 on the longer side, so 4000x3000 halves to 2000x1500. A
    // reduced scan is stored as .jpg even when it came from a bitmap, extensions are lowercased,
    // and a small bitmap keeps .bmp.
    QTest::newRow("scan jpeg") << false << ".JPG" << QSize(4000, 3000) << ".jpg" << QSize(2000, 1500);
    QTest::newRow("scan bitmap") << false << ".bmp" << QSize(3000, 4000) << ".jpg" << QSize(1500, 2000);
    QTest::newRow("small bitmap") << false << ".BMP" << QSize(40, 30) << ".bmp" << QSize(40, 30);
}

void TestEmployeeHistory::largePicturesStoredSmaller()
{
    QFETCH(bool, photo);
    QFETCH(QString, ext);
    QFETCH(QSize, size);
    QFETCH(QString, storedExt);
    QFETCH(QSize, storedSize);

    const QImage picture = Drawing(size.width(), size.height());
    QImage stored;
    if (photo) {
        QVERIFY(TPhotoSet::Save(EmpId, picture));
        stored = TPhotoSet::Load(EmpId);
    } else {
        REmpimg image;
        image.EmpId = EmpId;
        image.Subject = QStringLiteral("身份证");
        image.Ext = ext;
        image.Picture = picture;
        QVERIFY(TEmpimgSet::Insert(image));
        // Insert rewrites image.Ext to the stored extension and sets image.Id.
        QCOMPARE(image.Ext, storedExt);
        const REmpimgs images = TEmpimgSet::LoadList(EmpId);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].Id, image.Id);
        QCOMPARE(images[0].Ext, storedExt);
        stored = images[0].Picture;
    }
    QCOMPARE(stored.size(), storedSize);
    // The dark quarter stays where it was: scaled, not cropped.
    const QColor corner = stored.pixelColor(storedSize.width() / 4, storedSize.height() / 4);
    // Sampling at a quarter of each side lands in the dark part and at three quarters in the white
    // part; thresholds rather than exact colours allow for JPEG loss.
    QVERIFY2(corner.blue() > 100 && corner.red() < 60, qPrintable(corner.name()));
    QCOMPARE(stored.pixelColor(storedSize.width() * 3 / 4, storedSize.height() * 3 / 4).lightness() > 240,
             true);
}

void TestEmployeeHistory::clearedPhotoRemovesRow()
{
    QVERIFY(TPhotoSet::Save(EmpId, Drawing(60, 80)));
    // Saving again replaces the single photo; saving a null image deletes the row, after which
    // Load gives a null image.
    QVERIFY(TPhotoSet::Save(EmpId, Drawing(80, 60)));
    QCOMPARE(TPhotoSet::Load(EmpId).size(), QSize(80, 60));
    QVERIFY(TPhotoSet::Save(EmpId, QImage()));
    QCOMPARE(Count(QStringLiteral("select count(*) from photo")), 0);
    QVERIFY(TPhotoSet::Load(EmpId).isNull());
}

void TestEmployeeHistory::brokenImagesReportedOneByOne()
{
    const QImage picture = Drawing(30, 20);
    AddStoredImage(1, QStringLiteral(".jpg"), Encoded(picture, "JPEG"));
    // All four rows are returned, but ids 2 and 3 are reported as undecodable and their pictures
    // stay null, while the JPEG and BMP rows decode.
    AddStoredImage(2, QStringLiteral(".jpg"), QByteArray("not a picture at all"));
    AddStoredImage(3, QStringLiteral(".png"), Encoded(picture, "PNG"));
    AddStoredImage(4, QStringLiteral(".bmp"), Encoded(picture, "BMP"));

    QList<int> undecodable;
    const REmpimgs images = TEmpimgSet::LoadList(EmpId, &undecodable);
    QCOMPARE(images.size(), 4);
    QCOMPARE(undecodable, QList<int>({2, 3}));
    QCOMPARE(images[0].Picture.size(), picture.size());
    QVERIFY(images[1].Picture.isNull());
    QCOMPARE(images[3].Picture.size(), picture.size());
    // Decode with empty bytes throws EDatabaseError rather than returning a null image.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, TEmpimgSet::Decode(QStringLiteral(".png"), {}));
}

void TestEmployeeHistory::pictureFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("offered");

    const QImage picture = Drawing(30, 20);
    // A file that reads sets Ext to its lowercased suffix; ReadFile returns true only then.
    QTest::newRow("capital jpeg") << "SCAN.JPG" << Encoded(picture, "JPEG") << ".jpg" << true;
    QTest::newRow("bitmap") << "scan.bmp" << Encoded(picture, "BMP") << ".bmp" << true;
    // A .jpg whose bytes do not decode fails to read but is still offered by the filter.
    QTest::newRow("broken jpeg") << "broken.jpg" << QByteArray(2048, '\x5a') << QString() << true;
    QTest::newRow("png not kept") << "scan.png" << Encoded(picture, "PNG") << QString() << false;
    // Neither this file nor the PNG is read, and neither suffix is offered.
    QTest::newRow("metafile unreadable")
        << "scan.wmf" << QByteArray("\xd7\xcd\xc6\x9a", 4) << QString() << false;
}

void TestEmployeeHistory::pictureFiles()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, ext);
    QFETCH(bool, offered);

    // The file is written into the test database's home directory.
    QFile file(QDir(FDb->HomeDir()).filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    REmpimg image;
    QCOMPARE(TEmpimgSet::ReadFile(file.fileName(), image), !ext.isEmpty());
    QCOMPARE(image.Ext, ext);
    const QString pattern = QStringLiteral("*.") + QFileInfo(fileName).suffix().toLower();
    // FileFilter holds description and pattern pairs split by '|'. The first pair's patterns,
    // split on ';', must include the suffix exactly when it is offered, and ReadableExtensions
    // must agree.
    const QStringList filter = TEmpimgSet::FileFilter().split(u'|');
    QCOMPARE(filter.size() % 2, 0);
    QCOMPARE(filter[1].split(u';').contains(pattern), offered);
    QCOMPARE(TEmpimgSet::ReadableExtensions().contains(u'.' + QFileInfo(fileName).suffix().toLower()),
             offered);
}

void TestEmployeeHistory::renameKeepsPictureItCannotDraw()
{
    // These bytes are stored as a .wmf image, which LoadList returns with a null Picture.
    const QByteArray metafile("\xd7\xcd\xc6\x9a metafile body", 19);
    AddStoredImage(1, QStringLiteral(".wmf"), metafile);
    REmpimgs images = TEmpimgSet::LoadList(EmpId);
    QCOMPARE(images.size(), 1);
    QVERIFY(images[0].Picture.isNull());

    // Changing only the subject updates the row and leaves the stored bytes exactly as they were.
    images[0].Subject = QStringLiteral("合同扫描件");
    QVERIFY(TEmpimgSet::Update(images[0]));
    QCOMPARE(StoredImageBytes(1), metafile);
    QCOMPARE(TEmpimgSet::LoadList(EmpId)[0].Subject, QStringLiteral("合同扫描件"));

    // Giving the image a drawable picture makes Update store it as JPEG and set Ext to .jpg.
    images[0].Picture = Drawing(30, 20);
    QVERIFY(TEmpimgSet::Update(images[0]));
    QCOMPARE(images[0].Ext, QStringLiteral(".jpg"));
    QCOMPARE(TEmpimgSet::LoadList(EmpId)[0].Picture.size(), QSize(30, 20));

    // The second delete finds no row and returns false.
    QVERIFY(TEmpimgSet::Delete(images[0]));
    QVERIFY(!TEmpimgSet::Delete(images[0]));
}

QTEST_MAIN(TestEmployeeHistory)
#include "tst_EmployeeHistory.moc"
