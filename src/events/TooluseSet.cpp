/*
 * Keeps the register of articles issued to employees. Issues() holds the tooluse SQL used by the
 * static save and delete. TTooluseWhere adds two flag fields to its date and key conditions,
 * choosing a return state and a reminder week. TTooluseSet opens the register joined to article,
 * employee and department names, and moves a row to and from an RTooluse. OpenWhere and
 * CountIssues both build their filter through WhereClause, so the flags act the same in the list
 * and in the counts.
 */
#include "TooluseSet.h"

#include "EntityTable.h"
#include "Operator.h"
#include "qxLib.h"

namespace {

// Built anew on each call. Only the key columns of the article, employee and department are
// written, never their names, which come from the joins in OpenWhere.
TEntityTable Issues()
{
    TEntityTable entity;
    entity.Table = QStringLiteral("tooluse");
    entity.KeyColumn = QStringLiteral("Id");
    entity.InsertSql = QStringLiteral(
        "insert into tooluse(Bizdate, ToolId, EmpId, DeptId, Qty, Retmust, QtyReturn, Hintdate, Notes, "
        "Billman, "
        "BillTime, "
        "Id)values(:Bizdate,:ToolId,:EmpId,:DeptId,:Qty,:Retmust,:QtyReturn,:Hintdate,:Notes,:Billman,"
        ":BillTime,:Id)");
    entity.UpdateSql = QStringLiteral(
        "update tooluse set Bizdate=:Bizdate, ToolId=:ToolId, EmpId=:EmpId, DeptId=:DeptId, Qty=:Qty, "
        "Retmust=:Retmust, QtyReturn=:QtyReturn, Hintdate=:Hintdate, Notes=:Notes, Billman=:Billman, "
        "BillTime=:BillTime where Id=:Id");
    entity.DeleteSql = QStringLiteral("delete from tooluse where Id=:Id");
    return entity;
}

// Indexed by the RetFlag value, so the order must follow the header enum: 0 not fully returned, 1
// returned, 2 must be returned, 3 need not be returned. abs(u.Retmust) accepts a stored true of 1
// or of -1.
const QStringList& ReturnConditions()
{
    static const QStringList conditions = {QStringLiteral(" and abs(u.Retmust)=1 and u.QtyReturn<u.Qty"),
                                           QStringLiteral(" and abs(u.Retmust)=1 and u.QtyReturn>=u.Qty"),
                                           QStringLiteral(" and abs(u.Retmust)=1"),
                                           QStringLiteral(" and abs(u.Retmust)=0")};
    return conditions;
}

} // namespace

TTooluseWhere::TTooluseWhere()
{
    using C = TConditionKind;
    // u is the alias of tooluse in both OpenWhere and CountIssues.
    const QString bizdate = QStringLiteral("u.Bizdate");
    const QString hintdate = QStringLiteral("u.Hintdate");
    IdFld = AddCondition(C::Key, QStringLiteral("Id"), QString(), {QStringLiteral("u.Id")}, false);
    Bizdate1Fld = AddCondition(C::DateFrom, QStringLiteral("Bizdate1"), QStringLiteral("日期"), {bizdate});
    Bizdate2Fld = AddCondition(C::DateTo, QStringLiteral("Bizdate2"), QStringLiteral("至"), {bizdate});
    ToolIdFld =
        AddCondition(C::Key, QStringLiteral("ToolId"), QString(), {QStringLiteral("u.ToolId")}, false);
    EmpIdFld = AddCondition(C::Key, QStringLiteral("EmpId"), QString(), {QStringLiteral("u.EmpId")}, false);
    DeptIdFld =
        AddCondition(C::Key, QStringLiteral("DeptId"), QString(), {QStringLiteral("u.DeptId")}, false);
    Hintdate1Fld =
        AddCondition(C::DateFrom, QStringLiteral("Hintdate1"), QStringLiteral("提醒日期"), {hintdate});
    Hintdate2Fld = AddCondition(C::DateTo, QStringLiteral("Hintdate2"), QStringLiteral("至"), {hintdate});
    // Plain fields with no column list. WhereClause reads them and writes their SQL itself.
    RetFlagFld = AddField(TFieldType::Integer, QStringLiteral("RetFlag"), false);
    HintFlagFld = AddField(TFieldType::Integer, QStringLiteral("HintFlag"), false);
    CreateDataSet();
}

