#include "DataClearing.h"

#include "Database.h"
#include "Schema.h"

namespace {

QStringList Deletes(const QStringList& tables)
{
    QStringList statements;
    for (const QString& table : tables)
        statements << QStringLiteral("delete from ") + table;
    return statements;
}

} // namespace

QStringList TDataClearing::Statements(TDatabase& db, TScope scope)
{
    // Every wage sheet of every department, whoever may see it: first the rows of the wage tables
    // that payroll makes per account (found by their reference to the sheet rows), then the sheets.
    QStringList statements = Deletes(TSchema::TablesWithColumn(db, QStringLiteral("MonthempId")));
    statements << Deletes(
        {QStringLiteral("gz_monthemp"), QStringLiteral("gz_month"), QStringLiteral("gz_accountemp"),
         QStringLiteral("certificates"), QStringLiteral("tests"), QStringLiteral("Zpapply"),
         QStringLiteral("Zpjobs"), QStringLiteral("Trains"), QStringLiteral("TrainCourses"),
         QStringLiteral("TrainOrgans"), QStringLiteral("contracts"), QStringLiteral("postmove"),
         QStringLiteral("rewards"), QStringLiteral("vacation"), QStringLiteral("emptrials"),
         QStringLiteral("benepaydl"), QStringLiteral("benepay"), QStringLiteral("beneitems")});
    if (scope == Everything) {
        // Every row that names an employee or a department goes with them; those that name a
        // department before the departments, which the engine will not delete while referred to.
        statements << Deletes(
            {QStringLiteral("relationship"), QStringLiteral("workstory"), QStringLiteral("education"),
             QStringLiteral("tooluse"), QStringLiteral("gz_jijians"), QStringLiteral("gz_operatordepts"),
             QStringLiteral("empback"), QStringLiteral("empjout"), QStringLiteral("empjoin"),
             QStringLiteral("photo"), QStringLiteral("empimages"), QStringLiteral("employee"),
             QStringLiteral("department")});
    }
    return statements;
}

void TDataClearing::Run(TDatabase& db, TScope scope)
{
    db.BeginTrans();
    try {
        for (const QString& statement : Statements(db, scope))
            db.Execute(statement);
        db.CommitTrans();
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}
