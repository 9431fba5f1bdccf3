/*
 * Lists every employee who has not left, with the wage account he is paid under, through one query
 * that joins the employee tables to gz_accountemp and gz_account and adds the employee conditions
 * of Where. OpenMembers fills the rows, loads the account names into FAccounts and records each
 * listed employee's stored account in FStored. SetAccountOfCurrent changes accounts in memory
 * only; ChangedCount and SaveMembers compare the rows with FStored, and SaveMembers writes just
 * the memberships that differ. Single employees are saved, stepped through and deleted through the
 * same rows, and each of those paths keeps FStored in step.
 */
#include "gzAccountempSet.h"

#include "EmployeeSet.h"
#include "EntityTable.h"
#include "WorkingData.h"
#include "qxLib.h"

namespace {

// Caption numbers that ApplyLabels passes to WorkingData().Caption for the three fields whose
// labels the constructor leaves empty.
constexpr int CodeLabel = 125;
constexpr int DutyLabel = 126;
constexpr int EmployTypeLabel = 128;

// The employee query's aliases, so that every employee condition applies here too; gz_accountemp
// is ae and the account ac.
const QString MembersTemplate = QStringLiteral(
    "select ae.AccountId, ac.AcountName as AccountName, e.Id as EmpId, j.Code as EmpCode, e.Name as EmpName, "
    "a.Name as DutyDeptName, j.Dutydate, a.Id as DutyDeptId, j.DutyName, e.Sex, e.Diploma, e.JobTitle, "
    "e.Tel, "
    "j.BankId, j.EmployType, j.Joindate, j.Gangchi, j.GangchiBZ, j.Jineng, j.JinengBZ from ((((((employee e "
    "left join gz_accountemp ae on ae.EmpId=e.Id)  left join gz_account ac on ac.Id=ae.AccountId) left join "
    "empjoin j on j.EmpId=e.Id)  left join department a on a.Id=j.DutyDeptId) left join empjout d on "
    "e.JoutId=d.Id) left join emptrials t on e.Id=t.EmpId) where e.JoutId is null %1");

// A key that names nothing is stored as null: the columns refer to other tables' rows.
QVariant KeyOrNull(const QVariant& key)
{
    // A null or a number of 0 or less becomes null, anything else its integer: 7 stays 7, while 0,
    // -1 and a text that toInt reads as 0 all become null. Stored and listed accounts are compared
    // through this, so 0 and null count as the same.
    return key.isNull() || key.toInt() <= 0 ? QVariant() : QVariant(key.toInt());
}

bool Exists(const QString& sql, int empId)
{
    // Chooses between insert and update for the tables that hold one row per employee; true only
    // when the scalar value for this EmpId is not null.
    return !Db().ScalarValue(sql, {DBParam(QStringLiteral("EmpId"), empId)}).isNull();
}

// Returns ExecSql's row count, which SavePayEmployee requires to be 1. An insert sets JoutId null,
// and MembersTemplate lists only rows with a null JoutId, so a new employee is listed.
int SaveEmployeeRow(const REmployee& e, int id, bool inserting)
{
    const TDBParameters params = {DBParam(QStringLiteral("Name"), e.Name),
                                  DBParam(QStringLiteral("Sex"), e.Sex),
                                  DBParam(QStringLiteral("Diploma"), e.Diploma),
                                  DBParam(QStringLiteral("JobTitle"), e.JobTitle),
                                  DBParam(QStringLiteral("IdCode"), e.IdCode),
                                  DBParam(QStringLiteral("Birthday"), e.Birthday),
                                  DBParam(QStringLiteral("Tel"), e.Tel),
                                  DBParam(QStringLiteral("Biography"), e.Biography),
                                  DBParam(QStringLiteral("OtherNote"), e.OtherNote),
                                  DBParam(QStringLiteral("Id"), id)};
    if (inserting) {
        return Db().ExecSql(
            QStringLiteral("insert into Employee(JoutId, Name,Sex,Diploma,JobTitle,IdCode,Birthday,"
                           "Tel, Biography,OtherNote,Id)values(null, :Name,:Sex,:Diploma,:JobTitle,"
                           ":IdCode,:Birthday,:Tel,:Biography,:OtherNote,:Id)"),
            params);
    }
    return Db().ExecSql(
        QStringLiteral("update Employee set Name=:Name,Sex=:Sex,Diploma=:Diploma,JobTitle=:JobTitle,"
                       "IdCode=:IdCode,Birthday=:Birthday,Tel=:Tel,Biography=:Biography, "
                       "OtherNote=:OtherNote where Id=:Id"),
        params);
}

// Inserts or updates the employee's single empjoin row, keyed by EmpId; a department key of 0 or
// less is written as null.
int SaveEmploymentRow(const REmployee& e, int id)
{
    const TDBParameters params = {DBParam(QStringLiteral("Code"), e.Code),
                                  DBParam(QStringLiteral("EmployType"), e.EmployType),
                                  DBParam(QStringLiteral("JoinDate"), e.Joindate),
                                  DBParam(QStringLiteral("DutyDate"), e.DutyDate),
                                  DBParam(QStringLiteral("DutyDeptId"), KeyOrNull(e.DutyDeptId)),
                                  DBParam(QStringLiteral("DutyName"), e.DutyName),
                                  DBParam(QStringLiteral("YangBaoId"), e.YangBaoId),
                                  DBParam(QStringLiteral("YiBaoId"), e.YiBaoId),
                                  DBParam(QStringLiteral("BankId"), e.BankId),
                                  DBParam(QStringLiteral("Gangchi"), e.Gangchi),
                                  DBParam(QStringLiteral("GangchiBZ"), e.GangchiBZ),
                                  DBParam(QStringLiteral("Jineng"), e.Jineng),
                                  DBParam(QStringLiteral("JinengBZ"), e.JinengBZ),
                                  DBParam(QStringLiteral("EmpId"), id)};
    if (!Exists(QStringLiteral("select EmpId from empjoin where EmpId=:EmpId"), id)) {
        return Db().ExecSql(
            QStringLiteral(
                "insert into empjoin(Code, EmployType,JoinDate, DutyDate, DutyDeptId, DutyName, YangBaoId, "
                "YiBaoId, BankId, Gangchi, GangchiBZ, Jineng, JinengBZ, EmpId)values(:Code,:EmployType,"
                ":JoinDate,:DutyDate,:DutyDeptId,:DutyName,:YangBaoId,:YiBaoId,:BankId,:Gangchi,"
                ":GangchiBZ,:Jineng,:JinengBZ,:EmpId)"),
            params);
    }
    return Db().ExecSql(
        QStringLiteral(
            "update empjoin set Code=:Code,EmployType=:EmployType,JoinDate=:JoinDate,DutyDate=:DutyDate, "
            "DutyDeptId=:DutyDeptId, DutyName=:DutyName, YangBaoId=:YangBaoId, YiBaoId=:YiBaoId, "
            "BankId=:BankId,Gangchi=:Gangchi, GangchiBZ=:GangchiBZ, Jineng=:Jineng, JinengBZ=:JinengBZ "
            "where EmpId=:EmpId"),
        params);
}

int SaveMembershipRow(const QVariant& accountId, int empId)
{
    // A null or non-positive account is stored as null, which is what ConditionText's
    // WithoutAccount case selects.
    const TDBParameters params = {DBParam(QStringLiteral("AccountId"), KeyOrNull(accountId)),
                                  DBParam(QStringLiteral("EmpId"), empId)};
    if (!Exists(QStringLiteral("select EmpId from gz_accountemp where EmpId=:EmpId"), empId))
        return Db().ExecSql(
            QStringLiteral("insert into gz_accountemp(AccountId, EmpId)values(:AccountId, :EmpId)"), params);
    return Db().ExecSql(QStringLiteral("update gz_accountemp set AccountId=:AccountId where EmpId=:EmpId"),
                        params);
}

} // namespace

