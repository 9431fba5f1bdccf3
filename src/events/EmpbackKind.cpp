/*
 * Defines the kind behind departures (table empjout) and their returns (empback): one row per
 * departure, with its return joined in when there is one. Saving and deleting a departure and
 * saving a return go through TEmployeeSet, while UndoReturn withdraws a return itself inside a
 * transaction. CanUndoReturn and ConfirmUndoReturn run the BlockingDeparture check before asking,
 * and UndoReturn repeats it. The three select texts come from one Select and differ only in join
 * types: the list, one-by-one neighbours and LoadDeparture's single row.
 */
#include "EmpbackKind.h"

#include "EmployeeSet.h"
#include "EntityTable.h"
#include "EventWhere.h"
#include "RecordSet.h"
#include "qxLib.h"

#include <optional>

namespace {

// The return's own columns; ClearReturn nulls them, and sets JoutId separately, once a return is
// withdrawn.
const QString ReturnFields[] = {QStringLiteral("Backdate"),     QStringLiteral("BackDeptId"),
                                QStringLiteral("BackDeptName"), QStringLiteral("BackDuty"),
                                QStringLiteral("Backman"),      QStringLiteral("Backmarks")};

// The departures with their returns, the employee's code and name and the current names of both
// departments; employeeJoin joins the employee and his hiring record, returnJoin the return.
QString Select(const QString& employeeJoin, const QString& returnJoin)
{
    // %1 is used twice, for the employee and his hiring record, and %2 once, for the return; both
    // departments are always left-joined, so a missing department only empties its name. With
    // ("inner", "left"), every departure that has an employee and a hiring record appears,
    // returned or not. The text starts after "select", which each caller adds.
    return QStringLiteral(
               "jo.*, jb.*, ji.Code as EmpCode, e.Name as EmpName, d1.Name as OutDeptName, d2.Name "
               "as BackDeptName from (((((empjout jo %1 join employee e on  e.Id=jo.EmpId)%1 join "
               "empjoin ji on e.Id=ji.EmpId)%2 join empback jb on jo.Id=jb.JoutId)  left join "
               "department d1 on d1.Id=jo.OutDeptId)  left join department d2 on "
               "d2.Id=jb.BackDeptId) ")
        .arg(employeeJoin, returnJoin);
}

QDate DateOf(TRecordSet& set)
{
    // Reads DisDate from the set's current row.
    return set.DataSet().FieldByName(QStringLiteral("DisDate")).AsDate();
}

// The departure that keeps a return of the employee from being withdrawn: the one he is away on,
// else his latest (by date, undated ones oldest, then by key) when that is another one.
std::optional<QDate> BlockingDeparture(int empId, int joutId)
{
    const TDBParameters employee = {DBParam(QStringLiteral("EmpId"), empId)};
    TRecordSet away;
    // Any departure he is currently away on blocks, whichever one it is.
    if (away.Open(QStringLiteral("select DisDate from empjout where Id=(select JoutId from employee where "
                                 "Id=:EmpId)"),
                  employee) > 0)
        return DateOf(away);
    TRecordSet latest;
    // Dated departures sort before undated ones, then newest date, then highest key, so the first
    // row is the latest: with dated 5 and undated 7, 5 is the latest. When that is joutId itself,
    // nothing blocks.
    if (latest.Open(QStringLiteral("select top 1 Id, DisDate from empjout where EmpId=:EmpId order by case "
                                   "when DisDate is null then 0 else 1 end desc, DisDate desc, Id desc"),
                    employee) > 0 &&
        latest.DataSet().FieldByName(QStringLiteral("Id")).AsInteger() != joutId)
        return DateOf(latest);
    return std::nullopt;
}

REmpback Departure(const REvent& event)
{
    // Copies the event's values into a record through the member table below.
    return MembersOf<REmpback>().FromEvent(event);
}

} // namespace

