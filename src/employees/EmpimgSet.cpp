#include "EmpimgSet.h"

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
    const QString suffix = ext.toLower();
    const char* format = nullptr;
    if (suffix == u".jpg" || suffix == u".jpeg")
        format = "JPEG";
    else if (suffix == u".bmp")
        format = "BMP";
    else if (suffix == u".ico")
        format = "ICO";
    // Windows metafiles cannot be drawn here: they list with an empty picture, their bytes untouched.
    else if (suffix == u".emf" || suffix == u".wmf")
        return {};
    if (!format)
        throw EDatabaseError(QStringLiteral("未知的图片格式!"));
    return QImage::fromData(bytes, format);
}

REmpimgs TEmpimgSet::LoadList(int empId)
{
    TEmpimgSet set;
    REmpimgs images;
    if (set.OpenFor(empId) <= 0)
        return images;
    TDataSet& rows = set.DataSet();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        REmpimg image;
        image.Id = set.IdFld->AsInteger();
        image.EmpId = set.EmpIdFld->AsInteger();
        image.Ext = set.ExtFld->AsString();
        image.Subject = set.SubjectFld->AsString();
        image.Picture = Decode(image.Ext, set.PhotoFld->AsBytes());
        image.State = -1;
        images << image;
    }
    return images;
}