TgzAccountempSet::TgzAccountempSet()
{
    using T = TFieldType;
    const auto shown = [this](T type, const char* name, int size, const QString& label) {
        TField* field = AddField(type, QString::fromLatin1(name), size, true, label);
        field->SetReadOnly(true);
        return field;
    };
    const auto hidden = [this](const char* name) {
        TField* field = AddField(T::Integer, QString::fromLatin1(name), 0, false);
        field->SetReadOnly(true);
        return field;
    };
    // AccountId and AccountName are created without SetReadOnly, unlike the other columns;
    // AccountId stays hidden while AccountName shows the account's name.
    AccountIdFld = AddField(T::Integer, QStringLiteral("AccountId"), 0, false);
    AccountNameFld =
        AddField(T::WideText, QStringLiteral("AccountName"), 50, true, QStringLiteral("适用账套"));
    EmpIdFld = hidden("EmpId");
    EmpCodeFld = shown(T::WideText, "EmpCode", 50, QString());
    EmpNameFld = shown(T::WideText, "EmpName", 50, QStringLiteral("姓名"));
    DutyDeptIdFld = hidden("DutyDeptId");
    DutyDeptNameFld = shown(T::WideText, "DutyDeptName", 50, QStringLiteral("部门"));
    DutyNameFld = shown(T::WideText, "DutyName", 50, QString());
    SexFld = shown(T::WideText, "Sex", 4, QStringLiteral("性别"));
    DiplomaFld = shown(T::WideText, "Diploma", 10, QStringLiteral("学历"));
    JobTitleFld = shown(T::WideText, "JobTitle", 20, QStringLiteral("职称"));
    TelFld = shown(T::WideText, "Tel", 50, QStringLiteral("联系电话"));
    BankIdFld = shown(T::WideText, "BankId", 50, QStringLiteral("工资帐号"));
    EmployTypeFld = shown(T::WideText, "EmployType", 50, QString());
    JoindateFld = shown(T::DateTime, "Joindate", 0, QStringLiteral("入职日期"));
    GangchiFld = shown(T::WideText, "Gangchi", 50, QStringLiteral("岗次"));
    GangchiBZFld = shown(T::Float, "GangchiBZ", 0, QStringLiteral("岗次标准"));
    JinengFld = shown(T::WideText, "Jineng", 50, QStringLiteral("技能"));
    JinengBZFld = shown(T::Float, "JinengBZ", 0, QStringLiteral("技能标准"));
    ApplyLabels();
}

