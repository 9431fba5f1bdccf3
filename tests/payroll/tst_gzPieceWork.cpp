/*
 * Exercises piece-work payroll: products with their steps (TFactureSet), step lookup by code
 * (TGongxuSet), per-employee piece entries (TJijianSet) and the monthly grid of daily amounts
 * (TjjDaily). init gives every test function and data row a fresh schema database with the fixture
 * departments, and cleanup drops it and clears the scripted prompter. Products are stored through
 * SavedProduct and entries through SavedEntry, and the checks read rows back with plain queries or
 * through each set's dataset and field objects. Several cases check that a failed save leaves both
 * the database and the caller's keys as they were.
 */
#include "FactureSet.h"
#include "GongxuSet.h"
#include "JijianSet.h"
#include "PayrollFixture.h"
#include "PieceWorkRows.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "jjDaily.h"

using namespace PayrollFixture;
using namespace PieceWorkRows;

namespace {

// Step names of one product in key order, so steps inserted by a save come after the ones it kept.
QStringList StoredSteps(int productId)
{
    return Column(QStringLiteral("select Name from gz_fagongxu where FaId=:FaId order by Id"),
                  {DBParam(QStringLiteral("FaId"), productId)});
}

RJijian SavedEntry(const QDate& day, int empId, const RGongxu& step, int qty)
{
    RJijian entry;
    entry.BizDate = day;
    entry.EmpId = empId;
    entry.GongxuId = step.Id;
    entry.GongxuName = step.Name;
    entry.BizQty = qty;
    // The entry takes the step's current price; a later price change on the step must not alter
    // it, as entryKeepsItsPrice checks.
    entry.Price = step.Price;
    // qFatal aborts the whole test run, since no case can go on without its entries.
    if (!TJijianSet::SaveEntry(entry))
        qFatal("entry not saved");
    return entry;
}

QStringList Names(TjjDaily& daily)
{
    QStringList names;
    // Reads the employee-name column of every dataset row, in the order the grid holds them.
    for (int row = 0; row < daily.DataSet().RecordCount(); ++row)
        names << daily.DataSet().TextAt(daily.EmpNameFld->Index(), row);
    return names;
}

} // namespace

class TestGzPieceWork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        AddDepartments();
    }
    void cleanup()
    {
        FDb.reset();
        // Clears what the prompter recorded, so the no-message check in employeesOfTheDepartment
        // sees only what its own row produced.
        FPrompter.Reset();
    }

    void stepsAreReplaced_data();
    void stepsAreReplaced();
    void failedStepKeepsTheStoredProduct_data();
    void failedStepKeepsTheStoredProduct();
    void stepsWithEntriesStay_data();
    void stepsWithEntriesStay();
    void productLoadsWithItsSteps();
    void stepsByCode_data();
    void stepsByCode();
    void entryKeepsItsPrice();
    void entriesOfOneDaySum();
    void monthEndsStayEmpty_data();
    void monthEndsStayEmpty();
    void employeesOfTheDepartment_data();
    void employeesOfTheDepartment();
    void entryConditions_data();
    void entryConditions();
    void appliedEntryShowsItsProduct();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestGzPieceWork::stepsAreReplaced_data()
{
    // kept holds indexes into the two stored steps, each kept one renamed with a suffix; added are
    // new steps without code or price.
    QTest::addColumn<QList<int>>("kept");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("all deleted") << QList<int>{} << QStringList{} << QStringList{};
    QTest::newRow("only new steps") << QList<int>{} << QStringList{"剪线", "包装", "质检"}
                                    << QStringList{"剪线", "包装", "质检"};
    // Dropping the first step and adding one stores the renamed second step first, since it keeps
    // its older key.
    QTest::newRow("one kept, one new")
        << QList<int>{1} << QStringList{"包装"} << QStringList{"缝制(改)", "包装"};
    QTest::newRow("all kept") << QList<int>{0, 1} << QStringList{} << QStringList{"裁剪(改)", "缝制(改)"};
}

