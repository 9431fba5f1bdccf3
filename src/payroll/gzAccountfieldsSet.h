#pragma once

#include "gzFormula.h"
#include "gzRecordSet.h"

// One wage item (table gz_accountfields) with the wage table of its account.
struct RgzAccountfield
{
    int Id = 0;
    int AcountId = 0;
    QString TableName;
    int FieldType = 0; // 0 number, 1 text
    QString FieldLabel;
    int FieldIndex = 0;
    QString FieldFormula;
    QString FieldNote;
    bool IsTotal = false;
    int Xiaoshu = 0;

    // The item's column in the wage table: "f" followed by its key.
    QString FieldName() const { return QStringLiteral("f%1").arg(Id); }
};

// The items of one wage account, in calculation order. Each item is a column of the account's
// wage table, added in the transaction that stores the item.
class TgzAccountfieldsSet : public TgzRecordSet
{
public:
    static constexpr int NumberType = 0;
    static constexpr int TextType = 1;
    static constexpr int MaxDecimals = 12;

    // Changes of one item that other items' formulas can depend on.
    enum class TItemChange
    {
        MoveUp,
        MoveDown,
        Edit, // new name or type, carried by the record
        Remove
    };

    TgzAccountfieldsSet();

    int OpenForAccount(int accountId);

    RgzAccountfield AsData() const;
    void SetAsData(const RgzAccountfield& field);

    // Writes the current row in one transaction: a new item gets its key, the next calculation
    // order of its account and its column; a total item takes the flag from the account's other
    // items. True when exactly one row was written; statement errors reach the caller, and then
    // neither the row nor the column is kept.
    bool SaveCurrent() override;
    // Locate or append, save, post; on success the record holds the stored row.
    bool Apply(RgzAccountfield& field);
    // Exchanges the item's calculation order with its neighbour's, in one transaction; false (and
    // nothing changes) for the first item moved up or the last moved down.
    static bool MoveUp(const RgzAccountfield& field);
    static bool MoveDown(const RgzAccountfield& field);

    // Adds the item's column to the wage table.
    static void AddColumn(const QString& table, const QString& column, int fieldType);
    // Numbers are exact decimals on PostgreSQL (sums keep every cent); SQLite keeps them as REAL,
    // whose sums are exact once rounded to the item's decimals.
    static QString ColumnType(int fieldType);
    static void ClearTotalFlags(int accountId);

    // Why the item's name cannot be stored, or empty when it can: formulas refer to items by their
    // names, so a name must not be empty, must not contain the formula's operator characters and
    // must differ from the names of the account's other items.
    static QString LabelProblem(const RgzAccountfield& field);
    // Why the item's formula cannot be computed, empty when it can or there is none. It is compiled
    // against the account's stored items in calculation order with the item at its own place (a new
    // item last), so an unknown or later name is refused with its position.
    static TgzFormulaError FormulaProblem(const RgzAccountfield& field);
    // Why the change cannot be stored, or empty when it can: every formula of the account is
    // compiled against the items as they would be after it, and those that compile now but would
    // not then are named with the item they read. The item's own new formula is FormulaProblem's.
    static QString ChangeProblem(const RgzAccountfield& field, TItemChange change);
    // The types' names by FieldType.
    static const QStringList& TypeNames();
    static const QString& OperatorCharacters();

    TField* IdFld;
    TField* AcountIdFld;
    TField* TableNameFld;
    TField* FieldTypeFld;
    // "数字型" or "字符型", what grids and printed lists show of the type.
    TField* TypeNameFld;
    TField* FieldLabelFld;
    TField* FieldIndexFld;
    TField* FieldFormulaFld;
    TField* FieldNoteFld;
    TField* IsTotalFld;
    TField* XiaoshuFld;

private:
    void ClearCachedTotalFlags(int keptId);
    static bool Move(const RgzAccountfield& field, bool up);
    // The account's stored items in calculation order, with their formulas.
    static QList<RgzAccountfield> StoredItems(int accountId);
};
