/*
 * Tests the contract importer: how its targets are mapped to spreadsheet columns by label, how
 * each imported row finds its employee by name, and that Commit stores either all rows or none.
 * Fill writes a workbook in a temporary directory with Header above the given rows, opens its
 * first sheet, maps columns by name, fills the importer and runs Check, so each test can then read
 * the row issues. The database starts with two employees and one existing contract with id 1.
 */
#include "ContractFixture.h"
#include "ContractImporter.h"
#include "ExcelTable.h"
#include "ImportWorkbook.h"
#include "KeyValue2.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "WorkingData.h"

#include <QTemporaryDir>
#include <QTest>

using namespace EventFixture;
using namespace ContractFixture;

namespace {

// Column titles written as the first sheet row; each matches the display label of one importer
// target, so AutoMapping can map every column.
const QVariantList Header = {QStringLiteral("姓名"),     QStringLiteral("合同编号"),
                             QStringLiteral("合同名称"), QStringLiteral("合同类型"),
                             QStringLiteral("签订日期"), QStringLiteral("生效日期"),
                             QStringLiteral("失效日期"), QStringLiteral("备注")};

// Builds one sheet row in Header order; the number is derived from the name, and the end date
// defaults to 2027-02-28, so passing a null variant gives a contract with no end date.
QVariantList Row(const QString& name, const QString& type = QStringLiteral("固定期限"),
                 const QVariant& invalidate = QDate(2027, 2, 28))
{
    return {name,
            QStringLiteral("HT-") + name,
            QStringLiteral("劳动合同"),
            type,
            QDate(2024, 3, 1),
            QDate(2024, 3, 1),
            invalidate,
            QStringLiteral("导入")};
}

} // namespace

class TestContractImporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        KeyValues().DataSet().Close();
        WorkingData().Load();
        AddDepartments();
        FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
        FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"));
        // The existing contract with id 1 means imported rows receive higher ids, and its survival
        // shows that a failed commit leaves earlier data intact.
        InsertContract(1, FZhang, QStringLiteral("旧合同"), QVariant());
        FImporter = std::make_unique<TContractImporter>();
    }
    void cleanup()
    {
        FImporter.reset();
        FDb.reset();
        FPrompter.Reset();
    }

    void targetsAreMappedByLabel();
    void rowsTakeTheirEmployee_data();
    void rowsTakeTheirEmployee();
    void storesEveryRowOrNone();

private:
    // Reads the rows (under Header) into the importer, mapped by the column names, and checks them.
    void Fill(const QList<QVariantList>& rows)
    {
        const QString path = FDir.filePath(QStringLiteral("contracts.xlsx"));
        WriteWorkbook(path, QList<QVariantList>{Header} + rows);
        QVERIFY(FSheet.Open(path));
        FSheet.SelectSheet(FSheet.SheetNames().first());
        FImporter->Fill(FSheet, FImporter->AutoMapping(FSheet.ColumnNames()));
        FImporter->Check();
    }

    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    QTemporaryDir FDir;
    TExcelTable FSheet;
    std::unique_ptr<TContractImporter> FImporter;
    int FZhang = 0;
    int FLi = 0;
};

void TestContractImporter::targetsAreMappedByLabel()
{
    QStringList labels;
    // Even with no sheet columns, AutoMapping returns one mapping per target in a fixed order,
    // which is the label order checked next.
    for (const TImportMapping& m : FImporter->AutoMapping(QStringList()))
        labels << m.Target->DisplayLabel();
    QCOMPARE(labels, (QStringList{"姓名", "合同编号", "合同名称", "合同类型", "签订日期", "生效日期",
                                  "失效日期", "备注"}));
    QStringList columns;
    for (const QVariant& column : Header)
        columns << column.toString();
    // Given the header titles, every target receives a column index; a negative Column would leave
    // that target unmapped.
    for (const TImportMapping& m : FImporter->AutoMapping(columns))
        QVERIFY(m.Column >= 0);
    QVERIFY(!FImporter->ExampleFile().isEmpty());
}