void TestGzPieceWork::stepsAreReplaced()
{
    QFETCH(QList<int>, kept);
    QFETCH(QStringList, added);
    QFETCH(QStringList, stored);
    // The second product checks that saving one product leaves the steps of another alone.
    RFacture product =
        SavedProduct(QStringLiteral("衬衫"), {Step("A01", "裁剪", 1.5), Step("A02", "缝制", 2)});
    const RFacture other = SavedProduct(QStringLiteral("裤子"), {Step("B01", "熨烫", 1)});
    RGongxus steps;
    for (int index : kept) {
        RGongxu step = product.Gongxus[index];
        step.Name += QStringLiteral("(改)");
        steps << step;
    }
    for (const QString& name : added)
        steps << Step(QString(), name, 0);
    product.Gongxus = steps;
    // The list given is the full set of steps: those missing from it are deleted, kept ones
    // updated and new ones inserted.
    QVERIFY(TFactureSet::SaveProduct(product));
    QCOMPARE(StoredSteps(product.Id), stored);
    QCOMPARE(StoredSteps(other.Id), QStringList{QStringLiteral("熨烫")});
    // The new steps learnt their keys.
    for (const RGongxu& step : product.Gongxus)
        QVERIFY(step.Id > 0);
}

void TestGzPieceWork::failedStepKeepsTheStoredProduct_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("new product") << false;
    QTest::newRow("stored product") << true;
}

void TestGzPieceWork::failedStepKeepsTheStoredProduct()
{
    QFETCH(bool, existing);
    const RFacture stored =
        SavedProduct(QStringLiteral("衬衫"), {Step("A01", "裁剪", 1.5), Step("A02", "缝制", 2)});
    RFacture product;
    if (existing)
        product = stored;
    // Changing the name checks that the failed save also rolls back the product row, whether that
    // would be an insert or an update.
    product.ProductName = QStringLiteral("外套");
    // A step whose row is gone (another workstation removed it) cannot be updated.
    product.Gongxus = {Step("C01", "新工序", 1), Step("C02", "已删除", 1, 999)};
    // The step with key 999 has no row, so its update fails and nothing of the save may remain.
    QVERIFY(!TFactureSet::SaveProduct(product));
    QCOMPARE(product.Id, existing ? stored.Id : 0);
    // The new step's key is not written back after the failure, and the product's key stays what
    // it was.
    QCOMPARE(product.Gongxus.first().Id, 0);
    QCOMPARE(Column(QStringLiteral("select ProductName from gz_factures")),
             QStringList{QStringLiteral("衬衫")});
    QCOMPARE(StoredSteps(stored.Id), (QStringList{QStringLiteral("裁剪"), QStringLiteral("缝制")}));
    QCOMPARE(Count(QStringLiteral("gz_fagongxu")), 2);
}

void TestGzPieceWork::stepsWithEntriesStay_data()
{
    QTest::addColumn<QList<int>>("kept");
    QTest::addColumn<QStringList>("inUse");
    QTest::addColumn<QStringList>("stored");
    // Only the first step has an entry, so dropping it makes StepsInUse name it and the save
    // refuse.
    QTest::newRow("step with entries dropped")
        << QList<int>{1} << QStringList{"裁剪"} << QStringList{"裁剪", "缝制"};
    QTest::newRow("all dropped") << QList<int>{} << QStringList{"裁剪"} << QStringList{"裁剪", "缝制"};
    QTest::newRow("step without entries dropped") << QList<int>{0} << QStringList{} << QStringList{"裁剪"};
}

