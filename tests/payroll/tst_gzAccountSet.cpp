/*
 * Tests the payroll account set and its item set against a fresh schema database for each test.
 * Every test opens TgzAccountSet, creates accounts through the fixture's NewAccount, then opens a
 * TgzAccountfieldsSet for one account and adds items to it. Results are checked both in the sets'
 * cached rows and directly in the database through the Scalar, Column, Columns and Count helpers.
 * The tests cover key and column numbering across accounts, the single total flag, rollback of
 * failed saves, moving and removing items, and which item changes ChangeProblem refuses because
 * they would break a formula.
 */
#include "PayrollFixture.h"
#include "Schema.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

using namespace PayrollFixture;

namespace {

// Item labels in display order, that is sorted by FieldIndex, so a move shows up as a change in
// the list's order.
QStringList Labels(int accountId)
{
    return Column(QStringLiteral("select FieldLabel from gz_accountfields where AcountId=:AcountId order by "
                                 "FieldIndex"),
                  {DBParam(QStringLiteral("AcountId"), accountId)});
}

// The item marked as total, by key.
QStringList TotalItems(int accountId)
{
    // abs lets a true flag match whether the engine stores it as 1 or -1; the ids come back as
    // strings, so callers compare them with QString::number.
    return Column(
        QStringLiteral("select Id from gz_accountfields where AcountId=:AcountId and abs(IsTotal)=1"),
        {DBParam(QStringLiteral("AcountId"), accountId)});
}

// The items whose formulas cannot be compiled.
QStringList FailingFormulas(int accountId)
{
    // Walks every item row of the account through the set's own cursor; FormulaProblem reads the
    // current row via AsData and returns empty text when its formula compiles.
    TgzAccountfieldsSet items;
    items.OpenForAccount(accountId);
    QStringList failing;
    TDataSet& rows = items.DataSet();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!TgzAccountfieldsSet::FormulaProblem(items.AsData()).IsEmpty())
            failing << items.FieldLabelFld->AsString();
    }
    return failing;
}

} // namespace

using TItemChange = TgzAccountfieldsSet::TItemChange;
// Registering the enum lets QTest::addColumn<TItemChange> and QFETCH carry it in data rows.
Q_DECLARE_METATYPE(TItemChange)

class TestGzAccountSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        // Each test gets its own database, so the account, item and key counters start at 1; the
        // exact Id, FieldIndex and column-name checks depend on this.
        FDb = std::make_unique<TSchemaTestDatabase>();
        AddDepartments();
    }
    void cleanup()
    {
        // The database is dropped first, then the scripted prompter's captured texts and queued
        // answers are cleared for the next test.
        FDb.reset();
        FPrompter.Reset();
    }

    void keysAndColumnsCountOverAllAccounts();
    void numbersSumExactly();
    void totalFlagMoves();
    void failedItemSaveLeavesNothing_data();
    void failedItemSaveLeavesNothing();
    void failedAccountSaveLeavesNothing();
    void unknownRowsAreRefused();
    void moves_data();
    void moves();
    void removal_data();
    void removal();
    void changesThatBreakFormulas_data();
    void changesThatBreakFormulas();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