void TgzAccountempSet::ApplyLabels()
{
    EmpCodeFld->SetDisplayLabel(WorkingData().Caption(CodeLabel));
    DutyNameFld->SetDisplayLabel(WorkingData().Caption(DutyLabel));
    EmployTypeFld->SetDisplayLabel(WorkingData().Caption(EmployTypeLabel));
}

QString TgzAccountempSet::ConditionText(int account)
{
    // The account part is appended to the employee conditions: account 5 gives " and
    // ae.AccountId=5", WithoutAccount (0) asks for a null account, and any negative selector such
    // as Everyone adds nothing, so every employee matching Where is listed.
    QString text = TEmployeeSet::ConditionText(FWhere, false);
    if (account > 0)
        text += QStringLiteral(" and ae.AccountId=%1").arg(account);
    else if (account == WithoutAccount)
        text += QStringLiteral(" and ae.AccountId is null");
    return text;
}

QString TgzAccountempSet::MembersStatement(int account)
{
    // The condition text replaces %1 after "where e.JoutId is null", so each part added to it
    // starts with " and".
    return MembersTemplate.arg(ConditionText(account));
}

int TgzAccountempSet::OpenMembers(int account)
{
    try {
        // Every employee with an empjoin row but no membership gets one with a null account, so
        // each hired employee has a gz_accountemp row. A failure is shown and -1 returned before
        // anything is opened.
        Db().Execute(QStringLiteral(
            "insert into gz_accountemp(AccountId, EmpId)select null, empjoin.EmpId from empjoin "
            "where empjoin.EmpId not in (select gz_accountemp.EmpId from gz_accountemp)"));
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return -1;
    }
    // Accounts are read before the rows so AccountName can name any account chosen later; FStored
    // is rebuilt only after Open so it describes exactly the rows just read.
    FAccounts.OpenAll();
    const int count = Open(MembersStatement(account));
    RememberStoredAccounts();
    return count;
}

