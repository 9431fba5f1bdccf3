/*
 * Exercises TDataSet, an in-memory table with a cursor, through Qt Test slots. Most slots build a
 * fresh data set, declare fields, open it, and then drive it through appends, edits, posts, cursor
 * moves, searches, sorts and filters. The helpers DeclarePeople, AddPeople and Ids set up a shared
 * six-field person layout, load rows and read back the visible Id column, so most cases only
 * compare the order of Ids. Fields must be declared before Open, a field write needs Edit or
 * Append first, and Post or Cancel ends it. TEventLog records observer callbacks to check change
 * notices, and TCounter checks the TQxClientDataSet wrapper.
 */
#include "DataSet.h"
#include "QxClientDataSet.h"

#include <QCollator>
#include <QLocale>
#include <QTest>

namespace {

// Counts what observers hear.
class TEventLog : public IDataSetObserver
{
public:
    // Each callback appends one text built from the first row index only, such as "insert 0" or
    // "changed 0", so tests can compare exact sequences or count a single event with Count.
    QStringList Events;
    void DataSetAboutToReset() override { Events << QStringLiteral("aboutToReset"); }
    void DataSetReset() override { Events << QStringLiteral("reset"); }
    void RowsAboutToBeInserted(int first, int) override { Events << QStringLiteral("insert %1").arg(first); }
    void RowsAboutToBeRemoved(int first, int) override { Events << QStringLiteral("remove %1").arg(first); }
    void RowChanged(int row) override { Events << QStringLiteral("changed %1").arg(row); }
    int Count(const QString& event) const { return int(Events.count(event)); }
};

// One row to load through AddPeople; only Id, Name and Age are filled, so Born, Flag and Note stay
// null until a test writes them.
struct RPerson
{
    int Id;
    QString Name;
    int Age;
};

} // namespace

class TestDataSet : public QObject
{
    Q_OBJECT

private slots:
    void fieldLookupIgnoresCase();
    void nullsReadAsEmpty();
    void valuesConvert_data();
    void valuesConvert();
    void floatTexts();
    void invalidValueRaisesAndKeepsValue();
    void writingNeedsEditState();
    void cursorMoves();
    void emptySetIsAtBothEnds();
    void cancelRestoresEditedRow();
    void cancelDropsAppendedRow();
    void deleteMovesToNeighbour();
    void leavingEditedRowPostsIt();
    void locate_data();
    void locate();
    void locateSeveralFieldsWithDateText();
    void bookmarksSurviveSortAndDeletion();
    void sortTexts_data();
    void sortTexts();
    void unknownSortFieldRaises();
    void nestedSortAndLocateOnManyRows();
    void filter_data();
    void filter();
    void badFilterKeepsPrevious();
    void filterPredicateAndTextTogether();
    void postedRowLeavingFilterDisappears();
    void calculatedFieldsFollowChanges();
    void calculationHandlerCannotWriteDataFields();
    void disabledControlsSendOneReset();
    void deleteAllTakesFilteredRowsOnly();
    void clientDataSetIsRecreatedEmpty();

private:
    static void AddPeople(TDataSet& ds, const QList<RPerson>& people);
    static void DeclarePeople(TDataSet& ds);
    static QList<int> Ids(TDataSet& ds);
};

// Declares six fields in a fixed order, so Field(1) is Name and Field(2) is Age throughout the
// tests; only Name passes extra arguments, including the display label checked in
// fieldLookupIgnoresCase.
void TestDataSet::DeclarePeople(TDataSet& ds)
{
    ds.AddField(TFieldType::Integer, QStringLiteral("Id"));
    ds.AddField(TFieldType::WideText, QStringLiteral("Name"), 40, true, QStringLiteral("姓名"));
    ds.AddField(TFieldType::Integer, QStringLiteral("Age"));
    ds.AddField(TFieldType::DateTime, QStringLiteral("Born"));
    ds.AddField(TFieldType::Boolean, QStringLiteral("Flag"));
    ds.AddField(TFieldType::Memo, QStringLiteral("Note"));
}

// Each person is appended and posted on its own, which leaves the set in Browse state, and
// observers see one insert notice per row as disabledControlsSendOneReset checks.
void TestDataSet::AddPeople(TDataSet& ds, const QList<RPerson>& people)
{
    for (const RPerson& p : people) {
        ds.Append();
        ds.FieldByName(QStringLiteral("Id")).SetAsInteger(p.Id);
        ds.FieldByName(QStringLiteral("Name")).SetAsString(p.Name);
        ds.FieldByName(QStringLiteral("Age")).SetAsInteger(p.Age);
        ds.Post();
    }
}

// Reads the Id of every visible row from First until Eof, so the result follows the current sort
// and filter and the cursor is left at the end.
QList<int> TestDataSet::Ids(TDataSet& ds)
{
    QList<int> ids;
    for (ds.First(); !ds.Eof(); ds.Next())
        ids << ds.FieldByName(QStringLiteral("Id")).AsInteger();
    return ids;
}

