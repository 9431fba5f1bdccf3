/*
 * Tests the dataset behind the account-assignment window directly, without a window. OpenMembers
 * lists employees by account filter, keyword and department. SetAccountOfCurrent and SaveMembers
 * change rows and write them back inside one transaction, and OnProgress reports each write.
 * ApplyEmployee and SavePayEmployee store a whole employee along with its employment and
 * membership rows. The remaining tests cover lookups, movement to neighbouring rows and removal.
 * Each test starts from a fresh schema database with two accounts and three employees; results are
 * checked against gz_accountemp and the employee tables.
 */
#include "PayrollFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "gzAccountempSet.h"

using namespace PayrollFixture;

namespace {

// Returns the names of all listed rows, sorted so that expected lists do not depend on the order
// of the query.
QStringList ListedNames(TgzAccountempSet& set)
{
    QStringList names;
    const TDataSet& rows = set.DataSet();
    for (int row = 0; row < rows.RecordCount(); ++row)
        names << rows.TextAt(set.EmpNameFld->Index(), row);
    names.sort();
    return names;
}

QVariant StoredAccount(int empId)
{
    return Scalar(QStringLiteral("select AccountId from gz_accountemp where EmpId=:EmpId"),
                  {DBParam(QStringLiteral("EmpId"), empId)});
}

// Issues an update only, so the employee must already have a gz_accountemp row; opening the set
// with -1 creates those rows.
void SetMembership(int empId, int accountId)
{
    Exec(QStringLiteral("update gz_accountemp set AccountId=:AccountId where EmpId=:EmpId"),
         {DBParam(QStringLiteral("AccountId"), accountId), DBParam(QStringLiteral("EmpId"), empId)});
}

bool Locate(TgzAccountempSet& set, int empId)
{
    return set.DataSet().Locate(QStringLiteral("EmpId"), empId);
}

// A new employee as the wage-side editor fills him in.
REmployee PayEmployee(const QString& name, const QString& code)
{
    // Fills in every field a pay-side editor sets, including account 1 and a salary standard of
    // 1500.5, so the saved values can be checked one by one.
    REmployee e;
    e.Name = name;
    e.Code = code;
    e.Sex = QStringLiteral("女");
    e.DutyDeptId = Sales;
    e.DutyDeptName = QStringLiteral("销售部");
    e.DutyName = QStringLiteral("销售代表");
    e.Joindate = QDateTime(QDate(2023, 4, 1), QTime(0, 0));
    e.BankId = QStringLiteral("6222-0001");
    e.Gangchi = QStringLiteral("三级");
    e.GangchiBZ = 1500.5;
    e.AccountId = 1;
    return e;
}

} // namespace

class TestGzAccountempSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        PrepareSession({QStringLiteral("管理人员"), QStringLiteral("生产人员")});
        FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH001"));
        FXiao = AddEmployee(QStringLiteral("小张"), QStringLiteral("QH002"), Sales);
        // Li's code contains the same character as the other two names, which the keyword rows of
        // listing use.
        FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("A张1"), Sales);
    }
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void listing_data();
    void listing();
    void saveWritesChangedRowsOnly();
    void saveIsAllOrNothing();
    void employeeWithoutEmpjoinGetsARow();
    void deletedAccountsMembersHaveNone();
    void payEmployeeSave_data();
    void payEmployeeSave();
    void payEmployeeSaveFailsWhole();
    void neighbours();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FXiao = 0;
    int FLi = 0;
};

void TestGzAccountempSet::listing_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("deptCode");
    QTest::addColumn<QStringList>("names");
    // In the account column, 0 lists those without an account, a positive id lists that account's
    // members, and -1 lists everyone.
    QTest::newRow("new hires without account") << 0 << ""
                                               << "" << QStringList{"小张", "张三"};
    QTest::newRow("members of an account") << 1 << ""
                                           << "" << QStringList{"李四"};
    QTest::newRow("everyone") << -1 << ""
                              << "" << QStringList{"小张", "张三", "李四"};
    // The keyword matches the two names and also Li's code, so all three are listed.
    QTest::newRow("keyword in names and codes") << -1 << "张"
                                                << "" << QStringList{"小张", "张三", "李四"};
    // This keyword appears only in Li's code.
    QTest::newRow("keyword in a code") << -1 << "A张"
                                       << "" << QStringList{"李四"};
    QTest::newRow("department and below") << -1 << ""
                                          << "01" << QStringList{"张三"};
}

