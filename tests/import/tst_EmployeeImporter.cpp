/*
 * Drives TEmployeeImporter end to end against a fresh schema database for each test. Each case
 * writes a small workbook, opens it through TExcelTable, auto-maps the header titles to employee
 * fields, fills the importer's grid, runs Check and reads the state text of each row; some cases
 * then commit and load employees back. init seeds two departments and reloads the department,
 * key-value and working-data caches so that mapping and department lookup can see them, and
 * cleanup drops the database and resets the scripted prompter. StoreEmployee plants an existing
 * employee with extra School and Gangchi values, so update tests can tell which stored values an
 * import leaves alone.
 */
#include "DepartmentSet.h"
#include "EmployeeImporter.h"
#include "ExcelTable.h"
#include "IdentityNumber.h"
#include "ImportError.h"
#include "ImportWorkbook.h"
#include "KeyValue2.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "WorkingData.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Default birthday for composed identity numbers; tests compare imported Birthday fields against
// it, so Number and this constant must stay in step.
const QDate Birthday(1985, 6, 12);

// Composes a number from a fixed prefix, the birthday and a sequence. As
// identityNumberGivesBirthdayAndSex shows, sequence 35 reads as male and 36 does not, while 21 and
// 23 are used for planted employees.
QString Number(int sequence, const QDate& birthday = Birthday)
{
    return TIdentityNumber::Compose(QStringLiteral("110105"), birthday, sequence);
}

// Runs raw SQL on the test database, used to seed rows and to change data behind the importer's
// back.
void Exec(const QString& sql, const TDBParameters& params = {})
{
    Db().Execute(sql, params);
}

int EmployeeCount()
{
    return Db().ScalarValue(QStringLiteral("select count(*) from employee")).toInt();
}

// Saves through TEmployeeSet, which fills e.Id, then writes School and empjoin Gangchi directly so
// update tests can check that unnamed columns survive. A failed save aborts the whole run, because
// every later assertion would rest on a missing employee.
int StoreEmployee(const QString& name, const QString& code, const QString& idCode)
{
    REmployee e;
    e.Name = name;
    e.Code = code;
    e.IdCode = idCode;
    if (!TEmployeeSet::SaveEmployee(e))
        qFatal("employee not saved");
    Exec(QStringLiteral("update employee set School='北京大学' where Id=:Id"),
         {DBParam(QStringLiteral("Id"), e.Id)});
    Exec(QStringLiteral("update empjoin set Gangchi='A2' where EmpId=:EmpId"),
         {DBParam(QStringLiteral("EmpId"), e.Id)});
    return e.Id;
}

// Reads a workbook of the given rows into an importer, auto-mapped, filled and checked.
class TImport
{
public:
    // The order matters: the mapping comes from the selected sheet's column names, and
    // SetUpdateExisting runs before Fill and Check, which produce the row states. With the flag
    // set, a row matching a stored employee reads as an update instead of an error (compare
    // rowChecks and updatesByIdentityNumberOrCode).
    TImport(const QString& dir, const QList<QVariantList>& rows, bool updateExisting = false)
    {
        // The file name is fixed and FDir is shared by all tests, so each import overwrites the
        // previous test's workbook.
        const QString path = dir + QStringLiteral("/import.xlsx");
        WriteWorkbook(path, rows);
        if (!Sheet.Open(path))
            qFatal("workbook not opened");
        // Only the first sheet is read; the written workbook has just one.
        Sheet.SelectSheet(Sheet.SheetNames().first());
        Mapping = Importer.AutoMapping(Sheet.ColumnNames());
        Importer.SetUpdateExisting(updateExisting);
        Importer.Fill(Sheet, Mapping);
        Importer.Check();
    }

    // Returns one state text per grid row in grid order; blank sheet rows never reach the grid, so
    // they have no entry here.
    QStringList States()
    {
        QStringList states;
        TDataSet& rows = Importer.Rows();
        for (int r = 0; r < rows.RecordCount(); ++r)
            states << rows.TextAt(Importer.StateField()->Index(), r);
        return states;
    }

    TExcelTable Sheet;
    TEmployeeImporter Importer;
    QList<TImportMapping> Mapping;
};

} // namespace

class TestEmployeeImporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        // Ids 1 and 2 are referenced by the tests: 财务部 must resolve to DutyDeptId 2, and 销售部 is
        // the suggestion for the misspelled 销售布.
        Exec(QStringLiteral("insert into department(Id, Code, Name) values (1, '01', '销售部')"));
        Exec(QStringLiteral("insert into department(Id, Code, Name) values (2, '02', '财务部')"));
        // The departments were inserted by raw SQL, so the cached set has to be reloaded before
        // any importer resolves names.
        Departments().Reload();
        KeyValues().Load();
        WorkingData().Load();
    }
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void autoMapping_data();
    void autoMapping();
    void storesEveryBlock();
    void fillingAgainReplacesRows();
    void badValuesKeepTheRow_data();
    void badValuesKeepTheRow();
    void rowChecks_data();
    void rowChecks();
    void identityNumberGivesBirthdayAndSex();
    void updatesByIdentityNumberOrCode_data();
    void updatesByIdentityNumberOrCode();
    void failingRowStoresNothing();
    void errorsRefuseTheCommit();
    void cancelledCommitStoresNothing();
    void exampleWorkbookMapsEveryColumn();

private:
    // Recreated in init and destroyed in cleanup, so each test starts from an empty schema plus
    // the two seeded departments.
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    QTemporaryDir FDir;
};

// Each row pairs a sheet title with the field it should map to, or an empty field when nothing
// matches. The rows cover an exact label, a label padded with spaces, a custom label in another
// letter case, a renamed label and an unknown title.
void TestEmployeeImporter::autoMapping_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("field");
    QTest::newRow("same label") << "出生日期"
                                << "Birthday";
    QTest::newRow("padded label") << " 姓  名 "
                                  << "Name";
    QTest::newRow("custom label in other case") << "EMAIL"
                                                << "S1";
    QTest::newRow("renamed code label") << "工号"
                                        << "Code";
    QTest::newRow("unknown column") << "爱好"
                                    << "";
}

// Two working-data labels are changed before the importer is built, and ApplyLabels copies them
// into its set so AutoMapping can match them. The leading 序号 column takes index 0, so the tested
// column is index 1, and mapped stays empty when no mapping points at column 1.
void TestEmployeeImporter::autoMapping()
{
    QFETCH(QString, column);
    QFETCH(QString, field);
    WorkingData().SetLabel(101, QStringLiteral("Email"));
    WorkingData().SetLabel(125, QStringLiteral("工号"));
    TEmployeeImporter importer;
    importer.Set().ApplyLabels();
    const QList<TImportMapping> mapping = importer.AutoMapping({QStringLiteral("序号"), column});
    QString mapped;
    for (const TImportMapping& m : mapping) {
        if (m.Column == 1)
            mapped = m.Target->FieldName();
    }
    QCOMPARE(mapped, field);
}

