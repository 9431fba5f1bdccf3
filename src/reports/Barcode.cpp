/*
 * Checks the text against the rules of the chosen bar-code kind, encodes it with the zint library
 * and turns zint's RGB raster into a one-bit image. A failure in the check or in zint gives a null
 * image and a Chinese message in error. The zint symbol is freed by the unique_ptr deleter on
 * every path.
 */
#include "Barcode.h"

#include <memory>
#include <zint.h>

namespace {

struct TSymbolDeleter
{
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using TSymbol = std::unique_ptr<zint_symbol, TSymbolDeleter>;

constexpr int Ean13DataDigits = 12;
// Extended Channel Interpretation 26 marks the data as UTF-8, so scanners read Chinese right.
constexpr int EciUtf8 = 26;

bool AllDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

QChar Ean13CheckDigit(QStringView data)
{
    int sum = 0;
    for (qsizetype i = 0; i < data.size(); ++i)
        sum += (data[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns a sum already divisible by ten into 0 rather than 10. For example, the
    // data "000000000001" sums to 1×3 = 3, which gives check digit 7.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

QString Ean13Problem(const QString& text)
{
    // Twelve digits pass without a check. Thirteen must end in the digit computed from the first
    // twelve.
    if (!AllDigits(text) || (text.size() != Ean13DataDigits && text.size() != Ean13DataDigits + 1))
        return QStringLiteral("EAN-13 条码须为 12 位或 13 位数字: %1").arg(text);
    if (text.size() == Ean13DataDigits + 1 &&
        text.back() != Ean13CheckDigit(QStringView(text).left(Ean13DataDigits)))
        return QStringLiteral("EAN-13 条码的校验位不正确: %1").arg(text);
    return {};
}

QString Code128Problem(const QString& text)
{
    for (const QChar c : text) {
        // Anything above Latin-1 is turned away before zint sees it.
        if (c.unicode() > 0xFF)
            return QStringLiteral("Code 128 条码不能包含汉字等字符: %1").arg(text);
    }
    return {};
}

QString Problem(TBarcodeKind kind, const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("条码内容为空.");
    switch (kind) {
    case TBarcodeKind::Ean13:
        return Ean13Problem(text);
    case TBarcodeKind::Code128:
        return Code128Problem(text);
    case TBarcodeKind::QrCode:
        // A QR code takes any non-empty text, with no check of its own.
        break;
    }
    return {};
}

bool IsAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

TSymbol NewSymbol(TBarcodeKind kind, const QString& text)
{
    TSymbol symbol(ZBarcode_Create());
    // UNICODE_MODE has zint read the input as UTF-8, which is what BarcodeImage passes.
    symbol->input_mode = UNICODE_MODE;
    switch (kind) {
    case TBarcodeKind::Code128:
        symbol->symbology = BARCODE_CODE128;
        break;
    case TBarcodeKind::Ean13:
        symbol->symbology = BARCODE_EANX;
        break;
    case TBarcodeKind::QrCode:
        symbol->symbology = BARCODE_QRCODE;
        // Pure ASCII text gets no ECI, so the symbol keeps the scanner's default interpretation.
        if (!IsAscii(text))
            symbol->eci = EciUtf8;
        break;
    }
    return symbol;
}

// zint's raster is RGB, three bytes a pixel, rows without padding.
QImage MonoImage(const zint_symbol& symbol)
{
    QImage image(symbol.bitmap_width, symbol.bitmap_height, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const unsigned char* pixel = symbol.bitmap;
    for (int y = 0; y < symbol.bitmap_height; ++y) {
        for (int x = 0; x < symbol.bitmap_width; ++x, pixel += 3)
            image.setPixel(x, y, pixel[0] < 128 ? 1 : 0);
    }
    return image;
}

} // namespace

QImage BarcodeImage(TBarcodeKind kind, const QString& text, QString& error)
{
    error = Problem(kind, text);
    if (!error.isEmpty())
        return {};
    TSymbol symbol = NewSymbol(kind, text);
    const QByteArray data = text.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    // Results below ZINT_ERROR are warnings and still yield an image. A missing bitmap is treated
    // as a failure too.
    if (result >= ZINT_ERROR || !symbol->bitmap) {
        error = QStringLiteral("无法生成条码 %1: %2").arg(text, QString::fromUtf8(symbol->errtxt));
        return {};
    }
    return MonoImage(*symbol);
}
