/*
 * Exercises the payroll sheet code against a fresh schema database that is built anew before every
 * test. It covers creating monthly sheets, locking and checking them, moving between them, copying
 * values between them, adding and removing employees, evaluating formula items, saving, and
 * importing piece work and Excel workbooks. The helpers in the anonymous namespace write rows
 * directly with SQL and read them back. This lets each test compare what a TgzAccountableSet shows
 * in memory with what actually reached gz_monthemp and the account's wage table. init() gives
 * every test four employees: two on the staff account, one on the workers account and one with no
 * account.
 */
#include "ImportWorkbook.h"
#include "PayrollFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "gzAccountableSet.h"
#include "gzMonthSet.h"

#include <QTemporaryDir>

using namespace PayrollFixture;

namespace {

// Account ids as stored in gz_accountemp.AccountId. init() indexes Accounts() with these ids minus
// one, because the list is zero-based.
constexpr int Staff = 1;
constexpr int Workers = 2;

// Writes a membership row directly. Passing a null QVariant leaves the employee without an
// account, which is how init() sets up FZhao.
void SetMembership(int empId, const QVariant& accountId)
{
    Exec(QStringLiteral("insert into gz_accountemp(EmpId, AccountId) values (:EmpId, :AccountId)"),
         {DBParam(QStringLiteral("EmpId"), empId), DBParam(QStringLiteral("AccountId"), accountId)});
}

// Builds the header that TgzMonthSet::CreateMonth expects and aborts the test run if creation
// fails. Later assertions therefore never run against a sheet that does not exist. An empty
// deptCode leaves DeptId unset, so the sheet covers every department.
RGzMonth NewSheet(int year, int month, const QString& deptCode = {}, TgzMonthCreation* creation = nullptr,
                  const TCalcProgressEvent& progress = {})
{
    RGzMonth sheet;
    sheet.YearX = year;
    sheet.MonthX = month;
    sheet.DeptCode = deptCode;
    // The department id is looked up by its code, so the code must already exist in the department
    // table seeded by the fixture.
    if (!deptCode.isEmpty())
        sheet.DeptId = Scalar(QStringLiteral("select Id from department where Code=:Code"),
                              {DBParam(QStringLiteral("Code"), deptCode)});
    sheet.Title = QStringLiteral("%1年%2月工资表").arg(year).arg(month);
    // creation and progress pass straight through, so callers can inspect who was added, skipped
    // or left without an account.
    if (!TgzMonthSet::CreateMonth(sheet, creation, progress))
        qFatal("sheet not created");
    return sheet;
}

// The names on a sheet, sorted.
QStringList SheetNames(int monthId)
{
    // QStringList::sort compares by UTF-16 code unit. That is why the expected lists in the tests
    // are written in that order, e.g. 张 (U+5F20) before 李 (U+674E) before 王 (U+738B).
    QStringList names =
        Column(QStringLiteral("select e.Name from gz_monthemp me, employee e where me.EmpId=e.Id and "
                              "me.MonthId=:MonthId"),
               {DBParam(QStringLiteral("MonthId"), monthId)});
    names.sort();
    return names;
}

// Counts the wage-table rows of one account on one sheet. Acountable names that account's table
// and is spliced into the SQL as the table name.
int WageRows(const RgzAccount& account, int monthId)
{
    return Scalar(QStringLiteral("select count(*) from %1 t, gz_monthemp me where t.MonthempId=me.Id and "
                                 "me.MonthId=:MonthId")
                      .arg(account.Acountable),
                  {DBParam(QStringLiteral("MonthId"), monthId)})
        .toInt();
}

// What the item shows on the employee's row ("" for an empty cell).
QString Shown(TgzAccountableSet& set, const QString& name, int item)
{
    // The "no row" sentinel differs from the empty string, so a missing employee can't pass as an
    // empty cell.
    if (!set.DataSet().Locate(QStringLiteral("EmpName"), name))
        return QStringLiteral("no row");
    return set.ShownField(item)->AsString();
}

// Takes a field pointer so that non-item fields such as MonthPaymentFld can be entered through the
// same Edit/Post cycle as item cells.
void Enter(TgzAccountableSet& set, const QString& name, TField* field, const QVariant& value)
{
    TDataSet& rows = set.DataSet();
    // Locate moves the current record. Edit and the field write below act on whichever row it
    // found.
    if (!rows.Locate(QStringLiteral("EmpName"), name))
        qFatal("no row to enter into");
    rows.Edit();
    field->SetValue(value);
    // Post is where the set recalculates dependent items; tests read computed cells right after
    // Enter.
    rows.Post();
}

// Item index is the position among the account's items: 0 is the first item created in the test.
void Enter(TgzAccountableSet& set, const QString& name, int item, const QVariant& value)
{
    Enter(set, name, set.DataField(item), value);
}

// A column of the employee's row on the sheet: an item's "f12" of the wage table, or a column of
// gz_monthemp.
QVariant Stored(const RgzAccount& account, const QString& column, int monthId, int empId)
{
    // The column is spliced in unquoted. Item columns come from the wage table aliased t, and
    // "me."-prefixed names come from gz_monthemp.
    return Scalar(QStringLiteral("select %1 from %2 t, gz_monthemp me where t.MonthempId=me.Id and "
                                 "me.MonthId=:MonthId and me.EmpId=:EmpId")
                      .arg(column, account.Acountable),
                  {DBParam(QStringLiteral("MonthId"), monthId), DBParam(QStringLiteral("EmpId"), empId)});
}

QString StoredText(const RgzAccount& account, const QString& column, int monthId, int empId)
{
    const QVariant value = Stored(account, column, monthId, empId);
    // QString::number drops a trailing ".0", so 3000.0 reads "3000" while 1500.5 keeps its
    // fraction. A null column becomes QString(), which compares equal to an expected QString().
    return value.isNull() ? QString() : QString::number(value.toDouble());
}

void PieceWork(int empId, const QDateTime& day, int qty, double price)
{
    // On an empty gz_jijians table max(Id) is NULL, toInt() yields 0, and the first row gets Id 1.
    // Each later call takes the next free Id.
    const int id = Scalar(QStringLiteral("select max(Id) from gz_jijians")).toInt() + 1;
    Exec(QStringLiteral("insert into gz_jijians(Id, BizDate, EmpId, GongxuId, BizQty, Price) values (:Id, "
                        ":BizDate, :EmpId, 1, :BizQty, :Price)"),
         {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("BizDate"), day),
          DBParam(QStringLiteral("EmpId"), empId), DBParam(QStringLiteral("BizQty"), qty),
          DBParam(QStringLiteral("Price"), price)});
}

void LogIn(const QString& loginId)
{
    // Changes the operator that TgzMonthSet consults for permission checks and department limits.
    CurrentOperator().LoginId = loginId;
}

} // namespace