// Imports one row that touches every block of fields and reads both the employee and the empjoin
// record back. The checks cover text dates such as 2013.3.5 and 20070701, a real date cell, a
// number for Stature, a department name resolved to its id, relabelled custom fields, and an
// apostrophe in the name.
void TestEmployeeImporter::storesEveryBlock()
{
    WorkingData().SetLabel(101, QStringLiteral("Email"));
    WorkingData().SetLabel(113, QStringLiteral("补贴"));
    const QStringList titles = {"姓名",     "性别",     "学位",     "身份证号", "出生日期",
                                "档案号",   "部门",     "岗位",     "入职日期", "转正日期",
                                "工资帐号", "养保帐号", "用工形式", "聘用来源", "身高",
                                "毕业学校", "毕业日期", "备注",     "Email",    "补贴"};
    QVariantList header;
    for (const QString& t : titles)
        header << t;
    TImport import(FDir.path(), {header,
                                 {QStringLiteral("O'Brien 欧阳"),
                                  QStringLiteral("男"),
                                  QStringLiteral("学士"),
                                  Number(35),
                                  Birthday,
                                  QStringLiteral("QH01"),
                                  QStringLiteral("财务部"),
                                  QStringLiteral("会计"),
                                  QStringLiteral("2013.3.5"),
                                  QDate(2013, 6, 5),
                                  QStringLiteral("6222-01"),
                                  QStringLiteral("YB-9"),
                                  QStringLiteral("正式工"),
                                  QStringLiteral("校园招聘"),
                                  176,
                                  QStringLiteral("清华大学"),
                                  QStringLiteral("20070701"),
                                  QStringLiteral("首批"),
                                  QStringLiteral("a@b.cn"),
                                  300.5}});
    // 新增 marks a row that will be inserted as a new employee.
    QCOMPARE(import.States(), QStringList{QStringLiteral("新增")});
    QVERIFY(import.Importer.Commit());
    // The database has no employees before this commit, so the largest Id is the one just stored.
    const int id = Db().ScalarValue(QStringLiteral("select max(Id) from employee")).toInt();
    REmployee e;
    REmpjoin j;
    QVERIFY(TEmployeeSet::LoadEmployee(id, e));
    QVERIFY(TEmployeeSet::LoadEmpjoin(id, j));
    QCOMPARE(e.Name, QStringLiteral("O'Brien 欧阳"));
    QCOMPARE(e.IdCode, Number(35));
    QCOMPARE(e.Birthday.toDate(), Birthday);
    QCOMPARE(e.Code, QStringLiteral("QH01"));
    QCOMPARE(e.DutyDeptId.toInt(), 2);
    QCOMPARE(e.DutyName, QStringLiteral("会计"));
    QCOMPARE(e.Joindate.toDate(), QDate(2013, 3, 5));
    QCOMPARE(e.TestDate.toDate(), QDate(2013, 6, 5));
    QCOMPARE(e.Degree, QStringLiteral("学士"));
    QCOMPARE(e.Stature, 176);
    QCOMPARE(e.School, QStringLiteral("清华大学"));
    QCOMPARE(e.GraduateDate.toDate(), QDate(2007, 7, 1));
    QCOMPARE(e.YangBaoId, QStringLiteral("YB-9"));
    QCOMPARE(e.OtherNote, QStringLiteral("首批"));
    QCOMPARE(e.S1, QStringLiteral("a@b.cn"));
    QCOMPARE(e.F1.toDouble(), 300.5);
    QCOMPARE(e.BankId, QStringLiteral("6222-01"));
    QCOMPARE(j.EmployType, QStringLiteral("正式工"));
    QCOMPARE(j.ComeFrom, QStringLiteral("校园招聘"));
    // The join date lands in both employee.Joindate and empjoin.JoinDate.
    QCOMPARE(j.JoinDate.toDate(), QDate(2013, 3, 5));
}

// Two names are separated by an empty row and a row of spaces; neither blank row becomes a grid
// row, so the grid has 2 rows. Filling again with the same mapping must replace the rows rather
// than append to them, so the count stays 2.
void TestEmployeeImporter::fillingAgainReplacesRows()
{
    TImport import(FDir.path(), {{QStringLiteral("姓名")},
                                 {QStringLiteral("张三")},
                                 {},
                                 {QStringLiteral("  ")},
                                 {QStringLiteral("李四")}});
    QCOMPARE(import.Importer.Rows().RecordCount(), 2);
    import.Importer.Fill(import.Sheet, import.Mapping);
    QCOMPARE(import.Importer.Rows().RecordCount(), 2);
    // After the refill the current record maps back to sheet row 2, that is, 张三 directly under the
    // header on row 1.
    QCOMPARE(import.Importer.SheetRow(import.Importer.Rows().Bookmark()), 2);
}

// Each row gives a column, a cell text that fails to parse, the expected problem text and a valid
// text to put in its place.
void TestEmployeeImporter::badValuesKeepTheRow_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("mended");
    QTest::newRow("chinese year") << "出生日期"
                                  << "二〇一三年"
                                  << "出生日期: \"二〇一三年\" 不是有效的日期"
                                  << "1985-06-12";
    QTest::newRow("number with unit") << "身高"
                                      << "175cm"
                                      << "身高: \"175cm\" 不是有效的整数"
                                      << "175";
}