QString TTooluseWhere::WhereClause(const QDate& today)
{
    // The declared conditions go first, then the flag clauses are appended to the same builder.
    TConditionBuilder builder;
    builder.Append(ConditionText());
    // A null flag becomes -1, and any value outside 0 to 3 adds nothing. For example, RetFlag 1
    // appends the returned test, while RetFlag 7 is ignored.
    const qint64 ret = RetFlagFld->IsNull() ? -1 : RetFlagFld->AsInteger();
    if (ret >= 0 && ret < ReturnConditions().size())
        builder.Append(ReturnConditions()[ret]);
    const qint64 hint = HintFlagFld->IsNull() ? -1 : HintFlagFld->AsInteger();
    // Any other reminder value, null included, adds no date range.
    if (hint == ThisWeek || hint == NextWeek) {
        // For NextWeek the start moves 7 days on, giving start+7 to start+13; for ThisWeek the
        // range is start to start+6. These bounds come on top of any Hintdate1/Hintdate2
        // conditions, so both must hold.
        const QDate sunday = WeekStart(today).addDays(hint == NextWeek ? 7 : 0);
        builder.DateFrom(QStringLiteral("u.Hintdate"), sunday);
        builder.DateTo(QStringLiteral("u.Hintdate"), sunday.addDays(6));
    }
    return builder.WhereClause();
}

TTooluseSet::TTooluseSet()
{
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    AddField(TFieldType::DateTime, QStringLiteral("Bizdate"), 0, true, QStringLiteral("日期"));
    AddField(TFieldType::Integer, QStringLiteral("ToolId"), 0, false);
    AddField(TFieldType::WideText, QStringLiteral("ToolName"), 50, true, QStringLiteral("物品名称"));
    AddField(TFieldType::WideText, QStringLiteral("ToolPartno"), 50, true, QStringLiteral("规格型号"));
    AddField(TFieldType::Integer, QStringLiteral("EmpId"), 0, false);
    AddField(TFieldType::WideText, QStringLiteral("EmpName"), 30, true, QStringLiteral("姓名"));
    AddField(TFieldType::Integer, QStringLiteral("DeptId"), 0, false);
    AddField(TFieldType::WideText, QStringLiteral("DeptName"), 50, true, QStringLiteral("部门"));
    AddField(TFieldType::Float, QStringLiteral("Qty"), 0, true, QStringLiteral("数量"));
    AddField(TFieldType::Boolean, QStringLiteral("Retmust"), 0, true, QStringLiteral("需要归还"));
    AddField(TFieldType::Float, QStringLiteral("QtyReturn"), 0, true, QStringLiteral("归还数量"));
    AddField(TFieldType::DateTime, QStringLiteral("Hintdate"), 0, true, QStringLiteral("提醒日期"));
    AddField(TFieldType::Memo, QStringLiteral("Notes"), 0, true, QStringLiteral("备注"));
    AddField(TFieldType::Text, QStringLiteral("Billman"), 30, true, QStringLiteral("编制人"));
    AddField(TFieldType::DateTime, QStringLiteral("BillTime"), 0, true, QStringLiteral("编制时间"));
}

int TTooluseSet::OpenWhere()
{
    FWhere.UpdateRecord();
    // Left joins keep an issue whose article, employee or department row is gone, showing a null
    // name.
    return Open(TConditionBuilder::FormatStatement(
        QStringLiteral(
            "select u.*, t.Name as ToolName, t.Partno as ToolPartno, e.Name as EmpName, d.Name as "
            "DeptName from (((tooluse u left join tools t on u.ToolId=t.Id) left join employee e on "
            "e.Id=u.EmpId) left join department d on u.DeptId=d.Id) %s order by u.Id"),
        FWhere.WhereClause()));
}

