/*
 * Exercises the database layer through one QTest class, against whichever engine the run selects:
 * SQLite or a PostgreSQL server. init() gives each test a fresh TTestDatabase holding table t, and
 * cleanup() releases it, so no test sees another's rows. The tests cover statement translation,
 * placeholder parsing, parameter binding and date round trips. They also cover the wording of
 * errors, nested transactions, dialect helpers, and failures to connect. Connection failures are
 * read back from the scripted prompter, and each test that reads it resets it afterwards.
 */
#include "ConditionBuilder.h"
#include "Database.h"
#include "EntityTable.h"
#include "RecordSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "qxLib.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTcpServer>
#include <QTest>

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        // The database must exist before the create table below, which goes through Db(). Table t
        // is made fresh for every test. Pic takes bytea when IsSqlServer() is true and blob
        // otherwise.
        FDb = std::make_unique<TTestDatabase>();
        Db().Execute(QStringLiteral("create table t (Id integer primary key, Name varchar(40), [Note] "
                                    "varchar(200), Born timestamp, "
                                    "Flag integer, Amount float, Pic %1)")
                         .arg(Db().IsSqlServer() ? QStringLiteral("bytea") : QStringLiteral("blob")));
    }
    // Releasing the pointer ends this test's database before the next init() makes a new one.
    void cleanup() { FDb.reset(); }

    void translation_data();
    void translation();
    void placeholders();
    void bindingRoundTrip();
    void wallClockRoundTrip_data();
    void wallClockRoundTrip();
    void tooLongTextIsRefused_data();
    void tooLongTextIsRefused();
    void commonFailuresLeadInChinese_data();
    void commonFailuresLeadInChinese();
    void keysNeedTheWritingTransaction();
    void legacyStringSettingCannotInject();
    void blobFromStreamAndBytes();
    void unknownParameterRunsNothing();
    void errorCarriesStatement();
    void updateOfNoRowReturnsZero();
    void nestedTransactionsRollBackAsAWhole();
    void innerRollbackKeepsOuterWork();
    void dateFunctions_data();
    void dateFunctions();
    void topInsideSubselect();
    void likeIgnoresCase();
    void dialectTexts();
    void connectionProperty();
    void newDatabaseFileIsPrivate();
    void fileThatIsNoDatabaseLeavesConnectionClosed();
    void connectFailureIsShown_data();
    void connectFailureIsShown();

private:
    // Replaced in init() and released in cleanup(), so it only lives for the length of one test.
    std::unique_ptr<TTestDatabase> FDb;
    // Connection tests read LastText() to see what the user would have been shown, then call
    // Reset().
    TScriptedPrompter FPrompter;
};

// Each row gives a statement in the common dialect, followed by the text expected for SQLite and
// for PostgreSQL. top n becomes a trailing limit n, including inside a sub-select. Brackets become
// lowercase double-quoted names on PostgreSQL only, and like in any case becomes ilike there.
// Quoted literals are never touched. left() as a function becomes qh_left on SQLite, while left
// join stays as it is.
void TestDatabase::translation_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("postgres");
    QTest::newRow("top") << "select top 1 * from t order by Id desc"
                         << "select * from t order by Id desc limit 1"
                         << "select * from t order by Id desc limit 1";
    QTest::newRow("bracket") << "select [Note], [Key] from [operator]"
                             << "select [Note], [Key] from [operator]"
                             << "select \"note\", \"key\" from \"operator\"";
    QTest::newRow("like") << "select * from t where Name like '%a%' and [Note] not LIKE 'x'"
                          << "select * from t where Name like '%a%' and [Note] not LIKE 'x'"
                          << "select * from t where Name ilike '%a%' and \"note\" not ilike 'x'";
    QTest::newRow("literal untouched") << "select 'top [x] like' from t"
                                       << "select 'top [x] like' from t"
                                       << "select 'top [x] like' from t";
    QTest::newRow("left function") << "select left(Name, 2) from t left join u on t.Id=u.Id"
                                   << "select qh_left(Name, 2) from t left join u on t.Id=u.Id"
                                   << "select left(Name, 2) from t left join u on t.Id=u.Id";
    QTest::newRow("sub-select") << "select * from t where Id in (select top 2 Id from t order by Id)"
                                << "select * from t where Id in (select Id from t order by Id limit 2)"
                                << "select * from t where Id in (select Id from t order by Id limit 2)";
}

