/*
 * Tests TCustomWhere search conditions, TConditionBuilder and TEntityTable saving, deleting and
 * neighbour loading against a test database, using a small tools entity. RTool is the plain
 * record, TToolWhere declares the search conditions, and TToolSet is the record set whose static
 * Save, Delete and LoadNeighbour go through one shared TEntityTable. Conditions are set through
 * fields of the where object's dataset. ConditionText joins the fragments as " and ..." in
 * declaration order, and Statement puts them into a template's %s behind a leading where. init
 * creates a fresh TTestDatabase and tools table before each test, and cleanup drops it and resets
 * the prompter, so ids always start at 1.
 */
#include "CustomWhere.h"
#include "EntityTable.h"
#include "RecordSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QTest>

namespace {

// A small entity built the way every entity of the program is: record, conditions, set.
struct RTool
{
    // Id 0 marks a record that is not saved yet; Save then inserts it and assigns the new key.
    int Id = 0;
    QString Code;
    QString Name;
    // An invalid QVariant stands for a missing purchase date.
    QVariant Buydate;
    int Qty = 0;
};

class TToolWhere : public TCustomWhere
{
public:
    TToolWhere()
    {
        // Each condition takes a kind, a field name, a label and the columns it tests. The key
        // condition gets no label, and clearDropsConditions expects its field hidden.
        IdFld = AddCondition(TConditionKind::Key, QStringLiteral("Id"), QString(), {QStringLiteral("t.Id")});
        NameFld = AddCondition(TConditionKind::TextContains, QStringLiteral("Name"), QStringLiteral("名称"),
                               {QStringLiteral("t.Name")});
        CodeFld = AddCondition(TConditionKind::TextEquals, QStringLiteral("Code"), QStringLiteral("编码"),
                               {QStringLiteral("t.Code")});
        Buydate1Fld = AddCondition(TConditionKind::DateFrom, QStringLiteral("Buydate1"),
                                   QStringLiteral("购买日期"), {QStringLiteral("t.Buydate")});
        Buydate2Fld = AddCondition(TConditionKind::DateTo, QStringLiteral("Buydate2"), QStringLiteral("至"),
                                   {QStringLiteral("t.Buydate")});
        Qty1Fld = AddCondition(TConditionKind::NumberFrom, QStringLiteral("Qty1"), QStringLiteral("数量"),
                               {QStringLiteral("t.Qty")});
        Qty2Fld = AddCondition(TConditionKind::NumberTo, QStringLiteral("Qty2"), QStringLiteral("至"),
                               {QStringLiteral("t.Qty")});
        // The keyword condition spans two columns, which end up joined with or inside one
        // bracketed fragment.
        KeywordFld =
            AddCondition(TConditionKind::Keyword, QStringLiteral("Keyword"), QStringLiteral("关键字"),
                         {QStringLiteral("t.Code"), QStringLiteral("t.Name")});
        // Comes after every AddCondition; the dataset starts in Insert state with one record, as
        // clearDropsConditions checks.
        CreateDataSet();
    }
    TField* IdFld;
    TField* NameFld;
    TField* CodeFld;
    TField* Buydate1Fld;
    TField* Buydate2Fld;
    TField* Qty1Fld;
    TField* Qty2Fld;
    TField* KeywordFld;
};

class TToolSet : public TRecordSet
{
public:
    TToolSet()
    {
        IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
        CodeFld = AddField(TFieldType::WideText, QStringLiteral("Code"), 20, true, QStringLiteral("编码"));
        NameFld = AddField(TFieldType::WideText, QStringLiteral("Name"), 40, true, QStringLiteral("名称"));
        BuydateFld =
            AddField(TFieldType::DateTime, QStringLiteral("Buydate"), 0, true, QStringLiteral("购买日期"));
        QtyFld = AddField(TFieldType::Integer, QStringLiteral("Qty"), 0, true, QStringLiteral("数量"));
    }
    TField* IdFld;
    TField* CodeFld;
    TField* NameFld;
    TField* BuydateFld;
    TField* QtyFld;
    // Holds the conditions OpenWhere applies.
    TToolWhere Where;

