/*
 * Tests TPreparedStatement against a probe table that init creates fresh for every test. Each
 * statement is built once from SQL with :Name placeholders, then Execute is called several times
 * with DBParam lists, and the changed-row count it returns is compared. Rows turns the table into
 * "Id|Name|Amount|Made" strings, so each test can check the final content in one QCOMPARE. The
 * cases cover how parameter names are matched, placeholders inside quoted literals, row counts,
 * EDatabaseError messages that end with the statement's SQL, and a session that the server has
 * closed.
 */
#include "PreparedStatement.h"
#include "TestDatabase.h"

#include <QTest>

class TestPreparedStatement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        // Every test gets its own TTestDatabase, so probe starts empty and no rows carry over from
        // the test before.
        FDb = std::make_unique<TTestDatabase>();
        Db().Execute(QStringLiteral(
            "create table probe (Id integer primary key, Name varchar(40), Amount float, Made timestamp)"));
    }
    // Dropping the database here releases it before the next init builds a new one.
    void cleanup() { FDb.reset(); }

    void rowsBindTheirNamesInAnyOrder();
    void placeholdersInQuotesAreText();
    void changedRowsAreCounted();
    void refusalsNameTheStatement();
    void lostConnectionIsSaidInChinese();

private:
    // A null Amount prints as "null", while a null Name or Made prints as empty text. For example,
    // a row with only Id 2 and Amount -0.25 gives "2||-0.25|".
    QStringList Rows()
    {
        QStringList rows;
        QSqlQuery query = Db().Query(QStringLiteral("select Id, Name, Amount, Made from probe order by Id"));
        while (query.next()) {
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(query.value(0).toString(), query.value(1).toString(),
                             query.value(2).isNull() ? QStringLiteral("null")
                                                     : QString::number(query.value(2).toDouble()),
                             query.value(3).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
        }
        return rows;
    }

    std::unique_ptr<TTestDatabase> FDb;
};

void TestPreparedStatement::rowsBindTheirNamesInAnyOrder()
{
    const QDateTime made(QDate(2024, 5, 31), QTime(23, 30));
    TPreparedStatement insert(
        QStringLiteral("insert into probe(Id, Name, Amount, Made) values (:Id, :Name, :Amount, :Made)"));
    // The Name value holds a quote and the text ":Name", and it must come back exactly as given.
    QCOMPARE(
        insert.Execute({DBParam(QStringLiteral("Id"), 1), DBParam(QStringLiteral("Name"), "O'Neil :Name"),
                        DBParam(QStringLiteral("Amount"), 3001.1), DBParam(QStringLiteral("Made"), made)}),
        1);
    // Names in another order and spelling, and values left out, on the same statement.
    QCOMPARE(insert.Execute({DBParam(QStringLiteral("made"), QVariant()),
                             DBParam(QStringLiteral("AMOUNT"), -0.25), DBParam(QStringLiteral("id"), 2)}),
             1);
    // The third call mixes Chinese text with a null Amount on the same statement object.
    QCOMPARE(insert.Execute({DBParam(QStringLiteral("Id"), 3), DBParam(QStringLiteral("Name"), "张三"),
                             DBParam(QStringLiteral("Amount"), QVariant()),
                             DBParam(QStringLiteral("Made"), made)}),
             1);
    // Row 2 shows that the left-out Name and the invalid QVariant for Made are both stored as
    // null. Row 3 shows its null Amount as "null".
    QCOMPARE(Rows(), (QStringList{"1|O'Neil :Name|3001.1|2024-05-31 23:30", "2||-0.25|",
                                  "3|张三|null|2024-05-31 23:30"}));
}

void TestPreparedStatement::placeholdersInQuotesAreText()
{
    Db().Execute(QStringLiteral("insert into probe(Id) values (1)"));
    // The doubled quote is an escaped quote inside the literal, so ':Name '':x' stays text. Only
    // :Suffix and :Id take values, and no Name parameter is passed.
    TPreparedStatement update(QStringLiteral("update probe set Name=':Name '':x' || :Suffix where Id=:Id"));
    QCOMPARE(update.Execute({DBParam(QStringLiteral("Suffix"), "尾"), DBParam(QStringLiteral("Id"), 1)}), 1);
    // The literal gives ":Name ':x" and the bound suffix is appended after it.
    QCOMPARE(Rows(), QStringList{"1|:Name ':x尾|null|"});
}