void TestGzAccountempSet::listing()
{
    QFETCH(int, account);
    QFETCH(QString, keyword);
    QFETCH(QString, deptCode);
    QFETCH(QStringList, names);
    // Li is already in an account; a departed member never shows.
    TgzAccountempSet first;
    // Opening with -1 creates the gz_accountemp rows that SetMembership then updates; the count of
    // four below shows that no second open adds duplicates.
    first.OpenMembers(-1);
    SetMembership(FLi, 1);
    // The departed employee is a member of account 1 and has a leaving record that JoutId points
    // to, yet the members of account 1 show only Li.
    const int departed = AddEmployee(QStringLiteral("王五"), QStringLiteral("QH004"));
    Exec(QStringLiteral("insert into gz_accountemp(EmpId, AccountId) values (:EmpId, 1)"),
         {DBParam(QStringLiteral("EmpId"), departed)});
    Exec(QStringLiteral("insert into empjout(Id, EmpId, Disdate) values (1, :EmpId, '2024-01-31')"),
         {DBParam(QStringLiteral("EmpId"), departed)});
    Exec(QStringLiteral("update employee set JoutId=1 where Id=:Id"),
         {DBParam(QStringLiteral("Id"), departed)});

    TgzAccountempSet set;
    set.Where().KeywordFld->SetAsString(keyword);
    set.Where().DeptCodeFld->SetAsString(deptCode);
    // OpenMembers returns the number of rows it listed.
    QCOMPARE(set.OpenMembers(account), names.size());
    QCOMPARE(ListedNames(set), names);
    // The three employees plus the departed one, whatever filter was used.
    QCOMPARE(Count(QStringLiteral("gz_accountemp")), 4);
    if (Locate(set, FLi))
        QCOMPARE(set.AccountNameFld->AsString(), QStringLiteral("管理人员"));
}

void TestGzAccountempSet::saveWritesChangedRowsOnly()
{
    TgzAccountempSet set;
    QCOMPARE(set.OpenMembers(-1), 3);
    QVERIFY(Locate(set, FZhang));
    set.SetAccountOfCurrent(2);
    QCOMPARE(set.AccountNameFld->AsString(), QStringLiteral("生产人员"));
    // Only Zhang's row counts as changed.
    QCOMPARE(set.ChangedCount(), 1);

    // Another workstation puts Li into an account meanwhile.
    SetAccountElsewhere(FDb->Info(), FLi, 1);

    QList<int> progress;
    // The callback receives the number of changed rows and the position of the row being written.
    set.OnProgress = [&](int count, int position) { progress << count << position; };
    QVERIFY(set.SaveMembers());
    // One changed row gives a single call with count 1 and position 1; Xiao's unchanged row is not
    // written, and it stays null.
    QCOMPARE(progress, (QList<int>{1, 1}));
    QCOMPARE(StoredAccount(FZhang).toInt(), 2);
    QCOMPARE(StoredAccount(FLi).toInt(), 1);
    QVERIFY(StoredAccount(FXiao).isNull());
    QCOMPARE(set.ChangedCount(), 0);

    // Back to no account: the row is written as null.
    QVERIFY(Locate(set, FZhang));
    // Account 0 means no account: the lookup name is cleared and the row is saved as null.
    set.SetAccountOfCurrent(0);
    QVERIFY(set.AccountNameFld->AsString().isEmpty());
    QVERIFY(set.SaveMembers());
    QVERIFY(StoredAccount(FZhang).isNull());
}

void TestGzAccountempSet::saveIsAllOrNothing()
{
    TgzAccountempSet set;
    set.OpenMembers(-1);
    QVERIFY(Locate(set, FZhang));
    set.SetAccountOfCurrent(1);
    QVERIFY(Locate(set, FXiao));
    set.SetAccountOfCurrent(2);
    // The second write fails: the first one is taken back.
    int written = 0;
    // The table is dropped on the first progress call, so the write that follows it fails.
    set.OnProgress = [&](int, int) {
        if (++written == 1)
            Exec(QStringLiteral("drop table gz_accountemp"));
    };
    // The database error reaches the caller, and neither row keeps its new account.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, set.SaveMembers());
    QVERIFY(StoredAccount(FZhang).isNull());
    QVERIFY(StoredAccount(FXiao).isNull());
    // Both changes stay pending after the failure, so a later save can write them again.
    QCOMPARE(set.ChangedCount(), 2);
}