void TestDatabase::translation()
{
    QFETCH(QString, sql);
    QFETCH(QString, sqlite);
    QFETCH(QString, postgres);
    // Translate is static and needs no connection, so both dialects are checked in the same run.
    QCOMPARE(TSqlDialect::Translate(sql, TSqlDialect::SQLite), sqlite);
    QCOMPARE(TSqlDialect::Translate(sql, TSqlDialect::PostgreSQL), postgres);
}

void TestDatabase::placeholders()
{
    // Only Name and Id are listed. ':Not' and '10:30' sit inside quoted literals. :id repeats :Id
    // in another case and is not listed twice, so names are matched without regard to case and
    // kept in order of first use.
    QCOMPARE(TSqlDialect::Placeholders(QStringLiteral(
                 "update t set Name=:Name, [Note]=':Not' where Id=:Id and Id<>:id and x='10:30'")),
             QStringList({QStringLiteral("Name"), QStringLiteral("Id")}));
}

void TestDatabase::bindingRoundTrip()
{
    // A leap day with seconds, so a shifted day or a dropped time part would show in the
    // comparison.
    const QDateTime born(QDate(1980, 2, 29), QTime(13, 45, 10));
    // The parameter "name" fills :Name, so binding ignores case. The value holds a quote that
    // needs no escaping, a null QVariant stores SQL null, and true stores 1 in Flag. The insert
    // reports 1 row.
    QCOMPARE(Db().ExecSql(QStringLiteral("insert into t (Id, Name, [Note], Born, Flag, Amount) "
                                         "values (:Id, :Name, :Note, :Born, :Flag, :Amount)"),
                          {DBParam("Id", 1), DBParam("name", QStringLiteral("张三'O")),
                           DBParam("Note", QVariant()), DBParam("Born", born), DBParam("Flag", true),
                           DBParam("Amount", 12.5)}),
             1);
    QSqlQuery q =
        Db().Query(QStringLiteral("select Name, [Note], Born, Flag, Amount from t where abs(Flag)=1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("张三'O"));
    QVERIFY(q.value(1).isNull());
    QCOMPARE(q.value(2).toDateTime(), born);
    QCOMPARE(q.value(3).toInt(), 1);
    QCOMPARE(q.value(4).toDouble(), 12.5);
    // A date at midnight compares as a date on both engines.
    Db().ExecSql(QStringLiteral("update t set Born=:Born"), {DBParam("Born", QDate(2013, 3, 12))});
    // The same literal is used on both sides, so the count is 1 only if the stored midnight value
    // equals the bare date exactly.
    const QString literal = Db().DateLiteral(QDate(2013, 3, 12));
    QCOMPARE(
        Db().ScalarValue(QStringLiteral("select count(*) from t where Born<=%1 and Born>=%1").arg(literal))
            .toInt(),
        1);
}

// A bare QDate is expected back as that date at midnight. The other rows sit next to midnight or
// at the end of a year, where a zone shift would move the day or even the year.
void TestDatabase::wallClockRoundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDateTime>("stored");
    QTest::newRow("date") << QVariant(QDate(1980, 1, 2)) << QDateTime(QDate(1980, 1, 2), QTime(0, 0));
    QTest::newRow("midnight") << QVariant(QDateTime(QDate(1980, 1, 2), QTime(0, 0)))
                              << QDateTime(QDate(1980, 1, 2), QTime(0, 0));
    QTest::newRow("late evening") << QVariant(QDateTime(QDate(2013, 12, 31), QTime(23, 30, 5)))
                                  << QDateTime(QDate(2013, 12, 31), QTime(23, 30, 5));
    QTest::newRow("early morning") << QVariant(QDateTime(QDate(2013, 1, 1), QTime(0, 30)))
                                   << QDateTime(QDate(2013, 1, 1), QTime(0, 30));
}

// Dates are the user's wall clock: saved, read back, saved again and searched for, they never move,
// whatever zones the workstation and the server are in.
void TestDatabase::wallClockRoundTrip()
{
    QFETCH(QVariant, value);
    QFETCH(QDateTime, stored);
    const QString insert = QStringLiteral("insert into t (Id, Born) values (:Id, :Born)");
    Db().Execute(insert, {DBParam("Id", 1), DBParam("Born", value)});
    TRecordSet set;
    // Open returns the number of rows read: here 1, and 2 after the second insert below.
    QCOMPARE(set.Open(QStringLiteral("select Born from t where Id=1")), 1);
    QCOMPARE(set.DataSet().Field(0)->AsDateTime(), stored);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Born from t where Id=1")).toDateTime(), stored);

    // The value read back is saved again, once as a QDateTime and once as the field's raw Value().
    // Either form must store the same wall-clock time.
    Db().Execute(QStringLiteral("update t set Born=:Born where Id=1"),
                 {DBParam("Born", set.DataSet().Field(0)->AsDateTime())});
    Db().Execute(insert, {DBParam("Id", 2), DBParam("Born", set.DataSet().Field(0)->Value())});
    QCOMPARE(set.Open(QStringLiteral("select Born from t order by Id")), 2);
    for (set.DataSet().First(); !set.DataSet().Eof(); set.DataSet().Next())
        QCOMPARE(set.DataSet().Field(0)->AsDateTime(), stored);
    // Searching with the original parameter must find both rows, whichever form wrote them.
    QCOMPARE(
        Db().ScalarValue(QStringLiteral("select count(*) from t where Born=:Born"), {DBParam("Born", value)})
            .toInt(),
        2);
    // The date literal and the year/month/day functions must agree with the stored value too. For
    // the late-evening row, they must give 2013, 12 and 31.
    const QString day = Db().DateLiteral(stored.date());
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from t where Born>=%1 and year(Born)=%2 and "
                                             "month(Born)=%3 and day(Born)=%4")
                                  .arg(day)
                                  .arg(stored.date().year())
                                  .arg(stored.date().month())
                                  .arg(stored.date().day()))
                 .toInt(),
             2);
}

