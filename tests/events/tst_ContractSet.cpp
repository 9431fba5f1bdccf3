/*
 * Tests the contract data set: which contracts each validity state selects, the Sunday-to-Saturday
 * week bounds, state counts that ignore the where conditions, the derived valid-days field, text
 * filters whose values contain quotes, saving with id assignment and an employee check, and the
 * lists of stored names and types. init gives each test a fresh database, reloads working data,
 * sets a 30-day reminder window and adds two employees. Most tests write rows directly through
 * InsertContract or InsertAroundToday, while Save is exercised through SaveMessage.
 */
#include "ContractFixture.h"
#include "KeyValue2.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "WorkingData.h"

#include <QTest>

using namespace EventFixture;
using namespace ContractFixture;

namespace {

// Returns an empty string on success, "false" when Save returns false, and the error text when
// Save throws EDatabaseError, so one comparison covers all three outcomes.
QString SaveMessage(RContract& contract)
{
    try {
        if (!TContractSet::Save(contract))
            return QStringLiteral("false");
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

class TestContractSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        KeyValues().DataSet().Close();
        WorkingData().Load();
        // The 30-day window makes 30天 due and 31天 not, as the 提醒 row expects.
        KeyValues().SetInt(TContractKind::ReminderDaysSetting, 30);
        AddDepartments();
        FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
        FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"));
    }
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void validityAroundToday_data();
    void validityAroundToday();
    void weekBounds_data();
    void weekBounds();
    void countsIgnoreTheConditions();
    void validDays_data();
    void validDays();
    void textConditions_data();
    void textConditions();
    void saveTakesKeysAndNeedsAnEmployee();
    void storedNamesAndTypes();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FLi = 0;
};

void TestContractSet::validityAroundToday_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("names");
    QTest::newRow("失效: only what ended before today") << "失效"
                                                        << "昨天";
    // An end date of today still counts as valid, and so does an open-ended contract.
    QTest::newRow("有效: from today on, and open-ended") << "有效"
                                                         << "今天,明天,30天,31天,无期";
    QTest::newRow("提醒: today up to 30 days ahead") << "提醒"
                                                     << "今天,明天,30天";
    QTest::newRow("无固定期限") << "无固定期限"
                                << "无期";
    QTest::newRow("不限") << "不限"
                          << "昨天,今天,明天,30天,31天,无期";
}

void TestContractSet::validityAroundToday()
{
    QFETCH(QString, state);
    QFETCH(QString, names);
    InsertAroundToday(FZhang);
    TContractSet set;
    set.Where().InvalidHintFld->SetAsString(state);
    // OpenWhere returns the row count, which is the number of expected names: one more than the
    // commas in the list.
    QCOMPARE(set.OpenWhere(), names.count(u',') + 1);
    QCOMPARE(Names(set), names);
    // No state may raise a prompt.
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestContractSet::weekBounds_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("names");
    // Contracts end on Saturday 12-12, Sunday 12-13 ... Saturday 12-19, Sunday 12-20, Saturday 12-26
    // and Sunday 12-27 of 2026.
    QTest::newRow("this week on a Sunday") << QDate(2026, 12, 13) << "本周到期"
                                           << "13,19";
    // On Saturday 12-19 the week still began on Sunday 12-13, so 12-20 already belongs to next
    // week.
    QTest::newRow("this week on a Saturday") << QDate(2026, 12, 19) << "本周到期"
                                             << "13,19";
    // From Wednesday 12-16, next week runs from Sunday 12-20 to Saturday 12-26.
    QTest::newRow("next week") << QDate(2026, 12, 16) << "下周到期"
                               << "20,26";
    // On Saturday 12-12 next week begins the following day, 12-13, so the contract ending 12-12 is
    // excluded.
    QTest::newRow("next week on a Saturday") << QDate(2026, 12, 12) << "下周到期"
                                             << "13,19";
}

