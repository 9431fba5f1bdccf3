/*
 * Tests the certificate data set against a fresh schema database: which rows each validity state
 * selects around a fixed date, how a picture is stored as a blob or as null, and how SaveCurrent
 * keeps an open set's cached rows matching the table. Each test starts from init, which makes a
 * new database, starts a window session, sets the reminder window to 30 days and adds one employee
 * who owns every certificate. Cleanup drops the database and clears the scripted prompter, so
 * recorded texts cannot carry over into the next test.
 */
#include "CertificateFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "WindowSession.h"

#include <QTest>

using namespace EventFixture;
using namespace CertificateFixture;

namespace {

// 2026-03-10 is a Tuesday: its week runs from Sunday 03-08 to Saturday 03-14.
const QDate Today(2026, 3, 10);

// Counts certificate rows whose CertImage column is SQL null; a row holding a zero-length blob
// would not be counted.
int NullImages()
{
    return Db()
        .ScalarValue(QStringLiteral("select count(*) from certificates where CertImage is null"))
        .toInt();
}

} // namespace

class TestCertificateSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        StartWindowSession();
        // With a 30-day reminder window, the 30天 certificate is due and the 31天 one is not, as the
        // 提醒 row of the data table expects.
        KeyValues().SetInt(TCertificateKind::ReminderDaysSetting, 30);
        AddDepartments();
        FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    }
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void validityAroundToday_data();
    void validityAroundToday();
    void pictureIsStoredOrNull();
    void savingKeepsTheCachedRowsInStep();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
};

void TestCertificateSet::validityAroundToday_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("names");
    QTest::newRow("失效: only what ended before today") << "失效"
                                                        << "昨天";
    // An end date equal to today still counts as valid, and a null end date counts as valid with
    // no limit.
    QTest::newRow("有效: its last day too, and for ever") << "有效"
                                                          << "今天,明天,下周日,30天,31天,永久";
    QTest::newRow("永久有效") << "永久有效"
                              << "永久";
    // With the 30-day setting, 提醒 takes end dates from today up to today plus 30 inclusive, so 30天
    // is in and 31天 is out; 昨天 has already ended.
    QTest::newRow("提醒: today up to the 30th day") << "提醒"
                                                    << "今天,明天,下周日,30天";
    // Today's week runs from 03-08 to 03-14, so 昨天 (03-09), 今天 and 明天 (03-11) fall in it, while
    // 下周日 (03-15) is the first day of the next week.
    QTest::newRow("本周: Sunday to Saturday") << "本周"
                                              << "昨天,今天,明天";
    QTest::newRow("下周") << "下周"
                          << "下周日";
    QTest::newRow("不限") << "不限"
                          << "昨天,今天,明天,下周日,30天,31天,永久";
}

void TestCertificateSet::validityAroundToday()
{
    QFETCH(QString, state);
    QFETCH(QString, names);
    // Each name is saved as a certificate ending at that offset from Today; the null variant gives
    // a certificate with no end date. The expected name lists in the data table follow this order.
    const QList<std::pair<QString, QVariant>> ends = {
        {QStringLiteral("昨天"), Today.addDays(-1)}, {QStringLiteral("今天"), Today},
        {QStringLiteral("明天"), Today.addDays(1)},  {QStringLiteral("下周日"), Today.addDays(5)},
        {QStringLiteral("30天"), Today.addDays(30)}, {QStringLiteral("31天"), Today.addDays(31)},
        {QStringLiteral("永久"), QVariant()},
    };
    for (const auto& [name, end] : ends)
        SaveCertificate(FZhang, name, end);
    TConditionBuilder builder;
    // AppendValidity is given Today explicitly, so the condition never depends on the clock; the
    // builder then turns it into a full statement using the kind's SelectTemplate.
    TCertificateKind::AppendValidity(state, builder, Today);
    TCertificateSet set;
    // The check accepts zero rows, since some states select nothing beyond the listed names.
    QVERIFY(set.Open(builder.Statement(set.Kind().SelectTemplate)) >= 0);
    QCOMPARE(Names(set), names);
}

