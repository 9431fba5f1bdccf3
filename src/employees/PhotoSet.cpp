#include "PhotoSet.h"

#include <QSqlQuery>

TPhotoSet::TPhotoSet()
{
    EmpIdFld = AddField(TFieldType::Integer, QStringLiteral("EmpId"), 0, false);
    ExtFld = AddField(TFieldType::WideText, QStringLiteral("Ext"), 10);
    PhotoFld = AddField(TFieldType::Blob, QStringLiteral("Photo"));
}

QImage TPhotoSet::Load(int empId)
{
    QSqlQuery query = Db().Query(QStringLiteral("select Ext, Photo from photo where EmpId=:EmpId"),
                                 {DBParam(QStringLiteral("EmpId"), empId)});
    if (!query.next())
        return {};
    const QByteArray bytes = query.value(1).toByteArray();
    if (query.next())
        return {};
    return QImage::fromData(bytes, "JPEG");
}