    int OpenWhere()
    {
        // The template's %s takes the condition text, so with no conditions a double space is left
        // behind. Returns the number of rows opened.
        return Open(Where.Statement(QStringLiteral("select * from tools t %s order by t.Id desc")));
    }

    static RTool Read(const TDataSet& ds)
    {
        RTool r;
        r.Id = ds.FieldByName(QStringLiteral("Id")).AsInteger();
        r.Code = ds.FieldByName(QStringLiteral("Code")).AsString();
        r.Name = ds.FieldByName(QStringLiteral("Name")).AsString();
        const TField& buydate = ds.FieldByName(QStringLiteral("Buydate"));
        // A null date becomes an invalid QVariant, the same convention Save uses, so records
        // round-trip.
        r.Buydate = buydate.IsNull() ? QVariant() : QVariant(buydate.AsDateTime());
        r.Qty = ds.FieldByName(QStringLiteral("Qty")).AsInteger();
        return r;
    }

    static const TEntityTable& Table()
    {
        // Built once on first use and shared by Save, Delete and LoadNeighbour. The insert
        // statement lists Id among its parameters, and the last template takes a condition in %s.
        static const TEntityTable table{
            QStringLiteral("tools"),
            QStringLiteral("Id"),
            QStringLiteral("t.Id"),
            QStringLiteral("insert into tools (Code, Name, Buydate, Qty, Id) values (:Code, :Name, :Buydate, "
                           ":Qty, :Id)"),
            QStringLiteral(
                "update tools set Code=:Code, Name=:Name, Buydate=:Buydate, Qty=:Qty where Id=:Id"),
            QStringLiteral("delete from tools where Id=:Id"),
            QStringLiteral("select top 1 t.* from tools t where %s")};
        return table;
    }
    static bool Save(RTool& r)
    {
        return Table().Save(
            r.Id, {DBParam(QStringLiteral("Code"), r.Code), DBParam(QStringLiteral("Name"), r.Name),
                   DBParam(QStringLiteral("Buydate"),
                           r.Buydate.isValid() ? r.Buydate : QVariant(QMetaType::fromType<QDateTime>())),
                   DBParam(QStringLiteral("Qty"), r.Qty)});
    }
    static bool Delete(int id) { return Table().Delete(id); }
    static bool LoadNeighbour(int id, int direction, RTool& r)
    {
        // The loader runs only when a row is found; otherwise r is left as it was, which the
        // loadNeighbour test relies on.
        return Table().LoadNeighbour(id, direction, [&](const TDataSet& ds) { r = Read(ds); });
    }
};

} // namespace

class TestCustomWhere : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup();
    void emptyWhereLoadsAllInTemplateOrder();
    void textConditionFindsEveryContainingName();
    void fromDateAloneGivesOneFragment();
    void fragmentsFollowDeclarationOrder();
    void searches_data();
    void searches();
    void clearDropsConditions();
    void builderPieces();
    void firstSaveGetsIdOne();
    void saveOfMissingRowReportsFalse();
    void deleteReportsOneRow();
    void loadNeighbour_data();
    void loadNeighbour();
    void nextKeyOfOwnKeyColumn();
    void savedRecordMirroredIntoCache();

private:
    static RTool Tool(const QString& code, const QString& name, const QVariant& buydate = QVariant(),
                      int qty = 0);
    static QList<int> Ids(TToolSet& set);

    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestCustomWhere::init()
{
    FDb = std::make_unique<TTestDatabase>();
    // A fresh table for each test makes keys start at 1.
    Db().Execute(QStringLiteral("create table tools (Id integer primary key, Code varchar(20), Name "
                                "varchar(40), Buydate timestamp, Qty integer)"));
}

void TestCustomWhere::cleanup()
{
    // Drops the database before the next init creates another.
    FDb.reset();
    FPrompter.Reset();
}

RTool TestCustomWhere::Tool(const QString& code, const QString& name, const QVariant& buydate, int qty)
{
    RTool r;
    r.Code = code;
    r.Name = name;
    r.Buydate = buydate;
    r.Qty = qty;
    return r;
}