void TgzAccountempSet::RememberStoredAccounts()
{
    // Clearing first means an inactive list leaves no stale accounts; each row's account is kept
    // as read, null included, under its EmpId.
    FStored.clear();
    const TDataSet& rows = DataSet();
    if (!rows.Active())
        return;
    for (int row = 0; row < rows.RecordCount(); ++row)
        FStored.insert(rows.ValueAt(EmpIdFld->Index(), row).toInt(),
                       rows.ValueAt(AccountIdFld->Index(), row));
}

QString TgzAccountempSet::AccountName(const QVariant& accountId) const
{
    // A linear search of the accounts OpenMembers last read; a null id, or one not among them,
    // gives an empty name.
    for (const RgzAccount& account : FAccounts.Accounts()) {
        if (!accountId.isNull() && account.Id == accountId.toInt())
            return account.AcountName;
    }
    return {};
}

void TgzAccountempSet::SetAccountOfCurrent(int accountId)
{
    TDataSet& rows = DataSet();
    // With no open list or no row there is no current row to change, so nothing happens.
    if (!rows.Active() || rows.IsEmpty())
        return;
    rows.Edit();
    // Only the in-memory row changes; the database sees it when SaveMembers writes the rows that
    // differ from FStored. A value of 0 or less clears both columns, meaning without account.
    if (accountId > 0) {
        AccountIdFld->SetAsInteger(accountId);
        AccountNameFld->SetAsString(AccountName(accountId));
    } else {
        AccountIdFld->Clear();
        AccountNameFld->Clear();
    }
    rows.Post();
}

int TgzAccountempSet::ChangedCount() const
{
    const TDataSet& rows = DataSet();
    if (!rows.Active())
        return 0;
    int changed = 0;
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const int empId = rows.ValueAt(EmpIdFld->Index(), row).toInt();
        // Both sides pass through KeyOrNull, so a stored null equals a listed 0, and an employee
        // missing from FStored compares against null. A row stored without account and now holding
        // account 3 counts once.
        if (KeyOrNull(rows.ValueAt(AccountIdFld->Index(), row)) != KeyOrNull(FStored.value(empId)))
            ++changed;
    }
    return changed;
}

bool TgzAccountempSet::SaveMembers()
{
    // A row still being edited is posted first, so its account is counted.
    PostIfEditing();
    TDataSet& rows = DataSet();
    if (!rows.Active())
        return false;
    // Changes are gathered before the transaction, so the database work covers exactly these
    // pairs.
    QList<QPair<int, QVariant>> changes;
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const int empId = rows.ValueAt(EmpIdFld->Index(), row).toInt();
        const QVariant account = KeyOrNull(rows.ValueAt(AccountIdFld->Index(), row));
        if (account != KeyOrNull(FStored.value(empId)))
            changes << qMakePair(empId, account);
    }
    const bool saved = InTransaction([&] {
        for (int i = 0; i < changes.size(); ++i) {
            const auto& [empId, account] = changes[i];
            // An employee who went meanwhile gets no row.
            if (Exists(QStringLiteral("select Id from employee where Id=:EmpId"), empId))
                SaveMembershipRow(account, empId);
            // Progress is reported after each pair as total and done, e.g. (3,1), (3,2), (3,3) for
            // three changes; skipped employees are counted too.
            if (OnProgress)
                OnProgress(int(changes.size()), i + 1);
        }
        return true;
    });
    // FStored takes the written accounts only after success, so after a failure the same rows
    // still count as changed and a retry writes them again.
    if (saved) {
        for (const auto& [empId, account] : changes)
            FStored.insert(empId, account);
    }
    return saved;
}

REmployee TgzAccountempSet::GetEmployee() const
{
    REmployee employee;
    // Read from the database by the current row's EmpId, not from the row's columns, so it carries
    // data the list does not show.
    TEmployeeSet::LoadEmployee(EmpIdFld->AsInteger(), employee);
    return employee;
}

bool TgzAccountempSet::LocateEmployee(int empId)
{
    return DataSet().Active() && !DataSet().IsEmpty() && DataSet().Locate(QStringLiteral("EmpId"), empId);
}

bool TgzAccountempSet::MoveFrom(int empId, int distance, REmployee& employee)
{
    if (!DataSet().Active() || DataSet().IsEmpty())
        return false;
    // When empId is not listed no move happens and the current row's employee is returned.
    if (LocateEmployee(empId))
        DataSet().MoveBy(distance);
    employee = GetEmployee();
    return true;
}

