/*
 * Builds a report template for a window's data. The body is either a bordered table of the rows of
 * data set "d0", or, for a single record, a two-column form of label and value cells. A title band
 * carries the company, the caption and the search conditions of "d1", and a page footer shows the
 * page numbers and the print date. The body is built first because it may switch the page to
 * landscape; the title and footer are then sized to the final print width. Values appear as
 * "[set.field]" expressions that the report engine fills in.
 */
#include "DataSet.h"
#include "ReportEngine.h"

namespace {

// 96 pixels to the inch and 25.4 mm to the inch, so one grid pixel is about 0.265 mm.
constexpr double MmPerPixel = 25.4 / 96;
// Width used for a column whose grid width is zero or negative.
constexpr int FallbackColumnPixels = 80;
constexpr double HeaderRowHeight = 7;
constexpr double DataRowHeight = 6;
constexpr double FormRowHeight = 7;
constexpr double FormLabelWidth = 28;
// Narrower columns cannot hold two characters of the list's type size.
constexpr double MinColumnWidth = 9;

TReportObject TextObject(const QRectF& rect, const QString& text, double fontSize = 10, bool bold = false,
                         int alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    TReportObject object;
    object.Rect = rect;
    object.Text = text;
    object.Font.Size = fontSize;
    object.Font.Bold = bold;
    object.Alignment = alignment;
    return object;
}

TReportObject Cell(const QRectF& rect, const QString& text, int alignment, bool header)
{
    // Header cells get bold 10 pt text on light grey and wrap. Data cells get 9 pt.
    TReportObject object = TextObject(rect, text, header ? 10 : 9, header, alignment);
    // A thin frame on all four sides, so neighbouring cells draw a grid.
    object.Frame = {true, true, true, true, 0.2, Qt::black};
    if (header) {
        object.Fill = QColor(0xe8, 0xe8, 0xe8);
        object.WordWrap = true;
    }
    return object;
}

// The fields a list shows: visible ones, without pictures and other blobs.
QList<const TField*> PrintedFields(const TDataSet* set)
{
    QList<const TField*> fields;
    // A null set yields no fields.
    for (int i = 0; set && i < set->FieldCount(); ++i) {
        const TField* field = set->Field(i);
        if (field->Visible() && field->DataType() != TFieldType::Blob)
            fields.append(field);
    }
    return fields;
}

// The list's columns: those of the window's grid when it gave them, else the visible fields, each
// with its grid width in pixels.
QList<QPair<const TField*, int>> ListColumns(const TReportSources& sources, const TDataSet* rows)
{
    QList<QPair<const TField*, int>> columns;
    // Without grid columns, each field's DisplayWidth serves as its pixel width.
    if (sources.Columns.isEmpty()) {
        for (const TField* field : PrintedFields(rows))
            columns.append({field, field->DisplayWidth()});
        return columns;
    }
    for (const TPrintedColumn& column : sources.Columns) {
        // A grid column whose field is not in the rows, or holds a blob, is dropped.
        const TField* field = rows ? rows->FindField(column.FieldName) : nullptr;
        if (field && field->DataType() != TFieldType::Blob)
            columns.append({field, column.Width});
    }
    return columns;
}

QString FieldExpression(const QString& setName, const TField& field)
{
    // For example, set "d0" and field "Name" give "[d0.Name]".
    return QStringLiteral("[%1.%2]").arg(setName, field.FieldName());
}

int ValueAlignment(const TField& field)
{
    return (IsNumericType(field.DataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// "部门: [d1.Dept]    姓名: [d1.Name]": the conditions the list was searched with.
QString ConditionText(const TDataSet* conditions)
{
    // Only row 0 of the conditions set is read. Blank conditions are left out, and no conditions
    // at all give an empty text, so the title has no conditions line.
    if (!conditions || conditions->IsEmpty())
        return {};
    QStringList pairs;
    for (const TField* field : PrintedFields(conditions)) {
        if (!conditions->TextAt(field->Index(), 0).trimmed().isEmpty())
            pairs.append(field->DisplayLabel() + QStringLiteral(": ") +
                         FieldExpression(QStringLiteral("d1"), *field));
    }
    return pairs.join(QStringLiteral("    "));
}

TReportBand TitleBand(const TReportSources& sources, const QString& caption, double width)
{
    TReportBand band;
    band.Kind = TBandKind::ReportTitle;
    band.Name = QStringLiteral("Title");
    double y = 0;
    // The company line appears only when the sources define u_Company.
    if (sources.HasVariable(QStringLiteral("u_Company"))) {
        band.Objects.append(
            TextObject(QRectF(0, y, width, 9), QStringLiteral("[u_Company]"), 16, true, Qt::AlignCenter));
        y += 9;
    }
    if (!caption.isEmpty()) {
        band.Objects.append(TextObject(QRectF(0, y, width, 8), caption, 13, true, Qt::AlignCenter));
        y += 8;
    }
    const QString conditions = ConditionText(sources.DataSet(QStringLiteral("d1")));
    if (!conditions.isEmpty()) {
        // The conditions line starts 1 mm lower and may stretch to hold long text.
        TReportObject line = TextObject(QRectF(0, y + 1, width, 6), conditions, 9);
        line.WordWrap = true;
        line.Stretch = true;
        band.Objects.append(line);
        y += 7;
    }
    // Leaves 2 mm below the last line. With company, caption and conditions, y = 9 + 8 + 7 = 24,
    // so the band is 26 mm high.
    band.Height = y + 2;
    return band;
}

TReportBand PageFooterBand(double width)
{
    TReportBand band;
    band.Kind = TBandKind::PageFooter;
    band.Name = QStringLiteral("PageFooter");
    band.Height = 8;
    band.Objects.append(TextObject(QRectF(0, 2, width, 6),
                                   QStringLiteral("第 [Page#] 页 / 共 [TotalPages#] 页"), 9, false,
                                   Qt::AlignCenter));
    // The date takes the rightmost 50 mm, on the same line as the centred page count.
    band.Objects.append(TextObject(QRectF(width - 50, 2, 50, 6), QStringLiteral("打印日期: [Date]"), 9, false,
                                   Qt::AlignRight | Qt::AlignVCenter));
    return band;
}

// Column widths in mm from the grid widths in their proportions; landscape when they do not fit
// portrait; the table spans the printable width, as a printed list does. Columns that would be too
// narrow to read even on a landscape page are left off from the right: a wider list needs a
// designed layout or fewer grid columns.
QList<double> ColumnWidths(QList<QPair<const TField*, int>>& columns, TPageSetup& page)
{
    QList<double> widths;
    double total = 0;
    for (const auto& column : columns) {
        // For example, grid widths of 100 and 0 pixels become about 26.5 and 21.2 mm.
        const int pixels = column.second > 0 ? column.second : FallbackColumnPixels;
        widths.append(pixels * MmPerPixel);
        total += widths.last();
    }
    // Orientation depends on the natural total. available is read after Landscape is set, so it is
    // the width of the chosen orientation.
    page.Landscape = total > page.PrintArea().width();
    const double available = page.PrintArea().width();
    // At least one column always stays. If available were 277 mm, at most 30 columns of 9 mm would
    // fit, so a 35-column list would lose its last five.
    while (widths.size() > 1 && widths.size() * MinColumnWidth > available) {
        total -= widths.takeLast();
        columns.removeLast();
    }
    // Every remaining width is scaled by the same factor so they add up to available. For example,
    // 60 and 40 mm on a 180 mm page become 108 and 72 mm.
    for (double& width : widths)
        width *= available / total;
    return widths;
}

void AddList(TReportTemplate& report, const TReportSources& sources, const TDataSet* rows)
{
    QList<QPair<const TField*, int>> columns = ListColumns(sources, rows);
    // ColumnWidths may drop columns from the end. columns is passed by reference so that it stays
    // index-aligned with widths.
    const QList<double> widths = ColumnWidths(columns, report.Page);
    TReportBand header;
    header.Kind = TBandKind::ColumnHeader;
    header.Name = QStringLiteral("ColumnHeader");
    header.Height = HeaderRowHeight;
    TReportBand data;
    data.Kind = TBandKind::MasterData;
    data.Name = QStringLiteral("Data");
    data.DataSet = QStringLiteral("d0");
    data.Height = DataRowHeight;
    double x = 0;
    // x accumulates, so the cells sit edge to edge across the width.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const TField& field = *columns[i].first;
        const QRectF headerRect(x, 0, widths[i], HeaderRowHeight);
        header.Objects.append(Cell(headerRect, field.DisplayLabel(), Qt::AlignCenter, true));
        const QRectF dataRect(x, 0, widths[i], DataRowHeight);
        data.Objects.append(
            Cell(dataRect, FieldExpression(QStringLiteral("d0"), field), ValueAlignment(field), false));
        x += widths[i];
    }
    report.Bands.append(header);
    report.Bands.append(data);
}

// One record: label and value pairs, two pairs a line.
void AddForm(TReportTemplate& report, const TDataSet* record)
{
    const QList<const TField*> fields = PrintedFields(record);
    const double half = report.Page.PrintArea().width() / 2;
    TReportBand data;
    data.Kind = TBandKind::MasterData;
    data.Name = QStringLiteral("Record");
    data.DataSet = QStringLiteral("d0");
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Even-indexed fields go in the left half and odd ones in the right, with field i on line
        // i / 2. For example, field 3 sits at x = half, y = 7.
        const double x = (i % 2) * half;
        const double y = double(i / 2) * FormRowHeight;
        TReportObject label = Cell(QRectF(x, y, FormLabelWidth, FormRowHeight), fields[i]->DisplayLabel(),
                                   Qt::AlignLeft | Qt::AlignVCenter, false);
        label.Font.Bold = true;
        label.Fill = QColor(0xf2, 0xf2, 0xf2);
        data.Objects.append(label);
        // The value cell fills the rest of its half after the 28 mm label.
        data.Objects.append(Cell(QRectF(x + FormLabelWidth, y, half - FormLabelWidth, FormRowHeight),
                                 FieldExpression(QStringLiteral("d0"), *fields[i]),
                                 Qt::AlignLeft | Qt::AlignVCenter, false));
    }
    // Rounds up: 5 fields need 3 lines, so the band is 21 mm high.
    data.Height = double((fields.size() + 1) / 2) * FormRowHeight;
    report.Bands.append(data);
}

} // namespace

TReportTemplate DefaultLayout(const TReportSources& sources, const QString& caption)
{
    TReportTemplate report;
    report.Title = caption;
    const TDataSet* rows = sources.DataSet(QStringLiteral("d0"));
    // Exactly one record gives the form. Zero, many, or a missing d0 gives the list.
    if (rows && rows->RecordCount() == 1)
        AddForm(report, rows);
    else
        AddList(report, sources, rows);
    // Orientation is known now; the bands that span the page take its width.
    const double width = report.Page.PrintArea().width();
    // Prepending puts the title ahead of the body in band order.
    report.Bands.prepend(TitleBand(sources, caption, width));
    report.Bands.append(PageFooterBand(width));
    return report;
}
