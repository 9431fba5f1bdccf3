/*
 * Keeps training courses. TTrainCourseWhere holds the search conditions and turns them into SQL
 * condition text, and TTrainCourseSet lists the matching courses with their organization's name.
 * An RTrainCourse record moves between the current row (AsData, SetAsData) and the database
 * through the TEntityTable from Courses. SaveCourse writes the database first, then mirrors the
 * record into the open list, so the list needs no reopening. Delete refuses a course that training
 * records still use.
 */
#include "TrainCourseSet.h"

#include "DatabaseError.h"
#include "EntityTable.h"

#include <QSqlQuery>

namespace {

// FormatStatement fills %s with the condition text. The left join keeps courses that have no
// organization, with OrganName null.
const QString Select = QStringLiteral("select tc.*, to1.Organization as OrganName from TrainCourses tc "
                                      "left join TrainOrgans to1 on tc.OrganId=to1.OrganId %s");

// Built again on each call; every statement takes its columns as named parameters, keyed by
// CourseId.
TEntityTable Courses()
{
    TEntityTable entity;
    entity.Table = QStringLiteral("TrainCourses");
    entity.KeyColumn = QStringLiteral("CourseId");
    entity.InsertSql = QStringLiteral(
        "insert into TrainCourses(CourseName, CourseType, OrganId, ForDept, ForObject, BeginDate, EndDate, "
        "CourseHours, CourseFund, CourseNotes, CourseId)values(:CourseName,:CourseType,:OrganId,:ForDept,"
        ":ForObject,:BeginDate,:EndDate,:CourseHours,:CourseFund,:CourseNotes,:CourseId)");
    entity.UpdateSql = QStringLiteral(
        "update TrainCourses set CourseName=:CourseName, CourseType=:CourseType, OrganId=:OrganId, "
        "ForDept=:ForDept, ForObject=:ForObject, BeginDate=:BeginDate, EndDate=:EndDate, "
        "CourseHours=:CourseHours, CourseFund=:CourseFund, CourseNotes=:CourseNotes where "
        "CourseId=:CourseId");
    entity.DeleteSql = QStringLiteral("delete from TrainCourses where CourseId=:CourseId");
    return entity;
}

QVariant DateOf(const TField& field)
{
    // A null date stays an empty QVariant instead of turning into a date.
    return field.IsNull() ? QVariant() : QVariant(field.AsDate());
}

// Reads the current row; hours and fund are taken as raw values so that nulls survive.
RTrainCourse ReadCourse(const TDataSet& rows)
{
    const auto field = [&rows](const char* name) -> const TField& {
        return rows.FieldByName(QLatin1String(name));
    };
    RTrainCourse course;
    course.CourseId = field("CourseId").AsInteger();
    course.CourseName = field("CourseName").AsString();
    course.CourseType = field("CourseType").AsString();
    course.OrganId = field("OrganId").AsInteger();
    course.OrganName = field("OrganName").AsString();
    course.ForDept = field("ForDept").AsString();
    course.ForObject = field("ForObject").AsString();
    course.BeginDate = DateOf(field("BeginDate"));
    course.EndDate = DateOf(field("EndDate"));
    course.CourseHours = field("CourseHours").Value();
    course.CourseFund = field("CourseFund").Value();
    course.CourseNotes = field("CourseNotes").AsString();
    return course;
}

} // namespace

