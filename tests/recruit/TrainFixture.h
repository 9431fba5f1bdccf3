/*
 * Creates training organisations, courses and per-employee training records through their set
 * classes, and stops the run with qFatal whenever a save fails. A course needs the key AddOrgan
 * returns, and a record needs an employee key and a course key, so callers build them in that
 * order. Training only fills a record and leaves saving to the test.
 */
#pragma once

#include "EventFixture.h"
#include "TrainCourseSet.h"
#include "TrainOrganSet.h"
#include "TrainSet.h"

// The organisations, courses and training records the training tests share.
namespace TrainFixture {

inline int AddOrgan(const QString& name)
{
    RTrainOrgan organ;
    organ.Organization = name;
    organ.Organtype = QStringLiteral("学校");
    if (!TTrainOrganSet::Save(organ))
        qFatal("organisation not saved");
    // The key is read back from the record after Save.
    return organ.OrganId;
}

// Hours and point are QVariant, so a caller can pass an empty value as well as a number.
inline int AddCourse(const QString& name, int organId, const QVariant& hours = 16)
{
    RTrainCourse course;
    course.CourseName = name;
    course.CourseType = QStringLiteral("技能");
    course.OrganId = organId;
    course.ForDept = QStringLiteral("人事部");
    course.BeginDate = QDate(2024, 5, 6);
    course.EndDate = QDate(2024, 5, 10);
    course.CourseHours = hours;
    course.CourseFund = 1200.5;
    if (!TTrainCourseSet::Save(course))
        qFatal("course not saved");
    return course.CourseId;
}

inline RTrain Training(int empId, int courseId, const QVariant& point = 90)
{
    RTrain train;
    train.TrnEmpid = empId;
    train.TrnEmpdept = QStringLiteral("财务部");
    train.TrnCourseId = courseId;
    train.TrnPoint = point;
    train.TrnGrade = QStringLiteral("优");
    train.TrnLogdate = QDate(2024, 5, 11);
    return train;
}

inline int AddTraining(int empId, int courseId)
{
    RTrain train = Training(empId, courseId);
    if (!TTrainSet::Save(train))
        qFatal("training record not saved");
    return train.TrnId;
}

} // namespace TrainFixture
