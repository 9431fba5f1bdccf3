/*
 * Checks the article and issue record sets on a fresh database that holds one employee and one
 * saved article. The Issue helper builds issues from that article and saves them. The tests then
 * read the issues back through joined lists, the return and reminder counts, keyword search and
 * deletion of the article. The expected counts rely on the article and the first issue both
 * getting key 1.
 */
#include "EventFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TooluseSet.h"
#include "qxLib.h"

#include <QTest>

using namespace EventFixture;

class TestToolSets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup() { FDb.reset(); }

    void issueListsItsArticleEmployeeAndDepartment();
    void returnDecidesTheReturnChoice_data();
    void returnDecidesTheReturnChoice();
    void reminderNextTuesdayIsNextWeek();
    void keywordFindsCodeOrName();
    void articleOutWithAnEmployeeIsNotDeleted_data();
    void articleOutWithAnEmployeeIsNotDeleted();

private:
    // Saves one issue of the fixture article to 张三 in the finance department. A failed save calls
    // qFatal, because QVERIFY can only return from a function that returns void.
    RTooluse Issue(double qty, bool retmust, double returned)
    {
        RTooluse issue = TTooluseSet::NewIssue(FTool);
        issue.EmpId = FZhang;
        issue.DeptId = int(Finance);
        issue.Qty = qty;
        issue.Retmust = retmust;
        issue.QtyReturn = returned;
        if (!TTooluseSet::Save(issue))
            qFatal("issue not saved");
        return issue;
    }

    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    RTool FTool;
};

void TestToolSets::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    FPrompter.Reset();
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH01"));
    FTool = RTool();
    FTool.Cata = QStringLiteral("工具");
    FTool.Code = QStringLiteral("GJ01");
    FTool.Name = QStringLiteral("电钻");
    FTool.Partno = QStringLiteral("Z1J-10");
    FTool.Price = 199.5;
    FTool.QtyTotal = 5;
    // The article is the first row in a fresh database, so its key is 1.
    QVERIFY(TToolSet::Save(FTool));
    QCOMPARE(FTool.Id, 1);
}

void TestToolSets::issueListsItsArticleEmployeeAndDepartment()
{
    RTooluse issue = Issue(2, true, 0);
    QCOMPARE(issue.Id, 1);
    TTooluseSet set;
    set.Where().ToolIdFld->SetAsInteger(FTool.Id);
    QCOMPARE(set.OpenWhere(), 1);
    const RTooluse listed = set.AsData();
    QCOMPARE(listed.ToolName, QStringLiteral("电钻"));
    QCOMPARE(listed.ToolPartno, QStringLiteral("Z1J-10"));
    QCOMPARE(listed.EmpName, QStringLiteral("张三"));
    QCOMPARE(listed.DeptName, QStringLiteral("财务部"));
    QCOMPARE(listed.Qty.toDouble(), 2.0);
    QVERIFY(listed.Retmust);
    // No reminder date was set, so the listed value is null or an invalid date; the business date
    // defaults to today.
    QVERIFY(listed.Hintdate.isNull() || !listed.Hintdate.toDate().isValid());
    QCOMPARE(listed.Bizdate.toDate(), QDate::currentDate());

    // Clear drops the earlier tool condition before a key that has no article is tried, and that
    // key must list nothing.
    set.Where().Clear();
    set.Where().ToolIdFld->SetAsInteger(FTool.Id + 1);
    QCOMPARE(set.OpenWhere(), 0);
}

void TestToolSets::returnDecidesTheReturnChoice_data()
{
    QTest::addColumn<bool>("retmust");
    QTest::addColumn<double>("returned");
    QTest::addColumn<QList<int>>("counts"); // 未归还, 已归还, 需归还, 不需归还
    // With 3 issued, returning 2 still counts as not returned and as needing return; returning all
    // 3 counts as returned; an issue that need not return counts only under the last choice.
    QTest::newRow("partly returned") << true << 2.0 << QList<int>{1, 0, 1, 0};
    QTest::newRow("fully returned") << true << 3.0 << QList<int>{0, 1, 1, 0};
    QTest::newRow("need not return") << false << 0.0 << QList<int>{0, 0, 0, 1};
}