TTrainCourseWhere::TTrainCourseWhere()
{
    using C = TConditionKind;
    // Each condition filters the one column named last; pairs such as BeginDate1 and BeginDate2
    // bound the same column from both sides.
    const auto add = [this](C kind, const char* name, const char* label, const char* column) {
        return AddCondition(kind, QLatin1String(name), QString::fromUtf8(label), {QLatin1String(column)});
    };
    CourseNameFld = add(C::TextContains, "CourseName", "课程名称", "CourseName");
    CourseTypeFld = add(C::TextContains, "CourseType", "课程类别", "CourseType");
    ForDeptFld = add(C::TextContains, "ForDept", "主办部门", "ForDept");
    ForObjectFld = add(C::TextContains, "ForObject", "培训对象", "ForObject");
    BeginDate1Fld = add(C::DateFrom, "BeginDate1", "开课时间", "BeginDate");
    BeginDate2Fld = add(C::DateTo, "BeginDate2", "至", "BeginDate");
    EndDate1Fld = add(C::DateFrom, "EndDate1", "结束时间", "EndDate");
    EndDate2Fld = add(C::DateTo, "EndDate2", "至", "EndDate");
    CourseHours1Fld = add(C::NumberFrom, "CourseHours1", "课时", "CourseHours");
    CourseHours2Fld = add(C::NumberTo, "CourseHours2", "至", "CourseHours");
    CourseNotesFld = add(C::TextContains, "CourseNotes", "备注", "CourseNotes");
    // The fund bounds are plain field definitions rather than conditions, and Conditions adds
    // their SQL itself.
    AddFieldDef(TFieldType::Float, QStringLiteral("CourseFund1"), 0, true, QStringLiteral("费用"));
    AddFieldDef(TFieldType::Float, QStringLiteral("CourseFund2"), 0, true, QStringLiteral("至"));
    // Fields exist only after CreateDataSet, so the fund field pointers are fetched afterwards.
    CreateDataSet();
    CourseFund1Fld = &DataSet().FieldByName(QStringLiteral("CourseFund1"));
    CourseFund2Fld = &DataSet().FieldByName(QStringLiteral("CourseFund2"));
}

QString TTrainCourseWhere::Conditions()
{
    QString text = ConditionText();
    // A null bound adds nothing; a bound of 1500 becomes " and CourseFund>=1500.000000", in fixed
    // notation with six decimals.
    if (!CourseFund1Fld->IsNull())
        text += QStringLiteral(" and CourseFund>=%1").arg(CourseFund1Fld->AsFloat(), 0, 'f', 6);
    if (!CourseFund2Fld->IsNull())
        text += QStringLiteral(" and CourseFund<=%1").arg(CourseFund2Fld->AsFloat(), 0, 'f', 6);
    return text;
}

TTrainCourseSet::TTrainCourseSet()
{
    using T = TFieldType;
    // CourseId is the only field kept as a member pointer; the others are looked up by name.
    CourseIdFld = AddField(T::Integer, QStringLiteral("CourseId"), 0, true, QStringLiteral("课程序号"));
    AddField(T::WideText, QStringLiteral("CourseName"), 50, true, QStringLiteral("课程名称"));
    AddField(T::WideText, QStringLiteral("CourseType"), 50, true, QStringLiteral("课程类别"));
    AddField(T::Integer, QStringLiteral("OrganId"), 0, false);
    AddField(T::WideText, QStringLiteral("OrganName"), 50, true, QStringLiteral("培训机构"));
    AddField(T::WideText, QStringLiteral("ForDept"), 50, true, QStringLiteral("主办部门"));
    AddField(T::WideText, QStringLiteral("ForObject"), 50, true, QStringLiteral("培训对象"));
    AddField(T::DateTime, QStringLiteral("BeginDate"), 0, true, QStringLiteral("开课时间"));
    AddField(T::DateTime, QStringLiteral("EndDate"), 0, true, QStringLiteral("结束时间"));
    AddField(T::Integer, QStringLiteral("CourseHours"), 0, true, QStringLiteral("课时"));
    AddField(T::Float, QStringLiteral("CourseFund"), 0, true, QStringLiteral("费用"));
    AddField(T::Memo, QStringLiteral("CourseNotes"), 0, true, QStringLiteral("课程备注"));
}

int TTrainCourseSet::OpenWhere()
{
    FWhere.UpdateRecord();
    // Returns Open's result; Load below treats zero or less as no course found.
    return Open(
        TConditionBuilder::FormatStatement(Select, TConditionBuilder::ReplaceFirstAnd(FWhere.Conditions())));
}

RTrainCourse TTrainCourseSet::AsData() const
{
    return ReadCourse(DataSet());
}

