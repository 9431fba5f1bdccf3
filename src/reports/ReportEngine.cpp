/*
 * Lays a report template out into finished pages. TLayouter compiles every band's expressions,
 * sorts the bands by kind and ties group and detail bands to their master-data band. It then walks
 * each master's rows, printing group headers and footers, the master band and its linked detail
 * rows. PrintBand starts a new page whenever a band would run into the page footers, and each new
 * page repeats the page headers, and the column headers while inside the first master's rows. One
 * shared TReportContext holds rows and aggregate ranges; each step saves and restores it. Total
 * page counts are filled in last, and a progress callback returning false cancels the run with an
 * empty result.
 */
#include "ReportEngine.h"

#include "Barcode.h"
#include "DataSet.h"
#include "ReportExpression.h"

#include <QHash>
#include <deque>

namespace {

// A template object with its expressions compiled for one preparation.
struct TPreparedObject
{
    // Points into the template, which must outlive the layouter.
    const TReportObject* Source = nullptr;
    TReportText Text;
    QString ConstantText; // the text when it reads no rows and no page numbers
    bool ConstantError = false;
    QImage Embedded; // decoded once
};

struct TPreparedBand
{
    const TReportBand* Source = nullptr;
    std::vector<TPreparedObject> Objects;
    // True when any object reads the page number, so the band must be refilled after a page break.
    bool UsesPage = false;
};

// A band's objects evaluated for the current row.
struct TFilledBand
{
    // Parallel lists, indexed like the band's objects.
    QStringList Texts;
    QList<bool> Errors;
    QList<double> Heights;
    // The band's height after stretching, never less than its designed height.
    double Height = 0;
};

struct TGroupLevel
{
    QString Expression;
    TPreparedBand* Header = nullptr;
    TPreparedBand* Footer = nullptr;
    QStringList Keys; // per row of the master
};

struct TDetail
{
    TPreparedBand* Band = nullptr;
    const TDataSet* DataSet = nullptr;
    // Every row index, used when the band has no link to its master.
    QList<int> AllRows;
    QHash<QString, QList<int>> RowsByKey; // linked: detail rows by their key
    // Index of the master field whose text picks rows out of RowsByKey. -1 means unlinked, so all
    // detail rows print under each master row.
    int MasterField = -1;
};

struct TMaster
{
    TPreparedBand* Band = nullptr;
    const TDataSet* DataSet = nullptr;
    QString DataSetName;
    std::vector<TGroupLevel> Groups; // outer first
    std::vector<TDetail> Details;
};

bool IsFramedObject(const TReportObject& object)
{
    // A drawn frame side or a valid fill colour counts as a box.
    return object.Frame.Any() || object.Fill.isValid();
}

class TLayouter
{
public:
    TLayouter(const TReportTemplate& report, const TReportSources& sources, const TReportProgress& progress)
        : FTemplate(report), FSources(sources), FProgress(progress), FArea(report.Page.PrintArea())
    {
    }

    TPreparedReport Run()
    {
        // Bands must be compiled before they are assigned, because the assignment stores pointers
        // to the compiled bands.
        CompileBands();
        AssignBands();
        for (const auto& master : FMasters)
            FRowsTotal += master.DataSet ? master.DataSet->RecordCount() : 0;
        FResult.Title = FTemplate.Title;
        // Only the first page gets the title bands.
        StartPage(true);
        for (auto& master : FMasters) {
            RunMaster(master, &master == &FMasters.front());
            if (FCancelled)
                return {};
        }
        // With no master bands, column footers would otherwise never print.
        if (FMasters.empty())
            PrintColumnFooters();
        for (auto* band : FSummaries)
            PrintBand(*band);
        EndPage();
        // A last progress call reports the full page count. A false answer discards the result.
        if (FCancelled || (FProgress && !FProgress(int(FResult.Pages.size()), FRowsDone, FRowsTotal)))
            return {};
        // Runs after the last page is closed, so the count is final.
        FillTotalPages();
        return FResult;
    }

private:
    void CompileBands()
    {
        for (const auto& band : FTemplate.Bands) {
            // FBands is a deque, so emplace_back leaves earlier bands at their addresses, which
            // masters and band lists keep.
            TPreparedBand& prepared = FBands.emplace_back();
            prepared.Source = &band;
            for (const auto& object : band.Objects)
                prepared.Objects.push_back(CompileObject(object, prepared));
        }
    }

