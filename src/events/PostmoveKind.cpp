/*
 * Describes job transfers for the generic event code. The constructor fills in the table, fields,
 * named conditions, rights, layouts, editor and search controls and a this-month link, all tied
 * together by field and condition names. The write hooks keep the employee's current department,
 * duty and duty date in empjoin in step with his latest transfer. PrepareWrite records the latest
 * transfer, and CompleteWrite compares the latest one again with that record, updating empjoin
 * only when it differs.
 */
#include "PostmoveKind.h"

#include "EventWhere.h"
#include "qxLib.h"

#include <QSqlQuery>

namespace {

// Raised when the empjoin row cannot be confirmed or updated.
const QString EmpjoinNotWritten = QStringLiteral("更新empjoin失败, 没有返回成功的标志.");

// The employee's latest transfer (key, date, department and duty after), or null when he has none.
// Undated transfers count as the oldest, on both engines.
QVariant LatestTransfer(int empId)
{
    // The case sorts dated rows before undated ones, then newest date, then highest key. Two
    // transfers on the same date with keys 5 and 7 give 7. An undated transfer wins only when none
    // is dated.
    QSqlQuery query = Db().Query(QStringLiteral("select top 1 Id, MoveDate, DeptId2, Duty2 from postmove "
                                                "where EmpId=:EmpId order by case when MoveDate is null "
                                                "then 0 else 1 end desc, MoveDate desc, Id desc"),
                                 {DBParam(QStringLiteral("EmpId"), empId)});
    // An employee without transfers gives a null variant, so two such snapshots compare equal.
    if (!query.next())
        return QVariant();
    // CompleteWrite reads these values by position: 1 date, 2 department after, 3 duty after.
    return QVariantList{query.value(0), query.value(1), query.value(2), query.value(3)};
}

bool HasEmpjoin(int empId)
{
    // Exactly one row counts: none and duplicates both fail.
    return Db().ScalarValue(QStringLiteral("select count(*) from empjoin where EmpId=:EmpId"),
                            {DBParam(QStringLiteral("EmpId"), empId)})
               .toInt() == 1;
}

} // namespace