RTooluse TTooluseSet::AsData() const
{
    const TDataSet& rows = DataSet();
    // Shorthand for a field lookup by a plain ASCII name.
    const auto field = [&rows](const char* name) -> const TField& {
        return rows.FieldByName(QLatin1String(name));
    };
    RTooluse issue;
    issue.Id = field("Id").AsInteger();
    issue.Bizdate = field("Bizdate").Value();
    // Keys stay variants, so an unset employee or department reads as null instead of 0.
    issue.ToolId = field("ToolId").Value();
    issue.EmpId = field("EmpId").Value();
    issue.DeptId = field("DeptId").Value();
    issue.ToolName = field("ToolName").AsString();
    issue.ToolPartno = field("ToolPartno").AsString();
    issue.EmpName = field("EmpName").AsString();
    issue.DeptName = field("DeptName").AsString();
    issue.Qty = field("Qty").Value();
    // Read as a bool here; Save writes it back as 1 or 0.
    issue.Retmust = field("Retmust").AsBoolean();
    issue.QtyReturn = field("QtyReturn").Value();
    issue.Notes = field("Notes").AsString();
    issue.Hintdate = field("Hintdate").Value();
    issue.Billman = field("Billman").AsString();
    issue.BillTime = field("BillTime").AsDateTime();
    return issue;
}

void TTooluseSet::SetAsData(const RTooluse& issue)
{
    TDataSet& rows = DataSet();
    const auto field = [&rows](const char* name) -> TField& { return rows.FieldByName(QLatin1String(name)); };
    IdFld->SetAsInteger(issue.Id);
    field("Bizdate").SetValue(issue.Bizdate);
    field("ToolId").SetValue(issue.ToolId);
    field("EmpId").SetValue(issue.EmpId);
    field("DeptId").SetValue(issue.DeptId);
    field("ToolName").SetAsString(issue.ToolName);
    field("ToolPartno").SetAsString(issue.ToolPartno);
    field("EmpName").SetAsString(issue.EmpName);
    field("DeptName").SetAsString(issue.DeptName);
    field("Qty").SetValue(issue.Qty);
    field("Retmust").SetAsBoolean(issue.Retmust);
    field("QtyReturn").SetValue(issue.QtyReturn);
    field("Notes").SetAsString(issue.Notes);
    field("Hintdate").SetValue(issue.Hintdate);
    field("Billman").SetAsString(issue.Billman);
    field("BillTime").SetAsDateTime(issue.BillTime);
}

// Employee and department stay null for the caller to fill. Quantity starts at 1 with nothing
// returned, and BillTime is built from today's date with a default QTime.
RTooluse TTooluseSet::NewIssue(const RTool& tool)
{
    RTooluse issue;
    issue.Bizdate = QDate::currentDate();
    issue.ToolId = tool.Id;
    issue.ToolName = tool.Name;
    issue.ToolPartno = tool.Partno;
    issue.Qty = 1;
    issue.QtyReturn = 0;
    issue.Billman = CurrentOperator().Name;
    issue.BillTime = QDateTime(QDate::currentDate(), QTime());
    return issue;
}

bool TTooluseSet::Save(RTooluse& issue)
{
    // Names are not bound; they are rebuilt from the joins when the register is reopened.
    return Issues().Save(
        issue.Id,
        {DBParam(QStringLiteral("Bizdate"), issue.Bizdate), DBParam(QStringLiteral("ToolId"), issue.ToolId),
         DBParam(QStringLiteral("EmpId"), issue.EmpId), DBParam(QStringLiteral("DeptId"), issue.DeptId),
         DBParam(QStringLiteral("Qty"), issue.Qty), DBParam(QStringLiteral("Retmust"), issue.Retmust ? 1 : 0),
         DBParam(QStringLiteral("QtyReturn"), issue.QtyReturn),
         DBParam(QStringLiteral("Hintdate"), issue.Hintdate), DBParam(QStringLiteral("Notes"), issue.Notes),
         DBParam(QStringLiteral("Billman"), issue.Billman),
         DBParam(QStringLiteral("BillTime"), issue.BillTime)});
}

bool TTooluseSet::Delete(int id)
{
    return Issues().Delete(id);
}

// Uses a fresh condition set, so only the flags set here filter, and a negative flag leaves its
// field null. For example, CountIssues(0, 1) counts issues not fully returned whose reminder falls
// next week, and CountIssues(-1, -1) applies no flag filter.
int TTooluseSet::CountIssues(int retFlag, int hintFlag)
{
    TTooluseWhere where;
    if (retFlag >= 0)
        where.RetFlagFld->SetAsInteger(retFlag);
    if (hintFlag >= 0)
        where.HintFlagFld->SetAsInteger(hintFlag);
    // The count reads tooluse alone as alias u, which is enough for every clause WhereClause can
    // produce.
    return Db()
        .ScalarValue(TConditionBuilder::FormatStatement(QStringLiteral("select count(*) from tooluse u %s"),
                                                        where.WhereClause()))
        .toInt();
}