class TestGzAccountableSet : public QObject
{
    Q_OBJECT

private slots:
    // Skips the whole test class when the required database engine is not available.
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup()
    {
        // Dropping the database after each test means init() always starts from an empty schema,
        // so no test depends on rows another test left behind.
        FDb.reset();
        FPrompter.Reset();
    }

    void createMonth_data();
    void createMonth();
    void createMonthSkipsPersonsAlreadyPaid();
    void lockAndCheckAreGuarded();
    void navigationWithinScope();
    void copyValuesIntoTheTargetSheetOnly();
    void addEmployeeOncePerMonth();
    void addEmployeesInOneGo();

    void formulasOnSheetRows_data();
    void formulasOnSheetRows();
    void wordsOfTheRow();
    void failingCellKeepsTheRowUsable();
    void formulaNamingALaterItemFailsOnEveryRow();
    void saveAllWritesItemsTotalAndPayment();
    void storedValuesShowWhatWasSaved();
    void saveAllRefusesTooLongText();
    void refusedWhenSheetChangedElsewhere_data();
    void refusedWhenSheetChangedElsewhere();
    void importPieceWorkTwice();
    void importExcelTakesEditableFieldsOnly();
    void importExcelRefusals_data();
    void importExcelRefusals();

private:
    // Recreated by init() for every test function and every data row.
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    RgzAccount FStaff;
    RgzAccount FWorkers;
    // Only FZhang gets a join date, duty and employ type. The seniority and text-formula tests
    // rely on the other three staying empty.
    int FZhang = 0; // Finance, staff account, joined 2005
    int FLi = 0;    // Cashiers (below Finance), staff account
    int FWang = 0;  // Sales, workers account
    int FZhao = 0;  // Finance, no account
};

void TestGzAccountableSet::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    // The two names become the accounts; Staff and Workers index into them in this order.
    PrepareSession({QStringLiteral("管理人员"), QStringLiteral("生产人员")});
    TgzAccountSet accounts;
    accounts.OpenAll();
    FStaff = accounts.Accounts().at(Staff - 1);
    FWorkers = accounts.Accounts().at(Workers - 1);
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH001"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH002"), Cashiers);
    FWang = AddEmployee(QStringLiteral("王五"), QStringLiteral("QH003"), Sales);
    FZhao = AddEmployee(QStringLiteral("赵六"), QStringLiteral("QH004"));
    SetMembership(FZhang, Staff);
    SetMembership(FLi, Staff);
    SetMembership(FWang, Workers);
    SetMembership(FZhao, QVariant());
    // Freezing this data onto a sheet is checked in createMonth and wordsOfTheRow. The apostrophe
    // in the duty exercises quoting along that path.
    Exec(QStringLiteral("update empjoin set Joindate=:Joindate, DutyName=:DutyName, EmployType=:EmployType "
                        "where EmpId=:EmpId"),
         {DBParam(QStringLiteral("Joindate"), QDateTime(QDate(2005, 3, 1), QTime(0, 0))),
          DBParam(QStringLiteral("DutyName"), QStringLiteral("O'Neil经理")),
          DBParam(QStringLiteral("EmployType"), QStringLiteral("正式")),
          DBParam(QStringLiteral("EmpId"), FZhang)});
}

void TestGzAccountableSet::createMonth_data()
{
    QTest::addColumn<QString>("deptCode");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("withoutAccount");
    QTest::addColumn<int>("staffRows");
    QTest::addColumn<int>("workerRows");
    // All departments: three people with an account are added. FZhao has no account, so two staff
    // rows and one worker row result.
    QTest::newRow("every department")
        << QString() << QStringList{"张三", "李四", "王五"} << QStringList{"赵六"} << 2 << 1;
    // Code "01" is Finance. FLi's Cashiers department counts under it, so both staff employees are
    // added, while FZhao (Finance, no account) is reported and no workers row appears.
    QTest::newRow("finance with its cashiers")
        << QStringLiteral("01") << QStringList{"张三", "李四"} << QStringList{"赵六"} << 2 << 0;
    // Sales holds only FWang, and nobody lacks an account there.
    QTest::newRow("sales") << QStringLiteral("02") << QStringList{"王五"} << QStringList{} << 0 << 1;
}

void TestGzAccountableSet::createMonth()
{
    QFETCH(QString, deptCode);
    QFETCH(QStringList, added);
    QFETCH(QStringList, withoutAccount);
    QFETCH(int, staffRows);
    QFETCH(int, workerRows);
    // Each progress callback is recorded so the final (count, position) pair can be checked
    // against everyone considered.
    QList<QPair<int, int>> progress;
    TgzMonthCreation creation;
    const RGzMonth sheet = NewSheet(2024, 5, deptCode, &creation, [&](int count, int position) {
        progress.append({count, position});
    });
    QVERIFY(sheet.Id > 0);
    // Billman is expected to be the logged-in operator that PrepareSession sets up.
    QCOMPARE(sheet.Billman, QStringLiteral("sa"));
    QVERIFY(!sheet.Locked);
    QCOMPARE(SheetNames(sheet.Id), added);
    QCOMPARE(creation.Added, added.size());
    QCOMPARE(creation.WithoutAccount, withoutAccount);
    QVERIFY(creation.AlreadyPaid.isEmpty());
    QCOMPARE(WageRows(FStaff, sheet.Id), staffRows);
    QCOMPARE(WageRows(FWorkers, sheet.Id), workerRows);
    // Progress counts people without an account too. With every department that is 3 added plus 1
    // without an account, so the last report is (4, 4). For Sales it is (1, 1).
    const int persons = int(added.size() + withoutAccount.size());
    QCOMPARE(progress.last(), qMakePair(persons, persons));
    // The employee data of that day is frozen on the sheet.
    if (added.contains(QStringLiteral("张三"))) {
        // EmpDuty and EmpDeptId are gz_monthemp columns, read through the staff wage table join
        // because FZhang's row lives there.
        QCOMPARE(Stored(FStaff, QStringLiteral("me.EmpDuty"), sheet.Id, FZhang).toString(),
                 QStringLiteral("O'Neil经理"));
        QCOMPARE(Stored(FStaff, QStringLiteral("me.EmpDeptId"), sheet.Id, FZhang).toInt(), int(Finance));
    }
}

