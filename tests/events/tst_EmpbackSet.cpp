/*
 * Tests employee departures and returns against a new schema database for each test: saving a
 * departure, recording a return, cancelling and undoing, the departure list's conditions and
 * stepping between listed rows. The static calls on TEmployeeSet and TEmpbackSet write the rows.
 * The fixture helpers AwayOn and Rows then read back which departure an employee is away on and
 * how many empjout and empback rows exist. Listed re-reads one departure as the list shows it.
 * Failure turns a save's outcome into text so that refusals can be compared with the expected
 * message, and FPrompter records what was shown to the user.
 */
#include "EmpbackSet.h"
#include "EventFixture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QTest>

using namespace EventFixture;

namespace {

// The departure of that key as the list shows it, with the employee's name.
REmpback Listed(int key)
{
    // Filtering on JoutIdFld selects by departure key, so exactly one row is expected. OpenWhere
    // returns the number of rows found, and any other count ends the whole run through qFatal
    // rather than letting a later comparison read a wrong row.
    TEmpbackSet set;
    set.Where().JoutIdFld->SetAsInteger(key);
    if (set.OpenWhere() != 1)
        qFatal("departure %d not listed", key);
    return set.AsData();
}

// Returns an empty string when the operation succeeded and "false" when it returned false without
// throwing; otherwise it returns the EDatabaseError's message. Exceptions of any other type are
// not caught and fail the test.
QString Failure(const std::function<bool()>& operation)
{
    try {
        return operation() ? QString() : QStringLiteral("false");
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
}

} // namespace

class TestEmpbackSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        // Each test starts on a new database, so departure keys begin again at 1 and the data rows
        // can name departures by number.
        FDb = std::make_unique<TSchemaTestDatabase>();
        AddDepartments();
        FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH01"));
        FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH02"));
    }
    void cleanup()
    {
        // Dropping the database and clearing the recorded prompts keeps one test's rows and
        // messages out of the next.
        FDb.reset();
        FPrompter.Reset();
    }

    void stateFollowsTheOperations_data();
    void stateFollowsTheOperations();
    void nobodyLeavesOrReturns_data();
    void nobodyLeavesOrReturns();
    void returnCompletesOnlyTheOpenDeparture();
    void editingChangesOnlyTheRow();
    void undoReturn_data();
    void undoReturn();
    void listConditions_data();
    void listConditions();
    void employeesWithoutHiringRecordDoNotList();
    void loadNeighbourFindsReturnedDeparturesOnly_data();
    void loadNeighbourFindsReturnedDeparturesOnly();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    int FZhang = 0;
    int FLi = 0;
};

void TestEmpbackSet::stateFollowsTheOperations_data()
{
    // Each step is an operation, the departure it works on (counted from 1 in the order they were
    // entered) and whether it succeeds: "leave+", "return1+", "cancel2-", "undo1+".
    QTest::addColumn<QString>("steps");
    // awayOn is the number of the departure the employee should end up away on, with 0 meaning
    // present; departures and returns are the expected row counts of empjout and empback.
    QTest::addColumn<int>("awayOn");
    QTest::addColumn<int>("departures");
    QTest::addColumn<int>("returns");
    QTest::newRow("present, then departed") << "leave+" << 1 << 1 << 0;
    QTest::newRow("departure cancelled") << "leave+ cancel1+" << 0 << 0 << 0;
    QTest::newRow("returned") << "leave+ return1+" << 0 << 1 << 1;
    QTest::newRow("return undone") << "leave+ return1+ undo1+" << 1 << 1 << 0;
    // The two leaves get 2021-03-05 and 2022-03-05 and the return closes the first, so the
    // employee is away on the second, with two departures and one return.
    QTest::newRow("left, returned, left again") << "leave+ return1+ leave+" << 2 << 2 << 1;
    // A second leave while a departure is open is refused and not added to the entered list, so
    // the employee stays away on the first.
    QTest::newRow("a second open departure") << "leave+ leave-" << 1 << 1 << 0;
    QTest::newRow("a returned departure is not cancelled") << "leave+ return1+ cancel1-" << 0 << 1 << 1;
    QTest::newRow("no second return") << "leave+ return1+ return1-" << 0 << 1 << 1;
    QTest::newRow("nothing to return from") << "return1-" << 0 << 0 << 0;
    // Once the first departure has a return it cannot be cancelled, even though a later departure
    // is open.
    QTest::newRow("the older departure stays closed") << "leave+ return1+ leave+ cancel1-" << 2 << 2 << 1;
}

