/*
 * Shows a data set in a table view through a TDataSetModel, with a footer and a context menu of
 * sort, column choice, layout saving and export commands. The constructor wires the model, view
 * and footer, and model resets then drive the rest. A reset rebuilds the columns when the set of
 * fields changed, or refits them once rows arrive, and then resyncs the sort marks and the
 * selected row with the data set's cursor. Column widths start out fitted to the content, then
 * layout text loaded by id overrides them. Each command first checks that a data set is present
 * and active, and most then ask the current operator for a right.
 */
#include "qxGrid.h"

#include "BatchUpdateFrm.h"
#include "DataExporterFrm.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "GridFooter.h"
#include "Operator.h"
#include "ProgramHome.h"
#include "SortFrm.h"
#include "TableExport.h"
#include "WidgetPrompter.h"
#include "qxLib.h"
#include "xVisibleFrm.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Rights asked of the current operator: the three export commands share one, while layout saving
// and column choice each have their own.
constexpr int ExportRight = 10004;
constexpr int LayoutSaveRight = 10006;
constexpr int ColumnChoiceRight = 10008;

// Bounds applied to every fitted width. FittedWidth clamps to this range even when the title alone
// is wider than the maximum.
constexpr int MinColumnWidth = 40;
constexpr int MaxColumnWidth = 300;
// Rows measured when columns are fitted before the grid is shown.
constexpr int FitRowsUnshown = 40;

// Shown by CheckDataSet when a data set is set but not active.
QString ClosedDataSetText()
{
    return QStringLiteral("系统提示: 请先打开数据再操作!");
}

// A file name made of the window's caption, without characters that file systems refuse.
QString ExportBaseName(const QString& caption)
{
    // Example: the caption " A/B:C " becomes "ABC". A caption made only of spaces and refused
    // characters falls back to the fixed name.
    QString name = caption.trimmed();
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : refused)
        name.remove(c);
    return name.isEmpty() ? QStringLiteral("表格") : name;
}

// Where the bookmarked rows stand in the data set's order now: one pass over the rows.
QHash<TBookmark, int> ViewRows(TDataSet& dataSet, const QList<TBookmark>& marks)
{
    // Moves the data set's cursor with SetRecNo as it goes; callers restore the cursor themselves.
    // Rows are 0-based and RecNo is 1-based.
    QHash<TBookmark, int> rows;
    const QSet<TBookmark> wanted(marks.cbegin(), marks.cend());
    // Stops as soon as every wanted bookmark is found. Repeated bookmarks collapse in the set, so
    // the early stop still fires.
    for (int row = 0; row < dataSet.RecordCount() && rows.size() < wanted.size(); ++row) {
        dataSet.SetRecNo(row + 1);
        if (wanted.contains(dataSet.Bookmark()))
            rows.insert(dataSet.Bookmark(), row);
    }
    return rows;
}

} // namespace

// Members are initialised in declaration order. The footer needs the view and the model already
// built. The model starts with no data set.
TqxGrid::TqxGrid(TKind kind, QWidget* parent)
    : QWidget(parent), FKind(kind), FModel(new TDataSetModel(nullptr, this)),
      FView(new TGridView([this](int column) { return ColumnField(column); }, this)),
      FFooter(new TGridFooter(FView, FModel, this)), FPopupMenuQx(new QMenu(this))
{
    FView->setModel(FModel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FView);
    layout->addWidget(FFooter);
    FFooter->hide();
    // Focusing the grid widget hands the focus to the table.
    setFocusProxy(FView);
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid starts read only, so the view starts with no edit triggers.
    UpdateEditTriggers();
    BuildPopupMenu();
    ConnectView();
}