// A bad cell marks its row with a 错误: state but keeps the row in the grid, while the other row
// stays 新增. The single issue points at sheet row 2, and editing the grid cell and checking again
// clears it.
void TestEmployeeImporter::badValuesKeepTheRow()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QFETCH(QString, mended);
    TImport import(FDir.path(), {{QStringLiteral("姓名"), column},
                                 {QStringLiteral("张三"), text},
                                 {QStringLiteral("李四"), QVariant()}});
    TEmployeeImporter& importer = import.Importer;
    QCOMPARE(importer.Rows().RecordCount(), 2);
    QCOMPARE(import.States(), (QStringList{QStringLiteral("错误: ") + problem, QStringLiteral("新增")}));
    QCOMPARE(importer.ErrorRowCount(), 1);
    const QList<TRowIssue> issues = importer.AllIssues();
    QCOMPARE(issues.size(), 1);
    QCOMPARE(issues.first().SheetRow, 2);
    // Mended in the grid: the cell takes a value and the check passes.
    TDataSet& rows = importer.Rows();
    rows.First();
    rows.Edit();
    // Only the two columns used by the data rows are handled; a new data row with another column
    // needs its field name here.
    rows.FieldByName(column == QStringLiteral("身高") ? QStringLiteral("Stature")
                                                      : QStringLiteral("Birthday"))
        .SetAsString(mended);
    rows.Post();
    importer.Check();
    QCOMPARE(importer.ErrorRowCount(), 0);
}

// Each case gives the sheet rows, header included, and the state expected for each data row.
void TestEmployeeImporter::rowChecks_data()
{
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QStringList>("states");
    const QVariantList header = {QStringLiteral("姓名"), QStringLiteral("身份证号"), QStringLiteral("部门"),
                                 QStringLiteral("出生日期")};
    QTest::newRow("name missing") << QList<QVariantList>{header, {QVariant(), Number(35)}}
                                  << QStringList{"错误: 缺少姓名"};
    // The check digit fails; because the number ends in zeros, the message adds the hint that
    // Excel rounded its last digits.
    QTest::newRow("invalid number")
        << QList<QVariantList>{header, {QStringLiteral("张三"), QStringLiteral("110105198506120000")}}
        << QStringList{"错误: 身份证号码的校验位不正确: 110105198506120000(末几位被Excel当作数字舍成了0, "
                       "请把该列设为文本格式后重新输入)"};
    // Rows 1 and 3 repeat a number, the third as a lowercased copy, which still counts as the
    // same. Each duplicate names the other's sheet row: data rows 1 and 3 sit on sheet rows 2 and
    // 4, and the middle row stays 新增.
    QTest::newRow("same number twice")
        << QList<QVariantList>{header,
                               {QStringLiteral("张三"), Number(35)},
                               {QStringLiteral("李四"), Number(37)},
                               {QStringLiteral("王五"), Number(35).toLower()}}
        << QStringList{"错误: 身份证号与第4行重复", "新增", "错误: 身份证号与第2行重复"};
    // rowChecks always plants 赵六 with Number(21); without update mode, a matching number is an
    // error naming the stored code and name.
    QTest::newRow("number stored") << QList<QVariantList>{header, {QStringLiteral("张三"), Number(21)}}
                                   << QStringList{"错误: 身份证号码已被 QH9 赵六 使用"};
    // An unknown department is only a reminder: the row is still added without a department, and
    // the closest existing name is suggested.
    QTest::newRow("unknown department")
        << QList<QVariantList>{header, {QStringLiteral("张三"), QVariant(), QStringLiteral("销售布")}}
        << QStringList{"新增; 提醒: 部门“销售布”不存在, 将不设部门(相近的部门: 销售部)"};
    // Built from today's date, so the birthday is always one day in the future whenever the test
    // runs.
    QTest::newRow("born tomorrow") << QList<QVariantList>{header,
                                                          {QStringLiteral("张三"), QVariant(), QVariant(),
                                                           QDate::currentDate().addDays(1)}}
                                   << QStringList{
                                          QStringLiteral("错误: 出生日期%1晚于今天")
                                              .arg(QDate::currentDate().addDays(1).toString(Qt::ISODate))};
    // 18990101 parses as a date but falls before the accepted range.
    QTest::newRow("date out of range")
        << QList<QVariantList>{header,
                               {QStringLiteral("张三"), QVariant(), QVariant(), QStringLiteral("18990101")}}
        << QStringList{"错误: 出生日期1899-01-01超出范围(1900-01-01至2100-12-31)"};
}

