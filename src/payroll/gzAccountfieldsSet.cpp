/*
 * Keeps the wage items of one account in gz_accountfields: each item is a column named f plus its
 * key in the account's table, with a label, a number or text type, a calculation order in
 * FieldIndex, an optional formula and a total flag. Saving a new item adds that column and places
 * the item last, and Move swaps an item's order with its neighbour's. The checks compile formulas
 * against the stored items as they are and as a proposed change would leave them, and return text
 * naming formulas only the change would break. Saving a flagged item clears the flag on the
 * account's other items, in the table and the cached rows.
 */
#include "gzAccountfieldsSet.h"

#include "EntityTable.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

QList<TgzFormulaItem> FormulaItems(const QList<RgzAccountfield>& fields)
{
    // The items' order is kept, so a position in this list is the position Compile is given for
    // that item; each entry holds the label, whether the item is text, and its decimal places.
    QList<TgzFormulaItem> items;
    items.reserve(fields.size());
    for (const RgzAccountfield& field : fields)
        items << TgzFormulaItem{field.FieldLabel, field.FieldType == TgzAccountfieldsSet::TextType,
                                field.Xiaoshu};
    return items;
}

int IndexOf(const QList<RgzAccountfield>& fields, int id)
{
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [id](const RgzAccountfield& field) { return field.Id == id; });
    // -1 when no item has this Id.
    return found == fields.end() ? -1 : int(found - fields.begin());
}

// The names of the items whose formulas compile among the items before a change but not after it.
// A formula that fails already is not the change's doing.
QStringList BrokenFormulas(const QList<RgzAccountfield>& before, const QList<RgzAccountfield>& after,
                           int skippedId)
{
    const QList<TgzFormulaItem> beforeItems = FormulaItems(before);
    const QList<TgzFormulaItem> afterItems = FormulaItems(after);
    QStringList broken;
    for (int index = 0; index < after.size(); ++index) {
        const RgzAccountfield& field = after[index];
        // The skipped item and items without a formula are not judged.
        if (field.Id == skippedId || field.FieldFormula.trimmed().isEmpty())
            continue;
        // Each formula is compiled at its new position among the changed items and at its old
        // position among the original ones; a name is listed only when the first fails and the
        // second succeeds.
        if (!TgzFormula::Compile(field.FieldFormula, afterItems, index).IsValid() &&
            TgzFormula::Compile(field.FieldFormula, beforeItems, IndexOf(before, field.Id)).IsValid())
            broken << field.FieldLabel;
    }
    return broken;
}

// "基本工资"、"岗位工资"
QString QuotedNames(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << u'"' + name + u'"';
    // An empty list gives an empty text.
    return quoted.join(u'、');
}

// An exchange of neighbours can only break the formula of the one coming first, when it reads the
// other.
QString MoveProblem(const QList<RgzAccountfield>& before, int moved, int neighbour)
{
    // Moving the first item up or the last down has no neighbour, so there is nothing to check.
    if (neighbour < 0 || neighbour >= before.size())
        return {};
    QList<RgzAccountfield> after = before;
    after.swapItemsAt(moved, neighbour);
    // The skipped id is 0 here, unlike ChangeProblem, which passes the changed item's Id.
    const QStringList broken = BrokenFormulas(before, after, 0);
    if (broken.isEmpty())
        return {};
    const QString& reader = broken.first();
    // The other item of the pair is the one read: when the moved item's formula broke, it read the
    // neighbour; otherwise the neighbour read the moved item.
    const QString& read =
        reader == before[moved].FieldLabel ? before[neighbour].FieldLabel : before[moved].FieldLabel;
    return QStringLiteral("项目\"%1\"的公式引用了\"%2\", 移动后\"%2\"将排在\"%1\"之后, 不能移动.")
        .arg(reader, read);
}

} // namespace