void TestEmpbackSet::stateFollowsTheOperations()
{
    QFETCH(QString, steps);
    QFETCH(int, awayOn);
    QFETCH(int, departures);
    QFETCH(int, returns);
    QList<REmpback> entered;
    int year = 2020;
    for (const QString& step : steps.split(u' ')) {
        // The trailing sign tells whether the step must succeed, and chopped(1) drops it.
        const bool succeeds = step.endsWith(u'+');
        const QString operation = step.chopped(1);
        // Only one trailing digit is read, so steps can name departures 1 to 9. "leave" has no
        // digit and gets 0.
        const int number = operation.back().isDigit() ? operation.back().digitValue() : 0;
        // value() gives a blank REmpback when the number is beyond what was entered, as in
        // "return1-" with nothing entered yet.
        REmpback departure = number > 0 ? entered.value(number - 1) : REmpback();
        // Every step works on the same employee, so the blank records also belong to him.
        departure.EmpId = FZhang;
        bool done = false;
        if (operation == u"leave") {
            // Raising the year makes each new departure later than the one before: the first gets
            // 2021-03-05 and the next 2022-03-05.
            departure.Disdate = QDate(++year, 3, 5);
            departure.Distype = QStringLiteral("辞职");
            // A refused leave may throw EDatabaseError or return false, and Failure folds both
            // into a non-empty string. Only saved departures join entered, so the step numbers
            // keep following save order.
            done = Failure([&] { return TEmployeeSet::SaveDeparture(departure); }).isEmpty();
            if (done)
                entered << departure;
        } else if (operation.startsWith(u"return")) {
            // Always a new return, as from a window that has not seen the first one.
            departure.JoutId = 0;
            // The return falls in September of the latest departure's year, after that departure's
            // March date.
            departure.Backdate = QDate(year, 9, 1);
            departure.BackDeptId = Sales;
            departure.BackDuty = QStringLiteral("经理");
            done = Failure([&] { return TEmployeeSet::SaveReturn(departure); }).isEmpty();
        } else if (operation.startsWith(u"cancel")) {
            // Cancel and undo are called without Failure, so they are expected to refuse by
            // returning false.
            done = TEmployeeSet::CancelDeparture(departure);
        } else {
            done = TEmpbackSet::UndoReturn(departure);
        }
        // qPrintable(step) names the failing step in the test output.
        QVERIFY2(done == succeeds, qPrintable(step));
        // Writing the record back keeps whatever the call changed in it, such as JoutId, for later
        // steps that name the same departure.
        if (done && number > 0)
            entered[number - 1] = departure;
    }
    // The expected departure is compared by key, with 0 meaning the employee is present.
    QCOMPARE(AwayOn(FZhang), awayOn > 0 ? entered.value(awayOn - 1).Id : 0);
    QCOMPARE(Rows(QStringLiteral("empjout")), departures);
    QCOMPARE(Rows(QStringLiteral("empback")), returns);
    // No transaction may be left open after the steps, refused ones included.
    QCOMPARE(Db().TransactionDepth(), 0);
}

void TestEmpbackSet::nobodyLeavesOrReturns_data()
{
    // Each row gives whether a return or a departure is saved, the employee key (0 for none, 99
    // for the deleted case) and the exact message the EDatabaseError must carry.
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<int>("empId");
    QTest::addColumn<QString>("message");
    QTest::newRow("departure of no employee") << false << 0 << "没有指定职员, 记录不能保存.";
    QTest::newRow("departure of a deleted employee")
        << false << 99 << "该职员不存在或已被删除, 记录不能保存.";
    QTest::newRow("return of no employee") << true << 0 << "没有指定职员, 记录不能保存.";
    QTest::newRow("return of a deleted employee") << true << 99 << "该职员不存在或已被删除, 记录不能保存.";
}