// Lookup by name ignores case; for an unknown name FindField returns null while FieldByName throws
// EDatabaseError, and DisplayLabel falls back to the field name when no label was given.
void TestDataSet::fieldLookupIgnoresCase()
{
    TDataSet ds;
    DeclarePeople(ds);
    QCOMPARE(ds.FindField(QStringLiteral("NAME")), ds.Field(1));
    QCOMPARE(&ds.FieldByName(QStringLiteral("name")), ds.Field(1));
    QCOMPARE(ds.Field(1)->DisplayLabel(), QStringLiteral("姓名"));
    QCOMPARE(ds.Field(2)->DisplayLabel(), QStringLiteral("Age"));
    QVERIFY(!ds.FindField(QStringLiteral("Missing")));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.FieldByName(QStringLiteral("Missing")));
}

// A freshly appended row holds null in every field, and each typed getter then yields the empty
// value of its type instead of throwing, including for the Float field added after the shared
// layout.
void TestDataSet::nullsReadAsEmpty()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.AddField(TFieldType::Float, QStringLiteral("Wage"));
    ds.Open();
    ds.Append();
    for (int f = 0; f < ds.FieldCount(); ++f) {
        const TField* field = ds.Field(f);
        QVERIFY(field->IsNull());
        QCOMPARE(field->AsString(), QString());
        QCOMPARE(field->AsInteger(), 0);
        QCOMPARE(field->AsFloat(), 0.0);
        QCOMPARE(field->AsBoolean(), false);
        QVERIFY(!field->AsDateTime().isValid());
        QVERIFY(field->Value().isNull());
    }
}

// Each row writes one value into a field of the given type and states the expected AsString,
// AsInteger and AsBoolean results of the posted row.
void TestDataSet::valuesConvert_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");

    // Surrounding spaces are trimmed when text is converted to an integer, and a float written to
    // an Integer field is rounded, 2.6 becoming 3.
    QTest::newRow("integer from text")
        << int(TFieldType::Integer) << QVariant(QStringLiteral(" 42 ")) << "42" << 42 << true;
    QTest::newRow("integer rounds float") << int(TFieldType::Integer) << QVariant(2.6) << "3" << 3 << true;
    // For Boolean fields both -1 and 1 store true and read back as text "True" and integer 1.
    QTest::newRow("boolean -1 is true") << int(TFieldType::Boolean) << QVariant(-1) << "True" << 1 << true;
    QTest::newRow("boolean 1 is true") << int(TFieldType::Boolean) << QVariant(1) << "True" << 1 << true;
    QTest::newRow("boolean 0") << int(TFieldType::Boolean) << QVariant(0) << "False" << 0 << false;
    // The sum 0.1 + 0.2 is 0.30000000000000004 in binary floating point, yet it reads back as
    // "0.3", and as integer it rounds to 0.
    QTest::newRow("float without noise")
        << int(TFieldType::Float) << QVariant(0.1 + 0.2) << "0.3" << 0 << true;
    QTest::newRow("float rounds to integer")
        << int(TFieldType::Float) << QVariant(123456789.125) << "123456789.125" << 123456789 << true;
    // A date with no time prints as date only, while one with a time adds hh:mm:ss; both give the
    // same integer, and neither reads as true.
    QTest::newRow("date at midnight") << int(TFieldType::DateTime) << QVariant(QStringLiteral("2013-3-12"))
                                      << "2013-03-12" << 41345 << false;
    QTest::newRow("date with time") << int(TFieldType::DateTime)
                                    << QVariant(QDateTime(QDate(2013, 3, 12), QTime(8, 5, 9)))
                                    << "2013-03-12 08:05:09" << 41345 << false;
    // Text converts to integer by rounding, so "12.5" becomes 13; the text "true" reads as boolean
    // true yet as integer 0.
    QTest::newRow("text from number") << int(TFieldType::WideText) << QVariant(12.5) << "12.5" << 13 << true;
    QTest::newRow("text true") << int(TFieldType::Text) << QVariant(QStringLiteral("true")) << "true" << 0
                               << true;
}

// The value is posted before reading, so the expected results are those of the stored row.
void TestDataSet::valuesConvert()
{
    QFETCH(int, type);
    QFETCH(QVariant, input);
    QFETCH(QString, text);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    TDataSet ds;
    TField* field = ds.AddField(TFieldType(type), QStringLiteral("F"));
    ds.Open();
    ds.Append();
    field->SetValue(input);
    ds.Post();
    QCOMPARE(field->AsString(), text);
    QCOMPARE(field->AsInteger(), integer);
    QCOMPARE(field->AsBoolean(), boolean);
    QVERIFY(!field->IsNull());
}