// Name is varchar(40). 41 Latin letters are refused, yet 40 Chinese characters fit, so the limit
// counts characters, not bytes. The last row puts the long value only in a condition: it is not
// refused and matches no row, so written is 0.
void TestDatabase::tooLongTextIsRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("written");
    const QString insert = QStringLiteral("insert into t (Id, Name) values (:Id, :Name)");
    const QString update = QStringLiteral("update t set [Note]='x', Name = :Name where Id=:Id");
    QTest::newRow("insert, 41 characters") << insert << QString(41, u'x') << true << 0;
    QTest::newRow("insert, 40 Chinese characters fit") << insert << QString(40, u'人') << false << 1;
    QTest::newRow("update, 10000 characters") << update << QString(10000, u'x') << true << 0;
    QTest::newRow("condition only") << QStringLiteral("update t set Flag=1 where Id=:Id or Name=:Name")
                                    << QString(100, u'x') << false << 0;
}

// Nothing is written and the message names the column, the same on both engines.
void TestDatabase::tooLongTextIsRefused()
{
    QFETCH(QString, sql);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    QFETCH(int, written);
    // This row must survive every case, showing that a refused statement leaves other data as it
    // was.
    Db().Execute(QStringLiteral("insert into t (Id, Name) values (2, 'kept')"));
    try {
        Db().Execute(sql, {DBParam("Id", 3), DBParam("Name", name)});
        // Reached only when nothing was thrown, which fails the rows that expect a refusal.
        QVERIFY(!refused);
    } catch (const EDatabaseError& e) {
        QVERIFY2(refused, qPrintable(e.Message()));
        QVERIFY(e.Message().startsWith(QStringLiteral("“Name”的内容太长: 最多只能有 40 个字")));
    }
    // Counts rows holding the tried value: 1 for the fitting insert and 0 otherwise.
    QCOMPARE(
        Db().ScalarValue(QStringLiteral("select count(*) from t where Name=:Name"), {DBParam("Name", name)})
            .toInt(),
        written);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from t where Name='kept'")).toInt(), 1);
}

// Each row is a statement that breaks one rule of t or r, paired with the text the error message
// must start with. A delete from t still referenced by r, and an r row pointing at a missing Id 9,
// both expect the same lead.
void TestDatabase::commonFailuresLeadInChinese_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("lead");
    QTest::newRow("duplicate key") << "insert into t (Id) values (1)"
                                   << "数据重复";
    QTest::newRow("still referenced") << "delete from t"
                                      << "数据仍被其他记录引用";
    QTest::newRow("missing reference") << "insert into r (Id, TId, Tag) values (2, 9, 'b')"
                                       << "数据仍被其他记录引用";
    QTest::newRow("missing value") << "insert into r (Id, TId, Tag) values (2, 1, null)"
                                   << "缺少必须填写的数据";
}

