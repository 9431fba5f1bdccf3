/*
 * Tests TRecordSet and its subclass TPersonSet. Open runs a select, with or without DBParam
 * values, and loads the rows into a cached TDataSet. It returns the row count on success and -1 on
 * failure. Any message it raises is recorded in FPrompter.Texts, which the tests read. init builds
 * a person table with three known rows for every test. The tests then check how field values are
 * converted, errors, calculated fields and the cache helpers (Refresh, RefreshAt, JoinValues, Sum,
 * DeleteCurrent, DeleteAll, PostIfEditing, CancelEdit). Some of these helpers only move the cursor
 * or change the cache, and the tests confirm this.
 */
#include "RecordSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "qxLib.h"

#include <QTest>

namespace {

// An entity set as the program declares them.
class TPersonSet : public TQuerySet
{
public:
    // The declared names differ in case from the column names (ID, name), so Open must match them
    // without regard to case. Every declared field must appear in the result, or Open fails, as
    // missingColumnIsAnError shows.
    TPersonSet()
    {
        IdFld = AddField(TFieldType::Integer, QStringLiteral("ID"), 0, false);
        NameFld = AddField(TFieldType::WideText, QStringLiteral("name"), 40, true, QStringLiteral("姓名"));
        BornFld = AddField(TFieldType::DateTime, QStringLiteral("Born"), 0, true, QStringLiteral("出生日期"));
        WageFld = AddField(TFieldType::Float, QStringLiteral("Wage"));
        MarriedFld = AddField(TFieldType::Boolean, QStringLiteral("Married"));
        NoteFld = AddField(TFieldType::Memo, QStringLiteral("Note"));
        PhotoFld = AddField(TFieldType::Blob, QStringLiteral("Photo"), 0, false);
    }
    // The tests read values through these pointers instead of looking fields up by name.
    TField* IdFld;
    TField* NameFld;
    TField* BornFld;
    TField* WageFld;
    TField* MarriedFld;
    TField* NoteFld;
    TField* PhotoFld;
};

// Ordering by Id makes record numbers 1 to 3 match Ids 1 to 3 from init.
const QString SelectAll = QStringLiteral("select * from person order by Id");

} // namespace

class TestRecordSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup();
    void loadsEveryType();
    void parametersAreBound();
    void fractionalSecondsFromTheEngine();
    void emptyResultHasFields();
    void sqlErrorShowsStatementAndMessage();
    void missingColumnIsAnError();
    void closedSetIsReportedByCheckActive();
    void defaultFieldsWithoutDeclaration();
    void scratchSetReadsOneOffValues();
    void calculatedFieldsOnFetch();
    void refreshRereadsFromFirstRow();
    void refreshAtReturnsToRow();
    void joinValuesAndSum();
    void deleteCurrentAndAll();
    void postIfEditing();

private:
    void Insert(int id, const QString& name, const QVariant& born, const QVariant& wage,
                const QVariant& married);

    std::unique_ptr<TTestDatabase> FDb;
    // Collects the texts that the sets would show. cleanup resets it, so each test counts only its
    // own messages.
    TScriptedPrompter FPrompter;
};

void TestRecordSet::init()
{
    FDb = std::make_unique<TTestDatabase>();
    const bool pg = Db().IsSqlServer();
    // The Note and Photo column types depend on the engine. A server gets text and bytea, the
    // embedded file gets memo and blob.
    Db().Execute(
        QStringLiteral("create table person (Id integer primary key, Name varchar(40), Born timestamp, "
                       "Wage float, Married integer, [Note] %1, Photo %2)")
            .arg(pg ? QStringLiteral("text") : QStringLiteral("memo"),
                 pg ? QStringLiteral("bytea") : QStringLiteral("blob")));
    // Married is stored as -1 here, 1 on row 2 and 0 on row 3. loadsEveryType expects the first
    // two to read as true.
    Insert(1, QStringLiteral("张三"), QDateTime(QDate(1980, 1, 2), QTime(0, 0)), 2500.5, -1);
    // As a double, 0.1+0.2 is 0.30000000000000004, and AsString must still show "0.3".
    Insert(2, QStringLiteral("李四"), QDateTime(QDate(1990, 12, 31), QTime(8, 30, 15)), 0.1 + 0.2, 1);
    // Row 3 has null Born and Wage, so the tests can check how null values read back.
    Insert(3, QStringLiteral("O'Brien"), QVariant(), QVariant(), 0);
}

