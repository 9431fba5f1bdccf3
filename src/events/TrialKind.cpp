/*
 * Describes probation records to the event framework: the table and joins to read, the fields to
 * show, the conditions to search by, and the editor and search layouts. MembersOf<REmpTrial> names
 * the record members the rows map to, with TryId as their key, while the kind itself keys rows by
 * EmpId, so saving and deleting go by employee. Save hands over to the by-employee save, and
 * AppendConditions narrows every query to rows that hold some probation data.
 */
#include "TrialKind.h"

#include "EventWhere.h"

template <> const TRecordMembers<REmpTrial>& MembersOf<REmpTrial>()
{
    // A function-local static, so the table is built on the first call and every later call
    // returns the same one; EmpCode and EmpName are the aliases the joins add, the other names
    // come from t.*.
    static const TRecordMembers<REmpTrial> members(
        {
            {QStringLiteral("TryId"), &REmpTrial::TryId},
            {QStringLiteral("EmpId"), &REmpTrial::EmpId},
            {QStringLiteral("EmpCode"), &REmpTrial::EmpCode},
            {QStringLiteral("EmpName"), &REmpTrial::EmpName},
            {QStringLiteral("TryJob"), &REmpTrial::TryJob},
            {QStringLiteral("TryDate1"), &REmpTrial::TryDate1},
            {QStringLiteral("TryDate2"), &REmpTrial::TryDate2},
            {QStringLiteral("TryWage"), &REmpTrial::TryWage},
            {QStringLiteral("TryPlan"), &REmpTrial::TryPlan},
            {QStringLiteral("TestDate"), &REmpTrial::TestDate},
            {QStringLiteral("Testman"), &REmpTrial::Testman},
            {QStringLiteral("TryResult"), &REmpTrial::TryResult},
        },
        QStringLiteral("TryId"));
    return members;
}