// Item keys come from one counter shared by all accounts, while FieldIndex restarts at 1 in each
// account, and the account table is named after the account's Id.
void TestGzAccountSet::keysAndColumnsCountOverAllAccounts()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    const RgzAccount first = NewAccount(accounts, QStringLiteral("管理人员"));
    QCOMPARE(first.Id, 1);
    QCOMPARE(first.Acountable, QStringLiteral("gz_accoutable1"));
    // A new account's table starts with only its key and the link to the month's employee row;
    // column names are compared in lower case.
    QCOMPARE(Columns(QStringLiteral("gz_accoutable1")), (QStringList{"id", "monthempid"}));
    QCOMPARE(Scalar(QStringLiteral("select Acountable from gz_account where Id=1")).toString(),
             QStringLiteral("gz_accoutable1"));

    TgzAccountfieldsSet items;
    items.OpenForAccount(first.Id);
    const RgzAccountfield basic = NewItem(items, first, QStringLiteral("基本工资"));
    const RgzAccountfield note = NewItem(items, first, QStringLiteral("说明"), TgzAccountfieldsSet::TextType);
    QCOMPARE(basic.FieldIndex, 1);
    QCOMPARE(note.FieldIndex, 2);

    const RgzAccount second = NewAccount(accounts, QStringLiteral("生产人员"));
    QCOMPARE(second.Acountable, QStringLiteral("gz_accoutable2"));
    TgzAccountfieldsSet secondItems;
    secondItems.OpenForAccount(second.Id);
    const RgzAccountfield piece = NewItem(secondItems, second, QStringLiteral("计件工资"));
    // Ids 1 and 2 went to the first account's items, so this one is 3; its column is named f plus
    // the Id, giving f3 in the second account's table rather than f1.
    QCOMPARE(piece.Id, 3);
    QCOMPARE(piece.FieldIndex, 1);
    QCOMPARE(piece.FieldName(), QStringLiteral("f3"));
    QCOMPARE(Columns(QStringLiteral("gz_accoutable1")), (QStringList{"id", "monthempid", "f1", "f2"}));
    QCOMPARE(Columns(QStringLiteral("gz_accoutable2")), (QStringList{"id", "monthempid", "f3"}));

    // A text item holds text, a number item numbers.
    Exec(QStringLiteral("insert into gz_accoutable1(Id, f1, f2) values (1, :f1, :f2)"),
         {DBParam(QStringLiteral("f1"), 3200.5), DBParam(QStringLiteral("f2"), QStringLiteral("含加班"))});
    // f1 is a number item and keeps 3200.5; f2 is a text item and keeps the string.
    QCOMPARE(Scalar(QStringLiteral("select f1 from gz_accoutable1")).toDouble(), 3200.5);
    QCOMPARE(Scalar(QStringLiteral("select f2 from gz_accoutable1")).toString(), QStringLiteral("含加班"));
    // The cached item rows show the account's table.
    QCOMPARE(items.DataSet().RecordCount(), 2);
    items.DataSet().First();
    QCOMPARE(items.TableNameFld->AsString(), QStringLiteral("gz_accoutable1"));
}

// Ten rows of 0.1 in one number item.
void TestGzAccountSet::numbersSumExactly()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    const RgzAccount account = NewAccount(accounts, QStringLiteral("管理人员"));
    TgzAccountfieldsSet items;
    items.OpenForAccount(account.Id);
    NewItem(items, account, QStringLiteral("补贴"));
    for (int id = 1; id <= 10; ++id)
        Exec(QStringLiteral("insert into gz_accoutable1(Id, f1) values (:Id, :f1)"),
             {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("f1"), 0.1)});
    // Rounded to the item's decimals every total is the exact sum on both engines.
    QVERIFY(Scalar(QStringLiteral("select round(sum(f1), 2) from gz_accoutable1")).toDouble() == 1.0);
    // The unrounded sum must be exactly 1.0 only on SQL Server; elsewhere only the rounded total
    // is checked, since ten binary 0.1 values need not add to exactly 1.0.
    if (Db().IsSqlServer())
        QVERIFY(Scalar(QStringLiteral("select sum(f1) from gz_accoutable1")).toDouble() == 1.0);
}

void TestGzAccountSet::totalFlagMoves()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    const RgzAccount account = NewAccount(accounts, QStringLiteral("管理人员"));
    TgzAccountfieldsSet items;
    items.OpenForAccount(account.Id);
    // The trailing true makes this item the account's total, as the first TotalItems check
    // confirms.
    const RgzAccountfield gross = NewItem(items, account, QStringLiteral("应发合计"), 0, true);
    RgzAccountfield net = NewItem(items, account, QStringLiteral("实发合计"));
    QCOMPARE(TotalItems(account.Id), QStringList{QString::number(gross.Id)});

    // Marking a second item as total takes the flag from the first, both in the database and in
    // the set's cached row.
    net.IsTotal = true;
    QVERIFY(items.Apply(net));
    QCOMPARE(TotalItems(account.Id), QStringList{QString::number(net.Id)});
    QVERIFY(items.DataSet().Locate(QStringLiteral("Id"), gross.Id));
    QVERIFY(!items.IsTotalFld->AsBoolean());

    // Saving another item without the flag leaves it where it is.
    RgzAccountfield renamed = gross;
    // Gross is saved again, renamed and unflagged.
    renamed.IsTotal = false;
    renamed.FieldLabel = QStringLiteral("应发工资");
    QVERIFY(items.Apply(renamed));
    QCOMPARE(TotalItems(account.Id), QStringList{QString::number(net.Id)});
}