void TestRecordSet::cleanup()
{
    FDb.reset();
    FPrompter.Reset();
}

void TestRecordSet::Insert(int id, const QString& name, const QVariant& born, const QVariant& wage,
                           const QVariant& married)
{
    // An invalid QVariant is replaced by a null QVariant that still carries QDateTime or double as
    // its type, so the null is bound with a type.
    Db().ExecSql(
        QStringLiteral("insert into person (Id, Name, Born, Wage, Married) values "
                       "(:Id, :Name, :Born, :Wage, :Married)"),
        {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name),
         DBParam(QStringLiteral("Born"), born.isValid() ? born : QVariant(QMetaType::fromType<QDateTime>())),
         DBParam(QStringLiteral("Wage"), wage.isValid() ? wage : QVariant(QMetaType::fromType<double>())),
         DBParam(QStringLiteral("Married"), married)});
}

void TestRecordSet::loadsEveryType()
{
    // Photo goes in as raw bytes through TxDBParameter. The 3-byte value starts with a zero byte,
    // so the data must not be cut at that zero.
    Db().ExecSql(QStringLiteral("update person set [Note]=:Note, Photo=:Photo where Id=1"),
                 {DBParam(QStringLiteral("Note"), QStringLiteral("第一行\r\n第二行"))},
                 {TxDBParameter{QStringLiteral("Photo"), nullptr, QByteArray("\x00\xff\x10", 3)}});
    TPersonSet set;
    QCOMPARE(set.Open(SelectAll), 3);
    QCOMPARE(set.SqlText(), SelectAll);
    QCOMPARE(set.NameFld->DisplayWidth(), 75);
    const TDataSet& ds = set.DataSet();
    QCOMPARE(ds.RecNo(), 1);
    QCOMPARE(set.IdFld->AsInteger(), 1);
    QCOMPARE(set.NameFld->AsString(), QStringLiteral("张三"));
    // At midnight only the date is shown. On the next row, a time with seconds is shown in full.
    QCOMPARE(set.BornFld->AsString(), QStringLiteral("1980-01-02"));
    QCOMPARE(set.BornFld->AsDateTime(), QDateTime(QDate(1980, 1, 2), QTime(0, 0)));
    QCOMPARE(set.WageFld->AsString(), QStringLiteral("2500.5"));
    // -1 reads as true, just like 1 on the next row.
    QVERIFY(set.MarriedFld->AsBoolean());
    QCOMPARE(set.NoteFld->AsString(), QStringLiteral("第一行\r\n第二行"));
    QCOMPARE(set.PhotoFld->AsBytes(), QByteArray("\x00\xff\x10", 3));
    set.DataSet().Next();
    QCOMPARE(set.BornFld->AsString(), QStringLiteral("1990-12-31 08:30:15"));
    QCOMPARE(set.WageFld->AsString(), QStringLiteral("0.3"));
    QVERIFY(set.MarriedFld->AsBoolean());
    set.DataSet().Next();
    QCOMPARE(set.NameFld->AsString(), QStringLiteral("O'Brien"));
    QVERIFY(set.BornFld->IsNull());
    QVERIFY(!set.BornFld->AsDateTime().isValid());
    // A null Wage reads as 0.0 through AsFloat, while IsNull on other fields still reports the
    // null.
    QCOMPARE(set.WageFld->AsFloat(), 0.0);
    QVERIFY(!set.MarriedFld->AsBoolean());
    QVERIFY(set.NoteFld->IsNull());
    QCOMPARE(set.NoteFld->AsString(), QString());
    // A successful load must raise no message.
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestRecordSet::fractionalSecondsFromTheEngine()
{
    // The engine stores microseconds, but AsDateTime gives milliseconds: .123456 comes back as 123
    // ms.
    Db().Execute(QStringLiteral("update person set Born='1990-12-31 08:30:15.123456' where Id=2"));
    TPersonSet set;
    QCOMPARE(set.Open(SelectAll), 3);
    set.DataSet().Next();
    QCOMPARE(set.BornFld->AsDateTime(), QDateTime(QDate(1990, 12, 31), QTime(8, 30, 15, 123)));
}

void TestRecordSet::parametersAreBound()
{
    TPersonSet set;
    // Born >= 1990-01-01 matches Id 2, and the Name test matches Id 3. Id 1 matches neither, so 2
    // rows come back, starting with Id 2.
    QCOMPARE(set.Open(QStringLiteral("select * from person where Born>=:Born or Name=:Name order by Id"),
                      {DBParam(QStringLiteral("Born"), QDate(1990, 1, 1)),
                       DBParam(QStringLiteral("Name"), "O'Brien")}),
             2);
    QCOMPARE(set.IdFld->AsInteger(), 2);
}

void TestRecordSet::emptyResultHasFields()
{
    TPersonSet set;
    // With no rows, the set stays active and empty and sits at Eof. Fields then read as empty text
    // and do not fail.
    QCOMPARE(set.Open(QStringLiteral("select * from person where Id<0")), 0);
    QVERIFY(set.DataSet().Active());
    QVERIFY(set.DataSet().IsEmpty());
    QVERIFY(set.DataSet().Eof());
    QCOMPARE(set.NameFld->AsString(), QString());
}

void TestRecordSet::sqlErrorShowsStatementAndMessage()
{
    TPersonSet set;
    // The set is open first, so the failed Open below must also close a set that was active.
    set.Open(SelectAll);
    const QString sql = QStringLiteral("select * from no_such_table");
    // The set is left inactive after the failure, but SqlText still holds the statement that
    // failed.
    QCOMPARE(set.Open(sql), -1);
    QVERIFY(!set.DataSet().Active());
    QCOMPARE(set.SqlText(), sql);
    QCOMPARE(FPrompter.Texts.size(), 1);
    const QString text = FPrompter.LastText();
    // The message is laid out as CRLF, a heading, the SQL, a blank line, a second heading, the
    // engine's message, and finally a tab.
    const QString head =
        QStringLiteral("\r\nSQL语句错误,原文如下:\r\n") + sql + QStringLiteral("\r\n\r\n错误提示:\r\n");
    QVERIFY2(text.startsWith(head), qPrintable(text));
    QVERIFY(text.endsWith(u'\t'));
    // This cuts out the engine's message between the head and the final tab.
    const QString message = text.mid(head.size(), text.size() - head.size() - 1);
    QVERIFY(message.contains(QStringLiteral("no_such_table")));
    QVERIFY(!message.endsWith(QStringLiteral("\r\n") + sql)); // the statement is shown once, above
    // The closed set reports 0 records.
    QCOMPARE(set.DataSet().RecordCount(), 0);
}

void TestRecordSet::missingColumnIsAnError()
{
    TPersonSet set;
    QCOMPARE(set.Open(QStringLiteral("select Id, Name from person")), -1);
    QVERIFY(!set.DataSet().Active());
    QCOMPARE(FPrompter.Texts.size(), 1);
    // Born is the first declared field that the two-column select lacks, so the message names it.
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("查询结果中没有字段 Born.")));
    // Extra columns are ignored.
    QCOMPARE(set.Open(QStringLiteral("select p.*, 1 as Extra from person p")), 3);
}