    TPreparedObject CompileObject(const TReportObject& object, TPreparedBand& band)
    {
        TPreparedObject prepared;
        prepared.Source = &object;
        switch (object.Kind) {
        case TObjectKind::Text:
            prepared.Text = TReportText::Compile(object.Text, FSources, object.DisplayFormat);
            break;
        case TObjectKind::Picture:
            // An embedded picture wins. Otherwise a non-blank text is an expression giving the
            // picture data.
            if (!object.Picture.isEmpty())
                prepared.Embedded = QImage::fromData(object.Picture);
            else if (!object.Text.trimmed().isEmpty())
                prepared.Text = TReportText::CompileExpression(object.Text, FSources);
            break;
        case TObjectKind::Barcode:
            // Text with '[' is a template with embedded expressions. Otherwise it is a single
            // expression.
            prepared.Text = object.Text.contains(u'[')
                                ? TReportText::Compile(object.Text, FSources)
                                : TReportText::CompileExpression(object.Text, FSources);
            break;
        case TObjectKind::Line:
        case TObjectKind::Rectangle:
            break;
        }
        // Constant texts are evaluated once here, so Fill reuses the result for every row.
        if (prepared.Text.IsConstant())
            prepared.ConstantText = prepared.Text.Evaluate(FContext, prepared.ConstantError);
        band.UsesPage = band.UsesPage || prepared.Text.UsesPage();
        return prepared;
    }

    // Bands are placed by kind. Groups join the master of the data set they group by, details the
    // master before them in design order; column headers and footers go with the first master.
    void AssignBands()
    {
        // Masters are gathered in a first pass, so a group band can find its master even if it
        // comes earlier in design order.
        for (auto& band : FBands) {
            if (band.Source->Kind == TBandKind::MasterData)
                AddMaster(band);
        }
        TMaster* previous = nullptr;
        for (auto& band : FBands) {
            switch (band.Source->Kind) {
            case TBandKind::ReportTitle:
                FTitles.append(&band);
                break;
            case TBandKind::PageHeader:
                FPageHeaders.append(&band);
                break;
            case TBandKind::ColumnHeader:
                FColumnHeaders.append(&band);
                break;
            case TBandKind::ColumnFooter:
                FColumnFooters.append(&band);
                break;
            case TBandKind::PageFooter:
                FPageFooters.append(&band);
                // Space is reserved at every page bottom for the sum of all page footer heights.
                FPageFooterHeight += band.Source->Height;
                break;
            case TBandKind::Summary:
                FSummaries.append(&band);
                break;
            case TBandKind::MasterData:
                previous = MasterOf(band);
                break;
            case TBandKind::DetailData:
                // A detail band before any master joins the first master.
                if (TMaster* master = previous ? previous : First())
                    AddDetail(*master, band);
                break;
            case TBandKind::GroupHeader:
            case TBandKind::GroupFooter:
                AddGroupBand(band);
                break;
            }
        }
        for (auto& master : FMasters)
            ComputeGroupKeys(master);
    }

    TMaster* First() { return FMasters.empty() ? nullptr : &FMasters.front(); }

    TMaster* MasterOf(const TPreparedBand& band)
    {
        for (auto& master : FMasters) {
            if (master.Band == &band)
                return &master;
        }
        return nullptr;
    }

    void AddMaster(TPreparedBand& band)
    {
        TMaster& master = FMasters.emplace_back();
        master.Band = &band;
        // A master band with no data set name reads "d0".
        master.DataSetName = band.Source->DataSet.isEmpty() ? QStringLiteral("d0") : band.Source->DataSet;
        master.DataSet = FSources.DataSet(master.DataSetName);
    }

