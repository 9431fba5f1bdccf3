/*
 * Describes training records to the generic event framework: their table and key, the joined query
 * that brings in the employee, course and organisation, the list columns, search conditions,
 * editor and search controls, rights and layouts. The constructor sets all of this once, as data.
 * The %s left in each query template is where the active conditions go. PrepareWrite is the one
 * piece of behaviour: before a record is written, it checks in the database that the chosen course
 * still exists.
 */
#include "TrainKind.h"

#include "DatabaseError.h"

namespace {

// The course columns get Trn and Crs prefixes so they cannot clash with the Trains.* columns and
// so they match the field names declared below. The organisation comes in by a left join, so a
// course with no organisation still lists, with TrnOrgan null.
const QString Columns = QStringLiteral(
    "Trains.*, tc.CourseName as TrnCourseName, tc.ForDept as CrsForDept, tc.BeginDate as CrsBeginDate, "
    "tc.EndDate as CrsEndDate, tc.CourseHours as CrsHours, tc.CourseFund as CrsFund, "
    "to1.Organization as TrnOrgan, ej.Code as EmpCode, e.Name as EmpName");
// Inner joins: a record whose course, employee or hiring record is gone does not list.
const QString Joined = QStringLiteral(
    "((((TrainCourses tc left join TrainOrgans to1 on to1.OrganId=tc.OrganId) inner join Trains on "
    "Trains.TrnCourseId=tc.CourseId) inner join employee e on Trains.TrnEmpid=e.Id) inner join empjoin ej "
    "on e.Id=ej.EmpId)");

} // namespace

