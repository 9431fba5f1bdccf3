/*
 * Stores new employees through three statements prepared once per inserter, for the employee,
 * empjoin and emptrials tables, run in that order so each new employee gets one row in each. Keys
 * come from FNextId, read through NextKey at construction and advanced only after all three
 * statements succeed. The helpers turn dates into the engine's form, numbers into doubles and
 * non-positive department keys into null. A statement that fails to prepare, fails to run, or
 * touches other than one row raises EDatabaseError with its SQL appended.
 */
#include "EmployeeInserter.h"

#include "Database.h"
#include "EntityTable.h"

#include <QSqlError>

namespace {

// JoutId is always null for a new employee. Run binds by name, so every name passed must match a
// placeholder here.
const QString EmployeeSql = QStringLiteral(
    "insert into employee(Id, JoutId, Name, NickName, Sex, IsMry, Folk, Diploma, Degree, Party, JobTitle, "
    "Native, "
    "BirthPlace, IdCode, Birthday, Tel, Hukou, Address, Milivice, Stature, Bloodtype, Religion, School, "
    "GraduateDate, Specialty, Biography, SocialRelation, Rewards, Techtitles, Training, OtherNote, S1, S2, "
    "S3, "
    "S4, S5, S6, S7, S8, S9, S10, S11, S12, F1, F2, F3, D1, D2, D3) values (:Id, null, :Name, :NickName, "
    ":Sex, "
    ":IsMry, :Folk, :Diploma, :Degree, :Party, :JobTitle, :Native, :BirthPlace, :IdCode, :Birthday, :Tel, "
    ":Hukou, :Address, :Milivice, :Stature, :Bloodtype, :Religion, :School, :GraduateDate, :Specialty, "
    ":Biography, :SocialRelation, :Rewards, :Techtitles, :Training, :OtherNote, :S1, :S2, :S3, :S4, :S5, "
    ":S6, "
    ":S7, :S8, :S9, :S10, :S11, :S12, :F1, :F2, :F3, :D1, :D2, :D3)");
const QString EmpjoinSql = QStringLiteral(
    "insert into empjoin(EmpId, Code, JoinDate, JoinDeptId, JoinDuty, Joinmarks, EmployType, ComeFrom, "
    "DutyDate, "
    "DutyDeptId, DutyName, BankId, Gangchi, GangchiBZ, Jineng, JinengBZ, YangBaoId, YiBaoId) values (:EmpId, "
    ":Code, :JoinDate, :JoinDeptId, :JoinDuty, :Joinmarks, :EmployType, :ComeFrom, :DutyDate, :DutyDeptId, "
    ":DutyName, :BankId, :Gangchi, :GangchiBZ, :Jineng, :JinengBZ, :YangBaoId, :YiBaoId)");
const QString TrialSql = QStringLiteral("insert into emptrials(EmpId, TestDate) values (:EmpId, :TestDate)");

// A null or unreadable date becomes null; others are converted for the engine Db() reports.
QVariant Date(const QVariant& value)
{
    const QDateTime moment = value.toDateTime();
    return value.isNull() || !moment.isValid() ? QVariant() : ToEngineValue(moment, Db().Engine());
}

QVariant Number(const QVariant& value)
{
    return value.isNull() ? QVariant() : QVariant(value.toDouble());
}

// A department that is not chosen is stored as null: the column references department(Id).
QVariant Key(const QVariant& value)
{
    // 0 or -1 become null, 5 stays 5.
    return value.isNull() || value.toInt() <= 0 ? QVariant() : QVariant(value.toInt());
}

void Prepare(QSqlQuery& query, const QString& sql)
{
    // The statement is translated for the engine before preparing; the error shows the
    // untranslated SQL.
    if (!query.prepare(Db().Translate(sql)))
        throw EDatabaseError(query.lastError().text() + QStringLiteral("\r\n") + sql);
}

} // namespace

// A statement that cannot be prepared makes the constructor throw, so no inserter exists
// half-prepared.
TEmployeeInserter::TEmployeeInserter()
    : FEmployee(Db().Handle()), FEmpjoin(Db().Handle()), FTrial(Db().Handle()),
      FNextId(NextKey(QStringLiteral("employee")))
{
    Prepare(FEmployee, EmployeeSql);
    Prepare(FEmpjoin, EmpjoinSql);
    Prepare(FTrial, TrialSql);
}

void TEmployeeInserter::Run(QSqlQuery& query, const QString& sql,
                            const QList<QPair<QString, QVariant>>& values)
{
    for (const auto& [name, value] : values)
        query.bindValue(u':' + name, value);
    // An exec that succeeds but changes no row, or several, is treated as a failure too.
    if (!query.exec() || query.numRowsAffected() != 1)
        throw EDatabaseError(query.lastError().text() + QStringLiteral("\r\n") + sql);
}