    void AddGroupBand(TPreparedBand& band)
    {
        const QString expression = band.Source->GroupBy.trimmed();
        // For example, "d0.Dept" gives "d0". A name that matches no master falls back to the first
        // master.
        const QString setName = expression.section(u'.', 0, 0).trimmed();
        TMaster* master = First();
        for (auto& candidate : FMasters) {
            if (candidate.DataSetName.compare(setName, Qt::CaseInsensitive) == 0) {
                master = &candidate;
                break;
            }
        }
        if (!master)
            return;
        TGroupLevel* level = nullptr;
        // A header and a footer with the same expression share one level. The band takes the last
        // such level whose slot of its kind is free; otherwise a new, inner level is appended.
        for (auto& existing : master->Groups) {
            const bool free =
                band.Source->Kind == TBandKind::GroupHeader ? !existing.Header : !existing.Footer;
            if (free && existing.Expression == expression)
                level = &existing;
        }
        if (!level) {
            level = &master->Groups.emplace_back();
            level->Expression = expression;
        }
        (band.Source->Kind == TBandKind::GroupHeader ? level->Header : level->Footer) = &band;
    }

    void ComputeGroupKeys(TMaster& master)
    {
        if (!master.DataSet)
            return;
        for (auto& level : master.Groups) {
            const TReportText key = TReportText::CompileExpression(level.Expression, FSources);
            // A fresh context whose state for the master steps through every row, separate from
            // the layout's FContext.
            TReportContext context;
            auto& state = context.State(master.DataSet);
            level.Keys.reserve(master.DataSet->RecordCount());
            bool isError = false;
            for (state.Row = 0; state.Row < master.DataSet->RecordCount(); ++state.Row)
                level.Keys.append(key.Evaluate(context, isError));
        }
    }

    // "DetailField=MasterField" in a detail band's GroupBy links it to its master's rows.
    void AddDetail(TMaster& master, TPreparedBand& band)
    {
        TDetail& detail = master.Details.emplace_back();
        detail.Band = &band;
        detail.DataSet = FSources.DataSet(band.Source->DataSet);
        if (!detail.DataSet)
            return;
        for (int row = 0; row < detail.DataSet->RecordCount(); ++row)
            detail.AllRows.append(row);
        // For example, "MasterId = Id" links detail field MasterId to master field Id. A malformed
        // link or an unknown field leaves the detail unlinked.
        const QStringList link = band.Source->GroupBy.split(u'=');
        if (link.size() != 2 || !master.DataSet)
            return;
        const TField* detailField = detail.DataSet->FindField(link[0].trimmed());
        const TField* masterField = master.DataSet->FindField(link[1].trimmed());
        if (!detailField || !masterField)
            return;
        detail.MasterField = masterField->Index();
        for (int row = 0; row < detail.DataSet->RecordCount(); ++row)
            detail.RowsByKey[detail.DataSet->TextAt(detailField->Index(), row)].append(row);
    }

    void RunMaster(TMaster& master, bool first)
    {
        if (!master.DataSet) {
            // A missing data set prints an error line instead of rows.
            PrintError(QStringLiteral("#错误: 没有数据集 %1").arg(master.DataSetName));
            return;
        }
        const int rows = master.DataSet->RecordCount();
        FCurrent = &master;
        FLastRow = -1;
        // Column headers go with the first master only, and only when it has rows.
        if (first && rows > 0)
            for (auto* band : FColumnHeaders)
                PrintBand(*band);
        // While this is true, StartPage repeats the column headers on each new page.
        FInMasterRows = first && rows > 0;
        FPageFirstRow = 0;
        std::vector<int> groupStart(master.Groups.size(), 0);
        for (int row = 0; row < rows && !FCancelled; ++row) {
            // Row 0 opens every level (changed = 0). A later row opens from the outermost changed
            // level, and -1 means nothing changed.
            const int changed = row == 0 ? 0 : ChangedLevel(master, row);
            if (changed >= 0) {
                // Footers of the changed level and every inner level close before the new headers
                // open.
                if (row > 0)
                    PrintGroupFooters(master, changed, groupStart, row);
                PrintGroupHeaders(master, changed, groupStart, row);
            }
            auto& state = FContext.State(master.DataSet);
            state.Row = row;
            // Line is the 1-based row number.
            FContext.Line = row + 1;
            PrintBand(*master.Band);
            FLastRow = row;
            PrintDetails(master, row);
            ++FRowsDone;
        }
        // After the last row every level closes, inner first.
        if (rows > 0)
            PrintGroupFooters(master, 0, groupStart, rows);
        FInMasterRows = false;
        if (first)
            PrintColumnFooters();
    }