void TestEmpbackSet::nobodyLeavesOrReturns()
{
    QFETCH(bool, isReturn);
    QFETCH(int, empId);
    QFETCH(QString, message);
    // The return case reuses a real saved departure, so only the employee key is wrong; the
    // departure case starts from a blank record.
    REmpback departure = Leaves(FZhang, QDate(2024, 3, 5));
    if (!isReturn) {
        departure = REmpback();
        departure.Distype = QStringLiteral("辞职");
    }
    departure.EmpId = empId;
    departure.BackDeptId = Sales;
    departure.BackDuty = QStringLiteral("经理");
    const auto save = [&] {
        return isReturn ? TEmployeeSet::SaveReturn(departure) : TEmployeeSet::SaveDeparture(departure);
    };
    // Both kinds of refusal arrive as the thrown message, not as a false result.
    QCOMPARE(Failure(save), message);
    // The one departure from Leaves is still the only row. With key 1 in the new database, it is
    // still the one the employee is away on.
    QCOMPARE(Rows(QStringLiteral("empjout")), 1);
    QCOMPARE(Rows(QStringLiteral("empback")), 0);
    QCOMPARE(AwayOn(FZhang), 1);
}

// A return must complete the departure the employee is away on: completing another one would
// leave him present while his open departure stays open.
void TestEmpbackSet::returnCompletesOnlyTheOpenDeparture()
{
    REmpback lost = Leaves(FZhang, QDate(2023, 3, 5));
    // Clearing every employee's JoutId marks him present, so the next Leaves is not refused as a
    // second open departure. The first departure is left open but is no longer the one he is away
    // on.
    Exec(QStringLiteral("update employee set JoutId=null"));
    const REmpback open = Leaves(FZhang, QDate(2024, 3, 5));
    lost.BackDeptId = Sales;
    lost.BackDuty = QStringLiteral("经理");
    // The refusal comes as false rather than a thrown error, and it leaves the record's JoutId
    // unset and writes no empback row.
    QVERIFY(!TEmployeeSet::SaveReturn(lost));
    QCOMPARE(lost.JoutId, 0);
    QCOMPARE(Rows(QStringLiteral("empback")), 0);
    QCOMPARE(AwayOn(FZhang), open.Id);
}

void TestEmpbackSet::editingChangesOnlyTheRow()
{
    REmpback first = Leaves(FZhang, QDate(2023, 3, 5));
    Returns(first, QDate(2023, 9, 1));
    const REmpback second = Leaves(FZhang, QDate(2024, 3, 5));
    // Both saves of the edited, already returned departure must update its existing rows in place:
    // no new row is added, and the employee stays away on the later open departure.
    first.Distype = QStringLiteral("辞退");
    first.Backman = QStringLiteral("王总");
    QVERIFY(TEmployeeSet::SaveDeparture(first));
    QVERIFY(TEmployeeSet::SaveReturn(first));
    QCOMPARE(AwayOn(FZhang), second.Id);
    // Reading back through the list shows both edits stored, while the department name shown for
    // the return and the unchanged departure date come through as before.
    const REmpback stored = Listed(first.Id);
    QCOMPARE(stored.Distype, QStringLiteral("辞退"));
    QCOMPARE(stored.Backman, QStringLiteral("王总"));
    QCOMPARE(stored.BackDeptName, QStringLiteral("销售部"));
    QCOMPARE(stored.Disdate.toDate(), QDate(2023, 3, 5));
    QCOMPARE(Rows(QStringLiteral("empjout")), 2);
    QCOMPARE(Rows(QStringLiteral("empback")), 1);
}

