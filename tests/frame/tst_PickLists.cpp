/*
 * Tests TPickListSet, which keeps pick lists in the options table, one row per list with a Key and
 * optionally a Label. A list's items are joined by CRLF into one text. Lists are reached by
 * zero-based position in key order or by label. SetList with true and SetListByLabel show up in
 * the table at once, and SaveAll is called before a new set reads a plain SetList. Each test gets
 * a fresh schema database whose options table already holds the lists the first test counts.
 */
#include "PickListSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QTest>

class TestPickLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init() { FDb = std::make_unique<TSchemaTestDatabase>(); }
    void cleanup() { FDb.reset(); }

    void positionsFollowKeyOrder();
    void missingLabelLeavesText();
    void firstLabelledEditInsertsAndIsFoundAgain();
    void saveAllKeepsLabelsAcrossRestart();
    void countCreatesKeysOnEmptyTable();
    void splitAndJoin_data();
    void splitAndJoin();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestPickLists::positionsFollowKeyOrder()
{
    TPickListSet lists;
    // The schema seeds at least 29 lists, and position 0 holds 56 items.
    QVERIFY(lists.Count() >= 29);
    const QStringList ethnic = TPickListSet::SplitList(lists.GetList(0));
    QCOMPARE(ethnic.size(), 56);
    QVERIFY(ethnic.contains(QStringLiteral("汉族")));
    // The blank middle line is an item of its own, so the list splits into 3.
    lists.SetList(3, QStringLiteral("工程师\r\n\r\n会计师"), true);
    TPickListSet reread;
    QCOMPARE(reread.GetList(3), QStringLiteral("工程师\r\n\r\n会计师"));
    QCOMPARE(TPickListSet::SplitList(reread.GetList(3)).size(), 3);
    QCOMPARE(reread.GetList(0), lists.GetList(0));
}

void TestPickLists::missingLabelLeavesText()
{
    TPickListSet lists;
    QString text = QStringLiteral("原来的");
    // An unknown label leaves the text passed in untouched.
    lists.GetListByLabel(QStringLiteral("没有这个"), text);
    QCOMPARE(text, QStringLiteral("原来的"));
}

void TestPickLists::firstLabelledEditInsertsAndIsFoundAgain()
{
    // With the label removed, the first SetListByLabel must insert a row keyed one above the
    // current maximum.
    Db().Execute(QStringLiteral("delete from options where [Label]='考核等级'"));
    TPickListSet lists;
    const int before = lists.Count();
    const QString third = lists.GetList(2);
    const int maxKey = Db().ScalarValue(QStringLiteral("select max([Key]) from options")).toInt();
    lists.SetListByLabel(QStringLiteral("考核等级"), QStringLiteral("优\r\n良"));
    QCOMPARE(Db().ScalarValue(QStringLiteral("select [Key] from options where [Label]='考核等级'")).toInt(), maxKey + 1);
    // Found again in the same run: a second edit changes the cached row instead of inserting.
    QString text;
    lists.GetListByLabel(QStringLiteral("考核等级"), text);
    QCOMPARE(text, QStringLiteral("优\r\n良"));
    lists.SetListByLabel(QStringLiteral("考核等级"), QStringLiteral("优\r\n良\r\n差"));
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from options where [Label]='考核等级'")).toInt(), 1);
    QCOMPARE(lists.Count(), before + 1);
    // The new row is keyed after all the others, so existing positions do not shift.
    QCOMPARE(lists.GetList(2), third);
}

void TestPickLists::saveAllKeepsLabelsAcrossRestart()
{
    TPickListSet lists;
    lists.SetListByLabel(QStringLiteral("考核期间"), QStringLiteral("一季度\r\n二季度"));
    lists.SetList(9, QStringLiteral("张经理"));
    lists.SaveAll();
    TPickListSet restarted;
    QString text;
    restarted.GetListByLabel(QStringLiteral("考核期间"), text);
    QCOMPARE(text, QStringLiteral("一季度\r\n二季度"));
    QCOMPARE(restarted.GetList(9), QStringLiteral("张经理"));
}

void TestPickLists::countCreatesKeysOnEmptyTable()
{
    Db().Execute(QStringLiteral("delete from options"));
    TPickListSet lists;
    QCOMPARE(lists.Count(), 0);
    // On an empty table SetCount creates keys 1 through 29, each with an empty list.
    lists.SetCount(29);
    QCOMPARE(lists.Count(), 29);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select min([Key]) from options")).toInt(), 1);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select max([Key]) from options")).toInt(), 29);
    QCOMPARE(lists.GetList(28), QString());
}

void TestPickLists::splitAndJoin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("empty") << "" << QStringList{};
    // Empty text splits into no items, and joining no items gives empty text again; blank lines
    // between items survive both ways.
    QTest::newRow("blank line stays") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("one") << "汉族" << QStringList{"汉族"};
}

void TestPickLists::splitAndJoin()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(TPickListSet::SplitList(text), items);
    QCOMPARE(TPickListSet::JoinList(items), text);
}

QTEST_GUILESS_MAIN(TestPickLists)
#include "tst_PickLists.moc"
