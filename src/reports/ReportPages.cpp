/*
 * Draws prepared report pages and measures text with the same fonts and padding, so the heights
 * computed during layout match what is drawn. Page items hold rectangles in millimetres. Units
 * turns these into dots at ReportTextDpi, and PaintPage scales the painter from those dots to the
 * target resolution before TItemPainter draws each item in order. TItemPainter keeps the current
 * font and its metrics between items, so only a font change costs a setFont. ItemFont, TextArea
 * and TextFlags are shared by drawing and by TextHeight.
 */
#include "ReportPages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <optional>

// Used by ItemFont whenever an item names no family.
const QString DefaultReportFont = QStringLiteral("Noto Sans CJK SC");

namespace {

constexpr double MmPerInch = 25.4;

// Page units: dots at ReportTextDpi.
double Units(double mm)
{
    // 25.4 mm is one inch, so it maps to exactly ReportTextDpi dots.
    return mm * ReportTextDpi / MmPerInch;
}

QRectF Units(const QRectF& mm)
{
    return QRectF(Units(mm.left()), Units(mm.top()), Units(mm.width()), Units(mm.height()));
}

int TextFlags(int alignment, bool wordWrap)
{
    return alignment | (wordWrap ? Qt::TextWordWrap : 0);
}

QRectF TextArea(const QRectF& rect)
{
    // The inset is horizontal only, and TextHeight uses the same one, so wrapping breaks at the
    // same width when measuring and drawing.
    const double padding = Units(TextPaddingMm);
    return rect.adjusted(padding, 0, -padding, 0);
}

QPen LinePen(const QColor& color, double widthMm)
{
    // Square caps and miter joins close the corners where separate frame lines meet.
    return QPen(color, Units(widthMm), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// Draws the items of a page, changing the painter's font only when an item asks for another one:
// list reports draw thousands of cells in one font.
class TItemPainter
{
public:
    explicit TItemPainter(QPainter& painter) : FPainter(painter) {}

    void Draw(const TPageItem& item)
    {
        const QRectF rect = Units(item.Rect);
        switch (item.ItemKind) {
        case TPageItemKind::Text:
            DrawText(item, rect);
            break;
        case TPageItemKind::Line:
            FPainter.setPen(LinePen(item.Frame.Color, item.LineWidth));
            // A line runs from corner to corner of its rect, so a zero-height rect gives a
            // horizontal rule.
            FPainter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case TPageItemKind::Rectangle:
            FPainter.setPen(LinePen(item.Frame.Color, item.LineWidth));
            FPainter.setBrush(item.Fill.isValid() ? QBrush(item.Fill) : QBrush(Qt::NoBrush));
            FPainter.drawRect(rect);
            // The brush is reset so that later shapes are not filled with this colour.
            FPainter.setBrush(Qt::NoBrush);
            break;
        case TPageItemKind::Image:
            DrawImage(item.Picture, rect);
            break;
        }
    }

private:
    void DrawText(const TPageItem& item, const QRectF& rect)
    {
        // Fill, then text, then frame, so the frame lines lie over the fill.
        if (item.Fill.isValid())
            FPainter.fillRect(rect, item.Fill);
        if (!item.Text.isEmpty()) {
            // UseFont must run before DrawTextIn, which reads the metrics it sets.
            UseFont(item.Font);
            FPainter.setPen(item.IsError ? QColor(Qt::red) : item.TextColor);
            DrawTextIn(TextArea(rect), item);
        }
        if (item.Frame.Any())
            DrawFrame(item.Frame, rect);
    }

    // Qt clips a text to its rect whenever the line is higher than the rect, which most cells'
    // lines are by their leading alone, and a clip costs a PDF a path per cell. A single line that
    // fits across keeps its ink inside without one.
    void DrawTextIn(const QRectF& area, const TPageItem& item)
    {
        int flags = TextFlags(item.Alignment, item.WordWrap);
        if (!item.WordWrap && !item.Text.contains(u'\n') &&
            FMetrics->horizontalAdvance(item.Text) <= area.width())
            flags |= Qt::TextDontClip;
        FPainter.drawText(area, flags, item.Text);
    }

    void DrawFrame(const TFrameLines& frame, const QRectF& rect)
    {
        FPainter.setPen(LinePen(frame.Color, frame.Width));
        // All four sides are drawn as one rectangle rather than as four lines.
        if (frame.Left && frame.Top && frame.Right && frame.Bottom) {
            FPainter.drawRect(rect);
            return;
        }
        if (frame.Left)
            FPainter.drawLine(rect.topLeft(), rect.bottomLeft());
        if (frame.Top)
            FPainter.drawLine(rect.topLeft(), rect.topRight());
        if (frame.Right)
            FPainter.drawLine(rect.topRight(), rect.bottomRight());
        if (frame.Bottom)
            FPainter.drawLine(rect.bottomLeft(), rect.bottomRight());
    }

    // Scaled into the rect keeping its aspect, centred. Two-colour pictures (bar codes) keep hard
    // edges; photos are smoothed.
    void DrawImage(const QImage& image, const QRectF& rect)
    {
        if (image.isNull() || rect.isEmpty())
            return;
        // A 200×100 image in a 50×50 rect is drawn 50×25 in the middle of the rect.
        const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(rect.center());
        // Smoothing is turned off only for 1-bit images.
        FPainter.setRenderHint(QPainter::SmoothPixmapTransform, image.depth() > 1);
        FPainter.drawImage(target, image);
    }

    void UseFont(const TFontSpec& spec)
    {
        // FHasFont separates the first call from a spec that merely equals the default one.
        if (FHasFont && spec == FFontSpec)
            return;
        const QFont font = ItemFont(spec, ReportTextDpi);
        FPainter.setFont(font);
        FMetrics.emplace(font);
        FFontSpec = spec;
        FHasFont = true;
    }

    QPainter& FPainter;
    TFontSpec FFontSpec;
    std::optional<QFontMetricsF> FMetrics;
    bool FHasFont = false;
};

} // namespace

void PaintPage(QPainter& painter, const TReportPage& page, double dotsPerInch)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Items are laid out in ReportTextDpi units, so scaling by dotsPerInch/ReportTextDpi lands
    // them at the device's resolution; save and restore leave the caller's painter as it was.
    painter.scale(dotsPerInch / ReportTextDpi, dotsPerInch / ReportTextDpi);
    painter.setBrush(Qt::NoBrush);
    TItemPainter items(painter);
    for (const TPageItem& item : page.Items)
        items.Draw(item);
    painter.restore();
}

QFont ItemFont(const TFontSpec& spec, double dotsPerInch)
{
    QFont font(spec.Family.isEmpty() ? DefaultReportFont : spec.Family);
    // Points to pixels: 9 pt at 96 dpi is 12 px, and the size never goes below 1.
    font.setPixelSize(qMax(1, qRound(spec.Size * dotsPerInch / 72)));
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    // Hinting would fit glyphs to each device's pixels and so change where lines break.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TextHeight(const QString& text, const TFontSpec& font, double widthMm, bool wordWrap)
{
    const QFontMetricsF metrics(ItemFont(font, ReportTextDpi));
    // An area 1e9 high never limits the text, so the bounds give its full wrapped height, which is
    // converted back to millimetres.
    const QRectF area = TextArea(QRectF(0, 0, Units(widthMm), 1e9));
    const QRectF bounds = metrics.boundingRect(area, TextFlags(Qt::AlignLeft | Qt::AlignTop, wordWrap), text);
    return bounds.height() * MmPerInch / ReportTextDpi;
}

TPageItem StyledItem(const TReportObject& object, const QRectF& rect)
{
    TPageItem item;
    item.Rect = rect;
    item.Frame = object.Frame;
    item.Fill = object.Fill;
    item.LineWidth = object.LineWidth;
    item.Font = object.Font;
    item.Alignment = object.Alignment;
    item.WordWrap = object.WordWrap;
    item.TextColor = object.TextColor;
    // Other object kinds keep TPageItem's default kind.
    if (object.Kind == TObjectKind::Line)
        item.ItemKind = TPageItemKind::Line;
    else if (object.Kind == TObjectKind::Rectangle)
        item.ItemKind = TPageItemKind::Rectangle;
    return item;
}