void TestRecordSet::closedSetIsReportedByCheckActive()
{
    TPersonSet set;
    // A set that was never opened fails the check and raises exactly one message. Once open, the
    // check passes without adding another message.
    QVERIFY(!CheckActive(set.DataSet()));
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n\r\n系统提示：请先打开数据集再操作.\t"));
    set.Open(SelectAll);
    QVERIFY(CheckActive(set.DataSet()));
    QCOMPARE(FPrompter.Texts.size(), 1);
}

void TestRecordSet::defaultFieldsWithoutDeclaration()
{
    TRecordSet set;
    // Without declared fields, the set builds one field per column. It takes each type from the
    // result, and lookups by name ignore case. With descending order, the first row is Id 3.
    QCOMPARE(set.Open(QStringLiteral("select Id, Name, Born, Wage from person order by Id desc")), 3);
    const TDataSet& ds = set.DataSet();
    QCOMPARE(ds.FieldCount(), 4);
    QCOMPARE(ds.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("O'Brien"));
    QCOMPARE(ds.FieldByName(QStringLiteral("born")).DataType(), TFieldType::DateTime);
    QCOMPARE(ds.FieldByName(QStringLiteral("wage")).DataType(), TFieldType::Float);
    // The last row in this order is Id 1, whose midnight Born shows as a date only.
    set.DataSet().Last();
    QCOMPARE(ds.FieldByName(QStringLiteral("Born")).AsString(), QStringLiteral("1980-01-02"));
    // Another statement brings its own fields.
    QCOMPARE(set.Open(QStringLiteral("select count(*) as N from person")), 1);
    // Reopening replaces the four fields with the single column of the new statement.
    QCOMPARE(ds.FieldCount(), 1);
    QCOMPARE(ds.Field(0)->AsInteger(), 3);
}