TTrialKind::TTrialKind()
{
    const QString code = CodeCaption();
    using T = TFieldType;

    Table = QStringLiteral("emptrials");
    // Rows are keyed by the employee's id, so loading, saving and deleting address an employee's
    // probation rather than a TryId.
    KeyColumn = QStringLiteral("EmpId");
    Alias = QStringLiteral("t");
    // Inner joins: a probation of an employee without a hiring record is stored but not listed.
    const QString columns = QStringLiteral("t.*, ej.Code as EmpCode, e.Name as EmpName");
    const QString joins = QStringLiteral(
        "(emptrials t inner join employee e on t.EmpId=e.Id) inner join empjoin ej on ej.EmpId=e.Id");
    // The %s survives arg, which replaces only %1 and %2, and marks where the conditions go; rows
    // come out in employee id order.
    SelectTemplate = QStringLiteral("select %1 from %2 %s order by t.EmpId").arg(columns, joins);
    // The same columns and joins, limited to a single row matching the conditions put in %s.
    NeighbourTemplate = QStringLiteral("select top 1 %1 from %2 where %s").arg(columns, joins);
    // EmpCode and EmpName come from the joined tables, not from emptrials; code holds the caption
    // read once above, so the field list and the editor label the code alike.
    Fields = {
        {QStringLiteral("EmpId"), T::Integer, 0, QStringLiteral("职员序号")},
        {QStringLiteral("EmpCode"), T::WideText, 50, code, true, false},
        {QStringLiteral("EmpName"), T::WideText, 50, QStringLiteral("姓名"), true, false},
        {QStringLiteral("TryJob"), T::WideText, 50, QStringLiteral("试用职位")},
        {QStringLiteral("TryDate1"), T::DateTime, 0, QStringLiteral("试用日期")},
        {QStringLiteral("TryDate2"), T::DateTime, 0, QStringLiteral("试用截止")},
        {QStringLiteral("TryWage"), T::Float, 0, QStringLiteral("试用工资")},
        {QStringLiteral("TryPlan"), T::Memo, 0, QStringLiteral("试用计划")},
        {QStringLiteral("TestDate"), T::DateTime, 0, QStringLiteral("转正日期")},
        {QStringLiteral("Testman"), T::WideText, 30, QStringLiteral("考核人")},
        {QStringLiteral("TryResult"), T::Memo, 0, QStringLiteral("试用结果")},
    };

    using C = TConditionKind;
    // Each condition ties a name, the one TTrialWhere looks up, to the SQL column it tests, using
    // the aliases t, e and ej of the joins. A From and a To on one column make a range: TryWage1
    // 3000 with TryWage2 5000 asks for wages from 3000 up to 5000.
    Conditions = {
        {C::Key, QStringLiteral("EmpId"), {QStringLiteral("t.EmpId")}},
        {C::TextContains, QStringLiteral("EmpCode"), {QStringLiteral("ej.Code")}, QStringLiteral("工号")},
        {C::TextContains, QStringLiteral("EmpName"), {QStringLiteral("e.Name")}, QStringLiteral("姓名")},
        {C::TextContains, QStringLiteral("TryJob"), {QStringLiteral("t.TryJob")}, QStringLiteral("试用职位")},
        {C::DateFrom,
         QStringLiteral("TryDate1A"),
         {QStringLiteral("t.TryDate1")},
         QStringLiteral("试用日期")},
        {C::DateTo,
         QStringLiteral("TryDate1B"),
         {QStringLiteral("t.TryDate1")},
         QStringLiteral("试用日期至")},
        {C::DateFrom,
         QStringLiteral("TryDate2A"),
         {QStringLiteral("t.TryDate2")},
         QStringLiteral("转正日期")},
        {C::DateTo,
         QStringLiteral("TryDate2B"),
         {QStringLiteral("t.TryDate2")},
         QStringLiteral("转正日期至")},
        {C::NumberFrom,
         QStringLiteral("TryWage1"),
         {QStringLiteral("t.TryWage")},
         QStringLiteral("试用工资")},
        {C::NumberTo,
         QStringLiteral("TryWage2"),
         {QStringLiteral("t.TryWage")},
         QStringLiteral("试用工资至")},
        {C::DateFrom,
         QStringLiteral("TestDate1"),
         {QStringLiteral("t.TestDate")},
         QStringLiteral("考核日期")},
        {C::DateTo,
         QStringLiteral("TestDate2"),
         {QStringLiteral("t.TestDate")},
         QStringLiteral("考核日期至")},
        {C::TextContains, QStringLiteral("Testman"), {QStringLiteral("t.Testman")}, QStringLiteral("考核人")},
    };

    AddRight = EditRight;
    SaveRight = EditRight;
    DeleteRight = DeleteRightCode;
    ListLayoutId = 37;
    ListReportGroup = 37;
    ListCaption = QStringLiteral("试用记录");
    EditorCaption = QStringLiteral("试用");

    using E = TEditorControl;
    // Code and name are read-only here, as they come from the employee's own records through the
    // joins.
    EditorFields = {
        {code, QStringLiteral("edtEmpCode1"), E::ReadOnly, QStringLiteral("EmpCode")},
        {QStringLiteral("姓名"), QStringLiteral("edtEmpName1"), E::ReadOnly, QStringLiteral("EmpName")},
        {QStringLiteral("试用职位"), QStringLiteral("cbxTryJob1"), E::Combo, QStringLiteral("TryJob"),
         QString(), -1, QStringLiteral("TryJob")},
        {QStringLiteral("试用工资"), QStringLiteral("edtTryWage1"), E::Number, QStringLiteral("TryWage")},
        {QStringLiteral("试用日期"), QStringLiteral("dtpTryDate11"), E::Date, QStringLiteral("TryDate1")},
        {QStringLiteral("至"), QStringLiteral("dtpTryDate21"), E::Date, QStringLiteral("TryDate2")},
        {QStringLiteral("转正日期"), QStringLiteral("dtpTestDate1"), E::DateOrNull,
         QStringLiteral("TestDate")},
        {QStringLiteral("考核人"), QStringLiteral("cbxTestman1"), E::Combo, QStringLiteral("Testman"),
         QString(), AssessorList},
        {QStringLiteral("试用计划"), QStringLiteral("memTryPlan1"), E::Memo, QStringLiteral("TryPlan")},
        {QStringLiteral("试用结果"), QStringLiteral("memTryResult1"), E::Memo, QStringLiteral("TryResult")},
    };
    DeleteConfirmText = QStringLiteral("\r\n确定要删除%1的试用信息吗?\t");
    ListDeleteConfirmText = QStringLiteral("\r\n确定要删除%1的试用信息吗? \t");
    DeleteMovesTo = {-1, 1};

    using S = TSearchControl;
    // Each control's condition name is one of the Conditions above; the date and wage pairs feed
    // the From and To conditions of one column.
    SearchFields = {
        {QStringLiteral("工号"), QStringLiteral("edtEmpCode1"), S::Text, QStringLiteral("EmpCode")},
        {QStringLiteral("姓名"), QStringLiteral("edtEmpName1"), S::Text, QStringLiteral("EmpName")},
        {QStringLiteral("试用职位"), QStringLiteral("cbxTryJob1"), S::Combo, QStringLiteral("TryJob"), 0, -1,
         QStringLiteral("TryJob")},
        {QStringLiteral("试用日期"), QStringLiteral("dtpTryDate1A"), S::Date, QStringLiteral("TryDate1A"), 1},
        {QStringLiteral("至"), QStringLiteral("dtpTryDate1B"), S::Date, QStringLiteral("TryDate1B"), 1},
        {QStringLiteral("转正日期"), QStringLiteral("dtpTryDate2A"), S::Date, QStringLiteral("TryDate2A"), 1},
        {QStringLiteral("至"), QStringLiteral("dtpTryDate2B"), S::Date, QStringLiteral("TryDate2B"), 1},
        {QStringLiteral("试用工资"), QStringLiteral("edtTryWage1"), S::Number, QStringLiteral("TryWage1"), 2},
        {QStringLiteral("至"), QStringLiteral("edtTryWage2"), S::Number, QStringLiteral("TryWage2"), 2},
        {QStringLiteral("考核日期"), QStringLiteral("dtpTestDate1"), S::Date, QStringLiteral("TestDate1"), 2},
        {QStringLiteral("至"), QStringLiteral("dtpTestDate2"), S::Date, QStringLiteral("TestDate2"), 2},
        {QStringLiteral("考核人"), QStringLiteral("cbxTestman1"), S::Combo, QStringLiteral("Testman"), 2, -1,
         QStringLiteral("Testman")},
    };
}

bool TTrialKind::Save(REvent& event) const
{
    // Hands the whole event to SaveByEmployee; the kind adds nothing before or after it.
    return SaveByEmployee(event);
}

void TTrialKind::AppendConditions(const TEventWhere&, TConditionBuilder& builder) const
{
    // The where argument is unused: the same filter joins every query, whatever was searched for.
    // A row with only TestDate set fails every test here and drops out; under SQL a null text
    // column fails <>'' as well, so nulls never count as data, and TryWage counts only when not
    // zero.
    builder.Append(QStringLiteral(" and (t.TryJob<>'' or t.TryDate1 is not null or t.TryDate2 is not null or "
                                  "t.TryWage<>0 or t.TryPlan<>'' or t.Testman<>'' or t.TryResult<>'')"));
}
