#pragma once

#include "ReportTemplate.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// A prepared report: what the layout engine made of a template and its data, page by page, in
// page coordinates (mm). Preview, printing and every export draw or convert these pages; none of
// them lays out again.

struct TPageItem
{
    enum Kind
    {
        Text,
        Line,
        Rectangle,
        Image
    };
    Kind ItemKind = Text;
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

// Draws one page onto a painter whose device has the given resolution (dots per inch); the page's
// top left is at the painter's origin.
void PaintPage(QPainter& painter, const TReportPage& page, double dotsPerInch);
// The font a text item is drawn with, at the painter device's resolution.
QFont ItemFont(const TFontSpec& spec, double dotsPerInch);
