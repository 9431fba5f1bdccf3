/*
 * Tests the settings cache, the company record and the working data that loads both, each against
 * a fresh schema database that init builds and cleanup releases. The settings tests check that
 * reading a missing key inserts its row exactly once and that rows written by setters or by
 * another connection are seen. The company tests check that Save inserts at Id 0 into an empty
 * table, later updates that row, and returns false when an update touches no row. The last test
 * checks which keys working data creates and that WriteBack stores the cached value over a newer
 * one in the table.
 */
#include "Company.h"
#include "KeyValue2.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "WorkingData.h"

#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    // A new database per test keeps rows inserted by one test out of the next.
    void init() { FDb = std::make_unique<TSchemaTestDatabase>(); }
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void readingMissingSettingCreatesIt();
    void settersWriteAllValueColumns();
    void settingCreatedByAnotherWorkstation();
    void companySavedIntoEmptyTableGetsIdZero();
    void companyUpdatesItsRow();
    void companySaveThatChangesNoRowFails();
    void workingDataCreatesLabelSettings();

private:
    // Counts the rows for one key, so a test can prove a getter or setter left exactly one row and
    // no duplicate.
    static int RowCount(int keyId)
    {
        return Db()
            .ScalarValue(QStringLiteral("select count(*) from keyvalue where KeyId=:KeyId"),
                         {DBParam(QStringLiteral("KeyId"), keyId)})
            .toInt();
    }
    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestSettings::readingMissingSettingCreatesIt()
{
    TKeyValue2 settings;
    // The cache is built before the table is emptied, so every getter below finds its key missing
    // and must insert a row while returning false, an empty string or 0.
    Db().Execute(QStringLiteral("delete from keyvalue"));
    QCOMPARE(settings.GetBool(1), false);
    QCOMPARE(RowCount(1), 1);
    QCOMPARE(settings.GetStr(101), QString());
    QCOMPARE(settings.GetInt(120), 0);
    QCOMPARE(RowCount(101), 1);
    QCOMPARE(RowCount(120), 1);
}

void TestSettings::settersWriteAllValueColumns()
{
    TKeyValue2 settings;
    // An integer of 7 also makes the boolean read true, and the string column checked at the end
    // reads back empty.
    QVERIFY(settings.SetInt(124, 7));
    QCOMPARE(settings.GetBool(124), true);
    QCOMPARE(settings.GetInt(124), 7);
    QVERIFY(settings.SetStr(119, QStringLiteral("青禾")));
    QCOMPARE(settings.GetStr(119), QStringLiteral("青禾"));
    QVERIFY(settings.SetBool(0, false));
    QCOMPARE(settings.FeedbackPrompt(), false);
    settings.SetDailyTipPrompt(true);
    // Key 1 still has a single row after the setters above have run.
    QCOMPARE(RowCount(1), 1);
    // A fresh cache reads what the setters stored.
    TKeyValue2 other;
    QCOMPARE(other.GetInt(124), 7);
    QCOMPARE(other.GetStr(119), QStringLiteral("青禾"));
    QCOMPARE(other.DailyTipPrompt(), true);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Vstr from keyvalue where KeyId=124")).toString(),
             QString());
}

void TestSettings::settingCreatedByAnotherWorkstation()
{
    TKeyValue2 settings;
    // This read loads the cache before the insert below, so key 6 is absent from it.
    QCOMPARE(settings.GetInt(5), 0);
    // Another workstation creates setting 6 after this cache was loaded.
    Db().Execute(QStringLiteral("insert into keyvalue(KeyId, Vint) values (6, 42)"));
    // The getter must find the row inserted by the other connection rather than insert a second
    // one; the row count and the empty prompt list confirm both.
    QCOMPARE(settings.GetInt(6), 42);
    QCOMPARE(RowCount(6), 1);
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestSettings::companySavedIntoEmptyTableGetsIdZero()
{
    TCompany company;
    // With no row in Company, Load leaves Id at 0 and Exists false, so Save takes the insert path.
    company.Load();
    QCOMPARE(company.Id, 0);
    QVERIFY(!company.Exists());
    company.CompanyName = QStringLiteral("青禾科技有限公司");
    // The CRLF line break in the profile must survive the save and reload unchanged.
    company.Profile = QStringLiteral("第一行\r\n第二行");
    QVERIFY(company.Save());
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Id from Company")).toInt(), 0);
    TCompany read;
    read.Load();
    QCOMPARE(read.CompanyName, company.CompanyName);
    QCOMPARE(read.Profile, company.Profile);
}

void TestSettings::companyUpdatesItsRow()
{
    TCompany company;
    company.CompanyName = QStringLiteral("甲");
    // The first Save inserts; the second must update that row, so the table ends with one row.
    QVERIFY(company.Save());
    company.Tel = QStringLiteral("010-12345678");
    QVERIFY(company.Save());
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from Company")).toInt(), 1);
    TCompany read;
    read.Load();
    QCOMPARE(read.Tel, company.Tel);
}

void TestSettings::companySaveThatChangesNoRowFails()
{
    Db().Execute(QStringLiteral("insert into Company(Id, CompanyName) values (0, '青禾')"));
    TCompany company;
    company.Load();
    company.CompanyName = QStringLiteral("甲");
    // The row is there, yet the update changes nothing, as when it goes away under the statement.
    const bool pg = TTestDatabase::PostgresRun();
    // Both statements make the update affect zero rows while the row stays: PostgreSQL replaces it
    // with nothing, and SQLite's raise(ignore) skips it.
    Db().Execute(pg ? QStringLiteral("create rule keep_company as on update to Company do instead nothing")
                    : QStringLiteral("create trigger keep_company before update on Company "
                                     "begin select raise(ignore); end"));
    const bool saved = company.Save();
    // The rule or trigger is dropped before any check, so a failing QVERIFY cannot return with it
    // still in place.
    Db().Execute(pg ? QStringLiteral("drop rule keep_company on Company")
                    : QStringLiteral("drop trigger keep_company"));
    QVERIFY(!saved);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select CompanyName from Company")).toString(),
             QStringLiteral("青禾"));
}

void TestSettings::workingDataCreatesLabelSettings()
{
    Db().Execute(QStringLiteral("delete from keyvalue"));
    Db().Execute(QStringLiteral("insert into keyvalue(KeyId, Vstr, Vbool) values (125, '工号', 1)"));
    Db().Execute(QStringLiteral("insert into keyvalue(KeyId, Vstr, Vint, Vbool) values (120, '', 5, 1)"));
    Db().Execute(QStringLiteral("insert into Company(Id, CompanyName) values (0, '青禾')"));
    // Closing the shared dataset makes Load read the rows inserted above rather than rows cached
    // earlier.
    KeyValues().DataSet().Close();
    TWorkingData data;
    data.Load();
    // Starting from two rows, Load creates the missing keys until the table holds 24.
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from keyvalue")).toInt(), 24);
    QCOMPARE(data.Label(125), QStringLiteral("工号"));
    QCOMPARE(data.Label(101), QString());
    QVERIFY(!TWorkingData::IsLabelSetting(119));
    QCOMPARE(Company().CompanyName, QStringLiteral("青禾"));
    Db().Execute(QStringLiteral("update keyvalue set Vint=9 where KeyId=120"));
    // Another connection has just set Vint to 9; WriteBack stores the cached 5 over it.
    data.WriteBack();
    QCOMPARE(Db().ScalarValue(QStringLiteral("select Vint from keyvalue where KeyId=120")).toInt(), 5);
    // Closed again, so the shared dataset keeps no rows from this test's database.
    KeyValues().DataSet().Close();
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_Settings.moc"