// FloatText never falls back to exponent notation: 1e20 comes out as all 21 digits and -1e-7 as a
// plain decimal, and whole numbers carry no fractional part.
void TestDataSet::floatTexts()
{
    QCOMPARE(FloatText(0.1 + 0.2), QStringLiteral("0.3"));
    QCOMPARE(FloatText(1e20), QStringLiteral("100000000000000000000"));
    QCOMPARE(FloatText(-1e-7), QStringLiteral("-0.0000001"));
    QCOMPARE(FloatText(2500), QStringLiteral("2500"));
    QCOMPARE(FloatText(0), QStringLiteral("0"));
}

// A text that cannot become the field's type, such as a non-numeric age or the 30th of February,
// throws EDatabaseError and leaves the old value in place; an empty string is accepted and makes
// the field null.
void TestDataSet::invalidValueRaisesAndKeepsValue()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, QStringLiteral("张三"), 30}});
    ds.Edit();
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             ds.FieldByName(QStringLiteral("Age")).SetAsString(QStringLiteral("三十")));
    QVERIFY_THROWS_EXCEPTION(
        EDatabaseError, ds.FieldByName(QStringLiteral("Born")).SetAsString(QStringLiteral("2013-02-30")));
    QCOMPARE(ds.FieldByName(QStringLiteral("Age")).AsInteger(), 30);
    ds.FieldByName(QStringLiteral("Age")).SetAsString(QString());
    QVERIFY(ds.FieldByName(QStringLiteral("Age")).IsNull());
}

// In Browse state both a field write and Post throw, and the stored value is untouched.
void TestDataSet::writingNeedsEditState()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, QStringLiteral("张三"), 30}});
    QCOMPARE(ds.State(), TDataSetState::Browse);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.FieldByName(QStringLiteral("Age")).SetAsInteger(5));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Post());
    QCOMPARE(ds.FieldByName(QStringLiteral("Age")).AsInteger(), 30);
}

// RecNo and SetRecNo are 1-based; Prior on the first row only keeps Bof set and stays on Id 1.
void TestDataSet::cursorMoves()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "a", 1}, {2, "b", 2}, {3, "c", 3}, {4, "d", 4}, {5, "e", 5}});
    TField& id = ds.FieldByName(QStringLiteral("Id"));
    ds.First();
    QVERIFY(ds.Bof());
    QVERIFY(!ds.Eof());
    QCOMPARE(ds.RecNo(), 1);
    ds.Prior();
    QVERIFY(ds.Bof());
    QCOMPARE(id.AsInteger(), 1);
    // From row 1, MoveBy(2) lands on Id 3 and returns the number of steps taken.
    QCOMPARE(ds.MoveBy(2), 2);
    QCOMPARE(id.AsInteger(), 3);
    QVERIFY(!ds.Bof());
    // Only two rows follow row 3, so MoveBy(10) stops on the last row, returns 2 rather than 10,
    // and sets Eof.
    QCOMPARE(ds.MoveBy(10), 2);
    QVERIFY(ds.Eof());
    QCOMPARE(id.AsInteger(), 5);
    // Next at the end keeps the cursor on row 5 instead of moving past it.
    ds.Next();
    QVERIFY(ds.Eof());
    QCOMPARE(ds.RecNo(), 5);
    ds.SetRecNo(2);
    QCOMPARE(id.AsInteger(), 2);
    QVERIFY(!ds.Eof() && !ds.Bof());
    ds.Last();
    QVERIFY(ds.Eof());
    QCOMPARE(ds.RecordCount(), 5);
    QCOMPARE(Ids(ds), QList<int>({1, 2, 3, 4, 5}));
}

// Navigating a closed set throws; an open empty one has both Eof and Bof, RecNo 0, refuses Delete
// and still reads fields as empty.
void TestDataSet::emptySetIsAtBothEnds()
{
    TDataSet ds;
    DeclarePeople(ds);
    QVERIFY(!ds.Active());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.First());
    ds.Open();
    QVERIFY(ds.IsEmpty());
    QVERIFY(ds.Eof() && ds.Bof());
    QCOMPARE(ds.RecNo(), 0);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Delete());
    QCOMPARE(ds.FieldByName(QStringLiteral("Name")).AsString(), QString());
}

// Cancel restores every field changed since Edit, both the overwritten name and the cleared age,
// and returns to Browse.
void TestDataSet::cancelRestoresEditedRow()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, QStringLiteral("张三"), 30}});
    ds.Edit();
    ds.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("李四"));
    ds.FieldByName(QStringLiteral("Age")).Clear();
    QVERIFY(ds.Modified());
    ds.Cancel();
    QCOMPARE(ds.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("张三"));
    QCOMPARE(ds.FieldByName(QStringLiteral("Age")).AsInteger(), 30);
    QCOMPARE(ds.State(), TDataSetState::Browse);
}

// Append counts the new row in RecordCount at once; Cancel removes it and puts the cursor back on
// the row it stood on before Append, Id 1.
void TestDataSet::cancelDropsAppendedRow()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "a", 1}, {2, "b", 2}});
    ds.First();
    ds.Append();
    QCOMPARE(ds.RecordCount(), 3);
    ds.FieldByName(QStringLiteral("Id")).SetAsInteger(9);
    ds.Cancel();
    QCOMPARE(ds.RecordCount(), 2);
    QCOMPARE(ds.FieldByName(QStringLiteral("Id")).AsInteger(), 1);
    QCOMPARE(Ids(ds), QList<int>({1, 2}));
}

