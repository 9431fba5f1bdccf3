/*
 * Edits one training record on top of the event editor. New records get the employee's department
 * and a mark of 0. The picked course's details show in their boxes whenever the course box
 * changes, and they are copied into the record on validation. CourseValues is where both paths
 * read a course from, keyed by the record's field names.
 */
#include "TrainEditFrm.h"

#include "Edit.h"
#include "TrainCourseSet.h"
#include "TrainKind.h"

#include <QLineEdit>

namespace {

// The course's values by the record's field names, with the edit page's boxes that show them.
const QList<std::pair<const char*, const char*>> CourseBoxes = {
    {"TrnOrgan", "edtTrnOrgan1"},     {"CrsForDept", "edtCrsForDept1"}, {"CrsBeginDate", "edtCrsBeginDate1"},
    {"CrsEndDate", "edtCrsEndDate1"}, {"CrsHours", "edtCrsHours1"},     {"CrsFund", "edtCrsFund1"}};

// Returns an empty map when Load fails, so callers then set nothing or show blanks.
QVariantMap CourseValues(int courseId)
{
    RTrainCourse course;
    if (!TTrainCourseSet::Load(courseId, course))
        return {};
    return {{QStringLiteral("TrnCourseName"), course.CourseName},
            {QStringLiteral("TrnOrgan"), course.OrganName},
            {QStringLiteral("CrsForDept"), course.ForDept},
            {QStringLiteral("CrsBeginDate"), course.BeginDate},
            {QStringLiteral("CrsEndDate"), course.EndDate},
            {QStringLiteral("CrsHours"), course.CourseHours},
            {QStringLiteral("CrsFund"), course.CourseFund}};
}

// Dates show as year-month-day joined by dashes. Any other value uses QVariant's text, which is
// empty for an invalid value.
QString Shown(const QVariant& value)
{
    return value.typeId() == QMetaType::QDate ? value.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                                              : value.toString();
}

} // namespace

TTrainEditFrm::TTrainEditFrm(QWidget* owner) : TTrainEditFrm(std::make_shared<TTrainKind>(), owner) {}

TTrainEditFrm::TTrainEditFrm(std::shared_ptr<const TEventKind> kind, QWidget* owner)
    : TEventEditFrm(std::move(kind), owner)
{
    setObjectName(QStringLiteral("TrainEditFrm"));
    connect(findChild<TEdit*>(QStringLiteral("edtCourse1")), &TEdit::ValueChanged, this,
            &TTrainEditFrm::ShowCourse);
}

void TTrainEditFrm::PrepareNew(const REmployee& employee, REvent& event) const
{
    TEventEditFrm::PrepareNew(employee, event);
    event.SetValue(QStringLiteral("TrnEmpdept"), StoredEmployee(employee).DutyDeptName);
    event.SetValue(QStringLiteral("TrnPoint"), 0.0);
}

bool TTrainEditFrm::Validate(REvent& event)
{
    // A course that cannot be loaded gives an empty map, so the record keeps the course values it
    // had; the result is true either way.
    const QVariantMap course = CourseValues(event.Value(QStringLiteral("TrnCourseId")).toInt());
    for (auto it = course.cbegin(); it != course.cend(); ++it)
        event.SetValue(it.key(), it.value());
    return true;
}

void TTrainEditFrm::ShowCourse()
{
    const auto* box = findChild<TEdit*>(QStringLiteral("edtCourse1"));
    const QVariantMap course = CourseValues(box->Key().toInt());
    for (const auto& [field, name] : CourseBoxes) {
        if (auto* shown = findChild<QLineEdit*>(QLatin1String(name)))
            shown->setText(Shown(course.value(QLatin1String(field))));
    }
}
