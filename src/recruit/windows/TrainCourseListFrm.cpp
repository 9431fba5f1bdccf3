#include "TrainCourseListFrm.h"

#include "ComboBox.h"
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

QList<TFormField> SearchFields()
{
    const auto field = [](const char* label, const char* name, TFieldKind kind, const char* column) {
        return TFormField{QString::fromUtf8(label), QLatin1String(name), kind, QLatin1String(column),
                          ControlWidth};
    };
    TFormField types = field("课程类别", "cbxCourseType1", TFieldKind::Combo, "CourseType");
    types.Items = TComboBox::ListItems(TTrainCourseSet::CourseTypes());
    return {field("课程名称", "edtCourseName1", TFieldKind::Text, "CourseName"),
            field("主办部门", "edtForDept1", TFieldKind::Text, "ForDept"),
            types,
            field("培训对象", "edtForObject1", TFieldKind::Text, "ForObject"),
            field("开课时间", "dtpBeginDate1", TFieldKind::Date, "BeginDate1"),
            field("至", "dtpBeginDate2", TFieldKind::Date, "BeginDate2"),
            field("结束时间", "dtpEndDate1", TFieldKind::Date, "EndDate1"),
            field("至", "dtpEndDate2", TFieldKind::Date, "EndDate2"),
            field("课时", "edtCourseHours1", TFieldKind::Text, "CourseHours1"),
            field("至", "edtCourseHours2", TFieldKind::Text, "CourseHours2"),
            field("费用", "edtCourseFund1", TFieldKind::Text, "CourseFund1"),
            field("至", "edtCourseFund2", TFieldKind::Text, "CourseFund2"),
            field("备    注", "edtCourseNotes1", TFieldKind::Text, "CourseNotes")};
}

} // namespace

TTrainCourseListFrm::TTrainCourseListFrm(QWidget* owner) : TCatalogListFrm(SearchFields(), owner)
{
    setObjectName(QStringLiteral("TrainCourseListFrm"));
    setWindowTitle(QStringLiteral("培训课程"));
    Bind(FCourses, FCourses.Where(), TTrainCourseSet::LayoutId);
    // Bounds are numbers; an empty box sets none.
    for (const char* name : {"edtCourseHours1", "edtCourseHours2"}) {
        auto* edit = findChild<QLineEdit*>(QLatin1String(name));
        edit->setValidator(new QIntValidator(0, 1000000000, edit));
    }
    for (const char* name : {"edtCourseFund1", "edtCourseFund2"}) {
        auto* edit = findChild<QLineEdit*>(QLatin1String(name));
        auto* money = new QDoubleValidator(0, 1e9, 2, edit);
        money->setLocale(QLocale::c());
        edit->setValidator(money);
    }
}

void TTrainCourseListFrm::Edit(RTrainCourse course)
{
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
        if (TTrainCourseSet::Delete(FCourses.CourseIdFld->AsInteger()))
            FCourses.DataSet().Delete();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}
