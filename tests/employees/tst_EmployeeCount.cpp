/*
 * Tests TEmployeeCount, which groups the employees open in a TEmployeeSet by one chosen item into
 * rows of item, head count and share, and tests TAgecountSet, the editable table of age bands.
 * Each test gets a fresh schema database and window session. AddPeople inserts two departments of
 * one name plus the employees, SetBands replaces the agecount rows, and Rows reads the result back
 * as text. The source set must be opened with OpenWhere and attached with SetSourceSet before
 * CountBy is called. Ages are measured against Today through SetReferenceDate.
 */
#include "AgecountSet.h"
#include "EmployeeCount.h"
#include "EmployeeSet.h"
#include "TestDatabase.h"
#include "WindowSession.h"

#include <QTest>

namespace {

// The day every age is counted up to, so the counts do not depend on the day the test runs.
const QDate Today(2024, 6, 15);

// One fixture employee: sex text, department id (1 or 2, as AddPeople creates) and age in whole
// years on Today.
struct TPerson
{
    QString Sex;
    int DeptId;
    int Age; // 0: no birthday
};

void Exec(const QString& sql, const TDBParameters& params = {})
{
    Db().Execute(sql, params);
}

// Two departments of the same name under different codes, the one with the later code stored first.
void AddPeople(const QList<TPerson>& people)
{
    // Department 1 has code 02 and department 2 code 01, so code order lists department 2 first.
    Exec(QStringLiteral(
        "insert into department(Id, Code, Name) values (1, '02', '销售部'), (2, '01', '销售部')"));
    for (const TPerson& p : people) {
        REmployee e;
        e.Name = QStringLiteral("员工");
        e.Sex = p.Sex;
        e.DutyDeptId = p.DeptId;
        if (p.Age > 0)
            e.Birthday = Today.addYears(-p.Age).startOfDay();
        QVERIFY(TEmployeeSet::SaveEmployee(e));
    }
}

using TBands = QList<std::tuple<QString, int, int>>;

// Bands get ids 1, 2, … in list order and are written with bound parameters.
void SetBands(const TBands& bands)
{
    Exec(QStringLiteral("delete from agecount"));
    int id = 0;
    for (const auto& [name, low, high] : bands)
        Exec(QStringLiteral("insert into agecount(Id, ItemName, Agemin, Agemax) values (:Id, :ItemName, "
                            ":Agemin, :Agemax)"),
             {DBParam(QStringLiteral("Id"), ++id), DBParam(QStringLiteral("ItemName"), name),
              DBParam(QStringLiteral("Agemin"), low), DBParam(QStringLiteral("Agemax"), high)});
}

// "项目 人数 比例" of every result row, first to last.
QStringList Rows(TEmployeeCount& count)
{
    QStringList rows;
    TDataSet& result = count.DataSet();
    // Walks from First to Eof, leaving the result positioned past its last row.
    for (result.First(); !result.Eof(); result.Next())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(count.ItemField->AsString(), count.CountField->AsString(),
                         count.RateFld->AsString());
    return rows;
}

} // namespace