void TestContractSet::weekBounds()
{
    QFETCH(QDate, today);
    QFETCH(QString, state);
    QFETCH(QString, names);
    int id = 1;
    // The dated contracts get ids 1 to 6 and are named by their day; the open-ended one gets id 7.
    for (int day : {12, 13, 19, 20, 26, 27})
        InsertContract(id++, FZhang, QString::number(day), QDate(2026, 12, day));
    InsertContract(id, FZhang, QStringLiteral("无期"), QVariant());
    TConditionBuilder builder;
    // The date is passed in, so the week bounds depend only on the row's value and not on the
    // clock.
    TContractKind::AppendValidity(state, builder, today);
    TContractSet set;
    QVERIFY(set.Open(builder.Statement(set.Kind().SelectTemplate)) >= 0);
    QCOMPARE(Names(set), names);
}

void TestContractSet::countsIgnoreTheConditions()
{
    InsertAroundToday(FZhang);
    InsertContract(7, FLi, QStringLiteral("李四的"), QDate::currentDate().addDays(-5));
    TContractSet set;
    set.Where().EmpNameFld->SetAsString(QStringLiteral("李四"));
    set.Where().InvalidHintFld->SetAsString(TContractKind::Valid);
    // 李四's only contract has ended, so the name and valid conditions match nothing, yet CountState
    // counts over all contracts: 2 ended (昨天 and 李四的), 5 valid, 1 open-ended and 3 due.
    QCOMPARE(set.OpenWhere(), 0);
    QCOMPARE(set.CountState(TContractKind::Expired), 2);
    QCOMPARE(set.CountState(TContractKind::Valid), 5);
    QCOMPARE(set.CountState(TContractKind::OpenEnded), 1);
    QCOMPARE(set.CountState(TContractKind::Due), 3);
}

void TestContractSet::validDays_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QVariant>("to");
    QTest::addColumn<QVariant>("days");
    // Both ends are counted: 03-01 to 03-31 is 30 days apart, plus one gives 31.
    QTest::newRow("one month") << QDate(2025, 3, 1) << QVariant(QDate(2025, 3, 31)) << QVariant(31);
    QTest::newRow("a non-leap year") << QDate(2025, 1, 1) << QVariant(QDate(2025, 12, 31)) << QVariant(365);
    QTest::newRow("one day") << QDate(2025, 1, 1) << QVariant(QDate(2025, 1, 1)) << QVariant(1);
    // With no end date the days field is null, and AsInteger then reads as 0, matching the null
    // variant's toInt.
    QTest::newRow("open-ended") << QDate(2025, 1, 1) << QVariant() << QVariant();
}

void TestContractSet::validDays()
{
    QFETCH(QDate, from);
    QFETCH(QVariant, to);
    QFETCH(QVariant, days);
    InsertContract(1, FZhang, QStringLiteral("劳动合同"), to, QStringLiteral("固定期限"), from);
    TContractSet set;
    QCOMPARE(set.OpenWhere(), 1);
    QCOMPARE(set.ValidaysFld->IsNull(), days.isNull());
    QCOMPARE(set.ValidaysFld->AsInteger(), days.toInt());

    // A row written from a record follows with its days.
    RContract contract = set.AsData();
    // Posting an edited record recomputes the days field; for the one-day row, 01-01 to 01-10
    // gives 9 plus one, so 10.
    contract.Invalidate = QDate(2025, 1, 10);
    set.DataSet().Edit();
    set.SetAsData(contract);
    set.DataSet().Post();
    QCOMPARE(set.ValidaysFld->AsInteger(), int(from.daysTo(QDate(2025, 1, 10))) + 1);
}