// The engine's own words stay below the sentence as the detail, and the statement last.
void TestDatabase::commonFailuresLeadInChinese()
{
    QFETCH(QString, sql);
    QFETCH(QString, lead);
    // r refers to t and requires Tag, giving each row a rule to break. Row 1 in each table is the
    // data they clash with.
    Db().Execute(QStringLiteral(
        "create table r (Id integer primary key, TId integer references t (Id), Tag varchar(10) not null)"));
    Db().Execute(QStringLiteral("insert into t (Id) values (1)"));
    Db().Execute(QStringLiteral("insert into r (Id, TId, Tag) values (1, 1, 'a')"));
    try {
        Db().Execute(sql);
        QFAIL("no error");
    } catch (const EDatabaseError& e) {
        QVERIFY2(e.Message().startsWith(lead), qPrintable(e.Message()));
        // The message ends with CRLF and the failing statement, so the statement is its last line.
        QVERIFY(e.Message().endsWith(QStringLiteral("\r\n") + sql));
        const QStringList lines = e.Message().split(QStringLiteral("\r\n"));
        // There are at least three lines: the lead, a non-empty engine detail on the second line,
        // and the statement.
        QVERIFY(lines.size() >= 3);
        QVERIFY(!lines.at(1).isEmpty());
    }
}

void TestDatabase::keysNeedTheWritingTransaction()
{
    // NextKey throws outside a transaction. Inside one, it returns 1 for the empty table t.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, NextKey(QStringLiteral("t")));
    Db().BeginTrans();
    QCOMPARE(NextKey(QStringLiteral("t")), 1);
    Db().RollbackTrans();
}

// A server still configured with backslash escapes in plain literals: a typed value cannot end the
// literal of a condition, and backslashes stay plain text.
void TestDatabase::legacyStringSettingCannotInject()
{
    if (!TTestDatabase::PostgresRun())
        QSKIP("a PostgreSQL setting");
    // The name carries the process id so that concurrent runs do not share a database. It is made
    // and later dropped through the admin connection.
    const QString database = QStringLiteral("qh_legacy_%1").arg(QCoreApplication::applicationPid());
    TTestDatabase::AdminExecute(QStringLiteral("create database ") + database);
    // Makes plain literals treat backslashes as escapes by default for every session of this
    // database.
    TTestDatabase::AdminExecute(
        QStringLiteral("alter database %1 set standard_conforming_strings=off").arg(database));
    // The text starts with a backslash and a quote followed by a statement, so it must end up
    // stored as ordinary characters.
    const QString hostile = QStringLiteral("\\';create table pwned(x int);--");
    {
        // The connection lives only in this block, which ends before drop database runs.
        // PostgreSQL refuses to drop a database that still has sessions.
        TDatabase legacy(QStringLiteral("legacy"));
        TConnectionInfo info = TTestDatabase::ServerInfo();
        info.Database = database;
        QVERIFY(legacy.Connect(info));
        // The database default was set off, yet the session reports on, so connecting sets it for
        // its own session.
        QCOMPARE(legacy.ScalarValue(QStringLiteral("show standard_conforming_strings")).toString(),
                 QStringLiteral("on"));
        legacy.Execute(QStringLiteral("create table t (Id integer, Name varchar(60))"));
        legacy.Execute(QStringLiteral("insert into t (Id, Name) values (:Id, :Name)"),
                       {DBParam("Id", 1), DBParam("Name", hostile)});
        TConditionBuilder where(legacy);
        where.TextEquals(QStringLiteral("Name"), hostile);
        // The condition built from the value must match the stored row exactly once.
        QCOMPARE(legacy.ScalarValue(where.Statement(QStringLiteral("select count(*) from t %s"))).toInt(), 1);
        // No table named pwned exists afterwards, so no part of the value ran as a statement.
        QCOMPARE(legacy.ScalarValue(QStringLiteral("select count(*) from pg_tables where tablename='pwned'"))
                     .toInt(),
                 0);
        QCOMPARE(legacy.ScalarValue(QStringLiteral("select Name from t")).toString(), hostile);
    }
    TTestDatabase::AdminExecute(QStringLiteral("drop database ") + database);
}