void TestEmpbackSet::undoReturn_data()
{
    // Departure and return dates of 张三 in the order entered (an empty return: none), the number of
    // the departure whose return is withdrawn, and what refuses it.
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<int>("undone");
    QTest::addColumn<QString>("message");
    // The rows show the rule: a return can be withdrawn only from the employee's latest departure
    // by departure date, not by key or entry order. Otherwise the message names the date of his
    // latest departure, which is the departure itself when it has no return. The message must
    // match exactly, leading line break and trailing tab included.
    QTest::newRow("the only return") << QStringList{"2021-03-05 2021-09-01"} << 1 << "";
    QTest::newRow("a departure without return")
        << QStringList{"2021-03-05 "} << 1 << "\r\n张三已于2021年3月5日离职,不能删除.\t";
    QTest::newRow("left again") << QStringList{"2021-03-05 2021-09-01", "2022-11-20 "} << 1
                                << "\r\n张三已于2022年11月20日离职,不能删除.\t";
    QTest::newRow("left and returned again") << QStringList{"2021-03-05 2021-09-01", "2022-11-20 2023-01-02"}
                                             << 1 << "\r\n张三已于2022年11月20日离职,不能删除.\t";
    QTest::newRow("the latest return")
        << QStringList{"2021-03-05 2021-09-01", "2022-11-20 2023-01-02"} << 2 << "";
    QTest::newRow("an earlier departure entered later")
        << QStringList{"2021-03-05 2021-09-01", "2019-11-20 2020-01-02"} << 2
        << "\r\n张三已于2021年3月5日离职,不能删除.\t";
    QTest::newRow("the latest by date, entered first")
        << QStringList{"2021-03-05 2021-09-01", "2019-11-20 2020-01-02"} << 1 << "";
}

void TestEmpbackSet::undoReturn()
{
    QFETCH(QStringList, history);
    QFETCH(int, undone);
    QFETCH(QString, message);
    QList<int> keys;
    for (const QString& entry : history) {
        const QStringList dates = entry.split(u' ');
        // An entry ending in a space splits into an empty second date, which means no return.
        REmpback departure = Leaves(FZhang, QDate::fromString(dates[0], Qt::ISODate));
        if (!dates[1].isEmpty())
            Returns(departure, QDate::fromString(dates[1], Qt::ISODate));
        keys << departure.Id;
    }
    const int awayBefore = AwayOn(FZhang);
    const int returnsBefore = Rows(QStringLiteral("empback"));
    // Re-reading through Listed gives the record as the list holds it, return fields included.
    REmpback departure = Listed(keys[undone - 1]);
    QCOMPARE(TEmpbackSet::CanUndoReturn(departure), message.isEmpty());
    // CanUndoReturn shows a refusal through the prompter exactly once. The check runs before
    // UndoReturn, so prompts from UndoReturn are not examined.
    QCOMPARE(FPrompter.Texts, message.isEmpty() ? QStringList() : QStringList{message});
    // UndoReturn refuses the same rows on its own, without relying on CanUndoReturn having been
    // called.
    QCOMPARE(TEmpbackSet::UndoReturn(departure), message.isEmpty());
    if (message.isEmpty()) {
        // After an undo the employee is away on that departure again, and the passed record loses
        // its return: JoutId becomes 0, Backdate is null and there is one empback row fewer.
        QCOMPARE(AwayOn(FZhang), departure.Id);
        QCOMPARE(departure.JoutId, 0);
        QVERIFY(departure.Backdate.isNull());
        QCOMPARE(Rows(QStringLiteral("empback")), returnsBefore - 1);
    } else {
        QCOMPARE(AwayOn(FZhang), awayBefore);
        QCOMPARE(Rows(QStringLiteral("empback")), returnsBefore);
    }
}

void TestEmpbackSet::listConditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("keys");
    // Data in listConditions: key 1 left on 2022-03-05 and returned on 2022-09-01 with the quoted
    // approver and note; key 2 left on 2023-06-01 and key 3 on 2024-03-05, both without a return.
    // Open departures have no return date, so they never meet a return condition.
    QTest::newRow("none: every departure by key") << "" << QVariant() << "1,2,3";
    QTest::newRow("one departure") << "JoutId" << QVariant(2) << "2";
    QTest::newRow("left from") << "DisDate1" << QVariant(QDate(2023, 1, 1)) << "2,3";
    QTest::newRow("left until") << "DisDate2" << QVariant(QDate(2023, 1, 1)) << "1";
    QTest::newRow("returned from") << "BackDate1" << QVariant(QDate(2022, 1, 1)) << "1";
    QTest::newRow("returned until") << "BackDate2" << QVariant(QDate(2023, 1, 1)) << "1";
    QTest::newRow("approver with a quote") << "Backman" << QVariant("王'总") << "1";
    // Backman must equal the whole stored value, so a part of it finds nothing. Backmarks matches
    // a part of the stored note.
    QTest::newRow("approver is no substring") << "Backman" << QVariant("王") << "";
    QTest::newRow("note with a quote") << "Backmarks" << QVariant("调'回") << "1";
}