void TestCertificateSet::pictureIsStoredOrNull()
{
    RCertificate plain = Certificate(FZhang, QStringLiteral("驾驶证"), QVariant());
    QVERIFY(TCertificateSet::Save(plain));
    // A certificate saved without a picture leaves CertImage null, so the count is 1.
    QCOMPARE(NullImages(), 1);

    RCertificate scanned = Certificate(FZhang, QStringLiteral("护照"), Today);
    scanned.CertImage = Jpeg();
    QVERIFY(TCertificateSet::Save(scanned));
    // The count stays at 1 after saving a picture, which shows the blob was written and not left
    // null.
    QCOMPARE(NullImages(), 1);

    TCertificateSet set;
    // Save has filled scanned.Id, so filtering on it makes OpenWhere return exactly that one row.
    set.Where().IdFld->SetAsInteger(scanned.Id);
    QCOMPARE(set.OpenWhere(), 1);
    const RCertificate read = set.AsData();
    QCOMPARE(read.CertImage.toByteArray(), Jpeg());
    // Picture decodes the stored bytes; the fixture's Jpeg is expected to decode to 8 by 6 pixels.
    QCOMPARE(read.Picture().size(), QSize(8, 6));
    QVERIFY(plain.Picture().isNull());

    // Removing the picture stores null again.
    RCertificate removed = read;
    // An empty byte array is saved as null rather than as a zero-length blob, so the null count
    // rises to 2 and the cached row reads back null as well.
    removed.CertImage = QByteArray();
    QVERIFY(set.SaveCurrent(removed));
    QCOMPARE(NullImages(), 2);
    QVERIFY(set.AsData().CertImage.isNull());
}

void TestCertificateSet::savingKeepsTheCachedRowsInStep()
{
    RCertificate first = Certificate(FZhang, QStringLiteral("驾驶证"), Today);
    QVERIFY(TCertificateSet::Save(first));
    TCertificateSet set;
    // With no conditions set, OpenWhere returns every certificate, here just the one saved.
    QCOMPARE(set.OpenWhere(), 1);

    RCertificate added = Certificate(FZhang, QStringLiteral("护照"), QVariant());
    // SaveCurrent on a record without an id inserts it, assigns a higher id and adds it to the
    // open set, so Names shows both rows without reopening.
    QVERIFY(set.SaveCurrent(added));
    QVERIFY(added.Id > first.Id);
    QCOMPARE(Names(set), QStringLiteral("驾驶证,护照"));

    RCertificate edited = set.AsData();
    edited.CertName = QStringLiteral("普通护照");
    // SaveCurrent on an existing id updates that row in place, so the table still holds two rows.
    QVERIFY(set.SaveCurrent(edited));
    QCOMPARE(Names(set), QStringLiteral("驾驶证,普通护照"));
    QCOMPARE(Rows(QStringLiteral("certificates")), 2);

    // Another window deleted the first: its editor can no longer save it.
    QVERIFY(set.LocateKey(first.Id));
    // Deleting the first row through the set leaves the in-memory first record holding an id that
    // no longer exists.
    QVERIFY(set.DeleteCurrentRow());
    QCOMPARE(Rows(QStringLiteral("certificates")), 1);
    // Saving that record fails instead of inserting it again: the prompter receives the
    // not-located message with the id, and neither the row count nor CertNames changes.
    QVERIFY(!set.SaveCurrent(first));
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n没有定位到%1\t").arg(first.Id));
    QCOMPARE(Rows(QStringLiteral("certificates")), 1);
    // CertNames lists only stored certificates, so the deleted 驾驶证 is absent.
    QCOMPARE(TCertificateSet::CertNames(), QStringLiteral("普通护照"));
}

QTEST_MAIN(TestCertificateSet)
#include "tst_CertificateSet.moc"
