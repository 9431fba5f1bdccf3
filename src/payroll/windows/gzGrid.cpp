/*
 * Shows one wage account's rows. The grid binds the dataset of its owned TgzAccountableSet, marks
 * read-only fields and footer sums, and gives each column showing an account item a private
 * delegate. That delegate draws numbers through CellText and the failure corner through
 * CellFailed. Both find the item with ItemOf and ask the set. A viewport event filter turns
 * CellHint into tooltips, and CurrentHint serves the same text for the current cell. Edits raise
 * Modified, and a model reset marks the item columns again.
 */
#include "gzGrid.h"

#include "DataSetModel.h"
#include "gzAccountableSet.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QToolTip>

namespace {

const QColor FailureColor(220, 0, 0);

// Paints an item cell as every other cell, its number with the item's decimals, and a red triangle
// in the top right corner of a computed cell whose formula failed on that row.
class TgzItemDelegate : public TGridDelegate
{
public:
    // The delegate looks up the field through the grid for each column, so moved columns still
    // resolve correctly. It holds a reference to the grid and is parented to the grid's view.
    TgzItemDelegate(const TgzGrid& grid, QObject* parent)
        : TGridDelegate([&grid](int column) { return grid.ColumnField(column); }, parent), FGrid(grid)
    {
        SetEnterMovesNext(true);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TGridDelegate::paint(painter, option, index);
        const TField* field = FGrid.ColumnField(index.column());
        if (!field || !FGrid.CellFailed(index.row(), *field))
            return;
        const QRect cell = option.rect;
        // The side is 8 px, or half the cell height in cells under 16 px high, so a 12 px row
        // gives 6. The triangle spans from the top-right corner, side px to the left and side px
        // down.
        const int side = qMin(8, cell.height() / 2);
        const QPoint corner = cell.topRight();
        const QPolygon triangle({corner, corner - QPoint(side, 0), corner + QPoint(0, side)});
        // save and restore keep the pen and brush changes from reaching the next cell painted.
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(FailureColor);
        painter->drawPolygon(triangle);
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base fills the option first, then only the text is replaced with the grid's
        // formatted value. Columns without a field keep the base text.
        TGridDelegate::initStyleOption(option, index);
        const TField* field = FGrid.ColumnField(index.column());
        if (field)
            option->text = FGrid.CellText(index.row(), *field);
    }

private:
    const TgzGrid& FGrid;
};

} // namespace

TgzGrid::TgzGrid(std::unique_ptr<TgzAccountableSet> set, int layoutId, QWidget* parent)
    : TGzGrid(parent), FSet(std::move(set))
{
    // With title sorting off and its action hidden, rows stay in the set's order.
    SetTitleSort(false);
    ActionSort()->setVisible(false);
    SetDataSet(&FSet->DataSet());
    ApplyFields();
    LoadLayout(layoutId);
    // The viewport filter is what supplies the per-cell tooltips in eventFilter.
    View()->viewport()->installEventFilter(this);
    // Any typed value marks the grid modified and may change the current cell's hint.
    connect(this, &TqxGrid::EditValueChanged, this, [this] {
        SetModified(true);
        emit CurrentHintChanged();
    });
    connect(View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TgzGrid::CurrentHintChanged);
    // A reset can rebuild the columns, so item delegates are assigned again. MarkItemColumns skips
    // columns that already have one.
    connect(Model(), &QAbstractItemModel::modelReset, this, [this] {
        MarkItemColumns();
        emit CurrentHintChanged();
    });
}

TgzGrid::~TgzGrid()
{
    // The model lets go of the fields before the set that owns them goes, without telling a window
    // that is being torn down itself.
    disconnect(Model(), nullptr, this, nullptr);
    blockSignals(true);
    SetDataSet(nullptr);
}

QList<TgzGrid*> TgzGrid::AddAccountTabs(QTabWidget& tabs, int layoutBase)
{
    // Each active account gets its own grid and its own set. For account Id 5 with layoutBase 100,
    // the grid uses layout 105 and is named Grid5.
    TgzAccountSet accounts;
    accounts.OpenAll();
    QList<TgzGrid*> grids;
    for (const RgzAccount& account : accounts.Accounts()) {
        if (!account.Active)
            continue;
        auto* grid =
            new TgzGrid(std::make_unique<TgzAccountableSet>(account), account.Id + layoutBase, &tabs);
        grid->setObjectName(QStringLiteral("Grid%1").arg(account.Id));
        tabs.addTab(grid, account.AcountName);
        grids << grid;
    }
    return grids;
}

void TgzGrid::FillExportMenu(QMenu& menu) const
{
    menu.clear();
    menu.addActions({ActionExport(), ActionExport2Excel(), ActionExport2Html()});
}

void TgzGrid::FillSetupMenu(QMenu& menu, QAction* options) const
{
    menu.clear();
    menu.addActions({ActionColVisible(), ActionTableStyleSave()});
    menu.addSeparator();
    menu.addAction(options);
}