    void PrintColumnFooters()
    {
        for (auto* band : FColumnFooters)
            PrintBand(*band);
    }

    // The outermost level whose key changes at the row, or -1.
    static int ChangedLevel(const TMaster& master, int row)
    {
        for (size_t level = 0; level < master.Groups.size(); ++level) {
            // Compares the precomputed key of this row with the one before it.
            if (master.Groups[level].Keys[row] != master.Groups[level].Keys[row - 1])
                return int(level);
        }
        return -1;
    }

    static int GroupEnd(const TMaster& master, size_t level, int start)
    {
        const QStringList& keys = master.Groups[level].Keys;
        // Returns the first row after start where this level or any outer level changes key. For
        // keys A, A, B with start 0, the result is 2.
        int end = start + 1;
        for (; end < keys.size(); ++end) {
            for (size_t outer = 0; outer <= level; ++outer) {
                if (master.Groups[outer].Keys[end] != master.Groups[outer].Keys[start])
                    return end;
            }
        }
        return end;
    }

    void PrintGroupHeaders(TMaster& master, int from, std::vector<int>& groupStart, int row)
    {
        for (size_t level = size_t(from); level < master.Groups.size(); ++level) {
            groupStart[level] = row;
            if (!master.Groups[level].Header)
                continue;
            // A header prints with the master on the group's first row and aggregates over the
            // whole group, found ahead of time by GroupEnd.
            ScopedRange(master, row, row, GroupEnd(master, level, row),
                        [&] { PrintBand(*master.Groups[level].Header); });
        }
    }

    void PrintGroupFooters(TMaster& master, int to, const std::vector<int>& groupStart, int end)
    {
        for (int level = int(master.Groups.size()) - 1; level >= to; --level) {
            if (!master.Groups[size_t(level)].Footer)
                continue;
            // A footer prints with the master on the group's last row and aggregates from the row
            // where the group began.
            ScopedRange(master, end - 1, groupStart[size_t(level)], end,
                        [&] { PrintBand(*master.Groups[size_t(level)].Footer); });
        }
    }

    // Runs print with the master on the row and its aggregates over first .. last-1.
    template <typename F> void ScopedRange(TMaster& master, int row, int first, int last, F print)
    {
        auto& state = FContext.State(master.DataSet);
        // The state is copied and restored, so one band's row and range do not leak into the next
        // band.
        const auto saved = state;
        state.Row = row;
        state.First = first;
        state.Last = last;
        print();
        FContext.State(master.DataSet) = saved;
    }

    void PrintDetails(TMaster& master, int masterRow)
    {
        for (auto& detail : master.Details) {
            if (!detail.DataSet)
                continue;
            const QList<int>* rows = &detail.AllRows;
            if (detail.MasterField >= 0) {
                const auto found =
                    detail.RowsByKey.constFind(master.DataSet->TextAt(detail.MasterField, masterRow));
                // The empty list stands for master rows with no matching detail rows.
                static const QList<int> none;
                rows = found == detail.RowsByKey.constEnd() ? &none : &found.value();
            }
            auto& state = FContext.State(detail.DataSet);
            const auto saved = state;
            const int masterLine = FContext.Line;
            // Restricts the detail's aggregates to the rows under this master row.
            state.Rows = rows;
            for (qsizetype i = 0; i < rows->size() && !FCancelled; ++i) {
                FContext.State(detail.DataSet).Row = rows->at(i);
                // Detail line numbers restart at 1 for each master row, and the master's Line is
                // restored afterwards.
                FContext.Line = int(i + 1);
                PrintBand(*detail.Band);
            }
            FContext.State(detail.DataSet) = saved;
            FContext.Line = masterLine;
        }
    }

