/*
 * Tests the grid-layout text that records column order, visibility and width, the storage of that
 * text by layout id, sort-order parsing and title-click cycling, and FormatFloat. init builds a
 * fresh TSchemaTestDatabase before each test function and cleanup drops it, so a layout saved in
 * one test is never loaded by another. Apply and Text are checked against the same three-column
 * start, and Describe turns any column list into one comma-joined line so a whole layout compares
 * in a single QCOMPARE. Save and Load are checked through the row count of syscols and through
 * reading the text back.
 */
#include "Database.h"
#include "GridLayout.h"
#include "NumberFormat.h"
#include "SortOrder.h"
#include "TestDatabase.h"

#include <QTest>

namespace {

// Columns written as "Name=True75,Code=False60": what the layout would store, in display order.
QString Describe(const QList<TGridColumn>& columns)
{
    // Text separates columns with CRLF, and only that pair is replaced, so expected strings are
    // written on one line. For example, Name visible at 75 and Code hidden at 60 come out as
    // "Name=True75,Code=False60".
    return TGridLayout::Text(columns).replace(QStringLiteral("\r\n"), QStringLiteral(","));
}

QList<TGridColumn> ThreeColumns()
{
    // Baseline: Id, Code and Name, in that order, all visible, at widths 40, 80 and 100. In the
    // apply rows, columns the text does not name keep these widths and follow the named ones in
    // this order.
    return {{QStringLiteral("Id"), true, 40},
            {QStringLiteral("Code"), true, 80},
            {QStringLiteral("Name"), true, 100}};
}

int StoredRows()
{
    // Counts every row of syscols, not just the rows of one layout id, so tests compare before and
    // after counts rather than an absolute number.
    return Db().ScalarValue(QStringLiteral("select count(*) from syscols")).toInt();
}

} // namespace

class TestGridLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init() { FDb = std::make_unique<TSchemaTestDatabase>(); }
    void cleanup() { FDb.reset(); }

    void apply_data();
    void apply();
    void unreadableLayoutChangesNothing_data();
    void unreadableLayoutChangesNothing();
    void textReadsBack();

    void missingLayoutLoadsEmpty();
    void saveInsertsThenUpdates();

    void sortOrderParses_data();
    void sortOrderParses();
    void titleClicksCycle();

    void formatFloat_data();
    void formatFloat();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
};

// Each row gives the layout text, whether columns missing from it are hidden, and the expected
// Describe of the result. In "unlisted hidden", the single Code line moves Code first, hidden at
// 60. Id and Name keep 40 and 100 but turn False because hideUnlisted is true. In "empty text
// keeps all", empty text leaves the baseline untouched even with hideUnlisted true.
void TestGridLayout::apply_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hideUnlisted");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hidden line") << QStringLiteral("Code=False60") << false
                                 << QStringLiteral("Code=False60,Id=True40,Name=True100");
    QTest::newRow("unlisted hidden") << QStringLiteral("Code=False60") << true
                                     << QStringLiteral("Code=False60,Id=False40,Name=False100");
    QTest::newRow("empty text keeps all")
        << QString() << true << QStringLiteral("Id=True40,Code=True80,Name=True100");
    QTest::newRow("order of lines") << QStringLiteral("Name=True75\r\nCode=False60\r\nId=True30") << false
                                    << QStringLiteral("Name=True75,Code=False60,Id=True30");
    // Names match regardless of case, but the result keeps the column's own spelling ("name" gives
    // "Name"). LF-only separators and a trailing line break are accepted.
    QTest::newRow("names ignore case, LF only") << QStringLiteral("name=True75\nid=True30\n") << false
                                                << QStringLiteral("Name=True75,Id=True30,Code=True80");
    // A line naming no existing column is skipped, and the remaining lines still apply.
    QTest::newRow("line of a removed field") << QStringLiteral("Gone=True10\r\nName=True75\r\nId=True30")
                                             << false << QStringLiteral("Name=True75,Id=True30,Code=True80");
    // Only the first line for a name counts, so Name stays True at 75 and the second line's
    // False20 is ignored.
    QTest::newRow("repeated line keeps the first") << QStringLiteral("Name=True75\r\nName=False20") << false
                                                   << QStringLiteral("Name=True75,Id=True40,Code=True80");
    // The visibility word is matched regardless of case; Text writes it back as "False" or "True".
    QTest::newRow("words ignore case in the width") << QStringLiteral("Id=FALSE44\r\nCode=True81") << false
                                                    << QStringLiteral("Id=False44,Code=True81,Name=True100");
}

