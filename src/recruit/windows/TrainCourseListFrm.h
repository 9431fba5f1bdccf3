#pragma once

#include "CatalogListFrm.h"
#include "TrainCourseSet.h"

// "培训课程": the courses, all listed when it opens.
class TTrainCourseListFrm : public TCatalogListFrm
{
    Q_OBJECT

public:
    explicit TTrainCourseListFrm(QWidget* owner = MainForm());

    TTrainCourseSet& Courses() { return FCourses; }

    void NewActionExecute() override;
    void EditActionExecute() override;
    // Right 30 first, then the confirmation; a course that training records name stays, saying why.
    void DeleteActionExecute() override;

protected:
    int OpenWhere() override { return FCourses.OpenWhere(); }
    int ReportGroup() const override { return TTrainCourseSet::ReportGroup; }

private:
    void Edit(RTrainCourse course);

    TTrainCourseSet FCourses;
};