void TestToolSets::returnDecidesTheReturnChoice()
{
    QFETCH(bool, retmust);
    QFETCH(double, returned);
    QFETCH(QList<int>, counts);
    RTooluse issue = Issue(3, retmust, 0);
    // Returning is editing the stored issue.
    issue.QtyReturn = returned;
    QVERIFY(TTooluseSet::Save(issue));
    QCOMPARE(issue.Id, 1);
    // The flag doubles as an index into counts, so the choices from NotReturned to NoReturn must
    // run 0 to 3 in the column order; each choice is checked through CountIssues and through the
    // set's filter.
    for (int flag = TTooluseWhere::NotReturned; flag <= TTooluseWhere::NoReturn; ++flag) {
        QCOMPARE(TTooluseSet::CountIssues(flag, -1), counts[flag]);
        TTooluseSet set;
        set.Where().RetFlagFld->SetAsInteger(flag);
        QCOMPARE(set.OpenWhere(), counts[flag]);
    }
    // -1 leaves both filters open, so the single issue is counted whatever its state.
    QCOMPARE(TTooluseSet::CountIssues(-1, -1), 1);
}

void TestToolSets::reminderNextTuesdayIsNextWeek()
{
    RTooluse issue = Issue(1, true, 0);
    // Nine days after the start of the current week falls in the following week, so the issue
    // counts under NextWeek and not under ThisWeek.
    issue.Hintdate = WeekStart().addDays(9);
    QVERIFY(TTooluseSet::Save(issue));
    QCOMPARE(TTooluseSet::CountIssues(-1, TTooluseWhere::ThisWeek), 0);
    QCOMPARE(TTooluseSet::CountIssues(-1, TTooluseWhere::NextWeek), 1);
}

void TestToolSets::keywordFindsCodeOrName()
{
    RTool other;
    other.Code = QStringLiteral("FZ02");
    other.Name = QStringLiteral("工作服");
    QVERIFY(TToolSet::Save(other));
    TToolSet set;
    // GJ matches only the first article's code and 工作 only the second article's name, so each
    // search lists one article.
    set.Where().KeywordFld->SetAsString(QStringLiteral("GJ"));
    QCOMPARE(set.OpenWhere(), 1);
    QCOMPARE(set.AsData().Name, QStringLiteral("电钻"));
    set.Where().KeywordFld->SetAsString(QStringLiteral("工作"));
    QCOMPARE(set.OpenWhere(), 1);
    QCOMPARE(set.AsData().Code, QStringLiteral("FZ02"));
    set.Where().Clear();
    QCOMPARE(set.OpenWhere(), 2);
}

void TestToolSets::articleOutWithAnEmployeeIsNotDeleted_data()
{
    QTest::addColumn<bool>("retmust");
    QTest::addColumn<double>("returned");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("not returned") << true << 1.0 << false;
    QTest::newRow("returned") << true << 2.0 << true;
    QTest::newRow("need not return") << false << 0.0 << true;
}

void TestToolSets::articleOutWithAnEmployeeIsNotDeleted()
{
    QFETCH(bool, retmust);
    QFETCH(double, returned);
    QFETCH(bool, deleted);
    Issue(2, retmust, returned);
    // The issued quantity is 2. Returning 1 leaves the article out, and the delete is refused with
    // one message; a full return, or an issue that need not be returned, lets the article be
    // deleted.
    QCOMPARE(TToolSet::Delete(FTool.Id), deleted);
    QCOMPARE(FPrompter.Texts.size(), deleted ? 0 : 1);
    if (!deleted)
        QVERIFY(FPrompter.LastText().contains(QStringLiteral("不能删除")));
    TToolSet set;
    QCOMPARE(set.OpenWhere(), deleted ? 0 : 1);
    // An article still out keeps its issue; a deleted one takes its settled issues along, so a
    // later article under the same key does not inherit them.
    QCOMPARE(TTooluseSet::CountIssues(-1, -1), deleted ? 0 : 1);
    // A depth of 0 shows that the delete left no transaction open, whether it was refused or done.
    QCOMPARE(Db().TransactionDepth(), 0);
}

QTEST_MAIN(TestToolSets)
#include "tst_ToolSets.moc"