QList<int> TestCustomWhere::Ids(TToolSet& set)
{
    QList<int> ids;
    TDataSet& ds = set.DataSet();
    // Walks the whole open dataset from its first row, reading Id through the set's own field.
    for (ds.First(); !ds.Eof(); ds.Next())
        ids << set.IdFld->AsInteger();
    return ids;
}

void TestCustomWhere::emptyWhereLoadsAllInTemplateOrder()
{
    for (const QString& name : {QStringLiteral("锤子"), QStringLiteral("扳手"), QStringLiteral("钳子")}) {
        RTool r = Tool(QString(), name);
        QVERIFY(TToolSet::Save(r));
    }
    TToolSet set;
    QVERIFY(set.Where.ConditionText().isEmpty());
    // The three saves got ids 1, 2 and 3, and the template's descending order returns them
    // reversed.
    QCOMPARE(set.OpenWhere(), 3);
    // The empty condition text leaves two spaces where %s stood.
    QCOMPARE(set.SqlText(), QStringLiteral("select * from tools t  order by t.Id desc"));
    QCOMPARE(Ids(set), QList<int>({3, 2, 1}));
}

void TestCustomWhere::textConditionFindsEveryContainingName()
{
    for (const QString& name : {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("小张"),
                                QStringLiteral("张"), QStringLiteral("王张五")}) {
        RTool r = Tool(QString(), name);
        QVERIFY(TToolSet::Save(r));
    }
    TToolSet set;
    // Contains matching picks ids 1, 3, 4 and 5, which hold 张 anywhere in the name; id 2 (李四) does
    // not.
    set.Where.NameFld->SetAsString(QStringLiteral("张"));
    QCOMPARE(set.OpenWhere(), 4);
    QCOMPARE(Ids(set), QList<int>({5, 4, 3, 1}));
}

void TestCustomWhere::fromDateAloneGivesOneFragment()
{
    RTool before = Tool(QString(), QStringLiteral("旧"), QDateTime(QDate(2013, 3, 11), QTime(23, 59)));
    RTool sameDay = Tool(QString(), QStringLiteral("当天"), QDateTime(QDate(2013, 3, 12), QTime(0, 0)));
    RTool later = Tool(QString(), QStringLiteral("当天下午"), QDateTime(QDate(2013, 3, 12), QTime(15, 0)));
    RTool none = Tool(QString(), QStringLiteral("无日期"));
    QVERIFY(TToolSet::Save(before) && TToolSet::Save(sameDay) && TToolSet::Save(later) &&
            TToolSet::Save(none));
    TToolSet set;
    set.Where.Buydate1Fld->SetAsDate(QDate(2013, 3, 12));
    // A from-date alone gives a single fragment comparing against the day's start.
    QCOMPARE(set.Where.ConditionText(), QStringLiteral(" and t.Buydate>='2013-03-12'"));
    QCOMPARE(set.OpenWhere(), 2);
    QCOMPARE(set.SqlText(),
             QStringLiteral("select * from tools t  where t.Buydate>='2013-03-12' order by t.Id desc"));
    // Ids 2 (0:00) and 3 (15:00) on the 12th match. Id 1 (23:59 on the 11th) and id 4 (no date) do
    // not.
    QCOMPARE(Ids(set), QList<int>({3, 2}));
    // The upper bound takes its whole day, a moment with a time on it too.
    set.Where.Buydate2Fld->SetAsDate(QDate(2013, 3, 12));
    // An upper bound on the 12th still keeps id 3 at 15:00, so it covers the whole day.
    QCOMPARE(set.OpenWhere(), 2);
    QCOMPARE(Ids(set), QList<int>({3, 2}));
    set.Where.Buydate1Fld->Clear();
    set.Where.Buydate2Fld->SetAsDate(QDate(2013, 3, 11));
    // With only an upper bound on the 11th, id 1 at 23:59 matches alone.
    QCOMPARE(set.OpenWhere(), 1);
    QCOMPARE(Ids(set), QList<int>({1}));
}