// Each row names an item label and the table its column goes into; both saves must throw and leave
// no trace.
void TestGzAccountSet::failedItemSaveLeavesNothing_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("table");
    // The column is added before the row is written, so the row's failure must take it back.
    QTest::newRow("row refused after the column") << QString(51, u'长') << "gz_accoutable1";
    // The table belongs to no account, so adding the column fails before any row is written.
    QTest::newRow("column refused") << "岗位工资"
                                    << "gz_accoutable9";
}

void TestGzAccountSet::failedItemSaveLeavesNothing()
{
    QFETCH(QString, label);
    QFETCH(QString, table);
    TgzAccountSet accounts;
    accounts.OpenAll();
    const RgzAccount account = NewAccount(accounts, QStringLiteral("管理人员"));
    TgzAccountfieldsSet items;
    items.OpenForAccount(account.Id);
    NewItem(items, account, QStringLiteral("基本工资"));

    RgzAccountfield item;
    item.AcountId = account.Id;
    item.TableName = table;
    item.FieldLabel = label;
    // The new item also carries the total flag, so a failed save must not move the flag either.
    item.IsTotal = true;
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, items.Apply(item));
    // The record's Id stays 0, no item row or column f2 remains, and the cached set has one row
    // and is not left in edit mode.
    QCOMPARE(item.Id, 0);
    QCOMPARE(Count(QStringLiteral("gz_accountfields")), 1);
    QCOMPARE(Columns(QStringLiteral("gz_accoutable1")), (QStringList{"id", "monthempid", "f1"}));
    QCOMPARE(items.DataSet().RecordCount(), 1);
    QVERIFY(!items.DataSet().IsEditing());

    // The key is free again, and the next item takes it with its column.
    const RgzAccountfield next = NewItem(items, account, QStringLiteral("岗位工资"));
    // Id 2 and column f2 are those the failed attempt would have used.
    QCOMPARE(next.Id, 2);
    QCOMPARE(Columns(QStringLiteral("gz_accoutable1")), (QStringList{"id", "monthempid", "f1", "f2"}));
}

void TestGzAccountSet::failedAccountSaveLeavesNothing()
{
    // A table of the new account's name exists already: the creation fails.
    Exec(QStringLiteral("create table gz_accoutable1(Id int primary key)"));
    TgzAccountSet accounts;
    accounts.OpenAll();
    RgzAccount account;
    account.AcountName = QStringLiteral("管理人员");
    // The account's table name is already taken, so creating its table throws.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, accounts.Apply(account));
    QCOMPARE(account.Id, 0);
    QCOMPARE(Count(QStringLiteral("gz_account")), 0);
    QCOMPARE(accounts.DataSet().RecordCount(), 0);
    // Rollback keeps the table that existed before, with its single column.
    QCOMPARE(Columns(QStringLiteral("gz_accoutable1")), QStringList{"id"});
}

void TestGzAccountSet::unknownRowsAreRefused()
{
    TgzAccountSet accounts;
    accounts.OpenAll();
    RgzAccount account;
    // A nonzero Id means an update of an existing row; Id 99 does not exist.
    account.Id = 99;
    account.AcountName = QStringLiteral("管理人员");
    // Apply returns false, the prompt names the missing Id, and no row is inserted in its place.
    QVERIFY(!accounts.Apply(account));
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n没有定位到99\t"));
    QCOMPARE(Count(QStringLiteral("gz_account")), 0);
}

// Each row names the index of the moved item among the three, the direction, the expected return
// value and the label order after the move; an impossible move returns false and changes nothing.
void TestGzAccountSet::moves_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("first up") << 0 << true << false << QStringList{"甲", "乙", "丙"};
    QTest::newRow("last down") << 2 << false << false << QStringList{"甲", "乙", "丙"};
    QTest::newRow("middle up") << 1 << true << true << QStringList{"乙", "甲", "丙"};
    QTest::newRow("middle down") << 1 << false << true << QStringList{"甲", "丙", "乙"};
}