// Each action is parented to the grid and gets an object name, so it can be found by name.
QAction* TqxGrid::AddAction(const char* name, const QString& text, void (TqxGrid::*handler)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TqxGrid::BuildPopupMenu()
{
    FPopupMenuQx->setObjectName(QStringLiteral("PopupMenuQx"));
    // FActionExport is created here but not put in the popup menu. Callers reach it through
    // ActionExport().
    FActionSort = AddAction("ActionSort", QStringLiteral("排序"), &TqxGrid::ActionSortExecute);
    FActionColVisible =
        AddAction("ActionColVisible", QStringLiteral("列选择"), &TqxGrid::ActionColVisibleExecute);
    FActionTableStyleSave = AddAction("ActionTableStyleSave", QStringLiteral("保存表格样式"),
                                      &TqxGrid::ActionTableStyleSaveExecute);
    FActionExport2Excel = AddAction("ActionExport2Excel", QStringLiteral("导出到Excel文档"),
                                    &TqxGrid::ActionExport2ExcelExecute);
    FActionExport2Html = AddAction("ActionExport2Html", QStringLiteral("导出到Html网页文件"),
                                   &TqxGrid::ActionExport2HtmlExecute);
    FActionExport = AddAction("ActionExport", QStringLiteral("导出"), &TqxGrid::ActionExportExecute);
    FPopupMenuQx->addAction(FActionSort);
    FPopupMenuQx->addSeparator();
    FPopupMenuQx->addAction(FActionColVisible);
    FPopupMenuQx->addAction(FActionTableStyleSave);
    FPopupMenuQx->addSeparator();
    FPopupMenuQx->addAction(FActionExport2Excel);
    FPopupMenuQx->addAction(FActionExport2Html);
    FView->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the request position is in viewport coordinates, so it is mapped from the
    // viewport to global coordinates.
    connect(FView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { FPopupMenuQx->popup(FView->viewport()->mapToGlobal(pos)); });
}

void TqxGrid::ConnectView()
{
    connect(FModel, &QAbstractItemModel::modelReset, this, &TqxGrid::ModelReset);
    // Keeps the grid's current row in step when the data set's cursor moves on its own.
    connect(FModel, &TDataSetModel::CursorMoved, this, &TqxGrid::FollowCursor);
    // Remembers the first inserted row so that FollowCursor can treat a move onto it as a new row.
    connect(FModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first) { FInsertedRow = first; });
    connect(FView->horizontalHeader(), &QHeaderView::sectionClicked, this, &TqxGrid::TitleClicked);
    // Only row changes that the user makes reach the data set. FFollowing is true while
    // FollowCursor sets the index, which stops the move from being pushed back to the model. A
    // change of column within the same row leaves the cursor alone.
    connect(FView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                FView->Indicator()->SetCurrentRow(current.row());
                if (!FFollowing && current.isValid() && current.row() != previous.row())
                    FModel->SetCurrentRow(current.row());
                emit FocusedItemChanged();
            });
    connect(FView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit SelectChanged(FView->selectionModel()->hasSelection()); });
    connect(FView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit CellClick(ColumnField(index.column())); });
    connect(FView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit CellDblClick(ColumnField(index.column()));
        emit DblClick();
    });
    connect(FView, &TGridView::EditCommitted, this, [this](const QModelIndex& index) {
        // An editor left by moving to another row writes into its own row: the data set's cursor
        // goes back to the row the grid stands on.
        const QModelIndex current = FView->currentIndex();
        if (current.isValid())
            FModel->SetCurrentRow(current.row());
        emit EditValueChanged(ColumnField(index.column()));
    });
}

TDataSet* TqxGrid::DataSet() const
{
    return FModel->DataSet();
}

void TqxGrid::SetDataSet(TDataSet* dataSet)
{
    FModel->SetDataSet(dataSet);
}

// ---------------------------------------------------------------- columns and layouts

std::vector<int> TqxGrid::ModelFields() const
{
    // Field indexes of the model's columns in model order. ModelReset compares them with
    // FColumnFields to tell whether the columns must be rebuilt.
    std::vector<int> fields;
    for (int column = 0; column < FModel->columnCount(); ++column)
        fields.push_back(FModel->ColumnField(column)->Index());
    return fields;
}