template <> const TRecordMembers<REmpback>& MembersOf<REmpback>()
{
    // Covers both the departure's columns and the return's; Departure reads events through these
    // names.
    static const TRecordMembers<REmpback> members = {
        {QStringLiteral("Id"), &REmpback::Id},
        {QStringLiteral("EmpId"), &REmpback::EmpId},
        {QStringLiteral("EmpCode"), &REmpback::EmpCode},
        {QStringLiteral("EmpName"), &REmpback::EmpName},
        {QStringLiteral("OutDutydate"), &REmpback::OutDutydate},
        {QStringLiteral("OutDeptId"), &REmpback::OutDeptId},
        {QStringLiteral("OutDeptName"), &REmpback::OutDeptName},
        {QStringLiteral("OutDuty"), &REmpback::OutDuty},
        {QStringLiteral("Disdate"), &REmpback::Disdate},
        {QStringLiteral("Distype"), &REmpback::Distype},
        {QStringLiteral("Disman"), &REmpback::Disman},
        {QStringLiteral("Dismarks"), &REmpback::Dismarks},
        {QStringLiteral("JoutId"), &REmpback::JoutId},
        {QStringLiteral("Backdate"), &REmpback::Backdate},
        {QStringLiteral("BackDeptId"), &REmpback::BackDeptId},
        {QStringLiteral("BackDeptName"), &REmpback::BackDeptName},
        {QStringLiteral("BackDuty"), &REmpback::BackDuty},
        {QStringLiteral("Backman"), &REmpback::Backman},
        {QStringLiteral("Backmarks"), &REmpback::Backmarks},
    };
    return members;
}

