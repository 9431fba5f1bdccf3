/*
 * Qt Test cases for TEmployeeList, the employee list view, covering these behaviours: editor
 * callbacks write saved values into the open dataset without querying again; failed saves leave
 * rows untouched; departure and probation values are mirrored into rows; deletion asks for
 * confirmation and checks rights; prior/next navigation follows the grid's order; neighbour
 * lookups skip employees hidden by the department restriction; unset commands report they are
 * unfinished; import and print also get a test each. Before each test, init builds a fresh schema
 * database, loads operator "sa", resets the operator rights and builds a four-person fixture;
 * cleanup undoes this in reverse. Tests read the messages shown from FPrompter.Texts and script
 * button replies through FPrompter.Answers.
 */
#include "EmployeeList.h"
#include "EmployeeListPrint.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "ReportPreviewFrm.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"

#include <QListWidget>
#include <QTest>

namespace {

// Runs a statement straight on the test database, so data can change without the open list seeing
// it.
void Exec(const QString& sql, const TDBParameters& params = {})
{
    Db().Execute(sql, params);
}

// Returns the first column of the first row as an int, for counting rows in a table.
int Count(const QString& sql)
{
    return Db().ScalarValue(sql).toInt();
}

// Department Ids matching the explicit Ids inserted by TFixture::Build.
enum
{
    Dept01 = 1,
    Dept02 = 2
};

// Four people in Id order, alternating between the two departments.
struct TFixture
{
    // Filled by Build in the same order as Names, with the Ids that SaveEmployee assigned.
    QList<int> Ids;
    QStringList Names = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"),
                         QStringLiteral("赵六")};

    void Build()
    {
        // Explicit Ids keep Dept01 and Dept02 equal to the rows' keys.
        Exec(QStringLiteral("insert into department(Id, Code, Name) values (1, '01', '生产部'), "
                            "(2, '02', '销售部')"));
        for (int i = 0; i < Names.size(); ++i) {
            REmployee e;
            e.Name = Names[i];
            e.Code = QStringLiteral("QH%1").arg(i + 1);
            // Even indexes go to Dept01, so Ids[0] and Ids[2] sit in department "01" and Ids[1]
            // and Ids[3] in "02"; the print, navigation and neighbour tests depend on this split.
            e.DutyDeptId = i % 2 == 0 ? Dept01 : Dept02;
            // QVERIFY returns from Build on failure, so Ids then holds fewer than four entries and
            // the test has already failed.
            QVERIFY(TEmployeeSet::SaveEmployee(e));
            Ids << e.Id;
        }
    }
};

// Locate moves the list's cursor to the row, so field pointers such as DisDateFld read that row
// afterwards; an unknown Id yields the "<missing>" marker, which no expected value equals.
QString CellOf(TEmployeeList& list, int id, const QString& field)
{
    if (!list.DataSet().Locate(QStringLiteral("Id"), id))
        return QStringLiteral("<missing>");
    return list.DataSet().FieldByName(field).AsString();
}

// One entry per editor page; the data rows carry it as an int and cast it back.
enum TCallback
{
    BasicData,
    OtherInfo,
    CustomFields,
    JoinInfo,
    WageInfo
};

