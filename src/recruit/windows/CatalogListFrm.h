#pragma once

#include "FormBinder.h"
#include "WinFrm.h"

#include <functional>

class QAction;
class TDBGrid;
class TRecordSet;
class TCustomWhere;

// A control of a catalogue's form or search panel, width pixels wide; a combo box offers the
// values of items, one per line.
TFormField CatalogField(const char* label, const char* name, const char* field, int width,
                        TFieldKind kind = TFieldKind::Text, const QString& items = QString());

// A search panel: the fields of search in four columns beside "查询", "重置" and "功能▼", which
// opens the grid's function menu.
QWidget* NewSearchPanel(QWidget* owner, TFormBinder& search, TDBGrid* grid,
                        const std::function<void()>& query, const std::function<void()>& reset);

// The list window of a catalogue without employees (training organisations, courses): toolbar, a
// search panel of the given fields, whose values become the conditions of the same names, and the
// grid. A subclass opens its set, edits and deletes.
class TCatalogListFrm : public TWinFrm
{
    Q_OBJECT

public:
    TCatalogListFrm(QList<TFormField> search, QWidget* owner);

    TDBGrid* Grid() const { return DBGrid1; }

    // Shows the window listing what the empty conditions find.
    void StartUp();
    void QueryButtonClick();
    void ResetButtonClick();
    virtual void NewActionExecute() = 0;
    virtual void EditActionExecute() = 0;
    virtual void DeleteActionExecute() = 0;
    // Opens the set again with the conditions of the moment, back on the same row.
    void RefreshActionExecute();
    void PrintActionExecute();

protected:
    // The subclass's set and conditions, once they are constructed.
    void Bind(TRecordSet& rows, TCustomWhere& where, int layoutId);
    virtual int OpenWhere() = 0;
    virtual int ReportGroup() const = 0;
    bool IsEmpty() const;

private:
    TRecordSet* FRows = nullptr;
    TCustomWhere* FWhere = nullptr;
    TFormBinder FSearch;
    TDBGrid* DBGrid1;
};
