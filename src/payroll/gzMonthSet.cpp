/*
 * Reads and changes the headers of monthly wage sheets (gz_month), their person rows (gz_monthemp)
 * and each row's line in its account's wage table. CreateMonth writes a header, then, for each
 * person the membership query lists, one gz_monthemp row and one wage-table row through
 * TWageRowInserter, all inside one InTransaction call. The guarded writes put the expected state
 * (unlocked, unchecked, maker or checker) into the statement's where clause and treat any count
 * other than one as StateChanged. Navigation reads one Id within the operator's scope and loads it
 * through LoadById. CopyValues matches source and target rows by employee.
 */
#include "gzMonthSet.h"

#include "ConditionBuilder.h"
#include "EntityTable.h"
#include "Operator.h"
#include "PreparedStatement.h"
#include "gzAccountempSet.h"
#include "gz_operatordeptSet.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>

namespace {

// %1 takes a whole where clause, from the condition builder or, in LoadById, the literal "where
// m.Id=:Id". The left join keeps sheets whose DeptId is null (every department), with null
// DeptName and DeptCode. Id breaks ties between sheets of the same year and month.
const QString HeaderTemplate = QStringLiteral(
    "select m.*, d.Name as DeptName, d.Code as DeptCode from (gz_month m left join department d on "
    "d.Id=m.DeptId)  %1 order by m.YearX desc, m.MonthX desc, m.Id desc");

// abs makes both 1 and -1 count as locked; null or any other value counts as unlocked, matching
// IsLocked's qAbs test.
const QString Unlocked = QStringLiteral("(Locked is null or abs(Locked)<>1)");
// The single reason for every guarded write that changed no row or more than one.
const QString StateChanged =
    QStringLiteral("\r\n工资表已被其他用户修改、锁定、审核或删除, 请重新打开后再试.\t");

// The current operator's login, the value stored in Billman and Checkman and compared against
// them.
QString LoginId()
{
    return CurrentOperator().LoginId;
}

// A condition limiting deptColumn to the departments the current login may see, as
// Tgz_operatordeptSet builds it.
QString Scope(const QString& deptColumn)
{
    return Tgz_operatordeptSet::ScopeCondition(LoginId(), deptColumn);
}

// A null reason pointer means the caller wants no text.
void Tell(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

// Gives null for a null key or one that is zero or negative, so "0" or -1 is stored as null rather
// than as a department key. A key that does not convert to a number also gives 0 and so null.
QVariant KeyOrNull(const QVariant& key)
{
    return key.isNull() || key.toInt() <= 0 ? QVariant() : QVariant(key.toInt());
}

// The wage table of every account, active or not, by account key.
QHash<int, QString> WageTables()
{
    // Read to its end here, so callers may run further statements while holding the hash.
    QHash<int, QString> tables;
    QSqlQuery query = Db().Query(QStringLiteral("select Id, Acountable from gz_account"));
    while (query.next())
        tables.insert(query.value(0).toInt(), query.value(1).toString());
    return tables;
}

// The wage table of every account with its item columns in calculation order.
struct TWageColumns
{
    QString Table;
    QStringList Columns;
};

// Each result is read to its end before the next statement runs: PostgreSQL streams rows, and a
// second statement would discard the rest of the first.
QList<TWageColumns> WageColumns()
{
    QList<QPair<int, QString>> accounts;
    QSqlQuery query = Db().Query(QStringLiteral("select Id, Acountable from gz_account"));
    while (query.next())
        accounts.append({query.value(0).toInt(), query.value(1).toString()});
    QList<TWageColumns> result;
    for (const auto& [accountId, table] : accounts) {
        // An account without items keeps an empty Columns list, and CopyValues skips it.
        TWageColumns wage{table, {}};
        QSqlQuery items = Db().Query(
            QStringLiteral("select Id from gz_accountfields where AcountId=:AcountId order by FieldIndex"),
            {DBParam(QStringLiteral("AcountId"), accountId)});
        while (items.next())
            wage.Columns << QStringLiteral("f%1").arg(items.value(0).toInt());
        result << wage;
    }
    return result;
}

// The item values of the source's year and month by employee, from every sheet of that month
// but the target.
QHash<int, QVariantList> SourceValues(const TWageColumns& account, const RGzMonth& source, int targetId)
{
    QHash<int, QVariantList> values;
    // The columns are joined after a literal "tb.": for f3 and f7 the select list reads "tb.f3,
    // tb.f7". Leaving out targetId stops the target's own rows from being read as source when both
    // sheets share a year and month.
    QSqlQuery from = Db().Query(
        QStringLiteral("select me.EmpId, tb.%1 from %2 tb, gz_monthemp me, gz_month m where "
                       "tb.MonthempId=me.Id and me.MonthId=m.Id and m.YearX=:YearX and m.MonthX=:MonthX "
                       "and m.Id<>:TargetId")
            .arg(account.Columns.join(QStringLiteral(", tb.")), account.Table),
        {DBParam(QStringLiteral("YearX"), source.YearX), DBParam(QStringLiteral("MonthX"), source.MonthX),
         DBParam(QStringLiteral("TargetId"), targetId)});
    while (from.next()) {
        QVariantList row;
        // Index i + 1 because column 0 is EmpId, so the list keeps the order of account.Columns,
        // which CopyValues relies on when binding.
        for (int i = 0; i < account.Columns.size(); ++i)
            row << from.value(i + 1);
        // An employee on several source sheets keeps the values of the last row read, since insert
        // replaces the earlier entry.
        values.insert(from.value(0).toInt(), row);
    }
    return values;
}

// The wage-table rows of one sheet: (row key, employee).
QList<QPair<int, int>> TargetRows(const QString& table, int monthId)
{
    // Only rows of the target sheet in this one account's table; rows of other accounts are found
    // in their own pass.
    QList<QPair<int, int>> rows;
    QSqlQuery to = Db().Query(QStringLiteral("select tb.Id, me.EmpId from %1 tb, gz_monthemp me where "
                                             "tb.MonthempId=me.Id and me.MonthId=:MonthId")
                                  .arg(table),
                              {DBParam(QStringLiteral("MonthId"), monthId)});
    while (to.next())
        rows.append({to.value(0).toInt(), to.value(1).toInt()});
    return rows;
}

// A person the membership query lists for a new sheet.
struct TPerson
{
    int EmpId = 0;
    QString Name;
    QVariant AccountId;
    QVariant DeptId;
    QString Duty;
    QString EmployType;
    QVariant Joindate;
    QString Gangchi;
    QVariant GangchiBZ;
    QString Jineng;
    QVariant JinengBZ;
};

QList<TPerson> EmployedPersons(const QString& deptCode)
{
    TgzAccountempSet members;
    members.Where().DeptCodeFld->SetAsString(deptCode);
    QSqlQuery query = Db().Query(members.MembersStatement(TgzAccountempSet::Everyone));
    QList<TPerson> persons;
    while (query.next()) {
        // Columns are read by name, so their order in the membership statement does not matter;
        // DutyDeptId becomes the person's department.
        auto value = [&](const char* name) { return query.value(QString::fromLatin1(name)); };
        persons << TPerson{value("EmpId").toInt(),
                           value("EmpName").toString(),
                           value("AccountId"),
                           value("DutyDeptId"),
                           value("DutyName").toString(),
                           value("EmployType").toString(),
                           value("Joindate"),
                           value("Gangchi").toString(),
                           value("GangchiBZ"),
                           value("Jineng").toString(),
                           value("JinengBZ")};
    }
    return persons;
}

QSet<int> PaidPersons(int year, int month)
{
    // Counts every sheet of that year and month, whatever its department or operator. In
    // CreateMonth it runs after the new header is inserted, while that header has no rows, so the
    // new sheet pays nobody yet.
    QSet<int> paid;
    QSqlQuery query =
        Db().Query(QStringLiteral("select me.EmpId from gz_monthemp me, gz_month m where me.MonthId=m.Id and "
                                  "m.YearX=:YearX and m.MonthX=:MonthX"),
                   {DBParam(QStringLiteral("YearX"), year), DBParam(QStringLiteral("MonthX"), month)});
    while (query.next())
        paid.insert(query.value(0).toInt());
    return paid;
}

// Inserts the wage-table rows of new sheet rows, one prepared statement and one key sequence per
// table.
class TWageRowInserter
{
public:
    // The first row for a table reserves a key with NextKey and prepares the statement; later rows
    // count on locally. If NextKey gives 500, that table's rows get 500, 501, 502 without asking
    // again.
    void Insert(const QString& table, int monthempId)
    {
        TTable& target = FTables[table];
        if (!target.Statement) {
            target.NextId = NextKey(table);
            target.Statement = std::make_unique<TPreparedStatement>(
                QStringLiteral("insert into %1(Id, MonthempId)values(:Id, :MonthempId)").arg(table));
        }
        // A count other than one throws EDatabaseError naming the statement instead of returning
        // false.
        if (target.Statement->Execute({DBParam(QStringLiteral("Id"), target.NextId),
                                       DBParam(QStringLiteral("MonthempId"), monthempId)}) != 1)
            throw EDatabaseError(QStringLiteral("工资表行没有写入.\r\n") + target.Statement->Sql());
        ++target.NextId;
    }

private:
    struct TTable
    {
        std::unique_ptr<TPreparedStatement> Statement;
        int NextId = 0;
    };
    // Keyed by table name, so each wage table gets its own statement and key counter for the whole
    // creation.
    std::map<QString, TTable> FTables;
};

} // namespace

// The step is count / 100 but at least 1. For 250 persons the step is 2, so progress is called at
// 2, 4, ... 250; for 50 persons it is called at every position. An empty progress is never called.
void ReportProgress(const TCalcProgressEvent& progress, int count, int position)
{
    if (progress && (position % std::max(1, count / 100) == 0 || position == count))
        progress(count, position);
}

// DeptName and DeptCode are filled from the joined department in HeaderTemplate, not read from
// gz_month.
TgzMonthSet::TgzMonthSet()
{
    using T = TFieldType;
    IdFld = AddField(T::Integer, QStringLiteral("Id"), 0, false);
    YearXFld = AddField(T::Integer, QStringLiteral("YearX"), 0, true, QStringLiteral("年"));
    MonthXFld = AddField(T::Integer, QStringLiteral("MonthX"), 0, true, QStringLiteral("月"));
    TitleFld = AddField(T::WideText, QStringLiteral("Title"), 30, true, QStringLiteral("标题"));
    DeptIdFld = AddField(T::Integer, QStringLiteral("DeptId"), 0, false);
    DeptNameFld = AddField(T::WideText, QStringLiteral("DeptName"), 50, true, QStringLiteral("部门"));
    DeptCodeFld = AddField(T::Text, QStringLiteral("DeptCode"), 50, false);
    BillmanFld = AddField(T::WideText, QStringLiteral("Billman"), 30, true, QStringLiteral("制表人"));
    BillTimeFld = AddField(T::DateTime, QStringLiteral("BillTime"), 0, true, QStringLiteral("制表时间"));
    CheckmanFld = AddField(T::WideText, QStringLiteral("Checkman"), 30, true, QStringLiteral("审核人"));
    CheckTimeFld = AddField(T::DateTime, QStringLiteral("CheckTime"), 0, true, QStringLiteral("审核时间"));
    LockedFld = AddField(T::Boolean, QStringLiteral("Locked"), 0, true, QStringLiteral("锁定"));
}

// The key condition and the operator's scope go into one where clause, so a requested id outside
// the scope opens no record.
int TgzMonthSet::OpenList(int monthId)
{
    TConditionBuilder conditions;
    conditions.Key(QStringLiteral("m.Id"), monthId);
    conditions.Append(Scope(QStringLiteral("m.DeptId")));
    return Open(HeaderTemplate.arg(conditions.WhereClause()));
}

RGzMonth TgzMonthSet::AsData() const
{
    RGzMonth month;
    month.Id = IdFld->AsInteger();
    month.YearX = YearXFld->AsInteger();
    month.MonthX = MonthXFld->AsInteger();
    // Null DeptId, BillTime and CheckTime stay null variants, so IsChecked and KeyOrNull see them
    // as absent rather than as 0 or an invalid time.
    month.DeptId = DeptIdFld->IsNull() ? QVariant() : QVariant(DeptIdFld->AsInteger());
    month.DeptCode = DeptCodeFld->AsString();
    month.DeptName = DeptNameFld->AsString();
    month.Title = TitleFld->AsString();
    month.Billman = BillmanFld->AsString();
    month.Checkman = CheckmanFld->AsString();
    month.BillTime = BillTimeFld->IsNull() ? QVariant() : QVariant(BillTimeFld->AsDateTime());
    month.CheckTime = CheckTimeFld->IsNull() ? QVariant() : QVariant(CheckTimeFld->AsDateTime());
    month.Locked = LockedFld->AsBoolean();
    return month;
}

bool TgzMonthSet::LocateMonth(const RGzMonth& month)
{
    // A closed dataset gives false without searching.
    return DataSet().Active() && DataSet().Locate(QStringLiteral("Id"), month.Id);
}

bool TgzMonthSet::CreateMonth(RGzMonth& month, TgzMonthCreation* creation, const TCalcProgressEvent& progress)
{
    // Works on a copy, so month is written only when the whole transaction succeeded.
    RGzMonth made = month;
    TgzMonthCreation result;
    const bool created = InTransaction([&] {
        TDatabase& db = Db();
        made.Id = NextKey(QStringLiteral("gz_month"));
        // A new sheet always starts unlocked, unchecked and made by the current login at server
        // time, whatever the caller passed in.
        made.Locked = false;
        made.Billman = LoginId();
        made.BillTime = ServerTime();
        made.Checkman.clear();
        made.CheckTime = QVariant();
        if (db.ExecSql(
                QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked, Title, DeptId, Billman, "
                               "BillTime)values(:Id, :YearX, :MonthX, :Locked, :Title, :DeptId, "
                               ":Billman, :BillTime)"),
                {DBParam(QStringLiteral("Id"), made.Id), DBParam(QStringLiteral("YearX"), made.YearX),
                 DBParam(QStringLiteral("MonthX"), made.MonthX), DBParam(QStringLiteral("Locked"), false),
                 DBParam(QStringLiteral("Title"), made.Title),
                 DBParam(QStringLiteral("DeptId"), KeyOrNull(made.DeptId)),
                 DBParam(QStringLiteral("Billman"), made.Billman),
                 DBParam(QStringLiteral("BillTime"), made.BillTime)}) != 1)
            return false;

        // All three reads finish before the first insert, for the streaming reason given at
        // WageColumns.
        const QHash<int, QString> tables = WageTables();
        const QSet<int> paid = PaidPersons(made.YearX, made.MonthX);
        const QList<TPerson> persons = EmployedPersons(made.DeptCode);
        TPreparedStatement insertRow(QStringLiteral(
            "insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId, EmpDuty, EmployType, Joindate, Gangchi, "
            "GangchiBZ, Jineng, JinengBZ)values(:Id, :MonthId, :EmpId, :EmpDeptId, :EmpDuty, :EmployType, "
            ":Joindate,:Gangchi,:GangchiBZ,:Jineng,:JinengBZ)"));
        TWageRowInserter wageRows;
        // gz_monthemp keys are reserved once and then counted on locally, one per inserted person.
        int monthempId = NextKey(QStringLiteral("gz_monthemp"));
        int position = 0;
        for (const TPerson& person : persons) {
            ++position;
            // The table is empty when the person has no account or its key is missing from
            // gz_account.
            const QString table =
                person.AccountId.isNull() ? QString() : tables.value(person.AccountId.toInt());
            // Checked first, so a person who is already paid and also has no account is listed
            // only as already paid.
            if (paid.contains(person.EmpId)) {
                result.AlreadyPaid << person.Name;
            } else if (table.isEmpty()) {
                result.WithoutAccount << person.Name;
            } else {
                // Returning false ends the lambda early; created is then false and neither month
                // nor creation is written.
                if (insertRow.Execute({DBParam(QStringLiteral("Id"), monthempId),
                                       DBParam(QStringLiteral("MonthId"), made.Id),
                                       DBParam(QStringLiteral("EmpId"), person.EmpId),
                                       DBParam(QStringLiteral("EmpDeptId"), KeyOrNull(person.DeptId)),
                                       DBParam(QStringLiteral("EmpDuty"), person.Duty),
                                       DBParam(QStringLiteral("EmployType"), person.EmployType),
                                       DBParam(QStringLiteral("Joindate"), person.Joindate),
                                       DBParam(QStringLiteral("Gangchi"), person.Gangchi),
                                       DBParam(QStringLiteral("GangchiBZ"), person.GangchiBZ),
                                       DBParam(QStringLiteral("Jineng"), person.Jineng),
                                       DBParam(QStringLiteral("JinengBZ"), person.JinengBZ)}) != 1)
                    return false;
                wageRows.Insert(table, monthempId);
                ++monthempId;
                ++result.Added;
            }
            // Position counts every listed person, skipped ones included, so progress reaches
            // count.
            ReportProgress(progress, int(persons.size()), position);
        }
        return true;
    });
    if (!created)
        return false;
    month = made;
    if (creation)
        *creation = result;
    return true;
}