// Delete moves to the following row when there is one, so deleting row 2 shows Id 3, and otherwise
// to the preceding one, so deleting Id 3, now last, shows Id 1; deleting the only row leaves an
// empty set at both ends.
void TestDataSet::deleteMovesToNeighbour()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
    ds.SetRecNo(2);
    ds.Delete();
    QCOMPARE(ds.FieldByName(QStringLiteral("Id")).AsInteger(), 3);
    ds.Delete();
    QCOMPARE(ds.FieldByName(QStringLiteral("Id")).AsInteger(), 1);
    ds.Delete();
    QVERIFY(ds.IsEmpty());
    QVERIFY(ds.Eof() && ds.Bof());
}

// Moving off a row that is in Edit posts it implicitly, so the age 11 survives Next and is read
// back after First.
void TestDataSet::leavingEditedRowPostsIt()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "a", 1}, {2, "b", 2}});
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Age")).SetAsInteger(11);
    ds.Next();
    QCOMPARE(ds.State(), TDataSetState::Browse);
    ds.First();
    QCOMPARE(ds.FieldByName(QStringLiteral("Age")).AsInteger(), 11);
    // An appended row nobody typed into is dropped instead.
    ds.Append();
    ds.First();
    QCOMPARE(ds.RecordCount(), 2);
}

// locate loads Alice 30, Bob 20, 张三 30, 张三 40 and a fifth row with null Name and Age, then puts
// the cursor on row 2; expectedId 0 means Locate must fail and leave the cursor there.
void TestDataSet::locate_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("expectedId");

    const int ci = int(TLocateOption::CaseInsensitive);
    const int partial = int(TLocateOption::PartialKey);
    QTest::newRow("exact text") << "Name" << QVariantList{"Bob"} << 0 << 2;
    QTest::newRow("case differs") << "Name" << QVariantList{"bob"} << 0 << 0;
    QTest::newRow("case ignored") << "name" << QVariantList{"bOB"} << ci << 2;
    // Locate searches from the first row, not from the cursor: the partial key 张 matches Id 3
    // before Id 4, and AL finds Id 1 even though the cursor starts on row 2.
    QTest::newRow("partial") << "Name" << QVariantList{"张"} << partial << 3;
    QTest::newRow("partial case ignored") << "Name" << QVariantList{"AL"} << (ci | partial) << 1;
    // Several fields are joined with semicolons and matched against the values in the same order;
    // a text value may match an Integer field, and an invalid QVariant matches a null field.
    QTest::newRow("two fields") << "Name;Age" << QVariantList{"张三", 40} << 0 << 4;
    QTest::newRow("number as text") << "Age" << QVariantList{"40"} << 0 << 4;
    QTest::newRow("null age") << "Age" << QVariantList{QVariant()} << 0 << 5;
    QTest::newRow("not found") << "Name" << QVariantList{"Nobody"} << 0 << 0;
}

void TestDataSet::locate()
{
    QFETCH(QString, fields);
    QFETCH(QVariantList, values);
    QFETCH(int, options);
    QFETCH(int, expectedId);
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "Alice", 30}, {2, "Bob", 20}, {3, "张三", 30}, {4, "张三", 40}});
    // Row 5 is added by hand so that its Name and Age stay null for the null age case.
    ds.Append();
    ds.FieldByName(QStringLiteral("Id")).SetAsInteger(5);
    ds.Post();
    // Starting from row 2 makes it visible that a failed search leaves the cursor where it was.
    ds.SetRecNo(2);
    const bool found = ds.Locate(fields, values, TLocateOptions(options));
    QCOMPARE(found, expectedId != 0);
    QCOMPARE(ds.FieldByName(QStringLiteral("Id")).AsInteger(), found ? expectedId : 2);
}

// Values for a DateTime field may be given as unpadded date text or as a QDate; a value list
// shorter than the field list throws instead of returning false.
void TestDataSet::locateSeveralFieldsWithDateText()
{
    TDataSet ds;
    TField* emp = ds.AddField(TFieldType::Integer, QStringLiteral("EmpId"));
    TField* day = ds.AddField(TFieldType::DateTime, QStringLiteral("BizDate"));
    ds.Open();
    for (int d = 1; d <= 3; ++d) {
        ds.Append();
        emp->SetAsInteger(7);
        day->SetAsDate(QDate(2013, 3, d));
        ds.Post();
    }
    QVERIFY(ds.Locate(QStringLiteral("EmpId;BizDate"), {7, QStringLiteral("2013-3-2")}));
    QCOMPARE(ds.RecNo(), 2);
    QVERIFY(ds.Locate(QStringLiteral("EmpId;BizDate"), {7, QDate(2013, 3, 3)}));
    QCOMPARE(ds.RecNo(), 3);
    QVERIFY(!ds.Locate(QStringLiteral("EmpId;BizDate"), {8, QStringLiteral("2013-3-2")}));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Locate(QStringLiteral("EmpId;BizDate"), QVariantList{7}));
}

