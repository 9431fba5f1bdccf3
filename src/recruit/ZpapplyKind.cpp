/*
 * Describes interview records to the event framework: the Zpapply table keyed by the applicant's
 * employee id, the query that joins the employee, hiring record and job project, and the list
 * columns, conditions, editor and search controls. The constructor sets all of this as data.
 * Saving goes through the framework's per-employee save. HasInterview reports whether an applicant
 * has any interview row.
 */
#include "ZpapplyKind.h"

#include "EventWhere.h"

namespace {

// The interviews with the applicant's name and code and the project's name. Inner joins: an
// interview whose person has no hiring record or whose project was deleted does not list.
const QString Columns = QStringLiteral("Zpapply.*, e.Name as EmpName, ej.Code as EmpCode, zj.JobName");
// Zpjobs is reached through Zpapply.JobId, the column that the editor's job lookup writes.
const QString Joins =
    QStringLiteral("((Zpapply inner join employee e on Zpapply.EmpId=e.Id) inner join Zpjobs "
                   "zj on Zpapply.JobId=zj.Id) inner join empjoin ej on e.Id=ej.EmpId");

} // namespace

TZpapplyKind::TZpapplyKind()
{
    const QString code = CodeCaption();
    using T = TFieldType;

    Table = QStringLiteral("Zpapply");
    // The key is the employee id, not a record number: the Id condition below tests Zpapply.EmpId,
    // Save goes through SaveByEmployee, and HasInterview counts by EmpId.
    KeyColumn = QStringLiteral("EmpId");
    Alias = QStringLiteral("Zpapply");
    // There is no order by, so the list comes in whatever order the database returns. QString::arg
    // leaves %s alone, and the conditions go there.
    SelectTemplate = QStringLiteral("select %1 from %2 %s").arg(Columns, Joins);
    NeighbourTemplate = QStringLiteral("select top 1 %1 from %2 where %s").arg(Columns, Joins);
    // EmpId and JobId are hidden keys with no caption. The applicant's name and code and the job
    // name have a false sixth value, because they come from the joined tables.
    Fields = {
        {QStringLiteral("EmpId"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpName"), T::WideText, 50, QStringLiteral("应聘人"), true, false},
        {QStringLiteral("EmpCode"), T::WideText, 50, code, true, false},
        {QStringLiteral("JobId"), T::Integer, 0, QString(), false},
        {QStringLiteral("JobName"), T::WideText, 50, QStringLiteral("应聘岗位"), true, false},
        {QStringLiteral("Faceday"), T::DateTime, 0, QStringLiteral("面试日期")},
        {QStringLiteral("Faceman"), T::WideText, 50, QStringLiteral("面试人")},
        {QStringLiteral("FaceContent"), T::Memo, 0, QStringLiteral("面试内容")},
        {QStringLiteral("FaceResult"), T::Memo, 0, QStringLiteral("面试结果")},
        {QStringLiteral("Checkman"), T::WideText, 50, QStringLiteral("审核人")},
        {QStringLiteral("Checkday"), T::DateTime, 0, QStringLiteral("审核日期")},
        {QStringLiteral("CheckWords"), T::WideText, 50, QStringLiteral("审核意见")},
        {QStringLiteral("Notes"), T::Memo, 0, QStringLiteral("备注")},
    };

    // Every column is named with its table: employee, Zpjobs and empjoin share Id and Notes.
    using C = TConditionKind;
    // Id and EmpId both select one applicant, one on the interview's column and one on the
    // employee's, and the join makes the two equal. Faceman and Checkman match exactly, the free
    // texts match by substring, and each date has a from bound and a to bound.
    Conditions = {
        {C::Key, QStringLiteral("Id"), {QStringLiteral("Zpapply.EmpId")}},
        {C::Key, QStringLiteral("EmpId"), {QStringLiteral("e.Id")}},
        {C::TextContains, QStringLiteral("EmpName"), {QStringLiteral("e.Name")}, QStringLiteral("应聘人")},
        {C::Key, QStringLiteral("JobId"), {QStringLiteral("Zpapply.JobId")}},
        {C::TextContains,
         QStringLiteral("JobName"),
         {QStringLiteral("zj.JobName")},
         QStringLiteral("岗位名称")},
        {C::DateFrom,
         QStringLiteral("Faceday1"),
         {QStringLiteral("Zpapply.Faceday")},
         QStringLiteral("面试日期从")},
        {C::DateTo,
         QStringLiteral("Faceday2"),
         {QStringLiteral("Zpapply.Faceday")},
         QStringLiteral("面试日期至")},
        {C::TextEquals,
         QStringLiteral("Faceman"),
         {QStringLiteral("Zpapply.Faceman")},
         QStringLiteral("面试人")},
        {C::TextContains,
         QStringLiteral("FaceContent"),
         {QStringLiteral("Zpapply.FaceContent")},
         QStringLiteral("面试内容")},
        {C::TextContains,
         QStringLiteral("FaceResult"),
         {QStringLiteral("Zpapply.FaceResult")},
         QStringLiteral("面试结果")},
        {C::TextEquals,
         QStringLiteral("Checkman"),
         {QStringLiteral("Zpapply.Checkman")},
         QStringLiteral("审核人")},
        {C::DateFrom,
         QStringLiteral("Checkday1"),
         {QStringLiteral("Zpapply.Checkday")},
         QStringLiteral("审核日期从")},
        {C::DateTo,
         QStringLiteral("Checkday2"),
         {QStringLiteral("Zpapply.Checkday")},
         QStringLiteral("审核日期至")},
        {C::TextContains,
         QStringLiteral("CheckWords"),
         {QStringLiteral("Zpapply.CheckWords")},
         QStringLiteral("审核意见")},
        {C::TextContains, QStringLiteral("Notes"), {QStringLiteral("Zpapply.Notes")}, QStringLiteral("备注")},
    };

    SaveRight = EditRight;
    DeleteRight = DeleteRightCode;
    ListLayoutId = 20;
    ListReportGroup = 27;
    ListCaption = QStringLiteral("面试记录");
    EditorCaption = QStringLiteral("面试");

    using E = TEditorControl;
    // The job is the only joined value that can be changed: the lookup writes JobId and shows
    // JobName. Faceman and Checkman take their choices from InterviewerList, the same list the
    // search combos use.
    EditorFields = {
        {code, QStringLiteral("edtEmpCode1"), E::ReadOnly, QStringLiteral("EmpCode")},
        {QStringLiteral("应聘人"), QStringLiteral("edtEmpName1"), E::ReadOnly, QStringLiteral("EmpName")},
        {QStringLiteral("应聘岗位"), QStringLiteral("edtJobName1"), E::Lookup, QStringLiteral("JobId"),
         QStringLiteral("JobName"), -1, QString(), QString(), TLookupKind::Zpjob},
        {QStringLiteral("面试日期"), QStringLiteral("dtpFaceday1"), E::Date, QStringLiteral("Faceday")},
        {QStringLiteral("面试人"), QStringLiteral("cbxFaceman1"), E::Combo, QStringLiteral("Faceman"),
         QString(), InterviewerList},
        {QStringLiteral("审核人"), QStringLiteral("cbxCheckman1"), E::Combo, QStringLiteral("Checkman"),
         QString(), InterviewerList},
        {QStringLiteral("审核日期"), QStringLiteral("dtpCheckday1"), E::DateOrNull,
         QStringLiteral("Checkday")},
        {QStringLiteral("审核意见"), QStringLiteral("edtCheckWords1"), E::Text, QStringLiteral("CheckWords")},
        {QStringLiteral("面试内容"), QStringLiteral("memFaceContent1"), E::Memo,
         QStringLiteral("FaceContent")},
        {QStringLiteral("面试结果"), QStringLiteral("memFaceResult1"), E::Memo, QStringLiteral("FaceResult")},
        {QStringLiteral("备注"), QStringLiteral("memNotes1"), E::Memo, QStringLiteral("Notes")},
    };
    // An interview needs a job. With JobId empty, the inner join on Zpjobs would match nothing and
    // the record would not list.
    Required = {{QStringLiteral("JobId"), QStringLiteral("应聘岗位必须填写")}};
    // %1 is left for the caller to fill. The text keeps its leading line break and trailing tab.
    DeleteConfirmText = QStringLiteral("\r\n确定要删除%1的面试记录吗?\t");
    DeleteMovesTo = {1, -1};

    using S = TSearchControl;
    // Entries with the same trailing number belong together: the two interview-date controls carry
    // 4 and the two check-date controls carry 5, each from control beside its to control.
    SearchFields = {
        {QStringLiteral("岗位名称"), QStringLiteral("edtJobName1"), S::Text, QStringLiteral("JobName")},
        {QStringLiteral("应聘人"), QStringLiteral("edtEmpName1"), S::Text, QStringLiteral("EmpName")},
        {QStringLiteral("面试人"), QStringLiteral("cbxFaceman1"), S::Combo, QStringLiteral("Faceman"), 1,
         InterviewerList},
        {QStringLiteral("审核人"), QStringLiteral("cbxCheckman1"), S::Combo, QStringLiteral("Checkman"), 1,
         InterviewerList},
        {QStringLiteral("面试结果"), QStringLiteral("edtFaceResult1"), S::Text, QStringLiteral("FaceResult"),
         2},
        {QStringLiteral("面试内容"), QStringLiteral("edtFaceContent1"), S::Text,
         QStringLiteral("FaceContent"), 2},
        {QStringLiteral("备    注"), QStringLiteral("edtNotes1"), S::Text, QStringLiteral("Notes"), 3},
        {QStringLiteral("审核意见"), QStringLiteral("edtCheckWords1"), S::Text, QStringLiteral("CheckWords"),
         3},
        {QStringLiteral("面试日期"), QStringLiteral("dtpFaceday1"), S::Date, QStringLiteral("Faceday1"), 4},
        {QStringLiteral("至"), QStringLiteral("dtpFaceday2"), S::Date, QStringLiteral("Faceday2"), 4},
        {QStringLiteral("审核日期"), QStringLiteral("dtpCheckday1"), S::Date, QStringLiteral("Checkday1"), 5},
        {QStringLiteral("至"), QStringLiteral("dtpCheckday2"), S::Date, QStringLiteral("Checkday2"), 5},
    };
}

// Delegates to the framework's employee-keyed save, which matches KeyColumn EmpId.
bool TZpapplyKind::Save(REvent& event) const
{
    return SaveByEmployee(event);
}

// True when at least one Zpapply row names the employee. An id with no interview, such as 0, gives
// a count of 0 and false.
bool TZpapplyKind::HasInterview(int empId)
{
    return Db().ScalarValue(QStringLiteral("select count(*) from Zpapply where EmpId=:EmpId"),
                            {DBParam(QStringLiteral("EmpId"), empId)})
               .toInt() > 0;
}
