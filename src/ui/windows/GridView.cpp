/*
 * Supplies a grid's table view and its parts: a vertical header that numbers rows and bolds the
 * current one, a horizontal header that draws sort markers from a per-column map, and a delegate
 * that colours cells, edits float columns as text and edits lookup columns through a drop-down.
 * The view and delegate share one TFieldOf callback that maps a column to its field. With
 * Enter-moves-next on, Enter in the view, Enter in an open editor and MoveNext or MovePrevious all
 * step through the shown cells in display order, wrapping at the ends. commitData remembers the
 * edited cell and emits EditCommitted after the model write.
 */
#include "GridView.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "qxLib.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>

TIndicatorHeader::TIndicatorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("Indicator"));
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumWidth(30);
}

void TIndicatorHeader::SetCurrentRow(int row)
{
    // Only the old and new rows are repainted; rows outside the header's range, including -1 for
    // none, are skipped.
    if (row == FCurrentRow)
        return;
    const int previous = FCurrentRow;
    FCurrentRow = row;
    if (previous >= 0 && previous < count())
        updateSection(previous);
    if (row >= 0 && row < count())
        updateSection(row);
}

QStyleOptionHeader TIndicatorHeader::SectionOption(int row) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, row);
    return option;
}

void TIndicatorHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Logical row 0 is labelled 1.
    option->text = QString::number(logicalIndex + 1);
    option->textAlignment = Qt::AlignCenter;
    // The style draws the label of a section in the On state bold.
    option->state.setFlag(QStyle::State_On, logicalIndex == FCurrentRow);
}

TTitleHeader::TTitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("Titles"));
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setSectionResizeMode(QHeaderView::Interactive);
}

void TTitleHeader::SetMarks(const QHash<int, Qt::SortOrder>& marks)
{
    // Equal marks skip the repaint.
    if (marks == FMarks)
        return;
    FMarks = marks;
    // The whole header is repainted, since any number of markers may have changed.
    viewport()->update();
}

void TTitleHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const auto mark = FMarks.constFind(logicalIndex);
    // Columns absent from the map have their indicator cleared, overriding what the base header
    // set.
    if (mark == FMarks.constEnd())
        option->sortIndicator = QStyleOptionHeader::None;
    else
        option->sortIndicator =
            *mark == Qt::AscendingOrder ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
}

const QColor TGridDelegate::EvenRowColor(255, 250, 240);

TGridDelegate::TGridDelegate(TFieldOf fieldOf, QObject* parent)
    : QStyledItemDelegate(parent), FFieldOf(std::move(fieldOf))
{
}

TCellStyle TGridDelegate::CellStyle(const QModelIndex& index) const
{
    TCellStyle style;
    // Rows 0, 2, 4 and so on get the even-row colour before the styler runs, so a styler can still
    // replace it.
    if (index.row() % 2 == 0)
        style.Background = EvenRowColor;
    const TField* field = FFieldOf(index.column());
    if (FStyler && field)
        FStyler(index.row(), *field, style);
    return style;
}

namespace {

// Whether the row's key field holds key; a null key stands for an empty field.
bool HoldsKey(const TDataSet& rows, const TField& keyField, int row, const QVariant& key)
{
    // A null key field matches only a null key; otherwise both sides are compared as toLongLong
    // values.
    if (rows.IsNullAt(keyField.Index(), row))
        return key.isNull();
    return !key.isNull() && rows.ValueAt(keyField.Index(), row).toLongLong() == key.toLongLong();
}

} // namespace

void TGridDelegate::SetLookup(const QString& fieldName, TLookupColumn lookup)
{
    // Lower-cased so LookupOf finds the column whatever the case of the field name.
    FLookups.insert(fieldName.toLower(), std::move(lookup));
}

const TLookupColumn* TGridDelegate::LookupOf(const QModelIndex& index) const
{
    const TField* field = FFieldOf(index.column());
    if (!field)
        return nullptr;
    const auto found = FLookups.constFind(field->FieldName().toLower());
    // Points into FLookups; a later SetLookup may rehash the table and invalidate the pointer.
    return found == FLookups.constEnd() ? nullptr : &*found;
}

bool TGridDelegate::IsFloatColumn(const QModelIndex& index) const
{
    const TField* field = FFieldOf(index.column());
    return field && field->DataType() == TFieldType::Float;
}

QWidget* TGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const TLookupColumn* lookup = LookupOf(index);
    // A lookup wins over the float check, so a float field with a lookup still gets the drop-down.
    if (!lookup && IsFloatColumn(index))
        return NumberEditor(parent);
    if (!lookup)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("LookupEditor"));
    // Each item keeps its key as item data, which setEditorData and setModelData compare against
    // the row.
    for (const auto& [key, text] : lookup->Items)
        box->addItem(text, key);
    return box;
}