// Rows load as c, a, b and the bookmark is taken on c; after sorting by Name, First is a and is
// deleted, yet the bookmark still finds c, and only deleting c itself invalidates it, after which
// GotoBookmark returns false.
void TestDataSet::bookmarksSurviveSortAndDeletion()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "c", 1}, {2, "a", 2}, {3, "b", 3}});
    ds.SetRecNo(1);
    const TBookmark mark = ds.Bookmark();
    ds.SetSort(QStringLiteral("Name"));
    ds.First();
    ds.Delete(); // "a"
    QVERIFY(ds.BookmarkValid(mark));
    QVERIFY(ds.GotoBookmark(mark));
    QCOMPARE(ds.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("c"));
    ds.Delete();
    QVERIFY(!ds.BookmarkValid(mark));
    QVERIFY(!ds.GotoBookmark(mark));
}

// Sort text accepts semicolons or commas between fields, optional spaces, and ASC or DESC; with
// Name;Age DESC the null name of Id 4 comes first and the two 李四 rows go age 30 before 20, giving
// 4, 2, 1, 3, 5.
void TestDataSet::sortTexts_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("semicolons") << "Name;Age DESC" << QList<int>{4, 2, 1, 3, 5};
    QTest::newRow("sort dialog") << "Name ASC,Age DESC" << QList<int>{4, 2, 1, 3, 5};
    QTest::newRow("title clicks") << "Name, Age DESC" << QList<int>{4, 2, 1, 3, 5};
    // Descending puts the null name last and keeps the two equal names in the order 1, 2.
    QTest::newRow("descending text") << "Name DESC" << QList<int>{5, 3, 1, 2, 4};
    // An empty sort returns to load order even though a sort by Age was set just before.
    QTest::newRow("nothing") << "" << QList<int>{1, 2, 3, 4, 5};
}

void TestDataSet::sortTexts()
{
    QFETCH(QString, sort);
    QFETCH(QList<int>, ids);
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    // Pinyin order: 李 (li) before 王 (wang) before 张 (zhang); nulls first.
    AddPeople(ds, {{1, "李四", 20}, {2, "李四", 30}, {3, "王五", 1}, {4, "", 0}, {5, "张三", 9}});
    // Row 4 is cleared explicitly, so its Name is null rather than an empty text.
    ds.SetRecNo(4);
    ds.Edit();
    ds.FieldByName(QStringLiteral("Name")).Clear();
    ds.Post();
    // Setting an Age sort first checks that SetSort replaces the earlier order instead of refining
    // it, and Sort() must return the new text exactly as given.
    ds.SetSort(QStringLiteral("Age"));
    ds.SetSort(sort);
    QCOMPARE(ds.Sort(), sort);
    QCOMPARE(Ids(ds), ids);
}

// A misspelt field in the sort text throws and keeps both the previous Sort text and the previous
// row order.
void TestDataSet::unknownSortFieldRaises()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "b", 1}, {2, "a", 2}});
    ds.SetSort(QStringLiteral("Name"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.SetSort(QStringLiteral("Nmae DESC")));
    QCOMPARE(ds.Sort(), QStringLiteral("Name"));
    QCOMPARE(Ids(ds), QList<int>({2, 1}));
}