bool TgzMonthSet::UpdateHeader(RGzMonth& month, QString* reason)
{
    // Read once, so the stored and returned bill times are the same whole-second value.
    const QDateTime now = ServerTime();
    const int changed = Db().ExecSql(
        QStringLiteral(
            "update gz_month set Title=:Title, DeptId=:DeptId, BillTime=:BillTime where Id=:Id and "
            "CheckTime is null and ") +
            Unlocked,
        {DBParam(QStringLiteral("Title"), month.Title),
         DBParam(QStringLiteral("DeptId"), KeyOrNull(month.DeptId)), DBParam(QStringLiteral("BillTime"), now),
         DBParam(QStringLiteral("Id"), month.Id)});
    // A checked, locked or deleted sheet changes no row and is reported as StateChanged.
    if (changed != 1) {
        Tell(reason, StateChanged);
        return false;
    }
    month.BillTime = now;
    return true;
}

bool TgzMonthSet::ToggleCheck(RGzMonth& month, QString* reason)
{
    const bool unchecking = month.IsChecked();
    // The checker test is made here for a specific message, and repeated in the statement through
    // OldCheckman, so a checker changed meanwhile is still caught.
    if (unchecking && month.Checkman != LoginId()) {
        Tell(reason, QStringLiteral("您不是表格审核人,不能取消审核该表格"));
        return false;
    }
    TDatabase& db = Db();
    const QString checkman = unchecking ? QString() : LoginId();
    const QVariant checkTime = unchecking ? QVariant() : QVariant(ServerTime());
    // Only a locked sheet is checked, and only its checker takes the check back.
    const QString expected = unchecking
                                 ? QStringLiteral(" and CheckTime is not null and Checkman=:OldCheckman")
                                 : QStringLiteral(" and CheckTime is null and abs(Locked)=1");
    TDBParameters params = {DBParam(QStringLiteral("Checkman"), checkman),
                            DBParam(QStringLiteral("CheckTime"), checkTime),
                            DBParam(QStringLiteral("Id"), month.Id)};
    if (unchecking)
        params << DBParam(QStringLiteral("OldCheckman"), LoginId());
    if (db.ExecSql(
            QStringLiteral("update gz_month set Checkman=:Checkman, CheckTime=:CheckTime where Id=:Id") +
                expected,
            params) != 1) {
        Tell(reason, StateChanged);
        return false;
    }
    month.Checkman = checkman;
    month.CheckTime = checkTime;
    return true;
}