void TestDatabase::blobFromStreamAndBytes()
{
    // i*7 wraps through all byte values, so zeros and high bytes appear throughout. For example,
    // i=37 gives 259, stored as 3.
    QByteArray bytes(70000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    QBuffer stream(&bytes);
    // Blob parameters travel in a separate list of TxDBParameter. This one reads from the stream
    // and leaves its byte field empty.
    Db().ExecSql(QStringLiteral("insert into t (Id, Pic) values (:Id, :Pic)"), {DBParam("Id", 1)},
                 {TxDBParameter{QStringLiteral("Pic"), &stream, {}}});
    // With a null stream, the two bytes given directly are stored, including a leading zero byte.
    Db().ExecSql(QStringLiteral("insert into t (Id, Pic) values (:Id, :Pic)"), {DBParam("Id", 2)},
                 {TxDBParameter{QStringLiteral("Pic"), nullptr, QByteArray("\x00\xff", 2)}});
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Pic from t where Id=1")).toByteArray(), bytes);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Pic from t where Id=2")).toByteArray(),
             QByteArray("\x00\xff", 2));
}

// A parameter with no matching placeholder is an error that names it. It is raised before anything
// runs, so the table stays empty.
void TestDatabase::unknownParameterRunsNothing()
{
    try {
        Db().ExecSql(QStringLiteral("insert into t (Id) values (:Id)"),
                     {DBParam("Id", 1), DBParam("Other", 2)});
        QFAIL("no error");
    } catch (const EDatabaseError& e) {
        QVERIFY(e.Message().contains(QStringLiteral("Other")));
    }
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from t")).toInt(), 0);
}

// The engine's error text comes before the CRLF and the statement, so the message is longer than
// the statement plus two characters.
void TestDatabase::errorCarriesStatement()
{
    const QString sql = QStringLiteral("insert into nosuchtable (Id) values (:Id)");
    try {
        Db().ExecSql(sql, {DBParam("Id", 1)});
        QFAIL("no error");
    } catch (const EDatabaseError& e) {
        QVERIFY(e.Message().endsWith(QStringLiteral("\r\n") + sql));
        QVERIFY(e.Message().size() > sql.size() + 2);
    }
}

// ExecSql returns the number of rows changed. No row has Id 99, so the result is 0 rather than an
// error.
void TestDatabase::updateOfNoRowReturnsZero()
{
    QCOMPARE(Db().ExecSql(QStringLiteral("update t set Name=:Name where Id=:Id"),
                          {DBParam("Name", QStringLiteral("x")), DBParam("Id", 99)}),
             0);
}

// The inner commit only lowers the depth from 2 to 1. The outer rollback then undoes both inserts.
void TestDatabase::nestedTransactionsRollBackAsAWhole()
{
    Db().BeginTrans();
    Db().ExecSql(QStringLiteral("insert into t (Id) values (1)"));
    Db().BeginTrans();
    Db().ExecSql(QStringLiteral("insert into t (Id) values (2)"));
    Db().CommitTrans();
    QCOMPARE(Db().TransactionDepth(), 1);
    Db().RollbackTrans();
    QCOMPARE(Db().TransactionDepth(), 0);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from t")).toInt(), 0);
}

// The inner rollback undoes only Id 2, and the outer commit keeps Id 1, so sum(Id) is 1 rather
// than 3.
void TestDatabase::innerRollbackKeepsOuterWork()
{
    Db().BeginTrans();
    Db().ExecSql(QStringLiteral("insert into t (Id) values (1)"));
    Db().BeginTrans();
    Db().ExecSql(QStringLiteral("insert into t (Id) values (2)"));
    Db().RollbackTrans();
    Db().CommitTrans();
    QCOMPARE(Db().ScalarValue(QStringLiteral("select sum(Id) from t")).toInt(), 1);
}