void TqxGrid::ModelReset()
{
    // A changed set of fields rebuilds everything. With the same fields, columns fitted while the
    // data set was empty are refitted on the first reset that brings rows.
    if (ModelFields() != FColumnFields)
        RebuildColumns();
    else if (FFitPending && RowCount() > 0)
        FitUntouchedColumns();
    SyncSortMarks();
    const TDataSet* dataSet = DataSet();
    // Cleared before following, so a reset is never taken for an insertion. RecNo is 1-based,
    // hence the minus one; a missing or closed data set passes -1, which only clears the
    // indicator.
    FInsertedRow = -1;
    FollowCursor(dataSet && dataSet->Active() ? dataSet->RecNo() - 1 : -1);
}

void TqxGrid::RebuildColumns()
{
    FColumnFields = ModelFields();
    // Hidden widths are keyed by column number, so they mean nothing once the columns change.
    FHiddenWidths.clear();
    FDefaultWidths.clear();
    for (int column = 0; column < int(FColumnFields.size()); ++column)
        FDefaultWidths << FittedWidth(column);
    // When no rows exist yet the fit only measured titles, so the next reset with rows refits the
    // columns.
    FFitPending = RowCount() == 0;
    // Applied last so that widths from the layout override the fitted ones.
    ApplyLayoutText();
}

// Example: a title 60 wide, content 250 wide and DisplayWidth 10 with an average character width
// of 7 give a limit of 82. min(250, 82) is 82, and max(60, 82) is 82, which lies inside 40..300.
// With DisplayWidth 0 the limit is 300.
int TqxGrid::FittedWidth(int column) const
{
    const TField* field = ColumnField(column);
    const QFontMetrics metrics = FView->fontMetrics();
    const QFontMetrics titleMetrics = FView->horizontalHeader()->fontMetrics();
    // Room for the padding and the sort marker.
    const int title = titleMetrics.horizontalAdvance(field->DisplayLabel()) + 24;
    int content = 0;
    // rowAt gives -1 when no row lies at the top, so the scan starts at 0.
    const int first = std::max(0, FView->rowAt(0));
    // The visible rows are the viewport height divided by the row height, plus one for a partly
    // shown row. Before the view is shown, a fixed number of rows is measured instead.
    const int shown = FView->isVisible()
                          ? FView->viewport()->height() / FView->Indicator()->defaultSectionSize() + 1
                          : FitRowsUnshown;
    const int last = std::min(RowCount(), first + shown);
    for (int row = first; row < last; ++row)
        content =
            std::max(content, metrics.horizontalAdvance(FModel->index(row, column).data().toString()) + 12);
    const int limit = field->DisplayWidth() > 0
                          ? std::min(MaxColumnWidth, field->DisplayWidth() * metrics.averageCharWidth() + 12)
                          : MaxColumnWidth;
    return std::clamp(std::max(title, std::min(content, limit)), MinColumnWidth, MaxColumnWidth);
}

// Only visible columns whose width still equals the last fitted default are resized. Widths set by
// the user or by a layout differ from it and are kept. Every default is updated, so later
// comparisons use the new fit.
void TqxGrid::FitUntouchedColumns()
{
    FFitPending = false;
    QHeaderView* titles = FView->horizontalHeader();
    for (int column = 0; column < FDefaultWidths.size(); ++column) {
        const int fitted = FittedWidth(column);
        if (!titles->isSectionHidden(column) && titles->sectionSize(column) == FDefaultWidths[column])
            titles->resizeSection(column, fitted);
        FDefaultWidths[column] = fitted;
    }
}

// All columns visible, in model order, with their fitted widths, or the minimum width where no fit
// exists.
QList<TGridColumn> TqxGrid::DefaultColumns() const
{
    QList<TGridColumn> columns;
    for (int column = 0; column < int(FColumnFields.size()); ++column)
        columns.append(
            {ColumnField(column)->FieldName(), true, FDefaultWidths.value(column, MinColumnWidth)});
    return columns;
}

void TqxGrid::ApplyLayoutText()
{
    // Starts from the defaults, so fields the layout text leaves out keep their fitted width. When
    // Apply reports failure, the list is replaced by fresh defaults.
    QList<TGridColumn> columns = DefaultColumns();
    // The Gridcx kind shows only the columns its layout lists.
    if (!TGridLayout::Apply(columns, FLayoutText, FKind == TKind::Gridcx))
        columns = DefaultColumns();
    ApplyColumns(columns);
}