TEmpbackKind::TEmpbackKind()
{
    const QString code = CodeCaption();
    const QString duty = DutyCaption();
    // The return duty's caption is the duty caption with a prefix, so it follows whatever
    // DutyCaption gives.
    const QString backDuty = QStringLiteral("复职") + duty;
    using T = TFieldType;

    Table = QStringLiteral("empjout");
    Alias = QStringLiteral("jo");
    // The list requires an employee and a hiring record and leaves the return optional; the %s
    // slot comes before the ordering by departure key.
    SelectTemplate = QStringLiteral("select ") + Select(QStringLiteral("inner"), QStringLiteral("left")) +
                     QStringLiteral("%s order by jo.Id");
    // Only departures with a return are fetched one by one.
    NeighbourTemplate = QStringLiteral("select top 1 ") +
                        Select(QStringLiteral("inner"), QStringLiteral("inner")) + QStringLiteral("where %s");
    // All joins are left, so a single departure loads by key even without an employee, hiring
    // record or return.
    FDepartureSelect = QStringLiteral("select ") + Select(QStringLiteral("left"), QStringLiteral("left")) +
                       QStringLiteral("where jo.Id=:Id");
    Fields = {
        {QStringLiteral("Id"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpId"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpCode"), T::WideText, 50, code, true, false},
        {QStringLiteral("EmpName"), T::WideText, 50, QStringLiteral("姓名"), true, false},
        {QStringLiteral("OutDutydate"), T::DateTime, 0, QStringLiteral("入职日期")},
        {QStringLiteral("OutDeptId"), T::Integer, 0, QString(), false},
        {QStringLiteral("OutDeptName"), T::WideText, 50, QStringLiteral("离职部门"), true, false},
        {QStringLiteral("OutDuty"), T::WideText, 50, duty},
        {QStringLiteral("Disdate"), T::DateTime, 0, QStringLiteral("离职日期")},
        {QStringLiteral("Distype"), T::WideText, 20, QStringLiteral("离职原因")},
        {QStringLiteral("Disman"), T::WideText, 20, QStringLiteral("离职批准人")},
        {QStringLiteral("Dismarks"), T::Memo, 0, QStringLiteral("离职叙述")},
        {QStringLiteral("JoutId"), T::Integer, 0, QString(), false, false},
        {QStringLiteral("Backdate"), T::DateTime, 0, QStringLiteral("复职日期"), true, false},
        {QStringLiteral("BackDeptId"), T::Integer, 0, QString(), false, false},
        {QStringLiteral("BackDeptName"), T::WideText, 50, QStringLiteral("复职部门"), true, false},
        {QStringLiteral("BackDuty"), T::WideText, 50, backDuty, true, false},
        {QStringLiteral("Backman"), T::WideText, 20, QStringLiteral("复职批准人"), true, false},
        {QStringLiteral("Backmarks"), T::Memo, 0, QStringLiteral("复职叙述"), true, false},
    };

    using C = TConditionKind;
    // JoutId filters on the departure key jo.Id; the date pairs bound the departure and return
    // dates.
    Conditions = {
        {C::Key, QStringLiteral("JoutId"), {QStringLiteral("jo.Id")}},
        {C::DateFrom, QStringLiteral("DisDate1"), {QStringLiteral("jo.DisDate")}, QStringLiteral("离职日期")},
        {C::DateTo, QStringLiteral("DisDate2"), {QStringLiteral("jo.DisDate")}, QStringLiteral("离职截止")},
        {C::DateFrom,
         QStringLiteral("BackDate1"),
         {QStringLiteral("jb.BackDate")},
         QStringLiteral("复职日期")},
        {C::DateTo, QStringLiteral("BackDate2"), {QStringLiteral("jb.BackDate")}, QStringLiteral("复职截止")},
        {C::TextEquals, QStringLiteral("Backman"), {QStringLiteral("jb.Backman")}, QStringLiteral("批准人")},
        {C::TextContains,
         QStringLiteral("Backmarks"),
         {QStringLiteral("jb.Backmarks")},
         QStringLiteral("备注")},
    };

    ListLayoutId = 12;
    ListReportGroup = 19;
    RecordReportGroup = 16;
    ListCaption = QStringLiteral("离职记录");
    EditorCaption = QStringLiteral("复职");

    using E = TEditorControl;
    // This editor changes the departure itself, with only its reason required; ReturnEditorFields
    // shows the departure read-only and edits the return.
    EditorFields = {
        {code, QStringLiteral("edtEmpCode1"), E::ReadOnly, QStringLiteral("EmpCode")},
        {QStringLiteral("姓名"), QStringLiteral("edtEmpName1"), E::ReadOnly, QStringLiteral("EmpName")},
        {QStringLiteral("部门"), QStringLiteral("edtOutDept1"), E::ReadOnly, QStringLiteral("OutDeptName")},
        {QStringLiteral("职务"), QStringLiteral("edtOutDuty1"), E::ReadOnly, QStringLiteral("OutDuty")},
        {QStringLiteral("入职日期"), QStringLiteral("edtOutDutydate1"), E::ReadOnly,
         QStringLiteral("OutDutydate")},
        {QStringLiteral("离职日期"), QStringLiteral("dtpDisdate1"), E::Date, QStringLiteral("Disdate")},
        {QStringLiteral("离职原因"), QStringLiteral("cbxDistype1"), E::Combo, QStringLiteral("Distype"),
         QString(), ReasonList},
        {QStringLiteral("批准人"), QStringLiteral("cbxDisman1"), E::Combo, QStringLiteral("Disman"),
         QString(), ApproverList},
        {QStringLiteral("离职描述"), QStringLiteral("memDismarks1"), E::Memo, QStringLiteral("Dismarks")},
    };
    Required = {{QStringLiteral("Distype"), QStringLiteral("离职原因必须填写")}};
    ReturnEditorFields = {
        {code, QStringLiteral("edtEmpCode2"), E::ReadOnly, QStringLiteral("EmpCode")},
        {QStringLiteral("姓名"), QStringLiteral("edtEmpName2"), E::ReadOnly, QStringLiteral("EmpName")},
        {QStringLiteral("离职部门"), QStringLiteral("edtOutDept2"), E::ReadOnly,
         QStringLiteral("OutDeptName")},
        {QStringLiteral("离职职务"), QStringLiteral("edtOutDuty2"), E::ReadOnly, QStringLiteral("OutDuty")},
        {QStringLiteral("入职日期"), QStringLiteral("edtOutDutydate2"), E::ReadOnly,
         QStringLiteral("OutDutydate")},
        {QStringLiteral("离职日期"), QStringLiteral("edtDisdate2"), E::ReadOnly, QStringLiteral("Disdate")},
        {QStringLiteral("离职原因"), QStringLiteral("edtDistype2"), E::ReadOnly, QStringLiteral("Distype")},
        {QStringLiteral("离职批准人"), QStringLiteral("edtDisman2"), E::ReadOnly, QStringLiteral("Disman")},
        {QStringLiteral("离职描述"), QStringLiteral("edtDismarks2"), E::ReadOnly, QStringLiteral("Dismarks")},
        {QStringLiteral("复职日期"), QStringLiteral("dtpBackdate2"), E::Date, QStringLiteral("Backdate")},
        {QStringLiteral("复职部门"), QStringLiteral("edtBackDept2"), E::Department,
         QStringLiteral("BackDeptId"), QStringLiteral("BackDeptName")},
        {QStringLiteral("职务"), QStringLiteral("cbxBackDuty2"), E::Combo, QStringLiteral("BackDuty"),
         QString(), -1, QString(), duty},
        {QStringLiteral("复职批准"), QStringLiteral("cbxBackman2"), E::Combo, QStringLiteral("Backman"),
         QString(), ApproverList},
        {QStringLiteral("复职描述"), QStringLiteral("memBackmarks2"), E::Memo, QStringLiteral("Backmarks")},
    };
    // A return needs a department and a duty; the duty's message repeats the composed return-duty
    // caption.
    ReturnRequired = {{QStringLiteral("BackDeptId"), QStringLiteral("复职部门必须填写")},
                      {QStringLiteral("BackDuty"), backDuty + QStringLiteral("必须填写")}};

    // Deleting here withdraws the whole departure through Delete below.
    DeleteCaption = QStringLiteral("撤消");
    DeleteConfirmText = QStringLiteral("\r确定要删除吗? 这将使%1恢复在职状态.");
    DeleteFailedText = QStringLiteral("操作失败, 数据不完整或其它未知原因.");
    DeleteMovesTo = {-1, 1};

    using S = TSearchControl;
    SearchFields = {
        {QStringLiteral("离职日期"), QStringLiteral("dtpDisDate1"), S::Date, QStringLiteral("DisDate1")},
        {QStringLiteral("截    止"), QStringLiteral("dtpDisDate2"), S::Date, QStringLiteral("DisDate2")},
        {QStringLiteral("复职日期"), QStringLiteral("dtpBackDate1"), S::Date, QStringLiteral("BackDate1"), 1},
        {QStringLiteral("截    止"), QStringLiteral("dtpBackDate2"), S::Date, QStringLiteral("BackDate2"), 1},
        {QStringLiteral("批准人"), QStringLiteral("cbxBackman1"), S::Combo, QStringLiteral("Backman"), 2,
         ApproverList},
        {QStringLiteral("备    注"), QStringLiteral("edtBackmarks1"), S::Text, QStringLiteral("Backmarks"),
         2},
    };
    // Returns a setter that puts the current month's first and last day into a pair of date
    // conditions; the names are string literals, so the captured pointers stay valid.
    const auto month = [](const char* from, const char* to) {
        return [from, to](TEventWhere& where) {
            where.Condition(QLatin1String(from))->SetAsDate(MonthStart());
            where.Condition(QLatin1String(to))->SetAsDate(MonthEnd());
        };
    };
    Links = {
        {QStringLiteral("lblDisThisMonth1"), QStringLiteral("本月离职(%1)"), month("DisDate1", "DisDate2")},
        {QStringLiteral("lblBackThisMonth1"), QStringLiteral("本月复职(%1)"),
         month("BackDate1", "BackDate2")}};
}