// A number is edited as text: a spin box shows two decimals and writes them back, so passing through
// a rate of 0.125 would store 0.13. The text shows every digit the value has.
QWidget* TGridDelegate::NumberEditor(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("NumberEditor"));
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* validator = new QDoubleValidator(edit);
    // The C locale fixes the decimal point to '.', matching the QLocale::c() parsing in
    // SetNumberModelData.
    validator->setLocale(QLocale::c());
    // Standard notation rejects exponent forms such as 1e3.
    validator->setNotation(QDoubleValidator::StandardNotation);
    edit->setValidator(validator);
    return edit;
}

void TGridDelegate::SetNumberData(QLineEdit& editor, const QModelIndex& index)
{
    const QVariant value = index.data(Qt::EditRole);
    // Up to 15 significant digits with no trailing zeros: 0.125 shows as 0.125; a null value gives
    // an empty box.
    editor.setText(value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15));
}

void TGridDelegate::SetNumberModelData(const QLineEdit& editor, QAbstractItemModel& model,
                                       const QModelIndex& index)
{
    const QString text = editor.text().trimmed();
    bool valid = true;
    // An empty box means null; text the C locale cannot parse clears valid, and nothing is
    // written.
    const QVariant typed = text.isEmpty() ? QVariant() : QVariant(QLocale::c().toDouble(text, &valid));
    const QVariant stored = index.data(Qt::EditRole);
    // An unchanged value, such as 0.125 stored and 0.125 typed, is not written back, so merely
    // passing through a cell leaves the model alone.
    const bool same =
        typed.isNull() ? stored.isNull() : !stored.isNull() && stored.toDouble() == typed.toDouble();
    if (valid && !same)
        model.setData(index, typed, Qt::EditRole);
}

void TGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const TLookupColumn* lookup = LookupOf(index);
    // Checks the editor type as well as the column, so only a QLineEdit is treated as the number
    // editor.
    if (auto* number = qobject_cast<QLineEdit*>(editor); !lookup && number && IsFloatColumn(index))
        return SetNumberData(*number, index);
    if (!lookup)
        return QStyledItemDelegate::setEditorData(editor, index);
    // The row's key is read from the column field's own data set by row index, not through the
    // model.
    const TDataSet& rows = FFieldOf(index.column())->DataSet();
    const TField& key = rows.FieldByName(lookup->KeyField);
    auto* box = static_cast<QComboBox*>(editor);
    // Starting at -1 leaves the box blank when no item holds the row's key.
    box->setCurrentIndex(-1);
    for (int i = 0; i < box->count(); ++i) {
        if (HoldsKey(rows, key, index.row(), box->itemData(i))) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

void TGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const TLookupColumn* lookup = LookupOf(index);
    if (const auto* number = qobject_cast<QLineEdit*>(editor); !lookup && number && IsFloatColumn(index))
        return SetNumberModelData(*number, *model, index);
    if (!lookup)
        return QStyledItemDelegate::setModelData(editor, model, index);
    const auto* box = static_cast<const QComboBox*>(editor);
    // With no item chosen, nothing is written.
    if (box->currentIndex() < 0)
        return;
    const TField* column = FFieldOf(index.column());
    TDataSet& rows = column->DataSet();
    const TField& key = rows.FieldByName(lookup->KeyField);
    const QVariant chosen = box->currentData();
    // Choosing the item the row already holds writes nothing.
    if (HoldsKey(rows, key, index.row(), chosen))
        return;
    // Only a TDataSetModel has its current row moved to the edited row ahead of the writes.
    if (auto* rowsModel = qobject_cast<TDataSetModel*>(model))
        rowsModel->SetCurrentRow(index.row());
    try {
        // Key and text are written in one edit and posted together; a chosen null key also nulls
        // the text.
        rows.Edit();
        rows.FieldByName(key.FieldName()).SetValue(chosen);
        rows.FieldByName(column->FieldName())
            .SetValue(chosen.isNull() ? QVariant() : QVariant(box->currentText()));
        rows.Post();
    } catch (const EDatabaseError& e) {
        // Any database error cancels the whole edit, so key and text are not left half-changed,
        // and the message is shown.
        rows.Cancel();
        ShowInfo(e.Message());
    }
}

bool TGridDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    // The view installs the delegate as a filter on each editor it opens, so this sees key presses
    // typed inside an editor.
    if (FEnterMovesNext && editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The value is committed before closing; EditNextItem then makes the view call
            // moveCursor with MoveNext, which goes to the next cell in the cycle.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            // Consumed so the base filter does not also handle Enter.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void TGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const TCellStyle style = CellStyle(index);
    // Only colours the style makes valid are applied; invalid ones keep the defaults.
    if (style.Background.isValid())
        option->backgroundBrush = style.Background;
    if (style.TextColor.isValid())
        option->palette.setColor(QPalette::Text, style.TextColor);
    if (style.SelectedBackground.isValid()) {
        option->palette.setColor(QPalette::Highlight, style.SelectedBackground);
        // The text colour replaces the highlighted text colour only when a selected background is
        // also set.
        if (style.TextColor.isValid())
            option->palette.setColor(QPalette::HighlightedText, style.TextColor);
    }
    if (style.Bold)
        option->font.setBold(true);
}

