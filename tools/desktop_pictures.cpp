// Draws every picture of the main window's desktop (image buttons, title, banner, bar, bottom) and
// writes them into one folder: buttons as extension-less JPEG files "Z<code>A" / "Z<code>B", the fixed
// window images as PNG. With --review DIR it also composes a sheet of all pictures and two mock-ups of
// the desktop at 1366x768 and 1024x768 from the written files, to check the set by eye.
#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

// Font family used for every caption and title; main stops with exit code 1 when it is not
// installed, so no picture is ever drawn with a fallback font whose widths would shift the text.
const QString fontFamily = QStringLiteral("Noto Sans CJK SC");
// Quality for every extension-less JPEG file (buttons Z…A/B and titles Z901/Z902); the PNG files
// are written with Qt's default quality of -1.
constexpr int jpegQuality = 92;
constexpr double pi = std::numbers::pi;

// The backgrounds of the button pictures equal the flat colour of the window image they sit on, so
// that the rectangular JPEG files blend in wherever the window places them.
namespace Palette {
const QColor brand(0x1f, 0x8a, 0x7a);
// Flat colour of banner.png; the exit button and both system titles are painted on it so their
// JPEG rectangles vanish into the banner.
const QColor banner(0x13, 0x62, 0x5a);
const QColor bannerAccent(0x5c, 0xc3, 0xa8);
const QColor sprout(0x8e, 0xdc, 0xa6);
// Flat colour of bar.png and of bottom.png outside its waves; the logo button and the group tabs
// use it as their background.
const QColor bar(0xe4, 0xf1, 0xee);
const QColor barLine(0xc6, 0xdf, 0xd9);
// Background of the tile buttons and of the mock-ups, and the fill of a highlighted group tab,
// which joins the tab to the panel below it.
const QColor panel(0xf6, 0xf9, 0xf8);
const QColor text(0x33, 0x42, 0x3f);
const QColor mutedText(0x4d, 0x6b, 0x65);
// Used only by the highlighted exit button.
const QColor exitHot(0xe8, 0x67, 0x4f);
} // namespace Palette

// One hue family per button group.
struct TileScheme
{
    // Fill of the rounded square in the normal picture; the highlighted picture fills with tileHot
    // and outlines the square in this colour.
    QColor tile;
    QColor tileHot;
    // Wide rounded backdrop drawn only behind the highlighted picture.
    QColor tint;
    QColor captionHot;
};

// Personnel buttons (codes 1xx) use this scheme and payroll buttons (2xx) use the next one;
// mockPanel tells the groups apart by comparing against the address of payrollScheme.
const TileScheme personnelScheme{QColor(0x1f, 0x93, 0x84), QColor(0x2c, 0xb3, 0xa0), QColor(0xe0, 0xf3, 0xef),
                                 QColor(0x15, 0x6b, 0x60)};
const TileScheme payrollScheme{QColor(0xdc, 0x8a, 0x2a), QColor(0xee, 0x9d, 0x36), QColor(0xfc, 0xef, 0xdb),
                               QColor(0x9e, 0x5b, 0x12)};

// A pictogram paints in the foreground colour and cuts details out with the tile colour.
struct Ink
{
    // fg paints the shapes; cut must equal the colour under the pictogram, so that anything
    // stroked or filled with it looks like a hole.
    QColor fg;
    QColor cut;
};