void TestGzAccountableSet::createMonthSkipsPersonsAlreadyPaid()
{
    const RGzMonth sales = NewSheet(2024, 5, QStringLiteral("02"));
    TgzMonthCreation creation;
    // FWang is already on the May Sales sheet, so an all-department May sheet lists him in
    // AlreadyPaid and gives him no workers row.
    const RGzMonth all = NewSheet(2024, 5, {}, &creation);
    QCOMPARE(creation.AlreadyPaid, QStringList{QStringLiteral("王五")});
    QCOMPARE(SheetNames(all.Id), (QStringList{"张三", "李四"}));
    QCOMPARE(SheetNames(sales.Id), QStringList{QStringLiteral("王五")});
    QCOMPARE(WageRows(FWorkers, all.Id), 0);
    // Another month pays him again.
    const RGzMonth june = NewSheet(2024, 6, {}, &creation);
    QVERIFY(creation.AlreadyPaid.isEmpty());
    QCOMPARE(SheetNames(june.Id), (QStringList{"张三", "李四", "王五"}));
}

void TestGzAccountableSet::lockAndCheckAreGuarded()
{
    RGzMonth sheet = NewSheet(2024, 5);
    QString reason;
    // Checking requires a locked sheet; the reason is captured but not compared here.
    QVERIFY2(!TgzMonthSet::ToggleCheck(sheet, &reason), "an unlocked sheet is not checked");

    LogIn(QStringLiteral("clerk"));
    // Only the sheet's Billman may lock it. The refusal text embeds that operator's login, and the
    // database stays unlocked.
    QVERIFY(!TgzMonthSet::SetLocked(sheet, true, &reason));
    QCOMPARE(reason, QStringLiteral("\r\n您不是制表人sa, 不能锁定该工资表\t"));
    QVERIFY(!TgzMonthSet::IsLocked(sheet.Id));

    LogIn(QStringLiteral("sa"));
    // Taken before locking, so its state no longer matches the database once the lock succeeds.
    const RGzMonth stale = sheet;
    QVERIFY(TgzMonthSet::SetLocked(sheet, true));
    QVERIFY(sheet.Locked);
    QVERIFY(TgzMonthSet::IsLocked(sheet.Id));
    RGzMonth again = stale;
    // Locking from the stale copy is refused even though the sa operator is allowed to lock. The
    // call appears to compare the caller's state with what is stored.
    QVERIFY2(!TgzMonthSet::SetLocked(again, true, &reason), "locked twice from an old state");
    QVERIFY(!reason.isEmpty());
    // All three staff-and-workers names must survive the refused delete.
    QVERIFY2(!TgzMonthSet::DeleteMonth(sheet.Id, true, &reason), "a locked sheet is kept");
    QCOMPARE(SheetNames(sheet.Id).size(), 3);

    LogIn(QStringLiteral("boss"));
    RGzMonth before = sheet;
    // Any operator may check a locked sheet here; Checkman records who did it.
    QVERIFY(TgzMonthSet::ToggleCheck(sheet));
    QCOMPARE(sheet.Checkman, QStringLiteral("boss"));
    QVERIFY(sheet.IsChecked());
    // before still holds the unchecked state, so a second check from it is refused.
    QVERIFY2(!TgzMonthSet::ToggleCheck(before), "checked twice from an old state");

    LogIn(QStringLiteral("clerk"));
    // Only the operator who checked may uncheck.
    QVERIFY(!TgzMonthSet::ToggleCheck(sheet, &reason));
    QCOMPARE(reason, QStringLiteral("您不是表格审核人,不能取消审核该表格"));

    LogIn(QStringLiteral("boss"));
    QVERIFY(TgzMonthSet::ToggleCheck(sheet));
    RGzMonth loaded;
    // Unchecking clears Checkman in the database but leaves the sheet locked.
    QVERIFY(TgzMonthSet::LoadById(sheet.Id, loaded));
    QVERIFY(loaded.Checkman.isEmpty());
    QVERIFY(!loaded.IsChecked());
    QVERIFY(loaded.Locked);

    LogIn(QStringLiteral("sa"));
    // Deleting requires unlocking first. The delete removes the sheet's gz_monthemp rows and every
    // wage-table row, and LoadById then fails.
    QVERIFY(TgzMonthSet::SetLocked(sheet, false));
    QVERIFY(TgzMonthSet::DeleteMonth(sheet.Id));
    QVERIFY(SheetNames(sheet.Id).isEmpty());
    QCOMPARE(Count(FStaff.Acountable), 0);
    QCOMPARE(Count(FWorkers.Acountable), 0);
    QVERIFY(!TgzMonthSet::LoadById(sheet.Id, loaded));
}

void TestGzAccountableSet::navigationWithinScope()
{
    const RGzMonth finance = NewSheet(2024, 6, QStringLiteral("01"));
    const RGzMonth sales = NewSheet(2024, 6, QStringLiteral("02"));
    // Created last, so older has the largest Id. The Latest/Previous/Next expectations below
    // follow that creation order, not the month: Previous(older) is sales and finance has no
    // predecessor.
    const RGzMonth older = NewSheet(2024, 4);
    RGzMonth found;
    QVERIFY(TgzMonthSet::Latest(found));
    QCOMPARE(found.Id, older.Id);
    QVERIFY(TgzMonthSet::Previous(older.Id, found));
    QCOMPARE(found.Id, sales.Id);
    QCOMPARE(found.DeptName, QStringLiteral("销售部"));
    QVERIFY(!TgzMonthSet::Previous(finance.Id, found));
    QVERIFY(!TgzMonthSet::Next(older.Id, found));
    TgzMonthSet list;
    QCOMPARE(list.OpenList(), 3);
    QCOMPARE(list.AsData().Id, sales.Id); // newest month first, then the larger Id
    QVERIFY(TgzMonthSet::MonthExists(2024, 4));
    QVERIFY(!TgzMonthSet::MonthExists(2024, 5));

    // An operator limited to Finance sees only its sheets.
    Exec(QStringLiteral("insert into gz_operatordepts(Id, LoginId, DeptId) values (1, 'clerk', 1)"));
    LogIn(QStringLiteral("clerk"));
    // Under the restriction only the Finance sheet is visible, so it is both the latest and the
    // last.
    QVERIFY(TgzMonthSet::Latest(found));
    QCOMPARE(found.Id, finance.Id);
    QVERIFY(!TgzMonthSet::Next(finance.Id, found));
    QCOMPARE(list.OpenList(), 1);
    // OpenList with a sheet Id outside the operator's departments returns no rows.
    QCOMPARE(list.OpenList(sales.Id), 0);
    LogIn(QStringLiteral("sa"));

    RGzMonth january;
    january.YearX = 2024;
    january.MonthX = 1;
    // January's previous month wraps to December of the year before: (2024, 1) becomes (2023, 12).
    const RGzMonth december = TgzMonthSet::PreviousMonth(january);
    QCOMPARE(qMakePair(december.YearX, december.MonthX), qMakePair(2023, 12));
}

