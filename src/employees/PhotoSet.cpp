/*
 * Stores each employee's photo as one row of table photo keyed by EmpId. Load reads it straight
 * from the database, and Save shrinks and encodes the picture through TPictureCodec before
 * inserting or updating that row.
 */
#include "PhotoSet.h"

#include "PictureCodec.h"

#include <QSqlQuery>

TPhotoSet::TPhotoSet()
{
    EmpIdFld = AddField(TFieldType::Integer, QStringLiteral("EmpId"), 0, false);
    ExtFld = AddField(TFieldType::WideText, QStringLiteral("Ext"), 10);
    PhotoFld = AddField(TFieldType::Blob, QStringLiteral("Photo"));
}

int TPhotoSet::OpenFor(int empId)
{
    return Open(QStringLiteral("select * from photo where EmpId=:EmpId"),
                {DBParam(QStringLiteral("EmpId"), empId)});
}

QImage TPhotoSet::Load(int empId)
{
    QSqlQuery query = Db().Query(QStringLiteral("select Ext, Photo from photo where EmpId=:EmpId"),
                                 {DBParam(QStringLiteral("EmpId"), empId)});
    if (!query.next())
        return {};
    const QByteArray bytes = query.value(1).toByteArray();
    // Two rows for one employee give an empty picture rather than either photo.
    if (query.next())
        return {};
    return QImage::fromData(bytes, "JPEG");
}

QByteArray TPhotoSet::Encode(const QImage& picture)
{
    return TPictureCodec::Encode(TPictureCodec::Fitted(picture, MaxSide), "JPEG");
}

bool TPhotoSet::Save(int empId, const QImage& picture)
{
    TDatabase& db = Db();
    const TDBParameters key{DBParam(QStringLiteral("EmpId"), empId)};
    if (picture.isNull()) {
        db.ExecSql(QStringLiteral("delete from photo where EmpId=:EmpId"), key);
        // The row count is not checked, so removing a photo that was never there also succeeds.
        return true;
    }
    // Whether a row already exists decides between update and insert.
    const bool exists =
        !db.ScalarValue(QStringLiteral("select EmpId from photo where EmpId=:EmpId"), key).isNull();
    // The extension is always .jpg, matching the JPEG bytes that Encode produces.
    const TDBParameters columns = key + TDBParameters{DBParam(QStringLiteral("Ext"), QStringLiteral(".jpg"))};
    const TxDBParameters blob{{QStringLiteral("Photo"), nullptr, Encode(picture)}};
    const QString sql =
        exists ? QStringLiteral("update photo set Ext=:Ext, Photo=:Photo where EmpId=:EmpId")
               : QStringLiteral("insert into photo(EmpId, Ext, Photo) values (:EmpId, :Ext, :Photo)");
    return db.ExecSql(sql, columns, blob) == 1;
}