void TqxGrid::ApplyColumns(const QList<TGridColumn>& columns)
{
    QHeaderView* titles = FView->horizontalHeader();
    for (int visual = 0; visual < columns.size(); ++visual) {
        // Layout entries naming a field the data set lacks are skipped.
        const int column = FieldColumn(columns[visual].FieldName);
        if (column < 0)
            continue;
        // Moves are made in ascending visual order, so positions already filled are not disturbed
        // by later moves.
        titles->moveSection(titles->visualIndex(column), visual);
        SetColumnState(column, columns[visual].Visible, columns[visual].Width);
    }
}

// A hidden header section reports size 0. The width is therefore kept in FHiddenWidths and
// restored when the column is shown again.
void TqxGrid::SetColumnState(int column, bool visible, int width)
{
    QHeaderView* titles = FView->horizontalHeader();
    if (visible) {
        titles->showSection(column);
        titles->resizeSection(column, width);
        FHiddenWidths.remove(column);
    } else {
        titles->hideSection(column);
        FHiddenWidths.insert(column, width);
    }
}

bool TqxGrid::LoadLayout(int id)
{
    // The id is kept even when loading fails. A database error is shown and the layout text
    // cleared, so the columns fall back to their defaults.
    FLayoutId = id;
    bool found = false;
    try {
        FLayoutText = TGridLayout::Load(id, &found);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        FLayoutText.clear();
    }
    ApplyLayoutText();
    return found;
}

QString TqxGrid::Layout() const
{
    return TGridLayout::Text(Columns());
}

void TqxGrid::SetLayout(const QString& text)
{
    FLayoutText = text;
    ApplyLayoutText();
}

// A hidden column's width comes from FHiddenWidths, then from its fitted default, then from the
// minimum width.
QList<TGridColumn> TqxGrid::Columns() const
{
    QList<TGridColumn> columns;
    const QHeaderView* titles = FView->horizontalHeader();
    for (int visual = 0; visual < titles->count(); ++visual) {
        const int column = titles->logicalIndex(visual);
        const TField* field = ColumnField(column);
        if (!field)
            continue;
        const bool visible = !titles->isSectionHidden(column);
        columns.append({field->FieldName(), visible,
                        visible ? titles->sectionSize(column)
                                : FHiddenWidths.value(column, FDefaultWidths.value(column, MinColumnWidth))});
    }
    return columns;
}

TField* TqxGrid::ColumnField(int column) const
{
    return FModel->ColumnField(column);
}

int TqxGrid::FieldColumn(const QString& fieldName) const
{
    const TDataSet* dataSet = DataSet();
    const TField* field = dataSet ? dataSet->FindField(fieldName) : nullptr;
    // -1 when there is no data set or no such field.
    return field ? FModel->FieldColumn(*field) : -1;
}

bool TqxGrid::ColumnVisible(const QString& fieldName) const
{
    const int column = FieldColumn(fieldName);
    return column >= 0 && !FView->horizontalHeader()->isSectionHidden(column);
}

void TqxGrid::SetColumnVisible(const QString& fieldName, bool visible)
{
    const int column = FieldColumn(fieldName);
    if (column >= 0)
        SetColumnState(column, visible, ColumnWidth(fieldName));
}

int TqxGrid::ColumnWidth(const QString& fieldName) const
{
    const int column = FieldColumn(fieldName);
    if (column < 0)
        return 0;
    const QHeaderView* titles = FView->horizontalHeader();
    if (titles->isSectionHidden(column))
        return FHiddenWidths.value(column, FDefaultWidths.value(column, MinColumnWidth));
    return titles->sectionSize(column);
}

void TqxGrid::SetColumnWidth(const QString& fieldName, int width)
{
    const int column = FieldColumn(fieldName);
    // On a hidden column the width is only stored, and it is applied when the column is shown.
    if (column >= 0)
        SetColumnState(column, ColumnVisible(fieldName), width);
}