    void StartPage(bool first)
    {
        FResult.Pages.append(TReportPage{FTemplate.Page.PageSize(), {}});
        // Page numbers are 1-based.
        FContext.Page = int(FResult.Pages.size());
        FY = FArea.top();
        if (first)
            for (auto* band : FTitles)
                PlaceBand(*band, Fill(*band));
        for (auto* band : FPageHeaders)
            PlaceBand(*band, Fill(*band));
        if (FInMasterRows)
            for (auto* band : FColumnHeaders)
                PlaceBand(*band, Fill(*band));
        // The first master row that prints on this page, which page footer aggregates start from.
        FPageFirstRow = FLastRow + 1;
        FPageHasContent = false;
        // Reports the pages completed before this one. A false answer stops all further printing.
        if (FProgress && !FProgress(int(FResult.Pages.size()) - 1, FRowsDone, FRowsTotal))
            FCancelled = true;
    }

    // Page footers sit at the bottom; their aggregates run over the master rows of this page.
    void EndPage()
    {
        // Page footers always start at the reserved bottom area, wherever the content ended.
        FY = FArea.bottom() - FPageFooterHeight;
        auto print = [&] {
            for (auto* band : FPageFooters)
                PlaceBand(*band, Fill(*band));
        };
        if (FCurrent)
            ScopedRange(*FCurrent, qMax(0, FLastRow), FPageFirstRow, FLastRow + 1, print);
        else
            print();
    }

    void NewPage()
    {
        EndPage();
        StartPage(false);
    }

    double Limit() const { return FArea.bottom() - FPageFooterHeight; }

    // A band that does not fit goes to the next page, unless it is the first on its page (a band
    // taller than a page is cut rather than pushed on for ever).
    void PrintBand(TPreparedBand& band)
    {
        if (FCancelled)
            return;
        // A new-page request on a still-empty page is ignored, so no blank page results.
        if (band.Source->StartNewPage && FPageHasContent)
            NewPage();
        TFilledBand filled = Fill(band);
        // The 1e-6 tolerance keeps rounding from pushing an exactly fitting band onward.
        if (FY + filled.Height > Limit() + 1e-6 && FPageHasContent) {
            NewPage();
            // Only page-dependent bands are refilled. The others keep the values already computed.
            if (band.UsesPage)
                filled = Fill(band);
        }
        PlaceBand(band, filled);
        FPageHasContent = true;
    }

    TFilledBand Fill(const TPreparedBand& band) const
    {
        TFilledBand filled;
        filled.Height = band.Source->Height;
        for (const auto& object : band.Objects) {
            bool isError = object.ConstantError;
            const QString text =
                object.Text.IsConstant() ? object.ConstantText : object.Text.Evaluate(FContext, isError);
            double height = object.Source->Rect.height();
            // Only stretchable text objects that hold text grow, to the taller of the design
            // height and the measured height.
            if (object.Source->Kind == TObjectKind::Text && object.Source->Stretch && !text.isEmpty())
                height = qMax(height, TextHeight(text, object.Source->Font, object.Source->Rect.width(),
                                                 object.Source->WordWrap));
            filled.Texts.append(text);
            filled.Errors.append(isError);
            filled.Heights.append(height);
            // For example, an object at top 2 that measures 10 mm makes a 6 mm band 12 mm high.
            filled.Height = qMax(filled.Height, object.Source->Rect.top() + height);
        }
        return filled;
    }

    void PlaceBand(const TPreparedBand& band, const TFilledBand& filled)
    {
        TReportPage& page = FResult.Pages.last();
        const double designHeight = band.Source->Height;
        for (size_t i = 0; i < band.Objects.size(); ++i) {
            const TPreparedObject& object = band.Objects[i];
            const TReportObject& source = *object.Source;
            // Template positions are relative to the band, so they are shifted by the print area's
            // left edge and FY.
            QRectF rect = source.Rect.translated(FArea.left(), FY);
            rect.setHeight(filled.Heights[qsizetype(i)]);
            // Framed cells that reach the band's bottom grow with it, so a row's cells line up.
            if (filled.Height > designHeight && IsFramedObject(source) &&
                source.Rect.bottom() >= designHeight - 0.01 && source.Kind != TObjectKind::Line)
                rect.setBottom(FY + filled.Height);
            AddItem(page, object, rect, filled.Texts[qsizetype(i)], filled.Errors[qsizetype(i)]);
        }
        FY += filled.Height;
    }