bool TEmpbackKind::Save(REvent& event) const
{
    // The departure is saved by TEmployeeSet; its key is copied back so the event of a new
    // departure receives it.
    REmpback departure = Departure(event);
    if (!TEmployeeSet::SaveDeparture(departure))
        return false;
    event.Id = departure.Id;
    return true;
}

bool TEmpbackKind::Delete(int key) const
{
    REmpback departure;
    // A record carrying only the key is handed to TEmployeeSet::CancelDeparture.
    departure.Id = key;
    return TEmployeeSet::CancelDeparture(departure);
}

bool TEmpbackKind::SaveReturn(REvent& event) const
{
    REmpback departure = Departure(event);
    if (!TEmployeeSet::SaveReturn(departure))
        return false;
    // JoutId is copied back, marking the event as a departure with a return.
    event.SetValue(QStringLiteral("JoutId"), departure.JoutId);
    return true;
}

bool TEmpbackKind::UndoReturn(REvent& event) const
{
    const TDBParameters departure = {DBParam(QStringLiteral("JoutId"), event.Id)};
    // Both statements must change exactly one row: the employee is pointed back at this departure
    // only if he is not away on another, and exactly one return must go. Otherwise the lambda
    // returns false and undone stays false.
    const bool undone = InTransaction([&] {
        // Checked here too, so that no window can withdraw a return the history has gone past.
        if (BlockingDeparture(event.EmpId, event.Id))
            return false;
        return Db().ExecSql(
                   QStringLiteral("update employee set JoutId=:JoutId where Id=:EmpId and JoutId is null"),
                   departure + TDBParameters{DBParam(QStringLiteral("EmpId"), event.EmpId)}) == 1 &&
               Db().ExecSql(QStringLiteral("delete from empback where JoutId=:JoutId"), departure) == 1;
    });
    // The event loses its return values only after the transaction succeeded.
    if (undone)
        ClearReturn(event);
    return undone;
}

