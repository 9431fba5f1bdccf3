#pragma once

#include "EditGrid.h"

#include <memory>

class QMenu;
class QTabWidget;
class TField;
class TgzAccountableSet;

// The grid of one wage account on a sheet. It owns the account's row set, so that no column of it
// outlives the fields it shows. Employee data, keys and computed items cannot be typed into; every
// number column has its sum in the footer; the rows keep their sheet order (no title sorting).
// A computed cell whose formula failed shows empty with a red corner; its tooltip says why, and
// the tooltip of every computed cell shows how its value came about.
class TgzGrid : public TGzGrid
{
    Q_OBJECT

public:
    // The grid takes the set over.
    TgzGrid(std::unique_ptr<TgzAccountableSet> set, int layoutId, QWidget* parent = nullptr);
    ~TgzGrid() override;

    TgzAccountableSet& Set() const { return *FSet; }

    // Whether the rows hold edits that are not saved yet.
    bool Modified() const { return FModified; }
    void SetModified(bool modified);

    // What the cell's tooltip says: why a computed cell failed, or how its value was computed;
    // empty for any other cell and for stored values.
    QString CellHint(int row, const QString& fieldName) const;
    // The hint of the cell the user stands on.
    QString CurrentHint() const;
    // The cell as drawn: an item's number with the item's decimals, any other cell as stored.
    QString CellText(int row, const QString& fieldName) const;
    QString CellText(int row, const TField& field) const;
    // Whether the cell is drawn with the failure marker.
    bool CellFailed(int row, const QString& fieldName) const;
    bool CellFailed(int row, const TField& field) const;

    // One grid per active wage account, each a tab captioned with the account's name, its layout
    // id the account's Id plus layoutBase.
    static QList<TgzGrid*> AddAccountTabs(QTabWidget& tabs, int layoutBase);
    // The window's "导出" and "设置" menus for this grid; the setup menu ends with options.
    void FillExportMenu(QMenu& menu) const;
    void FillSetupMenu(QMenu& menu, QAction* options) const;

    // Call after the set's fields or rows were rebuilt: read-only columns, sums and markers again.
    void ApplyFields();

signals:
    void ModifiedChanged(bool modified);
    // The current cell moved or its value changed: its hint may read differently.
    void CurrentHintChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MarkItemColumns();
    // The item a shown field belongs to, or -1.
    int ItemOf(const TField& field) const;

    std::unique_ptr<TgzAccountableSet> FSet;
    bool FModified = false;
};
