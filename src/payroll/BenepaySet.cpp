/*
 * Stores and reads welfare bills: headers in benepay and lines in benepaydl. Every write is a
 * statement guarded by the state it expects (key, maker, check time). When such a statement
 * changes no row, a refusal function reads the stored header back through StoredBill to tell the
 * user why. SaveBill runs SaveHeader, then SaveLines, on a copy of the bill inside one
 * transaction. DeleteBill and ToggleCheck follow the same order of guarded statement, then
 * explanation. TBenepayWhere builds the where clause for both the bill list and the line query.
 */
#include "BenepaySet.h"

#include "BenepaydlSet.h"
#include "EntityTable.h"
#include "Operator.h"
#include "qxLib.h"

// A null moment gives an empty string rather than the text of an invalid date.
QString BillTimeText(const QVariant& moment)
{
    return moment.isNull() ? QString() : moment.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

namespace {

QVariant NullableDate(const TField& field)
{
    // Keeps a null field null rather than turning it into a date value.
    return field.IsNull() ? QVariant() : QVariant(field.AsDateTime());
}

// A bill's header as it is stored now, to tell why a guarded statement changed no row.
struct TStoredBill
{
    // False when no row with the key was read; the other members then keep their defaults.
    bool Exists = false;
    QString Billman;
    QString Checkman;
    QDateTime CheckTime;

    // The checked state is read from the check time, as the guarded statements read it.
    bool Checked() const { return CheckTime.isValid(); }
    QString CheckedText() const
    {
        return QStringLiteral("单据已经被用户%1在%2时审核.").arg(Checkman, BillTimeText(CheckTime));
    }
};

TStoredBill StoredBill(int id)
{
    TRecordSet stored;
    stored.AddField(TFieldType::DateTime, QStringLiteral("CheckTime"));
    stored.AddField(TFieldType::Text, QStringLiteral("Checkman"), 30);
    stored.AddField(TFieldType::Text, QStringLiteral("Billman"), 30);
    TStoredBill bill;
    // Anything but exactly one row, including a failed query, counts as the bill being gone.
    if (stored.Open(QStringLiteral("select CheckTime, Checkman, Billman from benepay where Id=:Id"),
                    {DBParam(QStringLiteral("Id"), id)}) != 1)
        return bill;
    const TDataSet& row = stored.DataSet();
    bill.Exists = true;
    bill.CheckTime = row.FieldByName(QStringLiteral("CheckTime")).AsDateTime();
    bill.Checkman = row.FieldByName(QStringLiteral("Checkman")).AsString();
    bill.Billman = row.FieldByName(QStringLiteral("Billman")).AsString();
    return bill;
}

QString UpdateRefusal(int id)
{
    const TStoredBill stored = StoredBill(id);
    const QString loginId = CurrentOperator().LoginId;
    // The checks follow the update's where clause in order: the row by key, then an unset check
    // time, then the maker. When all three hold, the reason is unknown.
    if (!stored.Exists)
        return QStringLiteral("单据已经被删除.");
    if (stored.Checked())
        return stored.CheckedText();
    if (stored.Billman != loginId)
        return QStringLiteral("操作员%1不是单据的编制人%2,不允许修改.").arg(loginId, stored.Billman);
    return QStringLiteral("主表update未返回正确标识,未知原因.");
}

// Any operator may delete an unchecked bill; what stops it is its check or its absence.
QString DeleteRefusal(const RBenepayBill& bill)
{
    const TStoredBill stored = StoredBill(bill.Id);
    if (!stored.Exists)
        return QStringLiteral("记录已经被其他用户删除.");
    if (stored.Checked())
        return QStringLiteral("单据已经被其他用户%1审核,不允许删除.").arg(stored.Checkman);
    // The delete statement matches the maker carried by the bill, so the stored maker is compared
    // with that, not with the current operator.
    if (stored.Billman != bill.Billman)
        return QStringLiteral("操作员%1不是单据的编制人%2,不允许删除.")
            .arg(CurrentOperator().LoginId, stored.Billman);
    return QStringLiteral("未知原因.");
}

QString ToggleRefusal(int id, bool checking)
{
    const TStoredBill stored = StoredBill(id);
    if (!stored.Exists)
        return QStringLiteral("单据已经被删除.");
    // A check is guarded only by an unset check time, so once the bill exists, the known reason is
    // that someone checked it meanwhile.
    if (checking)
        return stored.Checked() ? stored.CheckedText() : QStringLiteral("未知原因.");
    // Unchecking also needs a set check time and the current operator as checker. Failing the
    // first means someone already unchecked it; otherwise the checker is another operator.
    if (!stored.Checked())
        return QStringLiteral("单据已经被取消审核.");
    return QStringLiteral("您不是单据审核人,不能取消审核该单据");
}

bool SaveHeader(RBenepayBill& bill, QString& refusal)
{
    TDBParameters params{
        DBParam(QStringLiteral("Title"), bill.Title), DBParam(QStringLiteral("Paydate"), bill.Paydate),
        DBParam(QStringLiteral("ItemId"), bill.ItemId), DBParam(QStringLiteral("DeptId"), bill.DeptId),
        DBParam(QStringLiteral("Note"), bill.Note)};
    TDatabase& db = Db();
    // A nonzero key means the bill is stored. The update touches it only while the current
    // operator is its maker and it is unchecked, and it leaves Billman as it is.
    if (bill.Id != 0) {
        // The make time is written back as the bill carries it, so an edit keeps the original
        // time.
        params << DBParam(QStringLiteral("BillTime"), bill.BillTime) << DBParam(QStringLiteral("Id"), bill.Id)
               << DBParam(QStringLiteral("Billman"), CurrentOperator().LoginId);
        if (db.ExecSql(QStringLiteral("update benepay set Title=:Title, Paydate=:Paydate, ItemId=:ItemId, "
                                      "DeptId=:DeptId, BillTime=:BillTime, [Note]=:Note where Id=:Id and "
                                      "Billman=:Billman and CheckTime is null"),
                       params) == 1)
            return true;
        refusal = UpdateRefusal(bill.Id);
        return false;
    }
    // A new bill takes its key and make time here, on the copy SaveBill passes, so they reach the
    // caller only when the whole save succeeds.
    bill.Id = NextKey(QStringLiteral("benepay"));
    bill.BillTime = WholeSeconds(QDateTime::currentDateTime());
    params << DBParam(QStringLiteral("BillTime"), bill.BillTime) << DBParam(QStringLiteral("Id"), bill.Id)
           << DBParam(QStringLiteral("Billman"), bill.Billman);
    if (db.ExecSql(
            QStringLiteral("insert into benepay(Title, Paydate, ItemId, DeptId, Billman, BillTime,[Note], "
                           "Id)values(:Title,:Paydate,:ItemId,:DeptId,:Billman,:BillTime,:Note,:Id)"),
            params) == 1)
        return true;
    refusal = QStringLiteral("主表insert未返回正确标识,原因未知.");
    return false;
}

bool SaveLine(RBenepaydl& line)
{
    // A key below 1 marks a line never stored. It receives the next benepaydl key before the
    // statement, so the same key parameter serves both statements.
    const bool inserting = line.dlId < 1;
    if (inserting)
        line.dlId = NextKey(QStringLiteral("benepaydl"), QStringLiteral("dlId"));
    const TDBParameters params{
        DBParam(QStringLiteral("MastId"), line.MastId), DBParam(QStringLiteral("EmpId"), line.EmpId),
        DBParam(QStringLiteral("DeptId"), line.DeptId), DBParam(QStringLiteral("Fund"), line.Fund),
        DBParam(QStringLiteral("dlNote"), line.dlNote), DBParam(QStringLiteral("dlId"), line.dlId)};
    return Db().ExecSql(inserting
                            ? QStringLiteral("insert into benepaydl(MastId, EmpId, DeptId, Fund, dlNote, "
                                             "dlId)values(:MastId,:EmpId,:DeptId,:Fund,:dlNote,:dlId)")
                            : QStringLiteral("update benepaydl set MastId=:MastId, EmpId=:EmpId, "
                                             "DeptId=:DeptId, Fund=:Fund, dlNote=:dlNote where dlId=:dlId"),
                        params) == 1;
}

// The stored lines become the bill's: those no longer in it go, the others are updated or added.
bool SaveLines(RBenepayBill& bill)
{
    QStringList kept;
    for (const RBenepaydl& line : bill.Lines)
        kept << QString::number(qMax(line.dlId, 0));
    // With no lines, "not in ()" would not be valid SQL; -1 is listed instead, so every stored
    // line of the bill is deleted.
    if (kept.isEmpty())
        kept << QStringLiteral("-1");
    Db().ExecSql(QStringLiteral("delete from benepaydl where MastId=%1 and dlId not in (%2)")
                     .arg(bill.Id)
                     .arg(kept.join(u',')));
    for (RBenepaydl& line : bill.Lines) {
        // Each line is bound to the bill here, which a new bill needs because its key was only
        // just assigned.
        line.MastId = bill.Id;
        if (!SaveLine(line))
            return false;
    }
    return true;
}

} // namespace

TBenepayWhere::TBenepayWhere(TScope scope)
{
    using K = TConditionKind;
    IdFld = AddCondition(K::Key, QStringLiteral("Id"), QString(), {QStringLiteral("m.Id")}, false);
    DeptIdFld =
        AddCondition(K::Key, QStringLiteral("DeptId"), QString(), {QStringLiteral("m.DeptId")}, false);
    DeptCodeFld = AddCondition(K::TextStartsWith, QStringLiteral("DeptCode"), QStringLiteral("部门"),
                               {QStringLiteral("d1.Code")});
    ItemIdFld =
        AddCondition(K::Key, QStringLiteral("ItemId"), QString(), {QStringLiteral("m.ItemId")}, false);
    // Only the Lines query joins benepaydl as d, so only there can a condition use d.EmpId.
    EmpIdFld = scope == Lines ? AddCondition(K::Key, QStringLiteral("EmpId"), QString(),
                                             {QStringLiteral("d.EmpId")}, false)
                              : AddField(TFieldType::Integer, QStringLiteral("EmpId"), false);
    Paydate1Fld = AddCondition(K::DateFrom, QStringLiteral("Paydate1"), QStringLiteral("开始日期"),
                               {QStringLiteral("m.Paydate")});
    Paydate2Fld = AddCondition(K::DateTo, QStringLiteral("Paydate2"), QStringLiteral("截止日期"),
                               {QStringLiteral("m.Paydate")});
    CheckStateFld =
        AddFieldDef(TFieldType::WideText, QStringLiteral("CheckState"), 10, true, QStringLiteral("审核状态"));
    CreateDataSet();
}

const QString TBenepayWhere::UncheckedText = QStringLiteral("未审核");
const QString TBenepayWhere::CheckedText = QStringLiteral("已审核");

// The check time is the check state: null exactly while the bill is unchecked.
QString TBenepayWhere::StatementWithState(const QString& selectTemplate)
{
    // The state clause is appended in the same leading " and " form as the condition text, so
    // ReplaceFirstAnd treats it alike whether or not other conditions are set. Example: with only
    // CheckState set to UncheckedText, the whole condition is " and m.CheckTime is null". Any
    // other state text adds nothing.
    QString conditions = ConditionText();
    const QString state = CheckStateFld->AsString();
    if (state == UncheckedText)
        conditions += QStringLiteral(" and m.CheckTime is null");
    else if (state == CheckedText)
        conditions += QStringLiteral(" and m.CheckTime is not null");
    return TConditionBuilder::FormatStatement(selectTemplate, TConditionBuilder::ReplaceFirstAnd(conditions));
}

TBenepaySet::TBenepaySet() : FWhere(TBenepayWhere::Bills)
{
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    TitleFld = AddField(TFieldType::WideText, QStringLiteral("Title"), 50, true, QStringLiteral("名称"));
    ItemIdFld = AddField(TFieldType::Integer, QStringLiteral("ItemId"), 0, false);
    ItemNameFld =
        AddField(TFieldType::WideText, QStringLiteral("ItemName"), 30, true, QStringLiteral("项目"));
    DeptIdFld = AddField(TFieldType::Integer, QStringLiteral("DeptId"), 0, false);
    DeptNameFld =
        AddField(TFieldType::WideText, QStringLiteral("DeptName"), 50, true, QStringLiteral("部门"));
    PaydateFld = AddField(TFieldType::DateTime, QStringLiteral("Paydate"), 0, true, QStringLiteral("日期"));
    BillmanFld = AddField(TFieldType::Text, QStringLiteral("Billman"), 30, true, QStringLiteral("制表人"));
    BillTimeFld =
        AddField(TFieldType::DateTime, QStringLiteral("BillTime"), 0, true, QStringLiteral("制表时间"));
    CheckmanFld = AddField(TFieldType::Text, QStringLiteral("Checkman"), 30, true, QStringLiteral("审核人"));
    CheckTimeFld =
        AddField(TFieldType::DateTime, QStringLiteral("CheckTime"), 0, true, QStringLiteral("审核时间"));
    NoteFld = AddField(TFieldType::WideText, QStringLiteral("Note"), 50, true, QStringLiteral("备注"));
}

int TBenepaySet::OpenWhere()
{
    // Bills without an item or department still appear, with empty names, because both are left
    // joins.
    return Open(FWhere.StatementWithState(
        QStringLiteral("select m.*, n.Name as ItemName, d1.Name as DeptName  from ((benepay m left join "
                       "beneitems n on n.Id=m.ItemId)  left join department d1 on d1.Id=m.DeptId)  %s order "
                       "by m.Id")));
}

RBenepayBill TBenepaySet::AsData() const
{
    RBenepayBill bill;
    bill.Id = IdFld->AsInteger();
    bill.Title = TitleFld->AsString();
    bill.ItemId = ItemIdFld->AsInteger();
    bill.ItemName = ItemNameFld->AsString();
    bill.DeptId = DeptIdFld->IsNull() ? QVariant() : QVariant(DeptIdFld->AsInteger());
    bill.DeptName = DeptNameFld->AsString();
    bill.Paydate = PaydateFld->AsDateTime();
    bill.Billman = BillmanFld->AsString();
    bill.BillTime = NullableDate(*BillTimeFld);
    bill.Checkman = CheckmanFld->AsString();
    bill.CheckTime = NullableDate(*CheckTimeFld);
    bill.Note = NoteFld->AsString();
    return bill;
}

void TBenepaySet::SetAsData(const RBenepayBill& bill)
{
    IdFld->SetAsInteger(bill.Id);
    TitleFld->SetAsString(bill.Title);
    ItemIdFld->SetAsInteger(bill.ItemId);
    ItemNameFld->SetAsString(bill.ItemName);
    DeptIdFld->SetValue(bill.DeptId);
    DeptNameFld->SetAsString(bill.DeptName);
    PaydateFld->SetAsDateTime(bill.Paydate);
    BillmanFld->SetAsString(bill.Billman);
    BillTimeFld->SetValue(bill.BillTime);
    CheckmanFld->SetAsString(bill.Checkman);
    CheckTimeFld->SetValue(bill.CheckTime);
    NoteFld->SetAsString(bill.Note);
}

bool TBenepaySet::SaveBill(RBenepayBill& bill)
{
    // The save works on a copy: keys, make time and line keys assigned during a failed save never
    // reach the caller's bill.
    RBenepayBill saved = bill;
    QString refusal;
    const bool stored = InTransaction([&] {
        if (!SaveHeader(saved, refusal))
            return false;
        // The header is saved first, so a new bill has its key before SaveLines binds the lines to
        // it.
        if (SaveLines(saved))
            return true;
        refusal = QStringLiteral("单据明细没有保存成功, 整张单据都没有保存.");
        return false;
    });
    if (stored)
        bill = saved;
    else
        ShowInfo(refusal);
    return stored;
}

bool TBenepaySet::LoadBill(int id, RBenepayBill& bill)
{
    // A separate set is used, so no list's rows or conditions are touched.
    TBenepaySet header;
    header.Where().IdFld->SetAsInteger(id);
    // A key of 0 or less is rejected before any query. More or fewer than one row counts as not
    // found.
    if (id <= 0 || header.OpenWhere() != 1)
        return false;
    bill = header.AsData();
    bill.Lines = TBenepaydlSet::StoredLines(id);
    return true;
}

bool TBenepaySet::DeleteBill(const RBenepayBill& bill)
{
    QString refusal;
    const TDBParameters key{DBParam(QStringLiteral("Id"), bill.Id)};
    const bool deleted = InTransaction([&] {
        // The lines go first, inside the transaction; the header's guarded delete then decides the
        // transaction's outcome for both.
        Db().ExecSql(QStringLiteral("delete from benepaydl where MastId=:Id"), key);
        if (Db().ExecSql(
                QStringLiteral("delete from benepay where Id=:Id and Billman=:Billman and CheckTime is "
                               "null"),
                key + TDBParameters{DBParam(QStringLiteral("Billman"), bill.Billman)}) == 1)
            return true;
        refusal = DeleteRefusal(bill);
        return false;
    });
    if (!deleted)
        ShowInfo(refusal);
    return deleted;
}

bool TBenepaySet::ToggleCheck(RBenepayBill& bill)
{
    const QString loginId = CurrentOperator().LoginId;
    // Unchecking by another operator is refused before any statement, with the same text
    // ToggleRefusal gives.
    if (bill.Checked() && bill.Checkman != loginId) {
        ShowInfo(QStringLiteral("您不是单据审核人,不能取消审核该单据"));
        return false;
    }
    const bool checking = !bill.Checked();
    // The check time comes from the database server's clock, through WholeSeconds.
    const QVariant checkTime = checking ? QVariant(WholeSeconds(Db().ServerNow())) : QVariant();
    // Unchecking sets the checker to an empty string and the check time to null.
    const QString checkman = checking ? loginId : QString();
    // The expected state is part of the condition: of two workstations only one gets the row.
    const int changed =
        checking ? Db().ExecSql(QStringLiteral("update benepay set Checkman=:Checkman, CheckTime=:CheckTime "
                                               "where Id=:Id and CheckTime is null"),
                                {DBParam(QStringLiteral("Checkman"), checkman),
                                 DBParam(QStringLiteral("CheckTime"), checkTime),
                                 DBParam(QStringLiteral("Id"), bill.Id)})
                 : Db().ExecSql(QStringLiteral("update benepay set Checkman=:Checkman, CheckTime=null where "
                                               "Id=:Id and Checkman=:Checker and CheckTime is not null"),
                                {DBParam(QStringLiteral("Checkman"), checkman),
                                 DBParam(QStringLiteral("Id"), bill.Id),
                                 DBParam(QStringLiteral("Checker"), loginId)});
    if (changed != 1) {
        ShowInfo(ToggleRefusal(bill.Id, checking));
        return false;
    }
    // The bill takes the new state only after exactly one row changed, so it matches what is
    // stored.
    bill.Checkman = checkman;
    bill.CheckTime = checkTime;
    return true;
}