// Loads 100000 rows with controls disabled, naming each from six surnames plus i % 97 and giving
// it age (i * 31) % 60, so keys repeat many times; for i = 0 that is 张0 with age 0.
void TestDataSet::nestedSortAndLocateOnManyRows()
{
    constexpr int Rows = 100000;
    const QStringList surnames = {QStringLiteral("张"), QStringLiteral("李"),    QStringLiteral("王"),
                                  QStringLiteral("赵"), QStringLiteral("Smith"), QStringLiteral("陈")};
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    {
        TControlsDisabled disabled(ds);
        for (int i = 0; i < Rows; ++i) {
            ds.Append();
            ds.Field(0)->SetAsInteger(i + 1);
            ds.Field(1)->SetAsString(surnames[(i * 7) % surnames.size()] + QString::number(i % 97));
            ds.Field(2)->SetAsInteger((i * 31) % 60);
            ds.Post();
        }
    }
    ds.SetSort(QStringLiteral("Name;Age DESC"));
    QCOMPARE(ds.RecordCount(), Rows);
    // The order is checked against a case-insensitive collator for the Chinese locale, so the data
    // set's Name order must agree with it row by row.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int row = 1; row < Rows; ++row) {
        // TextAt and ValueAt take a field index and a 0-based row and do not move the cursor, so
        // Name is field 1 and Age field 2.
        const int byName = collator.compare(ds.TextAt(1, row - 1), ds.TextAt(1, row));
        QVERIFY(byName <= 0);
        if (byName == 0) {
            const int ageBefore = ds.ValueAt(2, row - 1).toInt();
            const int age = ds.ValueAt(2, row).toInt();
            QVERIFY(ageBefore >= age);
            // Stable: equal keys keep the order of loading.
            if (ageBefore == age)
                QVERIFY(ds.ValueAt(0, row - 1).toInt() < ds.ValueAt(0, row).toInt());
        }
    }
    // A case-insensitive Locate must land on the first matching row in sorted order; the loop
    // below confirms that no earlier row, with 0-based index below RecNo - 1, holds Smith5 with
    // age 10.
    QVERIFY(ds.Locate(QStringLiteral("Name;Age"), {QStringLiteral("smith5"), 10},
                      TLocateOption::CaseInsensitive));
    QCOMPARE(ds.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Smith5"));
    QCOMPARE(ds.FieldByName(QStringLiteral("Age")).AsInteger(), 10);
    const int found = ds.RecNo();
    for (int row = 0; row < found - 1; ++row)
        QVERIFY(!(ds.TextAt(1, row) == QStringLiteral("Smith5") && ds.ValueAt(2, row).toInt() == 10));
    // Id is unique, so this finds the last loaded row, and Rows + 1 is in no row.
    QVERIFY(ds.Locate(QStringLiteral("Id"), Rows));
    QCOMPARE(ds.FieldByName(QStringLiteral("Id")).AsInteger(), Rows);
    QVERIFY(!ds.Locate(QStringLiteral("Id"), Rows + 1));
}

// filter uses 1 张三 30 Flag -1 born 1999-12-31 23:59:59, 2 小张 10 Flag 1 born 2001-05-06, 3 O'Brien
// 45 Flag 0, and 4 Max 60 with Note xyz; like ignores case, % matches any run and _ exactly one
// character, so _张 matches only 小张.
void TestDataSet::filter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("contains") << "Name like '%张%'" << QList<int>{1, 2};
    QTest::newRow("contains ignores case") << "Name like '%BRIEN%'" << QList<int>{3};
    QTest::newRow("starts with") << "Name like '张%'" << QList<int>{1};
    QTest::newRow("underscore") << "Name like '_张'" << QList<int>{2};
    QTest::newRow("doubled quote") << "Name like '%O''Brien%'" << QList<int>{3};
    // A single unpaired quote inside the pattern is still accepted, also when an or clause
    // follows.
    QTest::newRow("bare quote in keyword") << "Name like '%O'Brien%'" << QList<int>{3};
    QTest::newRow("quote and or") << "Name like '%O'Brien%' or Age=60" << QList<int>{3, 4};
    // The helpers build filter texts from a field list and a keyword; the caller passes o'b with
    // its apostrophe and any case, and a keyword over Name and Note matches row 4, where both Max
    // and xyz contain x.
    QTest::newRow("keyword helper") << TDataSet::LikeFilterText(QStringLiteral("Name"), QStringLiteral("o'b"))
                                    << QList<int>{3};
    QTest::newRow("keyword over fields")
        << TDataSet::KeywordFilterText({QStringLiteral("Name"), QStringLiteral("Note")}, QStringLiteral("x"))
        << QList<int>{4};
    QTest::newRow("range") << "Age>=30 and Age<60" << QList<int>{1, 3};
    // A literal may stand left of the field, and the comparison includes its boundary, so ages 30
    // and 60 pass.
    QTest::newRow("literal first") << "30 <= Age" << QList<int>{1, 3, 4};
    QTest::newRow("grouped") << "(Age<20 or Age>50) and not Name like '%Brien%'" << QList<int>{2, 4};
    QTest::newRow("date") << "Born>='2000-01-01'" << QList<int>{2};
    // Boolean -1 and 1 both compare equal to 1, so rows 1 and 2 pass while row 3, holding 0, does
    // not.
    QTest::newRow("boolean -1 equals 1") << "Flag=1" << QList<int>{1, 2};
    // Only row 4 was given a Note, so the first three are null.
    QTest::newRow("is null") << "Note is null" << QList<int>{1, 2, 3};
    QTest::newRow("is not null") << "Note is not null" << QList<int>{4};
    QTest::newRow("text equals ignores case") << "Name='o''brien'" << QList<int>{3};
    QTest::newRow("bracketed name") << "[Age]=60" << QList<int>{4};
    // An empty filter passes every row.
    QTest::newRow("empty") << "" << QList<int>{1, 2, 3, 4};
}

