/*
 * Lists training courses in a catalog window whose search panel comes from SearchFields. New and
 * edit open TTrainCourseEditFrm::Execute with a handler that saves into the listed set. Delete
 * removes the current course after a right check and a confirmation.
 */
#include "TrainCourseListFrm.h"

#include "DatabaseError.h"
#include "Operator.h"
#include "TrainCourseEditFrm.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>

namespace {

constexpr int ControlWidth = 120;

// Each entry pairs a label, an object name, a where field and a width. Range pairs use names
// ending in 1 and 2, and the constructor looks up the hours and fee boxes by these names, so a
// rename here needs the same change there.
QList<TFormField> SearchFields()
{
    const TFormField types = CatalogField("课程类别", "cbxCourseType1", "CourseType", ControlWidth,
                                          TFieldKind::Combo, TTrainCourseSet::CourseTypes());
    return {CatalogField("课程名称", "edtCourseName1", "CourseName", ControlWidth),
            CatalogField("主办部门", "edtForDept1", "ForDept", ControlWidth),
            types,
            CatalogField("培训对象", "edtForObject1", "ForObject", ControlWidth),
            CatalogField("开课时间", "dtpBeginDate1", "BeginDate1", ControlWidth, TFieldKind::Date),
            CatalogField("至", "dtpBeginDate2", "BeginDate2", ControlWidth, TFieldKind::Date),
            CatalogField("结束时间", "dtpEndDate1", "EndDate1", ControlWidth, TFieldKind::Date),
            CatalogField("至", "dtpEndDate2", "EndDate2", ControlWidth, TFieldKind::Date),
            CatalogField("课时", "edtCourseHours1", "CourseHours1", ControlWidth),
            CatalogField("至", "edtCourseHours2", "CourseHours2", ControlWidth),
            CatalogField("费用", "edtCourseFund1", "CourseFund1", ControlWidth),
            CatalogField("至", "edtCourseFund2", "CourseFund2", ControlWidth),
            CatalogField("备    注", "edtCourseNotes1", "CourseNotes", ControlWidth)};
}

} // namespace

TTrainCourseListFrm::TTrainCourseListFrm(QWidget* owner) : TCatalogListFrm(SearchFields(), owner)
{
    setObjectName(QStringLiteral("TrainCourseListFrm"));
    setWindowTitle(QStringLiteral("培训课程"));
    Bind(FCourses, FCourses.Where(), TTrainCourseSet::LayoutId);
    // Bounds are numbers; an empty box sets none.
    for (const char* name : {"edtCourseHours1", "edtCourseHours2"}) {
        // findChild relies on the panel having created this name from SearchFields; a missing name
        // would give a null pointer.
        auto* edit = findChild<QLineEdit*>(QLatin1String(name));
        edit->setValidator(new QIntValidator(0, 1000000000, edit));
    }
    for (const char* name : {"edtCourseFund1", "edtCourseFund2"}) {
        auto* edit = findChild<QLineEdit*>(QLatin1String(name));
        // Values run up to 1e9 with two decimals. The C locale makes the dot the only decimal
        // separator, so "12.50" is accepted and "12,50" is not, whatever the system locale.
        auto* money = new QDoubleValidator(0, 1e9, 2, edit);
        money->setLocale(QLocale::c());
        edit->setValidator(money);
    }
}

void TTrainCourseListFrm::Edit(RTrainCourse course)
{
    // course is a copy, so the editor works on its own row; the result of Execute is not used
    // here.
    TTrainCourseEditFrm::Execute(
        course, [this](RTrainCourse& saved) { return FCourses.SaveCourse(saved); }, this);
}

void TTrainCourseListFrm::NewActionExecute()
{
    Edit(TTrainCourseEditFrm::NewCourse());
}

void TTrainCourseListFrm::EditActionExecute()
{
    if (!IsEmpty())
        Edit(FCourses.AsData());
}

void TTrainCourseListFrm::DeleteActionExecute()
{
    if (!CurrentOperator().RequireRight(TTrainCourseSet::DeleteRight, false) || IsEmpty())
        return;
    if (Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n确定要删除记录吗?\t\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    try {
        // The row is also removed from the open data set only when the set reports it deleted, so
        // the grid drops it without a new query. A database error is shown and the row stays.
        if (TTrainCourseSet::Delete(FCourses.CourseIdFld->AsInteger()))
            FCourses.DataSet().Delete();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}
