/*
 * Describes reward and penalty records for the generic event code. The constructor declares stored
 * fields, named conditions, rights, layouts, editor and search controls and a this-month link, all
 * tied together by field and condition names. DepartmentFullName builds a department's full name
 * from its code, two characters per level, by concatenating each level's name.
 */
#include "RewardKind.h"

#include "Database.h"
#include "DepartmentSet.h"
#include "EventWhere.h"
#include "qxLib.h"

TRewardKind::TRewardKind()
{
    // The code caption is reused by the field, condition, editor and search entries for the
    // employee code.
    const QString code = CodeCaption();
    using T = TFieldType;

    Table = QStringLiteral("rewards");
    Alias = QStringLiteral("r");
    StandardSelects();
    // EmpCode and EmpName are read from the joined employee tables; their conditions filter
    // ej.Code and e.Name, not columns of rewards.
    Fields = {
        {QStringLiteral("Id"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpId"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpCode"), T::WideText, 20, code, true, false},
        {QStringLiteral("EmpName"), T::WideText, 30, QStringLiteral("姓名"), true, false},
        {QStringLiteral("Title"), T::WideText, 10, QStringLiteral("奖惩类别")},
        {QStringLiteral("Contents"), T::Memo, 0, QStringLiteral("奖惩内容")},
        {QStringLiteral("Reasons"), T::WideText, 150, QStringLiteral("奖惩原因")},
        {QStringLiteral("GrantDate"), T::DateTime, 0, QStringLiteral("奖惩日期")},
        {QStringLiteral("CancelDate"), T::DateTime, 0, QStringLiteral("撤消日期")},
        {QStringLiteral("CancelReason"), T::WideText, 150, QStringLiteral("撤消原因")},
        {QStringLiteral("SanctionDept"), T::WideText, 50, QStringLiteral("批准部门")},
        {QStringLiteral("Sanctionman"), T::WideText, 30, QStringLiteral("批准人")},
        {QStringLiteral("Notes"), T::WideText, 250, QStringLiteral("备注")},
    };

    using C = TConditionKind;
    // Unlike transfers, these conditions are named after their fields. Date ranges come in pairs:
    // GrantDate1 (from) and GrantDate2 (to) both filter r.GrantDate, and CancelDate1 and
    // CancelDate2 filter r.CancelDate. Title and Sanctionman must match exactly; the other text
    // conditions match by containment.
    Conditions = {
        {C::Key, QStringLiteral("Id"), {QStringLiteral("r.Id")}},
        {C::Key, QStringLiteral("EmpId"), {QStringLiteral("r.EmpId")}},
        {C::TextContains, QStringLiteral("EmpCode"), {QStringLiteral("ej.Code")}, code},
        {C::TextContains, QStringLiteral("EmpName"), {QStringLiteral("e.Name")}, QStringLiteral("姓名")},
        {C::TextEquals, QStringLiteral("Title"), {QStringLiteral("r.Title")}, QStringLiteral("奖惩类别")},
        {C::TextContains,
         QStringLiteral("Contents"),
         {QStringLiteral("r.Contents")},
         QStringLiteral("奖惩内容")},
        {C::TextContains,
         QStringLiteral("Reasons"),
         {QStringLiteral("r.Reasons")},
         QStringLiteral("奖惩原因")},
        {C::DateFrom,
         QStringLiteral("GrantDate1"),
         {QStringLiteral("r.GrantDate")},
         QStringLiteral("奖惩日期")},
        {C::DateTo,
         QStringLiteral("GrantDate2"),
         {QStringLiteral("r.GrantDate")},
         QStringLiteral("截止日期")},
        {C::DateFrom,
         QStringLiteral("CancelDate1"),
         {QStringLiteral("r.CancelDate")},
         QStringLiteral("撤消日期")},
        {C::DateTo,
         QStringLiteral("CancelDate2"),
         {QStringLiteral("r.CancelDate")},
         QStringLiteral("撤消截止")},
        {C::TextContains,
         QStringLiteral("CancelReason"),
         {QStringLiteral("r.CancelReason")},
         QStringLiteral("撤消原因")},
        {C::TextContains,
         QStringLiteral("SanctionDept"),
         {QStringLiteral("r.SanctionDept")},
         QStringLiteral("批准部门")},
        {C::TextEquals,
         QStringLiteral("Sanctionman"),
         {QStringLiteral("r.Sanctionman")},
         QStringLiteral("批准人")},
        {C::TextContains, QStringLiteral("Notes"), {QStringLiteral("r.Notes")}, QStringLiteral("备注")},
    };

    SaveRight = EditRight;
    // The editor asks for the delete right too, wherever it was opened from.
    DeleteRight = DeleteRightCode;
    ListLayoutId = 3;
    FrameLayoutId = 33;
    ListReportGroup = 4;
    RecordReportGroup = 13;
    ListCaption = QStringLiteral("奖惩记录");
    EditorCaption = QStringLiteral("奖惩");

    using E = TEditorControl;
    // The cancel date uses the nullable date control, so a record may stay uncancelled, while the
    // grant date uses the plain one.
    EditorFields = {
        {code, QStringLiteral("edtEmpCode1"), E::ReadOnly, QStringLiteral("EmpCode")},
        {QStringLiteral("职员"), QStringLiteral("edtEmpName1"), E::ReadOnly, QStringLiteral("EmpName")},
        {QStringLiteral("奖惩日期"), QStringLiteral("dtpGrantDate1"), E::Date, QStringLiteral("GrantDate")},
        {QStringLiteral("奖惩类别"), QStringLiteral("cbxTitle1"), E::Combo, QStringLiteral("Title"),
         QString(), CategoryList},
        {QStringLiteral("奖惩原因"), QStringLiteral("edtReasons1"), E::Text, QStringLiteral("Reasons")},
        {QStringLiteral("批准人"), QStringLiteral("cbxSanctionman1"), E::Combo, QStringLiteral("Sanctionman"),
         QString(), ApproverList},
        // Only the name is stored: the key travels with the edited record until the save.
        {QStringLiteral("批准部门"), QStringLiteral("edtSanctionDept1"), E::Department,
         QStringLiteral("SanctionDeptId"), QStringLiteral("SanctionDept")},
        {QStringLiteral("撤消日期"), QStringLiteral("dtpCancelDate1"), E::DateOrNull,
         QStringLiteral("CancelDate")},
        {QStringLiteral("撤消原因"), QStringLiteral("edtCancelReason1"), E::Text,
         QStringLiteral("CancelReason")},
        {QStringLiteral("备注"), QStringLiteral("edtNotes1"), E::Text, QStringLiteral("Notes")},
        {QStringLiteral("奖惩内容"), QStringLiteral("memContents1"), E::Memo, QStringLiteral("Contents")},
    };
    // Required entries name fields; saving is refused with the message when one is empty.
    Required = {
        {QStringLiteral("Title"), QStringLiteral("奖惩类别必须填写")},
        {QStringLiteral("Reasons"), QStringLiteral("原因必须填写")},
    };
    DeleteMovesTo = {1, -1};
    // Takes one argument, filled in at %1 when the list asks before deleting.
    ListDeleteConfirmText = QStringLiteral("\r\n确定要删除%1的奖惩信息吗?\t");

    using S = TSearchControl;
    // The fourth value names a condition from the list above. dtpGrantDate1 and dtpGrantDate2 fill
    // GrantDate1 and GrantDate2 and so give a grant-date range. The control names match the
    // editor's for the same fields.
    SearchFields = {
        {QStringLiteral("奖惩日期"), QStringLiteral("dtpGrantDate1"), S::Date, QStringLiteral("GrantDate1")},
        {QStringLiteral("截止日期"), QStringLiteral("dtpGrantDate2"), S::Date, QStringLiteral("GrantDate2")},
        {QStringLiteral("奖惩类别"), QStringLiteral("cbxTitle1"), S::Combo, QStringLiteral("Title"), 1,
         CategoryList},
        {QStringLiteral("职员姓名"), QStringLiteral("edtEmpName1"), S::Text, QStringLiteral("EmpName"), 1},
        {QStringLiteral("奖惩内容"), QStringLiteral("edtContents1"), S::Text, QStringLiteral("Contents"), 2},
        {QStringLiteral("奖惩原因"), QStringLiteral("edtReasons1"), S::Text, QStringLiteral("Reasons"), 2},
        {code, QStringLiteral("edtEmpCode1"), S::Text, QStringLiteral("EmpCode"), 2},
        {QStringLiteral("批 准 人"), QStringLiteral("cbxSanctionman1"), S::Combo,
         QStringLiteral("Sanctionman"), 3, ApproverList},
        {QStringLiteral("批准部门"), QStringLiteral("edtSanctionDept1"), S::Text,
         QStringLiteral("SanctionDept"), 3},
        {QStringLiteral("备    注"), QStringLiteral("edtNotes1"), S::Text, QStringLiteral("Notes"), 3},
        {QStringLiteral("撤消日期"), QStringLiteral("dtpCancelDate1"), S::Date, QStringLiteral("CancelDate1"),
         4},
        {QStringLiteral("截止日期"), QStringLiteral("dtpCancelDate2"), S::Date, QStringLiteral("CancelDate2"),
         4},
        {QStringLiteral("撤消原因"), QStringLiteral("edtCancelReason1"), S::Text,
         QStringLiteral("CancelReason"), 4},
    };
    // Fills the grant-date range with the current month's first and last day.
    Links = {{QStringLiteral("lblThisMonth1"), QStringLiteral("本月奖惩(%1)"), [](TEventWhere& where) {
                  where.Condition(QStringLiteral("GrantDate1"))->SetAsDate(MonthStart());
                  where.Condition(QStringLiteral("GrantDate2"))->SetAsDate(MonthEnd());
              }}};
}

QString TRewardKind::DepartmentFullName(const QVariant& deptId)
{
    // An unknown or null key gives a null scalar and so an empty code.
    const QString code = Db().ScalarValue(QStringLiteral("select Code from department where Id=:Id"),
                                          {DBParam(QStringLiteral("Id"), deptId)})
                             .toString();
    QString name;
    // Each even-length prefix is one level. Code "0102" concatenates the names of "01" and "0102"
    // with no separator. A fifth, odd character is never looked up. An empty code gives an empty
    // name.
    for (int length = 2; length <= code.size(); length += 2)
        name += Departments().NameOfCode(code.left(length));
    return name;
}
