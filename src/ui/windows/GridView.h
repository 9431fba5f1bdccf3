#pragma once

#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class QAbstractButton;
class QLineEdit;
class TField;

// What a window may change in the look of one cell.
struct TCellStyle
{
    QColor TextColor;
    QColor Background;
    // The background of the cell while it is selected; the selection colour when not valid.
    QColor SelectedBackground;
    bool Bold = false;
};
// Called for every painted cell with its row (0-based, in the grid's order) and field.
using TCellStyler = std::function<void(int row, const TField& field, TCellStyle& style)>;

// A column whose value is chosen from a list (the wage account of an employee): the editor is a
// drop-down of the texts, and a choice writes its text into the column's field and its key into
// the key field of the same row.
struct TLookupColumn
{
    QString KeyField;
    QList<QPair<QVariant, QString>> Items; // key and text; a null key stands for "none"
};

// The indicator column: row numbers, the current row's in bold.
class TIndicatorHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TIndicatorHeader(QWidget* parent = nullptr);

    void SetCurrentRow(int row);
    int CurrentRow() const { return FCurrentRow; }
    // How the section of a row is drawn.
    QStyleOptionHeader SectionOption(int row) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    int FCurrentRow = -1;
};

// Column titles with a sort marker on each column the data set is sorted by.
class TTitleHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TTitleHeader(QWidget* parent = nullptr);

    // Marker per logical column.
    void SetMarks(const QHash<int, Qt::SortOrder>& marks);
    const QHash<int, Qt::SortOrder>& Marks() const { return FMarks; }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    QHash<int, Qt::SortOrder> FMarks;
};

// Paints the even rows in the grid's light colour and lets the window colour single cells.
class TGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using TFieldOf = std::function<const TField*(int column)>;
    static const QColor EvenRowColor;

    TGridDelegate(TFieldOf fieldOf, QObject* parent);
    void SetStyler(TCellStyler styler) { FStyler = std::move(styler); }
    // Enter in an editor confirms the value and goes on to the next cell, as Tab does.
    void SetEnterMovesNext(bool on) { FEnterMovesNext = on; }
    // The style a cell is painted with.
    TCellStyle CellStyle(const QModelIndex& index) const;
    void SetLookup(const QString& fieldName, TLookupColumn lookup);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TLookupColumn* LookupOf(const QModelIndex& index) const;
    bool IsFloatColumn(const QModelIndex& index) const;
    static QWidget* NumberEditor(QWidget* parent);
    static void SetNumberData(QLineEdit& editor, const QModelIndex& index);
    static void SetNumberModelData(const QLineEdit& editor, QAbstractItemModel& model,
                                   const QModelIndex& index);

    TFieldOf FFieldOf;
    TCellStyler FStyler;
    QHash<QString, TLookupColumn> FLookups; // by lower-case field name
    bool FEnterMovesNext = false;
    bool FCommitting = false;
    QPersistentModelIndex FEditIndex; // the cell of the open editor
};

// The table of a grid: fixed row height (rows are never measured), indicator and title headers,
// "NO" in the corner, and for editing grids Enter and Tab moving through the cells in a cycle.
class TGridView : public QTableView
{
    Q_OBJECT

public:
    explicit TGridView(TGridDelegate::TFieldOf fieldOf, QWidget* parent = nullptr);

    TIndicatorHeader* Indicator() const { return FIndicator; }
    TTitleHeader* Titles() const { return FTitles; }
    TGridDelegate* Delegate() const { return FDelegate; }
    // The corner above the indicator column.
    QAbstractButton* Corner() const;

    bool EnterMovesNext() const { return FEnterMovesNext; }
    void SetEnterMovesNext(bool on);
    // True while an editor's value is being written into the model.
    bool Committing() const { return FCommitting; }
    // The first cell of a row that is shown, by display order.
    QModelIndex FirstCell(int row) const;

signals:
    // An editor wrote its value into its cell.
    void EditCommitted(const QModelIndex& index);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QModelIndex NextCell(const QModelIndex& from, int step) const;
    void PaintCorner(QAbstractButton& corner) const;

    TIndicatorHeader* FIndicator;
    TTitleHeader* FTitles;
    TGridDelegate* FDelegate;
    bool FEnterMovesNext = false;
    bool FCommitting = false;
    QPersistentModelIndex FEditIndex; // the cell of the open editor
};
