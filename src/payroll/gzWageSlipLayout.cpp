/*
 * Lays out a one-band wage slip template for a sheet's rows. Make picks the items whose fields the
 * rows show and keep visible, and sets the account's total item aside. It then drives a
 * TSlipBuilder that stacks a heading, the person line, the item grid, the gross and net amounts
 * and a cut line. Each Add call places objects at the running y position FY and advances it, so
 * call order is vertical order. Band then sets the band height to the final FY.
 */
#include "gzWageSlipLayout.h"

#include "DataSet.h"

#include <algorithm>

namespace {

constexpr double HeadingHeight = 7;
constexpr double LineHeight = 6;
constexpr double CutSpace = 6;
constexpr double CutHeight = 4;
constexpr int CutDashes = 200;
constexpr double AmountLabelWidth = 20;
constexpr double AmountValueWidth = 35;
constexpr double CapitalLabelWidth = 15;
// Few items keep cells of a sensible width instead of spreading across the page.
constexpr qsizetype MinCellsPerLine = 5;
const QColor LabelFill(0xf0, 0xf0, 0xf0);
const QColor CutColor(0x80, 0x80, 0x80);

QString Expression(const TField& field)
{
    // A report expression for the field of d0, the band's data set, such as "[d0.f12]".
    return QStringLiteral("[d0.%1]").arg(field.FieldName());
}

QString NumberFormat(int decimals)
{
    // For example, 2 decimals give "#,##0.00", and 0 or fewer give "#,##0".
    return decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, u'0') : QStringLiteral("#,##0");
}

class TSlipBuilder
{
public:
    TSlipBuilder(const TDataSet& rows, double width) : FRows(rows), FWidth(width)
    {
        FBand.Kind = TBandKind::MasterData;
        FBand.Name = QStringLiteral("Slip");
        FBand.DataSet = QStringLiteral("d0");
    }

    void AddHeading()
    {
        TReportObject& heading = AddText(QStringLiteral("Heading"), QRectF(0, FY, FWidth, HeadingHeight),
                                         QStringLiteral("[u_Company]  [d0.YearX]年[d0.MonthX]月工资条"));
        heading.Font.Size = 12;
        heading.Font.Bold = true;
        heading.Alignment = Qt::AlignCenter;
        FY += HeadingHeight;
    }

    // "姓名: 张三    档案号: 0001    部门: 财务部"
    void AddPerson()
    {
        const QList<QPair<QString, QString>> parts = {
            {QStringLiteral("EmpName"), QStringLiteral("姓名")},
            {QStringLiteral("EmpCode"), QString()},
            {QStringLiteral("EmpDeptName"), QStringLiteral("部门")}};
        // The width is split into three parts whatever is found. x advances only for fields
        // present, so a missing field leaves the empty part at the right.
        const double part = FWidth / double(parts.size());
        double x = 0;
        for (const auto& [name, label] : parts) {
            const TField* field = FRows.FindField(name);
            if (!field)
                continue;
            // The code's caption comes from the field's own display label.
            const QString caption = label.isEmpty() ? field->DisplayLabel() : label;
            AddText(QStringLiteral("Person") + name, QRectF(x, FY, part, LineHeight),
                    caption + QStringLiteral(": ") + Expression(*field));
            x += part;
        }
        FY += LineHeight;
    }

