/*
 * Reads and writes which departments' wage sheets each operator may see, and turns that into a
 * query condition. LoadScope and SaveScope move two lists between the tables and their caller: the
 * per-operator all-departments flags in gz_operatorights and the per-operator department rows in
 * gz_operatordepts. IsAllDepts answers from the flags alone, and ScopeCondition builds on it. A
 * scoped operator's sheets are therefore filtered by the department rows that SaveScope last
 * stored.
 */
#include "gz_operatordeptSet.h"

#include "Database.h"
#include "EntityTable.h"

#include <QSqlQuery>

void Tgz_operatordeptSet::LoadScope(Rgz_operatorights& rights, Rgz_operatordepts& depts)
{
    rights.clear();
    depts.clear();
    QSqlQuery settings = Db().Query(QStringLiteral("select LoginId, AllDepts from gz_operatorights"));
    // AllDepts counts as set when it is stored as 1 or -1. IsAllDepts makes the same test with
    // abs(AllDepts)=1.
    while (settings.next())
        rights << Rgz_operatoright{settings.value(0).toString(), qAbs(settings.value(1).toInt()) == 1};
    // The inner join with department drops rows whose department no longer exists, so such a
    // department leaves the list even though its gz_operatordepts row remains.
    QSqlQuery listed = Db().Query(
        QStringLiteral("select gz_operatordepts.Id, LoginId, DeptId, department.Name as DeptName from "
                       "gz_operatordepts, department where gz_operatordepts.DeptId=department.Id "
                       "order by gz_operatordepts.Id"));
    while (listed.next()) {
        depts << Rgz_operatordept{listed.value(0).toInt(), listed.value(1).toString(),
                                  listed.value(2).toInt(), listed.value(3).toString()};
    }
}

bool Tgz_operatordeptSet::SaveScope(const Rgz_operatorights& rights, Rgz_operatordepts& depts)
{
    // Keys go into the caller's list only once they are committed, so that a retry inserts again.
    Rgz_operatordepts saving = depts;
    const bool saved = InTransaction([&] {
        TDatabase& db = Db();
        for (const Rgz_operatoright& right : rights) {
            const TDBParameters params = {DBParam(QStringLiteral("AllDepts"), right.AllDepts),
                                          DBParam(QStringLiteral("LoginId"), right.LoginId)};
            // An operator without a stored setting updates 0 rows and is inserted instead; any
            // count other than 1 takes that insert path.
            if (db.ExecSql(
                    QStringLiteral("update gz_operatorights set AllDepts=:AllDepts where LoginId=:LoginId"),
                    params) == 1)
                continue;
            if (db.ExecSql(QStringLiteral(
                               "insert into gz_operatorights(AllDepts, LoginId)values(:AllDepts,:LoginId)"),
                           params) != 1)
                return false;
        }
        // Listed rows with an Id of 1 or more are kept, and every other stored row is deleted
        // first. When nothing is kept, two negative keys fill the list because an empty in () is
        // not valid SQL, so then every row goes.
        QStringList kept;
        for (const Rgz_operatordept& dept : saving) {
            if (dept.Id > 0)
                kept << QString::number(dept.Id);
        }
        db.ExecSql(QStringLiteral("delete from gz_operatordepts where Id not in (%1)")
                       .arg(kept.isEmpty() ? QStringLiteral("-1, -2") : kept.join(u',')));
        for (Rgz_operatordept& dept : saving) {
            // An Id below 1 marks a row that was never stored. It takes the next key of
            // gz_operatordepts before its insert, on the copy only.
            const bool inserting = dept.Id < 1;
            if (inserting)
                dept.Id = NextKey(QStringLiteral("gz_operatordepts"));
            const TDBParameters params = {DBParam(QStringLiteral("LoginId"), dept.LoginId),
                                          DBParam(QStringLiteral("DeptId"), dept.DeptId),
                                          DBParam(QStringLiteral("Id"), dept.Id)};
            const QString sql =
                inserting
                    ? QStringLiteral(
                          "insert into gz_operatordepts(LoginId, DeptId, Id)values(:LoginId, :DeptId, :Id)")
                    : QStringLiteral(
                          "update gz_operatordepts set LoginId=:LoginId, DeptId=:DeptId where Id=:Id");
            if (db.ExecSql(sql, params) != 1)
                return false;
        }
        return true;
    });
    if (saved)
        depts = saving;
    return saved;
}

bool Tgz_operatordeptSet::IsAllDepts(const QString& loginId)
{
    // sa sees every department without needing any stored setting.
    if (loginId == QStringLiteral("sa"))
        return true;
    QSqlQuery query = Db().Query(
        QStringLiteral("select LoginId from gz_operatorights where LoginId=:LoginId and abs(AllDepts)=1"),
        {DBParam(QStringLiteral("LoginId"), loginId)});
    // Counts the matching rows; exactly one matching row gives true.
    int rows = 0;
    while (query.next())
        ++rows;
    return rows == 1;
}

QString Tgz_operatordeptSet::ScopeCondition(const QString& loginId, const QString& deptColumn)
{
    if (IsAllDepts(loginId))
        return {};
    // The login is quoted into the text through TSqlDialect::QuoteText. The result starts with
    // "and", so it is appended to a where clause that already exists.
    return QStringLiteral(" and (%1 in (select DeptId from gz_operatordepts where LoginId='%2')) ")
        .arg(deptColumn, TSqlDialect::QuoteText(loginId));
}