TPostmoveKind::TPostmoveKind()
{
    // The captions are computed once and reused by fields, conditions, editor and search controls.
    const QString code = CodeCaption();
    const QString duty = DutyCaption();
    // The before and after duty captions are the duty caption with a prefix.
    const QString dutyBefore = QStringLiteral("调前") + duty;
    const QString dutyAfter = QStringLiteral("调后") + duty;
    using T = TFieldType;

    Table = QStringLiteral("postmove");
    Alias = QStringLiteral("p");
    StandardSelects();
    // Id and EmpId are hidden. EmpCode and EmpName come from the joined employee tables, as their
    // conditions on ej.Code and e.Name show.
    Fields = {
        {QStringLiteral("Id"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpId"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpCode"), T::WideText, 50, code, true, false},
        {QStringLiteral("EmpName"), T::WideText, 50, QStringLiteral("姓名"), true, false},
        {QStringLiteral("MoveDate"), T::DateTime, 0, QStringLiteral("调动日期")},
        {QStringLiteral("DeptId1"), T::Integer, 0, QStringLiteral("调前部门Id"), false},
        {QStringLiteral("DeptName1"), T::WideText, 250, QStringLiteral("调前部门")},
        {QStringLiteral("DeptId2"), T::Integer, 0, QStringLiteral("调后部门Id"), false},
        {QStringLiteral("DeptName2"), T::WideText, 250, QStringLiteral("调后部门")},
        {QStringLiteral("Duty1"), T::WideText, 50, dutyBefore},
        {QStringLiteral("Duty2"), T::WideText, 50, dutyAfter},
        {QStringLiteral("Sanctionman"), T::WideText, 50, QStringLiteral("批准人")},
        {QStringLiteral("MoveReason"), T::WideText, 250, QStringLiteral("调动原因")},
        {QStringLiteral("MoveNote"), T::Memo, 0, QStringLiteral("备注")},
    };

    // The list report reads the conditions by these names.
    using C = TConditionKind;
    // Several names here are captions and are used again by the search controls, the link and
    // TPostmoveWhere. Renaming one means renaming it everywhere, or Condition returns nullptr.
    Conditions = {
        {C::Key, QStringLiteral("Id"), {QStringLiteral("p.Id")}},
        {C::Key, QStringLiteral("EmpId"), {QStringLiteral("p.EmpId")}},
        {C::TextContains, QStringLiteral("EmpCode"), {QStringLiteral("ej.Code")}, code},
        {C::TextContains, QStringLiteral("EmpName"), {QStringLiteral("e.Name")}, QStringLiteral("姓名")},
        {C::DateFrom, QStringLiteral("开始日期"), {QStringLiteral("p.MoveDate")}, QStringLiteral("开始日期")},
        {C::DateTo, QStringLiteral("截止日期"), {QStringLiteral("p.MoveDate")}, QStringLiteral("截止日期")},
        {C::TextContains,
         QStringLiteral("调前部门"),
         {QStringLiteral("p.DeptName1")},
         QStringLiteral("调前部门")},
        {C::TextContains,
         QStringLiteral("调后部门"),
         {QStringLiteral("p.DeptName2")},
         QStringLiteral("调后部门")},
        {C::TextContains, QStringLiteral("Duty1"), {QStringLiteral("p.Duty1")}, dutyBefore},
        {C::TextContains, QStringLiteral("Duty2"), {QStringLiteral("p.Duty2")}, dutyAfter},
        {C::TextEquals,
         QStringLiteral("批准人"),
         {QStringLiteral("p.Sanctionman")},
         QStringLiteral("批准人")},
        {C::TextContains,
         QStringLiteral("调动原因"),
         {QStringLiteral("p.MoveReason")},
         QStringLiteral("调动原因")},
        {C::TextContains, QStringLiteral("备注"), {QStringLiteral("p.MoveNote")}, QStringLiteral("备注")},
    };

    // Adding and saving share the one edit right.
    AddRight = EditRight;
    SaveRight = EditRight;
    DeleteRight = DeleteRightCode;
    ListLayoutId = 1;
    FrameLayoutId = 32;
    ListReportGroup = 3;
    RecordReportGroup = 11;
    ListCaption = QStringLiteral("调职查询");
    EditorCaption = QStringLiteral("调职");

    using E = TEditorControl;
    // Two to a row: before beside after.
    EditorFields = {
        {code, QStringLiteral("edtEmpCode1"), E::ReadOnly, QStringLiteral("EmpCode")},
        {QStringLiteral("职员"), QStringLiteral("edtEmpName1"), E::ReadOnly, QStringLiteral("EmpName")},
        {QStringLiteral("调前部门"), QStringLiteral("edtDept1"), E::ReadOnly, QStringLiteral("DeptName1")},
        {QStringLiteral("调后部门"), QStringLiteral("edtDept2"), E::Department, QStringLiteral("DeptId2"),
         QStringLiteral("DeptName2")},
        {dutyBefore, QStringLiteral("edtDuty1"), E::ReadOnly, QStringLiteral("Duty1")},
        {dutyAfter, QStringLiteral("cbxDuty2"), E::Combo, QStringLiteral("Duty2"), QString(), DutyList},
        {QStringLiteral("调动日期"), QStringLiteral("dtpMoveDate1"), E::Date, QStringLiteral("MoveDate")},
        {QStringLiteral("调动原因"), QStringLiteral("cbxMoveReason1"), E::Combo, QStringLiteral("MoveReason"),
         QString(), ReasonList},
        {QStringLiteral("批准人"), QStringLiteral("cbxSanctionman1"), E::Combo, QStringLiteral("Sanctionman"),
         QString(), ApproverList},
        {QStringLiteral("调动说明"), QStringLiteral("memMoveNote1"), E::Memo, QStringLiteral("MoveNote")},
    };
    // Required entries name fields. The department is checked by DeptId2, which the department
    // control writes together with DeptName2.
    Required = {
        {QStringLiteral("MoveReason"), QStringLiteral("调动原因必须填写")},
        {QStringLiteral("DeptId2"), QStringLiteral("调后部门必须填写")},
        {QStringLiteral("Duty2"), dutyAfter + QStringLiteral("必须填写")},
    };
    SaveFailedText = QStringLiteral("保存操作失败,原因不确定.");
    DeleteConfirmText = QStringLiteral("\r\n确定要删除记录吗?\t");
    DeleteFailedText = QStringLiteral("没有成功删除该记录");
    DeleteMovesTo = {1, -1};
    RowNotWrittenText = QStringLiteral("没有返回postmove的成功标记.");

    using S = TSearchControl;
    // The fourth value names a condition from the list above, not a column, e.g. "开始日期" for the
    // MoveDate lower bound.
    SearchFields = {
        {QStringLiteral("调职日期"), QStringLiteral("dtpMoveDate1"), S::Date, QStringLiteral("开始日期")},
        {QStringLiteral("截止日期"), QStringLiteral("dtpMoveDate2"), S::Date, QStringLiteral("截止日期")},
        {code, QStringLiteral("edtEmpCode1"), S::Text, QStringLiteral("EmpCode"), 1},
        {QStringLiteral("职员姓名"), QStringLiteral("edtEmpName1"), S::Text, QStringLiteral("EmpName"), 1},
        {QStringLiteral("调前部门"), QStringLiteral("edtDept1"), S::Text, QStringLiteral("调前部门"), 2},
        {QStringLiteral("调后部门"), QStringLiteral("edtDept2"), S::Text, QStringLiteral("调后部门"), 2},
        {dutyBefore, QStringLiteral("cbxDuty1"), S::Combo, QStringLiteral("Duty1"), 3, DutyList},
        {dutyAfter, QStringLiteral("cbxDuty2"), S::Combo, QStringLiteral("Duty2"), 3, DutyList},
        {QStringLiteral("调动原因"), QStringLiteral("cbxMoveReason1"), S::Combo, QStringLiteral("调动原因"),
         4, ReasonList},
        {QStringLiteral("批准人"), QStringLiteral("cbxSanctionman1"), S::Combo, QStringLiteral("批准人"), 4,
         ApproverList},
        {QStringLiteral("备    注"), QStringLiteral("edtMoveNote1"), S::Text, QStringLiteral("备注"), 5},
    };
    // Fills both date conditions with the current month's first and last day.
    Links = {{QStringLiteral("lblThisMonth1"), QStringLiteral("本月调职(%1)"), [](TEventWhere& where) {
                  where.Condition(QStringLiteral("开始日期"))->SetAsDate(MonthStart());
                  where.Condition(QStringLiteral("截止日期"))->SetAsDate(MonthEnd());
              }}};
}