    // Item names over their values, at most CellsPerLine a line and the lines evenly filled, so
    // that nine items make lines of five and four rather than eight and one.
    void AddItems(const QList<QPair<const RgzSheetItem*, const TField*>>& items)
    {
        const qsizetype most = TgzWageSlipLayout::CellsPerLine;
        // lines is ceil(n/most) and perLine is ceil(n/lines). With most 8, nine items give 2 lines
        // and 5 per line. With no items perLine is 0, but the loop never runs.
        const qsizetype lines = std::max<qsizetype>(1, (items.size() + most - 1) / most);
        const qsizetype perLine = (items.size() + lines - 1) / lines;
        // With fewer than five cells per line, each still takes a fifth of the width and the rest
        // of the line stays empty.
        const double cell = FWidth / double(std::max(perLine, MinCellsPerLine));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const auto [item, field] = items[i];
            const double x = double(i % perLine) * cell;
            // Each line of items takes two rows: the label, then the value.
            const double y = FY + double(i / perLine) * 2 * LineHeight;
            const QString name = QStringLiteral("Item%1").arg(i + 1);
            TReportObject& label = AddCell(name + QStringLiteral("Label"), QRectF(x, y, cell, LineHeight),
                                           item->Label, Qt::AlignCenter);
            label.Fill = LabelFill;
            label.Font.Size = 9;
            TReportObject& value =
                AddCell(name, QRectF(x, y + LineHeight, cell, LineHeight), Expression(*field),
                        (item->IsText ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            // Text items print as they are, while numbers get the item's decimals.
            if (!item->IsText)
                value.DisplayFormat = NumberFormat(item->Decimals);
        }
        // An empty grid takes no height.
        FY += items.isEmpty() ? 0 : double(lines) * 2 * LineHeight;
    }

    // "应发合计 | 5,000.00 | 大写 | 伍仟元整"
    void AddAmount(const QString& name, const QString& caption, const TField& field)
    {
        double x = 0;
        TReportObject& label = AddCell(name + QStringLiteral("Label"),
                                       QRectF(x, FY, AmountLabelWidth, LineHeight), caption, Qt::AlignCenter);
        label.Fill = LabelFill;
        label.Font.Bold = true;
        x += AmountLabelWidth;
        TReportObject& value = AddCell(name, QRectF(x, FY, AmountValueWidth, LineHeight), Expression(field),
                                       Qt::AlignRight | Qt::AlignVCenter);
        value.DisplayFormat = NumberFormat(2);
        value.Font.Bold = true;
        x += AmountValueWidth;
        TReportObject& capitalLabel =
            AddCell(name + QStringLiteral("CapitalLabel"), QRectF(x, FY, CapitalLabelWidth, LineHeight),
                    QStringLiteral("大写"), Qt::AlignCenter);
        capitalLabel.Fill = LabelFill;
        x += CapitalLabelWidth;
        AddCell(name + QStringLiteral("Capital"), QRectF(x, FY, FWidth - x, LineHeight),
                QStringLiteral("[CNY(d0.%1)]").arg(field.FieldName()), Qt::AlignLeft | Qt::AlignVCenter);
        FY += LineHeight;
    }

    // A dashed line across the page in the middle of the space that ends the slip: one text of
    // dashes, longer than the page is wide and clipped, so that the designer shows one object.
    void AddCutLine()
    {
        TReportObject& cut =
            AddText(QStringLiteral("CutLine"), QRectF(0, FY + (CutSpace - CutHeight) / 2, FWidth, CutHeight),
                    QStringLiteral("- ").repeated(CutDashes));
        cut.Font.Size = 8;
        cut.TextColor = CutColor;
        cut.Alignment = Qt::AlignCenter;
        // The whole CutSpace is added, not just the line's height.
        FY += CutSpace;
    }

    TReportBand Band()
    {
        // The height is set from FY here, so Band must come after the last Add call.
        FBand.Height = FY;
        return FBand;
    }

private:
    TReportObject& AddText(const QString& name, const QRectF& rect, const QString& text)
    {
        TReportObject object;
        object.Name = name;
        object.Rect = rect;
        object.Text = text;
        object.Font.Size = 10;
        FBand.Objects.append(object);
        // The reference points into the list and holds only until a later append may move the
        // elements, so callers finish with each object before adding the next.
        return FBand.Objects.last();
    }

    TReportObject& AddCell(const QString& name, const QRectF& rect, const QString& text, int alignment)
    {
        TReportObject& cell = AddText(name, rect, text);
        cell.Alignment = alignment;
        // Every cell gets a thin black frame on all four sides.
        cell.Frame = {true, true, true, true, 0.2, Qt::black};
        return cell;
    }

    const TDataSet& FRows;
    double FWidth;
    double FY = 0;
    TReportBand FBand;
};

// The account's total item when the rows show it; null otherwise.
const RgzSheetItem* TotalItem(const TDataSet& rows, const QList<RgzSheetItem>& items)
{
    for (const RgzSheetItem& item : items) {
        // The first total item that the rows show is the one used.
        if (item.IsTotal && item.ShownField(rows))
            return &item;
    }
    return nullptr;
}

} // namespace

TReportTemplate TgzWageSlipLayout::Make(const TDataSet& rows, const QList<RgzSheetItem>& items,
                                        const QString& title)
{
    TReportTemplate report;
    report.Title = title;
    const RgzSheetItem* total = TotalItem(rows, items);
    QList<QPair<const RgzSheetItem*, const TField*>> shown;
    for (const RgzSheetItem& item : items) {
        const TField* field = item.ShownField(rows);
        // Hidden fields and the total item stay out of the grid; the total prints as its own
        // amount line instead.
        if (field && field->Visible() && &item != total)
            shown.append({&item, field});
    }
    // The slip spans the width of the page's print area.
    TSlipBuilder slip(rows, report.Page.PrintArea().width());
    slip.AddHeading();
    slip.AddPerson();
    slip.AddItems(shown);
    if (total)
        slip.AddAmount(QStringLiteral("Total"), QStringLiteral("应发合计"), *total->ShownField(rows));
    // The net line appears only when the rows have a MonthPayment field.
    if (const TField* net = rows.FindField(QStringLiteral("MonthPayment")))
        slip.AddAmount(QStringLiteral("Payment"), QStringLiteral("实发"), *net);
    slip.AddCutLine();
    report.Bands.append(slip.Band());
    return report;
}
