/*
 * EnsureSchema chooses between Create and Upgrade from whether dbinfo and employee exist. Create
 * runs the engine-adjusted creation script, the initial data and the pick lists in one transaction
 * at BaseVersion, then hands over to Upgrade. Upgrade applies each step newer than the stored
 * version in a transaction of its own and records that version in dbinfo inside it. Both paths
 * check the step list with CheckOrder before writing.
 */
#include "Schema.h"

#include "Database.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const QString VersionName = QStringLiteral("SchemaVersion");

// One parsed list: its numeric key, its label and its item lines in file order.
struct TPickList
{
    int Key = 0;
    QString Label;
    QStringList Items;
};

// "[Key] Label" starts a list, each further line is one item; '#' starts a comment line.
QList<TPickList> ParsePickLists(const QString& text)
{
    // For example, "[3] Grade" starts list 3, labelled "Grade", and the lines up to the next
    // header become its items. A plain line before any header raises EDatabaseError. Since '#'
    // lines are skipped everywhere, no item can begin with '#'.
    static const QRegularExpression header(QStringLiteral("^\\[(\\d+)\\]\\s*(.*)$"));
    QList<TPickList> lists;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch match = header.match(line);
        if (match.hasMatch())
            lists.append({match.captured(1).toInt(), match.captured(2).trimmed(), {}});
        else if (lists.isEmpty())
            throw EDatabaseError(QStringLiteral("下拉选项资源格式错误: ") + line);
        else
            lists.last().Items << line;
    }
    return lists;
}

void InsertPickLists(TDatabase& db)
{
    for (const TPickList& list : ParsePickLists(SqlResource(QStringLiteral("picklists.txt")))) {
        // A list used only by its position keeps a single space as its label.
        const QString label = list.Label.isEmpty() ? QStringLiteral(" ") : list.Label;
        // An empty list is stored as empty text, not null.
        QString items = list.Items.join(QStringLiteral("\r\n"));
        // Joining an empty list gives a null string, which the bound parameter would carry as
        // null.
        if (items.isNull())
            items = QStringLiteral("");
        db.Execute(QStringLiteral("insert into options([Key], [Label], [List]) values (:Key, :Label, :List)"),
                   {DBParam(QStringLiteral("Key"), list.Key), DBParam(QStringLiteral("Label"), label),
                    DBParam(QStringLiteral("List"), items)});
    }
}

void WriteVersion(TDatabase& db, int version)
{
    const TDBParameters params = {DBParam(QStringLiteral("Name"), VersionName),
                                  DBParam(QStringLiteral("Value"), QString::number(version))};
    // The row is inserted only when the update did not change exactly one row. This lets the same
    // call serve a fresh dbinfo and one that already holds the version.
    if (db.ExecSql(QStringLiteral("update dbinfo set Value=:Value where Name=:Name"), params) != 1)
        db.Execute(QStringLiteral("insert into dbinfo(Name, Value) values (:Name, :Value)"), params);
}

void CheckOrder(const TSchemaSteps& steps)
{
    // Versions must rise strictly above BaseVersion. With BaseVersion 1, steps 2, 3 pass, while 2,
    // 2 raises at the second step because 2 is not greater than 2. A step without Run raises too.
    int previous = TSchema::BaseVersion;
    for (const TSchemaStep& step : steps) {
        if (!step.Run)
            throw EDatabaseError(QStringLiteral("数据库升级步骤 %1 没有内容.").arg(step.Version));
        if (step.Version <= previous)
            throw EDatabaseError(
                QStringLiteral("数据库升级步骤有误: 版本 %1 必须大于 %2.").arg(step.Version).arg(previous));
        previous = step.Version;
    }
}

// Runs Body in a transaction that commits only when it returns; the outermost caller's
// transaction, if any, still decides.
template <typename Body> void InTransaction(TDatabase& db, Body body)
{
    // On any exception the transaction is rolled back and the same exception is rethrown, so
    // callers see the original error.
    db.BeginTrans();
    try {
        body();
        db.CommitTrans();
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}

// Welfare bill lines name their department like every other department column. A line whose
// department is gone keeps its amount and loses the dangling reference.
void ReferenceDepartmentFromBillLines(TDatabase& db)
{
    // Dangling ids are cleared first, because rows that point at deleted departments could make
    // adding the reference fail.
    db.Execute(QStringLiteral("update benepaydl set DeptId=null where DeptId is not null and "
                              "DeptId not in (select Id from department)"));
    if (db.IsSqlServer()) {
        db.Execute(
            QStringLiteral("alter table benepaydl add foreign key (DeptId) references department (Id)"));
        return;
    }
    // SQLite adds a reference only by rebuilding the table.
    db.ExecScript(
        QStringLiteral("create table benepaydl_new (dlId integer primary key, MastId integer, EmpId integer, "
                       "DeptId integer references department (Id), Fund float, dlNote varchar(30));"
                       "insert into benepaydl_new (dlId, MastId, EmpId, DeptId, Fund, dlNote) "
                       "select dlId, MastId, EmpId, DeptId, Fund, dlNote from benepaydl;"
                       "drop table benepaydl;"
                       "alter table benepaydl_new rename to benepaydl;"
                       "create index ix_benepaydl_mastid on benepaydl (MastId);"
                       "create index ix_benepaydl_empid on benepaydl (EmpId)"));
}

} // namespace

TSchemaSteps TSchema::Steps()
{
    // Add a step here for every later change of the layout; never edit sql/schema.sql.
    return {{2, ReferenceDepartmentFromBillLines}};
}

