#pragma once

#include <QByteArray>
#include <QImage>

// How the program turns pictures into stored bytes.
class TPictureCodec
{
public:
    static constexpr int JpegQuality = 85;

    // The picture scaled down, aspect kept, so that its longer side is at most maxSide pixels;
    // a smaller picture comes back unchanged.
    static QImage Fitted(const QImage& picture, int maxSide);
    // The picture written in the format ("JPEG", "BMP", "ICO"); JPEG has no transparency, so
    // transparent parts turn white rather than black.
    static QByteArray Encode(const QImage& picture, const char* format);
    static bool CanWrite(const char* format);
};
