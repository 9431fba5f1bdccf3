#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A report template: page setup and bands holding objects. Lengths are millimetres, font sizes
// points. Stored whole as XML (see ToXml) in report.Fr3File and in the files the designer saves;
// the format and the expressions in text are described in docs/report-template.md.

enum class TBandKind
{
    ReportTitle,  // once, at the top of the first page
    PageHeader,   // at the top of every page
    ColumnHeader, // under the page header, on every page that shows master rows
    MasterData,   // once per row of its data set
    DetailData,   // once per row of its data set, under each master row (bill and lines)
    GroupHeader,  // before the rows whose GroupBy value changes
    GroupFooter,  // after the rows of a group; aggregates sum the group
    ColumnFooter, // after the last master row
    PageFooter,   // at the bottom of every page
    Summary       // once, after everything; aggregates sum the whole data set
};

enum class TObjectKind
{
    Text,
    Line,
    Rectangle,
    Picture,
    Barcode
};

enum class TBarcodeKind
{
    Code128,
    Ean13,
    QrCode
};

struct TFrameLines
{
    bool Left = false;
    bool Top = false;
    bool Right = false;
    bool Bottom = false;
    double Width = 0.2; // mm
    QColor Color = Qt::black;

    bool Any() const { return Left || Top || Right || Bottom; }
    bool operator==(const TFrameLines&) const = default;
};

struct TFontSpec
{
    QString Family; // empty: the program's default CJK font
    double Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const TFontSpec&) const = default;
};

struct TReportObject
{
    TObjectKind Kind = TObjectKind::Text;
    QString Name;
    QRectF Rect; // mm, relative to the band's top left corner
    // Text: static text with embedded expressions such as "[d0.Name]". Picture: empty for the
    // embedded Picture, or an expression naming a blob field ("d0.Photo"). Barcode: the
    // expression giving the code.
    QString Text;
    TFontSpec Font;
    int Alignment = Qt::AlignLeft | Qt::AlignVCenter; // Qt::Alignment flags
    bool WordWrap = false;
    bool Stretch = false; // grows downwards with its content; its band grows with it
    TFrameLines Frame;
    QColor Fill; // invalid: transparent
    QColor TextColor = Qt::black;
    QString DisplayFormat; // numbers "#,##0.00", dates "yyyy-MM-dd"; empty: the value's own text
    QByteArray Picture;    // an embedded image file (PNG, JPEG, ...)
    TBarcodeKind Barcode = TBarcodeKind::Code128;
    double LineWidth = 0.2; // mm, for lines and rectangles

    bool operator==(const TReportObject&) const = default;
};

struct TReportBand
{
    TBandKind Kind = TBandKind::MasterData;
    QString Name;
    double Height = 8; // mm, before stretching
    QString DataSet;   // master and detail data: "d0", "d1", ...
    QString GroupBy;   // group header and footer: an expression such as "d0.DeptName"
    bool StartNewPage = false;
    QList<TReportObject> Objects;

    bool operator==(const TReportBand&) const = default;
};

struct TPageSetup
{
    QString Paper = QStringLiteral("A4"); // A4, A5, B5, Letter or Custom
    QSizeF CustomSize{210, 297};          // mm, portrait, for Custom
    bool Landscape = false;
    QMarginsF Margins{10, 10, 10, 10}; // mm

    // The paper in mm with the orientation applied.
    QSizeF PageSize() const;
    // The page less its margins, in page coordinates (mm).
    QRectF PrintArea() const;
    static QSizeF PaperSize(const QString& paper);
    bool operator==(const TPageSetup&) const = default;
};

struct TReportTemplate
{
    static constexpr int FormatVersion = 1;

    QString Title;
    TPageSetup Page;
    QList<TReportBand> Bands; // in design order; the engine places them by kind

    bool IsEmpty() const { return Bands.isEmpty(); }
    QByteArray ToXml() const;
    // An empty text gives an empty template. False, with the reason in Chinese, for text that is
    // no template of this program or comes from a newer version of it.
    static bool FromXml(const QByteArray& xml, TReportTemplate& result, QString& error);
    bool operator==(const TReportTemplate&) const = default;
};