void TestGzAccountableSet::copyValuesIntoTheTargetSheetOnly()
{
    const RgzAccountfield base = NewFormulaItem(FStaff, QStringLiteral("基本工资"));
    const RgzAccountfield bonus =
        NewFormulaItem(FStaff, QStringLiteral("奖金"), QStringLiteral("基本工资*10%"));
    const RgzAccountfield piece = NewFormulaItem(FWorkers, QStringLiteral("工时"));
    const RGzMonth april = NewSheet(2024, 4);
    {
        TgzAccountableSet staff(FStaff);
        staff.OpenSheet(april);
        Enter(staff, QStringLiteral("张三"), 0, 3000);
        Enter(staff, QStringLiteral("李四"), 0, 2000);
        QVERIFY(staff.SaveAll());
        TgzAccountableSet workers(FWorkers);
        workers.OpenSheet(april);
        Enter(workers, QStringLiteral("王五"), 0, 176);
        QVERIFY(workers.SaveAll());
    }
    const RGzMonth finance = NewSheet(2024, 5, QStringLiteral("01"));
    const RGzMonth sales = NewSheet(2024, 5, QStringLiteral("02"));
    // Copying into the Finance sheet fills its two staff rows. FWang is not on that sheet, so the
    // Sales sheet stays empty until it is the target.
    QCOMPARE(TgzMonthSet::CopyValues(april, finance), 2);
    QCOMPARE(StoredText(FStaff, base.FieldName(), finance.Id, FZhang), QStringLiteral("3000"));
    QCOMPARE(StoredText(FStaff, bonus.FieldName(), finance.Id, FLi), QStringLiteral("200"));
    // The copy into finance left FWang's value on the Sales sheet untouched.
    QCOMPARE(StoredText(FWorkers, piece.FieldName(), sales.Id, FWang), QString());
    // The source keeps its values.
    QCOMPARE(StoredText(FStaff, base.FieldName(), april.Id, FZhang), QStringLiteral("3000"));

    QCOMPARE(TgzMonthSet::CopyValues(april, sales), 1);
    QCOMPARE(StoredText(FWorkers, piece.FieldName(), sales.Id, FWang), QStringLiteral("176"));
}

void TestGzAccountableSet::addEmployeesInOneGo()
{
    const RGzMonth finance = NewSheet(2024, 5, QStringLiteral("01"));
    NewSheet(2024, 5, QStringLiteral("02"));
    TgzAccountableSet set(FStaff);
    // OpenSheet returns the number of rows loaded, here FZhang and FLi on the Finance sheet.
    QCOMPARE(set.OpenSheet(finance), 2);
    REmployee wang;
    wang.Id = FWang;
    wang.Name = QStringLiteral("王五");
    REmployee zhao;
    zhao.Id = FZhao;
    zhao.Name = QStringLiteral("赵六");
    zhao.DutyName = QStringLiteral("出纳");

    // Paid on the other sheet, and named twice in the list: each refused, the rest added once.
    QStringList refusals;
    // FWang is refused because he is on the May Sales sheet. The second FZhao is refused because
    // the first was just added, so only one of the three is added and each refusal produces one
    // message.
    QCOMPARE(set.AddEmployees(finance, {wang, zhao, zhao}, &refusals), 1);
    QCOMPARE(refusals, (QStringList{QStringLiteral("王五在2024年5月份的工资记录已存在,不允许重复添加"),
                                    QStringLiteral("赵六在2024年5月份的工资记录已存在,不允许重复添加")}));
    QCOMPARE(SheetNames(finance.Id), (QStringList{"张三", "李四", "赵六"}));
    // The new row appears in the open set as well as in the database, carrying the DutyName passed
    // in.
    QCOMPARE(set.DataSet().RecordCount(), 3);
    QVERIFY(set.DataSet().Locate(QStringLiteral("EmpName"), QStringLiteral("赵六")));
    QCOMPARE(set.EmpDutyFld->AsString(), QStringLiteral("出纳"));
    // Exactly one wage-table row is linked to the new gz_monthemp row.
    QCOMPARE(Scalar(QStringLiteral("select count(*) from %1 where MonthempId=:Id").arg(FStaff.Acountable),
                    {DBParam(QStringLiteral("Id"), set.MonthempIdFld->AsInteger())})
                 .toInt(),
             1);

    // A locked sheet takes nobody.
    set.RemoveRow(set.IdFld->AsInteger());
    // Locked directly in the database, so the open set still believes the sheet is unlocked.
    // AddEmployees must detect the change itself.
    Exec(QStringLiteral("update gz_month set Locked=1 where Id=:Id"),
         {DBParam(QStringLiteral("Id"), finance.Id)});
    QString reason;
    refusals.clear();
    // -1 means the whole call was refused rather than individual people. The reason goes to reason
    // and refusals stays empty.
    QCOMPARE(set.AddEmployees(finance, {zhao}, &refusals, &reason), -1);
    QVERIFY(reason.contains(QStringLiteral("其他用户")));
    QVERIFY(refusals.isEmpty());
    QCOMPARE(SheetNames(finance.Id), (QStringList{"张三", "李四"}));
    QCOMPARE(set.DataSet().RecordCount(), 2);
}

void TestGzAccountableSet::addEmployeeOncePerMonth()
{
    const RGzMonth finance = NewSheet(2024, 5, QStringLiteral("01"));
    NewSheet(2024, 5, QStringLiteral("02"));
    TgzAccountableSet set(FStaff);
    QCOMPARE(set.OpenSheet(finance), 2);

    REmployee wang;
    wang.Id = FWang;
    wang.Name = QStringLiteral("王五");
    QString reason;
    // Refused because FWang already has a May record on the Sales sheet. The set's row count is
    // unchanged.
    QVERIFY(!set.AddEmployee(finance, wang, &reason));
    QCOMPARE(reason, QStringLiteral("王五在2024年5月份的工资记录已存在,不允许重复添加"));
    QCOMPARE(set.DataSet().RecordCount(), 2);

    REmployee zhao;
    zhao.Id = FZhao;
    zhao.Name = QStringLiteral("赵六");
    zhao.DutyDeptId = int(Finance);
    zhao.DutyName = QStringLiteral("出纳");
    QVERIFY(set.AddEmployee(finance, zhao));
    QCOMPARE(set.DataSet().RecordCount(), 3);
    QCOMPARE(SheetNames(finance.Id), (QStringList{"张三", "李四", "赵六"}));
    QVERIFY(set.DataSet().Locate(QStringLiteral("EmpName"), QStringLiteral("赵六")));
    const int rowId = set.IdFld->AsInteger();
    QCOMPARE(set.EmpDutyFld->AsString(), QStringLiteral("出纳"));
    // Adding the same employee to the same month a second time is refused.
    QVERIFY(!set.AddEmployee(finance, zhao));

    QVERIFY(set.RemoveRow(rowId));
    QCOMPARE(set.DataSet().RecordCount(), 2);
    QCOMPARE(SheetNames(finance.Id), (QStringList{"张三", "李四"}));
    // A second removal of the same row Id fails because the row is already gone.
    QVERIFY2(!set.RemoveRow(rowId), "the row is gone already");
    // A locked sheet keeps its rows.
    Exec(QStringLiteral("update gz_month set Locked=1 where Id=:Id"),
         {DBParam(QStringLiteral("Id"), finance.Id)});
    // Locate makes FZhang's row current so that its IdFld can be passed to RemoveRow.
    QVERIFY(set.DataSet().Locate(QStringLiteral("EmpName"), QStringLiteral("张三")));
    QString refusal;
    // Removal from a locked sheet is refused with a reason, and both the set and the database keep
    // their rows.
    QVERIFY(!set.RemoveRow(set.IdFld->AsInteger(), &refusal));
    QVERIFY(refusal.contains(QStringLiteral("锁定")));
    QCOMPARE(set.DataSet().RecordCount(), 2);
    QCOMPARE(SheetNames(finance.Id), (QStringList{"张三", "李四"}));
}

