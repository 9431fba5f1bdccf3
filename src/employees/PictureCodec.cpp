/*
 * Shrinks pictures to a size limit and encodes them into image bytes, flattening transparency onto
 * white for JPEG.
 */
#include "PictureCodec.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

QImage TPictureCodec::Fitted(const QImage& picture, int maxSide)
{
    if (picture.isNull() || qMax(picture.width(), picture.height()) <= maxSide)
        return picture;
    // For example, 1200×900 with maxSide 600 becomes 600×450.
    return picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

namespace {

QImage OnWhite(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    // Transparent pixels show the white fill beneath them.
    painter.drawImage(0, 0, picture);
    return flat;
}

} // namespace

QByteArray TPictureCodec::Encode(const QImage& picture, const char* format)
{
    const bool jpeg = qstrcmp(format, "JPEG") == 0;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (jpeg)
        writer.setQuality(JpegQuality);
    if (!writer.write(jpeg ? OnWhite(picture) : picture))
        return {};
    return bytes;
}

bool TPictureCodec::CanWrite(const char* format)
{
    // Compared in lower case, the form in which the writer lists its formats.
    return QImageWriter::supportedImageFormats().contains(QByteArray(format).toLower());
}
