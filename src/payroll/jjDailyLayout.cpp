/*
 * Generates the default report layout for the piece-work month grid. Make builds a landscape page
 * with a title band, a column header, a data band over d0, a summary band and a page footer. It
 * then walks the columns from Columns once, placing a header label, a data cell and, for amount
 * columns, a sum cell at the same x, so the three bands line up. Widths come from the print area,
 * so the day columns stretch to fill whatever the fixed columns leave.
 */
#include "jjDailyLayout.h"

#include "jjDaily.h"

#include <QDate>

namespace {

constexpr double TitleHeight = 12;
constexpr double RowHeight = 5;
constexpr double CodeWidth = 17;
constexpr double NameWidth = 14;
constexpr double TotalWidth = 16;
constexpr double HeaderFontSize = 7;
constexpr double CellFontSize = 6.5;
// A day's sum over everyone is wider than one person's amount.
constexpr double SumFontSize = 5.5;
constexpr double Margin = 8;

// A column of the generated table: the grid field it prints and its width.
struct TColumn
{
    const TField* Field;
    double Width;
};

// Every cell is one row high, sits at y 0 of its band and is framed on all four sides, so
// neighbouring cells form the table's grid lines.
TReportObject Cell(const QString& name, double x, double width, const QString& text, Qt::Alignment alignment)
{
    TReportObject cell;
    cell.Name = name;
    cell.Rect = QRectF(x, 0, width, RowHeight);
    cell.Text = text;
    cell.Font.Size = CellFontSize;
    cell.Alignment = int(alignment | Qt::AlignVCenter);
    cell.Frame = {true, true, true, true};
    return cell;
}

TReportBand Band(TBandKind kind, const QString& name, double height)
{
    TReportBand band;
    band.Kind = kind;
    band.Name = name;
    band.Height = height;
    return band;
}

// Code, name, the days the month has, the total; the days share what the others leave.
QList<TColumn> Columns(const TjjDaily& daily, double width)
{
    const QDate first(daily.Year(), daily.Month(), 1);
    const int days = first.isValid() ? first.daysInMonth() : TjjDaily::MaxDays;
    // For example, with a print area 281 wide and a 30-day month, each day column is (281 − 17 −
    // 14 − 16) / 30 = 7.8 wide. A month that cannot be built, as before Load, falls back to 31 day
    // columns.
    const double dayWidth = (width - CodeWidth - NameWidth - TotalWidth) / days;
    QList<TColumn> columns = {{daily.EmpCodeFld, CodeWidth}, {daily.EmpNameFld, NameWidth}};
    for (int day = 1; day <= days; ++day)
        columns.append({daily.DayFlds[day - 1], dayWidth});
    columns.append({daily.TotalFld, TotalWidth});
    return columns;
}

bool IsAmount(const TField& field)
{
    // Only the day fields and the total are Float, so these are the columns that are right-aligned
    // and summed.
    return field.DataType() == TFieldType::Float;
}

} // namespace

TReportTemplate TjjDailyLayout::Make(const TjjDaily& daily, const QString& title)
{
    TReportTemplate report;
    report.Title = title;
    report.Page.Landscape = true;
    report.Page.Margins = QMarginsF(Margin, Margin, Margin, Margin);
    // Every x below is measured within the print area, so the column widths together add up to
    // this width.
    const double width = report.Page.PrintArea().width();

    TReportBand heading = Band(TBandKind::ReportTitle, QStringLiteral("Title"), TitleHeight);
    TReportObject caption;
    caption.Name = QStringLiteral("Caption");
    caption.Rect = QRectF(0, 0, width, TitleHeight - 2);
    caption.Text = title;
    caption.Font.Size = 14;
    caption.Font.Bold = true;
    caption.Alignment = Qt::AlignCenter;
    heading.Objects.append(caption);

    TReportBand header = Band(TBandKind::ColumnHeader, QStringLiteral("ColumnHeader"), RowHeight);
    TReportBand rows = Band(TBandKind::MasterData, QStringLiteral("Rows"), RowHeight);
    rows.DataSet = QStringLiteral("d0");
    TReportBand sums = Band(TBandKind::Summary, QStringLiteral("Sums"), RowHeight);
    double x = 0;
    for (const TColumn& column : Columns(daily, width)) {
        const QString name = column.Field->FieldName();
        TReportObject label = Cell(QStringLiteral("Label") + name, x, column.Width,
                                   column.Field->DisplayLabel(), Qt::AlignHCenter);
        label.Font.Size = HeaderFontSize;
        label.Font.Bold = true;
        header.Objects.append(label);
        const bool amount = IsAmount(*column.Field);
        // [d0.Name] names the d0 field printed in each row of the data band.
        rows.Objects.append(Cell(name, x, column.Width, QStringLiteral("[d0.%1]").arg(name),
                                 amount ? Qt::AlignRight : Qt::AlignLeft));
        if (amount) {
            TReportObject sum = Cell(QStringLiteral("Sum") + name, x, column.Width,
                                     QStringLiteral("[SUM(d0.%1)]").arg(name), Qt::AlignRight);
            // Sums print with two decimals.
            sum.DisplayFormat = QStringLiteral("0.00");
            sum.Font.Size = SumFontSize;
            sums.Objects.append(sum);
        } else if (column.Field == daily.EmpCodeFld) {
            sums.Objects.append(Cell(QStringLiteral("SumLabel"), x, CodeWidth + NameWidth,
                                     QStringLiteral("合计"), Qt::AlignHCenter));
        }
        x += column.Width;
    }

    TReportBand footer = Band(TBandKind::PageFooter, QStringLiteral("PageFooter"), 8);
    TReportObject page;
    page.Name = QStringLiteral("Page");
    page.Rect = QRectF(0, 2, width, 5);
    // Page# and TotalPages# are the report's page counters, filled in when it is printed.
    page.Text = QStringLiteral("第 [Page#] 页 / 共 [TotalPages#] 页");
    page.Font.Size = 8;
    page.Alignment = Qt::AlignCenter;
    footer.Objects.append(page);
    // The bands are listed in the order title, header, rows, sums, footer.
    report.Bands = {heading, header, rows, sums, footer};
    return report;
}