TGridView::TGridView(TGridDelegate::TFieldOf fieldOf, QWidget* parent)
    : QTableView(parent), FIndicator(new TIndicatorHeader(this)), FTitles(new TTitleHeader(this)),
      FDelegate(new TGridDelegate(std::move(fieldOf), this))
{
    setObjectName(QStringLiteral("View"));
    setVerticalHeader(FIndicator);
    setHorizontalHeader(FTitles);
    setItemDelegate(FDelegate);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    FIndicator->setMinimumSectionSize(1);
    // Every row gets the same height, one font line plus 6 pixels; a minimum of 1 keeps that size
    // from being raised.
    FIndicator->setDefaultSectionSize(fontMetrics().height() + 6);
    // The corner is the view's first direct QAbstractButton child; its label is drawn by
    // PaintCorner through the event filter.
    if (QAbstractButton* corner = Corner()) {
        corner->setText(QStringLiteral("NO"));
        corner->installEventFilter(this);
    }
}

QAbstractButton* TGridView::Corner() const
{
    return findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}

QModelIndex TGridView::FirstCell(int row) const
{
    if (!model())
        return {};
    // Walks visual positions so moved columns count in shown order and hidden ones are skipped; no
    // model or no shown column gives an invalid index.
    for (int visual = 0; visual < FTitles->count(); ++visual) {
        const int column = FTitles->logicalIndex(visual);
        if (!FTitles->isSectionHidden(column))
            return model()->index(row, column);
    }
    return {};
}

QModelIndex TGridView::NextCell(const QModelIndex& from, int step) const
{
    QList<int> columns;
    for (int visual = 0; visual < FTitles->count(); ++visual) {
        const int column = FTitles->logicalIndex(visual);
        if (!FTitles->isSectionHidden(column))
            columns << column;
    }
    const int rows = model() ? model()->rowCount() : 0;
    if (columns.isEmpty() || rows == 0)
        return {};
    // Cells are numbered row by row over the shown columns. Example: 3 rows and 4 shown columns
    // give 12 cells, so from position 11 a step of 1 gives 0, the first shown cell of row 0.
    const qint64 cells = qint64(rows) * columns.size();
    qint64 position =
        from.isValid() ? qint64(from.row()) * columns.size() + columns.indexOf(from.column()) : -1;
    // The second modulo handles negative steps: from an invalid index (-1), a step of -1 gives
    // ((-2 % 12) + 12) % 12 = 10.
    position = ((position + step) % cells + cells) % cells;
    return model()->index(int(position / columns.size()), columns[int(position % columns.size())]);
}

QModelIndex TGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Only MoveNext and MovePrevious are redirected, such as when an editor closes with
    // EditNextItem; arrow keys keep the table's behaviour.
    if (FEnterMovesNext && (cursorAction == MoveNext || cursorAction == MovePrevious))
        return NextCell(currentIndex(), cursorAction == MoveNext ? 1 : -1);
    return QTableView::moveCursor(cursorAction, modifiers);
}

void TGridView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Outside an editor, the view moves to the next cell itself; while editing, Enter reaches the
    // editor, where the delegate's filter handles it.
    if (FEnterMovesNext && enter && state() != EditingState) {
        const QModelIndex next = NextCell(currentIndex(), 1);
        if (next.isValid())
            setCurrentIndex(next);
        // Accepted even when there is no next cell, so Enter never reaches the parent.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TGridView::SetEnterMovesNext(bool on)
{
    FEnterMovesNext = on;
    // The view and the delegate each keep a flag; this keeps both in step.
    FDelegate->SetEnterMovesNext(on);
}

bool TGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool editing = QTableView::edit(index, trigger, event);
    // Records the cell only when an editor actually opened, so commitData can report it.
    if (editing)
        FEditIndex = index;
    return editing;
}

void TGridView::commitData(QWidget* editor)
{
    const QModelIndex index = FEditIndex;
    FCommitting = true;
    // FCommitting is true only across the base write, so handlers of the model's change signals
    // can tell an editor's write through Committing.
    QTableView::commitData(editor);
    FCommitting = false;
    emit EditCommitted(index);
}

bool TGridView::eventFilter(QObject* watched, QEvent* event)
{
    // The corner's paint events are consumed and replaced, so the button's own painting never
    // runs.
    if (event->type() == QEvent::Paint && watched == Corner()) {
        PaintCorner(*Corner());
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void TGridView::PaintCorner(QAbstractButton& corner) const
{
    QStyleOptionHeader option;
    option.initFrom(&corner);
    // Drawn as a single raised header section, so the corner looks like the title headers, with
    // its text centred.
    option.state |= QStyle::State_Raised | QStyle::State_Horizontal;
    option.rect = corner.rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = corner.text();
    option.textAlignment = Qt::AlignCenter;
    QPainter painter(&corner);
    corner.style()->drawControl(QStyle::CE_Header, &option, &painter, &corner);
}
