/*
 * Stores employees' scanned images in table empimages and converts between stored bytes and
 * QImage. A fixed list of known extensions says which types Qt can decode and how each filter
 * entry reads. Decode, ReadFile, ReadableExtensions and FileFilter all consult that list. LoadList
 * reads rows into REmpimg records through a temporary set. Insert and Update pass pictures through
 * Encode, which scales and re-encodes them before the entity table writes them.
 */
#include "EmpimgSet.h"

#include "PictureCodec.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

struct TImageType
{
    QString Ext;
    const char* Format; // Qt's name, or nullptr for a type Qt cannot draw
    QString Description;
};

const QList<TImageType>& ImageTypes()
{
    // Metafile types are known, so their rows load, but lack a Qt format, so they are never
    // offered for reading.
    static const QList<TImageType> types{
        {QStringLiteral(".jpg"), "JPEG", QStringLiteral("JPEG图片")},
        {QStringLiteral(".jpeg"), "JPEG", QStringLiteral("JPEG图片")},
        {QStringLiteral(".bmp"), "BMP", QStringLiteral("位图")},
        {QStringLiteral(".ico"), "ICO", QStringLiteral("图标")},
        {QStringLiteral(".emf"), nullptr, QStringLiteral("增强型图元文件")},
        {QStringLiteral(".wmf"), nullptr, QStringLiteral("Windows图元文件")}};
    return types;
}

const TImageType* TypeOf(const QString& ext)
{
    // Matching ignores case; the pointer returned points into the static list and stays valid for
    // the run.
    const QString suffix = ext.toLower();
    for (const TImageType& type : ImageTypes()) {
        if (type.Ext == suffix)
            return &type;
    }
    return nullptr;
}

bool Readable(const TImageType& type)
{
    return type.Format && QImageReader::supportedImageFormats().contains(QByteArray(type.Format).toLower());
}

} // namespace

const TEntityTable& TEmpimgSet::Table()
{
    static const TEntityTable table{
        QStringLiteral("empimages"),
        QStringLiteral("Id"),
        {},
        QStringLiteral("insert into empimages(EmpId, Subject, Ext, Photo, Id)values(:EmpId, :Subject, :Ext, "
                       ":Photo, :Id)"),
        QStringLiteral(
            "update empimages set EmpId=:EmpId, Subject=:Subject, Ext=:Ext, Photo=:Photo where Id=:Id"),
        QStringLiteral("delete from empimages where Id=:Id"),
        {}};
    return table;
}

TEmpimgSet::TEmpimgSet()
{
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    EmpIdFld = AddField(TFieldType::Integer, QStringLiteral("EmpId"), 0, false);
    ExtFld = AddField(TFieldType::WideText, QStringLiteral("Ext"), 10);
    SubjectFld = AddField(TFieldType::WideText, QStringLiteral("Subject"), 30);
    PhotoFld = AddField(TFieldType::Blob, QStringLiteral("Photo"));
}

int TEmpimgSet::OpenFor(int empId)
{
    return Open(QStringLiteral("select * from empimages where EmpId=:EmpId"),
                {DBParam(QStringLiteral("EmpId"), empId)});
}

QImage TEmpimgSet::Decode(const QString& ext, const QByteArray& bytes)
{
    const TImageType* type = TypeOf(ext);
    if (!type)
        throw EDatabaseError(QStringLiteral("未知的图片格式!"));
    // Windows metafiles cannot be drawn here: they list with an empty picture, their bytes untouched.
    if (!type->Format)
        return {};
    // Bytes that do not decode give a null image rather than an exception.
    return QImage::fromData(bytes, type->Format);
}

REmpimgs TEmpimgSet::LoadList(int empId, QList<int>* undecodable)
{
    TEmpimgSet set;
    REmpimgs images;
    // A temporary set is used per call, and a count of zero or below gives an empty list.
    if (set.OpenFor(empId) <= 0)
        return images;
    TDataSet& rows = set.DataSet();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        REmpimg image;
        image.Id = set.IdFld->AsInteger();
        image.EmpId = set.EmpIdFld->AsInteger();
        image.Ext = set.ExtFld->AsString();
        image.Subject = set.SubjectFld->AsString();
        try {
            image.Picture = Decode(image.Ext, set.PhotoFld->AsBytes());
        } catch (const EDatabaseError&) {
            image.Picture = {};
        }
        // Metafiles land here too, since Decode gives them an empty picture.
        if (image.Picture.isNull() && undecodable)
            undecodable->append(image.Id);
        image.State = -1;
        images << image;
    }
    return images;
}

