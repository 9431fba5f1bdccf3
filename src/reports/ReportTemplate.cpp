/*
 * Converts report templates to and from XML and works out page geometry. ToXml hands the template
 * to TXmlOut, which writes a report element holding one page element and a band element per band;
 * each band holds object elements with font, frame, text and optional picture children. FromXml
 * hands the bytes to TXmlIn, which walks the same tree and reads attributes through TAttributes.
 * Unknown elements are skipped, missing attributes keep their defaults, and the first bad value
 * stops the walk and becomes the error. Enums and alignments travel as the names in the lookup
 * tables below, matched without regard to case on reading.
 */
#include "ReportTemplate.h"

#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Pairs an enum value with its XML name; each table below is searched both ways by NameOf and
// ValueOf.
template <typename E> struct TNamed
{
    E Value;
    const char* Name;
};

constexpr TNamed<TBandKind> BandKinds[] = {
    {TBandKind::ReportTitle, "ReportTitle"},   {TBandKind::PageHeader, "PageHeader"},
    {TBandKind::ColumnHeader, "ColumnHeader"}, {TBandKind::MasterData, "MasterData"},
    {TBandKind::DetailData, "DetailData"},     {TBandKind::GroupHeader, "GroupHeader"},
    {TBandKind::GroupFooter, "GroupFooter"},   {TBandKind::ColumnFooter, "ColumnFooter"},
    {TBandKind::PageFooter, "PageFooter"},     {TBandKind::Summary, "Summary"}};

constexpr TNamed<TObjectKind> ObjectKinds[] = {{TObjectKind::Text, "Text"},
                                               {TObjectKind::Line, "Line"},
                                               {TObjectKind::Rectangle, "Rectangle"},
                                               {TObjectKind::Picture, "Picture"},
                                               {TObjectKind::Barcode, "Barcode"}};

constexpr TNamed<TBarcodeKind> BarcodeKinds[] = {
    {TBarcodeKind::Code128, "Code128"}, {TBarcodeKind::Ean13, "EAN13"}, {TBarcodeKind::QrCode, "QR"}};

// Horizontal and vertical alignment are stored as two attributes; WriteObject and ReadObject split
// Alignment with the Qt masks.
constexpr TNamed<int> HorizontalAlignments[] = {{Qt::AlignLeft, "left"},
                                                {Qt::AlignHCenter, "center"},
                                                {Qt::AlignRight, "right"},
                                                {Qt::AlignJustify, "justify"}};

constexpr TNamed<int> VerticalAlignments[] = {
    {Qt::AlignTop, "top"}, {Qt::AlignVCenter, "center"}, {Qt::AlignBottom, "bottom"}};

// A value not in the table writes as the first entry's name, so writing never fails; e.g. a
// horizontal alignment of 0 writes "left".
template <typename E, size_t N> QString NameOf(const TNamed<E> (&table)[N], E value)
{
    for (const auto& entry : table) {
        if (entry.Value == value)
            return QString::fromLatin1(entry.Name);
    }
    return QString::fromLatin1(table[0].Name);
}

// The match ignores case, so "CENTER" reads as Qt::AlignHCenter. On no match value is left
// untouched and false is returned, which TAttributes turns into an error.
template <typename E, size_t N> bool ValueOf(const TNamed<E> (&table)[N], QStringView name, E& value)
{
    for (const auto& entry : table) {
        if (name.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0) {
            value = entry.Value;
            return true;
        }
    }
    return false;
}