// The planted 赵六 gives the number-stored case something to clash with. The last check reads DeptId
// on the grid's current record; none of the cases sets a department there.
void TestEmployeeImporter::rowChecks()
{
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QStringList, states);
    StoreEmployee(QStringLiteral("赵六"), QStringLiteral("QH9"), Number(21));
    TImport import(FDir.path(), rows);
    QCOMPARE(import.States(), states);
    QCOMPARE(import.Importer.Rows().FieldByName(QStringLiteral("DeptId")).IsNull(), true);
}

// The first row leaves sex blank, so both birthday and sex are taken from the number. The second
// row states a sex that its number does not match, which only adds a reminder to its 新增 state.
void TestEmployeeImporter::identityNumberGivesBirthdayAndSex()
{
    TImport import(FDir.path(), {{QStringLiteral("姓名"), QStringLiteral("身份证号"), QStringLiteral("性别")},
                                 {QStringLiteral("张三"), Number(35), QVariant()},
                                 {QStringLiteral("李四"), Number(36), QStringLiteral("男")}});
    TEmployeeSet& set = import.Importer.Set();
    set.DataSet().First();
    QCOMPARE(set.BirthdayFld->AsDate(), Birthday);
    QCOMPARE(set.SexFld->AsString(), QStringLiteral("男"));
    QCOMPARE(import.States(),
             (QStringList{QStringLiteral("新增"), QStringLiteral("新增; 提醒: 身份证号码与性别不符")}));
}

// Matching happens by identity number, or by code when the number cell is empty.
void TestEmployeeImporter::updatesByIdentityNumberOrCode_data()
{
    QTest::addColumn<QString>("idCode");
    QTest::addColumn<QString>("code");
    QTest::newRow("by number") << Number(21) << "";
    QTest::newRow("by code without number") << ""
                                            << "QH9";
}

// In update mode the first row matches the stored 赵六 and the second is new, so the commit adds
// exactly one employee. Tel comes from the sheet, while IdCode and Code stay as stored whichever
// key matched.
void TestEmployeeImporter::updatesByIdentityNumberOrCode()
{
    QFETCH(QString, idCode);
    QFETCH(QString, code);
    const int stored = StoreEmployee(QStringLiteral("赵六"), QStringLiteral("QH9"), Number(21));
    const int before = EmployeeCount();
    TImport import(FDir.path(),
                   {{QStringLiteral("姓名"), QStringLiteral("身份证号"), QStringLiteral("档案号"),
                     QStringLiteral("联系电话"), QStringLiteral("毕业学校")},
                    {QStringLiteral("赵六"), idCode, code, QStringLiteral("13900000000"), QVariant()},
                    {QStringLiteral("新人"), Number(40), QStringLiteral("QH10"), QVariant(), QVariant()}},
                   true);
    QCOMPARE(import.States(), (QStringList{QStringLiteral("更新已有职员 QH9 赵六"), QStringLiteral("新增")}));
    QCOMPARE(import.Importer.UpdateRowCount(), 1);
    QCOMPARE(import.Importer.NewRowCount(), 1);
    QVERIFY(import.Importer.Commit());
    QCOMPARE(EmployeeCount(), before + 1);
    REmployee e;
    QVERIFY(TEmployeeSet::LoadEmployee(stored, e));
    QCOMPARE(e.Tel, QStringLiteral("13900000000"));
    QCOMPARE(e.IdCode, Number(21));
    QCOMPARE(e.Code, QStringLiteral("QH9"));
    // Empty cells and blocks the sheet does not name keep what was stored.
    QCOMPARE(e.School, QStringLiteral("北京大学"));
    QCOMPARE(e.Gangchi, QStringLiteral("A2"));
}

