#pragma once

#include "ReportTemplate.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// A prepared report: what the layout engine made of a template and its data, page by page, in
// page coordinates (mm). Preview, printing and every export draw or convert these pages; none of
// them lays out again.

enum class TPageItemKind
{
    Text,
    Line,
    Rectangle,
    Image
};

struct TPageItem
{
    TPageItemKind ItemKind = TPageItemKind::Text;
    QRectF Rect; // mm on the page; a line runs from top left to bottom right
    QString Text;
    TFontSpec Font;
    int Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool WordWrap = false;
    TFrameLines Frame;
    QColor Fill;
    QColor TextColor = Qt::black;
    double LineWidth = 0.2;
    QImage Picture;
    bool IsError = false; // a bad expression: the text says what is wrong
};

struct TReportPage
{
    QSizeF Size; // mm
    QList<TPageItem> Items;
};

struct TPreparedReport
{
    QString Title;
    QList<TReportPage> Pages;
};

// Text is laid out at this resolution and the result scaled to the device, so that lines break and
// clip alike on screen, paper, PDF and pictures. Measure text with ItemFont(spec, ReportTextDpi).
constexpr double ReportTextDpi = 720;
// Room left between a text item's left and right edges and its text, mm.
constexpr double TextPaddingMm = 0.5;
// The family of fonts that name none: it has the Chinese characters.
extern const QString DefaultReportFont;

// An item drawn in the object's style (frame, fill, line width, font, alignment, wrap, text
// colour) and, for lines and rectangles, of its kind; rect and content are the caller's.
TPageItem StyledItem(const TReportObject& object, const QRectF& rect);

// Draws one page onto a painter whose device has the given resolution (dots per inch); the page's
// top left is at the painter's origin. Lines and rectangles are drawn LineWidth wide in the
// item's Frame.Color; an error item's text is red.
void PaintPage(QPainter& painter, const TReportPage& page, double dotsPerInch);
// The font a text item is drawn with, at the painter device's resolution.
QFont ItemFont(const TFontSpec& spec, double dotsPerInch);
// The height (mm) PaintPage needs for the text in a text item of the given width (mm).
double TextHeight(const QString& text, const TFontSpec& font, double widthMm, bool wordWrap);