void TestGzAccountempSet::employeeWithoutEmpjoinGetsARow()
{
    // An employee with no empjoin row, inserted straight into the table.
    Exec(QStringLiteral("insert into employee(Id, Name) values (50, '赵六')"));
    TgzAccountempSet set;
    // That employee is listed among those without an account: the three from init plus id 50.
    QCOMPARE(set.OpenMembers(0), 4);
    QVERIFY(Locate(set, 50));
    set.SetAccountOfCurrent(1);
    QVERIFY(set.SaveMembers());
    QCOMPARE(StoredAccount(50).toInt(), 1);
    QVariant account;
    QVERIFY(TgzAccountempSet::AccountOf(50, account));
    QCOMPARE(account.toInt(), 1);
    // For an employee with no row, AccountOf returns false and sets the output to null.
    QVERIFY(!TgzAccountempSet::AccountOf(99, account));
    QVERIFY(account.isNull());
}

void TestGzAccountempSet::deletedAccountsMembersHaveNone()
{
    TgzAccountempSet set;
    set.OpenMembers(-1);
    SetMembership(FZhang, 2);
    TgzAccountSet accounts;
    accounts.OpenAll();
    QVERIFY(accounts.DataSet().Locate(QStringLiteral("Id"), 2));
    QVERIFY(accounts.Remove(accounts.AsData()));
    // Members of a removed account are listed as having none, so Zhang shows with the other two.
    QCOMPARE(set.OpenMembers(0), 3);
    QVERIFY(Locate(set, FZhang));
}

void TestGzAccountempSet::payEmployeeSave_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("withRows");
    QTest::newRow("new employee") << false << false;
    // The rows cover a new employee, a stored one without empjoin and membership rows, and a
    // stored one that already has both.
    QTest::newRow("stored employee without empjoin and membership") << true << false;
    QTest::newRow("stored employee with both rows") << true << true;
}

void TestGzAccountempSet::payEmployeeSave()
{
    QFETCH(bool, existing);
    QFETCH(bool, withRows);
    REmployee e = PayEmployee(QStringLiteral("孙七"), QStringLiteral("QH007"));
    if (existing) {
        Exec(QStringLiteral("insert into employee(Id, Name) values (60, '孙')"));
        if (withRows) {
            Exec(QStringLiteral("insert into empjoin(EmpId, Code, YangBaoId) values (60, 'OLD', 'YB-60')"));
            Exec(QStringLiteral("insert into gz_accountemp(EmpId, AccountId) values (60, 2)"));
        }
        // The stored employee is loaded, then the typed name, code and department are laid over
        // it. The salary standard and account are cleared to check that clearing reaches the
        // database.
        TEmployeeSet::LoadEmployee(60, e);
        const REmployee typed = PayEmployee(QStringLiteral("孙七"), QStringLiteral("QH007"));
        e.Name = typed.Name;
        e.Code = typed.Code;
        e.DutyDeptId = typed.DutyDeptId;
        e.GangchiBZ = QVariant();
        e.AccountId = QVariant();
    }
    TgzAccountempSet set;
    set.OpenMembers(-1);
    const int rowsBefore = set.DataSet().RecordCount();
    QVERIFY(set.ApplyEmployee(e));
    // Applying a new employee fills in the id it was stored under; the following count shows the
    // employee is saved as active.
    QVERIFY(e.Id > 0);
    QCOMPARE(Scalar(QStringLiteral("select count(*) from employee where Id=:Id and JoutId is null"),
                    {DBParam(QStringLiteral("Id"), e.Id)})
                 .toInt(),
             1);
    REmployee stored;
    QVERIFY(TEmployeeSet::LoadEmployee(e.Id, stored));
    QCOMPARE(stored.Name, QStringLiteral("孙七"));
    QCOMPARE(stored.Code, QStringLiteral("QH007"));
    QCOMPARE(stored.DutyDeptId.toInt(), int(Sales));
    // A cleared salary standard is written as null rather than left as it was.
    QCOMPARE(stored.GangchiBZ, existing ? QVariant() : QVariant(1500.5));
    // The YangBaoId loaded from the old empjoin row survives the save.
    QCOMPARE(stored.YangBaoId, withRows ? QStringLiteral("YB-60") : QString());
    // A cleared account overwrites the earlier membership 2 with null.
    QCOMPARE(StoredAccount(e.Id).isNull(), existing);
    if (!existing)
        QCOMPARE(StoredAccount(e.Id).toInt(), 1);
    // Exactly one membership row exists in each case: it is created when missing and updated
    // otherwise.
    QCOMPARE(Scalar(QStringLiteral("select count(*) from gz_accountemp where EmpId=:EmpId"),
                    {DBParam(QStringLiteral("EmpId"), e.Id)})
                 .toInt(),
             1);
    // The list shows the saved row.
    QCOMPARE(set.DataSet().RecordCount(), rowsBefore + (existing ? 0 : 1));
    QVERIFY(Locate(set, e.Id));
    QCOMPARE(set.EmpNameFld->AsString(), QStringLiteral("孙七"));
    QCOMPARE(set.AccountNameFld->AsString(), existing ? QString() : QStringLiteral("管理人员"));
    // Applying an employee leaves no pending account changes.
    QCOMPARE(set.ChangedCount(), 0);
}

