#pragma once

#include "DataSet.h"
#include "ImportValue.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TExcelTable;

// One target field and the sheet column chosen for it (-1: none).
struct TImportMapping
{
    TField* Target = nullptr;
    int Column = -1;
};

// Something the confirmation shows about a row. An error keeps every row from being stored until it
// is mended or the row removed; a warning only tells.
struct TImportIssue
{
    enum Level
    {
        Warning,
        Error
    };
    Level Severity = Error;
    QString Text;
};

// A problem with the row it belongs to, for the list under the rows.
struct TRowIssue
{
    TBookmark Row = -1;
    int SheetRow = 0;
    TImportIssue Issue;
};

// What the import wizard drives: the target fields, the rows taken from a worksheet into the
// importer's data set, their checks, and the commit that stores all of them or none. Each kind of
// data that can be imported derives one importer.
class TDataImporter
{
public:
    TDataImporter() = default;
    virtual ~TDataImporter() = default;
    TDataImporter(const TDataImporter&) = delete;
    TDataImporter& operator=(const TDataImporter&) = delete;

    // The rows to be stored; the importer owns them.
    virtual TDataSet& Rows() = 0;
    // The fields a sheet column may be mapped to, in order; their display labels name them.
    virtual QList<TField*> TargetFields() = 0;
    // Target fields every row must fill.
    virtual QList<TField*> RequiredFields() { return {}; }
    // The example workbook, written into the program home; empty when there is none.
    virtual QString ExampleFile() { return {}; }
    // The field that shows each row's check result, or null.
    virtual TField* StateField() { return nullptr; }
    // The caption of the importer's choice to update stored records instead of adding new ones;
    // empty when it offers none.
    virtual QString UpdateOption() const { return {}; }
    bool UpdateExisting() const { return FUpdateExisting; }
    void SetUpdateExisting(bool update) { FUpdateExisting = update; }

    // A mapping row per target field; a column named like the field's label (ignoring letter case,
    // spaces and full-width forms) is chosen for it.
    QList<TImportMapping> AutoMapping(const QStringList& columnNames);
    // Empties the rows, then appends one for each sheet row that holds anything, putting in the
    // mapped columns' values. A value that does not fit its field leaves the cell empty and is
    // reported by Check. Raises EImportCancelled when progress says stop (the rows are then empty).
    void Fill(const TExcelTable& sheet, const QList<TImportMapping>& mapping,
              const TImportProgress& progress = {});
    bool IsMapped(const TField& field) const { return FMapped.contains(field.Index()); }

    // Checks every row again (after a fill, an edit, a removal or a change of the update choice) and
    // writes the rows' state field.
    void Check(const TImportProgress& progress = {});
    QList<TImportIssue> Issues(TBookmark row) const { return FIssues.value(row); }
    bool HasErrors(TBookmark row) const;
    bool HasWarnings(TBookmark row) const;
    // What storing the row does, or why it cannot be stored.
    QString RowState(TBookmark row) const { return FStates.value(row); }
    int ErrorRowCount() const;
    QList<TRowIssue> AllIssues() const;
    int SheetRow(TBookmark row) const { return FSheetRows.value(row); }
    // Rows to be added and rows that update a stored record, as the last check found them.
    int NewRowCount() const { return FNewRows; }
    int UpdateRowCount() const { return FUpdateRows; }

    // Removes rows; a later Check renumbers nothing (rows keep their sheet row numbers).
    void DeleteRows(const QList<TBookmark>& rows);

    // Stores every row in one transaction: all or none. Raises EImportError while a row has errors
    // or when there is nothing to store; a database error rolls back and is passed on, so is
    // EImportCancelled. False when a row did not save: nothing is kept and FailedRow names it.
    bool Commit(const TImportProgress& progress = {});
    TBookmark FailedRow() const { return FFailedRow; }

protected:
    // Puts a cell's text into the field of the row being filled. Text fields take it trimmed,
    // numbers, dates and Booleans as office users write them; a text that is no such value leaves the
    // field empty and becomes an error of the row.
    virtual void SetValue(TField& field, const QString& text);
    // Before the rows are checked: reads what the checks compare with.
    virtual void PrepareCheck() {}
    // The importer's own checks of the current row.
    virtual void CheckRow([[maybe_unused]] QList<TImportIssue>& issues) {}
    // After every row was checked: checks between rows (AddIssue names the row).
    virtual void CheckAcrossRows() {}
    // What storing the current row (which has no error) does: "新增", or the stored record it updates.
    virtual QString RowAction() { return QStringLiteral("新增"); }
    virtual bool RowUpdates() { return false; }
    // Stores the current row inside the commit's transaction; false stops the commit.
    virtual bool StoreRow() = 0;
    // Around the rows' StoreRow calls, inside the commit's transaction.
    virtual void BeginStore() {}
    virtual void EndStore() {}

    void AddIssue(TBookmark row, TImportIssue::Level severity, const QString& text);
    // The field could not take the cell's text; the row keeps the cell empty.
    void RejectValue(const TField& field, const QString& text, const QString& why);
    // The rows in the data set's order.
    QList<TBookmark> RowBookmarks();
    // The target fields as the running check took them.
    const QList<TField*>& CheckedFields() const { return FTargets; }

private:
    void CheckCurrentRow(QList<TImportIssue>& issues);
    QString StateText(TBookmark row, const QString& action) const;
    void WriteStates();

    bool FUpdateExisting = false;
    QList<TField*> FTargets;
    QList<TField*> FRequired;
    QSet<int> FMapped;
    TBookmark FFillRow = -1;
    QHash<TBookmark, int> FSheetRows;
    // Cell texts the fill could not put in, by row and field index.
    QHash<TBookmark, QHash<int, QString>> FRejected;
    QHash<TBookmark, QList<TImportIssue>> FIssues;
    QHash<TBookmark, QString> FStates;
    int FNewRows = 0;
    int FUpdateRows = 0;
    TBookmark FFailedRow = -1;
};
