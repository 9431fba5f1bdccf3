/*
 * Builds recruitment projects and interviews for the tests through the same set classes the
 * application uses, so each fixture row passes the sets' own saving rules. AddJob and AddInterview
 * stop the run with qFatal when a save fails. Interview only fills a record, so a test can save it
 * itself and check the outcome. Listed turns a set's open rows into one sorted, comma-joined
 * string that tests compare whole.
 */
#pragma once

#include "EventFixture.h"
#include "ZpapplySet.h"
#include "ZpjobSet.h"

// The projects and interviews the recruitment tests share.
namespace RecruitFixture {

inline int AddJob(const QString& name, int amount = 1, const QString& way = QStringLiteral("网络招聘"),
                  const QVariant& confirmed = QDate(2024, 3, 1))
{
    RZpjob job;
    job.JobName = name;
    job.Requirement = QStringLiteral("本科以上");
    job.InviteWay = way;
    job.ForDept = QStringLiteral("财务部");
    job.Amount = amount;
    // One date serves as the decision, start and end day, so a date-range condition on any of the
    // three selects the same projects.
    job.Confirmday = job.Beginday = job.Enday = confirmed;
    TZpjobSet jobs;
    if (!jobs.SaveJob(job))
        qFatal("project not saved");
    // The key is read from the record after SaveJob has filled it in.
    return job.Id;
}

inline RZpapply Interview(int empId, int jobId, const QString& interviewer = QStringLiteral("李经理"),
                          const QDate& day = QDate(2024, 3, 5))
{
    RZpapply interview;
    interview.EmpId = empId;
    interview.JobId = jobId;
    interview.Faceday = day;
    interview.Faceman = interviewer;
    interview.FaceResult = QStringLiteral("良好");
    return interview;
}

inline void AddInterview(int empId, int jobId, const QString& interviewer = QStringLiteral("李经理"),
                         const QDate& day = QDate(2024, 3, 5))
{
    RZpapply interview = Interview(empId, jobId, interviewer, day);
    if (!TZpapplySet::Save(interview))
        qFatal("interview not saved");
}

// The values of one field over all rows, sorted, as the engines list in their own order.
inline QString Listed(TRecordSet& set, const QString& field)
{
    QStringList values;
    TDataSet& rows = set.DataSet();
    const int index = rows.FieldByName(field).Index();
    for (int row = 0; row < rows.RecordCount(); ++row)
        values << rows.TextAt(index, row);
    // Sorting removes the row order each engine returns. An empty set gives an empty string.
    values.sort();
    return values.join(u',');
}

} // namespace RecruitFixture