TgzAccountfieldsSet::TgzAccountfieldsSet()
{
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    AcountIdFld = AddField(TFieldType::Integer, QStringLiteral("AcountId"), 0, false);
    TableNameFld =
        AddField(TFieldType::WideText, QStringLiteral("TableName"), 50, true, QStringLiteral("表名"));
    FieldTypeFld =
        AddField(TFieldType::Integer, QStringLiteral("FieldType"), 0, false, QStringLiteral("项目类型"));
    TypeNameFld =
        AddField(TFieldType::WideText, QStringLiteral("TypeName"), 10, true, QStringLiteral("项目类型"));
    // TypeName is no table column; OnCalcFields fills it from FieldType, 0 and 1 naming the
    // entries of TypeNames and any other value giving an empty name.
    TypeNameFld->SetCalculated(true);
    FieldLabelFld =
        AddField(TFieldType::WideText, QStringLiteral("FieldLabel"), 50, true, QStringLiteral("项目名称"));
    FieldIndexFld =
        AddField(TFieldType::Integer, QStringLiteral("FieldIndex"), 0, true, QStringLiteral("计算顺序"));
    FieldFormulaFld =
        AddField(TFieldType::Memo, QStringLiteral("FieldFormula"), 0, true, QStringLiteral("计算公式"));
    FieldNoteFld = AddField(TFieldType::Memo, QStringLiteral("FieldNote"), 0, true, QStringLiteral("备注"));
    IsTotalFld =
        AddField(TFieldType::Boolean, QStringLiteral("IsTotal"), 0, true, QStringLiteral("合计项目"));
    XiaoshuFld = AddField(TFieldType::Integer, QStringLiteral("Xiaoshu"), 0, true, QStringLiteral("小数位"));
    DataSet().SetOnCalcFields(
        [this](TDataSet&) { TypeNameFld->SetAsString(TypeNames().value(FieldTypeFld->AsInteger())); });
}

const QStringList& TgzAccountfieldsSet::TypeNames()
{
    static const QStringList names = {QStringLiteral("数字型"), QStringLiteral("字符型")};
    return names;
}

int TgzAccountfieldsSet::OpenForAccount(int accountId)
{
    // The table name comes from gz_account.Acountable, and rows come in calculation order, which
    // StoredItems and the formula checks rely on.
    return Open(QStringLiteral("select f.*, a.Acountable as TableName from gz_accountfields f, gz_account a "
                               "where f.AcountId=a.Id and f.AcountId=:AcountId order by f.FieldIndex"),
                {DBParam(QStringLiteral("AcountId"), accountId)});
}

RgzAccountfield TgzAccountfieldsSet::AsData() const
{
    // TypeName is not copied here or in SetAsData, because it is derived from FieldType.
    RgzAccountfield field;
    field.Id = IdFld->AsInteger();
    field.AcountId = AcountIdFld->AsInteger();
    field.TableName = TableNameFld->AsString();
    field.FieldType = FieldTypeFld->AsInteger();
    field.FieldLabel = FieldLabelFld->AsString();
    field.FieldIndex = FieldIndexFld->AsInteger();
    field.FieldFormula = FieldFormulaFld->AsString();
    field.FieldNote = FieldNoteFld->AsString();
    field.IsTotal = IsTotalFld->AsBoolean();
    field.Xiaoshu = XiaoshuFld->AsInteger();
    return field;
}

void TgzAccountfieldsSet::SetAsData(const RgzAccountfield& field)
{
    IdFld->SetAsInteger(field.Id);
    AcountIdFld->SetAsInteger(field.AcountId);
    TableNameFld->SetAsString(field.TableName);
    FieldTypeFld->SetAsInteger(field.FieldType);
    FieldLabelFld->SetAsString(field.FieldLabel);
    FieldIndexFld->SetAsInteger(field.FieldIndex);
    FieldFormulaFld->SetAsString(field.FieldFormula);
    FieldNoteFld->SetAsString(field.FieldNote);
    IsTotalFld->SetAsBoolean(field.IsTotal);
    XiaoshuFld->SetAsInteger(field.Xiaoshu);
}

QString TgzAccountfieldsSet::ColumnType(int fieldType)
{
    // Text items get varchar(50); number items get numeric on SQL Server and float on other
    // databases.
    if (fieldType == TextType)
        return QStringLiteral("varchar(50)");
    return Db().IsSqlServer() ? QStringLiteral("numeric") : QStringLiteral("float");
}