// Shortest text that reads back as the same double, so a round trip is exact.
QString Number(double value)
{
    // E.g. 0.1 writes as "0.1", not "0.10000000000000001".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString Bool(bool value)
{
    // TAttributes reads back only these exact lowercase words.
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString ColorText(const QColor& color)
{
    // An invalid colour (transparent, for Fill) writes as an empty attribute, which TAttributes
    // reads back as an invalid colour.
    if (!color.isValid())
        return {};
    // Opaque colours write as #rrggbb; any other alpha is put in front as #aarrggbb, e.g. red at
    // alpha 128 gives #80ff0000.
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// Writes a template as indented XML into the caller's byte array, which must outlive the writer.
class TXmlOut
{
public:
    explicit TXmlOut(QByteArray& target) : FXml(&target)
    {
        FXml.setAutoFormatting(true);
        FXml.setAutoFormattingIndent(2);
    }

    void Write(const TReportTemplate& report)
    {
        FXml.writeStartDocument();
        FXml.writeStartElement("report");
        // CheckVersion compares this number on reading and refuses templates with a higher one.
        FXml.writeAttribute("version", QString::number(TReportTemplate::FormatVersion));
        FXml.writeAttribute("title", report.Title);
        // The page goes before the bands, though the reader takes the children of report in any
        // order.
        WritePage(report.Page);
        for (const auto& band : report.Bands)
            WriteBand(band);
        FXml.writeEndElement();
        FXml.writeEndDocument();
    }

private:
    void WritePage(const TPageSetup& page)
    {
        FXml.writeStartElement("page");
        FXml.writeAttribute("paper", page.Paper);
        FXml.writeAttribute("width", Number(page.CustomSize.width()));
        FXml.writeAttribute("height", Number(page.CustomSize.height()));
        FXml.writeAttribute("landscape", Bool(page.Landscape));
        FXml.writeAttribute("left", Number(page.Margins.left()));
        FXml.writeAttribute("top", Number(page.Margins.top()));
        FXml.writeAttribute("right", Number(page.Margins.right()));
        FXml.writeAttribute("bottom", Number(page.Margins.bottom()));
        FXml.writeEndElement();
    }

    void WriteBand(const TReportBand& band)
    {
        FXml.writeStartElement("band");
        FXml.writeAttribute("kind", NameOf(BandKinds, band.Kind));
        FXml.writeAttribute("name", band.Name);
        FXml.writeAttribute("height", Number(band.Height));
        FXml.writeAttribute("dataset", band.DataSet);
        FXml.writeAttribute("groupby", band.GroupBy);
        FXml.writeAttribute("newpage", Bool(band.StartNewPage));
        for (const auto& object : band.Objects)
            WriteObject(object);
        FXml.writeEndElement();
    }

    void WriteObject(const TReportObject& object)
    {
        FXml.writeStartElement("object");
        FXml.writeAttribute("kind", NameOf(ObjectKinds, object.Kind));
        FXml.writeAttribute("name", object.Name);
        FXml.writeAttribute("x", Number(object.Rect.x()));
        FXml.writeAttribute("y", Number(object.Rect.y()));
        FXml.writeAttribute("width", Number(object.Rect.width()));
        FXml.writeAttribute("height", Number(object.Rect.height()));
        // The masked value must match one entry exactly; a combination such as left plus right is
        // not in the table and writes as "left".
        FXml.writeAttribute("halign",
                            NameOf(HorizontalAlignments, object.Alignment & Qt::AlignHorizontal_Mask));
        FXml.writeAttribute("valign", NameOf(VerticalAlignments, object.Alignment & Qt::AlignVertical_Mask));
        FXml.writeAttribute("wordwrap", Bool(object.WordWrap));
        FXml.writeAttribute("stretch", Bool(object.Stretch));
        FXml.writeAttribute("fill", ColorText(object.Fill));
        FXml.writeAttribute("textcolor", ColorText(object.TextColor));
        FXml.writeAttribute("format", object.DisplayFormat);
        // Written for every object whatever its kind, and read back whatever its kind.
        FXml.writeAttribute("barcode", NameOf(BarcodeKinds, object.Barcode));
        FXml.writeAttribute("linewidth", Number(object.LineWidth));
        WriteFont(object.Font);
        WriteFrame(object.Frame);
        WriteText(object.Text);
        // An empty picture writes no element, and the reader then leaves Picture empty.
        if (!object.Picture.isEmpty())
            FXml.writeTextElement("picture", QString::fromLatin1(object.Picture.toBase64()));
        FXml.writeEndElement();
    }

    // Element text, not an attribute: attributes lose their line breaks and tabs. A carriage return
    // goes as a character reference, as readers turn a plain one into a line feed.
    void WriteText(const QString& text)
    {
        FXml.writeStartElement("text");
        // Each carriage return splits the text; e.g. "a\r\nb" gives the pieces "a" and "\nb".
        const auto lines = QStringView(text).split(u'\r');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // &#13; goes between the pieces, so that example becomes "a", &#13;, then a line feed
            // and "b"; readElementText on reading turns the reference back into a carriage return.
            if (i > 0)
                FXml.writeEntityReference(QStringLiteral("#13"));
            // Empty pieces write nothing, so text that is only "\r" writes just the reference.
            if (!lines[i].isEmpty())
                FXml.writeCharacters(lines[i].toString());
        }
        FXml.writeEndElement();
    }

    void WriteFont(const TFontSpec& font)
    {
        FXml.writeStartElement("font");
        FXml.writeAttribute("family", font.Family);
        FXml.writeAttribute("size", Number(font.Size));
        FXml.writeAttribute("bold", Bool(font.Bold));
        FXml.writeAttribute("italic", Bool(font.Italic));
        FXml.writeAttribute("underline", Bool(font.Underline));
        FXml.writeEndElement();
    }

    void WriteFrame(const TFrameLines& frame)
    {
        FXml.writeStartElement("frame");
        FXml.writeAttribute("left", Bool(frame.Left));
        FXml.writeAttribute("top", Bool(frame.Top));
        FXml.writeAttribute("right", Bool(frame.Right));
        FXml.writeAttribute("bottom", Bool(frame.Bottom));
        FXml.writeAttribute("width", Number(frame.Width));
        FXml.writeAttribute("color", ColorText(frame.Color));
        FXml.writeEndElement();
    }

    QXmlStreamWriter FXml;
};

// Reads one element's attributes; the first bad value is remembered as the error.
class TAttributes
{
public:
    // The error is a reference to the reader's own string, so every TAttributes made by one TXmlIn
    // reports into the same place.
    TAttributes(QXmlStreamAttributes attributes, QString& error)
        : FAttributes(std::move(attributes)), FError(error)
    {
    }

    bool Has(const char* name) const { return FAttributes.hasAttribute(QLatin1String(name)); }
    QString Text(const char* name) const { return FAttributes.value(QLatin1String(name)).toString(); }

    // Each Read leaves value untouched when the attribute is missing, so the caller's default or
    // earlier value stands.
    void Read(const char* name, QString& value) const
    {
        if (Has(name))
            value = Text(name);
    }
    void Read(const char* name, double& value) const
    {
        if (!Has(name))
            return;
        bool ok = false;
        // Parsed in the C locale, matching what Number writes: "12.5" reads, "12,5" fails.
        const double read = FAttributes.value(QLatin1String(name)).toDouble(&ok);
        if (ok)
            value = read;
        else
            Fail(name);
    }
    void Read(const char* name, bool& value) const
    {
        if (!Has(name))
            return;
        const auto text = FAttributes.value(QLatin1String(name));
        // The match is exact and case-sensitive; "1" or "True" is an error.
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            value = text == QLatin1String("true");
        else
            Fail(name);
    }
    void Read(const char* name, QColor& value) const
    {
        if (!Has(name))
            return;
        const QString text = Text(name);
        // An empty attribute means no colour (transparent), not an error.
        if (text.isEmpty()) {
            value = QColor();
            return;
        }
        // Besides the #rrggbb and #aarrggbb forms ColorText writes, colour names such as "red" are
        // also accepted.
        const QColor color = QColor::fromString(text);
        if (color.isValid())
            value = color;
        else
            Fail(name);
    }
    template <typename E, size_t N> void Read(const char* name, const TNamed<E> (&table)[N], E& value) const
    {
        // A name not in the table is an error, and value keeps what it held.
        if (Has(name) && !ValueOf(table, FAttributes.value(QLatin1String(name)), value))
            Fail(name);
    }

private:
    void Fail(const char* name) const
    {
        // Only the first failure is kept; later bad attributes, here or in later elements, are
        // ignored, and the read loops stop once FError is set.
        if (FError.isEmpty())
            FError =
                QStringLiteral("报表模板中的属性 %1 的值 \"%2\" 无效.").arg(QLatin1String(name), Text(name));
    }

    const QXmlStreamAttributes FAttributes; // a copy: the reader hands out temporaries
    // TXmlIn's FError, which must outlive this object.
    QString& FError;
};

class TXmlIn
{
public:
    explicit TXmlIn(const QByteArray& xml) : FXml(xml) {}

    bool Read(TReportTemplate& report, QString& error)
    {
        // The root must be a report element; any other root, or none, is refused before the
        // version is looked at.
        if (!FXml.readNextStartElement() || FXml.name() != QLatin1String("report")) {
            error = QStringLiteral("这不是本程序的报表模板.");
            return false;
        }
        if (!CheckVersion(error))
            return false;
        // A missing title gives an empty one.
        report.Title = FXml.attributes().value(QLatin1String("title")).toString();
        // A second page element overwrites the first; each band element appends a band in file
        // order.
        while (FError.isEmpty() && FXml.readNextStartElement()) {
            if (FXml.name() == QLatin1String("page"))
                ReadPage(report.Page);
            else if (FXml.name() == QLatin1String("band"))
                report.Bands.append(ReadBand());
            else
                FXml.skipCurrentElement();
        }
        // A fault in the XML itself is reported only when no attribute failed first, with the
        // reader's error text and line number.
        if (FError.isEmpty() && FXml.hasError())
            FError = QStringLiteral("报表模板已损坏: %1 (第 %2 行).")
                         .arg(FXml.errorString())
                         .arg(FXml.lineNumber());
        // Copied on success too, so the caller's error ends up empty.
        error = FError;
        return FError.isEmpty();
    }

private:
    bool CheckVersion(QString& error)
    {
        bool ok = false;
        // A version that is missing, not a number or below 1 means the file is not a template of
        // this program.
        const int version = FXml.attributes().value(QLatin1String("version")).toInt(&ok);
        if (!ok || version < 1) {
            error = QStringLiteral("这不是本程序的报表模板.");
            return false;
        }
        // E.g. a file with version 2 while FormatVersion is 1 is refused with both numbers in the
        // message.
        if (version > TReportTemplate::FormatVersion) {
            error = QStringLiteral("该报表模板由较新版本的程序保存(格式版本 %1),"
                                   "本程序只能读取格式版本 %2 及以前的模板.")
                        .arg(version)
                        .arg(TReportTemplate::FormatVersion);
            return false;
        }
        return true;
    }

    void ReadPage(TPageSetup& page)
    {
        const TAttributes in(FXml.attributes(), FError);
        in.Read("paper", page.Paper);
        // Width and height start from the current CustomSize, so one missing attribute keeps its
        // value while the other is read.
        double width = page.CustomSize.width(), height = page.CustomSize.height();
        in.Read("width", width);
        in.Read("height", height);
        page.CustomSize = QSizeF(width, height);
        in.Read("landscape", page.Landscape);
        double left = page.Margins.left(), top = page.Margins.top();
        double right = page.Margins.right(), bottom = page.Margins.bottom();
        in.Read("left", left);
        in.Read("top", top);
        in.Read("right", right);
        in.Read("bottom", bottom);
        page.Margins = QMarginsF(left, top, right, bottom);
        // Moves past the end of page and any children it has, so the caller's readNextStartElement
        // continues with the next sibling.
        FXml.skipCurrentElement();
    }

    TReportBand ReadBand()
    {
        // Starts from the TReportBand defaults, e.g. a band with no height attribute is 8 mm high.
        TReportBand band;
        const TAttributes in(FXml.attributes(), FError);
        in.Read("kind", BandKinds, band.Kind);
        in.Read("name", band.Name);
        in.Read("height", band.Height);
        in.Read("dataset", band.DataSet);
        in.Read("groupby", band.GroupBy);
        in.Read("newpage", band.StartNewPage);
        // Once an error is set the object loop ends; the band is still returned, but Read's loop
        // also stops and reports the failure.
        while (FError.isEmpty() && FXml.readNextStartElement()) {
            if (FXml.name() == QLatin1String("object"))
                band.Objects.append(ReadObject());
            else
                FXml.skipCurrentElement();
        }
        return band;
    }

    TReportObject ReadObject()
    {
        TReportObject object;
        const TAttributes in(FXml.attributes(), FError);
        in.Read("kind", ObjectKinds, object.Kind);
        in.Read("name", object.Name);
        // Rectangle parts start at 0, so a missing one reads as 0 mm.
        double x = 0, y = 0, width = 0, height = 0;
        in.Read("x", x);
        in.Read("y", y);
        in.Read("width", width);
        in.Read("height", height);
        object.Rect = QRectF(x, y, width, height);
        // Starting from the default alignment's halves means a missing halign keeps left and a
        // missing valign keeps vertical centre.
        int horizontal = object.Alignment & Qt::AlignHorizontal_Mask;
        int vertical = object.Alignment & Qt::AlignVertical_Mask;
        in.Read("halign", HorizontalAlignments, horizontal);
        in.Read("valign", VerticalAlignments, vertical);
        // E.g. halign "right" and valign "top" give Qt::AlignRight | Qt::AlignTop.
        object.Alignment = horizontal | vertical;
        in.Read("wordwrap", object.WordWrap);
        in.Read("stretch", object.Stretch);
        in.Read("fill", object.Fill);
        in.Read("textcolor", object.TextColor);
        in.Read("format", object.DisplayFormat);
        in.Read("barcode", BarcodeKinds, object.Barcode);
        in.Read("linewidth", object.LineWidth);
        // Children in any order; a repeated font or frame element overwrites the earlier one.
        while (FError.isEmpty() && FXml.readNextStartElement()) {
            if (FXml.name() == QLatin1String("font"))
                ReadFont(object.Font);
            else if (FXml.name() == QLatin1String("frame"))
                ReadFrame(object.Frame);
            else if (FXml.name() == QLatin1String("text"))
                object.Text = FXml.readElementText();
            else if (FXml.name() == QLatin1String("picture"))
                object.Picture = QByteArray::fromBase64(FXml.readElementText().toLatin1());
            else
                FXml.skipCurrentElement();
        }
        return object;
    }

    void ReadFont(TFontSpec& font)
    {
        const TAttributes in(FXml.attributes(), FError);
        in.Read("family", font.Family);
        in.Read("size", font.Size);
        in.Read("bold", font.Bold);
        in.Read("italic", font.Italic);
        in.Read("underline", font.Underline);
        FXml.skipCurrentElement();
    }

    void ReadFrame(TFrameLines& frame)
    {
        const TAttributes in(FXml.attributes(), FError);
        in.Read("left", frame.Left);
        in.Read("top", frame.Top);
        in.Read("right", frame.Right);
        in.Read("bottom", frame.Bottom);
        in.Read("width", frame.Width);
        in.Read("color", frame.Color);
        FXml.skipCurrentElement();
    }

    QXmlStreamReader FXml;
    QString FError;
};

} // namespace

QSizeF TPageSetup::PaperSize(const QString& paper)
{
    // ISO B5, not the JIS B5 (182 x 257) of some Asian printers.
    static const QList<QPair<QString, QSizeF>> sizes = {{QStringLiteral("A4"), {210, 297}},
                                                        {QStringLiteral("A5"), {148, 210}},
                                                        {QStringLiteral("B5"), {176, 250}},
                                                        {QStringLiteral("Letter"), {215.9, 279.4}}};
    // The name match ignores case, so "a4" finds 210 x 297; "Custom" or any unknown name gives an
    // empty size.
    for (const auto& [name, size] : sizes) {
        if (name.compare(paper, Qt::CaseInsensitive) == 0)
            return size;
    }
    return {};
}

QSizeF TPageSetup::PageSize() const
{
    QSizeF size = PaperSize(Paper);
    // An empty size means the paper has no entry in the table, so CustomSize applies.
    if (size.isEmpty())
        size = CustomSize;
    // E.g. A4 in landscape gives 297 x 210.
    return Landscape ? size.transposed() : size;
}

QRectF TPageSetup::PrintArea() const
{
    // E.g. A4 portrait with 10 mm margins gives the rectangle at (10, 10), 190 x 277.
    return QRectF(QPointF(0, 0), PageSize()).marginsRemoved(Margins);
}

QByteArray TReportTemplate::ToXml() const
{
    QByteArray xml;
    TXmlOut(xml).Write(*this);
    return xml;
}

bool TReportTemplate::FromXml(const QByteArray& xml, TReportTemplate& result, QString& error)
{
    // Reset first, so on failure the caller holds an empty template and never a half-read one.
    result = TReportTemplate();
    error.clear();
    // Blank or whitespace-only bytes, as LoadTemplate returns for a definition never designed,
    // give an empty template and true.
    if (xml.trimmed().isEmpty())
        return true;
    // Read into a local and copied into result only on success.
    TReportTemplate read;
    if (!TXmlIn(xml).Read(read, error))
        return false;
    result = read;
    return true;
}