void TestGzAccountableSet::formulasOnSheetRows_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QStringList>("shown"); // B, C, D, E
    // With A = 10: B = 10*2 = 20, C = 20+10 = 30, D = 10-10 = 0, E = 10*5% = 0.5.
    QTest::newRow("positive") << QVariant(10) << QStringList{"20", "30", "0", "0.5"};
    // With A = -5: B = -10, C = -15, D = 10-(-5) = 15, E = -0.25.
    QTest::newRow("negative earlier value") << QVariant(-5) << QStringList{"-10", "-15", "15", "-0.25"};
    // An empty A counts as 0 in every formula, so D = 10-0 = 10 and the others are 0.
    QTest::newRow("empty reads as 0") << QVariant() << QStringList{"0", "0", "10", "0"};
}

void TestGzAccountableSet::formulasOnSheetRows()
{
    QFETCH(QVariant, a);
    QFETCH(QStringList, shown);
    NewFormulaItem(FStaff, QStringLiteral("A"));
    NewFormulaItem(FStaff, QStringLiteral("B"), QStringLiteral("A*2"));
    NewFormulaItem(FStaff, QStringLiteral("C"), QStringLiteral("B+A"));
    NewFormulaItem(FStaff, QStringLiteral("D"), QStringLiteral("10-A"));
    NewFormulaItem(FStaff, QStringLiteral("E"), QStringLiteral("A*5%"));
    const RGzMonth sheet = NewSheet(2024, 5);
    TgzAccountableSet set(FStaff);
    QCOMPARE(set.OpenSheet(sheet), 2);
    // Only FZhang's A is entered; the loop checks that row's items 1 through 4 against the
    // expected B to E.
    Enter(set, QStringLiteral("张三"), 0, a);
    for (int item = 1; item <= 4; ++item)
        QCOMPARE(Shown(set, QStringLiteral("张三"), item), shown[item - 1]);
    QVERIFY(!set.HasFailures());
    // Formula items are read-only in the grid, while an item with no formula accepts input.
    QVERIFY(set.IsReadOnlyField(*set.ShownField(1)));
    QVERIFY(!set.IsReadOnlyField(*set.ShownField(0)));

    // The values come back computed from the stored entries.
    QVERIFY(set.SaveAll());
    // A fresh set recomputes the formulas from the stored A, so it must show the same values.
    TgzAccountableSet reopened(FStaff);
    reopened.OpenSheet(sheet);
    for (int item = 1; item <= 4; ++item)
        QCOMPARE(Shown(reopened, QStringLiteral("张三"), item), shown[item - 1]);
}

void TestGzAccountableSet::wordsOfTheRow()
{
    // Seniority comes from FZhang's 2005-03-01 join date; the test expects 8 years on a May 2012
    // sheet, shown as 8*10 = 80.
    NewFormulaItem(FStaff, QStringLiteral("工龄工资"), QStringLiteral("[AgeOfWork]*10"));
    // Sheet fields are usable in formulas: 2012*100 + 5 = 201205.
    NewFormulaItem(FStaff, QStringLiteral("月份"), QStringLiteral("[YearX]*100+[MonthX]"));
    // A text-typed item concatenates string words of the row, here duty and employ type joined by
    // '/'.
    NewFormulaItem(FStaff, QStringLiteral("岗位"), QStringLiteral("[Duty]+'/'+[EmployType]"), false,
                   TgzAccountfieldsSet::TextType);
    const RGzMonth sheet = NewSheet(2012, 5);
    TgzAccountableSet set(FStaff);
    set.OpenSheet(sheet);
    QVERIFY(set.DataSet().Locate(QStringLiteral("EmpName"), QStringLiteral("张三")));
    QCOMPARE(set.AgeOfWorkFld->AsInteger(), 8);
    QCOMPARE(Shown(set, QStringLiteral("张三"), 0), QStringLiteral("80"));
    QCOMPARE(Shown(set, QStringLiteral("张三"), 1), QStringLiteral("201205"));
    QCOMPARE(Shown(set, QStringLiteral("张三"), 2), QStringLiteral("O'Neil经理/正式"));
    // Without a join date the seniority stays empty and counts as 0.
    QVERIFY(set.DataSet().Locate(QStringLiteral("EmpName"), QStringLiteral("李四")));
    // FLi has no join date, so AgeOfWork is null and the formula treats it as 0.
    QVERIFY(set.AgeOfWorkFld->IsNull());
    QCOMPARE(Shown(set, QStringLiteral("李四"), 0), QStringLiteral("0"));
}