bool TgzMonthSet::SetLocked(RGzMonth& month, bool locked, QString* reason)
{
    // The maker test is repeated in the statement through Billman.
    if (month.Billman != LoginId()) {
        Tell(reason, locked ? QStringLiteral("\r\n您不是制表人%1, 不能锁定该工资表\t").arg(month.Billman)
                            : QStringLiteral("\r\n您不是制表人%1, 不能解锁\t").arg(month.Billman));
        return false;
    }
    // Locking requires an unlocked sheet and unlocking a locked one, so a repeated request changes
    // no row and reports StateChanged.
    const QString expected = locked ? Unlocked : QStringLiteral("abs(Locked)=1");
    if (Db().ExecSql(
            QStringLiteral("update gz_month set Locked=:Locked where Id=:Id and Billman=:Billman and ") +
                expected,
            {DBParam(QStringLiteral("Locked"), locked), DBParam(QStringLiteral("Id"), month.Id),
             DBParam(QStringLiteral("Billman"), LoginId())}) != 1) {
        Tell(reason, StateChanged);
        return false;
    }
    month.Locked = locked;
    return true;
}

bool TgzMonthSet::IsLocked(int monthId)
{
    const QVariant locked = Db().ScalarValue(QStringLiteral("select Locked from gz_month where Id=:Id"),
                                             {DBParam(QStringLiteral("Id"), monthId)});
    // A missing sheet or a null Locked reads as 0, giving false.
    return qAbs(locked.toInt()) == 1;
}