void TestRecordSet::scratchSetReadsOneOffValues()
{
    TRecordSet& scratch = ScratchSet();
    // ScratchSet() returns the same set that the database holds, so one-off reads share one
    // object.
    QCOMPARE(Db().ScratchSet(), &scratch);
    scratch.Open(QStringLiteral("select max(Id) from person"));
    QCOMPARE(scratch.DataSet().Field(0)->AsInteger(), 3);
    Db().Execute(QStringLiteral("delete from person"));
    // max over an empty table still returns one row whose value is null, and AsInteger turns that
    // null into 0.
    scratch.Open(QStringLiteral("select max(Id) from person"));
    QCOMPARE(scratch.DataSet().RecordCount(), 1);
    QVERIFY(scratch.DataSet().Field(0)->IsNull());
    QCOMPARE(scratch.DataSet().Field(0)->AsInteger(), 0);
}

void TestRecordSet::calculatedFieldsOnFetch()
{
    TPersonSet set;
    // Calculated fields can be added after the constructor. OnCalcFields fills them for each row
    // as it is fetched.
    TField* label = set.AddField(TFieldType::WideText, QStringLiteral("Label"));
    label->SetCalculated(true);
    TField* yearly = set.AddField(TFieldType::Float, QStringLiteral("Yearly"));
    yearly->SetCalculated(true);
    set.DataSet().SetOnCalcFields([&](TDataSet&) {
        label->SetAsString(set.IdFld->AsString() + u':' + set.NameFld->AsString());
        // Yearly stays null when Wage is null.
        if (!set.WageFld->IsNull())
            yearly->SetAsFloat(set.WageFld->AsFloat() * 12);
    });
    QCOMPARE(set.Open(SelectAll), 3);
    QCOMPARE(label->AsString(), QStringLiteral("1:张三"));
    // 2500.5 * 12 = 30006.
    QCOMPARE(yearly->AsFloat(), 30006.0);
    set.DataSet().Last();
    QCOMPARE(label->AsString(), QStringLiteral("3:O'Brien"));
    QVERIFY(yearly->IsNull());
    set.DataSet().Edit();
    // Changing Wage while editing recalculates at once: 100 * 12 = 1200.
    set.WageFld->SetAsFloat(100);
    QCOMPARE(yearly->AsFloat(), 1200.0);
    set.Post();
    // The Yearly values are 30006, 0.3*12=3.6 and 1200, so sorting descending on the calculated
    // field puts Id 1 first.
    set.DataSet().SetSort(QStringLiteral("Yearly DESC"));
    set.DataSet().First();
    QCOMPARE(set.IdFld->AsInteger(), 1);
}