void TestGridLayout::apply()
{
    QFETCH(QString, text);
    QFETCH(bool, hideUnlisted);
    QFETCH(QString, expected);
    QList<TGridColumn> columns = ThreeColumns();
    QVERIFY(TGridLayout::Apply(columns, text, hideUnlisted));
    QCOMPARE(Describe(columns), expected);
}

void TestGridLayout::unreadableLayoutChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    // The "no width" row has a readable first line before the bad one. The expected unchanged
    // result therefore shows that Apply rejects the whole text rather than applying lines up to
    // the error.
    QTest::newRow("no width") << QStringLiteral("Code=False60\r\nName=True");
    QTest::newRow("not a number") << QStringLiteral("Code=False6x0");
}

void TestGridLayout::unreadableLayoutChangesNothing()
{
    QFETCH(QString, text);
    QList<TGridColumn> columns = ThreeColumns();
    // Apply returns false and the columns equal the baseline, even though hideUnlisted is true.
    QVERIFY(!TGridLayout::Apply(columns, text, true));
    QCOMPARE(Describe(columns), Describe(ThreeColumns()));
}

void TestGridLayout::textReadsBack()
{
    const QList<TGridColumn> saved = {{QStringLiteral("Name"), true, 75},
                                      {QStringLiteral("Code"), false, 60}};
    // Text writes one line per column in list order: name, "=", True or False, then the width with
    // no separator, joined by CRLF with no trailing break.
    QCOMPARE(TGridLayout::Text(saved), QStringLiteral("Name=True75\r\nCode=False60"));
    QList<TGridColumn> columns = {{QStringLiteral("Code"), true, 10}, {QStringLiteral("Name"), true, 10}};
    // Round trip: applying the text of saved reorders Code, Name into Name, Code and takes over
    // both widths and visibilities.
    QVERIFY(TGridLayout::Apply(columns, TGridLayout::Text(saved), false));
    QCOMPARE(Describe(columns), Describe(saved));
}

void TestGridLayout::missingLayoutLoadsEmpty()
{
    // found starts true so the test shows that Load sets it false when id 14 has no stored layout;
    // the text returned is then empty.
    bool found = true;
    QCOMPARE(TGridLayout::Load(14, &found), QString());
    QVERIFY(!found);
}

void TestGridLayout::saveInsertsThenUpdates()
{
    const int before = StoredRows();
    const QString first = QStringLiteral("Name=True75\r\nCode=False60");
    // The first Save of id 12 must add exactly one row.
    TGridLayout::Save(12, first);
    QCOMPARE(StoredRows(), before + 1);
    bool found = false;
    QCOMPARE(TGridLayout::Load(12, &found), first);
    QVERIFY(found);

    // A long layout (many columns) outgrows any short text column.
    QStringList lines;
    // Each line is at least 13 characters, so the joined 80 lines come to well over a thousand
    // characters. This checks that a long layout is stored and read back whole.
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("Field%1=True%2").arg(i).arg(60 + i);
    const QString second = lines.join(QStringLiteral("\r\n"));
    TGridLayout::Save(12, second);
    // Saving id 12 again updates its row instead of adding one, so the count stays at before + 1.
    QCOMPARE(StoredRows(), before + 1);
    QCOMPARE(TGridLayout::Load(12), second);
    // Load is also callable without the found pointer; an id that was never saved reads back as
    // empty text.
    QCOMPARE(TGridLayout::Load(13), QString());
}