bool TgzAccountempSet::PriorEmployee(int empId, REmployee& employee)
{
    return MoveFrom(empId, -1, employee);
}

bool TgzAccountempSet::NextEmployee(int empId, REmployee& employee)
{
    return MoveFrom(empId, 1, employee);
}

bool TgzAccountempSet::SavePayEmployee(REmployee& employee)
{
    // An Id of 0 or less marks a new employee; its key is drawn inside the transaction.
    const bool inserting = employee.Id <= 0;
    int id = employee.Id;
    bool complete = true;
    bool saved = false;
    try {
        saved = InTransaction([&] {
            if (inserting)
                id = NextKey(QStringLiteral("employee"));
            // The three writes run in this order and each must affect exactly one row; && stops at
            // the first that does not, so later tables are not written and the lambda reports
            // failure.
            complete = SaveEmployeeRow(employee, id, inserting) == 1 &&
                       SaveEmploymentRow(employee, id) == 1 && SaveMembershipRow(employee.AccountId, id) == 1;
            return complete;
        });
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return false;
    }
    // A write that affected no row or more than one is reported with this message.
    if (!complete)
        ShowInfo(QStringLiteral("保存失败, 没有返回有效标志"));
    // Only a committed insert gives the record its key, so that a retry inserts again.
    if (saved)
        employee.Id = id;
    return saved;
}

bool TgzAccountempSet::ApplyEmployee(REmployee& e)
{
    if (!SavePayEmployee(e))
        return false;
    TDataSet& rows = DataSet();
    // With no open list only the database is updated.
    if (!rows.Active())
        return true;
    // The listed row is edited in place, or appended when the employee was not listed, as after an
    // insert.
    if (LocateEmployee(e.Id))
        rows.Edit();
    else
        rows.Append();
    // Every column is filled from the saved record, so the row matches what was written without
    // reading the list again.
    const QVariant account = KeyOrNull(e.AccountId);
    AccountIdFld->SetValue(account);
    AccountNameFld->SetAsString(account.isNull() ? QString() : AccountName(account));
    EmpIdFld->SetAsInteger(e.Id);
    EmpCodeFld->SetAsString(e.Code);
    EmpNameFld->SetAsString(e.Name);
    DutyDeptIdFld->SetValue(KeyOrNull(e.DutyDeptId));
    DutyDeptNameFld->SetAsString(e.DutyDeptName);
    DutyNameFld->SetAsString(e.DutyName);
    SexFld->SetAsString(e.Sex);
    DiplomaFld->SetAsString(e.Diploma);
    JobTitleFld->SetAsString(e.JobTitle);
    TelFld->SetAsString(e.Tel);
    BankIdFld->SetAsString(e.BankId);
    EmployTypeFld->SetAsString(e.EmployType);
    JoindateFld->SetValue(e.Joindate);
    GangchiFld->SetAsString(e.Gangchi);
    GangchiBZFld->SetValue(e.GangchiBZ);
    JinengFld->SetAsString(e.Jineng);
    JinengBZFld->SetValue(e.JinengBZ);
    rows.Post();
    // Recording the saved account keeps this row out of ChangedCount and SaveMembers.
    FStored.insert(e.Id, account);
    return true;
}

bool TgzAccountempSet::DropEmployee(int empId)
{
    // The database delete is left to TEmployeeSet; the listed row and its FStored entry go only
    // when it succeeds.
    if (!TEmployeeSet::DeleteEmployee(empId))
        return false;
    if (LocateEmployee(empId))
        DataSet().Delete();
    FStored.remove(empId);
    return true;
}

bool TgzAccountempSet::AccountOf(int empId, QVariant& accountId)
{
    QSqlQuery query = Db().Query(QStringLiteral("select AccountId from gz_accountemp where EmpId=:EmpId"),
                                 {DBParam(QStringLiteral("EmpId"), empId)});
    // No membership row gives false and a null account; a row whose account is null or
    // non-positive gives true with a null account.
    if (!query.next()) {
        accountId = QVariant();
        return false;
    }
    accountId = KeyOrNull(query.value(0));
    return true;
}