void TestGzAccountSet::moves()
{
    QFETCH(int, moved);
    QFETCH(bool, up);
    QFETCH(bool, result);
    QFETCH(QStringList, order);
    TgzAccountSet accounts;
    accounts.OpenAll();
    const RgzAccount account = NewAccount(accounts, QStringLiteral("管理人员"));
    TgzAccountfieldsSet items;
    items.OpenForAccount(account.Id);
    QList<RgzAccountfield> created;
    for (const QString& label : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")})
        created << NewItem(items, account, label);

    const RgzAccountfield& item = created[moved];
    // MoveUp and MoveDown are static and take the item's record; they exchange its FieldIndex with
    // its neighbour's.
    QCOMPARE(up ? TgzAccountfieldsSet::MoveUp(item) : TgzAccountfieldsSet::MoveDown(item), result);
    QCOMPARE(Labels(account.Id), order);
    // The orders stay the numbers 1 to 3: nothing is pushed below the first or past the last.
    QCOMPARE(Scalar(QStringLiteral("select min(FieldIndex) from gz_accountfields")).toInt(), 1);
    QCOMPARE(Scalar(QStringLiteral("select max(FieldIndex) from gz_accountfields")).toInt(), 3);
}

void TestGzAccountSet::removal_data()
{
    QTest::addColumn<bool>("wageData");
    QTest::newRow("account with wage rows") << true;
    QTest::newRow("empty account") << false;
}

void TestGzAccountSet::removal()
{
    QFETCH(bool, wageData);
    TgzAccountSet accounts;
    accounts.OpenAll();
    const RgzAccount account = NewAccount(accounts, QStringLiteral("管理人员"));
    const RgzAccount other = NewAccount(accounts, QStringLiteral("生产人员"));
    TgzAccountfieldsSet items;
    items.OpenForAccount(account.Id);
    NewItem(items, account, QStringLiteral("基本工资"));
    const int member = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH001"));
    const int otherMember = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH002"));
    Exec(QStringLiteral("insert into gz_accountemp(EmpId, AccountId) values (:A, 1), (:B, 2)"),
         {DBParam(QStringLiteral("A"), member), DBParam(QStringLiteral("B"), otherMember)});
    if (wageData)
        Exec(QStringLiteral("insert into gz_accoutable1(Id, f1) values (1, 100)"));

    QCOMPARE(TgzAccountSet::HasNoWageData(account), !wageData);
    QCOMPARE(accounts.Remove(account), !wageData);
    QCOMPARE(TSchema::TableExists(Db(), QStringLiteral("gz_accoutable1")), wageData);
    QCOMPARE(Count(QStringLiteral("gz_account")), wageData ? 2 : 1);
    QCOMPARE(Count(QStringLiteral("gz_accountfields")), wageData ? 1 : 0);
    QCOMPARE(accounts.DataSet().RecordCount(), wageData ? 2 : 1);
    const QVariant memberAccount =
        Scalar(QStringLiteral("select AccountId from gz_accountemp where EmpId=:EmpId"),
               {DBParam(QStringLiteral("EmpId"), member)});
    QCOMPARE(memberAccount.isNull(), !wageData);
    // The other account and its member are untouched.
    QVERIFY(TSchema::TableExists(Db(), other.Acountable));
    QCOMPARE(Scalar(QStringLiteral("select AccountId from gz_accountemp where EmpId=:EmpId"),
                    {DBParam(QStringLiteral("EmpId"), otherMember)})
                 .toInt(),
             2);
}

// Each row names an item of the fixture built in changesThatBreakFormulas, the kind of change, and
// the refusal text ChangeProblem must return; empty means allowed.
void TestGzAccountSet::changesThatBreakFormulas_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<TItemChange>("change");
    QTest::addColumn<QString>("label"); // an edit's new name, empty: kept
    QTest::addColumn<int>("type");      // an edit's new type, -1: kept
    QTest::addColumn<QString>("message");

    // An empty message means the change is allowed.
    const auto none = QString();
    QTest::newRow("up before the item it reads")
        << "岗位工资" << TItemChange::MoveUp << none << -1
        << "项目\"岗位工资\"的公式引用了\"基本工资\", 移动后\"基本工资\"将排在\"岗位工资\"之后, 不能移动.";
    QTest::newRow("down after an item reading it")
        << "岗位工资" << TItemChange::MoveDown << none << -1
        << "项目\"应发合计\"的公式引用了\"岗位工资\", 移动后\"岗位工资\"将排在\"应发合计\"之后, 不能移动.";
    // The total moves down past the text item, which neither reads nor is read by it, so nothing
    // breaks.
    QTest::newRow("formula item down past an unread item")
        << "应发合计" << TItemChange::MoveDown << none << -1 << none;
    QTest::newRow("unread items exchanged") << "扣款" << TItemChange::MoveUp << none << -1 << none;
    QTest::newRow("first up") << "基本工资" << TItemChange::MoveUp << none << -1 << none;
    QTest::newRow("renamed, read by two")
        << "基本工资" << TItemChange::Edit << "底薪" << -1
        << "项目\"岗位工资\"、\"应发合计\"的公式引用了\"基本工资\", 改名后公式将找不到它, 不能改名.";
    QTest::newRow("renamed, read by none") << "应发合计" << TItemChange::Edit << "应发工资" << -1 << none;
    // Only the bonus formula reads this item, and that formula already fails, so renaming breaks
    // nothing new.
    QTest::newRow("renamed, read only by a failing formula")
        << "扣款" << TItemChange::Edit << "其他扣款" << -1 << none;
    QTest::newRow("made text, read as a number")
        << "基本工资" << TItemChange::Edit << none << int(TgzAccountfieldsSet::TextType)
        << "项目\"岗位工资\"、\"应发合计\"的公式引用了\"基本工资\", 改为字符型后公式将无法计算, "
           "不能修改项目类型.";
    QTest::newRow("removed, read by one")
        << "岗位工资" << TItemChange::Remove << none << -1
        << "项目\"应发合计\"的公式引用了\"岗位工资\", 删除后公式将找不到它, 不能删除.";
    QTest::newRow("removed, read by none") << "说明" << TItemChange::Remove << none << -1 << none;
}