    void AddItem(TReportPage& page, const TPreparedObject& object, const QRectF& rect, const QString& text,
                 bool isError)
    {
        const TReportObject& source = *object.Source;
        TPageItem item = StyledItem(source, rect);
        item.IsError = isError;
        switch (source.Kind) {
        case TObjectKind::Text:
            item.Text = text;
            break;
        case TObjectKind::Line:
        case TObjectKind::Rectangle:
            break;
        case TObjectKind::Picture:
            // On error the message shows as text in place of the picture.
            if (isError)
                item.Text = text;
            else
                SetPicture(item, object);
            break;
        case TObjectKind::Barcode:
            item.Text = text;
            // An evaluation error keeps its message as text. An encoding failure is turned into
            // one by SetBarcode.
            if (!isError)
                SetBarcode(item, source.Barcode);
            break;
        }
        // Remembers each text that holds the total-pages mark, by page and item index, for
        // FillTotalPages.
        if (item.ItemKind == TPageItemKind::Text && item.Text.contains(TotalPagesMark))
            FTotalPageItems.append({int(FResult.Pages.size()) - 1, int(page.Items.size())});
        page.Items.append(std::move(item));
    }

    void SetPicture(TPageItem& item, const TPreparedObject& object) const
    {
        item.Picture = object.Embedded;
        // Without an embedded picture, the value of an expression that reads a data set is decoded
        // as image bytes. An undecodable value leaves the item as a text item.
        if (item.Picture.isNull() && !object.Text.DataSets().isEmpty())
            item.Picture = QImage::fromData(object.Text.Value(FContext).toByteArray());
        if (!item.Picture.isNull())
            item.ItemKind = TPageItemKind::Image;
    }

    static void SetBarcode(TPageItem& item, TBarcodeKind kind)
    {
        // Empty text yields neither an image nor an error.
        if (item.Text.isEmpty())
            return;
        QString error;
        const QImage image = BarcodeImage(kind, item.Text, error);
        if (image.isNull()) {
            item.Text = QStringLiteral("#错误: ") + error;
            item.IsError = true;
            return;
        }
        item.ItemKind = TPageItemKind::Image;
        item.Picture = image;
    }

    void PrintError(const QString& text)
    {
        // source and object live only until AddItem copies what it needs. The line spans the full
        // width and is 6 mm high.
        TPreparedObject object;
        TReportObject source;
        source.Rect = QRectF(0, 0, FArea.width(), 6);
        object.Source = &source;
        // The same break rule as PrintBand, without the tolerance.
        if (FY + 6 > Limit() && FPageHasContent)
            NewPage();
        AddItem(FResult.Pages.last(), object, source.Rect.translated(FArea.left(), FY), text, true);
        FY += 6;
        FPageHasContent = true;
    }

    void FillTotalPages()
    {
        const QString count = QString::number(FResult.Pages.size());
        for (const auto& [page, item] : FTotalPageItems)
            FResult.Pages[page].Items[item].Text.replace(TotalPagesMark, count);
    }

    const TReportTemplate& FTemplate;
    const TReportSources& FSources;
    const TReportProgress& FProgress;
    const QRectF FArea;
    TPreparedReport FResult;
    TReportContext FContext;
    std::deque<TPreparedBand> FBands; // stable addresses
    std::deque<TMaster> FMasters;
    QList<TPreparedBand*> FTitles, FPageHeaders, FColumnHeaders, FColumnFooters, FPageFooters, FSummaries;
    double FPageFooterHeight = 0;
    double FY = 0;               // where the next band goes, mm on the page
    TMaster* FCurrent = nullptr; // the master whose rows the page footers sum
    bool FInMasterRows = false;
    bool FPageHasContent = false;
    bool FCancelled = false;
    int FPageFirstRow = 0;
    int FLastRow = -1;
    int FRowsDone = 0;
    int FRowsTotal = 0;
    // Each pair is a page index and an item index within that page.
    QList<QPair<int, int>> FTotalPageItems;
};

} // namespace

TPreparedReport PrepareReport(const TReportTemplate& report, const TReportSources& sources,
                              const TReportProgress& progress)
{
    // A new layouter for each call, so no state carries over between reports.
    return TLayouter(report, sources, progress).Run();
}
