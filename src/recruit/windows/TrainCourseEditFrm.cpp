/*
 * Modal editor of one training course. Fields lays out the course form with the shared
 * CatalogField helper, and the constructor adds an organisation box above it, filled from
 * TTrainOrganSet, whose button creates a new organisation on the spot. accept gathers the form
 * into a copy of the course, hands it to the caller's save function and closes only when that
 * succeeded. Execute checks the edit right, runs the dialog and returns the saved course.
 */
#include "TrainCourseEditFrm.h"

#include "CatalogListFrm.h"
#include "DatabaseError.h"
#include "Operator.h"
#include "TrainOrganEditFrm.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QComboBox>
#include <QDate>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One width for every form control and the organisation box, so they line up.
constexpr int ControlWidth = 220;

QList<TFormField> Fields()
{
    // CourseTypes is read each time Fields runs, so a type added since the last editor opened
    // appears in the list.
    const TFormField types = CatalogField("课程类别", "cbxCourseType1", "CourseType", ControlWidth,
                                          TFieldKind::Combo, TTrainCourseSet::CourseTypes());
    return {CatalogField("课程名称", "edtCourseName1", "CourseName", ControlWidth),
            types,
            CatalogField("主办部门", "edtForDept1", "ForDept", ControlWidth),
            CatalogField("培训对象", "edtForObject1", "ForObject", ControlWidth),
            CatalogField("开课时间", "dtpBeginDate1", "BeginDate", ControlWidth, TFieldKind::Date),
            CatalogField("结束时间", "dtpEndDate1", "EndDate", ControlWidth, TFieldKind::Date),
            CatalogField("课时", "edtCourseHours1", "CourseHours", ControlWidth),
            CatalogField("费用", "edtCourseFund1", "CourseFund", ControlWidth),
            CatalogField("备注", "memCourseNotes1", "CourseNotes", ControlWidth, TFieldKind::Memo)};
}

// An empty box is no value.
QVariant Number(const QString& text, bool whole)
{
    // Worked examples: "  " gives a null value, "12" gives 12 and "3.5" gives the double 3.5.
    // Money is parsed in the C locale, as its validator expects, so the decimal point is always
    // ".".
    if (text.trimmed().isEmpty())
        return QVariant();
    return whole ? QVariant(text.toInt()) : QVariant(QLocale::c().toDouble(text));
}

} // namespace

TTrainCourseEditFrm::TTrainCourseEditFrm(const RTrainCourse& course, TTrainCourseSave onSave, QWidget* owner)
    : TADlgFrm(owner), FBinder(Fields(), QStringLiteral("TrainCourses")), FCourse(course),
      FOnSave(std::move(onSave))
{
    setObjectName(QStringLiteral("TrainCourseEditFrm"));
    setWindowTitle(QStringLiteral("培训课程"));
    HelpBtn1()->hide();
    OkBtn1()->setText(QStringLiteral("确定(&O)"));
    auto* panel = new QWidget(ClientArea());
    // Two columns. Control finds the built controls by name, so the names used below must match
    // those in Fields.
    panel->setLayout(FBinder.Build(panel, 2));
    // The static casts require these two controls to be line edits, the control their Text kind
    // must build.
    auto* hours = static_cast<QLineEdit*>(FBinder.Control(QStringLiteral("edtCourseHours1")));
    // Hours take whole numbers from 0 to 100000; money takes 0 to 1e9 with two decimals, entered
    // with "." as Number reads it.
    hours->setValidator(new QIntValidator(0, 100000, hours));
    auto* fund = static_cast<QLineEdit*>(FBinder.Control(QStringLiteral("edtCourseFund1")));
    auto* money = new QDoubleValidator(0, 1e9, 2, fund);
    money->setLocale(QLocale::c());
    fund->setValidator(money);

    auto* organRow = new QHBoxLayout;
    organRow->addWidget(new QLabel(QStringLiteral("培训机构"), ClientArea()));
    cbxOrgan1 = new QComboBox(ClientArea());
    cbxOrgan1->setObjectName(QStringLiteral("cbxOrgan1"));
    cbxOrgan1->setFixedWidth(ControlWidth);
    organRow->addWidget(cbxOrgan1);
    // Creates a new organisation and selects it without leaving this dialog.
    auto* add = new QPushButton(QStringLiteral("..."), ClientArea());
    add->setObjectName(QStringLiteral("btnNewOrgan1"));
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &TTrainCourseEditFrm::NewOrganClick);
    organRow->addWidget(add);
    organRow->addStretch();

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(organRow);
    layout->addWidget(panel);

    // Loaded before ListOrgans, which keeps the box positions in step with FOrgans.
    FOrgans = TTrainOrganSet::LoadOrgans();
    ListOrgans(course.OrganId);
    // The numbers pass through toString, so a null number shows as an empty box and Number turns
    // it back into null.
    FBinder.Load(QVariantMap{{QStringLiteral("CourseName"), course.CourseName},
                             {QStringLiteral("CourseType"), course.CourseType},
                             {QStringLiteral("ForDept"), course.ForDept},
                             {QStringLiteral("ForObject"), course.ForObject},
                             {QStringLiteral("BeginDate"), course.BeginDate},
                             {QStringLiteral("EndDate"), course.EndDate},
                             {QStringLiteral("CourseHours"), course.CourseHours.toString()},
                             {QStringLiteral("CourseFund"), course.CourseFund.toString()},
                             {QStringLiteral("CourseNotes"), course.CourseNotes}});
}

