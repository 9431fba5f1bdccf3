#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"
#include "TrainCourseSet.h"
#include "TrainOrganSet.h"

#include <functional>

class QComboBox;

// Stores a course; true when the row was written.
using TTrainCourseSave = std::function<bool(RTrainCourse&)>;

// "培训课程": the modal editor of one course. Its organisation is chosen from all organisations;
// "..." adds one.
class TTrainCourseEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TTrainCourseEditFrm(const RTrainCourse& course, TTrainCourseSave onSave, QWidget* owner = nullptr);

    const RTrainCourse& Course() const { return FCourse; }
    // "课程名称必须填写", else the handler; closes when it saved.
    void accept() override;
    // "...": a new organisation, saved, listed and chosen.
    void NewOrganClick();

    // A new course: key 0, both dates today.
    static RTrainCourse NewCourse();
    // Right 34, then the editor runs modally on course; true when it was saved.
    static bool Execute(RTrainCourse& course, const TTrainCourseSave& onSave, QWidget* owner = nullptr);

private:
    void ListOrgans(int selected);

    TFormBinder FBinder;
    RTrainCourse FCourse;
    TTrainCourseSave FOnSave;
    RTrainOrgans FOrgans;
    QComboBox* cbxOrgan1;
};