bool TEmpbackKind::CanUndoReturn(const REvent& event) const
{
    const std::optional<QDate> blocking = BlockingDeparture(event.EmpId, event.Id);
    if (!blocking)
        return true;
    // An undated blocking departure gives an empty date in the message.
    const QString date =
        blocking->isValid()
            ? QStringLiteral("%1年%2月%3日").arg(blocking->year()).arg(blocking->month()).arg(blocking->day())
            : QString();
    ShowInfo(QStringLiteral("%1已于%2离职,不能删除.").arg(event.Text(QStringLiteral("EmpName")), date));
    return false;
}

bool TEmpbackKind::ConfirmUndoReturn(const REvent& event) const
{
    if (!CanUndoReturn(event))
        return false;
    QString question = QStringLiteral("\r确定要删除吗? 这将使%1恢复离职状态.");
    // replace puts the name in for every %1 in the question.
    question.replace(QStringLiteral("%1"), event.Text(QStringLiteral("EmpName")));
    // Cancel is the default button, so only choosing Ok confirms.
    return Prompter().Ask(TPrompter::Question, question, TPrompter::Ok | TPrompter::Cancel,
                          TPrompter::Cancel) == TPrompter::Ok;
}

bool TEmpbackKind::LoadDeparture(int id, REvent& event) const
{
    TRecordSet set;
    // Fields are declared before opening so ReadRow finds them; anything other than exactly one
    // row fails, whether none or duplicates.
    DeclareFields(set);
    if (set.Open(FDepartureSelect, {DBParam(QStringLiteral("Id"), id)}) != 1)
        return false;
    event = ReadRow(set.DataSet());
    return true;
}

void TEmpbackKind::ClearReturn(REvent& event)
{
    // JoutId 0 and null return values leave the event looking like a departure without a return.
    event.SetValue(QStringLiteral("JoutId"), 0);
    for (const QString& field : ReturnFields)
        event.SetValue(field, QVariant());
}