void TestDataSet::filter()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, ids);
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "张三", 30}, {2, "小张", 10}, {3, "O'Brien", 45}, {4, "Max", 60}});
    // Each call moves to a row, edits it, writes one field and posts, so the next call starts
    // again from Browse state.
    auto set = [&](int recNo, const QString& field, const QVariant& value) {
        ds.SetRecNo(recNo);
        ds.Edit();
        ds.FieldByName(field).SetValue(value);
        ds.Post();
    };
    set(1, QStringLiteral("Flag"), -1);
    set(2, QStringLiteral("Flag"), 1);
    set(3, QStringLiteral("Flag"), 0);
    set(2, QStringLiteral("Born"), QStringLiteral("2001-05-06"));
    set(1, QStringLiteral("Born"), QStringLiteral("1999-12-31 23:59:59"));
    set(4, QStringLiteral("Note"), QStringLiteral("xyz"));
    // Filtering is switched on after the text is set and off again at the end, where all four rows
    // must show.
    ds.SetFilter(filter);
    ds.SetFiltered(true);
    QCOMPARE(Ids(ds), ids);
    ds.SetFiltered(false);
    QCOMPARE(ds.RecordCount(), 4);
}

// An incomplete like, a text compared with a number, an unknown field, a dangling and, an unclosed
// quote and a field-to-field comparison each throw from SetFilter, while the active Age>20 filter
// keeps both its text and its rows.
void TestDataSet::badFilterKeepsPrevious()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "a", 30}, {2, "b", 10}});
    ds.SetFilter(QStringLiteral("Age>20"));
    ds.SetFiltered(true);
    for (const QString& bad :
         {QStringLiteral("Name like"), QStringLiteral("Age>'x'"), QStringLiteral("Nmae=1"),
          QStringLiteral("Age=1 and"), QStringLiteral("Name='a"), QStringLiteral("Age=Id")}) {
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.SetFilter(bad));
        QCOMPARE(ds.Filter(), QStringLiteral("Age>20"));
        QCOMPARE(Ids(ds), QList<int>({1}));
    }
}

// The predicate applies only once Filtered is true, and a filter text set later is combined with
// it, so only Id 3 passes both Id != 2 and Age >= 40.
void TestDataSet::filterPredicateAndTextTogether()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "a", 30}, {2, "b", 40}, {3, "c", 50}});
    ds.SetFilterPredicate(
        [](const TDataSet& d) { return d.FieldByName(QStringLiteral("Id")).AsInteger() != 2; });
    QCOMPARE(ds.RecordCount(), 3);
    ds.SetFiltered(true);
    QCOMPARE(Ids(ds), QList<int>({1, 3}));
    ds.SetFilter(QStringLiteral("Age>=40"));
    QCOMPARE(Ids(ds), QList<int>({3}));
}

// Posting a change that makes the current row fail the filter hides that row at once, and
// switching the filter off shows it again.
void TestDataSet::postedRowLeavingFilterDisappears()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "a", 30}, {2, "b", 40}});
    ds.SetFilter(QStringLiteral("Age>=30"));
    ds.SetFiltered(true);
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Age")).SetAsInteger(5);
    ds.Post();
    QCOMPARE(Ids(ds), QList<int>({2}));
    ds.SetFiltered(false);
    QCOMPARE(Ids(ds), QList<int>({1, 2}));
}

// Amount is a calculated field; its handler runs in CalcFields state, is called again after each
// field write in Append or Edit, and its result is restored by Cancel.
void TestDataSet::calculatedFieldsFollowChanges()
{
    TDataSet ds;
    TField* qty = ds.AddField(TFieldType::Integer, QStringLiteral("Qty"));
    TField* price = ds.AddField(TFieldType::Float, QStringLiteral("Price"));
    TField* amount = ds.AddField(TFieldType::Float, QStringLiteral("Amount"));
    amount->SetCalculated(true);
    int calls = 0;
    ds.SetOnCalcFields([&](TDataSet& d) {
        ++calls;
        QCOMPARE(d.State(), TDataSetState::CalcFields);
        if (!qty->IsNull())
            amount->SetAsFloat(qty->AsInteger() * price->AsFloat());
    });
    ds.Open();
    ds.Append();
    QVERIFY(amount->IsNull());
    qty->SetAsInteger(3);
    price->SetAsFloat(2.5);
    QCOMPARE(amount->AsFloat(), 7.5); // before the post: on change
    ds.Post();
    ds.Edit();
    qty->SetAsInteger(4);
    // 3 * 2.5 gave 7.5; with Qty 4 the handler gives 4 * 2.5 = 10 before any post.
    QCOMPARE(amount->AsFloat(), 10.0);
    ds.Cancel();
    QCOMPARE(amount->AsFloat(), 7.5);
    ds.Edit();
    qty->Clear();
    ds.Post();
    // The handler skips Amount when Qty is null, so the null shows that the previous 7.5 is
    // cleared before each run.
    QVERIFY(amount->IsNull()); // recalculated from scratch, not left over
    QVERIFY(calls >= 5);
    // Once the set is open, adding fields throws.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.AddField(TFieldType::Integer, QStringLiteral("Late")));
}

// A calculation handler that writes a data field makes the Append that runs it throw
// EDatabaseError.
void TestDataSet::calculationHandlerCannotWriteDataFields()
{
    TDataSet ds;
    TField* qty = ds.AddField(TFieldType::Integer, QStringLiteral("Qty"));
    ds.AddField(TFieldType::Integer, QStringLiteral("Calc"))->SetCalculated(true);
    ds.SetOnCalcFields([&](TDataSet&) { qty->SetAsInteger(1); });
    ds.Open();
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Append());
}