// Writes every column of the current row. The caller puts the set into edit or append state first
// and posts afterwards, as SaveCourse does.
void TTrainCourseSet::SetAsData(const RTrainCourse& course)
{
    TDataSet& rows = DataSet();
    const auto field = [&rows](const char* name) -> TField& { return rows.FieldByName(QLatin1String(name)); };
    field("CourseId").SetAsInteger(course.CourseId);
    field("CourseName").SetAsString(course.CourseName);
    field("CourseType").SetAsString(course.CourseType);
    field("OrganId").SetAsInteger(course.OrganId);
    field("OrganName").SetAsString(course.OrganName);
    field("ForDept").SetAsString(course.ForDept);
    field("ForObject").SetAsString(course.ForObject);
    field("BeginDate").SetValue(course.BeginDate);
    field("EndDate").SetValue(course.EndDate);
    field("CourseHours").SetValue(course.CourseHours);
    field("CourseFund").SetValue(course.CourseFund);
    field("CourseNotes").SetAsString(course.CourseNotes);
}

bool TTrainCourseSet::Save(RTrainCourse& course)
{
    // The id is passed apart from the other parameters, which match the named parameters of the
    // insert and update statements in Courses.
    return Courses().Save(course.CourseId, {DBParam(QStringLiteral("CourseName"), course.CourseName),
                                            DBParam(QStringLiteral("CourseType"), course.CourseType),
                                            DBParam(QStringLiteral("OrganId"), course.OrganId),
                                            DBParam(QStringLiteral("ForDept"), course.ForDept),
                                            DBParam(QStringLiteral("ForObject"), course.ForObject),
                                            DBParam(QStringLiteral("BeginDate"), course.BeginDate),
                                            DBParam(QStringLiteral("EndDate"), course.EndDate),
                                            DBParam(QStringLiteral("CourseHours"), course.CourseHours),
                                            DBParam(QStringLiteral("CourseFund"), course.CourseFund),
                                            DBParam(QStringLiteral("CourseNotes"), course.CourseNotes)});
}

bool TTrainCourseSet::SaveCourse(RTrainCourse& course)
{
    if (!Save(course))
        return false;
    TDataSet& rows = DataSet();
    // With the list closed, only the database changes.
    if (!rows.Active())
        return true;
    // An existing row with the id is edited, otherwise a row is appended; an empty set skips
    // Locate.
    if (!rows.IsEmpty() && rows.Locate(QStringLiteral("CourseId"), course.CourseId))
        rows.Edit();
    else
        rows.Append();
    // OrganName is written from the record as well, since the list otherwise gets it only from the
    // join.
    SetAsData(course);
    rows.Post();
    return true;
}

bool TTrainCourseSet::Delete(int courseId)
{
    // The reference check and the deletion run inside one InTransaction call.
    return InTransaction([courseId] {
        // Any row in Trains using the course makes the call throw EDatabaseError, so
        // Courses().Delete is never reached.
        if (Db().ScalarValue(QStringLiteral("select count(*) from Trains where TrnCourseId=:CourseId"),
                             {DBParam(QStringLiteral("CourseId"), courseId)})
                .toInt() > 0)
            throw EDatabaseError(QStringLiteral("该课程还有培训记录, 不能删除."));
        return Courses().Delete(courseId);
    });
}

bool TTrainCourseSet::Load(int courseId, RTrainCourse& course)
{
    // A separate local set reads the one row, so no other set's rows change.
    TTrainCourseSet one;
    if (one.Open(TConditionBuilder::FormatStatement(Select, QStringLiteral(" where tc.CourseId=:CourseId")),
                 {DBParam(QStringLiteral("CourseId"), courseId)}) <= 0)
        return false;
    course = one.AsData();
    return true;
}

QString TTrainCourseSet::CourseTypes()
{
    QStringList types;
    // group by yields each type once, and the result joins them with newlines: A and B give A, a
    // newline, then B, and no courses give an empty string.
    QSqlQuery query = Db().Query(QStringLiteral("select CourseType from TrainCourses group by CourseType"));
    while (query.next())
        types << query.value(0).toString();
    return types.join(u'\n');
}
