/*
 * Reads and writes operators' advanced rights, kept per operator as name=value lines in the
 * XRights column, and turns them into SQL limits on the employee lists. Parse and XRightsText
 * convert between that text and ROperatorRight. The logged-in operator's rights live in one
 * function-level static that LoadCurrentOperatorRight refills after each login and
 * EmployeeDeptRestriction reads.
 */
#include "OperatorRight.h"

#include "Database.h"
#include "DepartmentSet.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString EmpViewAllDeptName = QStringLiteral("EmpViewAllDept");
const QString EmpViewDeptName = QStringLiteral("EmpViewDept");
const QString GzViewAllDeptName = QStringLiteral("GzViewAllDept");
const QString GzViewDeptName = QStringLiteral("GzViewDept");

// Written as -1 or 0; read leniently.
bool ReadBoolean(const QString& value)
{
    const QString text = value.trimmed();
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok && number != 0;
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

void AppendDepts(QStringList& lines, const QString& name, const ShortDepts& depts)
{
    for (int i = 0; i < depts.size(); ++i)
        lines << QStringLiteral("%1%2=%3").arg(name).arg(i).arg(depts[i].Code);
}

} // namespace

ROperatorRight ROperatorRight::Parse(const QString& loginId, const QString& xrights)
{
    ROperatorRight right;
    right.LoginId = loginId;
    const QStringList lines =
        xrights.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // Everything after the first equals sign; a line without one gives empty text.
        const QString value = line.section(u'=', 1);
        // Names are found anywhere in the line, so the number after a department entry is ignored
        // and departments keep the order of their lines. Each department's name is looked up now
        // from its code.
        if (line.contains(EmpViewAllDeptName))
            right.EmpViewAllDept = ReadBoolean(value);
        else if (line.contains(EmpViewDeptName))
            right.EmpViewDepts << RShortDept{value, Departments().NameOfCode(value)};
        else if (line.contains(GzViewAllDeptName))
            right.GzViewAllDept = ReadBoolean(value);
        else if (line.contains(GzViewDeptName))
            right.GzViewDepts << RShortDept{value, Departments().NameOfCode(value)};
    }
    return right;
}

QString ROperatorRight::XRightsText() const
{
    QStringList lines;
    lines << EmpViewAllDeptName + u'=' + BooleanText(EmpViewAllDept);
    AppendDepts(lines, EmpViewDeptName, EmpViewDepts);
    lines << GzViewAllDeptName + u'=' + BooleanText(GzViewAllDept);
    AppendDepts(lines, GzViewDeptName, GzViewDepts);
    return lines.join(QStringLiteral("\r\n"));
}

ROperatorRights TOperatorRightSet::LoadRights(const QString& loginId)
{
    QSqlQuery query =
        loginId.isEmpty()
            ? Db().Query(QStringLiteral("select XRights, LoginId from [operator]"))
            : Db().Query(QStringLiteral("select XRights, LoginId from [operator] where LoginId=:LoginId"),
                         {DBParam(QStringLiteral("LoginId"), loginId)});
    ROperatorRights rights;
    while (query.next())
        rights << ROperatorRight::Parse(query.value(1).toString(), query.value(0).toString());
    return rights;
}

bool TOperatorRightSet::SaveRights(const ROperatorRights& rights)
{
    Db().BeginTrans();
    try {
        for (const ROperatorRight& right : rights) {
            const int changed =
                Db().ExecSql(QStringLiteral("update [operator] set XRights=:XRights where LoginId=:LoginId"),
                             {DBParam(QStringLiteral("XRights"), right.XRightsText()),
                              DBParam(QStringLiteral("LoginId"), right.LoginId)});
            // A login that matches no row, or several, ends the whole save and rolls back the
            // updates already made for earlier operators.
            if (changed != 1) {
                Db().RollbackTrans();
                return false;
            }
        }
        Db().CommitTrans();
        return true;
    } catch (...) {
        Db().RollbackTrans();
        throw;
    }
}

ROperatorRight& CurrentOperatorRight()
{
    static ROperatorRight current;
    return current;
}

void LoadCurrentOperatorRight(const QString& loginId)
{
    ROperatorRight& current = CurrentOperatorRight();
    current = ROperatorRight();
    current.LoginId = loginId;
    current.SeesNobody = true;
    const ROperatorRights rights = TOperatorRightSet::LoadRights(loginId);
    if (!rights.isEmpty())
        current = rights.first();
}

QString EmployeeDeptRestriction(const ROperatorRight& right, const QString& codeColumn)
{
    if (!right.RestrictsEmployees())
        return {};
    // 1=0 is never true, so the list comes out empty.
    if (right.SeesNobody)
        return QStringLiteral(" and 1=0");
    QStringList terms;
    for (const RShortDept& dept : right.EmpViewDepts)
        terms << QStringLiteral("%1 like '%2%'").arg(codeColumn, TSqlDialect::QuoteText(dept.Code));
    return QStringLiteral(" and (") + terms.join(QStringLiteral(" or ")) + u')';
}