bool TgzMonthSet::DeleteMonth(int monthId, bool ownTransaction, QString* reason)
{
    auto remove = [&] {
        TDatabase& db = Db();
        const TDBParameters byMonth = {DBParam(QStringLiteral("Id"), monthId)};
        // The header goes first and only while unlocked, so a sheet locked meanwhile keeps every row.
        if (db.ExecSql(QStringLiteral("delete from gz_month where Id=:Id and ") + Unlocked, byMonth) != 1)
            return false;
        // Every account's table is cleared, since one sheet may hold persons of several accounts.
        // These deletes find their rows through gz_monthemp, so they must run before its rows are
        // removed.
        for (const QString& table : WageTables()) {
            db.ExecSql(QStringLiteral("delete from %1 where MonthempId in (select Id from gz_monthemp where "
                                      "MonthId=:Id)")
                           .arg(table),
                       byMonth);
        }
        db.ExecSql(QStringLiteral("delete from gz_monthemp where MonthId=:Id"), byMonth);
        return true;
    };
    // With ownTransaction false, remove runs directly in whatever transaction the caller holds.
    const bool deleted = ownTransaction ? InTransaction(remove) : remove();
    if (!deleted)
        Tell(reason, StateChanged);
    return deleted;
}

void TgzMonthSet::DeleteAllMonths()
{
    // Every operator's sheets: clearing must not leave rows that refer to employees it deletes.
    InTransaction([] {
        TDatabase& db = Db();
        for (const QString& table : WageTables())
            db.Execute(QStringLiteral("delete from ") + table);
        db.Execute(QStringLiteral("delete from gz_monthemp"));
        db.Execute(QStringLiteral("delete from gz_month"));
        return true;
    });
}