void TgzAccountfieldsSet::AddColumn(const QString& table, const QString& column, int fieldType)
{
    // The placeholders are replaced as text by table, column and type in turn; the new column
    // allows null.
    QString sql = QStringLiteral("ALTER TABLE %s_tablename ADD %s_fieldname %s_fieldtype null");
    sql.replace(QStringLiteral("%s_tablename"), table)
        .replace(QStringLiteral("%s_fieldname"), column)
        .replace(QStringLiteral("%s_fieldtype"), ColumnType(fieldType));
    Db().Execute(sql);
}

void TgzAccountfieldsSet::ClearTotalFlags(int accountId)
{
    // Clears the flag on every item of the account, the one being saved included; SaveCurrent then
    // writes that item's own flag back.
    Db().ExecSql(
        QStringLiteral("update gz_accountfields set IsTotal=:IsTotal where AcountId=:AccountId"),
        {DBParam(QStringLiteral("IsTotal"), false), DBParam(QStringLiteral("AccountId"), accountId)});
}

bool TgzAccountfieldsSet::SaveCurrent()
{
    UpdateRecord();
    int id = IdFld->AsInteger();
    // An Id of 0 means the row is new; for a new row both the key and FieldIndex are chosen inside
    // the transaction.
    const bool inserting = id == 0;
    const int accountId = AcountIdFld->AsInteger();
    int index = FieldIndexFld->AsInteger();
    const bool saved = InTransaction([&] {
        TDatabase& db = Db();
        if (inserting) {
            id = NextKey(QStringLiteral("gz_accountfields"));
            // A new item goes after the last: with indexes 1 to 4 it gets 5, and in an account
            // without items max is null, toInt gives 0, so it gets 1.
            index = db.ScalarValue(QStringLiteral("select max(FieldIndex) from gz_accountfields where "
                                                  "AcountId=:AcountId"),
                                   {DBParam(QStringLiteral("AcountId"), accountId)})
                        .toInt() +
                    1;
            // The item's values live in a column of the account table named f plus the new key,
            // e.g. f42 for key 42.
            AddColumn(TableNameFld->AsString(), QStringLiteral("f%1").arg(id), FieldTypeFld->AsInteger());
        }
        // Flags are cleared before the write below, so the saved item ends up the only one
        // flagged.
        if (IsTotalFld->AsBoolean())
            ClearTotalFlags(accountId);
        const TDBParameters params = {DBParam(QStringLiteral("AcountId"), accountId),
                                      DBParam(QStringLiteral("FieldType"), FieldTypeFld->AsInteger()),
                                      DBParam(QStringLiteral("FieldLabel"), FieldLabelFld->AsString()),
                                      DBParam(QStringLiteral("FieldIndex"), index),
                                      DBParam(QStringLiteral("FieldFormula"), FieldFormulaFld->AsString()),
                                      DBParam(QStringLiteral("FieldNote"), FieldNoteFld->AsString()),
                                      DBParam(QStringLiteral("IsTotal"), IsTotalFld->AsBoolean()),
                                      DBParam(QStringLiteral("Xiaoshu"), XiaoshuFld->AsInteger()),
                                      DBParam(QStringLiteral("Id"), id)};
        const QString sql =
            inserting
                ? QStringLiteral("insert into gz_accountfields(AcountId, FieldType, FieldLabel, FieldIndex, "
                                 "FieldFormula, FieldNote, IsTotal, Xiaoshu, Id)values(:AcountId,:FieldType,"
                                 ":FieldLabel,:FieldIndex,:FieldFormula,:FieldNote,:IsTotal,:Xiaoshu,:Id)")
                : QStringLiteral(
                      "update gz_accountfields set AcountId=:AcountId, FieldType=:FieldType, "
                      "FieldLabel=:FieldLabel, FieldIndex=:FieldIndex, FieldFormula=:FieldFormula, "
                      "FieldNote=:FieldNote, IsTotal=:IsTotal, Xiaoshu=:Xiaoshu  where Id=:Id");
        return db.ExecSql(sql, params) == 1;
    });
    // The row receives the new key and index only when the transaction succeeded, so a failed
    // insert is still new on a retry.
    if (saved) {
        IdFld->SetAsInteger(id);
        FieldIndexFld->SetAsInteger(index);
    }
    return saved;
}

