/*
 * Shows one account's wage sheet for a month. It is an in-memory dataset whose fixed columns come
 * from each employee's month record and whose item columns are the account's fields; formula items
 * are computed per row. The constructor reads the items, declares the fields, compiles the
 * formulas and attaches Calculate. The dataset calls Calculate for each row to fill seniority and
 * then every formula item in order into FValues, and it records failures under (row key, item).
 * OpenSheet loads the rows. AddEmployees, RemoveRow, SaveAll and ImportPieceWork write in
 * transactions that first check the sheet is neither locked nor checked. ImportExcel fills the
 * entered columns from a workbook. FStoredValues switches the display to saved values.
 */
#include "gzAccountableSet.h"

#include "ConditionBuilder.h"
#include "EntityTable.h"
#include "ExcelTable.h"
#include "ImportError.h"
#include "PreparedStatement.h"
#include "WorkingData.h"

#include <QFileInfo>
#include <algorithm>
#include <map>
#include <tuple>

namespace {

// WorkingData supplies the captions of three fixed fields through these numbers.
constexpr int CodeLabel = 125;
constexpr int DutyLabel = 126;
constexpr int EmployTypeLabel = 128;
// Text fields and text item columns hold this many characters.
constexpr int TextWidth = 50;

// %1 takes the account's wage table and %2 the condition text that follows "where 1=1"; both are
// filled in by OpenSheet.
const QString SheetTemplate = QStringLiteral(
    "select d.*, e.Name as EmpName, ej.Code as EmpCode, ej.BankId, ej.YiBaoId, ej.YangBaoId, me.EmpId, "
    "me.EmpDeptId, dm.Name as EmpDeptName, me.EmpDuty, me.EmployType, me.Joindate, me.Gangchi, me.GangchiBZ, "
    "me.Jineng, me.JinengBZ, me.Jijian, me.MonthTotal, me.MonthPayment, m.YearX, m.MonthX from (((((%1 d "
    "left join gz_monthemp me on d.MonthempId=me.Id)  left join gz_month m on me.MonthId=m.Id)  left join "
    "employee e on me.EmpId=e.Id)  left join empjoin ej on e.Id=ej.EmpId)  left join department dm on "
    "dm.Id=ej.DutyDeptId) where 1=1 %2 order by m.YearX, m.MonthX, me.EmpDeptId");

const QString SheetChanged =
    QStringLiteral("\r\n工资表已被其他用户锁定、审核或删除, 本次修改没有保存.\r\n请重新打开工资表.\t");

const QString RowGone = QStringLiteral(
    "\r\n该记录已被其他用户移除, 或工资表已被锁定、审核或删除, 没有移除任何记录.\r\n请重新打开工资表.\t");

// reason may be null; a caller that wants no text passes nullptr and still gets the boolean
// result.
void Tell(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

QVariant KeyOrNull(const QVariant& key)
{
    // Keys of 0 or below are stored as null; for example, department key 0 becomes null.
    return key.isNull() || key.toInt() <= 0 ? QVariant() : QVariant(key.toInt());
}

QVariant NumberOrNull(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? QVariant() : QVariant(value.toDouble());
}

QVariant JoindateOf(const REmployee& employee)
{
    // A missing or invalid join date is stored as null.
    const QDateTime joined = employee.Joindate.toDateTime();
    return joined.isValid() ? QVariant(joined) : QVariant();
}

// Gives an item's value from the current row: null stays null, numeric fields become numbers, and
// other fields become text.
TgzValue ValueOf(const TField& field)
{
    if (field.IsNull())
        return {};
    if (IsNumericType(field.DataType()))
        return TgzValue::OfNumber(field.AsFloat());
    return TgzValue::OfText(field.AsString());
}

// Same rules as ValueOf, but for a given row index, so the cursor does not move.
TgzValue ValueAt(const TDataSet& rows, const TField& field, int row)
{
    if (rows.IsNullAt(field.Index(), row))
        return {};
    if (IsNumericType(field.DataType()))
        return TgzValue::OfNumber(rows.ValueAt(field.Index(), row).toDouble());
    return TgzValue::OfText(rows.TextAt(field.Index(), row));
}

// Renews the sheet's bill time only while it is neither locked nor checked; inside the writing
// transaction this both tests the state and holds the sheet's row until the commit.
bool ClaimSheet(RGzMonth& month, QString* reason)
{
    // The same time is written to the row and kept in the record.
    const QDateTime now = TgzMonthSet::ServerTime();
    // One statement both tests the state (no check time, Locked neither 1 nor -1) and writes. A
    // count of exactly one means the sheet is still open for changes.
    if (Db().ExecSql(
            QStringLiteral("update gz_month set BillTime=:BillTime where Id=:Id and CheckTime is null "
                           "and (Locked is null or abs(Locked)<>1)"),
            {DBParam(QStringLiteral("BillTime"), now), DBParam(QStringLiteral("Id"), month.Id)}) != 1) {
        Tell(reason, SheetChanged);
        return false;
    }
    // The record changes only after the row did.
    month.BillTime = now;
    return true;
}

} // namespace

// One entry per account item, indexed like FItemList and FValues.
struct TgzAccountableSet::TItem
{
    TField* Data = nullptr;
    // The computed field for an item with formula, else Data.
    TField* Shown = nullptr;
    bool HasFormula = false;
    bool IsText = false;
    int Decimals = 0;
    TgzFormula Formula;
};

TgzAccountableSet::TgzAccountableSet(const RgzAccount& account) : FAccount(account)
{
    // Items are read only once, so a change to the account's items needs a new set.
    FItems.OpenForAccount(account.Id);
    TDataSet& items = FItems.DataSet();
    // The Active test means an item set that failed to open gives an empty list instead of being
    // walked.
    for (items.First(); items.Active() && !items.Eof(); items.Next())
        FItemList << FItems.AsData();
    // Order matters: the fields must exist before the handler is attached, and formulas compile
    // against the full item list.
    DeclareFields();
    CompileFormulas();
    AttachCalculation(true);
}

TgzAccountableSet::~TgzAccountableSet() = default;

void TgzAccountableSet::DeclareFields()
{
    using T = TFieldType;
    auto text = [this](const char* name, const QString& label, bool visible = true) {
        return AddField(T::WideText, QString::fromLatin1(name), TextWidth, visible, label);
    };
    auto field = [this](T type, const char* name, const QString& label, bool visible = true) {
        return AddField(type, QString::fromLatin1(name), 0, visible, label);
    };
    const TWorkingData& labels = WorkingData();
    IdFld = field(T::Integer, "Id", {});
    YearXFld = field(T::Integer, "YearX", QStringLiteral("年"));
    MonthXFld = field(T::Integer, "MonthX", QStringLiteral("月"));
    // The key columns MonthempId, EmpId and EmpDeptId are loaded but hidden.
    MonthempIdFld = field(T::Integer, "MonthempId", {}, false);
    EmpIdFld = field(T::Integer, "EmpId", {}, false);
    EmpNameFld = text("EmpName", QStringLiteral("姓名"));
    EmpCodeFld = text("EmpCode", labels.Caption(CodeLabel));
    EmpDeptIdFld = field(T::Integer, "EmpDeptId", {}, false);
    EmpDeptNameFld = text("EmpDeptName", QStringLiteral("部门"));
    EmpDutyFld = text("EmpDuty", labels.Caption(DutyLabel));
    EmployTypeFld = text("EmployType", labels.Caption(EmployTypeLabel));
    JoindateFld = field(T::DateTime, "Joindate", QStringLiteral("入职日期"));
    AgeOfWorkFld = field(T::Integer, "AgeOfWork", QStringLiteral("工龄"));
    // Calculate sets this field from the join date and the sheet year.
    AgeOfWorkFld->SetCalculated(true);
    GangchiFld = text("Gangchi", QStringLiteral("岗次"));
    GangchiBZFld = field(T::Float, "GangchiBZ", QStringLiteral("岗次标准"));
    JinengFld = text("Jineng", QStringLiteral("技能"));
    JinengBZFld = field(T::Float, "JinengBZ", QStringLiteral("技能标准"));
    JijianFld = field(T::Float, "Jijian", QStringLiteral("计件工资"));
    BankIdFld = text("BankId", QStringLiteral("工资帐号"));
    YiBaoIdFld = text("YiBaoId", QStringLiteral("医保帐号"));
    YangBaoIdFld = text("YangBaoId", QStringLiteral("养保帐号"));

    // Fields the user may not edit; the stored and shown fields of formula items are added to this
    // list in the loop.
    QList<TField*> readOnly = {IdFld,         YearXFld,    MonthXFld,    MonthempIdFld,  EmpIdFld,
                               EmpNameFld,    EmpCodeFld,  EmpDeptIdFld, EmpDeptNameFld, EmpDutyFld,
                               EmployTypeFld, JoindateFld, AgeOfWorkFld, GangchiFld,     GangchiBZFld,
                               JinengFld,     JinengBZFld, JijianFld};
    FItemData.resize(size_t(FItemList.size()));
    for (int i = 0; i < FItemList.size(); ++i) {
        const RgzAccountfield& item = FItemList[i];
        TItem& data = FItemData[size_t(i)];
        // Compared with the items set's text type; every other type is treated as a number.
        data.IsText = item.FieldType == TgzAccountfieldsSet::TextType;
        data.Decimals = item.Xiaoshu;
        // A formula counts only when it is not blank after trimming.
        data.HasFormula = !item.FieldFormula.trimmed().isEmpty();
        const T type = data.IsText ? T::WideText : T::Float;
        const int size = data.IsText ? TextWidth : 0;
        if (!data.HasFormula) {
            // An entered item gets one visible field bound to its column.
            data.Data = AddField(type, item.FieldName(), size, true, item.FieldLabel);
            data.Shown = data.Data;
            continue;
        }
        // A formula item gets a hidden stored field plus a visible calculated field whose name
        // ends in 'c'; for example, column X gives "X" and "Xc".
        data.Data = AddField(type, item.FieldName(), size, false, item.FieldLabel + QStringLiteral("物理"));
        data.Shown = AddField(type, item.FieldName() + u'c', size, true, item.FieldLabel);
        data.Shown->SetCalculated(true);
        // The stored column of a computed item is written only by the save.
        readOnly << data.Data << data.Shown;
    }
    // Added after the items, so it follows them in field order; it stays editable.
    MonthPaymentFld = field(T::Float, "MonthPayment", QStringLiteral("实发"));
    for (TField* f : readOnly) {
        f->SetReadOnly(true);
        // Comma-terminated, for example "Id,YearX,".
        FReadOnlyFields += f->FieldName() + u',';
        // Lower-cased, so IsReadOnlyField ignores case.
        FReadOnlyNames.insert(f->FieldName().toLower());
    }
    // One value slot per item, reused by Calculate for every row.
    FValues.resize(FItemData.size());
}

void TgzAccountableSet::CompileFormulas()
{
    // Formulas refer to items by label; each entry also gives the text flag and the number of
    // decimals.
    QList<TgzFormulaItem> names;
    for (const RgzAccountfield& item : FItemList)
        names << TgzFormulaItem{item.FieldLabel, item.FieldType == TgzAccountfieldsSet::TextType,
                                item.Xiaoshu};
    for (int i = 0; i < FItemList.size(); ++i) {
        if (FItemData[size_t(i)].HasFormula)
            FItemData[size_t(i)].Formula = TgzFormula::Compile(FItemList[i].FieldFormula, names, i);
    }
}

TField* TgzAccountableSet::ShownField(int item) const
{
    return FItemData[size_t(item)].Shown;
}

TField* TgzAccountableSet::DataField(int item) const
{
    return FItemData[size_t(item)].Data;
}

void TgzAccountableSet::AttachCalculation(bool attached)
{
    // An empty handler stops calculation, so posting many rows during an import computes nothing.
    if (attached)
        DataSet().SetOnCalcFields([this](TDataSet&) { Calculate(); });
    else
        DataSet().SetOnCalcFields({});
}

void TgzAccountableSet::Recalculate()
{
    // Failures are cleared before calculation is attached again, so the next pass records them
    // afresh.
    FFailures.clear();
    AttachCalculation(true);
}

// The calculated fields of one row: seniority, then every formula item in calculation order from
// the row's values. The numeric path allocates nothing.
void TgzAccountableSet::Calculate()
{
    // Counts inclusively: a sheet year five after the join year gives 6. Without a join date, the
    // field keeps whatever it holds.
    if (!JoindateFld->IsNull())
        AgeOfWorkFld->SetAsInteger(YearXFld->AsInteger() - JoindateFld->AsDate().year() + 1);
    const int rowId = IdFld->AsInteger();
    // The inputs point at FValues, so a formula sees every item already computed earlier in this
    // loop.
    const TgzFormulaRow row = Inputs(FValues.data());
    for (int item = 0; item < int(FItemData.size()); ++item)
        CalculateItem(item, rowId, row);
}

void TgzAccountableSet::CalculateItem(int item, int rowId, const TgzFormulaRow& row)
{
    TItem& data = FItemData[size_t(item)];
    TgzValue& value = FValues[size_t(item)];
    // An entered item only passes its stored value on to later formulas.
    if (!data.HasFormula) {
        value = ValueOf(*data.Data);
        return;
    }
    // In stored mode the saved column is copied to the shown field and no formula is evaluated.
    if (FStoredValues) {
        value = ValueOf(*data.Data);
        if (!data.Data->IsNull())
            data.Shown->SetValue(data.Data->Value());
        return;
    }
    // A formula that failed to compile reports its error on every row.
    if (!data.Formula.IsValid()) {
        value = {};
        SetFailure(rowId, item, data.Formula.Error().Describe());
        return;
    }
    TgzValue result;
    if (!data.Formula.Evaluate(row, result, &FReason)) {
        value = {};
        SetFailure(rowId, item, FReason);
        return;
    }
    // A text result for a numeric item is converted after trimming: " 12.5 " gives 12.5, while
    // "abc" records a failure.
    if (!data.IsText && result.kind == TgzValue::Text) {
        bool isNumber = false;
        result = TgzValue::OfNumber(result.text.trimmed().toDouble(&isNumber));
        if (!isNumber) {
            value = {};
            SetFailure(rowId, item, QStringLiteral("计算结果不是数字"));
            return;
        }
    }
    // Success removes any earlier failure for this cell.
    ClearFailure(rowId, item);
    if (data.IsText) {
        // A numeric result for a text item becomes its number text; for example, 3.0 gives "3".
        value = result.kind == TgzValue::Number ? TgzValue::OfText(QString::number(result.number)) : result;
        if (!value.IsNull())
            data.Shown->SetAsString(value.text);
        return;
    }
    if (result.IsNull()) {
        value = {};
        return;
    }
    // FValues keeps the rounded value, so later formulas see exactly what the cell shows.
    const double rounded = TgzFormula::Round(result.number, data.Decimals);
    value = TgzValue::OfNumber(rounded);
    // Shown as "0" with no decimals: the cell stays empty, as the item's column will.
    if (data.Decimals == 0 && rounded == 0)
        return;
    data.Shown->SetAsFloat(rounded);
}

TgzFormulaRow TgzAccountableSet::Inputs(const TgzValue* items) const
{
    TgzFormulaRow row;
    row.Items = items;
    row.YearX = TgzValue::OfNumber(YearXFld->AsInteger());
    row.MonthX = TgzValue::OfNumber(MonthXFld->AsInteger());
    // Seniority is null when there is no join date; it is not 0.
    row.AgeOfWork = AgeOfWorkFld->IsNull() ? TgzValue() : TgzValue::OfNumber(AgeOfWorkFld->AsInteger());
    row.Duty = TgzValue::OfText(EmpDutyFld->AsString());
    row.EmployType = TgzValue::OfText(EmployTypeFld->AsString());
    row.Jijian = JijianFld->IsNull() ? TgzValue() : TgzValue::OfNumber(JijianFld->AsFloat());
    return row;
}

void TgzAccountableSet::SetFailure(int rowId, int item, const QString& reason)
{
    // The key is (row key, item); rows not yet given a key all share row key 0.
    FFailures.insert({rowId, item}, reason);
}

void TgzAccountableSet::ClearFailure(int rowId, int item)
{
    // The emptiness test keeps the common case, a sheet without failures, cheap.
    if (!FFailures.isEmpty())
        FFailures.remove({rowId, item});
}

int TgzAccountableSet::ItemOf(const TField& field) const
{
    // Matches the shown field by pointer, so the hidden stored field of a formula item gives -1.
    for (int i = 0; i < int(FItemData.size()); ++i) {
        if (FItemData[size_t(i)].Shown == &field)
            return i;
    }
    return -1;
}

QString TgzAccountableSet::FailureAt(int row, const TField& field) const
{
    // Grids ask for every cell they paint; most sheets have no failure at all.
    if (FFailures.isEmpty())
        return {};
    const int item = ItemOf(field);
    const TDataSet& rows = DataSet();
    if (item < 0 || row < 0 || row >= rows.RecordCount())
        return {};
    // Looked up by the row's key rather than its position, so failures stay with their rows after
    // a re-sort.
    return FFailures.value({rows.ValueAt(IdFld->Index(), row).toInt(), item});
}

QList<TgzItemFailure> TgzAccountableSet::FailureSummary() const
{
    // std::map keeps the summary in item order.
    std::map<int, std::pair<int, TgzItemFailure>> byItem; // item -> (first row key, failure)
    for (auto it = FFailures.cbegin(); it != FFailures.cend(); ++it) {
        const auto [rowId, item] = it.key();
        auto found = byItem.find(item);
        if (found == byItem.end()) {
            // The first failure of an item starts its count at 1.
            byItem.emplace(item, std::pair{rowId, TgzItemFailure{FItemList[item].FieldLabel, 1, it.value()}});
            continue;
        }
        ++found->second.second.Rows;
        // The reason from the smallest row key wins, whatever order the hash gives.
        if (rowId < found->second.first) {
            found->second.first = rowId;
            found->second.second.Reason = it.value();
        }
    }
    QList<TgzItemFailure> summary;
    for (const auto& [item, failure] : byItem)
        summary << failure.second;
    return summary;
}

QString TgzAccountableSet::FailureMessage() const
{
    const QList<TgzItemFailure> summary = FailureSummary();
    if (summary.isEmpty())
        return {};
    QString text = QStringLiteral("\r\n以下项目有无法计算的行, 这些格子显示为空, 保存时存为空值:\r\n");
    for (const TgzItemFailure& failure : summary)
        text += QStringLiteral("\r\n%1: %2 行, %3").arg(failure.Item).arg(failure.Rows).arg(failure.Reason);
    // Ends with a tab, like the other messages here.
    return text + u'\t';
}

QString TgzAccountableSet::Explain(int row, const TField& field) const
{
    const int item = ItemOf(field);
    const TDataSet& rows = DataSet();
    if (item < 0 || !FItemData[size_t(item)].HasFormula || row < 0 || row >= rows.RecordCount())
        return {};
    // A locked sheet shows what was saved, which today's formula need not give.
    if (FStoredValues)
        return QStringLiteral("保存时的值 %1").arg(rows.TextAt(field.Index(), row));
    const TItem& data = FItemData[size_t(item)];
    std::vector<TgzValue> values;
    // Every item's displayed value at that row serves as input, rather than FValues, which belongs
    // to the last calculated row.
    for (const TItem& earlier : FItemData)
        values.push_back(ValueAt(rows, *earlier.Shown, row));
    TgzFormulaRow inputs;
    inputs.Items = values.data();
    // Null cells stay null instead of becoming 0.
    auto number = [&](const TField* f) {
        return rows.IsNullAt(f->Index(), row) ? TgzValue()
                                              : TgzValue::OfNumber(rows.ValueAt(f->Index(), row).toDouble());
    };
    inputs.YearX = number(YearXFld);
    inputs.MonthX = number(MonthXFld);
    inputs.AgeOfWork = number(AgeOfWorkFld);
    inputs.Duty = TgzValue::OfText(rows.TextAt(EmpDutyFld->Index(), row));
    inputs.EmployType = TgzValue::OfText(rows.TextAt(EmployTypeFld->Index(), row));
    inputs.Jijian = number(JijianFld);
    return data.Formula.Explain(inputs, data.Decimals);
}

bool TgzAccountableSet::IsReadOnlyField(const TField& field) const
{
    return FReadOnlyNames.contains(field.FieldName().toLower());
}

int TgzAccountableSet::OpenSheet(const RGzMonth& month, const QString& deptCode, bool storedValues, int empId,
                                 const QString& duty, const QString& employType)
{
    // Remembered for SaveAll and ImportPieceWork.
    FMonth = month;
    FStoredValues = storedValues;
    // Old failures belong to the rows of the previous sheet.
    FFailures.clear();
    TConditionBuilder conditions;
    conditions.Key(QStringLiteral("e.Id"), empId);
    conditions.TextStartsWith(QStringLiteral("dm.Code"), deptCode);
    conditions.TextEquals(QStringLiteral("me.EmployType"), employType);
    conditions.TextEquals(QStringLiteral("me.EmpDuty"), duty);
    // The month key limits the rows to this sheet.
    conditions.Key(QStringLiteral("m.Id"), month.Id);
    return Open(SheetTemplate.arg(FAccount.Acountable, conditions.Text()));
}

bool TgzAccountableSet::AddEmployee(const RGzMonth& month, const REmployee& employee, QString* reason)
{
    QStringList refusals;
    if (AddEmployees(month, {employee}, &refusals, reason) == 1)
        return true;
    // When the only employee was refused, the refusal text replaces reason.
    if (!refusals.isEmpty())
        Tell(reason, refusals.first());
    return false;
}

int TgzAccountableSet::AddEmployees(const RGzMonth& month, const QList<REmployee>& employees,
                                    QStringList* refusals, QString* reason)
{
    // (employee, wage-table row key, employee row key) of every row written.
    std::vector<std::tuple<const REmployee*, int, int>> added;
    QStringList refused;
    const bool written = InTransaction([&] {
        // Emptied at the start of the lambda, so the lists reflect only what this run wrote.
        added.clear();
        refused.clear();
        TDatabase& db = Db();
        // This only reads the state; unlike ClaimSheet, it does not write the month row.
        if (db.ScalarValue(QStringLiteral("select Id from gz_month where Id=:Id and CheckTime is null and "
                                          "(Locked is null or abs(Locked)<>1)"),
                           {DBParam(QStringLiteral("Id"), month.Id)})
                .isNull()) {
            Tell(reason, SheetChanged);
            return false;
        }
        // Across every sheet of the month, so that nobody is paid twice.
        QSet<int> paid;
        // Covers the sheets of every account for that year and month.
        QSqlQuery query = db.Query(
            QStringLiteral("select me.EmpId from gz_monthemp me left join gz_month m on "
                           "me.MonthId=m.Id where m.YearX=:YearX and m.MonthX=:MonthX"),
            {DBParam(QStringLiteral("YearX"), month.YearX), DBParam(QStringLiteral("MonthX"), month.MonthX)});
        while (query.next())
            paid.insert(query.value(0).toInt());
        TPreparedStatement insertPerson(QStringLiteral(
            "insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId, EmpDuty, EmployType, Joindate, Gangchi, "
            "GangchiBZ, Jineng, JinengBZ)values(:Id, :MonthId, :EmpId, :EmpDeptId, :EmpDuty, :EmployType, "
            ":Joindate,:Gangchi,:GangchiBZ,:Jineng,:JinengBZ)"));
        TPreparedStatement insertRow(QStringLiteral("insert into %1(Id, MonthempId)values(:Id, :MonthempId)")
                                         .arg(FAccount.Acountable));
        // Both keys are drawn once and then counted up; for example, 40 and 7 become 41 and 8 for
        // the next employee written.
        int monthempId = NextKey(QStringLiteral("gz_monthemp"));
        int rowId = NextKey(FAccount.Acountable);
        for (const REmployee& employee : employees) {
            // Each written employee is added to paid, so a duplicate within the list is refused as
            // well.
            if (paid.contains(employee.Id)) {
                refused << QStringLiteral("%1在%2年%3月份的工资记录已存在,不允许重复添加")
                               .arg(employee.Name)
                               .arg(month.YearX)
                               .arg(month.MonthX);
                continue;
            }
            if (insertPerson.Execute(
                    {DBParam(QStringLiteral("Id"), monthempId), DBParam(QStringLiteral("MonthId"), month.Id),
                     DBParam(QStringLiteral("EmpId"), employee.Id),
                     DBParam(QStringLiteral("EmpDeptId"), KeyOrNull(employee.DutyDeptId)),
                     DBParam(QStringLiteral("EmpDuty"), employee.DutyName),
                     DBParam(QStringLiteral("EmployType"), employee.EmployType),
                     DBParam(QStringLiteral("Joindate"), JoindateOf(employee)),
                     DBParam(QStringLiteral("Gangchi"), employee.Gangchi),
                     DBParam(QStringLiteral("GangchiBZ"), NumberOrNull(employee.GangchiBZ)),
                     DBParam(QStringLiteral("Jineng"), employee.Jineng),
                     DBParam(QStringLiteral("JinengBZ"), NumberOrNull(employee.JinengBZ))}) != 1 ||
                insertRow.Execute({DBParam(QStringLiteral("Id"), rowId),
                                   DBParam(QStringLiteral("MonthempId"), monthempId)}) != 1)
                return false;
            paid.insert(employee.Id);
            // Holds pointers into the caller's list, which stays alive for this call.
            added.emplace_back(&employee, rowId++, monthempId++);
        }
        return true;
    });
    if (!written)
        return -1;
    // Refusals are delivered only when the transaction succeeded.
    if (refusals)
        *refusals << refused;
    if (DataSet().Active()) {
        for (const auto& [employee, rowId, monthempId] : added)
            AppendRow(month, *employee, rowId, monthempId);
        // Computed while the rows had no key yet.
        FFailures.removeIf([](const auto& failure) { return failure.key().first == 0; });
    }
    return int(added.size());
}

void TgzAccountableSet::AppendRow(const RGzMonth& month, const REmployee& employee, int rowId, int monthempId)
{
    TDataSet& rows = DataSet();
    // Item columns stay null. The row mirrors the inserted gz_monthemp values, plus names taken
    // from the employee record.
    rows.Append();
    IdFld->SetAsInteger(rowId);
    YearXFld->SetAsInteger(month.YearX);
    MonthXFld->SetAsInteger(month.MonthX);
    MonthempIdFld->SetAsInteger(monthempId);
    EmpIdFld->SetAsInteger(employee.Id);
    EmpNameFld->SetAsString(employee.Name);
    EmpCodeFld->SetAsString(employee.Code);
    EmpDeptIdFld->SetValue(KeyOrNull(employee.DutyDeptId));
    EmpDeptNameFld->SetAsString(employee.DutyDeptName);
    EmpDutyFld->SetAsString(employee.DutyName);
    EmployTypeFld->SetAsString(employee.EmployType);
    JoindateFld->SetValue(JoindateOf(employee));
    GangchiFld->SetAsString(employee.Gangchi);
    GangchiBZFld->SetValue(NumberOrNull(employee.GangchiBZ));
    JinengFld->SetAsString(employee.Jineng);
    JinengBZFld->SetValue(NumberOrNull(employee.JinengBZ));
    BankIdFld->SetAsString(employee.BankId);
    YiBaoIdFld->SetAsString(employee.YiBaoId);
    YangBaoIdFld->SetAsString(employee.YangBaoId);
    rows.Post();
}

bool TgzAccountableSet::RemoveRow(int rowId, QString* reason)
{
    // Every statement below uses the account's own wage table.
    const QString& table = FAccount.Acountable;
    const TDBParameters byRow = {DBParam(QStringLiteral("Id"), rowId)};
    const bool removed = InTransaction([&] {
        TDatabase& db = Db();
        // Only from a sheet that is still open for changes.
        const QVariant monthempId = db.ScalarValue(
            QStringLiteral("select t.MonthempId from %1 t, gz_monthemp me, gz_month m where t.Id=:Id and "
                           "t.MonthempId=me.Id and me.MonthId=m.Id and m.CheckTime is null and (m.Locked is "
                           "null or abs(m.Locked)<>1)")
                .arg(table),
            byRow);
        // Null when the row is gone or its sheet is locked or checked.
        if (monthempId.isNull()) {
            Tell(reason, RowGone);
            return false;
        }
        // The wage row is deleted first, because it refers to the gz_monthemp row.
        if (db.ExecSql(QStringLiteral("delete from %1 where Id=:Id").arg(table), byRow) != 1)
            return false;
        return db.ExecSql(QStringLiteral("delete from gz_monthemp where Id=:Id"),
                          {DBParam(QStringLiteral("Id"), monthempId)}) == 1;
    });
    if (!removed)
        return false;
    TDataSet& rows = DataSet();
    if (rows.Active() && rows.Locate(QStringLiteral("Id"), rowId))
        rows.Delete();
    // Failures recorded for the removed row go with it.
    FFailures.removeIf([rowId](const auto& failure) { return failure.key().first == rowId; });
    return true;
}

bool TgzAccountableSet::SaveAll(QString* reason)
{
    // Pending edits go into the rows before they are read.
    Post();
    TDataSet& rows = DataSet();
    if (!rows.Active())
        return true;
    // Checked before the transaction, so nothing is written when a text is too long.
    if (!TextsFit(reason))
        return false;
    // A copy, so that FMonth gets the new bill time only after the commit.
    RGzMonth month = FMonth;
    const bool saved = InTransaction([&] {
        if (!ClaimSheet(month, reason))
            return false;
        return SaveRows(reason);
    });
    if (saved)
        FMonth.BillTime = month.BillTime;
    return saved;
}

// PostgreSQL would refuse a longer text and SQLite keep it: both refuse it here, before anything
// is written.
bool TgzAccountableSet::TextsFit(QString* reason) const
{
    const TDataSet& rows = DataSet();
    for (const TItem& data : FItemData) {
        if (!data.IsText)
            continue;
        for (int row = 0; row < rows.RecordCount(); ++row) {
            // Counts QChar units.
            const qsizetype length = rows.TextAt(data.Shown->Index(), row).size();
            if (length <= TextWidth)
                continue;
            Tell(reason,
                 QStringLiteral("\r\n%1的“%2”内容太长: 最多只能有 %3 个字, 现在有 %4 个字. 数据没有保存.\t")
                     .arg(rows.TextAt(EmpNameFld->Index(), row), data.Shown->DisplayLabel())
                     .arg(TextWidth)
                     .arg(length));
            return false;
        }
    }
    return true;
}

bool TgzAccountableSet::SaveRows(QString* reason)
{
    const TDataSet& rows = DataSet();
    // Columns follow item order, so index i also selects FItemData[i].
    QStringList columns;
    QStringList assignments;
    int totalItem = -1;
    for (int i = 0; i < FItemList.size(); ++i) {
        columns << FItemList[i].FieldName();
        assignments << QStringLiteral("%1=:%1").arg(columns.last());
        // When several items are marked as total, the last one wins.
        if (FItemList[i].IsTotal)
            totalItem = i;
    }
    std::unique_ptr<TPreparedStatement> items;
    // An account without items writes only the totals.
    if (!assignments.isEmpty())
        items = std::make_unique<TPreparedStatement>(
            QStringLiteral("update %1 set %2 where Id=:Id")
                .arg(FAccount.Acountable, assignments.join(QStringLiteral(", "))));
    TPreparedStatement totals(QStringLiteral(
        "update gz_monthemp set MonthTotal=:MonthTotal, MonthPayment=:MonthPayment where Id=:Id"));
    // Parameter names are built once, outside the row loop.
    const QString id = QStringLiteral("Id");
    const QString monthTotal = QStringLiteral("MonthTotal");
    const QString monthPayment = QStringLiteral("MonthPayment");
    const int count = rows.RecordCount();
    TDBParameters params;
    for (int row = 0; row < count; ++row) {
        // Starts at 0.0, so a sheet without a total item stores zero.
        QVariant total = 0.0;
        params.clear();
        for (int i = 0; i < int(FItemData.size()); ++i) {
            const TItem& data = FItemData[size_t(i)];
            const int field = data.Shown->Index();
            QVariant value;
            if (data.IsText) {
                if (!rows.IsNullAt(field, row))
                    value = rows.TextAt(field, row);
            } else if (!rows.IsNullAt(field, row)) {
                // Computed values come rounded already; entered ones are stored as the item shows them.
                const double number = rows.ValueAt(field, row).toDouble();
                value = data.HasFormula ? number : TgzFormula::Round(number, data.Decimals);
            }
            if (i == totalItem)
                total = data.IsText ? NumberOrNull(value) : value;
            // A null cell is passed as a null parameter and clears the column.
            params << TDBParameter{columns[i], value};
        }
        params << TDBParameter{id, rows.ValueAt(IdFld->Index(), row)};
        // Each row must change exactly one row in both tables; a count of zero means someone else
        // removed it.
        const bool written =
            (!items || items->Execute(params) == 1) &&
            totals.Execute(
                {TDBParameter{monthTotal, total},
                 TDBParameter{monthPayment, NumberOrNull(rows.ValueAt(MonthPaymentFld->Index(), row))},
                 TDBParameter{id, rows.ValueAt(MonthempIdFld->Index(), row)}}) == 1;
        if (!written) {
            Tell(reason,
                 QStringLiteral("\r\n%1的工资记录已被其他用户移除, 本次修改没有保存.\r\n请刷新后再试.\t")
                     .arg(rows.TextAt(EmpNameFld->Index(), row)));
            return false;
        }
        ReportProgress(OnProgress, count, row + 1);
    }
    return true;
}

int TgzAccountableSet::ImportPieceWork(QString* reason)
{
    Post();
    TDataSet& rows = DataSet();
    if (!rows.Active() || FMonth.Id <= 0)
        return 0;
    // The month runs from this first day up to, but not including, the first day of the next
    // month.
    const QDate first(FMonth.YearX, FMonth.MonthX, 1);
    QHash<int, double> amounts;
    RGzMonth month = FMonth;
    const bool imported = InTransaction([&] {
        if (!ClaimSheet(month, reason))
            return false;
        // A range on the date itself, so that the index on BizDate serves the month.
        QSqlQuery query = Db().Query(
            QStringLiteral("select EmpId, sum(BizQty*Price) from gz_jijians where BizDate>=:DateFrom and "
                           "BizDate<:DateTo group by EmpId"),
            {DBParam(QStringLiteral("DateFrom"), first.startOfDay()),
             DBParam(QStringLiteral("DateTo"), first.addMonths(1).startOfDay())});
        while (query.next())
            amounts.insert(query.value(0).toInt(), query.value(1).toDouble());
        TPreparedStatement update(QStringLiteral("update gz_monthemp set Jijian=:Jijian where Id=:Id"));
        const int count = rows.RecordCount();
        for (int row = 0; row < count; ++row) {
            // Employees with no entries get a null Jijian, which clears any earlier import. Update
            // counts are not checked.
            const auto found = amounts.constFind(rows.ValueAt(EmpIdFld->Index(), row).toInt());
            update.Execute({DBParam(QStringLiteral("Jijian"),
                                    found == amounts.constEnd() ? QVariant() : QVariant(*found)),
                            DBParam(QStringLiteral("Id"), rows.ValueAt(MonthempIdFld->Index(), row))});
            ReportProgress(OnProgress, count, row + 1);
        }
        return true;
    });
    if (!imported)
        return -1;
    FMonth.BillTime = month.BillTime;
    // Mirrors the written values in the cache only after the commit.
    TControlsDisabled quiet(rows);
    const TBookmark current = rows.Bookmark();
    int updated = 0;
    // Each Post here triggers calculation for that row.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const auto found = amounts.constFind(EmpIdFld->AsInteger());
        rows.Edit();
        if (found == amounts.constEnd()) {
            JijianFld->Clear();
        } else {
            JijianFld->SetAsFloat(*found);
            // Counts only employees who had entries.
            ++updated;
        }
        rows.Post();
    }
    if (rows.BookmarkValid(current))
        rows.GotoBookmark(current);
    return updated;
}