// These functions from the common dialect must work on both engines. len counts characters, so two
// Chinese characters and "ab" give 4. datediff counts boundaries crossed: Dec 31 to Jan 1 is 1
// year, Nov 30 to Feb 1 is 3 months, and 23:00 to 01:00 two days later is 2 days. The count is
// negative when the end is earlier.
void TestDatabase::dateFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("expected");
    QTest::newRow("year") << "year('2013-03-12')" << 2013;
    QTest::newRow("month") << "month('2013-03-12 10:11:12')" << 3;
    QTest::newRow("day") << "day('2013-03-12')" << 12;
    QTest::newRow("len") << "len('青禾ab')" << 4;
    QTest::newRow("left") << "len(left('青禾ab', 3))" << 3;
    QTest::newRow("age boundary") << "datediff('yyyy', '2012-12-31', '2013-01-01')" << 1;
    QTest::newRow("months") << "datediff('m', '2012-11-30', '2013-02-01')" << 3;
    QTest::newRow("days") << "datediff('d', '2013-03-01 23:00:00', '2013-03-03 01:00:00')" << 2;
    QTest::newRow("days backwards") << "datediff('d', '2013-03-03', '2013-03-01')" << -2;
}

void TestDatabase::dateFunctions()
{
    QFETCH(QString, expression);
    QFETCH(int, expected);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select ") + expression).toInt(), expected);
}

void TestDatabase::topInsideSubselect()
{
    // With Ids 1 to 3, top 1 below 3 in descending order gives 2, and top 2 inside the sub-select
    // picks Ids 1 and 2.
    for (int id = 1; id <= 3; ++id)
        Db().ExecSql(QStringLiteral("insert into t (Id) values (:Id)"), {DBParam("Id", id)});
    QCOMPARE(Db().ScalarValue(QStringLiteral("select top 1 Id from t where Id<:Id order by Id desc"),
                              {DBParam("Id", 3)})
                 .toInt(),
             2);
    QCOMPARE(Db().ScalarValue(QStringLiteral(
                                  "select count(*) from t where Id in (select top 2 Id from t order by Id)"))
                 .toInt(),
             2);
}

void TestDatabase::likeIgnoresCase()
{
    // The lowercase pattern must match 'O''Brien', and the doubled quote must survive translation
    // on both engines.
    Db().ExecSql(QStringLiteral("insert into t (Id, Name) values (1, 'O''Brien')"));
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from t where Name like '%o''bri%'")).toInt(),
             1);
}

void TestDatabase::dialectTexts()
{
    QCOMPARE(Db().DateLiteral(QDate(2013, 3, 12)), QStringLiteral("'2013-03-12'"));
    // IsSqlServer() is true exactly on the PostgreSQL run.
    QCOMPARE(Db().IsSqlServer(), TTestDatabase::PostgresRun());
    const QDateTime now = Db().ServerNow();
    // The server clock must be within a minute of the local one.
    QVERIFY(qAbs(now.secsTo(QDateTime::currentDateTime())) < 60);
    const int thisYear = QDate::currentDate().year();
    // AgeExpression is expected to give the plain difference of years, thisYear - 1980, whatever
    // the day of the year.
    QCOMPARE(
        Db().ScalarValue(QStringLiteral("select %1").arg(Db().AgeExpression(QStringLiteral("'1980-06-01'"))))
            .toInt(),
        thisYear - 1980);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select datediff(%1, '2013-01-01', '2014-01-01')")
                                  .arg(Db().DatePartName(QStringLiteral("yyyy"))))
                 .toInt(),
             1);
    // DaysBetween the first of January and the first of February 2013 gives 31.
    QCOMPARE(Db().ScalarValue(QStringLiteral("select ") + Db().DaysBetween(QStringLiteral("'2013-01-01'"),
                                                                           QStringLiteral("'2013-02-01'")))
                 .toInt(),
             31);
}

void TestDatabase::connectionProperty()
{
    QCOMPARE(Db().ConnectionProperty(QStringLiteral("Provider")),
             TTestDatabase::PostgresRun() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"));
    // On SQLite, Data Source names the test database's file.
    if (!TTestDatabase::PostgresRun())
        QCOMPARE(Db().ConnectionProperty(QStringLiteral("Data Source")), FDb->Info().Database);
    TDatabase other(QStringLiteral("other"));
    TConnectionInfo info = TConnectionInfo::ForSqlite(QStringLiteral("x"));
    info.Text = QStringLiteral("Provider=SQLite;Data Source=/tmp/a.db");
    // Connect's result is not checked. The property is expected empty even though Text names a
    // Data Source.
    other.Connect(info);
    QCOMPARE(other.ConnectionProperty(QStringLiteral("Data Source")), QString());
}

// It holds the archive and the password hashes.
void TestDatabase::newDatabaseFileIsPrivate()
{
    const QString path = FDb->HomeDir() + QStringLiteral("/new.db");
    TDatabase other(QStringLiteral("other"));
    // A true second argument is used for a file that does not exist yet. The table write makes
    // sure the file is on disk before its permissions are read.
    QVERIFY(other.Connect(TConnectionInfo::ForSqlite(path, true)));
    other.Execute(QStringLiteral("create table x (Id integer)"));
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    QVERIFY(permissions.testFlag(QFileDevice::WriteOwner));
    // The owner may write, while group and others may neither read nor write.
    QVERIFY(!(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                             QFileDevice::WriteOther)));
}