bool TgzAccountfieldsSet::Apply(RgzAccountfield& field)
{
    if (!ApplyRow(field.Id, [&] { SetAsData(field); }))
        return false;
    // The caller's record is refreshed from the current row, so it carries what the row now holds,
    // such as a newly drawn key.
    field = AsData();
    if (field.IsTotal)
        ClearCachedTotalFlags(field.Id);
    return true;
}

// The other rows lost the flag in the statement that gave it to the item kept.
void TgzAccountfieldsSet::ClearCachedTotalFlags(int keptId)
{
    TDataSet& rows = DataSet();
    TControlsDisabled disabled(rows);
    // The bookmark returns to the row that was current before the scan.
    const TBookmark position = rows.Bookmark();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (IdFld->AsInteger() != keptId && IsTotalFld->AsBoolean()) {
            rows.Edit();
            IsTotalFld->SetAsBoolean(false);
            rows.Post();
        }
    }
    rows.GotoBookmark(position);
}

bool TgzAccountfieldsSet::Move(const RgzAccountfield& field, bool up)
{
    return InTransaction([&] {
        TDatabase& db = Db();
        const QVariant own =
            db.ScalarValue(QStringLiteral("select FieldIndex from gz_accountfields where Id=:Id"),
                           {DBParam(QStringLiteral("Id"), field.Id)});
        // An item no longer stored has no order to change.
        if (own.isNull())
            return false;
        const TDBParameters neighbourParams = {DBParam(QStringLiteral("AcountId"), field.AcountId),
                                               DBParam(QStringLiteral("FieldIndex"), own.toInt())};
        const QVariant other =
            db.ScalarValue(up ? QStringLiteral("select max(FieldIndex) from gz_accountfields where "
                                               "AcountId=:AcountId and FieldIndex<:FieldIndex")
                              : QStringLiteral("select min(FieldIndex) from gz_accountfields where "
                                               "AcountId=:AcountId and FieldIndex>:FieldIndex"),
                           neighbourParams);
        // Nothing before the first item or after the last: the order stays as it is.
        if (other.isNull())
            return false;
        // The neighbour, found by its index, is changed first; had the item taken the index Other
        // first, this index-matched statement would move both rows. Item at 3 moving up past 2:
        // the row at 2 becomes 3, then the item, found by Id, becomes 2.
        db.ExecSql(QStringLiteral("update gz_accountfields set FieldIndex=:Own where AcountId=:AcountId and "
                                  "FieldIndex=:Other"),
                   {DBParam(QStringLiteral("Own"), own.toInt()),
                    DBParam(QStringLiteral("AcountId"), field.AcountId),
                    DBParam(QStringLiteral("Other"), other.toInt())});
        // Success needs exactly one row updated for the item itself.
        return db.ExecSql(QStringLiteral("update gz_accountfields set FieldIndex=:Other where Id=:Id"),
                          {DBParam(QStringLiteral("Other"), other.toInt()),
                           DBParam(QStringLiteral("Id"), field.Id)}) == 1;
    });
}

bool TgzAccountfieldsSet::MoveUp(const RgzAccountfield& field)
{
    return Move(field, true);
}

bool TgzAccountfieldsSet::MoveDown(const RgzAccountfield& field)
{
    return Move(field, false);
}

const QString& TgzAccountfieldsSet::OperatorCharacters()
{
    // A label containing any of these characters could not be referenced from a formula, which
    // LabelProblem reports.
    static const QString characters = QStringLiteral("+-*/%()[]'\",=<>!|&^~;");
    return characters;
}