void TestGzPieceWork::stepsWithEntriesStay()
{
    QFETCH(QList<int>, kept);
    QFETCH(QStringList, inUse);
    QFETCH(QStringList, stored);
    RFacture product =
        SavedProduct(QStringLiteral("衬衫"), {Step("A01", "裁剪", 1.5), Step("A02", "缝制", 2)});
    const int empId = AddEmployee(QStringLiteral("张三"), QStringLiteral("E01"));
    SavedEntry(QDate(2024, 3, 4), empId, product.Gongxus[0], 5);
    RGongxus steps;
    for (int index : kept)
        steps << product.Gongxus[index];
    product.Gongxus = steps;
    QCOMPARE(TFactureSet::StepsInUse(product), inUse);
    // SaveProduct succeeds exactly when no dropped step has entries; when it refuses, both stored
    // steps stay.
    QCOMPARE(TFactureSet::SaveProduct(product), inUse.isEmpty());
    QCOMPARE(StoredSteps(product.Id), stored);
    // The entry keeps a step that no later step can take the key of.
    QCOMPARE(Scalar(QStringLiteral("select count(*) from gz_jijians j inner join gz_fagongxu g on "
                                   "g.Id=j.GongxuId"))
                 .toInt(),
             1);
}

void TestGzPieceWork::productLoadsWithItsSteps()
{
    const RFacture stored =
        SavedProduct(QStringLiteral("衬衫"), {Step("A01", "裁剪", 1.5), Step("A02", "缝制", 2)});
    RFacture loaded;
    // Loading fills the product and its steps in key order; an unknown key returns false.
    QVERIFY(TFactureSet::LoadProduct(stored.Id, loaded));
    QCOMPARE(loaded.ProductName, QStringLiteral("衬衫"));
    QCOMPARE(loaded.PartNo, QStringLiteral("X-1"));
    QCOMPARE(loaded.Gongxus.size(), 2);
    QCOMPARE(loaded.Gongxus[1].Code, QStringLiteral("A02"));
    QCOMPARE(loaded.Gongxus[1].Price, 2.0);
    QVERIFY(!TFactureSet::LoadProduct(stored.Id + 1, loaded));

    TFactureSet products;
    products.OpenAll();
    RFacture renamed = loaded;
    renamed.ProductName = QStringLiteral("长袖衬衫");
    // Apply on a product with a key updates its row; on one with key 0 it inserts a row and fills
    // in the key.
    QVERIFY(products.Apply(renamed));
    RFacture added;
    added.ProductName = QStringLiteral("裤子");
    QVERIFY(products.Apply(added));
    // Two rows, not three: the renamed product replaced its row in the dataset, and the added one
    // became the current row.
    QCOMPARE(products.DataSet().RecordCount(), 2);
    QCOMPARE(products.AsData().Id, added.Id);
    // Locate moves back to the first product, which shows the new name without reopening.
    QVERIFY(products.DataSet().Locate(QStringLiteral("Id"), stored.Id));
    QCOMPARE(products.AsData().ProductName, QStringLiteral("长袖衬衫"));
}

void TestGzPieceWork::stepsByCode_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("unique");
    // Codes are A01, A02 and B01: 'A0' matches two, 'B' one, and an empty fragment all three.
    QTest::newRow("none") << "Z" << 0 << "";
    QTest::newRow("one") << "B" << 1 << "熨烫";
    QTest::newRow("two") << "A0" << 2 << "";
    // The quote is taken as part of the code, so it matches nothing and does not break the query.
    QTest::newRow("quote") << "A'" << 0 << "";
    QTest::newRow("empty") << "" << 3 << "";
}