void TestContractSet::textConditions_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("names");
    // The keyword contains a quote, which must reach the query without breaking it, and without
    // raising a prompt.
    QTest::newRow("keyword over name, number and employee") << "O'Neil"
                                                            << ""
                                                            << ""
                                                            << "O'Neil合同";
    // The keyword also matches the employee code, and QH2 belongs to 李四.
    QTest::newRow("keyword by employee code") << "QH2"
                                              << ""
                                              << ""
                                              << "李四合同";
    // Both contract names contain 合同, but the type condition keeps only 李四's 无固定期限 contract.
    QTest::newRow("keyword and type together") << "合同"
                                               << "无固定期限"
                                               << ""
                                               << "李四合同";
    // Type must equal the whole stored value, so the part 固定 matches no contract.
    QTest::newRow("type is compared whole") << ""
                                            << "固定"
                                            << ""
                                            << "";
    // Name matches any part of the stored name, here a part with a quote inside it.
    QTest::newRow("name as part") << ""
                                  << ""
                                  << "'Nei"
                                  << "O'Neil合同";
}

void TestContractSet::textConditions()
{
    QFETCH(QString, keyword);
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, names);
    InsertContract(1, FZhang, QStringLiteral("O'Neil合同"), QVariant());
    InsertContract(2, FLi, QStringLiteral("李四合同"), QVariant(), QStringLiteral("无固定期限"));
    TContractSet set;
    set.Where().KeywordFld->SetAsString(keyword);
    set.Where().ContractTypeFld->SetAsString(type);
    set.Where().ContractNameFld->SetAsString(name);
    QVERIFY(set.OpenWhere() >= 0);
    QCOMPARE(Names(set), names);
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestContractSet::saveTakesKeysAndNeedsAnEmployee()
{
    RContract contract;
    contract.EmpId = FZhang;
    contract.ContractType = QStringLiteral("固定期限");
    contract.Validate = QDate(2025, 1, 1);
    // The first contract saved into an empty table gets id 1, written back into the record.
    QCOMPARE(SaveMessage(contract), QString());
    QCOMPARE(contract.ContractId, 1);

    RContract loaded;
    // Loading by id fills in the employee's name and keeps both the null end date and the start
    // date.
    QVERIFY(TContractSet::LoadNeighbour(1, 0, loaded));
    QCOMPARE(loaded.EmpName, QStringLiteral("张三"));
    QVERIFY(loaded.Invalidate.isNull());
    QCOMPARE(loaded.Validate.toDate(), QDate(2025, 1, 1));

    RContract orphan = contract;
    orphan.ContractId = 0;
    orphan.EmpId = 99;
    // An employee id with no employee row is refused with an EDatabaseError, and nothing is
    // written.
    QCOMPARE(SaveMessage(orphan), QStringLiteral("该职员不存在或已被删除, 记录不能保存."));
    QCOMPARE(Rows(QStringLiteral("contracts")), 1);

    QVERIFY(TContractSet::Delete(1));
    // A second delete of the same id finds nothing and returns false.
    QVERIFY(!TContractSet::Delete(1));
    contract.ContractId = 0;
    // Once the table is empty again, a new contract takes id 1 once more.
    QCOMPARE(SaveMessage(contract), QString());
    QCOMPARE(contract.ContractId, 1);
}

void TestContractSet::storedNamesAndTypes()
{
    InsertContract(1, FZhang, QStringLiteral("劳动合同"), QVariant(), QStringLiteral("固定期限"));
    InsertContract(2, FLi, QStringLiteral("劳动合同"), QVariant(), QStringLiteral("无固定期限"));
    InsertContract(3, FLi, QString(), QVariant(), QStringLiteral("固定期限"));
    // ContractNames returns one line per distinct stored name, the empty name included; sorting
    // makes the comparison independent of order.
    QStringList names = TContractSet::ContractNames().split(u'\n');
    names.sort();
    QCOMPARE(names, (QStringList{QString(), QStringLiteral("劳动合同")}));
    QStringList types = TContractSet::ContractTypes().split(u'\n');
    types.sort();
    QCOMPARE(types, (QStringList{QStringLiteral("固定期限"), QStringLiteral("无固定期限")}));
}

QTEST_MAIN(TestContractSet)
#include "tst_ContractSet.moc"