void TestEmpbackSet::listConditions()
{
    QFETCH(QString, condition);
    QFETCH(QVariant, value);
    QFETCH(QString, keys);
    REmpback first = Leaves(FZhang, QDate(2022, 3, 5));
    Returns(first, QDate(2022, 9, 1), QStringLiteral("王'总"), QStringLiteral("经调'回原部门"));
    Leaves(FLi, QDate(2023, 6, 1));
    Leaves(FZhang, QDate(2024, 3, 5));
    // Listed by key, whatever order the engine finds them in.
    Exec(QStringLiteral("update empjout set Id=Id+10 where Id=2"));
    Exec(QStringLiteral("update empjout set Id=2 where Id=12"));
    TEmpbackSet set;
    if (!condition.isEmpty())
        set.Where().Condition(condition)->SetValue(value);
    // An empty keys string means no rows; otherwise the count is one more than its commas, so
    // "2,3" gives 2.
    QCOMPARE(set.OpenWhere(), keys.isEmpty() ? 0 : int(keys.count(u',') + 1));
    // Each condition, quoted values included, adds exactly one where clause, and no condition adds
    // none.
    QCOMPARE(set.WhereStatement().count(QStringLiteral(" where ")), condition.isEmpty() ? 0 : 1);
    QCOMPARE(Keys(set), keys);
    // Nothing may be prompted while listing, quoted values included.
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestEmpbackSet::employeesWithoutHiringRecordDoNotList()
{
    // The employee with key 50 has no hiring record. His saved departure must be left out of the
    // list, so only the other departure is counted.
    const int loose = AddEmployeeWithoutEmpjoin(50, QStringLiteral("张无忌"));
    Leaves(loose, QDate(2024, 3, 5));
    const REmpback listed = Leaves(FLi, QDate(2024, 4, 1));
    TEmpbackSet set;
    QCOMPARE(set.OpenWhere(), 1);
    QCOMPARE(Keys(set), QString::number(listed.Id));
    const REmpback row = set.AsData();
    QCOMPARE(row.EmpName, QStringLiteral("李四"));
    QCOMPARE(row.EmpCode, QStringLiteral("QH02"));
    // The list supplies the department the employee left from, and an open departure comes with
    // JoutId 0 and no return date.
    QCOMPARE(row.OutDeptName, QStringLiteral("财务部"));
    QCOMPARE(row.JoutId, 0);
    QVERIFY(row.Backdate.isNull());
}

void TestEmpbackSet::loadNeighbourFindsReturnedDeparturesOnly_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("found");
    // Keys 1 and 3 are returned departures and key 2 is open. Direction 0 loads the key itself, 1
    // the next and -1 the previous, each skipping departures without a return.
    QTest::newRow("a returned one itself") << 1 << 0 << 1;
    QTest::newRow("an open one itself") << 2 << 0 << 0;
    QTest::newRow("next skips the open one") << 1 << 1 << 3;
    QTest::newRow("previous skips the open one") << 3 << -1 << 1;
    QTest::newRow("nothing after the last") << 3 << 1 << 0;
}

void TestEmpbackSet::loadNeighbourFindsReturnedDeparturesOnly()
{
    QFETCH(int, key);
    QFETCH(int, direction);
    QFETCH(int, found);
    REmpback first = Leaves(FZhang, QDate(2022, 3, 5));
    Returns(first, QDate(2022, 9, 1));
    Leaves(FLi, QDate(2023, 6, 1));
    REmpback third = Leaves(FZhang, QDate(2024, 3, 5));
    Returns(third, QDate(2024, 5, 1));
    REmpback neighbour;
    // LoadNeighbour reports success by its result and leaves neighbour blank, with Id 0, when
    // nothing is found.
    QCOMPARE(TEmpbackSet::LoadNeighbour(key, direction, neighbour), found > 0);
    QCOMPARE(neighbour.Id, found);
    if (found > 0)
        QCOMPARE(neighbour.JoutId, found);
}

QTEST_GUILESS_MAIN(TestEmpbackSet)
#include "tst_EmpbackSet.moc"