QString TgzAccountfieldsSet::LabelProblem(const RgzAccountfield& field)
{
    // Labels are compared trimmed, also against the other items' labels.
    const QString label = field.FieldLabel.trimmed();
    if (label.isEmpty())
        return QStringLiteral("项目名称必须填写");
    for (const QChar c : label) {
        if (OperatorCharacters().contains(c))
            return QStringLiteral("项目名称\"%1\"含有计算公式的运算符号\"%2\", 公式将无法引用这个项目, "
                                  "请修改项目名称.")
                .arg(label, c);
    }
    // Other items are those of the same account with a different Id; when none shares the label,
    // an empty text is returned.
    QSqlQuery others = Db().Query(
        QStringLiteral("select FieldLabel from gz_accountfields where AcountId=:AcountId and Id<>:Id"),
        {DBParam(QStringLiteral("AcountId"), field.AcountId), DBParam(QStringLiteral("Id"), field.Id)});
    while (others.next()) {
        if (others.value(0).toString().trimmed() == label)
            return QStringLiteral("本账套已有名为\"%1\"的项目, 项目名称不能重复.").arg(label);
    }
    return {};
}

QList<RgzAccountfield> TgzAccountfieldsSet::StoredItems(int accountId)
{
    TgzAccountfieldsSet items;
    items.OpenForAccount(accountId);
    QList<RgzAccountfield> fields;
    TDataSet& rows = items.DataSet();
    // A separate set is opened, so the cached rows stay as they are; when the open fails the loop
    // reads nothing and the list is empty.
    for (rows.First(); rows.Active() && !rows.Eof(); rows.Next())
        fields << items.AsData();
    return fields;
}

TgzFormulaError TgzAccountfieldsSet::FormulaProblem(const RgzAccountfield& field)
{
    // Without a formula there is nothing to compile and a default error is returned.
    if (field.FieldFormula.trimmed().isEmpty())
        return {};
    QList<RgzAccountfield> fields = StoredItems(field.AcountId);
    // The item is judged as it would stand after saving: a stored item replaces its stored copy in
    // place, and a new one goes last, where SaveCurrent puts it.
    int self = field.Id == 0 ? -1 : IndexOf(fields, field.Id);
    if (self < 0) {
        self = int(fields.size());
        fields << field;
    } else {
        fields[self] = field;
    }
    return TgzFormula::Compile(field.FieldFormula, FormulaItems(fields), self).Error();
}

QString TgzAccountfieldsSet::ChangeProblem(const RgzAccountfield& field, TItemChange change)
{
    const QList<RgzAccountfield> before = StoredItems(field.AcountId);
    const int at = IndexOf(before, field.Id);
    // An item not yet stored is not checked.
    if (at < 0)
        return {};
    // Moves are judged by MoveProblem against the neighbour above or below.
    if (change == TItemChange::MoveUp || change == TItemChange::MoveDown)
        return MoveProblem(before, at, change == TItemChange::MoveUp ? at - 1 : at + 1);

    // The name other formulas use is the stored one.
    const QString& name = before[at].FieldLabel;
    QList<RgzAccountfield> after = before;
    QString consequence;
    // Removal drops the item; otherwise the proposed label and type replace the stored ones, and
    // the message speaks of a rename when the label differs, else of the new type.
    if (change == TItemChange::Remove) {
        after.removeAt(at);
        consequence = QStringLiteral("删除后公式将找不到它, 不能删除.");
    } else {
        after[at].FieldLabel = field.FieldLabel;
        after[at].FieldType = field.FieldType;
        consequence = field.FieldLabel != name ? QStringLiteral("改名后公式将找不到它, 不能改名.")
                                               : QStringLiteral("改为%1后公式将无法计算, 不能修改项目类型.")
                                                     .arg(TypeNames().value(field.FieldType));
    }
    // The changed item's own formula is skipped; only other items' formulas that stop compiling
    // are named.
    const QStringList broken = BrokenFormulas(before, after, field.Id);
    if (broken.isEmpty())
        return {};
    return QStringLiteral("项目%1的公式引用了\"%2\", %3").arg(QuotedNames(broken), name, consequence);
}