// Linear blend per channel in floating point: t = 0 gives a, t = 1 gives b. Alpha is not blended,
// so the result is always opaque. For example, a red of 0x1f blended toward 0xff at t = 0.35 gives
// 31 + 224 × 0.35 ≈ 109.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Sizes are set in pixels, not points, so the text keeps the same pixel height in the pictures
// whatever the screen resolution.
QFont uiFont(int pixelSize, bool bold = false)
{
    QFont font(fontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// RGB32 has no alpha channel, so every written file is opaque; the fill makes sure no pixel is
// left undefined.
QImage canvas(int width, int height, const QColor& background)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

void prepare(QPainter& p)
{
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

QPen roundPen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// --- shape helpers (all in the 64x64 pictogram frame) ----------------------------------------------------

QPainterPath circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The subpath is closed explicitly, so callers list only the corners and never repeat the first
// point.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPolygonF corners;
    for (const QPointF& point : points) {
        corners << point;
    }
    QPainterPath path;
    path.addPolygon(corners);
    path.closeSubpath();
    return path;
}

// A person: round head over a dome of shoulders, filling a box of the given height.
QPainterPath person(double centreX, double top, double height)
{
    // Proportions follow the box height h: head radius 0.2h, a gap of 0.06h, and shoulders 0.8h
    // wide. For h = 48 and top = 8, the head centre sits at y 17.6, the body starts at 30.08, and
    // the shoulders reach down to 56.
    const double headRadius = height * 0.2;
    QPainterPath path = circle(QPointF(centreX, top + headRadius), headRadius);
    const double bodyTop = top + 2 * headRadius + height * 0.06;
    const double bodyWidth = height * 0.8;
    const double bodyHeight = top + height - bodyTop;
    QPainterPath body;
    body.moveTo(centreX - bodyWidth / 2, top + height);
    // The ellipse is twice the body height, so the arc from 180° sweeping -180° passes over its
    // top point and ends level with the box bottom; this leaves only the upper half dome. moveTo
    // already sits on the arc's start point, so no stray line appears.
    body.arcTo(QRectF(centreX - bodyWidth / 2, bodyTop, bodyWidth, 2 * bodyHeight), 180, -180);
    body.closeSubpath();
    return path.united(body);
}

// Ten corners, 36° apart, alternating between the outer and inner radius; starting at -π/2 puts
// the first outer point straight up, which gives a five-pointed star.
QPainterPath star(QPointF centre, double outer, double inner)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double angle = -pi / 2 + i * pi / 5;
        const double radius = i % 2 == 0 ? outer : inner;
        points << QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

// A stroke of width 2·halo is drawn in the cut colour first and the fill goes on top. Only a band
// of halo pixels outside the shape stays visible, and it separates the shape from whatever was
// painted under it.
void fillWithHalo(QPainter& p, const QPainterPath& path, const Ink& ink, double halo)
{
    p.strokePath(path, roundPen(ink.cut, 2 * halo));
    p.fillPath(path, ink.fg);
}

// The head is 2.2 × width long and 1.7 × head wide. Direction comes from dividing by the line
// length, so from and to must differ.
void drawArrow(QPainter& p, QPointF from, QPointF to, double width, const QColor& colour)
{
    const QLineF line(from, to);
    const double head = width * 2.2;
    const QPointF unit = (to - from) / line.length();
    const QPointF normal(-unit.y(), unit.x());
    const QPointF base = to - unit * head;
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    // The flat-capped shaft runs half a unit into the head, so no gap of background shows where
    // the shaft meets the triangle.
    p.drawLine(from, base + unit * 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF{to, base + normal * head * 0.85, base - normal * head * 0.85});
}

// Every offset is a fraction of size: a V from the two top corners meets just above the centre, a
// stem runs down to the bottom edge, and two crossbars sit at +0.08 and +0.3.
void drawYen(QPainter& p, QPointF centre, double size, const QColor& colour, double width)
{
    const double cx = centre.x();
    const double cy = centre.y();
    p.setPen(roundPen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{
        {cx - 0.34 * size, cy - 0.5 * size}, {cx, cy - 0.02 * size}, {cx + 0.34 * size, cy - 0.5 * size}});
    p.drawLine(QPointF(cx, cy - 0.02 * size), QPointF(cx, cy + 0.5 * size));
    p.drawLine(QPointF(cx - 0.28 * size, cy + 0.08 * size), QPointF(cx + 0.28 * size, cy + 0.08 * size));
    p.drawLine(QPointF(cx - 0.28 * size, cy + 0.3 * size), QPointF(cx + 0.28 * size, cy + 0.3 * size));
}

// A round coin with a yen sign, set off from what lies below by a ring of the tile colour.
void drawCoinBadge(QPainter& p, QPointF centre, double radius, const Ink& ink)
{
    // A disc 3 px larger in the cut colour clears whatever lies beneath, leaving a 3 px ring
    // around the coin.
    p.fillPath(circle(centre, radius + 3), ink.cut);
    p.fillPath(circle(centre, radius), ink.fg);
    p.setPen(QPen(ink.cut, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius - 3, radius - 3);
    drawYen(p, centre, radius * 0.95, ink.cut, 2.2);
}

// A leaf from its base to its tip, bulging by width on both sides.
QPainterPath leaf(QPointF base, QPointF tip, double width)
{
    // Both quadratic curves take their control point at width along the normal of the midpoint. At
    // its middle a quadratic reaches half its control offset, so each side bulges by width / 2.
    const QPointF along = tip - base;
    const QPointF normal(-along.y(), along.x());
    const double length = std::hypot(along.x(), along.y());
    const QPointF bulge = normal / length * width;
    const QPointF middle = base + along * 0.5;
    QPainterPath path;
    path.moveTo(base);
    path.quadTo(middle + bulge, tip);
    path.quadTo(middle - bulge, base);
    return path;
}

// The brand mark: a sprout with two leaves, drawn in a 48x48 frame.
void drawSprout(QPainter& p, const QColor& stem, const QColor& leftLeaf, const QColor& rightLeaf)
{
    // Coordinates are in a 48×48 frame; callers translate and scale to fit. The stalk is drawn
    // before the leaves, so the leaves cover its upper part.
    QPainterPath stalk;
    stalk.moveTo(24, 44);
    stalk.cubicTo(24, 34, 23, 26, 25, 18);
    p.setPen(roundPen(stem, 3.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stalk);
    p.fillPath(leaf(QPointF(24, 30), QPointF(5, 17), 7.5), leftLeaf);
    p.fillPath(leaf(QPointF(25, 22), QPointF(44, 4), 9.5), rightLeaf);
}

// --- pictograms ------------------------------------------------------------------------------------------

void drawEmployees(QPainter& p, const Ink& ink)
{
    // The two side figures are blended 35 % toward the tile colour and painted first. The front
    // figure comes last with a 2.5 px halo, so it overlaps them cleanly.
    const QColor back = mix(ink.fg, ink.cut, 0.35);
    p.fillPath(person(16, 15, 34), back);
    p.fillPath(person(48, 15, 34), back);
    fillWithHalo(p, person(32, 11, 46), ink, 2.5);
}

void drawRecruit(QPainter& p, const Ink& ink)
{
    p.fillPath(person(27, 8, 48), ink.fg);
    const QPointF centre(47, 44);
    // The cut disc of radius 14 under the fg disc of radius 11 leaves a 3 px ring, setting the
    // plus badge off from the body.
    p.fillPath(circle(centre, 14), ink.cut);
    p.fillPath(circle(centre, 11), ink.fg);
    p.setPen(roundPen(ink.cut, 3.5));
    p.drawLine(centre + QPointF(-5.5, 0), centre + QPointF(5.5, 0));
    p.drawLine(centre + QPointF(0, -5.5), centre + QPointF(0, 5.5));
}

void drawTransfer(QPainter& p, const Ink& ink)
{
    // The handle is only an outline spanning y 9–23; the case, filled from y 18, covers its lower
    // part so only the top loop shows.
    p.setPen(roundPen(ink.fg, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(23, 9, 18, 14), 4, 4);
    p.fillPath(roundedRect(QRectF(7, 18, 50, 38), 6), ink.fg);
    // The two arrows point opposite ways and are drawn in the cut colour, so they read as cut-outs
    // in the case.
    drawArrow(p, QPointF(17, 31), QPointF(47, 31), 4, ink.cut);
    drawArrow(p, QPointF(47, 44), QPointF(17, 44), 4, ink.cut);
}

void drawLeave(QPainter& p, const Ink& ink)
{
    // The frame is an open polyline that leaves the right side open between y 20 and 44, where the
    // arrow leaves through the door.
    p.setPen(QPen(ink.fg, 3.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{36, 20}, {36, 8}, {10, 8}, {10, 56}, {36, 56}, {36, 44}});
    p.fillPath(polygon({{10, 8}, {27, 13}, {27, 60}, {10, 56}}), ink.fg);
    p.fillPath(circle(QPointF(23, 35), 2.2), ink.cut);
    QPainterPath arrowShaft;
    arrowShaft.moveTo(31, 32);
    arrowShaft.lineTo(58, 32);
    // A 10 px band of the cut colour under the 5 px arrow shaft keeps a 2.5 px margin between the
    // arrow and the shapes behind it.
    p.strokePath(arrowShaft, QPen(ink.cut, 10));
    drawArrow(p, QPointF(31, 32), QPointF(60, 32), 5, ink.fg);
}

void drawReward(QPainter& p, const Ink& ink)
{
    const QColor ribbon = mix(ink.fg, ink.cut, 0.3);
    // Both ribbons are drawn before the medal, so the medal and its halo cover their lower ends.
    p.fillPath(polygon({{14, 5}, {25, 5}, {36, 28}, {25, 31}}), ribbon);
    p.fillPath(polygon({{50, 5}, {39, 5}, {28, 28}, {39, 31}}), ribbon);
    const QPointF centre(32, 41);
    fillWithHalo(p, circle(centre, 17), ink, 2);
    p.setPen(QPen(ink.cut, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 13, 13);
    p.fillPath(star(centre, 9, 3.8), ink.cut);
}

void drawAssessment(QPainter& p, const Ink& ink)
{
    // The clipboard board is drawn first, and the clip gets a halo so it stands apart from the
    // board's top edge.
    p.fillPath(roundedRect(QRectF(11, 9, 42, 50), 5), ink.fg);
    fillWithHalo(p, roundedRect(QRectF(23, 4, 18, 10), 3), ink, 2);
    for (double y : {25.0, 36.0, 47.0}) {
        p.setPen(roundPen(ink.cut, 2.6));
        p.setBrush(Qt::NoBrush);
        // Each row is a tick mark followed by a line, at y 25, 36 and 47.
        p.drawPolyline(QPolygonF{{17, y}, {20, y + 3}, {25.5, y - 3}});
        p.drawLine(QPointF(30, y), QPointF(46, y));
    }
}

void drawCalendar(QPainter& p, const Ink& ink)
{
    const QPainterPath body = roundedRect(QRectF(7, 12, 50, 46), 6);
    p.fillPath(body, ink.fg);
    p.save();
    // Clipping the header strip to the rounded body keeps the body's rounded upper corners instead
    // of squaring them off.
    p.setClipPath(body);
    p.fillRect(QRectF(7, 12, 50, 12), mix(ink.fg, ink.cut, 0.3));
    p.restore();
    fillWithHalo(p, roundedRect(QRectF(17, 6, 6, 12), 3), ink, 2);
    fillWithHalo(p, roundedRect(QRectF(41, 6, 6, 12), 3), ink, 2);
    const QColor day = mix(ink.fg, ink.cut, 0.55);
    // A grid of 3 rows by 4 columns, 10 px apart horizontally and 9 px vertically. The cell at row
    // 1, column 2 (centre 37, 41) is drawn as a larger cut disc instead of a small day box.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QPointF centre(17 + column * 10, 32 + row * 9);
            if (row == 1 && column == 2) {
                p.fillPath(circle(centre, 5), ink.cut);
            } else {
                p.fillPath(roundedRect(QRectF(centre - QPointF(3, 2.5), QSizeF(6, 5)), 1.5), day);
            }
        }
    }
}

void drawCertificate(QPainter& p, const Ink& ink)
{
    p.fillPath(roundedRect(QRectF(5, 11, 54, 38), 4), ink.fg);
    p.setPen(QPen(ink.cut, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(9, 15, 46, 30), 2, 2);
    p.setPen(roundPen(ink.cut, 3));
    p.drawLine(QPointF(16, 23), QPointF(40, 23));
    p.setPen(roundPen(ink.cut, 2));
    p.drawLine(QPointF(15, 31), QPointF(34, 31));
    p.drawLine(QPointF(15, 37), QPointF(30, 37));
    const QPointF seal(46, 43);
    // The seal ribbons are filled before the seal, so the seal's halo covers their upper ends.
    QPainterPath tails = polygon({{40, 47}, {45, 49}, {42, 61}, {38.5, 57}});
    tails.addPath(polygon({{52, 47}, {47, 49}, {50, 61}, {53.5, 57}}));
    fillWithHalo(p, tails, ink, 1.5);
    fillWithHalo(p, circle(seal, 9), ink, 2.5);
    p.setPen(QPen(ink.cut, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(seal, 5.5, 5.5);
}

void drawContract(QPainter& p, const Ink& ink)
{
    p.fillPath(polygon({{12, 5}, {37, 5}, {50, 18}, {50, 59}, {12, 59}}), ink.fg);
    // The folded corner is a triangle in a lighter shade over the cut-off corner of the page
    // polygon.
    p.fillPath(polygon({{37, 5}, {37, 18}, {50, 18}}), mix(ink.fg, ink.cut, 0.4));
    p.setPen(roundPen(ink.cut, 2.6));
    p.drawLine(QPointF(18, 16), QPointF(31, 16));
    for (double y : {26.0, 33.0, 40.0}) {
        p.drawLine(QPointF(18, y), QPointF(44, y));
    }
    QPainterPath signature;
    signature.moveTo(18, 51);
    signature.cubicTo(21, 43, 24, 56, 28, 49);
    signature.cubicTo(31, 44, 32, 54, 36, 50);
    p.setPen(roundPen(ink.cut, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(signature);
    // save/restore keeps the rotation around (52, 40) on the pen alone, so later drawing is not
    // tilted.
    p.save();
    p.translate(52, 40);
    p.rotate(28);
    QPainterPath pen = roundedRect(QRectF(-3.5, -17, 7, 24), 2);
    pen.addPath(polygon({{-3.5, 8.5}, {3.5, 8.5}, {0, 15}}));
    fillWithHalo(p, pen, ink, 2);
    p.restore();
}

void drawTraining(QPainter& p, const Ink& ink)
{
    // The cap base is drawn first, 20 % toward the cut colour. The board diamond with its halo
    // overlaps its top, then the tassel cord and its end are added, and a cut dot goes at the
    // centre.
    QPainterPath base;
    base.moveTo(16, 30);
    base.lineTo(16, 44);
    base.quadTo(32, 54, 48, 44);
    base.lineTo(48, 30);
    base.closeSubpath();
    p.fillPath(base, mix(ink.fg, ink.cut, 0.2));
    fillWithHalo(p, polygon({{32, 11}, {60, 24}, {32, 37}, {4, 24}}), ink, 1.5);
    p.setPen(roundPen(ink.fg, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{32, 24}, {53, 29}, {53, 44}});
    p.fillPath(roundedRect(QRectF(50, 42, 6, 10), 2), ink.fg);
    p.fillPath(circle(QPointF(32, 24), 3), ink.cut);
}

// Each tooth spans from -outer to -inner + 3, so it overlaps the circle by 3 px and the union
// stays connected. For example, inner 16 and outer 22 give teeth from y -22 to -13. Teeth are
// spaced 360 / teeth degrees apart: 45° for 8.
QPainterPath gear(QPointF centre, double inner, double outer, int teeth)
{
    QPainterPath path = circle(centre, inner);
    for (int i = 0; i < teeth; ++i) {
        QPainterPath tooth = roundedRect(QRectF(-4, -outer, 8, outer - inner + 3), 1.5);
        QTransform place;
        place.translate(centre.x(), centre.y());
        place.rotate(i * 360.0 / teeth);
        path = path.united(place.map(tooth));
    }
    return path;
}

void drawAccounts(QPainter& p, const Ink& ink)
{
    const QPointF centre(27, 28);
    // Subtracting a disc of radius 7 punches the axle hole right through the gear.
    p.fillPath(gear(centre, 16, 22, 8).subtracted(circle(centre, 7)), ink.fg);
    drawCoinBadge(p, QPointF(46, 46), 12, ink);
}

void drawEmployeeAccounts(QPainter& p, const Ink& ink)
{
    p.fillPath(person(26, 8, 48), ink.fg);
    drawCoinBadge(p, QPointF(46, 45), 12, ink);
}

void drawWageSheet(QPainter& p, const Ink& ink)
{
    const QRectF table(6, 10, 52, 44);
    const QPainterPath body = roundedRect(table, 5);
    p.fillPath(body, ink.fg);
    p.save();
    p.setClipPath(body);
    p.fillRect(QRectF(6, 10, 52, 11), mix(ink.fg, ink.cut, 0.35));
    p.restore();
    p.setPen(QPen(ink.cut, 2));
    for (double y : {32.0, 43.0}) {
        p.drawLine(QPointF(6, y), QPointF(58, y));
    }
    for (double x : {22.0, 40.0}) {
        p.drawLine(QPointF(x, 21), QPointF(x, 54));
    }
}

void drawWageDetails(QPainter& p, const Ink& ink)
{
    // The note sheet is drawn first, then the magnifier on top of it.
    p.fillPath(roundedRect(QRectF(8, 5, 36, 50), 4), ink.fg);
    p.setPen(roundPen(ink.cut, 2.4));
    for (double y : {15.0, 23.0, 31.0, 39.0}) {
        p.fillPath(circle(QPointF(15, y), 1.8), ink.cut);
        p.drawLine(QPointF(20, y), QPointF(37, y));
    }
    const QPointF lens(42, 40);
    QPainterPath handle;
    handle.moveTo(49, 47);
    handle.lineTo(57, 55);
    // The handle and ring are first stroked wide in the cut colour as a halo, then the lens is
    // filled, then both are stroked again narrower in fg. Changing this order would let the halo
    // hide the magnifier.
    p.strokePath(handle, roundPen(ink.cut, 11));
    p.strokePath(circle(lens, 11), QPen(ink.cut, 10));
    p.fillPath(circle(lens, 9), mix(ink.fg, ink.cut, 0.45));
    p.strokePath(handle, roundPen(ink.fg, 6));
    p.strokePath(circle(lens, 11), QPen(ink.fg, 4.5));
}

void drawMonthTotals(QPainter& p, const Ink& ink)
{
    // Each bar ends at 54 - h + h + 2 = 56, under the 3 px baseline at y 56, which hides the bars'
    // rounded lower corners. For example, bar 3 starts at x 46 with its top at 15. Only this last
    // bar is drawn in full fg; the others are shaded 18 % toward the cut colour.
    const double heights[] = {16, 27, 21, 39};
    for (int i = 0; i < 4; ++i) {
        const double x = 10 + i * 12;
        const double shade = i == 3 ? 0.0 : 0.18;
        p.fillPath(roundedRect(QRectF(x, 54 - heights[i], 9, heights[i] + 2), 2),
                   mix(ink.fg, ink.cut, shade));
    }
    p.setPen(roundPen(ink.fg, 3));
    p.drawLine(QPointF(6, 56), QPointF(58, 56));
    p.setPen(roundPen(ink.fg, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{10, 26}, {24, 17}, {36, 21}, {52, 8}});
    p.fillPath(circle(QPointF(52, 8), 3), ink.fg);
}

// Qt arc angles run counterclockwise from three o'clock while y grows downward, which is why the
// sine is negated. The slice is moved by offset along its bisector; for example, start 325 with
// span 70 has its middle at 0°, so an offset of 5 shifts it 5 px to the right.
QPainterPath pieSlice(QPointF centre, double radius, double startDegrees, double spanDegrees, double offset)
{
    const double middle = (startDegrees + spanDegrees / 2) * pi / 180;
    const QPointF shifted = centre + QPointF(std::cos(middle), -std::sin(middle)) * offset;
    QPainterPath path;
    path.moveTo(shifted);
    path.arcTo(QRectF(shifted - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), startDegrees,
               spanDegrees);
    path.closeSubpath();
    return path;
}

void drawItemTotals(QPainter& p, const Ink& ink)
{
    const QPointF centre(30, 34);
    // The spans 235 + 70 + 55 add up to 360. The large slice stays centred, and the two small ones
    // are pulled out by 5 and 4 px in lighter shades.
    p.fillPath(pieSlice(centre, 23, 90, 235, 0), ink.fg);
    p.fillPath(pieSlice(centre, 23, 325, 70, 5), mix(ink.fg, ink.cut, 0.15));
    p.fillPath(pieSlice(centre, 23, 35, 55, 4), mix(ink.fg, ink.cut, 0.35));
}

void drawBox(QPainter& p, const QRectF& rect, const Ink& ink)
{
    p.fillPath(roundedRect(rect, 2.5), ink.fg);
    const QColor tape = mix(ink.fg, ink.cut, 0.45);
    // The tape strip runs down the middle over the top 42 % of the box; the small rectangle near
    // the lower right corner reads as a label.
    p.fillRect(QRectF(rect.center().x() - 2.5, rect.top(), 5, rect.height() * 0.42), tape);
    p.fillRect(QRectF(rect.right() - 8, rect.bottom() - 6, 5, 3), tape);
}

void drawPieceWork(QPainter& p, const Ink& ink)
{
    // Two boxes side by side, with the third centred above them and 3 px clear of both.
    drawBox(p, QRectF(7, 35, 23, 21), ink);
    drawBox(p, QRectF(34, 35, 23, 21), ink);
    drawBox(p, QRectF(20.5, 11, 23, 21), ink);
}

void drawWelfare(QPainter& p, const Ink& ink)
{
    QPainterPath bow;
    // Both bow loops start and end at (32, 21), the middle of the lid's top edge, and are stroked
    // rather than filled.
    bow.moveTo(32, 21);
    bow.cubicTo(22, 3, 9, 14, 32, 21);
    bow.moveTo(32, 21);
    bow.cubicTo(42, 3, 55, 14, 32, 21);
    p.strokePath(bow, roundPen(ink.fg, 4));
    p.fillPath(roundedRect(QRectF(7, 21, 50, 11), 2.5), ink.fg);
    p.fillPath(roundedRect(QRectF(10, 34, 44, 24), 2.5), ink.fg);
    // The ribbon at 65 % toward the cut colour crosses both the lid and the box at x 29–35.
    const QColor ribbon = mix(ink.fg, ink.cut, 0.65);
    p.fillRect(QRectF(29, 21, 6, 11), ribbon);
    p.fillRect(QRectF(29, 34, 6, 24), ribbon);
}

// This pictogram and the next are drawn only at 20×20 in the group tabs, so they are kept to a
// single bold shape.
void drawPersonSmall(QPainter& p, const Ink& ink)
{
    p.fillPath(person(32, 8, 48), ink.fg);
}

void drawCoinSmall(QPainter& p, const Ink& ink)
{
    p.fillPath(circle(QPointF(32, 32), 24), ink.fg);
    drawYen(p, QPointF(32, 32), 24, ink.cut, 5);
}

using Pictogram = void (*)(QPainter&, const Ink&);

// Maps the 64×64 pictogram frame onto target, and pen widths scale along with it. For example, a
// tile inset of 10 gives 60 px, a scale of 0.9375; a tab gives 20 px, a scale of 0.3125.
void paintPictogram(QPainter& p, Pictogram draw, const QRectF& target, const Ink& ink)
{
    p.save();
    p.translate(target.topLeft());
    p.scale(target.width() / 64, target.height() / 64);
    draw(p, ink);
    p.restore();
}

// --- the pictures ----------------------------------------------------------------------------------------

constexpr QSize tileButtonSize(128, 116);
// An 80×80 square centred across the 128 px width (24 + 80 + 24), with the caption band beneath it
// from y 88.
const QRectF tileRect(24, 6, 80, 80);
const QRectF captionRect(0, 88, 128, 26);

// The normal picture shows the tile over a shadow 2 px lower, blended 18 % toward the tile colour.
// The highlighted one adds a tinted backdrop and a ring 3.5 px outside the tile, and fills the
// tile with tileHot.
QImage drawTileButton(const QString& caption, Pictogram draw, const TileScheme& scheme, bool hot)
{
    QImage image = canvas(tileButtonSize.width(), tileButtonSize.height(), Palette::panel);
    QPainter p(&image);
    prepare(p);
    const QColor tile = hot ? scheme.tileHot : scheme.tile;
    if (hot) {
        p.fillPath(roundedRect(QRectF(2, 1, 124, 114), 12), scheme.tint);
        p.setPen(QPen(scheme.tile, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(tileRect.adjusted(-3.5, -3.5, 3.5, 3.5), 21, 21);
    } else {
        p.fillPath(roundedRect(tileRect.translated(0, 2), 18), mix(Palette::panel, scheme.tile, 0.18));
    }
    p.fillPath(roundedRect(tileRect, 18), tile);
    // The ink's cut colour is the tile colour just used, so cut-outs in the pictogram match the
    // tile in either state.
    paintPictogram(p, draw, tileRect.adjusted(10, 10, -10, -10), Ink{Qt::white, tile});
    p.setFont(uiFont(15));
    p.setPen(hot ? scheme.captionHot : Palette::text);
    p.drawText(captionRect, Qt::AlignHCenter | Qt::AlignVCenter, caption);
    return image;
}

QImage drawExitButton(bool hot)
{
    QImage image = canvas(48, 48, Palette::banner);
    QPainter p(&image);
    prepare(p);
    const QPointF centre(24, 24);
    p.fillPath(circle(centre, 21), hot ? Palette::exitHot : mix(Palette::banner, Qt::white, 0.16));
    p.setPen(roundPen(Qt::white, 3.2));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree. Starting at 130° and sweeping 280° leaves an 80°
    // gap centred on the top, where the vertical stroke of the power sign stands.
    p.drawArc(QRectF(14, 14, 20, 20), 130 * 16, 280 * 16);
    p.drawLine(QPointF(24, 11.5), QPointF(24, 23));
    return image;
}

QImage drawLogoButton(bool hot)
{
    QImage image = canvas(160, 44, Palette::bar);
    QPainter p(&image);
    prepare(p);
    if (hot) {
        p.fillPath(roundedRect(QRectF(1, 1, 158, 42), 21), Qt::white);
        p.setPen(QPen(mix(Palette::bar, Palette::brand, 0.45), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.75, 1.75, 156.5, 40.5), 20, 20);
    }
    p.save();
    p.translate(16, 5);
    // A scale of 34/48 shrinks the 48 px sprout frame to 34 px, covering x 16–50 and y 5–39, clear
    // of the text that starts at x 56.
    p.scale(34.0 / 48, 34.0 / 48);
    drawSprout(p, Palette::brand,
               hot ? Palette::bannerAccent : mix(Palette::bannerAccent, Palette::brand, 0.4), Palette::brand);
    p.restore();
    p.setFont(uiFont(24, true));
    p.setPen(hot ? Palette::brand : mix(Palette::brand, Palette::text, 0.35));
    p.drawText(QRectF(56, 0, 96, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("青禾"));
    return image;
}

QImage drawGroupTab(const QString& caption, Pictogram draw, bool hot)
{
    QImage image = canvas(150, 44, Palette::bar);
    QPainter p(&image);
    prepare(p);
    const QColor ink = hot ? Palette::brand : Palette::mutedText;
    if (hot) {
        // Square lower corners: a tab laid on the bottom edge of the bar runs into the panel below.
        QPainterPath lowerHalf;
        lowerHalf.addRect(QRectF(0, 22, 150, 22));
        // The union of a rounded rectangle and a plain lower half gives rounded top corners and
        // square bottom ones.
        p.fillPath(roundedRect(QRectF(0, 0, 150, 44), 8).united(lowerHalf), Palette::panel);
        // A 4 px brand underline near the bottom marks the active tab.
        p.fillPath(roundedRect(QRectF(18, 39, 114, 4), 2), Palette::brand);
    }
    // The cut colour follows the tab's actual background (panel when highlighted, bar otherwise),
    // so the pictogram's cut-outs blend in.
    paintPictogram(p, draw, QRectF(24, 12, 20, 20), Ink{ink, hot ? Palette::panel : Palette::bar});
    p.setFont(uiFont(17, hot));
    p.setPen(ink);
    p.drawText(QRectF(52, 0, 92, 44), Qt::AlignLeft | Qt::AlignVCenter, caption);
    return image;
}

QImage drawSystemTitle(const QString& group)
{
    QImage image = canvas(520, 64, Palette::banner);
    QPainter p(&image);
    prepare(p);
    p.fillPath(roundedRect(QRectF(4, 8, 48, 48), 12), mix(Palette::banner, Qt::white, 0.12));
    p.save();
    p.translate(6, 9);
    p.scale(44.0 / 48, 44.0 / 48);
    drawSprout(p, Qt::white, Palette::sprout, Qt::white);
    p.restore();
    const QFont titleFont = uiFont(28, true);
    p.setFont(titleFont);
    p.setPen(Qt::white);
    const QRectF titleRect(66, 0, 330, 64);
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("青禾人力资源管理系统"));
    // The same font is measured, so the outlined group label starts exactly 16 px after the end of
    // the title text.
    const double titleWidth =
        QFontMetricsF(titleFont).horizontalAdvance(QStringLiteral("青禾人力资源管理系统"));
    const QRectF pill(titleRect.left() + titleWidth + 16, 19, 92, 28);
    p.setPen(QPen(Palette::sprout, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pill, 14, 14);
    p.setFont(uiFont(16));
    p.setPen(Palette::sprout);
    p.drawText(pill, Qt::AlignCenter, group);
    return image;
}

// Soft sine bands between fadeIn and fadeOut (fractions of the width); the ends fade out so that the
// plain parts of the image keep the flat colour the buttons are drawn on.
void drawWaves(QPainter& target, const QSize& size, const QColor& colour, double top, double fadeIn,
               double fadeOut)
{
    // The waves go on a separate transparent layer so that the fade mask touches only them, not
    // the target's background.
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    prepare(p);
    const double width = size.width();
    for (int band = 0; band < 3; ++band) {
        QPainterPath path;
        // The three bands start a quarter of the free height apart, with shrinking amplitude. For
        // the banner (height 100, top 30) the bases are 30, 47.5 and 65, and the amplitudes are
        // 10, 7.8 and 6.4.
        const double base = top + band * (size.height() - top) / 4.0;
        const double amplitude = (size.height() - top) / (7.0 + band * 2);
        path.moveTo(0, size.height());
        // The sine is sampled every 4 px; the path runs down to the bottom edge at both ends, so
        // each band fills everything below its curve.
        for (double x = 0; x <= width; x += 4) {
            path.lineTo(x, base + amplitude * std::sin(x / (45.0 + band * 16) + band * 1.7));
        }
        path.lineTo(width, size.height());
        path.closeSubpath();
        p.fillPath(path, colour);
    }
    // An alpha mask across the width with 0.12-wide ramps. The stops stay in order only if fadeOut
    // - fadeIn is at least 0.24; the banner uses 0.56–0.88 and the bottom uses 0.46–0.78.
    QLinearGradient fade(0, 0, width, 0);
    fade.setColorAt(0, Qt::transparent);
    fade.setColorAt(fadeIn, Qt::transparent);
    fade.setColorAt(fadeIn + 0.12, Qt::black);
    fade.setColorAt(fadeOut - 0.12, Qt::black);
    fade.setColorAt(fadeOut, Qt::transparent);
    fade.setColorAt(1, Qt::transparent);
    // DestinationIn keeps the layer's pixels scaled by the mask's alpha, so the waves vanish
    // outside the faded span while the bands' own translucency is kept.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(layer.rect(), fade);
    // Painting on the layer is ended before the layer is used as a source image for the target.
    p.end();
    target.drawImage(0, 0, layer);
}

QImage drawBanner()
{
    // The waves sit only between 56 % and 88 % of the width, so the left part under the title and
    // the right part under the exit button keep the flat banner colour. A 3 px accent line closes
    // the bottom edge.
    QImage image = canvas(1600, 100, Palette::banner);
    QPainter p(&image);
    prepare(p);
    QColor wave = Palette::bannerAccent;
    wave.setAlpha(34);
    drawWaves(p, image.size(), wave, 30, 0.56, 0.88);
    p.fillRect(QRectF(0, 97, 1600, 3), Palette::bannerAccent);
    return image;
}

QImage drawBar()
{
    return canvas(1600, 50, Palette::bar);
}

QImage drawBottom()
{
    // The waves fill 46 %–78 % of the width, leaving the text on the left and the logo on the
    // right on the flat bar colour. A 1 px line marks the top edge.
    QImage image = canvas(1600, 118, Palette::bar);
    QPainter p(&image);
    prepare(p);
    QColor wave = Palette::brand;
    wave.setAlpha(22);
    drawWaves(p, image.size(), wave, 44, 0.46, 0.78);
    p.fillRect(QRect(0, 0, 1600, 1), Palette::barLine);
    return image;
}

// --- the set ---------------------------------------------------------------------------------------------

struct TileButton
{
    // The code becomes the file names Z<code>A and Z<code>B.
    const char* code;
    const char* caption;
    Pictogram draw;
    // Compared by address in mockPanel to sort buttons into the two groups.
    const TileScheme* scheme;
};

// The table order is the order of the buttons in the panel, in the contact sheet and in the
// written files.
const TileButton tileButtons[] = {
    {"100", "职员列表", drawEmployees, &personnelScheme},
    {"101", "招聘", drawRecruit, &personnelScheme},
    {"102", "调职", drawTransfer, &personnelScheme},
    {"103", "离职", drawLeave, &personnelScheme},
    {"105", "奖惩", drawReward, &personnelScheme},
    {"106", "考核", drawAssessment, &personnelScheme},
    {"107", "休假", drawCalendar, &personnelScheme},
    {"108", "证照", drawCertificate, &personnelScheme},
    {"109", "合同", drawContract, &personnelScheme},
    {"110", "培训", drawTraining, &personnelScheme},
    {"201", "账套设置", drawAccounts, &payrollScheme},
    {"202", "员工账套", drawEmployeeAccounts, &payrollScheme},
    {"203", "工资表", drawWageSheet, &payrollScheme},
    {"204", "工资明细", drawWageDetails, &payrollScheme},
    {"205", "月份统计", drawMonthTotals, &payrollScheme},
    {"206", "项目统计", drawItemTotals, &payrollScheme},
    {"208", "计件工资", drawPieceWork, &payrollScheme},
    {"209", "福利发放", drawWelfare, &payrollScheme},
};

struct ButtonPair
{
    QString code;
    QImage normal;
    QImage hot;
};

// Produces 22 pairs: the four fixed buttons 001–004, then the 18 tiles in table order.
std::vector<ButtonPair> drawButtons()
{
    std::vector<ButtonPair> pairs;
    pairs.push_back({"001", drawExitButton(false), drawExitButton(true)});
    pairs.push_back({"002", drawLogoButton(false), drawLogoButton(true)});
    const QString personnel = QStringLiteral("人事管理");
    const QString payroll = QStringLiteral("工资管理");
    pairs.push_back({"003", drawGroupTab(personnel, drawPersonSmall, false),
                     drawGroupTab(personnel, drawPersonSmall, true)});
    pairs.push_back(
        {"004", drawGroupTab(payroll, drawCoinSmall, false), drawGroupTab(payroll, drawCoinSmall, true)});
    for (const TileButton& button : tileButtons) {
        const QString caption = QString::fromUtf8(button.caption);
        pairs.push_back({QString::fromLatin1(button.code),
                         drawTileButton(caption, button.draw, *button.scheme, false),
                         drawTileButton(caption, button.draw, *button.scheme, true)});
    }
    return pairs;
}

// The format is passed explicitly because the button files have no extension for Qt to infer it
// from. A failed write is reported on stderr and returns false.
bool save(const QImage& image, const QDir& folder, const QString& name, const char* format, int quality = -1)
{
    if (image.save(folder.filePath(name), format, quality)) {
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
    return false;
}

bool writeAll(const QDir& folder)
{
    // save is placed before && ok, so it still runs after an earlier failure. Every file gets an
    // attempt, and any single failure turns the result false.
    bool ok = true;
    for (const ButtonPair& pair : drawButtons()) {
        ok = save(pair.normal, folder, "Z" + pair.code + "A", "JPEG", jpegQuality) && ok;
        ok = save(pair.hot, folder, "Z" + pair.code + "B", "JPEG", jpegQuality) && ok;
    }
    ok = save(drawSystemTitle(QStringLiteral("人事管理")), folder, "Z901", "JPEG", jpegQuality) && ok;
    ok = save(drawSystemTitle(QStringLiteral("工资管理")), folder, "Z902", "JPEG", jpegQuality) && ok;
    ok = save(drawBanner(), folder, "banner.png", "PNG") && ok;
    ok = save(drawBar(), folder, "bar.png", "PNG") && ok;
    ok = save(drawBottom(), folder, "bottom.png", "PNG") && ok;
    return ok;
}

// --- review ----------------------------------------------------------------------------------------------

QImage load(const QDir& folder, const QString& name)
{
    // The format is chosen by extension because the Z files have none. A file that cannot be read
    // gives a null image.
    return QImage(folder.filePath(name), name.endsWith(".png") ? "PNG" : "JPEG");
}

// Placement used by the mock-ups: the title centred in the banner, the exit button 50 pixels from the
// right edge, the group tabs on the bottom edge of the bar, the logo 50 pixels from the right edge.
constexpr int menuHeight = 24;
// The banner lies directly under the 24 px menu bar. The bar starts at 124, and the button panel
// starts at 174, right under the 50 px bar.
constexpr int bannerTop = menuHeight;
constexpr int barTop = bannerTop + 100;
constexpr int panelTop = barTop + 50;
constexpr int reminderHeight = 60;

void mockTop(QPainter& p, const QDir& folder, int width, bool payroll)
{
    // The banner and the bar are stretched to the window width through their target rectangles.
    // The title at y +18 centres its 64 px in the 100 px banner, and the exit button at +26
    // centres its 48 px.
    p.fillRect(QRect(0, 0, width, menuHeight), QColor(0xf0, 0xf0, 0xf0));
    p.setFont(uiFont(13));
    p.setPen(Palette::text);
    p.drawText(QRect(10, 0, width, menuHeight), Qt::AlignVCenter,
               QStringLiteral("文件(F)   人事(R)   工资(G)   工具(T)   窗口(W)   帮助(H)"));
    p.drawImage(QRect(0, bannerTop, width, 100), load(folder, "banner.png"));
    p.drawImage(16, bannerTop + 18, load(folder, payroll ? "Z902" : "Z901"));
    p.drawImage(width - 50 - 48, bannerTop + 26, load(folder, "Z001A"));
    p.drawImage(QRect(0, barTop, width, 50), load(folder, "bar.png"));
    // Tabs sit at y +6, so their 44 px end on the bar's bottom edge. The group being shown uses
    // the highlighted B picture.
    p.drawImage(16, barTop + 6, load(folder, payroll ? "Z003A" : "Z003B"));
    p.drawImage(172, barTop + 6, load(folder, payroll ? "Z004B" : "Z004A"));
}

// Five buttons a row; the second one shows its highlighted picture, as under the mouse.
void mockPanel(QPainter& p, const QDir& folder, int width, bool payroll)
{
    int index = 0;
    for (const TileButton& button : tileButtons) {
        if ((button.scheme == &payrollScheme) != payroll) {
            continue;
        }
        // index counts only the buttons of the chosen group; index 1 takes the highlighted
        // picture.
        const QString name = QStringLiteral("Z%1%2").arg(button.code, index == 1 ? "B" : "A");
        // A row of five 128 px buttons with 28 px gaps is 752 px wide and centred. For width 1366,
        // index 6 lands at x 307 + 156 = 463 and y 174 + 24 + 136 = 334.
        const int left = (width - 5 * 128 - 4 * 28) / 2 + index % 5 * 156;
        p.drawImage(left, panelTop + 24 + index / 5 * 136, load(folder, name));
        ++index;
    }
}

void mockBottom(QPainter& p, const QDir& folder, int width, int height)
{
    // The bottom strip sits just above the reminders: 768 - 60 - 118 = 590.
    const int bottomTop = height - reminderHeight - 118;
    p.drawImage(QRect(0, bottomTop, width, 118), load(folder, "bottom.png"));
    p.setFont(uiFont(14));
    p.setPen(Palette::text);
    p.drawText(QRect(24, bottomTop, width, 118), Qt::AlignVCenter,
               QStringLiteral("职员列表, 查看添加修改删除以及相关的人事信息操作"));
    // The 44 px logo at +37 is centred in the 118 px strip, 50 px from the right edge.
    p.drawImage(width - 50 - 160, bottomTop + 37, load(folder, "Z002A"));
    const QRect reminders(0, height - reminderHeight, width, reminderHeight);
    p.fillRect(reminders, QColor(0xfb, 0xfb, 0xfb));
    p.drawText(reminders.adjusted(24, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("提醒: 合同到期 3 人"));
}

// The desktop as the main window lays it out: menu bar, banner, bar, one group panel, bottom, reminders.
QImage mockDesktop(const QDir& folder, int width, bool payroll)
{
    // Height is fixed at 768 for both mock-ups. The parts are drawn top to bottom, and the panel's
    // two rows end at 450, above the bottom strip.
    const int height = 768;
    QImage image = canvas(width, height, Palette::panel);
    QPainter p(&image);
    prepare(p);
    mockTop(p, folder, width, payroll);
    mockPanel(p, folder, width, payroll);
    mockBottom(p, folder, width, height);
    return image;
}

QImage contactSheet(const QDir& folder)
{
    // The same order as drawButtons, so every written button appears once.
    std::vector<QString> codes{"001", "002", "003", "004"};
    for (const TileButton& button : tileButtons) {
        codes.push_back(QString::fromLatin1(button.code));
    }
    // A cell holds two logo pictures of 160 px side by side with a gap, the widest pair in the
    // set.
    const int cellWidth = 2 * 160 + 30;
    const int cellHeight = 150;
    const int columns = 4;
    // Ceiling division: 22 codes in 4 columns need 6 rows. The extra 200 px below the rows holds
    // the two 64 px titles.
    const int rows = int(codes.size() + columns - 1) / columns;
    QImage sheet = canvas(columns * cellWidth + 20, rows * cellHeight + 200, QColor(0xc8, 0xcc, 0xcb));
    QPainter p(&sheet);
    prepare(p);
    p.setFont(uiFont(13));
    for (size_t i = 0; i < codes.size(); ++i) {
        const QPoint origin(10 + int(i % columns) * cellWidth, 10 + int(i / columns) * cellHeight);
        p.setPen(Qt::black);
        p.drawText(origin + QPoint(0, 14), "Z" + codes[i] + "A / B");
        const QImage normal = load(folder, "Z" + codes[i] + "A");
        p.drawImage(origin + QPoint(0, 22), normal);
        // The B picture is placed 12 px after the actual width of the loaded A picture.
        p.drawImage(origin + QPoint(normal.width() + 12, 22), load(folder, "Z" + codes[i] + "B"));
    }
    const int titleTop = 10 + rows * cellHeight;
    p.drawImage(10, titleTop + 10, load(folder, "Z901"));
    p.drawImage(10, titleTop + 90, load(folder, "Z902"));
    return sheet;
}

bool writeReview(const QDir& source, const QDir& target)
{
    // Reads the files that writeAll already wrote into source, so it must run after writeAll. The
    // personnel mock-up is 1366 wide and the payroll one 1024.
    bool ok = save(contactSheet(source), target, "sheet.png", "PNG");
    ok = save(mockDesktop(source, 1366, false), target, "mock-1366.png", "PNG") && ok;
    ok = save(mockDesktop(source, 1024, true), target, "mock-1024.png", "PNG") && ok;
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    // A QGuiApplication must exist before fonts are queried or text is painted.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the desktop pictures of the main window.");
    parser.addHelpOption();
    parser.addPositionalArgument("folder", "Folder that receives the pictures.");
    const QCommandLineOption reviewOption(
        "review", "Also write a contact sheet and desktop mock-ups into <dir>.", "dir");
    parser.addOption(reviewOption);
    parser.process(app);
    // Exactly one folder is required; showHelp prints usage and exits with code 2.
    if (parser.positionalArguments().size() != 1) {
        parser.showHelp(2);
    }
    if (!QFontDatabase::families().contains(fontFamily)) {
        std::fprintf(stderr, "font %s is not installed\n", qPrintable(fontFamily));
        return 1;
    }
    const QDir folder(parser.positionalArguments().constFirst());
    // mkpath also creates missing parent folders. writeAll tries every file and fails the run if
    // any single write failed.
    if (!QDir().mkpath(folder.path()) || !writeAll(folder)) {
        return 1;
    }
    // The review folder is created only when the option is given, and is filled from the folder
    // just written.
    if (parser.isSet(reviewOption)) {
        const QDir review(parser.value(reviewOption));
        if (!QDir().mkpath(review.path()) || !writeReview(folder, review)) {
            return 1;
        }
    }
    return 0;
}