void TestPreparedStatement::changedRowsAreCounted()
{
    Db().Execute(QStringLiteral("insert into probe(Id, Amount) values (1, 10), (2, 20), (3, 30)"));
    TPreparedStatement update(QStringLiteral("update probe set Amount=Amount+:Step where Amount>=:Least"));
    // With Least 20, rows 2 and 3 match and give 2. With Least 100 nothing matches, which returns
    // 0 and raises no error.
    QCOMPARE(update.Execute({DBParam(QStringLiteral("Step"), 1), DBParam(QStringLiteral("Least"), 20)}), 2);
    QCOMPARE(update.Execute({DBParam(QStringLiteral("Step"), 1), DBParam(QStringLiteral("Least"), 100)}), 0);
    // Only rows 2 and 3 got the first Step: 20+1=21 and 30+1=31. Row 1 keeps 10.
    QCOMPARE(Rows(), (QStringList{"1||10|", "2||21|", "3||31|"}));
}

void TestPreparedStatement::refusalsNameTheStatement()
{
    const QString sql = QStringLiteral("insert into probe(Id, Name) values (:Id, :Name)");
    TPreparedStatement insert(sql);
    insert.Execute({DBParam(QStringLiteral("Id"), 1), DBParam(QStringLiteral("Name"), "一")});
    // The duplicate is tried inside a transaction that is rolled back before the next statements
    // run on the same connection.
    Db().BeginTrans();
    try {
        insert.Execute({DBParam(QStringLiteral("Id"), 1), DBParam(QStringLiteral("Name"), "二")});
        QFAIL("a second row with the same key was written");
    } catch (const EDatabaseError& e) {
        // The message must end with the statement's SQL text, whatever the engine says before it.
        QVERIFY2(e.Message().endsWith(sql), qPrintable(e.Message()));
    }
    Db().RollbackTrans();
    // A parameter named Nothing matches no placeholder in the statement, so Execute must throw.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, insert.Execute({DBParam(QStringLiteral("Nothing"), 1)}));
    // The constructor itself must throw for a table that does not exist, before any Execute.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, TPreparedStatement(QStringLiteral("update nowhere set a=:A")));
    // The statement is still usable after a refusal.
    QCOMPARE(insert.Execute({DBParam(QStringLiteral("Id"), 2), DBParam(QStringLiteral("Name"), "二")}), 1);
    // Only Ids 1 and 2 remain. The rolled-back duplicate and the refused calls left no rows
    // behind.
    QCOMPARE(Rows(), (QStringList{"1|一|null|", "2|二|null|"}));
}

// The first row after the server ended the session gets the server's last words, the next one
// none at all; both must say what happened.
void TestPreparedStatement::lostConnectionIsSaidInChinese()
{
    if (!Db().IsSqlServer())
        QSKIP("an embedded file has no connection to lose");
    const QString sql = QStringLiteral("insert into probe(Id) values (:Id)");
    TPreparedStatement insert(sql);
    // This is the backend process id of the session that Db() and the prepared statement use.
    QSqlQuery pid = Db().Query(QStringLiteral("select pg_backend_pid()"));
    QVERIFY(pid.next());
    // The session is ended through AdminExecute, not Db(). The second argument makes the server
    // wait up to 10000 ms for the backend to end.
    TTestDatabase::AdminExecute(
        QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(pid.value(0).toInt()));
    // There are two attempts because the first and second failures after the loss differ, as the
    // comment above says.
    for (int id = 1; id <= 2; ++id) {
        try {
            insert.Execute({DBParam(QStringLiteral("Id"), id)});
            QFAIL("a row was written on a closed session");
        } catch (const EDatabaseError& e) {
            // Both failures must start with the same fixed Chinese prefix and end with the SQL.
            QVERIFY2(e.Message().startsWith(QStringLiteral("与数据库的连接已断开")), qPrintable(e.Message()));
            QVERIFY2(e.Message().endsWith(sql), qPrintable(e.Message()));
        }
    }
}

QTEST_GUILESS_MAIN(TestPreparedStatement)
#include "tst_PreparedStatement.moc"