void TestCustomWhere::fragmentsFollowDeclarationOrder()
{
    TToolWhere where;
    where.Qty2Fld->SetAsInteger(5);
    where.KeywordFld->SetAsString(QStringLiteral("k"));
    where.NameFld->SetAsString(QStringLiteral("张"));
    where.IdFld->SetAsInteger(2);
    where.Qty1Fld->SetAsInteger(0);
    // The fields were set in another order, yet the fragments follow the order of AddCondition. A
    // NumberFrom of 0 still counts as set and gives t.Qty>=0.
    QCOMPARE(where.ConditionText(),
             QStringLiteral(" and t.Id=2 and t.Name like '%张%' and t.Qty>=0 and t.Qty<=5"
                            " and (t.Code like '%k%' or t.Name like '%k%')"));
    // Statement turns the leading " and" into " where ".
    QCOMPARE(
        where.Statement(QStringLiteral("select * from tools t %s order by t.Id")),
        QStringLiteral("select * from tools t  where t.Id=2 and t.Name like '%张%' and t.Qty>=0 and t.Qty<=5"
                       " and (t.Code like '%k%' or t.Name like '%k%') order by t.Id"));
    // A key of 0 means "no key condition".
    where.IdFld->SetAsInteger(0);
    QVERIFY(!where.ConditionText().contains(QStringLiteral("t.Id")));
}

void TestCustomWhere::searches_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<int>>("ids");
    // Rows: 1 is A'1/锤子, 2 is B2/O'Brien, 3 is xy3/"OBrien C:\tools". "b%n" matches both Brien
    // names, so 3 and 2. "O_B" matches only O'B because _ needs exactly one character, so only 2.
    QTest::newRow("quote in contains") << "Name"
                                       << "O'B" << QList<int>{2};
    QTest::newRow("quote in equals") << "Code"
                                     << "A'1" << QList<int>{1};
    QTest::newRow("contains ignores case") << "Name"
                                           << "obrien" << QList<int>{3};
    QTest::newRow("percent keeps its meaning") << "Name"
                                               << "b%n" << QList<int>{3, 2};
    QTest::newRow("underscore keeps its meaning") << "Name"
                                                  << "O_B" << QList<int>{2};
    // Keyword "a'" matches code A'1 regardless of case, and "XY" matches xy3.
    QTest::newRow("keyword over code and name") << "Keyword"
                                                << "a'" << QList<int>{1};
    QTest::newRow("keyword ignores case") << "Keyword"
                                          << "XY" << QList<int>{3};
    QTest::newRow("backslash is plain text") << "Name"
                                             << "C:\\t" << QList<int>{3};
    QTest::newRow("no match") << "Name"
                              << "'; drop table tools; --" << QList<int>{};
}

void TestCustomWhere::searches()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QList<int>, ids);
    RTool a = Tool(QStringLiteral("A'1"), QStringLiteral("锤子"));
    RTool b = Tool(QStringLiteral("B2"), QStringLiteral("O'Brien"));
    RTool c = Tool(QStringLiteral("xy3"), QStringLiteral("OBrien C:\\tools"));
    QVERIFY(TToolSet::Save(a) && TToolSet::Save(b) && TToolSet::Save(c));
    TToolSet set;
    // The field name picks the condition, so one test covers both text and keyword conditions.
    set.Where.DataSet().FieldByName(field).SetAsString(value);
    QCOMPARE(set.OpenWhere(), int(ids.size()));
    QCOMPARE(Ids(set), ids);
    // An empty prompter means the statement ran without a reported error.
    QVERIFY(FPrompter.Texts.isEmpty());
    // All three rows survive the "drop table" search text.
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from tools")).toInt(), 3);
}

void TestCustomWhere::clearDropsConditions()
{
    TToolWhere where;
    // A new where object sits in Insert state with its single record.
    QCOMPARE(where.DataSet().State(), TDataSetState::Insert);
    QCOMPARE(where.NameFld->Size(), 140);
    QVERIFY(!where.IdFld->Visible());
    where.NameFld->SetAsString(QStringLiteral("张"));
    where.Buydate1Fld->SetAsDate(QDate(2013, 1, 1));
    where.Clear();
    QVERIFY(where.ConditionText().isEmpty());
    // Clear empties the conditions but stays in Insert with one record, ready for new input.
    QCOMPARE(where.DataSet().State(), TDataSetState::Insert);
    QCOMPARE(where.DataSet().RecordCount(), 1);
}