void TestGzAccountableSet::failingCellKeepsTheRowUsable()
{
    NewFormulaItem(FStaff, QStringLiteral("A"));
    const RgzAccountfield ratio = NewFormulaItem(FStaff, QStringLiteral("比率"), QStringLiteral("100/A"));
    NewFormulaItem(FStaff, QStringLiteral("S"), QStringLiteral("A+1"));
    const RGzMonth sheet = NewSheet(2024, 5);
    TgzAccountableSet set(FStaff);
    set.OpenSheet(sheet);
    // FZhang's A = 0 makes 100/A fail. FLi's A = 4 gives 100/4 = 25.
    Enter(set, QStringLiteral("张三"), 0, 0);
    Enter(set, QStringLiteral("李四"), 0, 4);

    QCOMPARE(Shown(set, QStringLiteral("张三"), 1), QString());
    // The failure stays in its own cell: S = 0 + 1 = 1 is still computed on the same row.
    QCOMPARE(Shown(set, QStringLiteral("张三"), 2), QStringLiteral("1"));
    QCOMPARE(Shown(set, QStringLiteral("李四"), 1), QStringLiteral("25"));
    QVERIFY(set.DataSet().Locate(QStringLiteral("EmpName"), QStringLiteral("张三")));
    // Failures are addressed by zero-based row index, hence RecNo() - 1. With two rows, 1 -
    // failing is the other row.
    const int failing = set.DataSet().RecNo() - 1;
    QVERIFY(!set.FailureAt(failing, *set.ShownField(1)).isEmpty());
    QVERIFY(set.FailureAt(failing, *set.ShownField(2)).isEmpty());
    QVERIFY(set.FailureAt(1 - failing, *set.ShownField(1)).isEmpty());
    // One entry per failing item, counting the rows it failed on; FailureMessage renders the same
    // count as text.
    const QList<TgzItemFailure> summary = set.FailureSummary();
    QCOMPARE(summary.size(), 1);
    QCOMPARE(summary.first().Item, QStringLiteral("比率"));
    QCOMPARE(summary.first().Rows, 1);
    QVERIFY(set.FailureMessage().contains(QStringLiteral("比率: 1 行")));
    QVERIFY(set.Explain(failing, *set.ShownField(1)).contains(QStringLiteral("无法计算")));

    // The failing cell is stored empty; the rest of the sheet is saved.
    QVERIFY(set.SaveAll());
    QCOMPARE(StoredText(FStaff, ratio.FieldName(), sheet.Id, FZhang), QString());
    QCOMPARE(StoredText(FStaff, ratio.FieldName(), sheet.Id, FLi), QStringLiteral("25"));

    // Re-entering A = 5 recalculates the row, clears the failure, and the explanation shows the
    // inputs and the result 100/5 = 20.
    Enter(set, QStringLiteral("张三"), 0, 5);
    QVERIFY(!set.HasFailures());
    QCOMPARE(Shown(set, QStringLiteral("张三"), 1), QStringLiteral("20"));
    QCOMPARE(set.FailureMessage(), QString());
    QVERIFY(set.DataSet().Locate(QStringLiteral("EmpName"), QStringLiteral("张三")));
    const QString why = set.Explain(set.DataSet().RecNo() - 1, *set.ShownField(1));
    QVERIFY2(why.contains(QStringLiteral("A 5.00")) && why.endsWith(QStringLiteral("= 20.00")),
             qPrintable(why));
}

void TestGzAccountableSet::formulaNamingALaterItemFailsOnEveryRow()
{
    NewFormulaItem(FStaff, QStringLiteral("A"));
    // B names C, which is defined after it, so B cannot be evaluated on any row, even FLi's with
    // no input. C = 2*3 = 6 still computes.
    NewFormulaItem(FStaff, QStringLiteral("B"), QStringLiteral("C+1"));
    NewFormulaItem(FStaff, QStringLiteral("C"), QStringLiteral("A*3"));
    const RGzMonth sheet = NewSheet(2024, 5);
    TgzAccountableSet set(FStaff);
    set.OpenSheet(sheet);
    Enter(set, QStringLiteral("张三"), 0, 2);
    QCOMPARE(Shown(set, QStringLiteral("张三"), 1), QString());
    QCOMPARE(Shown(set, QStringLiteral("张三"), 2), QStringLiteral("6"));
    const QList<TgzItemFailure> summary = set.FailureSummary();
    QCOMPARE(summary.size(), 1);
    QCOMPARE(summary.first().Item, QStringLiteral("B"));
    // Both sheet rows fail on B, whether or not A was entered.
    QCOMPARE(summary.first().Rows, 2);
    QVERIFY(!summary.first().Reason.isEmpty());
}

void TestGzAccountableSet::saveAllWritesItemsTotalAndPayment()
{
    const RgzAccountfield base = NewFormulaItem(FStaff, QStringLiteral("基本工资"));
    const RgzAccountfield gross =
        NewFormulaItem(FStaff, QStringLiteral("应发"), QStringLiteral("基本工资*2"), true);
    const RgzAccountfield note =
        NewFormulaItem(FStaff, QStringLiteral("备注"), {}, false, TgzAccountfieldsSet::TextType);
    RGzMonth sheet = NewSheet(2024, 5);
    // BillTime is set from another connection before the set is opened, so the save must replace
    // it with a later time.
    ExecuteElsewhere(FDb->Info(), QStringLiteral("update gz_month set BillTime=:BillTime where Id=:Id"),
                     {DBParam(QStringLiteral("BillTime"), QDateTime(QDate(2000, 1, 1), QTime(8, 0))),
                      DBParam(QStringLiteral("Id"), sheet.Id)});
    TgzAccountableSet set(FStaff);
    set.OpenSheet(sheet);
    Enter(set, QStringLiteral("张三"), 0, 1500.5);
    Enter(set, QStringLiteral("张三"), 2, QStringLiteral("含补发"));
    // MonthPayment is a gz_monthemp column, entered through the field-pointer overload.
    Enter(set, QStringLiteral("张三"), set.MonthPaymentFld, 2800);
    QList<QPair<int, int>> progress;
    set.OnProgress = [&](int count, int position) { progress.append({count, position}); };
    QVERIFY(set.SaveAll());
    // Progress runs over both staff rows, including FLi's untouched one.
    QCOMPARE(progress.last(), qMakePair(2, 2));

    QCOMPARE(StoredText(FStaff, base.FieldName(), sheet.Id, FZhang), QStringLiteral("1500.5"));
    QCOMPARE(StoredText(FStaff, gross.FieldName(), sheet.Id, FZhang), QStringLiteral("3001"));
    QCOMPARE(Stored(FStaff, note.FieldName(), sheet.Id, FZhang).toString(), QStringLiteral("含补发"));
    QCOMPARE(StoredText(FStaff, QStringLiteral("me.MonthTotal"), sheet.Id, FZhang), QStringLiteral("3001"));
    QCOMPARE(StoredText(FStaff, QStringLiteral("me.MonthPayment"), sheet.Id, FZhang), QStringLiteral("2800"));
    // FLi's base stays empty, but the formula item stores 0 because an empty base reads as 0. The
    // unentered payment stays null.
    QCOMPARE(StoredText(FStaff, base.FieldName(), sheet.Id, FLi), QString());
    QCOMPARE(StoredText(FStaff, gross.FieldName(), sheet.Id, FLi), QStringLiteral("0"));
    QCOMPARE(StoredText(FStaff, QStringLiteral("me.MonthPayment"), sheet.Id, FLi), QString());
    // Saving renews the bill time.
    RGzMonth loaded;
    QVERIFY(TgzMonthSet::LoadById(sheet.Id, loaded));
    QVERIFY(loaded.BillTime.toDateTime().date().year() > 2000);
    // The in-memory sheet header is refreshed with the new bill time, matching the database.
    QCOMPARE(set.Month().BillTime.toDateTime(), loaded.BillTime.toDateTime());
}