void TestRecordSet::refreshRereadsFromFirstRow()
{
    TPersonSet set;
    // The parameters are kept with the statement, so Refresh reruns it with Id >= 2.
    set.Open(QStringLiteral("select * from person where Id>=:Id order by Id"),
             {DBParam(QStringLiteral("Id"), 2)});
    set.DataSet().Last();
    Insert(4, QStringLiteral("赵六"), QVariant(), 1, 0);
    // The new Id 4 appears, giving 3 rows, and the cursor returns to row 1 even though it was on
    // the last row.
    set.Refresh();
    QCOMPARE(set.DataSet().RecordCount(), 3);
    QCOMPARE(set.DataSet().RecNo(), 1);
    QCOMPARE(set.IdFld->AsInteger(), 2);
    TRecordSet closed;
    // Refreshing a set that was never opened does nothing and leaves it inactive.
    closed.Refresh();
    QVERIFY(!closed.DataSet().Active());
}

void TestRecordSet::refreshAtReturnsToRow()
{
    TPersonSet set;
    set.Open(SelectAll);
    set.DataSet().SetRecNo(2);
    // Id 0 sorts before all other rows, so it shifts every existing row down by one.
    Insert(0, QStringLiteral("新人"), QVariant(), 1, 0);
    // The set is reopened on the row whose Id matches the current value, so Id 2 is found again at
    // record 3.
    set.RefreshAt(*set.IdFld);
    QCOMPARE(set.DataSet().RecordCount(), 4);
    QCOMPARE(set.IdFld->AsInteger(), 2);
    QCOMPARE(set.DataSet().RecNo(), 3);
}

void TestRecordSet::joinValuesAndSum()
{
    TPersonSet set;
    // On a closed set, JoinValues returns empty text.
    QCOMPARE(set.JoinValues(*set.NameFld, QStringLiteral(",")), QString());
    set.Open(SelectAll);
    QCOMPARE(set.JoinValues(*set.NameFld, QStringLiteral(",")), QStringLiteral("张三,李四,O'Brien"));
    // JoinValues walks every row and leaves the cursor at Eof, on record 3.
    QVERIFY(set.DataSet().Eof());
    QCOMPARE(set.DataSet().RecNo(), 3);
    set.DataSet().SetRecNo(2);
    // Sum keeps the cursor where it was. The null Wage of row 3 adds nothing: 2500.5 + 0.3.
    QCOMPARE(set.Sum(*set.WageFld), 2500.5 + 0.3);
    QCOMPARE(set.DataSet().RecNo(), 2);
}

void TestRecordSet::deleteCurrentAndAll()
{
    TPersonSet set;
    // DeleteCurrent on a closed set, and later on an empty one, must do nothing and not fail.
    set.DeleteCurrent();
    set.Open(SelectAll);
    set.DeleteCurrent();
    QCOMPARE(set.DataSet().RecordCount(), 2);
    QCOMPARE(set.IdFld->AsInteger(), 2);
    set.DeleteAll();
    QVERIFY(set.DataSet().IsEmpty());
    set.DeleteCurrent();
    // The cache only: the table keeps its rows.
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from person")).toInt(), 3);
}

void TestRecordSet::postIfEditing()
{
    TPersonSet set;
    set.Open(SelectAll);
    // Called in Browse state, it does nothing.
    set.PostIfEditing();
    set.DataSet().Append();
    set.IdFld->SetAsInteger(9);
    set.NameFld->SetAsString(QStringLiteral("新"));
    // The appended row is posted, giving 4 rows and Browse state.
    set.PostIfEditing();
    QCOMPARE(set.DataSet().State(), TDataSetState::Browse);
    QCOMPARE(set.DataSet().RecordCount(), 4);
    set.DataSet().Edit();
    set.NameFld->SetAsString(QStringLiteral("改"));
    // The edit is dropped, so the name goes back to the value posted before.
    set.CancelEdit();
    QCOMPARE(set.NameFld->AsString(), QStringLiteral("新"));
}

QTEST_GUILESS_MAIN(TestRecordSet)
#include "tst_RecordSet.moc"