void TestGzPieceWork::stepsByCode()
{
    QFETCH(QString, fragment);
    QFETCH(int, rows);
    QFETCH(QString, unique);
    SavedProduct(QStringLiteral("衬衫"), {Step("A01", "裁剪", 1.5), Step("A02", "缝制", 2)});
    SavedProduct(QStringLiteral("裤子"), {Step("B01", "熨烫", 1)});
    TGongxuSet steps;
    QCOMPARE(steps.OpenByCode(fragment), rows);
    RGongxu found;
    // FindUnique succeeds only when exactly one step matches, and only then fills found.
    QCOMPARE(steps.FindUnique(fragment, found), !unique.isEmpty());
    QCOMPARE(found.Name, unique);
    // Filtering the whole list gives the same rows.
    QCOMPARE(steps.OpenByCode(), 3);
    QCOMPARE(steps.FindUnique(fragment, found), !unique.isEmpty());
    QCOMPARE(steps.DataSet().RecordCount(), rows);
    if (!unique.isEmpty()) {
        // The unique match B01 belongs to the second product saved, which gets key 2 in the fresh
        // database.
        QCOMPARE(steps.DataSet().FieldByName(QStringLiteral("ProductName")).AsString(),
                 QStringLiteral("裤子"));
        QCOMPARE(steps.FaIdFld->AsInteger(), 2);
    }
}

void TestGzPieceWork::entryKeepsItsPrice()
{
    const int emp = AddEmployee(QStringLiteral("张三"), QStringLiteral("001"));
    RFacture product = SavedProduct(QStringLiteral("衬衫"), {Step("A01", "裁剪", 1.5)});
    SavedEntry(QDate(2024, 3, 5), emp, product.Gongxus[0], 4);
    // Raising the step's price to 3 must not reprice the stored entry.
    product.Gongxus[0].Price = 3;
    QVERIFY(TFactureSet::SaveProduct(product));
    TJijianSet entries;
    QCOMPARE(entries.OpenWhere(), 1);
    QCOMPARE(entries.PriceFld->AsFloat(), 1.5);
    // Fund is 4 pieces at 1.5, i.e. 6; the step and product names are joined in from their rows.
    QCOMPARE(entries.FundFld->AsFloat(), 6.0);
    QCOMPARE(entries.GongxuNameFld->AsString(), QStringLiteral("裁剪"));
    QCOMPARE(entries.ProductNameFld->AsString(), QStringLiteral("衬衫"));
}

void TestGzPieceWork::entriesOfOneDaySum()
{
    const int zhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("001"));
    const int li = AddEmployee(QStringLiteral("李四"), QStringLiteral("002"));
    const RFacture product =
        SavedProduct(QStringLiteral("衬衫"), {Step("A01", "裁剪", 2.5), Step("A02", "缝制", 1.5)});
    // zhang on day 5: 3 at 2.5 plus 4 at 1.5 gives 7.5+6=13.5; on day 31: 2 at 1.5 gives 3; total
    // 16.5.
    SavedEntry(QDate(2024, 3, 5), zhang, product.Gongxus[0], 3);
    SavedEntry(QDate(2024, 3, 5), zhang, product.Gongxus[1], 4);
    SavedEntry(QDate(2024, 3, 31), zhang, product.Gongxus[1], 2);
    // li: 1 at 2.5 on day 6, so 2.5.
    SavedEntry(QDate(2024, 3, 6), li, product.Gongxus[0], 1);
    // Outside the month.
    SavedEntry(QDate(2024, 4, 1), zhang, product.Gongxus[0], 100);
    SavedEntry(QDate(2024, 2, 29), zhang, product.Gongxus[0], 100);
    TjjDaily daily;
    // An empty department code loads employees of every department.
    daily.Load(2024, 3, QString());
    QCOMPARE(DayCells(daily, zhang), QStringLiteral("5:13.5 31:3 =16.5"));
    QCOMPARE(DayCells(daily, li), QStringLiteral("6:2.5 =2.5"));
    QCOMPARE(daily.CurrentEmployee().EmpName, QStringLiteral("李四"));
    QCOMPARE(daily.Year(), 2024);
    QCOMPARE(daily.Month(), 3);
}

void TestGzPieceWork::monthEndsStayEmpty_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("lastDay");
    QTest::newRow("common year") << 2023 << "28:2 =2" << 28;
    QTest::newRow("leap year") << 2024 << "28:2 29:4 =6" << 29;
}

