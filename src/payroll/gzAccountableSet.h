#pragma once

#include "Employee.h"
#include "QxClientDataSet.h"
#include "RecordSet.h"
#include "gzAccountSet.h"
#include "gzAccountfieldsSet.h"
#include "gzFormula.h"
#include "gzMonthSet.h"

#include <QHash>
#include <QSet>
#include <vector>

// What a workbook import into a sheet did.
struct TgzImportResult
{
    // Empty when the workbook could be used; otherwise why nothing changed.
    QString Problem;
    int Imported = 0;
    // Names in the workbook that match no row of the sheet, in workbook order.
    QStringList NotFound;
};

// A formula item that could not be computed on some rows.
struct TgzItemFailure
{
    QString Item;
    int Rows = 0;
    // The reason of its first failing row.
    QString Reason;
};

// The rows of one wage account on an open sheet: the employee data frozen on the sheet and one or
// two fields per item (an item with formula has its stored column, hidden, labelled with "物理",
// and its computed field named like the column with "c" appended). Formulas are compiled once
// when the set is built and evaluated in the program for every row; a cell whose formula fails
// shows empty and keeps the reason. Rows are a cache: the database changes only through the
// operations below.
class TgzAccountableSet : public TQuerySet
{
public:
    explicit TgzAccountableSet(const RgzAccount& account);
    ~TgzAccountableSet() override;

    const RgzAccount& Account() const { return FAccount; }
    TgzAccountfieldsSet& Items() { return FItems; }
    // The account's items in calculation order, as the set was built.
    const QList<RgzAccountfield>& ItemList() const { return FItemList; }
    // The field that shows an item: its computed field when it has a formula, else its column.
    TField* ShownField(int item) const;
    // The field of the item's stored column.
    TField* DataField(int item) const;

    // The rows of the sheet (every sheet for Id 0), of the departments whose code starts with
    // deptCode, of one employee (empId > 0), of one duty and employment type (when not empty).
    // With storedValues formula items show what was saved instead of being computed. The record
    // count, -1 after a statement error was shown.
    int OpenSheet(const RGzMonth& month, const QString& deptCode = {}, bool storedValues = false,
                  int empId = 0, const QString& duty = {}, const QString& employType = {});
    const RGzMonth& Month() const { return FMonth; }
    bool StoredValues() const { return FStoredValues; }

    // Puts the employee on the sheet in this account (one transaction) and appends his row;
    // refused with the reason when a sheet of the same year and month already pays him.
    bool AddEmployee(const RGzMonth& month, const REmployee& employee, QString* reason = nullptr);
    // Puts the employees on the sheet in this account, all in one transaction, and appends their
    // rows; those a sheet of the same year and month already pays are left out, each with the
    // reason in refusals. The number added; -1, with the reason and nothing added, when the sheet
    // is locked or checked meanwhile.
    int AddEmployees(const RGzMonth& month, const QList<REmployee>& employees,
                     QStringList* refusals = nullptr, QString* reason = nullptr);
    // Takes the row (wage-table key) off the sheet with its employee row, in one transaction;
    // the cached row goes too. False, with the reason, when it was already gone or its sheet is
    // locked or checked.
    bool RemoveRow(int rowId, QString* reason = nullptr);

    // Fields the grid must not let the user type into: employee data, keys and computed items.
    bool IsReadOnlyField(const TField& field) const;
    // "Id,YearX,...,", each name followed by a comma.
    const QString& ReadOnlyFields() const { return FReadOnlyFields; }

    // The first sheet of the workbook into the cached rows, matched by "姓名": only the editable
    // fields whose label heads a column change. Nothing reaches the database before SaveAll.
    // OnProgress follows the workbook's rows.
    TgzImportResult ImportExcel(const QString& fileName);

    // Writes every row's items, total and net payment in one transaction, failing cells as null.
    // Refused with the reason, nothing written, when the sheet is locked or checked meanwhile.
    // Statement errors reach the caller with nothing written.
    bool SaveAll(QString* reason = nullptr);
    // The sheet month's piece-rate wages of the listed employees into their rows and the
    // database, in one transaction; the rows that have piece work. -1, with the reason and nothing
    // changed, when the sheet is locked or checked meanwhile.
    int ImportPieceWork(QString* reason = nullptr);

    // Computes every row again (after items or formulas changed elsewhere the set must be built
    // anew; this only recomputes the values).
    void Recalculate();
    // Why the cell (row in the current order, field) shows empty; empty when it did not fail.
    QString FailureAt(int row, const TField& field) const;
    bool HasFailures() const { return !FFailures.isEmpty(); }
    // The failing items with the number of rows each, in item order.
    QList<TgzItemFailure> FailureSummary() const;
    // One message naming every failing item, for one box after a full computation; empty when
    // nothing failed.
    QString FailureMessage() const;
    // The computation of a computed field on a row: "基本工资 3000.00 × 5% = 150.00"; on stored
    // values "保存时的值 150"; empty for a field without formula.
    QString Explain(int row, const TField& field) const;

    TCalcProgressEvent OnProgress;

    TField* IdFld;
    TField* YearXFld;
    TField* MonthXFld;
    TField* MonthempIdFld;
    TField* EmpIdFld;
    TField* EmpNameFld;
    TField* EmpCodeFld;
    TField* EmpDeptIdFld;
    TField* EmpDeptNameFld;
    TField* EmpDutyFld;
    TField* EmployTypeFld;
    TField* JoindateFld;
    TField* AgeOfWorkFld;
    TField* GangchiFld;
    TField* GangchiBZFld;
    TField* JinengFld;
    TField* JinengBZFld;
    TField* JijianFld;
    TField* BankIdFld;
    TField* YiBaoIdFld;
    TField* YangBaoIdFld;
    TField* MonthPaymentFld;

private:
    struct TItem;

    void DeclareFields();
    void CompileFormulas();
    void Calculate();
    void CalculateItem(int item, int rowId, const TgzFormulaRow& row);
    // The bracketed words of the current row, with the items' values.
    TgzFormulaRow Inputs(const TgzValue* items) const;
    void SetFailure(int rowId, int item, const QString& reason);
    void ClearFailure(int rowId, int item);
    // The item a field shows, or -1.
    int ItemOf(const TField& field) const;
    void AttachCalculation(bool attached);
    bool TextsFit(QString* reason) const;
    bool SaveRows(QString* reason);
    void AppendRow(const RGzMonth& month, const REmployee& employee, int rowId, int monthempId);

    RgzAccount FAccount;
    TgzAccountfieldsSet FItems;
    QList<RgzAccountfield> FItemList;
    std::vector<TItem> FItemData;
    // Values of the items of the row being computed, reused for every row.
    std::vector<TgzValue> FValues;
    QString FReason;
    RGzMonth FMonth;
    bool FStoredValues = false;
    QString FReadOnlyFields;
    QSet<QString> FReadOnlyNames;
    // Failing cells by wage-table row key and item.
    QHash<QPair<int, int>, QString> FFailures;
};
