#pragma once

#include "ADlgFrm.h"
#include "TrainCourseSet.h"

#include <functional>

class QPushButton;
class TDBGrid;

// Takes the picked course; true when it was taken.
using TTrainCoursePicked = std::function<bool(const RTrainCourse& course)>;

// "课程查找": picks one of all courses, starting at the given one; courses can be added and
// edited here.
class TTrainCoursePickFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TTrainCoursePickFrm(int courseId, TTrainCoursePicked onPick, QWidget* owner = nullptr);

    TTrainCourseSet& Courses() { return FCourses; }
    TDBGrid* Grid() const { return DBGrid1; }

    // Hands the current course to the handler, whose answer closes the dialog; nothing on an empty
    // list.
    void accept() override;
    // "新建": a new course, listed once saved; "查看": the course editor on the current course.
    void NewCourse();
    void ViewCourse();

    static bool Execute(int courseId, const TTrainCoursePicked& onPick, QWidget* owner = nullptr);

private:
    TTrainCourseSet FCourses;
    TTrainCoursePicked FOnPick;
    TDBGrid* DBGrid1;
};

// Makes the course boxes of the training editor open this picker.
void RegisterTrainCoursePicker();