class TestEmployeeCount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        StartWindowSession();
    }
    void cleanup()
    {
        KeyValues().DataSet().Close();
        FDb.reset();
    }

    void countsAndRates_data()
    {
        QTest::addColumn<TBands>("bands");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("rows");
        // Agemin counts as inside a band and Agemax as outside. With ages 30, 25, 0, 29 and 39,
        // the first band holds 25 and 29 and the second holds 30 and 39. Shares are taken over all
        // five people, so the two bands total 80%.
        const TBands adjacent{{QStringLiteral("20-29岁"), 20, 30}, {QStringLiteral("30-39岁"), 30, 40}};
        // Three men and two women out of five give 60.00% and 40.00%, formatted to two decimals.
        QTest::newRow("sex") << adjacent << QStringLiteral("性别")
                             << QStringList{QStringLiteral("男 3 60.00%"), QStringLiteral("女 2 40.00%")};
        // Department 2 (code 01) has two people and department 1 (code 02) has three; rows follow
        // code order, so the count of 2 comes before 3 although the names match.
        QTest::newRow("departments of one name, in code order")
            << adjacent << QStringLiteral("部门")
            << QStringList{QStringLiteral("销售部 2 40.00%"), QStringLiteral("销售部 3 60.00%")};
        // 30 is the upper bound of the first band and the lower bound of the second; no birthday is 0.
        QTest::newRow("age at a bound")
            << adjacent << QStringLiteral("年龄")
            << QStringList{QStringLiteral("20-29岁 2 40.00%"), QStringLiteral("30-39岁 2 40.00%")};
        // One person may count in several bands. The 20-35 band holds 25, 29 and 30, the 30-40
        // band holds 30 and 39, and the 0-1 band catches the person without a birthday, whose age
        // is 0. Shares still divide by five, so they add up past 100%.
        QTest::newRow("overlapping bands")
            << TBands{{QStringLiteral("20-34岁"), 20, 35},
                      {QStringLiteral("30-39岁"), 30, 40},
                      {QStringLiteral("无生日"), 0, 1}}
            << QStringLiteral("年龄")
            << QStringList{QStringLiteral("20-34岁 3 60.00%"), QStringLiteral("30-39岁 2 40.00%"),
                           QStringLiteral("无生日 1 20.00%")};
    }
    void countsAndRates()
    {
        QFETCH(TBands, bands);
        QFETCH(QString, item);
        QFETCH(QStringList, rows);
        AddPeople({{QStringLiteral("男"), 1, 30},
                   {QStringLiteral("女"), 2, 25},
                   {QStringLiteral("男"), 1, 0},
                   {QStringLiteral("男"), 2, 29},
                   {QStringLiteral("女"), 1, 39}});
        SetBands(bands);
        TEmployeeSet employees;
        employees.SetReferenceDate(Today);
        // OpenWhere with no conditions returns all five people; the count reads its rows from this
        // open set.
        QCOMPARE(employees.OpenWhere(), 5);
        TEmployeeCount count;
        count.SetSourceSet(&employees);
        count.CountBy(item);
        QCOMPARE(Rows(count), rows);
        // The item column's label takes the chosen item's caption.
        QCOMPARE(count.ItemField->DisplayLabel(), item);
    }

    void emptyListHasNoShare()
    {
        SetBands({{QStringLiteral("20-29岁"), 20, 30}});
        TEmployeeSet employees;
        QCOMPARE(employees.OpenWhere(), 0);
        TEmployeeCount count;
        count.SetSourceSet(&employees);
        count.CountBy(QStringLiteral("年龄"));
        // With no people, each age band still yields a row with a zero count and 0.00%, while
        // counting by sex yields no rows at all.
        QCOMPARE(Rows(count), QStringList{QStringLiteral("20-29岁 0 0.00%")});
        count.CountBy(QStringLiteral("性别"));
        QCOMPARE(Rows(count), QStringList());
    }

    void itemsFollowCaptions()
    {
        TEmployeeSet employees;
        // Renaming a field's display label renames the item offered for it, so items follow the
        // source set's field captions.
        employees.EmployTypeFld->SetDisplayLabel(QStringLiteral("用工类别"));
        TEmployeeCount count;
        count.SetSourceSet(&employees);
        // ListItems replaces the list's contents: the old entry is gone and exactly 14 items
        // remain, sex first and age last.
        QStringList items{QStringLiteral("旧")};
        count.ListItems(items);
        QCOMPARE(items.size(), 14);
        QCOMPARE(items.first(), QStringLiteral("性别"));
        QCOMPARE(items[12], QStringLiteral("用工类别"));
        QCOMPARE(items.last(), QStringLiteral("年龄"));
    }

    void unknownItemKeepsResult()
    {
        AddPeople({{QStringLiteral("男"), 1, 30}});
        TEmployeeSet employees;
        employees.OpenWhere();
        TEmployeeCount count;
        count.SetSourceSet(&employees);
        count.CountBy(QStringLiteral("性别"));
        // An item name that CountBy does not know leaves the previous result and its caption in
        // place.
        count.CountBy(QStringLiteral("没有的项目"));
        QCOMPARE(Rows(count), QStringList{QStringLiteral("男 1 100.00%")});
        QCOMPARE(count.ItemField->DisplayLabel(), QStringLiteral("性别"));
    }

    void savesAndDeletesBands()
    {
        SetBands({{QStringLiteral("20-29岁"), 20, 30}});
        TAgecountSet bands;
        bands.OpenAll();
        TDataSet& rows = bands.DataSet();
        // The appended band gets id 2 on SaveAll, one past the existing band.
        rows.Append();
        bands.ItemNameFld->SetAsString(QStringLiteral("新的年龄段"));
        bands.AgeminFld->SetAsInteger(30);
        bands.AgemaxFld->SetAsInteger(40);
        rows.Post();
        QVERIFY(bands.SaveAll());
        QVERIFY(rows.Locate(QStringLiteral("ItemName"), QStringLiteral("新的年龄段")));
        QCOMPARE(bands.IdFld->AsInteger(), 2);
        QCOMPARE(Db().ScalarValue(QStringLiteral("select Agemax from agecount where Id=2")).toInt(), 40);

        // A band never saved leaves only the cache.
        rows.Append();
        bands.ItemNameFld->SetAsString(QStringLiteral("未保存"));
        rows.Post();
        // The unsaved third row is dropped from the cache, bringing the count back to 2, but
        // DeleteCurrentRow reports false because no table row was deleted.
        QVERIFY(!bands.DeleteCurrentRow());
        QCOMPARE(rows.RecordCount(), 2);

        // From the first row, each delete removes a stored band and leaves the next one current,
        // so two calls empty both the cache and the table.
        rows.First();
        QVERIFY(bands.DeleteCurrentRow());
        QVERIFY(bands.DeleteCurrentRow());
        QCOMPARE(rows.RecordCount(), 0);
        QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from agecount")).toInt(), 0);
        // No bands left: the editor may still close.
        QVERIFY(bands.SaveAll());
    }

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
};

QTEST_GUILESS_MAIN(TestEmployeeCount)
#include "tst_EmployeeCount.moc"