void TestGzPieceWork::monthEndsStayEmpty()
{
    QFETCH(int, year);
    QFETCH(QString, cells);
    QFETCH(int, lastDay);
    const int emp = AddEmployee(QStringLiteral("张三"), QStringLiteral("001"));
    const RFacture product = SavedProduct(QStringLiteral("衬衫"), {Step("A01", "裁剪", 2)});
    // Each piece pays 2: one on the 28th gives 2, and two on the 29th of a leap year give 4.
    SavedEntry(QDate(year, 2, 28), emp, product.Gongxus[0], 1);
    if (QDate::isLeapYear(year))
        SavedEntry(QDate(year, 2, 29), emp, product.Gongxus[0], 2);
    // Entries just outside February, on 1 March and 31 January, must stay out of the grid.
    SavedEntry(QDate(year, 3, 1), emp, product.Gongxus[0], 7);
    SavedEntry(QDate(year, 1, 31), emp, product.Gongxus[0], 7);
    TjjDaily daily;
    daily.Load(year, 2, QStringLiteral("01"));
    QCOMPARE(DayCells(daily, emp), cells);
    // Days past the month's end have no date: in 2023 from day 29 onward, in 2024 from day 30.
    for (int day = 28; day <= TjjDaily::MaxDays; ++day)
        QCOMPARE(daily.DateOfDay(day).isValid(), day <= lastDay);
}

void TestGzPieceWork::employeesOfTheDepartment_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("every department") << "" << QStringList{"张三", "李四", "王五"};
    // The department code filters by prefix: 01 takes Finance and Cashiers (0100) below it.
    QTest::newRow("finance and below") << "01" << QStringList{"张三", "王五"};
    QTest::newRow("cashiers") << "0100" << QStringList{"王五"};
    // A quote in the code matches nothing and raises no prompt.
    QTest::newRow("quote in the code") << "0'" << QStringList{};
}

void TestGzPieceWork::employeesOfTheDepartment()
{
    QFETCH(QString, code);
    QFETCH(QStringList, names);
    AddEmployee(QStringLiteral("张三"), QStringLiteral("001"), Finance);
    AddEmployee(QStringLiteral("李四"), QStringLiteral("002"), Sales);
    AddEmployee(QStringLiteral("王五"), QStringLiteral("003"), Cashiers);
    // An employee with department 0 appears in no row, not even with an empty code.
    AddEmployee(QStringLiteral("赵六"), QStringLiteral("004"), 0);
    TjjDaily daily;
    daily.Load(2024, 3, code);
    QCOMPARE(Names(daily), names);
    // Loading shows no message, even for the quoted code.
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestGzPieceWork::entryConditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("quantities");
    // Quantities 1 to 4 identify the four entries; each row sets one condition and leaves the rest
    // empty, and empty ones do not filter.
    QTest::newRow("none") << "" << QStringList{"1", "2", "3", "4"};
    // The date range includes both ends, so a one-day range keeps both entries of the 5th.
    QTest::newRow("one day") << "day" << QStringList{"2", "3"};
    QTest::newRow("employee") << "emp" << QStringList{"1", "2", "4"};
    // Department code 02 is Sales, where only li works.
    QTest::newRow("department") << "dept" << QStringList{"3"};
    // The shirt's first step was used by zhang with 1 piece and by li with 3.
    QTest::newRow("step") << "step" << QStringList{"1", "3"};
    QTest::newRow("product") << "product" << QStringList{"4"};
}

