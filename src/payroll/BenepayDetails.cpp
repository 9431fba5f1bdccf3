/*
 * Lists welfare lines together with their bills: each row is one benepaydl line with its bill's
 * header, item name and bill department name, plus the employee's name, sex, join date and
 * confirmation date. The constructor declares the shown columns and their captions. OpenWhere
 * fills them from the statement built by a TBenepayWhere in its Lines scope, so conditions set
 * through Where() must be in place before OpenWhere is called.
 */
#include "BenepayDetails.h"

// The Lines scope makes the employee key a real condition on d.EmpId.
TBenepayDetails::TBenepayDetails() : FWhere(TBenepayWhere::Lines)
{
    AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    AddField(TFieldType::WideText, QStringLiteral("Title"), 50, true, QStringLiteral("名称"));
    AddField(TFieldType::WideText, QStringLiteral("ItemName"), 30, true, QStringLiteral("项目"));
    AddField(TFieldType::WideText, QStringLiteral("DeptName"), 50, true, QStringLiteral("部门"));
    AddField(TFieldType::DateTime, QStringLiteral("Paydate"), 0, true, QStringLiteral("日期"));
    AddField(TFieldType::WideText, QStringLiteral("EmpName"), 30, true, QStringLiteral("职员"));
    AddField(TFieldType::Text, QStringLiteral("EmpSex"), 10, true, QStringLiteral("性别"));
    AddField(TFieldType::DateTime, QStringLiteral("Joindate"), 0, true, QStringLiteral("入职日期"));
    AddField(TFieldType::DateTime, QStringLiteral("Passdate"), 0, true, QStringLiteral("转正日期"));
    AddField(TFieldType::Float, QStringLiteral("Fund"), 0, true, QStringLiteral("金额"));
    AddField(TFieldType::WideText, QStringLiteral("dlNote"), 30, true, QStringLiteral("细表备注"));
    AddField(TFieldType::Text, QStringLiteral("Billman"), 30, true, QStringLiteral("制表人"));
    AddField(TFieldType::DateTime, QStringLiteral("BillTime"), 0, true, QStringLiteral("制表时间"));
    AddField(TFieldType::Text, QStringLiteral("Checkman"), 30, true, QStringLiteral("审核人"));
    AddField(TFieldType::DateTime, QStringLiteral("CheckTime"), 0, true, QStringLiteral("审核时间"));
    AddField(TFieldType::WideText, QStringLiteral("Note"), 50, true, QStringLiteral("备注"));
}

// The department condition is the bill's, whatever department its employees belong to.
int TBenepayDetails::OpenWhere()
{
    // StatementWithState fills %s with the where clause. Lines are the left side of every join, so
    // a line whose bill, item, department or employee row is missing still appears, with empty
    // names. Ordering by m.Id, then d.dlId, keeps each bill's lines together.
    return Open(FWhere.StatementWithState(QStringLiteral(
        "select m.*, d.*, d1.Name as DeptName, n.Name as ItemName, e.Name as EmpName, e.Sex as "
        "EmpSex, ej.Joindate, et.Testdate as Passdate  from ((((((benepaydl d left join benepay m "
        "on m.Id=d.MastId) left join beneitems n on n.Id=m.ItemId) left join department d1 on "
        "d1.Id=m.DeptId) left join employee e on e.Id=d.EmpId) left join empjoin ej on "
        "ej.EmpId=e.Id) left join emptrials et on et.EmpId=e.Id) %s order by m.Id, d.dlId")));
}
