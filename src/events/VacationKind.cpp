/*
 * Describes leave records: table vacation under alias v, the fields shown, the search conditions,
 * the editor and search layouts, the rights and the report numbers. CalculateFields fills a row's
 * leave days from its first and last day, so Vadays is in the field list but has no editor
 * control.
 */
#include "VacationKind.h"

TVacationKind::TVacationKind()
{
    const QString code = CodeCaption();
    using T = TFieldType;

    Table = QStringLiteral("vacation");
    Alias = QStringLiteral("v");
    // Comes after Table and Alias are set. The conditions below test e.Name and ej.Code, so the
    // selects must bring in those aliases.
    StandardSelects();
    // Id and EmpId carry no caption; Vadays is filled by CalculateFields, not taken from the
    // editor.
    Fields = {
        {QStringLiteral("Id"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpId"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpCode"), T::WideText, 50, code, true, false},
        {QStringLiteral("EmpName"), T::WideText, 50, QStringLiteral("姓名"), true, false},
        {QStringLiteral("Appdate"), T::DateTime, 0, QStringLiteral("申请日期")},
        {QStringLiteral("Typ"), T::WideText, 20, QStringLiteral("休假类型")},
        {QStringLiteral("Bgndate"), T::DateTime, 0, QStringLiteral("开始日期")},
        {QStringLiteral("Endate"), T::DateTime, 0, QStringLiteral("截止日期")},
        {QStringLiteral("Vadays"), T::Integer, 0, QStringLiteral("休假天数"), true, false, true},
        {QStringLiteral("Sanctionman"), T::WideText, 30, QStringLiteral("批准人")},
        {QStringLiteral("Remarks"), T::Memo, 0, QStringLiteral("备注")},
        {QStringLiteral("Termdate"), T::DateTime, 0, QStringLiteral("销假日期")},
    };

    using C = TConditionKind;
    // Two Key conditions: one finds a leave by its Id, the other every leave of an employee. Type
    // and approver match exactly, being chosen from combo lists on the search page, while code,
    // name and remarks match any part.
    Conditions = {
        {C::Key, QStringLiteral("Id"), {QStringLiteral("v.Id")}},
        {C::Key, QStringLiteral("EmpId"), {QStringLiteral("v.EmpId")}},
        {C::TextContains, QStringLiteral("EmpCode"), {QStringLiteral("ej.Code")}, code},
        {C::TextContains, QStringLiteral("EmpName"), {QStringLiteral("e.Name")}, QStringLiteral("姓名")},
        {C::TextEquals, QStringLiteral("Typ"), {QStringLiteral("v.Typ")}, QStringLiteral("休假类型")},
        {C::DateFrom, QStringLiteral("Bgndate1"), {QStringLiteral("v.Bgndate")}, QStringLiteral("开始日期")},
        {C::DateTo, QStringLiteral("Bgndate2"), {QStringLiteral("v.Bgndate")}, QStringLiteral("开始日期至")},
        {C::DateFrom, QStringLiteral("Endate1"), {QStringLiteral("v.Endate")}, QStringLiteral("截止日期")},
        {C::DateTo, QStringLiteral("Endate2"), {QStringLiteral("v.Endate")}, QStringLiteral("截止日期至")},
        {C::TextEquals,
         QStringLiteral("Sanctionman"),
         {QStringLiteral("v.Sanctionman")},
         QStringLiteral("批准人")},
        {C::TextContains, QStringLiteral("Remarks"), {QStringLiteral("v.Remarks")}, QStringLiteral("备注")},
    };

    AddRight = EditRight;
    SaveRight = EditRight;
    DeleteRight = DeleteRightCode;
    ListLayoutId = 6;
    FrameLayoutId = 34;
    ListReportGroup = 7;
    RecordReportGroup = 12;
    ListCaption = QStringLiteral("休假记录");
    EditorCaption = QStringLiteral("休假");

    using E = TEditorControl;
    EditorFields = {
        {code, QStringLiteral("edtEmpCode1"), E::ReadOnly, QStringLiteral("EmpCode")},
        {QStringLiteral("姓名"), QStringLiteral("edtEmpName1"), E::ReadOnly, QStringLiteral("EmpName")},
        {QStringLiteral("申请日期"), QStringLiteral("dtpAppdate1"), E::Date, QStringLiteral("Appdate")},
        {QStringLiteral("休假类型"), QStringLiteral("cbxTyp1"), E::Combo, QStringLiteral("Typ"), QString(),
         TypeList},
        {QStringLiteral("开始日期"), QStringLiteral("dtpBgndate1"), E::Date, QStringLiteral("Bgndate")},
        {QStringLiteral("截止日期"), QStringLiteral("dtpEndate1"), E::Date, QStringLiteral("Endate")},
        {QStringLiteral("批准人"), QStringLiteral("cbxSanctionman1"), E::Combo, QStringLiteral("Sanctionman"),
         QString(), ApproverList},
        {QStringLiteral("销假日期"), QStringLiteral("dtpTermdate1"), E::DateOrNull,
         QStringLiteral("Termdate")},
        {QStringLiteral("休假描述"), QStringLiteral("memRemarks1"), E::Memo, QStringLiteral("Remarks")},
    };
    // Typ is the only field listed as required, with the message to show when it is empty.
    Required = {{QStringLiteral("Typ"), QStringLiteral("休假类别必须填写")}};
    DeleteConfirmText = QStringLiteral("确定要撤消该休假记录吗?");

    using S = TSearchControl;
    // Bgndate1 and Bgndate2 feed the From and To conditions on the begin date, Endate1 and Endate2
    // those on the end date.
    SearchFields = {
        {code, QStringLiteral("edtEmpCode1"), S::Text, QStringLiteral("EmpCode")},
        {QStringLiteral("职员姓名"), QStringLiteral("edtEmpName1"), S::Text, QStringLiteral("EmpName")},
        {QStringLiteral("休假类型"), QStringLiteral("cbxTyp1"), S::Combo, QStringLiteral("Typ"), 0, TypeList},
        {QStringLiteral("批准人"), QStringLiteral("cbxSanctionman1"), S::Combo, QStringLiteral("Sanctionman"),
         1, ApproverList},
        {QStringLiteral("开始日期"), QStringLiteral("dtpBgndate1"), S::Date, QStringLiteral("Bgndate1"), 1},
        {QStringLiteral("截止"), QStringLiteral("dtpBgndate2"), S::Date, QStringLiteral("Bgndate2"), 1},
        {QStringLiteral("截止日期"), QStringLiteral("dtpEndate1"), S::Date, QStringLiteral("Endate1"), 2},
        {QStringLiteral("截止"), QStringLiteral("dtpEndate2"), S::Date, QStringLiteral("Endate2"), 2},
        {QStringLiteral("备    注"), QStringLiteral("edtRemarks1"), S::Text, QStringLiteral("Remarks"), 2},
    };
}

void TVacationKind::CalculateFields(TDataSet& rows) const
{
    // Works on the fields of the row that rows currently stands on. Both ends count: first and
    // last on the same day give 0 + 1 = 1, and a Monday to Wednesday leave gives 2 + 1 = 3. A
    // missing day on either side leaves the count empty rather than zero. daysTo is negative when
    // the last day lies before the first, so a last day one day early gives 0.
    const TField& first = rows.FieldByName(QStringLiteral("Bgndate"));
    const TField& last = rows.FieldByName(QStringLiteral("Endate"));
    TField& days = rows.FieldByName(QStringLiteral("Vadays"));
    if (first.IsNull() || last.IsNull())
        days.Clear();
    else
        days.SetAsInteger(first.AsDate().daysTo(last.AsDate()) + 1);
}