// Returns field indexes, not grid column numbers, in display order.
QList<int> TqxGrid::VisibleFieldIndexes() const
{
    QList<int> fields;
    const QHeaderView* titles = FView->horizontalHeader();
    for (int visual = 0; visual < titles->count(); ++visual) {
        const int column = titles->logicalIndex(visual);
        if (!titles->isSectionHidden(column) && ColumnField(column))
            fields << ColumnField(column)->Index();
    }
    return fields;
}

// ---------------------------------------------------------------- rows, cursor, look

int TqxGrid::RowCount() const
{
    return FModel->rowCount();
}

// Example: selection ranges over rows 5–6 and then 3–5 give 5, 6, 3. Rows covered by more than one
// range are listed once.
QList<int> TqxGrid::SelectedRows() const
{
    QList<int> rows;
    QSet<int> seen;
    const QItemSelection selection = FView->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!seen.contains(row)) {
                seen.insert(row);
                rows << row;
            }
        }
    }
    return rows;
}

void TqxGrid::SetMultiSelect(bool on)
{
    FMultiSelect = on;
    // Extended selection allows Ctrl and Shift selection.
    FView->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TqxGrid::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    // The model's editability and the view's edit triggers are changed together.
    FModel->SetEditable(!readOnly);
    UpdateEditTriggers();
}

void TqxGrid::SetEditing(bool on)
{
    // Set before SetReadOnly, so that UpdateEditTriggers sees editing and allows every trigger.
    // Editing also selects single cells, lets Tab move between cells and lets Enter move on.
    FEditing = on;
    FView->SetEnterMovesNext(on);
    FView->setTabKeyNavigation(on);
    FView->setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    SetReadOnly(!on);
}

void TqxGrid::UpdateEditTriggers()
{
    // Read only allows no editing. Editing grids allow every trigger. Otherwise a double click,
    // the edit key or typing opens an editor.
    if (FReadOnly)
        FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    else if (FEditing)
        FView->setEditTriggers(QAbstractItemView::AllEditTriggers);
    else
        FView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
}

bool TqxGrid::Indicator() const
{
    return !FView->verticalHeader()->isHidden();
}

void TqxGrid::SetIndicator(bool on)
{
    FView->verticalHeader()->setVisible(on);
}

void TqxGrid::SetCellStyler(TCellStyler styler)
{
    FView->Delegate()->SetStyler(std::move(styler));
    // Repaints so that the new styler applies to the visible cells at once.
    FView->viewport()->update();
}

void TqxGrid::FollowCursor(int row)
{
    // While the view commits an edit the cursor may stand on another row, and the EditCommitted
    // handler moves it back, so the grid does not follow then.
    if (FView->Committing())
        return;
    FView->Indicator()->SetCurrentRow(row);
    // The indicator is updated first, so -1 or an out-of-range row still clears or moves its mark.
    if (row < 0 || row >= RowCount())
        return;
    const QModelIndex current = FView->currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    // The inserted-row mark is used once. A followed new row starts at its first cell when the
    // grid focuses new rows; any other move keeps the current column.
    const bool newRow = FFocusNewRows && row == FInsertedRow;
    FInsertedRow = -1;
    const int column = current.isValid() && !newRow ? current.column() : FView->FirstCell(row).column();
    const QModelIndex target = FModel->index(row, std::max(column, 0));
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::NoUpdate;
    // With multi-select the current index moves without touching the selection, so the rows
    // already chosen survive cursor moves.
    if (!FMultiSelect) {
        flags = QItemSelectionModel::ClearAndSelect;
        if (FView->selectionBehavior() == QAbstractItemView::SelectRows)
            flags |= QItemSelectionModel::Rows;
    }
    FFollowing = true;
    FView->selectionModel()->setCurrentIndex(target, flags);
    FFollowing = false;
    FView->scrollTo(target);
}