TTrainKind::TTrainKind()
{
    // Read once, so the list column and the editor label for the employee code show the same
    // caption.
    const QString code = CodeCaption();
    using T = TFieldType;

    Table = QStringLiteral("Trains");
    KeyColumn = QStringLiteral("TrnId");
    EmpIdColumn = QStringLiteral("TrnEmpid");
    Alias = QStringLiteral("Trains");
    // QString::arg replaces only the numbered markers %1 and %2, so %s stays in the template for
    // the conditions. The list is sorted by TrnId, the key.
    SelectTemplate = QStringLiteral("select %1 from %2 %s order by Trains.TrnId").arg(Columns, Joined);
    NeighbourTemplate = QStringLiteral("select top 1 %1 from %2 where %s").arg(Columns, Joined);
    // Each entry gives the column, type, size and caption. The two ids have no caption and a false
    // fifth value. Every column that comes from the join (employee, course, organisation) has a
    // false sixth value, since these are shown and never copied into Trains.
    Fields = {
        {QStringLiteral("TrnId"), T::Integer, 0, QStringLiteral("培训序号")},
        {QStringLiteral("TrnEmpid"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpName"), T::WideText, 50, QStringLiteral("姓名"), true, false},
        {QStringLiteral("EmpCode"), T::WideText, 50, code, true, false},
        {QStringLiteral("TrnEmpdept"), T::WideText, 50, QStringLiteral("培训部门")},
        {QStringLiteral("TrnCourseId"), T::Integer, 0, QString(), false},
        {QStringLiteral("TrnCourseName"), T::WideText, 50, QStringLiteral("课程名称"), true, false},
        {QStringLiteral("TrnOrgan"), T::WideText, 50, QStringLiteral("培训机构"), true, false},
        {QStringLiteral("CrsForDept"), T::WideText, 50, QStringLiteral("主办部门"), true, false},
        {QStringLiteral("CrsBeginDate"), T::DateTime, 0, QStringLiteral("开课时间"), true, false},
        {QStringLiteral("CrsEndDate"), T::DateTime, 0, QStringLiteral("结束时间"), true, false},
        {QStringLiteral("CrsHours"), T::Integer, 0, QStringLiteral("课时"), true, false},
        {QStringLiteral("CrsFund"), T::Float, 0, QStringLiteral("费用"), true, false},
        {QStringLiteral("TrnPoint"), T::Float, 0, QStringLiteral("考核成绩")},
        {QStringLiteral("TrnGrade"), T::WideText, 50, QStringLiteral("考核等级")},
        {QStringLiteral("TrnComment"), T::Memo, 0, QStringLiteral("评论")},
        {QStringLiteral("TrnNotes"), T::Memo, 0, QStringLiteral("备注")},
        {QStringLiteral("TrnLogdate"), T::DateTime, 0, QStringLiteral("记录日期")},
    };

    using C = TConditionKind;
    // TrnPoint1 and TrnPoint2 bound the same column from below and above, and so do TrnLogdate1
    // and TrnLogdate2. The name, course and organisation conditions test joined tables, so they
    // only work with Joined in the query.
    Conditions = {
        {C::Key, QStringLiteral("TrnId"), {QStringLiteral("Trains.TrnId")}},
        {C::Key, QStringLiteral("EmpId"), {QStringLiteral("Trains.TrnEmpid")}},
        {C::TextContains,
         QStringLiteral("TrnEmpname"),
         {QStringLiteral("e.Name")},
         QStringLiteral("职员姓名")},
        {C::TextContains,
         QStringLiteral("TrnEmpdept"),
         {QStringLiteral("Trains.TrnEmpdept")},
         QStringLiteral("所在部门")},
        {C::TextContains,
         QStringLiteral("TrnCourse"),
         {QStringLiteral("tc.CourseName")},
         QStringLiteral("课程名称")},
        {C::TextContains,
         QStringLiteral("TrnOrgan"),
         {QStringLiteral("to1.Organization")},
         QStringLiteral("培训机构")},
        {C::NumberFrom,
         QStringLiteral("TrnPoint1"),
         {QStringLiteral("Trains.TrnPoint")},
         QStringLiteral("考核成绩")},
        {C::NumberTo, QStringLiteral("TrnPoint2"), {QStringLiteral("Trains.TrnPoint")}, QStringLiteral("至")},
        {C::TextEquals,
         QStringLiteral("TrnGrade"),
         {QStringLiteral("Trains.TrnGrade")},
         QStringLiteral("考核等级")},
        {C::TextContains,
         QStringLiteral("TrnComment"),
         {QStringLiteral("Trains.TrnComment")},
         QStringLiteral("评论")},
        {C::TextContains,
         QStringLiteral("TrnNotes"),
         {QStringLiteral("Trains.TrnNotes")},
         QStringLiteral("备注")},
        {C::DateFrom,
         QStringLiteral("TrnLogdate1"),
         {QStringLiteral("Trains.TrnLogdate")},
         QStringLiteral("记录日期")},
        {C::DateTo,
         QStringLiteral("TrnLogdate2"),
         {QStringLiteral("Trains.TrnLogdate")},
         QStringLiteral("至")},
    };

    // The rights come from the class constants, so code that checks TTrainKind::SaveRightCode and
    // this kind agree.
    SaveRight = SaveRightCode;
    DeleteRight = DeleteRightCode;
    ListLayoutId = 18;
    FrameLayoutId = 35;
    ListReportGroup = 24;
    RecordReportGroup = 25;
    ListCaption = QStringLiteral("培训记录");
    EditorCaption = QStringLiteral("培训");

    using E = TEditorControl;
    // Of the course values, only the lookup can be edited: it writes TrnCourseId and shows
    // TrnCourseName. The organisation, dates, hours and cost are read-only because they live in
    // TrainCourses and reach the record only through the join.
    EditorFields = {
        {QStringLiteral("姓名"), QStringLiteral("edtEmpName1"), E::ReadOnly, QStringLiteral("EmpName")},
        {code, QStringLiteral("edtEmpCode1"), E::ReadOnly, QStringLiteral("EmpCode")},
        {QStringLiteral("培训部门"), QStringLiteral("edtTrnEmpdept1"), E::ReadOnly,
         QStringLiteral("TrnEmpdept")},
        {QStringLiteral("课程名称"), QStringLiteral("edtCourse1"), E::Lookup, QStringLiteral("TrnCourseId"),
         QStringLiteral("TrnCourseName"), -1, QString(), QString(), TLookupKind::TrainCourse},
        {QStringLiteral("培训机构"), QStringLiteral("edtTrnOrgan1"), E::ReadOnly, QStringLiteral("TrnOrgan")},
        {QStringLiteral("主办部门"), QStringLiteral("edtCrsForDept1"), E::ReadOnly,
         QStringLiteral("CrsForDept")},
        {QStringLiteral("开课时间"), QStringLiteral("edtCrsBeginDate1"), E::ReadOnly,
         QStringLiteral("CrsBeginDate")},
        {QStringLiteral("结束时间"), QStringLiteral("edtCrsEndDate1"), E::ReadOnly,
         QStringLiteral("CrsEndDate")},
        {QStringLiteral("课时"), QStringLiteral("edtCrsHours1"), E::ReadOnly, QStringLiteral("CrsHours")},
        {QStringLiteral("费用"), QStringLiteral("edtCrsFund1"), E::ReadOnly, QStringLiteral("CrsFund")},
        {QStringLiteral("考核成绩"), QStringLiteral("edtTrnPoint1"), E::Number, QStringLiteral("TrnPoint")},
        {QStringLiteral("考核等级"), QStringLiteral("cbxTrnGrade1"), E::Combo, QStringLiteral("TrnGrade"),
         QString(), -1, QStringLiteral("TrnGrade")},
        {QStringLiteral("记录日期"), QStringLiteral("dtpTrnLogdate1"), E::Date, QStringLiteral("TrnLogdate")},
        {QStringLiteral("评论"), QStringLiteral("memTrnComment1"), E::Memo, QStringLiteral("TrnComment")},
        {QStringLiteral("备注"), QStringLiteral("memTrnNotes1"), E::Memo, QStringLiteral("TrnNotes")},
    };
    // This catches an empty course. PrepareWrite also catches a course id that no longer exists.
    Required = {{QStringLiteral("TrnCourseId"), QStringLiteral("课程必须填写")}};
    DeleteMovesTo = {1, -1};

    using S = TSearchControl;
    // Entries with the same trailing number belong together: both mark controls carry 1, and both
    // log-date controls carry 2.
    SearchFields = {
        {QStringLiteral("课程名称"), QStringLiteral("edtTrnCourse1"), S::Text, QStringLiteral("TrnCourse")},
        {QStringLiteral("培训机构"), QStringLiteral("edtTrnOrgan1"), S::Text, QStringLiteral("TrnOrgan")},
        {QStringLiteral("职员姓名"), QStringLiteral("edtTrnEmpname1"), S::Text, QStringLiteral("TrnEmpname")},
        {QStringLiteral("所在部门"), QStringLiteral("edtTrnEmpdept1"), S::Text, QStringLiteral("TrnEmpdept")},
        {QStringLiteral("考核成绩"), QStringLiteral("edtTrnPoint1"), S::Number, QStringLiteral("TrnPoint1"),
         1},
        {QStringLiteral("至"), QStringLiteral("edtTrnPoint2"), S::Number, QStringLiteral("TrnPoint2"), 1},
        {QStringLiteral("考核等级"), QStringLiteral("cbxTrnGrade1"), S::Combo, QStringLiteral("TrnGrade"), 1,
         -1, QStringLiteral("TrnGrade")},
        {QStringLiteral("备    注"), QStringLiteral("edtTrnNotes1"), S::Text, QStringLiteral("TrnNotes"), 1},
        {QStringLiteral("评论"), QStringLiteral("edtTrnComment1"), S::Text, QStringLiteral("TrnComment"), 2},
        {QStringLiteral("记录日期"), QStringLiteral("dtpTrnLogdate1"), S::Date, QStringLiteral("TrnLogdate1"),
         2},
        {QStringLiteral("至"), QStringLiteral("dtpTrnLogdate2"), S::Date, QStringLiteral("TrnLogdate2"), 2},
    };
}

// Counts the courses with the record's TrnCourseId and throws unless the count is exactly 1. For
// example, if course 12 was picked and then deleted, the count is 0 and the record is refused, so
// it is never stored where the inner join would hide it. When the course exists, it returns an
// empty variant.
QVariant TTrainKind::PrepareWrite(const REvent& event) const
{
    if (Db().ScalarValue(QStringLiteral("select count(*) from TrainCourses where CourseId=:CourseId"),
                         {DBParam(QStringLiteral("CourseId"), event.Value(QStringLiteral("TrnCourseId")))})
            .toInt() != 1)
        throw EDatabaseError(QStringLiteral("所选课程不存在或已被删除."));
    return QVariant();
}