TgzImportResult TgzAccountableSet::ImportExcel(const QString& fileName)
{
    TgzImportResult result;
    TExcelTable workbook;
    // Open and SelectSheet may throw EImportError; catching it here turns its message into
    // Problem.
    try {
        if (!workbook.Open(fileName)) {
            result.Problem =
                QStringLiteral("\r\n文件%1不存在, 没有导入任何数据.\t").arg(QFileInfo(fileName).fileName());
            return result;
        }
        if (workbook.SheetNames().isEmpty()) {
            result.Problem = QStringLiteral("\r\n工作簿中没有工作表, 没有导入任何数据.\t");
            return result;
        }
        // Only the first sheet of the workbook is read.
        workbook.SelectSheet(workbook.SheetNames().first());
    } catch (const EImportError& e) {
        result.Problem = QStringLiteral("\r\n") + e.Message() + QStringLiteral("\r\n没有导入任何数据.\t");
        return result;
    }
    const TDataSet& sheet = workbook.Table();
    const QStringList headings = workbook.ColumnNames();
    // Columns are matched by heading text against field display labels.
    const int nameColumn = headings.indexOf(EmpNameFld->DisplayLabel());
    if (nameColumn < 0) {
        result.Problem =
            QStringLiteral("\r\n工作表中没有\"%1\"列, 无法对应到工资表中的人员, 没有导入任何数据.\t")
                .arg(EmpNameFld->DisplayLabel());
        return result;
    }
    // Only what the user may type into the sheet: entered items, the net payment, the account numbers.
    QList<QPair<TField*, int>> mapping;
    TDataSet& rows = DataSet();
    for (int f = 0; f < rows.FieldCount(); ++f) {
        TField* field = rows.Field(f);
        // Calculated, read-only and hidden fields are skipped.
        if (field->Calculated() || IsReadOnlyField(*field) || !field->Visible())
            continue;
        const int column = headings.indexOf(field->DisplayLabel());
        if (column >= 0)
            mapping.append({field, column});
    }
    // Every number is checked before any row changes, so a bad cell leaves the sheet as it was.
    for (int row = 0; row < sheet.RecordCount(); ++row) {
        for (const auto& [field, column] : mapping) {
            const QString cell = sheet.TextAt(column, row).trimmed();
            bool isNumber = true;
            // An empty cell is allowed; it clears the field later.
            if (IsNumericType(field->DataType()) && !cell.isEmpty())
                cell.toDouble(&isNumber);
            if (!isNumber) {
                result.Problem = QStringLiteral("\r\n第%1行\"%2\"列的\"%3\"不是数字, 没有导入任何数据.\t")
                                     .arg(workbook.SheetRow(row))
                                     .arg(field->DisplayLabel(), cell);
                return result;
            }
        }
    }
    // Pending edits are posted, then calculation stops, so the imported rows are not computed on
    // each Post; it is attached again at the end.
    Post();
    AttachCalculation(false);
    {
        TControlsDisabled quiet(rows);
        const TBookmark current = rows.Bookmark();
        // The first row of each name, found without a walk per workbook row.
        QHash<QString, int> rowOfName;
        // Walking backwards lets earlier rows overwrite later ones; for example, a name at rows 2
        // and 5 keeps 2.
        for (int row = rows.RecordCount() - 1; row >= 0; --row)
            rowOfName.insert(rows.TextAt(EmpNameFld->Index(), row), row);
        const int count = sheet.RecordCount();
        for (int row = 0; row < count; ++row) {
            ReportProgress(OnProgress, count, row + 1);
            const QString name = sheet.TextAt(nameColumn, row).trimmed();
            if (name.isEmpty())
                continue;
            const auto found = rowOfName.constFind(name);
            if (found == rowOfName.constEnd()) {
                // Names not on the sheet are collected for the caller; no row is added for them.
                result.NotFound << name;
                continue;
            }
            // Record numbers start at 1, row indexes at 0.
            rows.SetRecNo(*found + 1);
            rows.Edit();
            for (const auto& [field, column] : mapping) {
                const QString cell = sheet.TextAt(column, row).trimmed();
                if (cell.isEmpty())
                    field->Clear();
                else if (IsNumericType(field->DataType()))
                    field->SetAsFloat(cell.toDouble());
                else
                    field->SetAsString(cell);
            }
            rows.Post();
            ++result.Imported;
        }
        if (rows.BookmarkValid(current))
            rows.GotoBookmark(current);
    }
    // Failures are cleared because the next calculation pass starts afresh.
    FFailures.clear();
    AttachCalculation(true);
    return result;
}
