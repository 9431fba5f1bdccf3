#pragma once

#include "CustomWhere.h"
#include "RecordSet.h"
#include "ToolSet.h"

#include <QDateTime>

// One issue of an article to an employee.
struct RTooluse
{
    int Id = 0;
    QVariant Bizdate;
    QVariant ToolId;
    QVariant EmpId;
    QVariant DeptId;
    QString ToolName;
    QString ToolPartno;
    QString EmpName;
    QString DeptName;
    QVariant Qty;
    bool Retmust = false;
    QVariant QtyReturn;
    QString Notes;
    QVariant Hintdate;
    QString Billman;
    QDateTime BillTime;
};

class TTooluseWhere : public TCustomWhere
{
public:
    // RetFlag: not yet fully returned, returned, must be returned, need not be returned.
    enum
    {
        NotReturned = 0,
        Returned = 1,
        MustReturn = 2,
        NoReturn = 3
    };
    // HintFlag: reminder this week or next week (Sunday to Saturday).
    enum
    {
        ThisWeek = 0,
        NextWeek = 1
    };

    TTooluseWhere();
    // The where clause: the declared conditions, then the return and reminder choices.
    QString WhereClause(const QDate& today = QDate::currentDate());

    TField* IdFld;
    TField* Bizdate1Fld;
    TField* Bizdate2Fld;
    TField* ToolIdFld;
    TField* EmpIdFld;
    TField* DeptIdFld;
    TField* Hintdate1Fld;
    TField* Hintdate2Fld;
    TField* RetFlagFld;
    TField* HintFlagFld;
};

// The register of issues ("领用记录") with the article, employee and department names.
class TTooluseSet : public TQuerySet
{
public:
    TTooluseSet();

    int OpenWhere();
    TTooluseWhere& Where() { return FWhere; }
    RTooluse AsData() const;
    void SetAsData(const RTooluse& issue);
    // A new issue of the article by the logged-in operator, today.
    static RTooluse NewIssue(const RTool& tool);
    static bool Save(RTooluse& issue);
    static bool Delete(int id);
    // The issues of all articles matching one return or reminder choice.
    static int CountIssues(int retFlag, int hintFlag);

    TField* IdFld;

private:
    TTooluseWhere FWhere;
};