QVariant TPostmoveKind::PrepareWrite(const REvent& event) const
{
    // The latest transfer before the write, handed back to CompleteWrite.
    return LatestTransfer(event.EmpId);
}

// A save that leaves the employee's latest transfer as it was (an older one edited or entered)
// leaves his position alone; otherwise the position becomes that of the latest transfer.
bool TPostmoveKind::CompleteWrite(const REvent& event, const QVariant& prepared) const
{
    // Read again after the write; the saved row may now be the latest, or no longer be.
    const QVariant latest = LatestTransfer(event.EmpId);
    // The lists compare key, date, department and duty. Editing only the note of the latest
    // transfer keeps them equal and empjoin untouched. Changing its duty makes them differ and
    // triggers the update. Even when nothing changes, the employee's empjoin row must exist.
    if (latest == prepared) {
        if (!HasEmpjoin(event.EmpId))
            throw EDatabaseError(EmpjoinNotWritten);
        return true;
    }
    const QVariantList values = latest.toList();
    // Duty goes through toString, so a null duty becomes empty text, while department and date
    // pass on as variants and a null stays null.
    const int written =
        Db().ExecSql(QStringLiteral("update empjoin set DutyDeptId=:DeptId, DutyName=:DutyName, "
                                    "DutyDate=:DutyDate where EmpId=:EmpId "),
                     {DBParam(QStringLiteral("DeptId"), values.value(2)),
                      DBParam(QStringLiteral("DutyName"), values.value(3).toString()),
                      DBParam(QStringLiteral("DutyDate"), values.value(1)),
                      DBParam(QStringLiteral("EmpId"), event.EmpId)});
    // Anything but one updated row raises the error, whether no empjoin row or duplicates.
    if (written != 1)
        throw EDatabaseError(EmpjoinNotWritten);
    return true;
}
