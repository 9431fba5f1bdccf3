#pragma once

#include <QList>
#include <QString>

// A department named in an operator's advanced rights.
struct RShortDept
{
    QString Code;
    QString Name;
};
using ShortDepts = QList<RShortDept>;

// Which departments' employee files an operator may see, kept as the text XRights of his row.
struct ROperatorRight
{
    QString LoginId;
    bool EmpViewAllDept = false;
    ShortDepts EmpViewDepts;
    bool GzViewAllDept = false;
    ShortDepts GzViewDepts;
    // Set while the operator's record is not read yet: his lists show nobody rather than what the
    // operator before him saw.
    bool SeesNobody = false;

    // The employee lists are limited only when not all departments are allowed and some are listed.
    bool RestrictsEmployees() const { return SeesNobody || (!EmpViewAllDept && !EmpViewDepts.isEmpty()); }

    static ROperatorRight Parse(const QString& loginId, const QString& xrights);
    QString XRightsText() const;
};
using ROperatorRights = QList<ROperatorRight>;

class TOperatorRightSet
{
public:
    // Every operator's record with an empty login id, else that operator's.
    static ROperatorRights LoadRights(const QString& loginId);
    // In one transaction; true only when every update changed exactly one row.
    static bool SaveRights(const ROperatorRights& rights);
};

// The advanced rights of the operator logged in; empty (no restriction) before the first login.
ROperatorRight& CurrentOperatorRight();
// Loads the current operator's record after a login. Until it is read, and when it cannot be,
// the operator sees nobody.
void LoadCurrentOperatorRight(const QString& loginId);

// The employee lists' department restriction: " and (a.Code like '01%' or a.Code like '03%')" over
// the given department code column, or empty when the operator may see every department.
QString EmployeeDeptRestriction(const ROperatorRight& right,
                                const QString& codeColumn = QStringLiteral("a.Code"));