void TestContractImporter::rowsTakeTheirEmployee_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("issue");
    // Each row gives the name and type for a one-row sheet, plus a fragment of the single issue
    // expected; an empty fragment means the row has no errors.
    QTest::newRow("a stored name") << "李四"
                                   << "固定期限"
                                   << "";
    QTest::newRow("an unknown name") << "王五"
                                     << "固定期限"
                                     << "没有名为 王五 的职员";
    // init adds one 张三 and the test adds another, so the name matches two employees.
    QTest::newRow("a name two employees have") << "张三"
                                               << "固定期限"
                                               << "有 2 位职员名为 张三, 无法确定是哪一位";
    // An empty type produces an issue naming the 合同类型 field.
    QTest::newRow("no type") << "李四"
                             << ""
                             << "合同类型";
}

void TestContractImporter::rowsTakeTheirEmployee()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, issue);
    // The second 张三 (code QH3) is added in every case, but only the 张三 row is affected by it.
    AddEmployee(QStringLiteral("张三"), QStringLiteral("QH3"));
    Fill({Row(name, type)});
    QCOMPARE(FImporter->ErrorRowCount(), issue.isEmpty() ? 0 : 1);
    TDataSet& rows = FImporter->Rows();
    // Issues are looked up by the bookmark of the first row; for a clean row, the importer's Set
    // holds the employee id found for the name.
    rows.First();
    const QList<TImportIssue> issues = FImporter->Issues(rows.Bookmark());
    if (issue.isEmpty()) {
        QCOMPARE(FImporter->Set().EmpIdFld->AsInteger(), FLi);
    } else {
        QCOMPARE(issues.size(), 1);
        QVERIFY2(issues.first().Text.contains(issue), qPrintable(issues.first().Text));
    }
}

void TestContractImporter::storesEveryRowOrNone()
{
    // Three valid rows; the second is 李四's contract of type 无固定期限 with no end date.
    Fill({Row(QStringLiteral("张三")), Row(QStringLiteral("李四"), QStringLiteral("无固定期限"), QVariant()),
          Row(QStringLiteral("张三"))});
    QCOMPARE(FImporter->ErrorRowCount(), 0);
    // Another workstation removes the employee of the second row before the rows are stored.
    Exec(QStringLiteral("delete from employee where Id=:Id"), {DBParam(QStringLiteral("Id"), FLi)});
    try {
        // Commit must throw on the row whose employee is gone rather than return.
        FImporter->Commit();
        QFAIL("the commit stored rows of an employee who is gone");
    } catch (const EDatabaseError& e) {
        QCOMPARE(e.Message(), QStringLiteral("该职员不存在或已被删除, 记录不能保存."));
    }
    // Only the contract from init remains, so rows written before the failure were rolled back,
    // and no transaction is left open.
    QCOMPARE(Rows(QStringLiteral("contracts")), 1);
    QCOMPARE(Db().TransactionDepth(), 0);

    // Reinserting 李四 under the same id lets the same filled rows commit on a second attempt.
    Exec(QStringLiteral("insert into employee(Id, Name) values (:Id, '李四')"),
         {DBParam(QStringLiteral("Id"), FLi)});
    QVERIFY(FImporter->Commit());
    TContractSet set;
    set.OpenWhere();
    // The three imported rows follow the old contract and get ids 2 to 4 in sheet order, so id 3
    // is 李四's row, with no end date and with the start date and remarks taken from the sheet.
    QCOMPARE(Names(set), QStringLiteral("旧合同,劳动合同,劳动合同,劳动合同"));
    QVERIFY(set.LocateKey(3));
    QCOMPARE(set.EmpIdFld->AsInteger(), FLi);
    QVERIFY(set.InvalidateFld->IsNull());
    QCOMPARE(set.ValidateFld->AsDate(), QDate(2024, 3, 1));
    QCOMPARE(set.ContractmarksFld->AsString(), QStringLiteral("导入"));
}

QTEST_MAIN(TestContractImporter)
#include "tst_ContractImporter.moc"
