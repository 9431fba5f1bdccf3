#pragma once

#include "GridLayout.h"
#include "GridView.h"
#include "SortOrder.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class TDataSet;
class TDataSetModel;
class TField;
class TGridFooter;

// The one grid of the program: a table over an in-memory data set with row numbers, light even
// rows, title-click sorting, an optional footer of sums, saved column layouts and the common
// context menu (sort, column choice, layout saving, export). TqxDBGrid and TqxGridcx are this grid
// with the few switches in which the windows' two grid kinds differ.
class TqxGrid : public QWidget
{
    Q_OBJECT

public:
    enum class TKind
    {
        DBGrid,
        Gridcx
    };

    TKind Kind() const { return FKind; }
    TDataSet* DataSet() const;
    void SetDataSet(TDataSet* dataSet);
    TDataSetModel* Model() const { return FModel; }
    TGridView* View() const { return FView; }

    QMenu* PopupMenuQx() const { return FPopupMenuQx; }
    QAction* ActionExport() const { return FActionExport; }
    QAction* ActionExport2Excel() const { return FActionExport2Excel; }
    QAction* ActionExport2Html() const { return FActionExport2Html; }
    QAction* ActionColVisible() const { return FActionColVisible; }
    QAction* ActionTableStyleSave() const { return FActionTableStyleSave; }
    QAction* ActionSort() const { return FActionSort; }

    // The layout id: setting it loads the stored layout and applies it; "保存表格样式" saves under
    // it, or under Tag when it is 0 or less.
    int LayoutId() const { return FLayoutId; }
    void SetLayoutId(int id) { LoadLayout(id); }
    // Sets the layout id and applies its stored layout; true when a stored row existed.
    bool LoadLayout(int id);
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }
    int LayoutSaveId() const { return FLayoutId > 0 ? FLayoutId : FTag; }
    // The layout text of the columns as they stand; setting one rebuilds the columns and applies it.
    QString Layout() const;
    void SetLayout(const QString& text);

    // Columns in display order, hidden ones included.
    QList<TGridColumn> Columns() const;
    TField* ColumnField(int column) const;
    // The grid column (model column) of a field, or -1.
    int FieldColumn(const QString& fieldName) const;
    bool ColumnVisible(const QString& fieldName) const;
    void SetColumnVisible(const QString& fieldName, bool visible);
    int ColumnWidth(const QString& fieldName) const;
    void SetColumnWidth(const QString& fieldName, int width);
    // Field indexes of the visible columns in display order (what the exports write).
    QList<int> VisibleFieldIndexes() const;

    int RowCount() const;
    int SelectedCount() const { return int(SelectedRows().size()); }
    // Selected rows (0-based, in the grid's order), in the order they were selected.
    QList<int> SelectedRows() const;
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool on);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    bool Indicator() const;
    void SetIndicator(bool on);
    // Clicking a title cycles its sort marker (on by default).
    bool TitleSort() const { return FTitleSort; }
    void SetTitleSort(bool on) { FTitleSort = on; }
    void SetCellStyler(TCellStyler styler);
    // Shows only the rows whose text fields contain the text; an empty text shows every row.
    void SetQuickFilter(const QString& text);

    // A footer cell with the field's sum ("0" for integers, "0.##" otherwise unless a format is
    // given) or with a fixed text; either shows the footer.
    void SetFooterSum(const QString& fieldName, const QString& format = QString());
    void SetFooterText(const QString& fieldName, const QString& text);
    QString FooterText(const QString& fieldName) const;
    bool FooterVisible() const;
    void SetFooterVisible(bool visible);

    // Called after each row the batch update changed, so that the window can store it.
    const std::function<void()>& BatchProc() const { return FBatchProc; }
    void SetBatchProc(std::function<void()> proc) { FBatchProc = std::move(proc); }

public slots:
    // Gives one column the same value in every selected row.
    void BatchUpdateClick();
    void ActionSortExecute();
    void ActionColVisibleExecute();
    void ActionTableStyleSaveExecute();
    void ActionExportExecute();
    void ActionExport2ExcelExecute();
    void ActionExport2HtmlExecute();

signals:
    void DblClick();
    void SelectChanged(bool selected);
    void FocusedItemChanged();
    void CellClick(TField* field);
    void CellDblClick(TField* field);
    void EditValueChanged(TField* field);

protected:
    TqxGrid(TKind kind, QWidget* parent);

    // Switches of the editing grids.
    void SetEditing(bool on);
    void SetFocusNewRows(bool on) { FFocusNewRows = on; }

private:
    QAction* AddAction(const char* name, const QString& text, void (TqxGrid::*handler)());
    void BuildPopupMenu();
    void ConnectView();

    void ModelReset();
    void RebuildColumns();
    QList<TGridColumn> DefaultColumns() const;
    void ApplyLayoutText();
    void ApplyColumns(const QList<TGridColumn>& columns);
    void SetColumnState(int column, bool visible, int width);
    int FittedWidth(int column) const;
    void FitUntouchedColumns();
    std::vector<int> ModelFields() const;

    void TitleClicked(int column);
    void ApplySort(const QString& sort);
    void SyncSortMarks();
    void FollowCursor(int row);
    void UpdateEditTriggers();

    bool CheckDataSet(const QString& missingText) const;
    QString MissingDataSetText() const;
    bool WriteHtmlExport(const QString& path);
    QString NewExportPath(const QString& extension) const;
    void RunBatchUpdate(const QString& fieldName, const QString& value);

    TKind FKind;
    TDataSetModel* FModel;
    TGridView* FView;
    TGridFooter* FFooter;
    QMenu* FPopupMenuQx;
    QAction* FActionSort = nullptr;
    QAction* FActionColVisible = nullptr;
    QAction* FActionTableStyleSave = nullptr;
    QAction* FActionExport2Excel = nullptr;
    QAction* FActionExport2Html = nullptr;
    QAction* FActionExport = nullptr;

    int FLayoutId = 0;
    int FTag = 0;
    QString FLayoutText;
    std::vector<int> FColumnFields; // field index per grid column, as the columns were built
    QList<int> FDefaultWidths;      // per grid column
    QHash<int, int> FHiddenWidths;  // width a hidden column gets back when shown
    bool FFitPending = false;       // columns were fitted before the data set had rows
    TSortOrder FSortOrder;
    bool FTitleSort = true;
    bool FMultiSelect = false;
    bool FReadOnly = true;
    bool FEditing = false;
    bool FFocusNewRows = false;
    int FInsertedRow = -1;
    bool FFollowing = false;
    std::function<void()> FBatchProc;
};