void TTrainCourseEditFrm::ListOrgans(int selected)
{
    cbxOrgan1->clear();
    // index stays -1 when no organisation has the id, e.g. a course with OrganId 0, so the box
    // shows no selection.
    int index = -1;
    for (int i = 0; i < FOrgans.size(); ++i) {
        cbxOrgan1->addItem(FOrgans[i].Organization);
        if (FOrgans[i].OrganId == selected)
            index = i;
    }
    // Box position i matches FOrgans[i], which accept relies on.
    cbxOrgan1->setCurrentIndex(index);
}

RTrainCourse TTrainCourseEditFrm::NewCourse()
{
    RTrainCourse course;
    // A new course starts and ends on today's date.
    course.BeginDate = course.EndDate = QDate::currentDate();
    return course;
}

void TTrainCourseEditFrm::NewOrganClick()
{
    RTrainOrgan organ;
    // Nothing changes when the organisation editor is cancelled or refused; a new organisation is
    // appended rather than reloading the list.
    if (!TTrainOrganEditFrm::Execute(organ, TTrainOrganSet::Save, this))
        return;
    FOrgans << organ;
    ListOrgans(organ.OrganId);
}

void TTrainCourseEditFrm::accept()
{
    const QVariantMap values = FBinder.Values();
    // A missing key reads as empty text.
    const auto text = [&values](const char* field) { return values.value(QLatin1String(field)).toString(); };
    // Only the name is required; whitespace alone counts as empty.
    if (text("CourseName").trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("课程名称必须填写"));
        FBinder.Control(QStringLiteral("edtCourseName1"))->setFocus();
        return;
    }
    // Starts from the given course, so members the form does not set carry over.
    RTrainCourse course = FCourse;
    course.CourseName = text("CourseName");
    course.CourseType = text("CourseType");
    course.ForDept = text("ForDept");
    course.ForObject = text("ForObject");
    course.BeginDate = values.value(QStringLiteral("BeginDate"));
    course.EndDate = values.value(QStringLiteral("EndDate"));
    course.CourseHours = Number(text("CourseHours"), true);
    course.CourseFund = Number(text("CourseFund"), false);
    course.CourseNotes = text("CourseNotes");
    const int index = cbxOrgan1->currentIndex();
    // No selection gives OrganId 0 and an empty name.
    course.OrganId = index >= 0 ? FOrgans[index].OrganId : 0;
    course.OrganName = index >= 0 ? FOrgans[index].Organization : QString();
    // FOnSave may refuse by returning false or throw EDatabaseError; either way the dialog stays
    // open with the user's input.
    try {
        if (!FOnSave(course))
            return;
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // FCourse is replaced only after a successful save.
    FCourse = course;
    TADlgFrm::accept();
}

bool TTrainCourseEditFrm::Execute(RTrainCourse& course, const TTrainCourseSave& onSave, QWidget* owner)
{
    // Without the edit right no dialog opens and course is untouched.
    if (!CurrentOperator().RequireRight(TTrainCourseSet::EditRight, false))
        return false;
    TTrainCourseEditFrm editor(course, onSave, owner);
    // course is copied back only when the dialog was accepted, which accept allows only after
    // FOnSave succeeded.
    if (ExecModal(editor) != QDialog::Accepted)
        return false;
    course = editor.Course();
    return true;
}