// A change is refused exactly when making it would leave a formula failing that compiles now.
void TestGzAccountSet::changesThatBreakFormulas()
{
    QFETCH(QString, item);
    QFETCH(TItemChange, change);
    QFETCH(QString, label);
    QFETCH(int, type);
    QFETCH(QString, message);
    TgzAccountSet accounts;
    accounts.OpenAll();
    const RgzAccount account = NewAccount(accounts, QStringLiteral("管理人员"));
    // A formula may read only items placed before it: the second item reads the first, and the
    // total reads both.
    NewFormulaItem(account, QStringLiteral("基本工资"));
    NewFormulaItem(account, QStringLiteral("岗位工资"), QStringLiteral("基本工资*0.1"));
    NewFormulaItem(account, QStringLiteral("应发合计"), QStringLiteral("基本工资+岗位工资"), true);
    NewFormulaItem(account, QStringLiteral("说明"), {}, false, TgzAccountfieldsSet::TextType);
    NewFormulaItem(account, QStringLiteral("扣款"));
    NewFormulaItem(account, QStringLiteral("奖金"), QStringLiteral("扣款+绩效"));
    const QStringList failing = FailingFormulas(account.Id);
    // The bonus formula reads a label that no item of this account has, so it fails before any
    // change.
    QCOMPARE(failing, QStringList{"奖金"});

    TgzAccountfieldsSet items;
    items.OpenForAccount(account.Id);
    // Locate moves the cursor to the item with that label, and AsData copies that row into a
    // record the test can change.
    QVERIFY(items.DataSet().Locate(QStringLiteral("FieldLabel"), item));
    RgzAccountfield changed = items.AsData();
    if (!label.isEmpty())
        changed.FieldLabel = label;
    if (type >= 0)
        changed.FieldType = type;
    // ChangeProblem judges the changed record and the kind of change without touching the
    // database.
    QCOMPARE(TgzAccountfieldsSet::ChangeProblem(changed, change), message);

    // Made anyway, the change breaks a formula exactly when it was refused.
    switch (change) {
    case TItemChange::MoveUp:
        TgzAccountfieldsSet::MoveUp(changed);
        break;
    case TItemChange::MoveDown:
        TgzAccountfieldsSet::MoveDown(changed);
        break;
    case TItemChange::Edit:
        QVERIFY(items.Apply(changed));
        break;
    case TItemChange::Remove:
        // Removal uses a plain delete, so the set's refusal rules do not stop it.
        Exec(QStringLiteral("delete from gz_accountfields where Id=:Id"),
             {DBParam(QStringLiteral("Id"), changed.Id)});
        break;
    }
    // Comparing the failing labels before and after shows whether the change made a compiling
    // formula fail.
    QCOMPARE(FailingFormulas(account.Id) != failing, !message.isEmpty());
}

QTEST_MAIN(TestGzAccountSet)
#include "tst_gzAccountSet.moc"