// Runs one editor callback the way the profile editor does: the record read from the list row,
// one value changed.
bool RunCallback(TEmployeeList& list, TCallback callback, int id, const QString& value)
{
    // Both the employee and its empjoin record are loaded, and each Id is set again after its load
    // so the posted record names the row whatever the load left in it.
    REmployee e;
    TEmployeeSet::LoadEmployee(id, e);
    e.Id = id;
    REmpjoin j;
    TEmployeeSet::LoadEmpjoin(id, j);
    j.EmpId = id;
    switch (callback) {
    case BasicData:
        e.Name = value;
        return list.PostEmployee(e);
    case OtherInfo:
        e.School = value;
        return list.PostOtherInfo(e);
    case CustomFields:
        e.S3 = value;
        return list.PostCustomFields(e);
    case JoinInfo:
        j.ComeFrom = value;
        return list.PostJoinInfo(j);
    case WageInfo:
        j.BankId = value;
        return list.PostWageInfo(j);
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace

class TestEmployeeList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        // Each test gets its own database, so Ids restart and no rows carry over.
        FDb = std::make_unique<TSchemaTestDatabase>();
        // The cached settings dataset is closed so it is not left open on the previous test's
        // database.
        KeyValues().DataSet().Close();
        CurrentOperator().LoadOperator(QStringLiteral("sa"));
        CurrentOperatorRight() = ROperatorRight();
        // Reassigned before Build so Ids from the last test do not accumulate.
        FFixture = TFixture();
        FFixture.Build();
    }
    void cleanup()
    {
        // The modal hook is cleared first, so dialogs opened while tearing down are not routed to
        // a lambda whose captures are gone.
        SetModalHook(nullptr);
        CurrentOperatorRight() = ROperatorRight();
        KeyValues().DataSet().Close();
        FDb.reset();
        FPrompter.Reset();
    }

    void callbackMirrorsSaveWithoutQuery_data();
    void callbackMirrorsSaveWithoutQuery();
    void newEmployeeIsAppended();
    void failedSaveLeavesRow();
    void departureAndProbationMirrors();
    void deleteAsksAndNeedsRight_data();
    void deleteAsksAndNeedsRight();
    void deleteRefusedByOtherRecordsLeavesRow();
    void priorAndNextFollowTheList();
    void neighboursSkipHiddenEmployees_data();
    void neighboursSkipHiddenEmployees();
    void unfinishedCommandsSaySo();
    void importNeedsRightAndReopens();
    void printShowsRowsInDefaultLayout();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    TFixture FFixture;
};

// Each row names the callback, the dataset field it should change and the new value; the
// custom-field value holds a quote.
void TestEmployeeList::callbackMirrorsSaveWithoutQuery_data()
{
    QTest::addColumn<int>("callback");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("basic data") << int(BasicData) << "Name" << QStringLiteral("张三丰");
    QTest::newRow("other information") << int(OtherInfo) << "School" << QStringLiteral("浙江大学");
    QTest::newRow("custom fields") << int(CustomFields) << "S3" << QStringLiteral("自定义'值");
    QTest::newRow("hiring block") << int(JoinInfo) << "ComeFrom" << QStringLiteral("校园招聘");
    QTest::newRow("pay grades") << int(WageInfo) << "BankId" << QStringLiteral("6222000011112222");
}