void TestGzAccountempSet::payEmployeeSaveFailsWhole()
{
    TgzAccountempSet set;
    set.OpenMembers(-1);
    const int employees = Count(QStringLiteral("employee"));
    // The code is too long for its column: the employment row fails after the employee row.
    REmployee e = PayEmployee(QStringLiteral("孙七"), QString(60, u'Q'));
    QVERIFY(!set.ApplyEmployee(e));
    // After a failed save the employee id stays 0.
    QCOMPARE(e.Id, 0);
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("Code")));
    // The employee row written before the failure is taken back, and the list keeps its three
    // rows.
    QCOMPARE(Count(QStringLiteral("employee")), employees);
    QCOMPARE(set.DataSet().RecordCount(), 3);

    // An update that finds no row: nothing at all is kept, and the save says so.
    REmployee gone = PayEmployee(QStringLiteral("周八"), QStringLiteral("QH008"));
    gone.Id = 77;
    // The static save is called directly for an id that matches no employee.
    QVERIFY(!TgzAccountempSet::SavePayEmployee(gone));
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n保存失败, 没有返回有效标志\t"));
    QCOMPARE(Scalar(QStringLiteral("select count(*) from empjoin where EmpId=77")).toInt(), 0);
    // When the employee update fails, no empjoin or membership row is created for that id.
    QCOMPARE(Scalar(QStringLiteral("select count(*) from gz_accountemp where EmpId=77")).toInt(), 0);
}

void TestGzAccountempSet::neighbours()
{
    TgzAccountempSet set;
    set.OpenMembers(-1);
    // Sorting by EmpId makes the neighbours follow id order, which runs Zhang, Xiao, Li here.
    set.DataSet().SetSort(QStringLiteral("EmpId"));
    REmployee e;
    QVERIFY(set.NextEmployee(FZhang, e));
    QCOMPARE(e.Id, FXiao);
    // On the first row PriorEmployee returns the same employee, and on the last row NextEmployee
    // does the same.
    QVERIFY(set.PriorEmployee(FZhang, e));
    QCOMPARE(e.Id, FZhang);
    QVERIFY(set.NextEmployee(FLi, e));
    QCOMPARE(e.Id, FLi);
    set.DataSet().First();
    QCOMPARE(set.GetEmployee().Name, QStringLiteral("张三"));
    // Dropping an employee removes the row both from the list and from the employee table.
    QVERIFY(set.DropEmployee(FXiao));
    QCOMPARE(set.DataSet().RecordCount(), 2);
    QCOMPARE(Count(QStringLiteral("employee")), 2);
}

QTEST_MAIN(TestGzAccountempSet)
#include "tst_gzAccountempSet.moc"