// The file opens, but preparing the connection fails: nothing stays half open.
void TestDatabase::fileThatIsNoDatabaseLeavesConnectionClosed()
{
    const QString path = FDb->HomeDir() + QStringLiteral("/notes.db");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file that opens but does not hold a SQLite database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    TDatabase other(QStringLiteral("other"));
    QVERIFY(!other.Connect(TConnectionInfo::ForSqlite(path)));
    QVERIFY(!other.Connected());
    QVERIFY2(FPrompter.LastText().contains(QStringLiteral("数据库文件无法读写或已损坏")),
             qPrintable(FPrompter.LastText()));
    FPrompter.Reset();
    // The file still has its 4096 bytes, so the failed connection did not rewrite or truncate it.
    QCOMPARE(QFileInfo(path).size(), 4096);
}

// The port decides how a row runs. A positive port, or a host naming a socket directory, needs no
// server. Port 0 means a local listener that never answers. -1 means the test server's own host
// and port with one wrong field.
void TestDatabase::connectFailureIsShown_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no server") << "/nonexistent-socket-dir" << 5432 << "x"
                               << "x"
                               << "找不到数据库服务器";
    QTest::newRow("refused") << "127.0.0.1" << 1 << "x"
                             << "x"
                             << "数据库服务器拒绝连接";
    QTest::newRow("never answers") << "127.0.0.1" << 0 << "x"
                                   << "x"
                                   << "数据库服务器没有应答";
    QTest::newRow("database missing")
        << QString() << -1 << "nosuchdatabase" << QString() << "数据库服务器上没有这个数据库";
    QTest::newRow("login missing") << QString() << -1 << QString() << "nosuchlogin"
                                   << "数据库服务器上没有这个登陆名";
}

// The reason in Chinese, the driver's own text below it; a silent server gives up within seconds.
void TestDatabase::connectFailureIsShown()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(QString, reason);
    TConnectionInfo info = TConnectionInfo::ForPostgres(host, port, database, user, {});
    // Rows that need no server run only in the SQLite run, so each row runs in just one
    // configuration.
    if (port >= 0 && TTestDatabase::PostgresRun())
        QSKIP("needs no server: runs with the SQLite tests");
    // An empty database or user falls back to the server's own, which leaves the row's single
    // wrong value in place.
    if (port < 0) {
        if (!TTestDatabase::PostgresRun())
            QSKIP("needs the test server");
        const TConnectionInfo server = TTestDatabase::ServerInfo();
        info = TConnectionInfo::ForPostgres(server.Host, server.Port,
                                            database.isEmpty() ? server.Database : database,
                                            user.isEmpty() ? server.User : user, {});
    }
    // Accepts the connection in the kernel's queue but never answers it.
    QTcpServer silent;
    if (port == 0) {
        // Listening on a system-chosen port, whose number replaces the 0 so that Connect reaches
        // this listener.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        info.Port = silent.serverPort();
    }
    TDatabase other(QStringLiteral("other"));
    QVERIFY(!other.Connect(info));
    QVERIFY(!other.Connected());
    // The prompt starts with a CRLF, then a fixed lead line, then the reason. At least three CRLFs
    // in all mean the driver's text follows below.
    const QString prefix = QStringLiteral("\r\n连接时失败,提示如下:\r\n");
    QVERIFY2(FPrompter.LastText().startsWith(prefix + reason), qPrintable(FPrompter.LastText()));
    QVERIFY(FPrompter.LastText().count(QStringLiteral("\r\n")) >= 3);
    FPrompter.Reset();
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_Database.moc"