void TestEmployeeList::callbackMirrorsSaveWithoutQuery()
{
    QFETCH(int, callback);
    QFETCH(QString, field);
    QFETCH(QString, value);
    TEmployeeList list;
    // With no conditions OpenWhere returns the row count, all four people.
    QCOMPARE(list.OpenWhere(), 4);
    // Changed behind the list's back: the list keeps showing the old name unless it queries again.
    const int other = FFixture.Ids[3];
    Exec(QStringLiteral("update employee set Name='别人' where Id=:Id"),
         {DBParam(QStringLiteral("Id"), other)});

    const int id = FFixture.Ids[1];
    // The post must succeed, change that one cell, keep four rows (updated in place, not appended)
    // and leave the other row showing the old name, proving the list did not query again.
    QVERIFY(RunCallback(list, TCallback(callback), id, value));
    QCOMPARE(CellOf(list, id, field), value);
    QCOMPARE(list.DataSet().RecordCount(), 4);
    QCOMPARE(CellOf(list, other, QStringLiteral("Name")), FFixture.Names[3]);
    // A successful post shows nothing.
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestEmployeeList::newEmployeeIsAppended()
{
    TEmployeeList list;
    list.OpenWhere();
    // An employee without an Id is inserted; PostEmployee assigns a key above every fixture Id and
    // appends a fifth row carrying the department name from the record.
    REmployee e;
    e.Name = QStringLiteral("孙七");
    e.DutyDeptId = Dept02;
    e.DutyDeptName = QStringLiteral("销售部");
    QVERIFY(list.PostEmployee(e));
    QVERIFY(e.Id > FFixture.Ids.last());
    QCOMPARE(list.DataSet().RecordCount(), 5);
    QCOMPARE(CellOf(list, e.Id, QStringLiteral("DutyDeptName")), QStringLiteral("销售部"));
}

void TestEmployeeList::failedSaveLeavesRow()
{
    TEmployeeList list;
    list.OpenWhere();
    const int id = FFixture.Ids[0];
    // Deleted by another workstation: every save finds no row.
    Exec(QStringLiteral("delete from empjoin where EmpId=:Id"), {DBParam(QStringLiteral("Id"), id)});
    Exec(QStringLiteral("delete from emptrials where EmpId=:Id"), {DBParam(QStringLiteral("Id"), id)});
    Exec(QStringLiteral("delete from employee where Id=:Id"), {DBParam(QStringLiteral("Id"), id)});
    REmployee e;
    e.Id = id;
    e.Name = QStringLiteral("改名");
    e.School = QStringLiteral("改校");
    // Both posts fail, the row keeps its old name and empty school, the count stays four, and only
    // one failure message is recorded across the two attempts.
    QVERIFY(!list.PostEmployee(e));
    QVERIFY(!list.PostOtherInfo(e));
    QCOMPARE(CellOf(list, id, QStringLiteral("Name")), FFixture.Names[0]);
    QCOMPARE(CellOf(list, id, QStringLiteral("School")), QString());
    QCOMPARE(list.DataSet().RecordCount(), 4);
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n保存失败, 没有返回有效标志\t")});
}

void TestEmployeeList::departureAndProbationMirrors()
{
    TEmployeeList list;
    list.OpenWhere();
    const int id = FFixture.Ids[2];
    REmpback out;
    out.Id = 7;
    out.EmpId = id;
    out.Disdate = QDate(2026, 5, 1).startOfDay();
    out.Distype = QStringLiteral("辞职");
    out.Disman = QStringLiteral("周经理");
    out.Dismarks = QStringLiteral("家庭原因");
    // MirrorDeparture fills the row's departure columns from the REmpback, with JoutId taken from
    // its Id; the cursor is still on that row after CellOf, so the field pointers below read it.
    list.MirrorDeparture(out);
    QCOMPARE(CellOf(list, id, QStringLiteral("JoutId")), QStringLiteral("7"));
    QCOMPARE(list.DisDateFld->AsDate(), QDate(2026, 5, 1));
    QCOMPARE(list.DismanFld->AsString(), out.Disman);
    // Cancelling nulls JoutId, the date and the type together.
    list.MirrorDepartureCancelled(id);
    QVERIFY(list.JoutIdFld->IsNull() && list.DisDateFld->IsNull() && list.DisTypeFld->IsNull());

    REmpTrial trial;
    trial.EmpId = id;
    trial.TryJob = QStringLiteral("文员");
    trial.TryDate1 = QDate(2026, 1, 1).startOfDay();
    trial.TryWage = 3200;
    // MirrorTrial stores the employee's Id as TryId, as the next check shows, and
    // MirrorTrialDeleted nulls the probation columns again.
    list.MirrorTrial(trial);
    QCOMPARE(CellOf(list, id, QStringLiteral("TryJob")), trial.TryJob);
    QCOMPARE(list.TryIdFld->AsInteger(), id);
    QCOMPARE(list.TryWageFld->AsFloat(), 3200.0);
    list.MirrorTrialDeleted(id);
    QVERIFY(list.TryIdFld->IsNull() && list.TryJobFld->IsNull() && list.TryDate1Fld->IsNull());
    // Another employee's row is untouched.
    QCOMPARE(CellOf(list, FFixture.Ids[0], QStringLiteral("DisType")), QString());
}

// Rights is a comma-delimited list; right 10 governs deletion. Answer is the button the scripted
// prompter returns to the confirmation, and refusal is the message expected after it.
void TestEmployeeList::deleteAsksAndNeedsRight_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("right 10, confirmed") << ",10," << int(TPrompter::Ok) << true << QString();
    QTest::newRow("right 10, cancelled") << ",10," << int(TPrompter::Cancel) << false << QString();
    QTest::newRow("without right 10")
        << ",9," << int(TPrompter::Ok) << false
        << QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(10).\t");
}