void TestGzAccountableSet::storedValuesShowWhatWasSaved()
{
    NewFormulaItem(FStaff, QStringLiteral("A"));
    const RgzAccountfield doubled = NewFormulaItem(FStaff, QStringLiteral("B"), QStringLiteral("A*2"));
    const RGzMonth sheet = NewSheet(2024, 5);
    {
        TgzAccountableSet set(FStaff);
        set.OpenSheet(sheet);
        Enter(set, QStringLiteral("张三"), 0, 100);
        QVERIFY(set.SaveAll());
    }
    // Changing the formula after the save lets the test tell a stored value (200) from a
    // recomputed one (100*3 = 300).
    Exec(QStringLiteral("update gz_accountfields set FieldFormula='A*3' where Id=:Id"),
         {DBParam(QStringLiteral("Id"), doubled.Id)});
    TgzAccountableSet locked(FStaff);
    // The third argument makes the set show the values as saved instead of recomputing them, and
    // Explain says the value is the saved one.
    locked.OpenSheet(sheet, {}, true);
    QCOMPARE(Shown(locked, QStringLiteral("张三"), 1), QStringLiteral("200"));
    QCOMPARE(locked.Explain(locked.DataSet().RecNo() - 1, *locked.ShownField(1)),
             QStringLiteral("保存时的值 200"));
    TgzAccountableSet unlocked(FStaff);
    unlocked.OpenSheet(sheet);
    QCOMPARE(Shown(unlocked, QStringLiteral("张三"), 1), QStringLiteral("300"));
}

void TestGzAccountableSet::saveAllRefusesTooLongText()
{
    const RgzAccountfield base = NewFormulaItem(FStaff, QStringLiteral("基本工资"));
    NewFormulaItem(FStaff, QStringLiteral("备注"), {}, false, TgzAccountfieldsSet::TextType);
    const RGzMonth sheet = NewSheet(2024, 5);
    TgzAccountableSet set(FStaff);
    set.OpenSheet(sheet);
    Enter(set, QStringLiteral("张三"), 0, 3000);
    // Item index 1 is the text item. 51 characters are refused and 50 are accepted, so the limit
    // sits between them.
    Enter(set, QStringLiteral("李四"), 1, QString(51, u'长'));
    QString reason;
    QVERIFY(!set.SaveAll(&reason));
    QVERIFY2(reason.contains(QStringLiteral("李四的“备注”内容太长")), qPrintable(reason));
    // The refusal stops the whole save: FZhang's valid entry is not written either.
    QCOMPARE(StoredText(FStaff, base.FieldName(), sheet.Id, FZhang), QString());
    Enter(set, QStringLiteral("李四"), 1, QString(50, u'长'));
    QVERIFY(set.SaveAll());
    QCOMPARE(StoredText(FStaff, base.FieldName(), sheet.Id, FZhang), QStringLiteral("3000"));
}

void TestGzAccountableSet::refusedWhenSheetChangedElsewhere_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("pieceWork");
    // Each change is made by another connection after the sheet was opened, so the open set's copy
    // is stale.
    const QString locked = QStringLiteral("update gz_month set Locked=1 where Id=:Id");
    const QString checked =
        QStringLiteral("update gz_month set Checkman='boss', CheckTime=BillTime where Id=:Id");
    const QString deleted = QStringLiteral("delete from gz_month where Id=:Id");
    QTest::newRow("save, locked") << locked << false;
    QTest::newRow("save, checked") << checked << false;
    QTest::newRow("save, deleted") << deleted << false;
    QTest::newRow("piece work, locked") << locked << true;
}

void TestGzAccountableSet::refusedWhenSheetChangedElsewhere()
{
    QFETCH(QString, change);
    QFETCH(bool, pieceWork);
    const RgzAccountfield base = NewFormulaItem(FStaff, QStringLiteral("基本工资"));
    const RGzMonth sheet = NewSheet(2024, 5);
    // Piece work for FZhang in May gives ImportPieceWork something to write in the locked-sheet
    // case.
    PieceWork(FZhang, QDateTime(QDate(2024, 5, 3), QTime(0, 0)), 10, 2);
    TgzAccountableSet set(FStaff);
    set.OpenSheet(sheet);
    Enter(set, QStringLiteral("张三"), 0, 3000);
    // The other workstation uses a connection of its own, as a second program would.
    ExecuteElsewhere(FDb->Info(), change, {DBParam(QStringLiteral("Id"), sheet.Id)});
    // Read after the other connection's change, so comparing it below shows the refused call did
    // not touch BillTime.
    const QVariant billTime = Scalar(QStringLiteral("select BillTime from gz_month where Id=:Id"),
                                     {DBParam(QStringLiteral("Id"), sheet.Id)});
    QString reason;
    if (pieceWork)
        QCOMPARE(set.ImportPieceWork(&reason), -1);
    else
        QVERIFY(!set.SaveAll(&reason));
    // Both kinds of refusal report that another user changed the sheet, and neither the item nor
    // Jijian is written.
    QVERIFY(reason.contains(QStringLiteral("其他用户")));
    QCOMPARE(StoredText(FStaff, base.FieldName(), sheet.Id, FZhang), QString());
    QCOMPARE(StoredText(FStaff, QStringLiteral("me.Jijian"), sheet.Id, FZhang), QString());
    QCOMPARE(Scalar(QStringLiteral("select BillTime from gz_month where Id=:Id"),
                    {DBParam(QStringLiteral("Id"), sheet.Id)}),
             billTime);
    // The entry stays in the rows, for a save after the sheet is opened again.
    QCOMPARE(Shown(set, QStringLiteral("张三"), 0), QStringLiteral("3000"));
}