void TestCustomWhere::builderPieces()
{
    TConditionBuilder builder;
    // A zero key, empty text and a null date each add nothing.
    builder.Key(QStringLiteral("e.Id"), 0);
    builder.TextContains(QStringLiteral("e.Name"), QString());
    builder.DateFrom(QStringLiteral("e.Born"), QDate());
    QVERIFY(builder.Text().isEmpty());
    QVERIFY(builder.WhereClause().isEmpty());
    // The quote is doubled and % is appended, giving like '01''%'.
    builder.TextStartsWith(QStringLiteral("d.Code"), QStringLiteral("01'"));
    builder.Append(QStringLiteral(" and abs(u.Retmust)=1"));
    QCOMPARE(builder.Text(), QStringLiteral(" and d.Code like '01''%' and abs(u.Retmust)=1"));
    QCOMPARE(builder.WhereClause(), QStringLiteral(" where d.Code like '01''%' and abs(u.Retmust)=1"));
    // FormatStatement fills %s and turns %% into %, so 'a%%' becomes 'a%'.
    QCOMPARE(TConditionBuilder::FormatStatement(
                 QStringLiteral("select * from t where 1=1 %s and x like 'a%%'"), builder.Text()),
             QStringLiteral(
                 "select * from t where 1=1  and d.Code like '01''%' and abs(u.Retmust)=1 and x like 'a%'"));
    // Statement replaces the leading " and" with " where ".
    QCOMPARE(builder.Statement(QStringLiteral("select * from t %s")),
             QStringLiteral("select * from t  where d.Code like '01''%' and abs(u.Retmust)=1"));
}

void TestCustomWhere::firstSaveGetsIdOne()
{
    RTool first =
        Tool(QStringLiteral("T1"), QStringLiteral("锤子"), QDateTime(QDate(2013, 3, 12), QTime(0, 0)), 2);
    // Id 0 inserts and receives key 1; the next insert receives 2.
    QVERIFY(TToolSet::Save(first));
    QCOMPARE(first.Id, 1);
    RTool second = Tool(QStringLiteral("T2"), QStringLiteral("扳手"));
    QVERIFY(TToolSet::Save(second));
    QCOMPARE(second.Id, 2);
    first.Name = QStringLiteral("大锤");
    // A nonzero Id updates the row in place and keeps its key.
    QVERIFY(TToolSet::Save(first));
    QCOMPARE(first.Id, 1);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Name from tools where Id=1")).toString(),
             QStringLiteral("大锤"));
    // Save leaves no transaction open.
    QCOMPARE(Db().TransactionDepth(), 0);
}

void TestCustomWhere::saveOfMissingRowReportsFalse()
{
    RTool ghost = Tool(QStringLiteral("G"), QStringLiteral("不存在"));
    ghost.Id = 99;
    // An update that finds no row reports false, inserts nothing and leaves the Id as it was.
    QVERIFY(!TToolSet::Save(ghost));
    QCOMPARE(ghost.Id, 99);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from tools")).toInt(), 0);
    QCOMPARE(Db().TransactionDepth(), 0);
}

void TestCustomWhere::deleteReportsOneRow()
{
    RTool r = Tool(QStringLiteral("T1"), QStringLiteral("锤子"));
    QVERIFY(TToolSet::Save(r));
    QVERIFY(TToolSet::Delete(r.Id));
    // A second delete finds no row and reports false.
    QVERIFY(!TToolSet::Delete(r.Id));
}

void TestCustomWhere::loadNeighbour_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("expected"); // 0: not found
    // Direction 0 loads the given key, 1 the next key and 2 the previous one. An expected value of
    // 0 means no row is found.
    QTest::newRow("this") << 2 << 0 << 2;
    QTest::newRow("next") << 2 << 1 << 3;
    QTest::newRow("previous") << 2 << 2 << 1;
    QTest::newRow("past the end") << 3 << 1 << 0;
    QTest::newRow("before the start") << 1 << 2 << 0;
    QTest::newRow("gone") << 7 << 0 << 0;
}