QByteArray TEmpimgSet::Encode(REmpimg& image)
{
    const QImage picture = TPictureCodec::Fitted(image.Picture, MaxSide);
    const TImageType* type = TypeOf(image.Ext);
    const char* format = type ? type->Format : nullptr;
    image.Ext = image.Ext.toLower();
    // JPEG goes straight to the final encode, while another known format is first tried in its own
    // encoding. An empty result, a format the codec cannot write, or a bitmap over MaxBitmapBytes
    // falls back to JPEG.
    if (format && qstrcmp(format, "JPEG") != 0) {
        const QByteArray own =
            TPictureCodec::CanWrite(format) ? TPictureCodec::Encode(picture, format) : QByteArray();
        if (!own.isEmpty() && (qstrcmp(format, "BMP") != 0 || own.size() <= MaxBitmapBytes))
            return own;
        format = nullptr;
    }
    // Only an unknown or metafile extension, or a fallback, renames Ext; ".jpeg" keeps its name.
    if (!format)
        image.Ext = QStringLiteral(".jpg");
    return TPictureCodec::Encode(picture, "JPEG");
}

bool TEmpimgSet::Insert(REmpimg& image)
{
    if (image.Picture.isNull())
        return false;
    // Encoding works on a copy, and id starts at 0 for a new row, so the caller's record changes
    // only once the row is stored.
    REmpimg stored = image;
    const QByteArray bytes = Encode(stored);
    int id = 0;
    if (!Table().Save(id,
                      {DBParam(QStringLiteral("EmpId"), stored.EmpId),
                       DBParam(QStringLiteral("Subject"), stored.Subject),
                       DBParam(QStringLiteral("Ext"), stored.Ext), DBParam(QStringLiteral("Photo"), bytes)}))
        return false;
    image.Ext = stored.Ext;
    image.Id = id;
    return true;
}

bool TEmpimgSet::Update(REmpimg& image)
{
    const TDBParameters names{DBParam(QStringLiteral("EmpId"), image.EmpId),
                              DBParam(QStringLiteral("Subject"), image.Subject),
                              DBParam(QStringLiteral("Id"), image.Id)};
    // Without a picture only EmpId and Subject are written, leaving stored bytes and Ext
    // untouched; true when exactly one row matched.
    if (image.Picture.isNull())
        return Db().ExecSql(
                   QStringLiteral("update empimages set EmpId=:EmpId, Subject=:Subject where Id=:Id"),
                   names) == 1;
    REmpimg stored = image;
    const QByteArray bytes = Encode(stored);
    int id = image.Id;
    if (!Table().Save(id, names + TDBParameters{DBParam(QStringLiteral("Ext"), stored.Ext),
                                                DBParam(QStringLiteral("Photo"), bytes)}))
        return false;
    image.Ext = stored.Ext;
    return true;
}

bool TEmpimgSet::Delete(const REmpimg& image)
{
    return Table().Delete(image.Id);
}

bool TEmpimgSet::ReadFile(const QString& fileName, REmpimg& image)
{
    // The extension gets a dot and lower case: "Scan.JPG" gives ".jpg".
    const QString ext = u'.' + QFileInfo(fileName).suffix().toLower();
    const TImageType* type = TypeOf(ext);
    if (!type || !Readable(*type))
        return false;
    // The reader is given the format of the extension instead of guessing from the content.
    QImageReader reader(fileName, type->Format);
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    image.Ext = ext;
    image.Picture = picture;
    return true;
}

QStringList TEmpimgSet::ReadableExtensions()
{
    QStringList extensions;
    for (const TImageType& type : ImageTypes()) {
        if (Readable(type))
            extensions << type.Ext;
    }
    return extensions;
}

QString TEmpimgSet::FileFilter()
{
    QStringList patterns;
    QStringList entries;
    for (const TImageType& type : ImageTypes()) {
        if (!Readable(type))
            continue;
        const QString pattern = u'*' + type.Ext;
        patterns << pattern;
        // Each entry repeats its pattern in the description, as in "位图(*.bmp)|*.bmp".
        entries << QStringLiteral("%1(%2)|%2").arg(type.Description, pattern);
    }
    const QString all = patterns.join(u';');
    // The combined entry comes first, with every readable pattern joined by semicolons.
    return QStringLiteral("图片文件(%1)|%1|").arg(all) + entries.join(u'|');
}