bool TgzMonthSet::MonthExists(int year, int month)
{
    // Counts sheets of every department, outside the operator's scope.
    return !Db().ScalarValue(
                    QStringLiteral("select 1 from gz_month where YearX=:YearX and MonthX=:MonthX"),
                    {DBParam(QStringLiteral("YearX"), year), DBParam(QStringLiteral("MonthX"), month)})
                .isNull();
}

int TgzMonthSet::CopyValues(const RGzMonth& source, const RGzMonth& target)
{
    int copied = 0;
    InTransaction([&] {
        for (const TWageColumns& account : WageColumns()) {
            if (account.Columns.isEmpty())
                continue;
            const QHash<int, QVariantList> values = SourceValues(account, source, target.Id);
            QStringList assignments;
            for (const QString& column : account.Columns)
                assignments << QStringLiteral("%1=:%1").arg(column);
            TPreparedStatement update(QStringLiteral("update %1 set %2 where Id=:Id")
                                          .arg(account.Table, assignments.join(QStringLiteral(", "))));
            // Target rows whose employee has no source values are left as they are.
            for (const auto& [rowId, empId] : TargetRows(account.Table, target.Id)) {
                const auto found = values.constFind(empId);
                if (found == values.constEnd())
                    continue;
                TDBParameters params;
                for (int i = 0; i < account.Columns.size(); ++i)
                    params << DBParam(account.Columns[i], found->at(i));
                params << DBParam(QStringLiteral("Id"), rowId);
                // Adds the rows the update changed, so copied counts updated rows, not employees
                // read.
                copied += update.Execute(params);
            }
        }
        return true;
    });
    return copied;
}