void TestEmployeeList::deleteAsksAndNeedsRight()
{
    QFETCH(QString, rights);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    QFETCH(QString, refusal);
    // The operator is replaced by one holding only the given rights, since the "sa" operator from
    // init passes the right check.
    CurrentOperator().Clear();
    CurrentOperator().LoginId = QStringLiteral("wang");
    CurrentOperator().Rights = rights;
    TEmployeeList list;
    list.OpenWhere();
    const int id = FFixture.Ids[1];
    // Delete acts on the current row, so the cursor is placed on the second person first.
    QVERIFY(list.DataSet().Locate(QStringLiteral("Id"), id));
    FPrompter.Answers << TPrompter::Button(answer);

    QCOMPARE(list.Delete(), deleted);
    // The question always comes first; the right is checked only after the user confirms, which is
    // why the no-right case records both texts and the cancelled case only the question.
    QStringList texts = {QStringLiteral("\r\n您确定要删除李四的所有信息吗?")};
    if (!refusal.isEmpty())
        texts << refusal;
    QCOMPARE(FPrompter.Texts, texts);
    // The list row and the table row disappear only when deletion goes through.
    QCOMPARE(list.DataSet().RecordCount(), deleted ? 3 : 4);
    QCOMPARE(list.DataSet().Locate(QStringLiteral("Id"), id), !deleted);
    QCOMPARE(Count(QStringLiteral("select count(*) from employee")), deleted ? 3 : 4);
}

void TestEmployeeList::deleteRefusedByOtherRecordsLeavesRow()
{
    const int id = FFixture.Ids[0];
    // A tooluse row naming the employee makes the delete refuse.
    Exec(QStringLiteral("insert into tooluse(Id, ToolId, EmpId, Qty) values (1, 1, :EmpId, 1)"),
         {DBParam(QStringLiteral("EmpId"), id)});
    TEmployeeList list;
    list.OpenWhere();
    // DropEmployee takes the Id directly; refusal leaves the row and records exactly one message.
    QVERIFY(!list.DropEmployee(id));
    QCOMPARE(CellOf(list, id, QStringLiteral("Name")), FFixture.Names[0]);
    QCOMPARE(list.DataSet().RecordCount(), 4);
    QCOMPARE(FPrompter.Texts.size(), 1);
}

void TestEmployeeList::priorAndNextFollowTheList()
{
    TEmployeeList list;
    REmployees current;
    // Before the list is opened there is nothing to move to.
    QVERIFY(!list.NextEmployee(current));
    list.Where().DeptCodeFld->SetAsString(QStringLiteral("02"));
    QCOMPARE(list.OpenWhere(), 2);
    // The grid's order, not the key order, decides who comes next.
    list.DataSet().SetSort(QStringLiteral("Id DESC"));
    current.Id = FFixture.Ids[3];
    QVERIFY(list.NextEmployee(current));
    QCOMPARE(current.Id, FFixture.Ids[1]);
    QCOMPARE(current.Employee.Name, FFixture.Names[1]);
    // At the end the same employee comes back.
    QVERIFY(list.NextEmployee(current));
    QCOMPARE(current.Id, FFixture.Ids[1]);
    QVERIFY(list.PriorEmployee(current));
    QCOMPARE(current.Id, FFixture.Ids[3]);
    // One the list does not hold: the cursor stays where it is.
    current.Id = FFixture.Ids[0];
    // Ids[0] is outside department "02"; the call returns the row the cursor was on, Ids[3] after
    // the PriorEmployee call.
    QVERIFY(list.NextEmployee(current));
    QCOMPARE(current.Id, FFixture.Ids[3]);
}

void TestEmployeeList::neighboursSkipHiddenEmployees_data()
{
    // Direction 1 asks for the next employee, 2 for the previous one, 0 for the employee itself,
    // as loadNeighbour in the set tests also shows.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("expected"); // index into the fixture, -1 none
    QTest::newRow("next skips the hidden one") << 0 << 1 << 2;
    QTest::newRow("previous skips the hidden one") << 2 << 2 << 0;
    QTest::newRow("from a hidden one to the next visible") << 1 << 1 << 2;
    QTest::newRow("no visible one after the last") << 2 << 1 << -1;
    QTest::newRow("a hidden one itself is not shown") << 1 << 0 << -1;
}

