#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

// One employee as it travels between the data layer and the windows: the employee row, the
// employment data of empjoin and a few joined values. Variants hold the values that may be
// missing (a null variant is an empty date, number or department).
struct REmployee
{
    int Id = 0;
    int JoutId = 0;
    QString Name;
    QString NickName;
    QString Sex;
    QString IsMry;
    QString Folk;
    QString Diploma;
    QString Degree;
    QString Party;
    QString JobTitle;
    QString Native;
    QString BirthPlace;
    QString Hukou;
    QString Bloodtype;
    QString Religion;
    QString Milivice;
    QString IdCode;
    QVariant Birthday;
    QVariant GraduateDate;
    int Stature = 0;
    QString Tel;
    QString Address;
    QString School;
    QString Specialty;
    QString Biography;
    QString SocialRelation;
    QString Rewards;
    QString Techtitles;
    QString Training;
    QString OtherNote;
    QString S1;
    QString S2;
    QString S3;
    QString S4;
    QString S5;
    QString S6;
    QString S7;
    QString S8;
    QString S9;
    QString S10;
    QString S11;
    QString S12;
    QVariant F1;
    QVariant F2;
    QVariant F3;
    QVariant D1;
    QVariant D2;
    QVariant D3;
    QString Code;
    QString YangBaoId;
    QString YiBaoId;
    QString ComeFrom;
    QString EmployType;
    QVariant DutyDate;
    QVariant DutyDeptId;
    QString DutyDeptCode;
    QString DutyDeptName;
    QString DutyName;
    QVariant Joindate;
    QVariant TestDate;
    int AgeOfWork = 0;
    QString BankId;
    QString Gangchi;
    QString Jineng;
    QVariant GangchiBZ;
    QVariant JinengBZ;
    QVariant AccountId;
    QString AcountName;

    // The twelve custom texts, three numbers and three dates in the order S1..S12, F1..F3, D1..D3.
    static const QList<QString REmployee::*>& CustomTexts();
    static const QList<QVariant REmployee::*>& CustomNumbers();
    static const QList<QVariant REmployee::*>& CustomDates();
};

// The hiring and pay-grade data of one employee (table empjoin).
struct REmpjoin
{
    int Id = 0;
    int EmpId = 0;
    QString EmpName;
    QString Code;
    QString BankId;
    QString YangBaoId;
    QString YiBaoId;
    QString ComeFrom;
    QString EmployType;
    QVariant DutyDate;
    QVariant DutyDeptId;
    QString DutyName;
    QVariant JoinDate;
    QVariant JoinDeptId;
    QString JoinDeptCode;
    QString JoinDeptName;
    QString JoinDuty;
    QString Joinmarks;
    QString Gangchi;
    QString Jineng;
    QVariant GangchiBZ;
    QVariant JinengBZ;
};

// One departure with its return (tables empjout and empback). JoutId is 0 without a return, else
// the departure's Id.
struct REmpback
{
    int Id = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QVariant OutDutydate;
    QVariant OutDeptId;
    QString OutDeptName;
    QString OutDuty;
    QVariant Disdate;
    QString Distype;
    QString Disman;
    QString Dismarks;
    int JoutId = 0;
    QVariant Backdate;
    QVariant BackDeptId;
    QString BackDeptName;
    QString BackDuty;
    QString Backman;
    QString Backmarks;
};

// The probation of one employee (table emptrials). TryId is the EmpId of the stored row: 0 while
// the employee has none.
struct REmpTrial
{
    int EmpId = 0;
    int TryId = 0;
    QString EmpCode;
    QString EmpName;
    QString TryJob;
    QVariant TryDate1;
    QVariant TryDate2;
    double TryWage = 0;
    QString TryPlan;
    QVariant TestDate;
    QString Testman;
    QString TryResult;
};

// One scanned image of an employee. State is -1 for an image loaded from the table, 0 for one
// just added.
struct REmpimg
{
    int Id = 0;
    int EmpId = 0;
    QString Ext;
    QString Subject;
    QImage Picture;
    int State = 0;
};
using REmpimgs = QList<REmpimg>;

// Everything the profile editor shows of one employee.
struct REmployees
{
    REmployee Employee;
    REmpback Empback;
    REmpTrial Trial;
    REmpimgs Images;
    int Id = 0;
    QImage Photo;
};