void TgzGrid::SetModified(bool modified)
{
    // ModifiedChanged is emitted only on a real change, not on repeated calls with the same value.
    if (FModified == modified)
        return;
    FModified = modified;
    emit ModifiedChanged(modified);
}

void TgzGrid::ApplyFields()
{
    TDataSet& rows = FSet->DataSet();
    for (int i = 0; i < rows.FieldCount(); ++i) {
        TField* field = rows.Field(i);
        // Read-only marking covers hidden fields as well; only visible fields get footer sums.
        // Integers sum with format "0", floats with "0.##".
        if (FSet->IsReadOnlyField(*field))
            field->SetReadOnly(true);
        if (!field->Visible())
            continue;
        if (field->DataType() == TFieldType::Integer)
            SetFooterSum(field->FieldName(), QStringLiteral("0"));
        else if (field->DataType() == TFieldType::Float)
            SetFooterSum(field->FieldName(), QStringLiteral("0.##"));
    }
    MarkItemColumns();
}

void TgzGrid::MarkItemColumns()
{
    // A field missing from the model gives column -1 and is skipped. An existing delegate is kept,
    // so repeated calls never stack delegates on a column.
    for (int item = 0; item < FSet->ItemList().size(); ++item) {
        const int column = Model()->FieldColumn(*FSet->ShownField(item));
        if (column >= 0 && !View()->itemDelegateForColumn(column))
            View()->setItemDelegateForColumn(column, new TgzItemDelegate(*this, View()));
    }
}

QString TgzGrid::CellText(int row, const QString& fieldName) const
{
    const TField* field = FSet->DataSet().FindField(fieldName);
    return field ? CellText(row, *field) : QString();
}

// Painting asks for every visible cell: the delegate hands the field over instead of its name.
QString TgzGrid::CellText(int row, const TField& field) const
{
    // Rows outside 0..RowCount-1 give empty text.
    if (row < 0 || row >= RowCount())
        return QString();
    const TDataSet& rows = FSet->DataSet();
    const int item = ItemOf(field);
    // Non-item fields, null values and non-number items show the dataset's own text. Number items
    // are formatted with the item's Xiaoshu as decimals, so 1234.567 with Xiaoshu 2 shows
    // "1234.57".
    if (item < 0 || rows.IsNullAt(field.Index(), row) ||
        FSet->ItemList()[item].FieldType != TgzAccountfieldsSet::NumberType)
        return rows.TextAt(field.Index(), row);
    return QString::number(rows.ValueAt(field.Index(), row).toDouble(), 'f', FSet->ItemList()[item].Xiaoshu);
}

int TgzGrid::ItemOf(const TField& field) const
{
    // Pointers are compared, so only the exact TField object shown for an item matches. The scan
    // runs once per painted item cell.
    for (int item = 0; item < FSet->ItemList().size(); ++item) {
        if (FSet->ShownField(item) == &field)
            return item;
    }
    return -1;
}

bool TgzGrid::CellFailed(int row, const QString& fieldName) const
{
    const TField* field = FSet->DataSet().FindField(fieldName);
    return field && CellFailed(row, *field);
}

bool TgzGrid::CellFailed(int row, const TField& field) const
{
    // Negative rows are never failed, and an empty failure text means the formula succeeded.
    return row >= 0 && !FSet->FailureAt(row, field).isEmpty();
}

QString TgzGrid::CellHint(int row, const QString& fieldName) const
{
    const TField* field = FSet->DataSet().FindField(fieldName);
    // Stored values were computed by the formulas of their day, which today's may not explain.
    if (!field || row < 0 || row >= RowCount() || FSet->StoredValues())
        return QString();
    // A failure takes precedence: its reason is shown instead of the explanation.
    const QString failure = FSet->FailureAt(row, *field);
    if (!failure.isEmpty())
        return QStringLiteral("计算失败: ") + failure;
    return FSet->Explain(row, *field);
}

QString TgzGrid::CurrentHint() const
{
    const QModelIndex current = View()->currentIndex();
    const TField* field = current.isValid() ? ColumnField(current.column()) : nullptr;
    return field ? CellHint(current.row(), field->FieldName()) : QString();
}

bool TgzGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Tooltip events are consumed here, so the view shows nothing of its own. An empty hint hides
    // any tooltip already up. Passing the cell's rect makes the tooltip go away once the mouse
    // leaves that cell.
    if (watched == View()->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = View()->indexAt(help->pos());
        const TField* field = index.isValid() ? ColumnField(index.column()) : nullptr;
        const QString hint = field ? CellHint(index.row(), field->FieldName()) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, View()->viewport(), View()->visualRect(index));
        return true;
    }
    // Every other event and watched object goes to the base filter.
    return TGzGrid::eventFilter(watched, event);
}