TSchemaStep TSchema::ScriptStep(int version, const QString& script)
{
    return {version, [script](TDatabase& db) { db.ExecScript(script); }};
}

int TSchema::CurrentVersion(const TSchemaSteps& steps)
{
    // Relies on the ascending order that CheckOrder enforces. With the shipped steps this gives 2;
    // with no steps it gives BaseVersion.
    return steps.isEmpty() ? BaseVersion : steps.last().Version;
}

QString TSchema::CreationScript(TSqlDialect::Engine engine)
{
    // The shared script writes blob and serial. PostgreSQL gets bytea for blob, and every other
    // engine gets integer for serial. The \b boundaries leave names that only contain these words,
    // such as serialno, unchanged.
    QString script = SqlResource(QStringLiteral("schema.sql"));
    if (engine == TSqlDialect::PostgreSQL) {
        static const QRegularExpression blob(QStringLiteral("\\bblob\\b"));
        script.replace(blob, QStringLiteral("bytea"));
    } else {
        // "integer primary key" is SQLite's self-numbering key.
        static const QRegularExpression serial(QStringLiteral("\\bserial\\b"));
        script.replace(serial, QStringLiteral("integer"));
    }
    return script;
}

bool TSchema::TableExists(TDatabase& db, const QString& table)
{
    // Both branches compare in lower case: information_schema keeps unquoted PostgreSQL names in
    // lower case, and the SQLite branch lowers the stored name.
    const QString sql =
        db.IsSqlServer()
            ? QStringLiteral("select count(*) from information_schema.tables "
                             "where table_schema=current_schema() and table_name=:Name")
            : QStringLiteral("select count(*) from sqlite_master where type='table' and lower(name)=:Name");
    return db.ScalarValue(sql, {DBParam(QStringLiteral("Name"), table.toLower())}).toInt() > 0;
}

QStringList TSchema::TablesWithColumn(TDatabase& db, const QString& column)
{
    const QString sql =
        db.IsSqlServer()
            ? QStringLiteral("select table_name from information_schema.columns where "
                             "table_schema=current_schema() and lower(column_name)=:Name order by 1")
            : QStringLiteral("select lower(m.name) from sqlite_master m, pragma_table_info(m.name) c "
                             "where m.type='table' and lower(c.name)=:Name order by 1");
    QStringList tables;
    QSqlQuery query = db.Query(sql, {DBParam(QStringLiteral("Name"), column.toLower())});
    while (query.next())
        tables << query.value(0).toString();
    return tables;
}

bool TSchema::IsEmpty(TDatabase& db)
{
    // Only both tables missing counts as empty. A database with dbinfo but no employee goes to
    // Upgrade.
    return !TableExists(db, QStringLiteral("dbinfo")) && !TableExists(db, QStringLiteral("employee"));
}

int TSchema::StoredVersion(TDatabase& db)
{
    if (!TableExists(db, QStringLiteral("dbinfo")))
        return 0;
    // A Value that is not a number reads as 0, which Upgrade then refuses as below BaseVersion.
    return db
        .ScalarValue(QStringLiteral("select Value from dbinfo where Name=:Name"),
                     {DBParam(QStringLiteral("Name"), VersionName)})
        .toInt();
}

void TSchema::Create(TDatabase& db, const TSchemaSteps& steps)
{
    CheckOrder(steps);
    db.CreateDialectFunctions();
    InTransaction(db, [&] {
        db.ExecScript(CreationScript(db.Engine()));
        db.ExecScript(SqlResource(QStringLiteral("initial_data.sql")));
        InsertPickLists(db);
        WriteVersion(db, BaseVersion);
    });
    // The base layout is committed before the steps run. A failing step therefore leaves a
    // BaseVersion database, which the next EnsureSchema resumes by upgrading.
    Upgrade(db, steps);
}

void TSchema::Upgrade(TDatabase& db, const TSchemaSteps& steps)
{
    CheckOrder(steps);
    const int stored = StoredVersion(db);
    const int current = CurrentVersion(steps);
    // For example, stored 1 with current 2 runs step 2 only. A stored 3 is newer than the steps
    // know and a stored 0 has no readable version; both are refused.
    if (stored < BaseVersion || stored > current)
        throw EDatabaseError(QStringLiteral("数据库结构版本为 %1, 本程序只能使用版本 %2 到 %3 的数据库.")
                                 .arg(stored)
                                 .arg(BaseVersion)
                                 .arg(current));
    for (const TSchemaStep& step : steps) {
        if (step.Version <= stored)
            continue;
        try {
            InTransaction(db, [&] {
                step.Run(db);
                WriteVersion(db, step.Version);
            });
        } catch (const EDatabaseError& e) {
            throw EDatabaseError(
                QStringLiteral("升级数据库结构到版本 %1 时失败:\r\n%2").arg(step.Version).arg(e.Message()));
        }
    }
}

void TSchema::EnsureSchema(TDatabase& db, const TSchemaSteps& steps)
{
    if (IsEmpty(db)) {
        Create(db, steps);
        return;
    }
    // Tables exist but dbinfo does not, so the layout version cannot be known and nothing is
    // changed.
    if (!TableExists(db, QStringLiteral("dbinfo")))
        throw EDatabaseError(
            QStringLiteral("数据库中已有数据表, 但没有结构版本信息(dbinfo), 无法确认它的结构."));
    Upgrade(db, steps);
}