void TestGzPieceWork::entryConditions()
{
    QFETCH(QString, condition);
    QFETCH(QStringList, quantities);
    const int zhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("001"), Finance);
    const int li = AddEmployee(QStringLiteral("李四"), QStringLiteral("002"), Sales);
    const RFacture shirt =
        SavedProduct(QStringLiteral("衬衫"), {Step("A01", "裁剪", 1), Step("A02", "缝制", 1)});
    const RFacture trousers = SavedProduct(QStringLiteral("裤子"), {Step("B01", "熨烫", 1)});
    SavedEntry(QDate(2024, 3, 4), zhang, shirt.Gongxus[0], 1);
    SavedEntry(QDate(2024, 3, 5), zhang, shirt.Gongxus[1], 2);
    SavedEntry(QDate(2024, 3, 5), li, shirt.Gongxus[0], 3);
    SavedEntry(QDate(2024, 3, 6), zhang, trousers.Gongxus[0], 4);
    TJijianSet entries;
    TJijianWhere& where = entries.Where();
    if (condition == QLatin1String("day")) {
        where.BizDate1Fld->SetAsDate(QDate(2024, 3, 5));
        where.BizDate2Fld->SetAsDate(QDate(2024, 3, 5));
    } else if (condition == QLatin1String("emp")) {
        where.EmpIdFld->SetAsInteger(zhang);
    } else if (condition == QLatin1String("dept")) {
        where.DeptCodeFld->SetAsString(QStringLiteral("02"));
    } else if (condition == QLatin1String("step")) {
        where.GongxuIdFld->SetAsInteger(shirt.Gongxus[0].Id);
    } else if (condition == QLatin1String("product")) {
        where.FactureIdFld->SetAsInteger(trousers.Id);
    }
    entries.OpenWhere();
    QStringList found;
    for (int row = 0; row < entries.DataSet().RecordCount(); ++row)
        found << entries.DataSet().TextAt(entries.BizQtyFld->Index(), row);
    QCOMPARE(found, quantities);
}

void TestGzPieceWork::appliedEntryShowsItsProduct()
{
    const int emp = AddEmployee(QStringLiteral("张三"), QStringLiteral("001"));
    const RFacture product = SavedProduct(QStringLiteral("衬衫"), {Step("A01", "裁剪", 2)});
    TJijianSet entries;
    entries.Where().EmpIdFld->SetAsInteger(emp);
    // Nothing is stored yet, so the filtered set opens empty.
    QCOMPARE(entries.OpenWhere(), 0);
    RJijian entry;
    entry.BizDate = QDate(2024, 3, 5);
    entry.EmpId = emp;
    entry.EmpName = QStringLiteral("张三");
    entry.GongxuId = product.Gongxus[0].Id;
    entry.GongxuName = QStringLiteral("裁剪");
    entry.BizQty = 3;
    entry.Price = 2;
    // Applying an entry with key 0 inserts it, fills in the key and adds the row to the open
    // dataset with its product joined in.
    QVERIFY(entries.Apply(entry));
    QCOMPARE(entry.Id, 1);
    QCOMPARE(entries.DataSet().RecordCount(), 1);
    QCOMPARE(entries.ProductNameFld->AsString(), QStringLiteral("衬衫"));
    QCOMPARE(entries.PartNoFld->AsString(), QStringLiteral("X-1"));
    // Fund is 3 pieces at 2.
    QCOMPARE(entries.FundFld->AsFloat(), 6.0);
    entry.BizQty = 5;
    // With its key now set, a second Apply updates the same row instead of adding one: 5 pieces at
    // 2 give 10.
    QVERIFY(entries.Apply(entry));
    QCOMPARE(entries.DataSet().RecordCount(), 1);
    QCOMPARE(entries.FundFld->AsFloat(), 10.0);
    QCOMPARE(Scalar(QStringLiteral("select BizQty from gz_jijians where Id=1")).toInt(), 5);
    // Deleting removes both the stored row and the dataset row; a second delete of the same key
    // finds nothing and returns false.
    QVERIFY(entries.DeleteEntry(entry.Id));
    QVERIFY(entries.DataSet().IsEmpty());
    QCOMPARE(Count(QStringLiteral("gz_jijians")), 0);
    QVERIFY(!entries.DeleteEntry(entry.Id));
}

QTEST_MAIN(TestGzPieceWork)
#include "tst_gzPieceWork.moc"