bool TgzMonthSet::LoadById(int monthId, RGzMonth& month)
{
    TgzMonthSet set;
    // No scope condition is applied here; a count other than one leaves month untouched.
    if (set.Open(HeaderTemplate.arg(QStringLiteral("where m.Id=:Id")),
                 {DBParam(QStringLiteral("Id"), monthId)}) != 1)
        return false;
    month = set.AsData();
    return true;
}

bool TgzMonthSet::Latest(RGzMonth& month)
{
    // The highest Id is the sheet made last, not the one with the latest year and month.
    const QVariant id = Db().ScalarValue(QStringLiteral("select max(Id) from gz_month where 1=1") +
                                         Scope(QStringLiteral("DeptId")));
    return !id.isNull() && LoadById(id.toInt(), month);
}

bool TgzMonthSet::Previous(int monthId, RGzMonth& month)
{
    // Previous and Next step by Id within scope, so they follow the order sheets were made, not
    // the calendar.
    const QVariant id = Db().ScalarValue(QStringLiteral("select max(Id) from gz_month where Id<:Id") +
                                             Scope(QStringLiteral("DeptId")),
                                         {DBParam(QStringLiteral("Id"), monthId)});
    return !id.isNull() && LoadById(id.toInt(), month);
}

bool TgzMonthSet::Next(int monthId, RGzMonth& month)
{
    const QVariant id = Db().ScalarValue(QStringLiteral("select min(Id) from gz_month where Id>:Id") +
                                             Scope(QStringLiteral("DeptId")),
                                         {DBParam(QStringLiteral("Id"), monthId)});
    return !id.isNull() && LoadById(id.toInt(), month);
}

RGzMonth TgzMonthSet::PreviousMonth(const RGzMonth& month)
{
    RGzMonth previous = month;
    previous.Id = 0;
    // Month 1, and any value below it, goes to month 12 of the year before: year 10, month 1 gives
    // year 9, month 12.
    if (month.MonthX <= 1) {
        previous.MonthX = 12;
        previous.YearX = month.YearX - 1;
    } else {
        previous.MonthX = month.MonthX - 1;
    }
    return previous;
}

bool TgzMonthSet::IsAllDepts()
{
    return Tgz_operatordeptSet::IsAllDepts(LoginId());
}

QDateTime TgzMonthSet::ServerTime()
{
    return WholeSeconds(Db().ServerNow());
}