// Parse accepts ASC or DESC in any case, commas or semicolons, and names in square brackets. Text
// writes ascending fields bare and descending ones with " DESC", joined by ", ". A repeated field
// keeps only its first entry, so "Age DESC,Age" gives "Age DESC".
void TestGridLayout::sortOrderParses_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("text");

    QTest::newRow("dialog form") << QStringLiteral("Name ASC,JoinDate DESC")
                                 << QStringLiteral("Name, JoinDate DESC");
    QTest::newRow("title form") << QStringLiteral("Name, Age DESC") << QStringLiteral("Name, Age DESC");
    QTest::newRow("semicolons, brackets, case")
        << QStringLiteral("[Name] desc;Age asc") << QStringLiteral("Name DESC, Age");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("repeated field keeps the first")
        << QStringLiteral("Age DESC,Age") << QStringLiteral("Age DESC");
}

void TestGridLayout::sortOrderParses()
{
    QFETCH(QString, sort);
    QFETCH(QString, text);
    QCOMPARE(TSortOrder::Parse(sort).Text(), text);
}

void TestGridLayout::titleClicksCycle()
{
    // Title clicks traced: Name is added ascending, then Age is added ascending after it. Clicking
    // "name" finds the existing Name regardless of case and flips it to DESC in first place. A
    // third click on Name removes it, leaving "Age", and a fourth adds it again, ascending, at the
    // end.
    TSortOrder order;
    order.Cycle(QStringLiteral("Name"));
    QCOMPARE(order.Text(), QStringLiteral("Name"));
    order.Cycle(QStringLiteral("Age"));
    order.Cycle(QStringLiteral("name"));
    QCOMPARE(order.Text(), QStringLiteral("Name DESC, Age"));
    order.Cycle(QStringLiteral("Name"));
    QCOMPARE(order.Text(), QStringLiteral("Age"));
    order.Cycle(QStringLiteral("Name"));
    QCOMPARE(order.Text(), QStringLiteral("Age, Name"));
}

// Rows give the format picture, the value and the expected text. "0" rounds to a whole number
// (12.5 gives 13). "0.##" allows up to two decimals, dropping trailing zeros and the point itself
// when none remain. A value rounding to zero prints "0" without a minus sign, and "#,##0.00"
// groups thousands with commas. 2.675 and -1.005 have nearest doubles slightly below the written
// halves, yet the expected 2.68 and -1.01 round as the decimal is written. Text after the digits
// is kept as a literal.
void TestGridLayout::formatFloat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("integer") << QStringLiteral("0") << 12.0 << QStringLiteral("12");
    QTest::newRow("integer rounds") << QStringLiteral("0") << 12.5 << QStringLiteral("13");
    QTest::newRow("zero") << QStringLiteral("0") << 0.0 << QStringLiteral("0");
    QTest::newRow("optional decimals") << QStringLiteral("0.##") << 1234.567 << QStringLiteral("1234.57");
    QTest::newRow("trailing zeros dropped") << QStringLiteral("0.##") << 3.10 << QStringLiteral("3.1");
    QTest::newRow("no decimals left") << QStringLiteral("0.##") << 3.0 << QStringLiteral("3");
    QTest::newRow("negative") << QStringLiteral("0.##") << -2.5 << QStringLiteral("-2.5");
    QTest::newRow("negative rounds to zero") << QStringLiteral("0.##") << -0.001 << QStringLiteral("0");
    QTest::newRow("fixed decimals") << QStringLiteral("0.00") << 2.0 << QStringLiteral("2.00");
    QTest::newRow("grouping") << QStringLiteral("#,##0.00") << 1234567.891 << QStringLiteral("1,234,567.89");
    QTest::newRow("half read as written") << QStringLiteral("0.00") << 2.675 << QStringLiteral("2.68");
    QTest::newRow("negative half") << QStringLiteral("0.##") << -1.005 << QStringLiteral("-1.01");
    QTest::newRow("literal around") << QStringLiteral("0.00元") << 5.0 << QStringLiteral("5.00元");
}

void TestGridLayout::formatFloat()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatFloat(format, value), text);
}

QTEST_GUILESS_MAIN(TestGridLayout)
#include "tst_GridLayout.moc"