void TqxGrid::SetQuickFilter(const QString& text)
{
    TDataSet* dataSet = DataSet();
    if (!dataSet)
        return;
    // Only non-calculated text and wide-text fields take part in the keyword filter.
    QStringList names;
    for (int f = 0; f < dataSet->FieldCount(); ++f) {
        const TField* field = dataSet->Field(f);
        const bool textField =
            field->DataType() == TFieldType::Text || field->DataType() == TFieldType::WideText;
        if (textField && !field->Calculated())
            names << field->FieldName();
    }
    const QString filter = TDataSet::KeywordFilterText(names, text);
    try {
        dataSet->SetFilter(filter);
        // An empty filter text switches filtering off. Errors from the data set are shown rather
        // than passed on.
        dataSet->SetFiltered(!filter.isEmpty());
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

// ---------------------------------------------------------------- footer

void TqxGrid::SetFooterSum(const QString& fieldName, const QString& format)
{
    FFooter->SetSum(fieldName, format);
    FFooter->show();
}

void TqxGrid::SetFooterText(const QString& fieldName, const QString& text)
{
    FFooter->SetText(fieldName, text);
    FFooter->show();
}

QString TqxGrid::FooterText(const QString& fieldName) const
{
    const TDataSet* dataSet = DataSet();
    const TField* field = dataSet ? dataSet->FindField(fieldName) : nullptr;
    // Empty when there is no data set or no such field.
    return field ? FFooter->CellText(*field) : QString();
}

bool TqxGrid::FooterVisible() const
{
    return !FFooter->isHidden();
}

void TqxGrid::SetFooterVisible(bool visible)
{
    FFooter->setVisible(visible);
}

// ---------------------------------------------------------------- sorting

void TqxGrid::TitleClicked(int column)
{
    TDataSet* dataSet = DataSet();
    const TField* field = ColumnField(column);
    // Ignored when title sorting is off, when the data set is missing or closed, and for
    // calculated or blob fields.
    if (!FTitleSort || !dataSet || !dataSet->Active() || !field || field->Calculated() ||
        field->DataType() == TFieldType::Blob)
        return;
    // Cycles a copy. FSortOrder itself is reread from the data set by SyncSortMarks, so the marks
    // always show the sort the data set accepted.
    TSortOrder order = FSortOrder;
    order.Cycle(field->FieldName());
    ApplySort(order.Text());
}

void TqxGrid::ApplySort(const QString& sort)
{
    try {
        // Callers have already checked that a data set exists. The marks are resynced even when
        // the sort fails.
        DataSet()->SetSort(sort);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
    SyncSortMarks();
}

void TqxGrid::SyncSortMarks()
{
    const TDataSet* dataSet = DataSet();
    FSortOrder = TSortOrder::Parse(dataSet ? dataSet->Sort() : QString());
    QHash<int, Qt::SortOrder> marks;
    for (const TSortItem& item : FSortOrder.Items()) {
        // Sort fields with no grid column get no mark.
        const int column = FieldColumn(item.FieldName);
        if (column >= 0)
            marks.insert(column, item.Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    FView->Titles()->SetMarks(marks);
}

// ---------------------------------------------------------------- commands

QString TqxGrid::MissingDataSetText() const
{
    return FKind == TKind::DBGrid
               ? QStringLiteral("系统错误: 没有为DBGrid.DataSource指定DataSet对象,请与作者联系!")
               : QStringLiteral("系统错误: 没有为TqxGridcx.DataSource指定DataSet对象,请与作者联系!");
}

bool TqxGrid::CheckDataSet(const QString& missingText) const
{
    // A missing data set is reported before a closed one.
    const TDataSet* dataSet = DataSet();
    if (!dataSet) {
        ShowInfo(missingText);
        return false;
    }
    if (!dataSet->Active()) {
        ShowInfo(ClosedDataSetText());
        return false;
    }
    return true;
}

void TqxGrid::ActionSortExecute()
{
    if (!CheckDataSet(MissingDataSetText()))
        return;
    TSortFrm dialog(window());
    dialog.Fill(*DataSet(), true);
    // The dialog opens with the data set's current sort already chosen.
    dialog.SetSortString(DataSet()->Sort());
    if (ExecModal(dialog) == QDialog::Accepted)
        ApplySort(dialog.SortString());
}

void TqxGrid::ActionColVisibleExecute()
{
    // The right is asked only after the data set passes its check.
    if (!CheckDataSet(MissingDataSetText()) || !CurrentOperator().RequireRight(ColumnChoiceRight, false))
        return;
    RColItems items;
    const QHeaderView* titles = FView->horizontalHeader();
    for (int visual = 0; visual < titles->count(); ++visual) {
        const int column = titles->logicalIndex(visual);
        // Items carry the model column number, so the dialog's answers map back to columns
        // whatever their display order.
        items.append({column, ColumnField(column)->DisplayLabel(), !titles->isSectionHidden(column)});
    }
    TxVisibleFrm dialog(window());
    dialog.SetItems(items);
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    for (const RColItem& item : dialog.Items())
        SetColumnState(item.Index, item.Visible, ColumnWidth(ColumnField(item.Index)->FieldName()));
}

void TqxGrid::ActionTableStyleSaveExecute()
{
    if (!CheckDataSet(MissingDataSetText()) || !CurrentOperator().RequireRight(LayoutSaveRight, false))
        return;
    // Saved under LayoutSaveId: the layout id, or Tag when the id is 0 or less.
    const QString text = Layout();
    try {
        TGridLayout::Save(LayoutSaveId(), text);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // The layout text is updated only after a successful save, so a later rebuild reapplies what
    // was stored.
    FLayoutText = text;
    ShowInfo(QStringLiteral("列样式保存成功."));
}

void TqxGrid::ActionExportExecute()
{
    if (!CheckDataSet(MissingDataSetText()) || !CurrentOperator().RequireRight(ExportRight, false))
        return;
    ExportDataSet(*DataSet(), window());
}

// Example: the caption "Stock" gives "Stock_<yyyyMMdd_hhmmss>.xlsx" in the export folder, which is
// created if missing. If that name exists, "_2", "_3" and so on are added until a free name is
// found.
QString TqxGrid::NewExportPath(const QString& extension) const
{
    const QString dir = HomeFile(QStringLiteral("导出"));
    QDir().mkpath(dir);
    const QString base = ExportBaseName(window()->windowTitle()) + u'_' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    QString path = QDir(dir).filePath(base + u'.' + extension);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(dir).filePath(QStringLiteral("%1_%2.%3").arg(base).arg(n).arg(extension));
    return path;
}

void TqxGrid::ActionExport2ExcelExecute()
{
    if (!CheckDataSet(MissingDataSetText()) || !CurrentOperator().RequireRight(ExportRight, false))
        return;
    const QString path = NewExportPath(QStringLiteral("xlsx"));
    try {
        // Writes only the visible columns, in display order.
        WriteXlsx(path, ExportTableOf(*DataSet(), VisibleFieldIndexes()));
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // No spreadsheet program to hand: the workbook stays where it was written.
    if (!OpenWithDesktop(path))
        Prompter().Ask(
            TPrompter::Critical,
            QStringLiteral("Excel 没有正确安装!\r\n没有找到可以打开 Excel 文件的程序,文件已保存到: %1")
                .arg(QDir::toNativeSeparators(path)),
            TPrompter::Ok, TPrompter::Ok);
}

// True once the file is written; a database error is shown and gives false.
bool TqxGrid::WriteHtmlExport(const QString& path)
{
    try {
        WriteHtml(path, ExportTableOf(*DataSet(), VisibleFieldIndexes()));
        return true;
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return false;
    }
}

void TqxGrid::ActionExport2HtmlExecute()
{
    if (!CheckDataSet(MissingDataSetText()) || !CurrentOperator().RequireRight(ExportRight, false))
        return;
    QString path =
        Prompter().SaveFileName(QStringLiteral("导出到Html网页文件"), HomeFile(QStringLiteral("导出")),
                                QStringLiteral("网页文件(*.htm;*.html)|*.htm;*.html"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // Example: "report" becomes "report.html", while "report.htm" is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".html");
    if (!WriteHtmlExport(path))
        return;
    // Only the Gridcx kind states the record count in the question.
    const QString question =
        FKind == TKind::DBGrid
            ? QStringLiteral("\r\n导出成功,是否现在就打开?    ")
            : QStringLiteral("\r\n导出成功, 共 %1 条记录,是否现在就打开?    ").arg(DataSet()->RecordCount());
    if (Prompter().Ask(TPrompter::Question, question, TPrompter::Ok | TPrompter::Cancel, TPrompter::Ok) !=
        TPrompter::Ok)
        return;
    if (!OpenWithDesktop(path))
        ShowInfo(QStringLiteral("没有找到可以打开网页文件的程序,文件已保存到: %1")
                     .arg(QDir::toNativeSeparators(path)));
}

// ---------------------------------------------------------------- batch update

void TqxGrid::BatchUpdateClick()
{
    const QString missing =
        FKind == TKind::DBGrid ? QStringLiteral("没有指定数据集DataSet, 操作被取消.") : MissingDataSetText();
    if (!CheckDataSet(missing))
        return;
    // Without BatchProc the dialog is never shown.
    if (!FBatchProc) {
        ShowInfo(FKind == TKind::DBGrid ? QStringLiteral("没有指定更新过程BatchProc, 操作被取消.")
                                        : QStringLiteral("没有指定BatchUpdate更新过程, 操作被取消."));
        return;
    }
    TBatchUpdateFrm dialog(window());
    const QHeaderView* titles = FView->horizontalHeader();
    for (int visual = 0; visual < titles->count(); ++visual) {
        const int column = titles->logicalIndex(visual);
        const TField* field = ColumnField(column);
        // Only visible, writable, non-calculated columns are offered, in display order.
        if (!titles->isSectionHidden(column) && !field->ReadOnly() && !field->Calculated())
            dialog.AddItem(field->DisplayLabel(), field->FieldName());
    }
    if (ExecModal(dialog) == QDialog::Accepted)
        RunBatchUpdate(dialog.ItemFieldName(), dialog.Value());
}

void TqxGrid::RunBatchUpdate(const QString& fieldName, const QString& value)
{
    TDataSet& dataSet = *DataSet();
    TField& field = dataSet.FieldByName(fieldName);
    QList<int> rows = SelectedRows();
    // The Gridcx kind changes rows in the order they were selected, the other in the grid's order.
    if (FKind == TKind::DBGrid)
        std::sort(rows.begin(), rows.end());
    QList<int> shownAfter;
    {
        // Held for the whole walk over the rows, and released before the selection is restored.
        TControlsDisabled disabled(dataSet);
        const TBookmark back = dataSet.Bookmark();
        QList<TBookmark> marks;
        // Row numbers are positions in the filtered view, so they are turned into bookmarks while
        // the filter is still on.
        for (const int row : rows) {
            dataSet.SetRecNo(row + 1);
            marks << dataSet.Bookmark();
        }
        // A changed row may leave the filter; with the filter off it stays the current row while
        // BatchProc stores it.
        const bool filtered = dataSet.Filtered();
        dataSet.SetFiltered(false);
        // Positions are recomputed with the filter off, because removing it changes the row
        // numbers.
        const QHash<TBookmark, int> where = ViewRows(dataSet, marks);
        try {
            // An error cancels the pending edit and stops the remaining rows, while rows already
            // posted stay changed. EAbort stops the walk the same way but shows nothing.
            for (const TBookmark mark : marks) {
                dataSet.SetRecNo(where.value(mark) + 1);
                dataSet.Edit();
                field.SetAsString(value);
                dataSet.Post();
                FBatchProc();
            }
        } catch (const EDatabaseError& e) {
            dataSet.Cancel();
            ShowInfo(e.Message());
        } catch (const EAbort&) {
            dataSet.Cancel();
        }
        dataSet.SetFiltered(filtered);
        // Positions are recomputed with the filter back on. Rows that no longer pass it are
        // missing from shownAfter and are not reselected.
        shownAfter = ViewRows(dataSet, marks).values();
        dataSet.GotoBookmark(back);
    }
    // In single selection the cursor restore above already sets the selected row.
    if (!FMultiSelect)
        return;
    for (const int row : std::as_const(shownAfter))
        FView->selectionModel()->select(FModel->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