void TestCustomWhere::loadNeighbour()
{
    QFETCH(int, id);
    QFETCH(int, direction);
    QFETCH(int, expected);
    for (int i = 1; i <= 3; ++i) {
        RTool r = Tool(QStringLiteral("T%1").arg(i), QStringLiteral("工具%1").arg(i),
                       QDateTime(QDate(2013, 3, i), QTime(0, 0)), i);
        QVERIFY(TToolSet::Save(r));
    }
    // The record is prefilled, so a miss can be seen to leave it untouched.
    RTool record = Tool(QStringLiteral("keep"), QStringLiteral("原样"));
    record.Id = id;
    QCOMPARE(TToolSet::LoadNeighbour(id, direction, record), expected != 0);
    if (expected) {
        QCOMPARE(record.Id, expected);
        QCOMPARE(record.Name, QStringLiteral("工具%1").arg(expected));
        QCOMPARE(record.Buydate.toDateTime(), QDateTime(QDate(2013, 3, expected), QTime(0, 0)));
        QCOMPARE(record.Qty, expected);
    } else {
        QCOMPARE(record.Id, id);
        QCOMPARE(record.Name, QStringLiteral("原样"));
    }
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestCustomWhere::nextKeyOfOwnKeyColumn()
{
    // Bracketed names are passed through as they are into the key column and statements.
    Db().Execute(QStringLiteral("create table options ([Key] integer primary key, [Label] varchar(40))"));
    Db().BeginTrans();
    // NextKey gives one past the largest key, 1 on an empty table. It runs inside a transaction
    // that is rolled back.
    QCOMPARE(NextKey(QStringLiteral("options"), QStringLiteral("[Key]")), 1);
    Db().RollbackTrans();
    // No aliased key column is given, yet Save and LoadNeighbour still work.
    const TEntityTable options{QStringLiteral("options"),
                               QStringLiteral("[Key]"),
                               QString(),
                               QStringLiteral("insert into options ([Key], [Label]) values (:Key, :Label)"),
                               QStringLiteral("update options set [Label]=:Label where [Key]=:Key"),
                               QStringLiteral("delete from options where [Key]=:Key"),
                               QStringLiteral("select top 1 * from options where %s")};
    int key = 0;
    // A key of 0 makes Save insert and write the new key back into key.
    QVERIFY(options.Save(key, {DBParam(QStringLiteral("Label"), QStringLiteral("甲"))}));
    QCOMPARE(key, 1);
    key = 0;
    QVERIFY(options.Save(key, {DBParam(QStringLiteral("Label"), QStringLiteral("乙"))}));
    QCOMPARE(key, 2);
    Db().BeginTrans();
    // After keys 1 and 2, the next key is 3.
    QCOMPARE(NextKey(QStringLiteral("options"), QStringLiteral("[Key]")), 3);
    Db().RollbackTrans();
    QString label;
    QVERIFY(options.LoadNeighbour(
        1, 1, [&](const TDataSet& ds) { label = ds.FieldByName(QStringLiteral("Label")).AsString(); }));
    QCOMPARE(label, QStringLiteral("乙"));
}

void TestCustomWhere::savedRecordMirroredIntoCache()
{
    TToolSet set;
    // The set is opened empty before the save.
    QCOMPARE(set.OpenWhere(), 0);
    RTool r = Tool(QStringLiteral("T1"), QStringLiteral("锤子"), QVariant(), 4);
    QVERIFY(TToolSet::Save(r));
    TDataSet& ds = set.DataSet();
    // The saved row is appended to the open set by hand, so it shows there without reopening.
    ds.Append();
    set.IdFld->SetAsInteger(r.Id);
    set.CodeFld->SetAsString(r.Code);
    set.NameFld->SetAsString(r.Name);
    set.QtyFld->SetAsInteger(r.Qty);
    set.PostIfEditing();
    QCOMPARE(ds.RecordCount(), 1);
    QVERIFY(ds.Locate(QStringLiteral("Id"), r.Id));
    // Read works on the cached row just as on a loaded one.
    QCOMPARE(TToolSet::Read(ds).Name, QStringLiteral("锤子"));
}

QTEST_GUILESS_MAIN(TestCustomWhere)
#include "tst_CustomWhere.moc"