// The first single-row load reports an insert at row 0 and a change of row 0.
void TestDataSet::disabledControlsSendOneReset()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    TEventLog log;
    ds.AddObserver(&log);
    AddPeople(ds, {{1, "a", 1}});
    QCOMPARE(log.Count(QStringLiteral("insert 0")), 1);
    QCOMPARE(log.Count(QStringLiteral("changed 0")), 1);
    log.Events.clear();
    // DisableControls nests: after two calls, only the second EnableControls lets notices through,
    // and it then sends one aboutToReset and reset pair in place of every suppressed insert and
    // removal.
    ds.DisableControls();
    ds.DisableControls();
    AddPeople(ds, {{2, "b", 2}, {3, "c", 3}});
    ds.First();
    ds.Delete();
    ds.EnableControls();
    QVERIFY(log.Events.isEmpty());
    ds.EnableControls();
    QCOMPARE(log.Events, QStringList({QStringLiteral("aboutToReset"), QStringLiteral("reset")}));
    log.Events.clear();
    {
        // A disabled block that only moves the cursor sends nothing on leaving, not even a reset.
        TControlsDisabled disabled(ds);
        ds.Last();
    }
    QVERIFY(log.Events.isEmpty()); // only the cursor moved
    // log is declared after ds and so is destroyed first; removing it here keeps ds from notifying
    // an observer that no longer exists.
    ds.RemoveObserver(&log);
}

// With the filter on, DeleteAll deletes only rows 2 and 3, which pass Age>=40; row 1 reappears
// once the filter is off, and EmptyDataSet then removes it while the set stays open.
void TestDataSet::deleteAllTakesFilteredRowsOnly()
{
    TDataSet ds;
    DeclarePeople(ds);
    ds.Open();
    AddPeople(ds, {{1, "a", 30}, {2, "b", 40}, {3, "c", 50}});
    ds.SetFilter(QStringLiteral("Age>=40"));
    ds.SetFiltered(true);
    ds.DeleteAll();
    QVERIFY(ds.IsEmpty());
    ds.SetFiltered(false);
    QCOMPARE(Ids(ds), QList<int>({1}));
    ds.EmptyDataSet();
    QVERIFY(ds.IsEmpty());
    QVERIFY(ds.Active());
}

namespace {

// A TQxClientDataSet subclass that declares three fields in its constructor; Fill recreates the
// data set, appends numbered rows and reports progress after each one.
class TCounter : public TQxClientDataSet
{
public:
    TCounter()
    {
        CodeFld = AddFieldDef(TFieldType::WideText, QStringLiteral("Code"), 10);
        NameFld =
            AddFieldDef(TFieldType::WideText, QStringLiteral("Name"), 500, true, QStringLiteral("名称"));
        // Count is added with false as the third argument, and the test reads it back as not
        // Visible.
        CountFld = AddField(TFieldType::Integer, QStringLiteral("Count"), false);
    }
    // CreateDataSet runs first on every call, so a second Fill starts from an empty set; Progress
    // and Progress2 get the total and the 1-based row number.
    void Fill(int rows)
    {
        CreateDataSet();
        for (int i = 1; i <= rows; ++i) {
            DataSet().Append();
            CountFld->SetAsInteger(i);
            DataSet().Post();
            Progress(rows, i);
            Progress2(rows, i, QStringLiteral("第%1行").arg(i));
        }
        SetLostTime(0.5);
    }
    TField* CodeFld;
    TField* NameFld;
    TField* CountFld;
};

} // namespace

// Sizes are not reported as declared: Code, declared as 10, reports 20 and Name, declared as 500,
// reports 140. The progress handler packs count and position as count * 100 + position, so Fill(3)
// yields 301, 302 and 303.
void TestDataSet::clientDataSetIsRecreatedEmpty()
{
    TCounter counter;
    QCOMPARE(counter.CodeFld->Size(), 20);
    QCOMPARE(counter.NameFld->Size(), 140);
    QVERIFY(!counter.CountFld->Visible());
    QList<int> positions;
    QStringList hints;
    counter.OnProgress = [&](int count, int position) { positions << count * 100 + position; };
    counter.OnProgress2 = [&](int, int, const QString& hint) { hints << hint; };
    counter.Fill(3);
    QCOMPARE(counter.DataSet().RecordCount(), 3);
    QCOMPARE(positions, QList<int>({301, 302, 303}));
    QCOMPARE(hints.last(), QStringLiteral("第3行"));
    QCOMPARE(counter.LostTime(), 0.5);
    counter.Fill(1);
    QCOMPARE(counter.DataSet().RecordCount(), 1);
    QCOMPARE(counter.CountFld->AsInteger(), 1);
}

QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_DataSet.moc"