void TestEmployeeList::neighboursSkipHiddenEmployees()
{
    QFETCH(int, from);
    QFETCH(int, direction);
    QFETCH(int, expected);
    // Only department "01" is visible, so fixture indexes 0 and 2 are shown and 1 and 3 are
    // hidden.
    CurrentOperatorRight().EmpViewDepts = {{QStringLiteral("01"), QStringLiteral("生产部")}};
    REmployees found;
    // LoadNeighbour is static and reads the operator rights itself, so no list is opened; it
    // returns true exactly when a visible employee is found.
    QCOMPARE(TEmployeeSet::LoadNeighbour(FFixture.Ids[from], direction, found), expected >= 0);
    if (expected >= 0)
        QCOMPARE(found.Employee.Name, FFixture.Names[expected]);
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestEmployeeList::unfinishedCommandsSaySo()
{
    TEmployeeList list;
    list.OpenWhere();
    // With OpenEditor and ImportEmployees unset, New, Open and Import each show the same
    // unfinished-feature message, three in all.
    list.New();
    list.Open();
    list.Import();
    QCOMPARE(FPrompter.Texts, QStringList(3, QStringLiteral("\r\n此功能尚未完成.\t")));

    int opened = 0;
    list.OpenEditor = [&](TEmployeeList& owner, const REmployees& employees) {
        QCOMPARE(&owner, &list);
        opened = employees.Id;
    };
    // Moving to the last row makes the check prove Open passes the current row, not the first one.
    list.DataSet().Last();
    list.Open();
    QCOMPARE(opened, list.IdFld->AsInteger());
}

void TestEmployeeList::importNeedsRightAndReopens()
{
    CurrentOperator().Clear();
    CurrentOperator().LoginId = QStringLiteral("wang");
    // Right 10 alone does not allow import; the refusal names right 9 and the callback never runs.
    CurrentOperator().Rights = QStringLiteral(",10,");
    TEmployeeList list;
    list.OpenWhere();
    int imports = 0;
    list.ImportEmployees = [&](TEmployeeList&) {
        ++imports;
        REmployee e;
        e.Name = QStringLiteral("导入者");
        return TEmployeeSet::SaveEmployee(e);
    };
    list.Import();
    QCOMPARE(imports, 0);
    QCOMPARE(FPrompter.Texts,
             QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(9).\t")});
    // Rights are read at each call, so changing them on the live operator takes effect at once.
    CurrentOperator().Rights = QStringLiteral(",9,");
    list.Import();
    QCOMPARE(imports, 1);
    // The callback saved straight to the database; five rows mean Import reopened the list
    // afterwards.
    QCOMPARE(list.DataSet().RecordCount(), 5);
}

void TestEmployeeList::printShowsRowsInDefaultLayout()
{
    TEmployeeList list;
    list.Where().DeptCodeFld->SetAsString(QStringLiteral("01"));
    // Department "01" holds fixture indexes 0 and 2.
    QCOMPARE(list.OpenWhere(), 2);
    QStringList windows;
    QString pageText;
    // Every modal dialog passes through the hook, which records its object name; the report
    // chooser gets a double-click on its first entry and the preview is read and then rejected.
    SetModalHook([&](QDialog& dialog) {
        windows << dialog.objectName();
        if (auto* preview = qobject_cast<TReportPreviewFrm*>(&dialog)) {
            // Item texts are joined with '|' so the checks below match whole items, not fragments.
            for (const TPageItem& item : preview->Report().Pages.first().Items)
                pageText += item.Text + u'|';
            return int(QDialog::Rejected);
        }
        QListWidget* reports = Child<QListWidget>(dialog, "ListBox1");
        emit reports->itemDoubleClicked(reports->item(0));
        // Returns whatever result the double-click left on the chooser.
        return dialog.result();
    });
    PrintEmployeeList(list);
    QCOMPARE(windows, (QStringList{QStringLiteral("ReporterFrm"), QStringLiteral("ReportPreviewFrm")}));
    QVERIFY2(pageText.contains(QStringLiteral("职员列表")), qPrintable(pageText));
    QVERIFY(pageText.contains(FFixture.Names[0] + u'|'));
    QVERIFY(pageText.contains(FFixture.Names[2] + u'|'));
    // The dept-02 person must not appear at all, proving the print uses the list's filtered rows.
    QVERIFY(!pageText.contains(FFixture.Names[1]));
}

QTEST_MAIN(TestEmployeeList)
#include "tst_EmployeeList.moc"