// Three rows pass the check, and then the employee that the second row updates is removed from
// emptrials, empjoin and employee. Commit must fail on that row and report it as sheet row 3, undo
// the insert from the first row, and leave no transaction open. The count ends at before - 1 only
// because of the manual delete.
void TestEmployeeImporter::failingRowStoresNothing()
{
    const int stored = StoreEmployee(QStringLiteral("赵六"), QStringLiteral("QH9"), Number(21));
    StoreEmployee(QStringLiteral("孙七"), QStringLiteral("QH10"), Number(23));
    const int before = EmployeeCount();
    TImport import(FDir.path(),
                   {{QStringLiteral("姓名"), QStringLiteral("身份证号")},
                    {QStringLiteral("甲"), Number(41)},
                    {QStringLiteral("赵六"), Number(21)},
                    {QStringLiteral("乙"), Number(43)}},
                   true);
    QCOMPARE(import.Importer.ErrorRowCount(), 0);
    // Another workstation removes the employee the second row updates.
    Exec(QStringLiteral("delete from emptrials where EmpId=:Id"), {DBParam(QStringLiteral("Id"), stored)});
    Exec(QStringLiteral("delete from empjoin where EmpId=:Id"), {DBParam(QStringLiteral("Id"), stored)});
    Exec(QStringLiteral("delete from employee where Id=:Id"), {DBParam(QStringLiteral("Id"), stored)});
    QVERIFY(!import.Importer.Commit());
    QCOMPARE(import.Importer.SheetRow(import.Importer.FailedRow()), 3);
    QCOMPARE(EmployeeCount(), before - 1);
    QCOMPARE(Db().TransactionDepth(), 0);
}

// While any row has an error, Commit throws EImportError with the error count and stores nothing,
// even for the valid row. Deleting the row named by the first issue and checking again lets the
// remaining row commit.
void TestEmployeeImporter::errorsRefuseTheCommit()
{
    TImport import(FDir.path(), {{QStringLiteral("姓名"), QStringLiteral("出生日期")},
                                 {QStringLiteral("甲"), QDate(2000, 1, 1)},
                                 {QStringLiteral("乙"), QStringLiteral("二〇一三年")}});
    try {
        import.Importer.Commit();
        QFAIL("rows with errors were stored");
    } catch (const EImportError& e) {
        QCOMPARE(e.Message(), QStringLiteral("还有1行有错误, 请在表格中修改或删除这些行后再导入."));
    }
    QCOMPARE(EmployeeCount(), 0);
    import.Importer.DeleteRows({import.Importer.AllIssues().first().Row});
    import.Importer.Check();
    QVERIFY(import.Importer.Commit());
    QCOMPARE(EmployeeCount(), 1);
}

// The progress callback returns false once position reaches 150, which makes Commit throw
// EImportCancelled partway through the 300 rows. The zero count and zero transaction depth show
// that nothing written before the cancel was kept.
void TestEmployeeImporter::cancelledCommitStoresNothing()
{
    QList<QVariantList> rows = {{QStringLiteral("姓名")}};
    for (int i = 0; i < 300; ++i)
        rows.append({QStringLiteral("职员%1").arg(i)});
    TImport import(FDir.path(), rows);
    QVERIFY_THROWS_EXCEPTION(EImportCancelled,
                             import.Importer.Commit([](int position, int) { return position < 150; }));
    QCOMPARE(EmployeeCount(), 0);
    QCOMPARE(Db().TransactionDepth(), 0);
}

// The example workbook shipped with the importer must map every title, with as many mappings as
// columns and each Column non-negative, and its three rows must fill and check without errors.
// Adding a field or renaming a label therefore has to keep this file in step.
void TestEmployeeImporter::exampleWorkbookMapsEveryColumn()
{
    TEmployeeImporter importer;
    const QString path = importer.ExampleFile();
    QVERIFY(QFileInfo::exists(path));
    TExcelTable sheet;
    QVERIFY(sheet.Open(path));
    sheet.SelectSheet(sheet.SheetNames().first());
    const QList<TImportMapping> mapping = importer.AutoMapping(sheet.ColumnNames());
    QCOMPARE(mapping.size(), sheet.ColumnNames().size());
    for (const TImportMapping& m : mapping)
        QVERIFY2(m.Column >= 0, qPrintable(m.Target->DisplayLabel()));
    importer.Fill(sheet, mapping);
    importer.Check();
    QCOMPARE(importer.Rows().RecordCount(), 3);
    QCOMPARE(importer.ErrorRowCount(), 0);
}

QTEST_GUILESS_MAIN(TestEmployeeImporter)
#include "tst_EmployeeImporter.moc"