void TEmployeeInserter::Insert(REmployee& e, const REmpjoin& j)
{
    // The key is read first and FNextId advanced only after all three rows go in, so a throw
    // leaves the key unused for the next attempt.
    const int id = FNextId;
    QList<QPair<QString, QVariant>> values = {{QStringLiteral("Id"), id},
                                              {QStringLiteral("Name"), e.Name},
                                              {QStringLiteral("NickName"), e.NickName},
                                              {QStringLiteral("Sex"), e.Sex},
                                              {QStringLiteral("IsMry"), e.IsMry},
                                              {QStringLiteral("Folk"), e.Folk},
                                              {QStringLiteral("Diploma"), e.Diploma},
                                              {QStringLiteral("Degree"), e.Degree},
                                              {QStringLiteral("Party"), e.Party},
                                              {QStringLiteral("JobTitle"), e.JobTitle},
                                              {QStringLiteral("Native"), e.Native},
                                              {QStringLiteral("BirthPlace"), e.BirthPlace},
                                              {QStringLiteral("IdCode"), e.IdCode},
                                              {QStringLiteral("Birthday"), Date(e.Birthday)},
                                              {QStringLiteral("Tel"), e.Tel},
                                              {QStringLiteral("Hukou"), e.Hukou},
                                              {QStringLiteral("Address"), e.Address},
                                              {QStringLiteral("Milivice"), e.Milivice},
                                              {QStringLiteral("Stature"), e.Stature},
                                              {QStringLiteral("Bloodtype"), e.Bloodtype},
                                              {QStringLiteral("Religion"), e.Religion},
                                              {QStringLiteral("School"), e.School},
                                              {QStringLiteral("GraduateDate"), Date(e.GraduateDate)},
                                              {QStringLiteral("Specialty"), e.Specialty},
                                              {QStringLiteral("Biography"), e.Biography},
                                              {QStringLiteral("SocialRelation"), e.SocialRelation},
                                              {QStringLiteral("Rewards"), e.Rewards},
                                              {QStringLiteral("Techtitles"), e.Techtitles},
                                              {QStringLiteral("Training"), e.Training},
                                              {QStringLiteral("OtherNote"), e.OtherNote}};
    // The S, F and D numbering starts at 1 to match the placeholders S1..S12, F1..F3, D1..D3.
    for (int i = 0; i < REmployee::CustomTexts().size(); ++i)
        values.append({QStringLiteral("S%1").arg(i + 1), e.*REmployee::CustomTexts()[i]});
    for (int i = 0; i < REmployee::CustomNumbers().size(); ++i)
        values.append({QStringLiteral("F%1").arg(i + 1), Number(e.*REmployee::CustomNumbers()[i])});
    for (int i = 0; i < REmployee::CustomDates().size(); ++i)
        values.append({QStringLiteral("D%1").arg(i + 1), Date(e.*REmployee::CustomDates()[i])});
    Run(FEmployee, EmployeeSql, values);
    // Code, join date, duty date, duty department and name, and the insurance ids come from the
    // employee; the other columns from empjoin.
    Run(FEmpjoin, EmpjoinSql,
        {{QStringLiteral("EmpId"), id},
         {QStringLiteral("Code"), e.Code},
         {QStringLiteral("JoinDate"), Date(e.Joindate)},
         {QStringLiteral("JoinDeptId"), Key(j.JoinDeptId)},
         {QStringLiteral("JoinDuty"), j.JoinDuty},
         {QStringLiteral("Joinmarks"), j.Joinmarks},
         {QStringLiteral("EmployType"), j.EmployType},
         {QStringLiteral("ComeFrom"), j.ComeFrom},
         {QStringLiteral("DutyDate"), Date(e.DutyDate)},
         {QStringLiteral("DutyDeptId"), Key(e.DutyDeptId)},
         {QStringLiteral("DutyName"), e.DutyName},
         {QStringLiteral("BankId"), j.BankId},
         {QStringLiteral("Gangchi"), j.Gangchi},
         {QStringLiteral("GangchiBZ"), Number(j.GangchiBZ)},
         {QStringLiteral("Jineng"), j.Jineng},
         {QStringLiteral("JinengBZ"), Number(j.JinengBZ)},
         {QStringLiteral("YangBaoId"), e.YangBaoId},
         {QStringLiteral("YiBaoId"), e.YiBaoId}});
    // Every new employee gets a probation row, with a null TestDate when none was given.
    Run(FTrial, TrialSql, {{QStringLiteral("EmpId"), id}, {QStringLiteral("TestDate"), Date(e.TestDate)}});
    ++FNextId;
    e.Id = id;
}