void TestGzAccountableSet::importPieceWorkTwice()
{
    NewFormulaItem(FStaff, QStringLiteral("计件"), QStringLiteral("[Jijian]*2"));
    const RGzMonth sheet = NewSheet(2024, 5);
    PieceWork(FZhang, QDateTime(QDate(2024, 5, 1), QTime(0, 0)), 10, 1.5);
    PieceWork(FZhang, QDateTime(QDate(2024, 5, 31), QTime(23, 0)), 2, 10);
    // The June 1 and April 30 entries fall outside May and must not count.
    PieceWork(FZhang, QDateTime(QDate(2024, 6, 1), QTime(0, 0)), 100, 1);
    PieceWork(FZhang, QDateTime(QDate(2024, 4, 30), QTime(23, 59)), 100, 1);
    // FWang's work belongs to the workers account, which this staff set does not import.
    PieceWork(FWang, QDateTime(QDate(2024, 5, 10), QTime(0, 0)), 1, 50);
    // A value left by an earlier import of work since deleted.
    Exec(QStringLiteral("update gz_monthemp set Jijian=99 where EmpId=:EmpId"),
         {DBParam(QStringLiteral("EmpId"), FLi)});
    TgzAccountableSet set(FStaff);
    set.OpenSheet(sheet);
    QList<QPair<int, int>> progress;
    set.OnProgress = [&](int count, int position) { progress.append({count, position}); };
    // Importing twice must give the same result, so the second round replaces rather than adds.
    for (int round = 1; round <= 2; ++round) {
        // Returns the number of rows that received piece work. Only FZhang has May work on this
        // account, giving 1.
        QCOMPARE(set.ImportPieceWork(), 1);
        QCOMPARE(progress.last(), qMakePair(2, 2));
        QVERIFY(set.DataSet().Locate(QStringLiteral("EmpName"), QStringLiteral("张三")));
        // FZhang's May work: 10*1.5 + 2*10 = 15 + 20 = 35, and the item [Jijian]*2 shows 70.
        QCOMPARE(set.JijianFld->AsFloat(), 35.0);
        QCOMPARE(Shown(set, QStringLiteral("张三"), 0), QStringLiteral("70"));
        QVERIFY(set.DataSet().Locate(QStringLiteral("EmpName"), QStringLiteral("李四")));
        QVERIFY(set.JijianFld->IsNull());
        QCOMPARE(StoredText(FStaff, QStringLiteral("me.Jijian"), sheet.Id, FZhang), QStringLiteral("35"));
        QCOMPARE(StoredText(FStaff, QStringLiteral("me.Jijian"), sheet.Id, FLi), QString());
    }
    // Another account's rows are that account's import.
    QCOMPARE(StoredText(FWorkers, QStringLiteral("me.Jijian"), sheet.Id, FWang), QString());
}

void TestGzAccountableSet::importExcelTakesEditableFieldsOnly()
{
    const RgzAccountfield base = NewFormulaItem(FStaff, QStringLiteral("基本工资"));
    NewFormulaItem(FStaff, QStringLiteral("应发"), QStringLiteral("基本工资*2"));
    const RGzMonth sheet = NewSheet(2024, 5);
    TgzAccountableSet set(FStaff);
    set.OpenSheet(sheet);
    QVERIFY(set.DataSet().Locate(QStringLiteral("EmpName"), QStringLiteral("张三")));
    const int rowId = set.IdFld->AsInteger();
    const int monthempId = set.MonthempIdFld->AsInteger();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wages.xlsx"));
    // The Id and MonthempId columns must not overwrite the row keys, and the formula column 应发
    // must not take the workbook's 1. 孙八 has no row on the sheet.
    WriteWorkbook(path, {{"姓名", "Id", "MonthempId", "基本工资", "应发", "实发", "计件工资", "工资帐号"},
                         {"张三", 999, 998, 3200, 1, 6000, 55, "6222-01"},
                         {"孙八", 1, 1, 100, 1, 1, 1, "x"}});
    QList<QPair<int, int>> progress;
    set.OnProgress = [&](int count, int position) { progress.append({count, position}); };
    const TgzImportResult result = set.ImportExcel(path);
    QCOMPARE(progress.last(), qMakePair(2, 2));
    QCOMPARE(result.Problem, QString());
    QCOMPARE(result.Imported, 1);
    QCOMPARE(result.NotFound, QStringList{QStringLiteral("孙八")});
    QVERIFY(set.DataSet().Locate(QStringLiteral("EmpName"), QStringLiteral("张三")));
    QCOMPARE(set.IdFld->AsInteger(), rowId);
    QCOMPARE(set.MonthempIdFld->AsInteger(), monthempId);
    // The imported base 3200 drives the formula, giving 3200*2 = 6400 rather than the workbook's
    // 1.
    QCOMPARE(set.ShownField(0)->AsString(), QStringLiteral("3200"));
    QCOMPARE(set.ShownField(1)->AsString(), QStringLiteral("6400"));
    QCOMPARE(set.MonthPaymentFld->AsString(), QStringLiteral("6000"));
    // The 计件工资 column is not applied: Jijian stays null, while payment and bank account are taken.
    QVERIFY(set.JijianFld->IsNull());
    QCOMPARE(set.BankIdFld->AsString(), QStringLiteral("6222-01"));
    // Nothing is stored before the save.
    QCOMPARE(StoredText(FStaff, base.FieldName(), sheet.Id, FZhang), QString());
    QVERIFY(set.SaveAll());
    QCOMPARE(StoredText(FStaff, base.FieldName(), sheet.Id, FZhang), QStringLiteral("3200"));
    // A name missing from the sheet is reported, not added; the sheet keeps its three gz_monthemp
    // rows.
    QCOMPARE(Count(QStringLiteral("gz_monthemp")), 3);
}

void TestGzAccountableSet::importExcelRefusals_data()
{
    QTest::addColumn<QList<QVariantList>>("workbook");
    QTest::addColumn<QString>("problem");
    // Without a 姓名 header no row can be matched, and the problem text names the missing column.
    QTest::newRow("no name column") << QList<QVariantList>{{"名字", "基本工资"}, {"张三", 100}}
                                    << QStringLiteral("姓名");
    // FLi's valid row comes before FZhang's text in a number column. The checks below show the
    // whole import is refused, including that earlier row.
    QTest::newRow("text in a number column")
        << QList<QVariantList>{{"姓名", "基本工资"}, {"李四", 100}, {"张三", "三千"}}
        << QStringLiteral("不是数字");
}

void TestGzAccountableSet::importExcelRefusals()
{
    QFETCH(QList<QVariantList>, workbook);
    QFETCH(QString, problem);
    NewFormulaItem(FStaff, QStringLiteral("基本工资"));
    const RGzMonth sheet = NewSheet(2024, 5);
    TgzAccountableSet set(FStaff);
    set.OpenSheet(sheet);
    // A value entered before the import must survive the refused import unchanged.
    Enter(set, QStringLiteral("张三"), 0, 1000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wages.xlsx"));
    WriteWorkbook(path, workbook);
    const TgzImportResult result = set.ImportExcel(path);
    QVERIFY2(result.Problem.contains(problem), qPrintable(result.Problem));
    QCOMPARE(result.Imported, 0);
    QCOMPARE(Shown(set, QStringLiteral("张三"), 0), QStringLiteral("1000"));
    // FLi's 100 from the workbook was not applied, because the import is all or nothing.
    QCOMPARE(Shown(set, QStringLiteral("李四"), 0), QString());
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestGzAccountableSet)
#include "tst_gzAccountableSet.moc"
