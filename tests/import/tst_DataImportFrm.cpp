/*
 * Tests the import wizard by running it modally over an employee importer and driving its pages
 * through a modal hook. A hook either clicks btnNext1, btnPrior1, btnOk1 or btnCancel1, or
 * triggers the list window's load action. Each test writes its source workbook into a temporary
 * folder, with the header in the first row. Prompts, file choices and confirmations go through the
 * scripted prompter, so the tests compare the exact texts the wizard shows. They cover the file,
 * sheet, mapping and preview pages, recovery from missing or broken files, required mappings,
 * fixing or removing rows with errors, the update choice for existing employees, and cancelling.
 */
#include "DataImportFrm.h"
#include "DataSetModel.h"
#include "DepartmentSet.h"
#include "EmployeeImporter.h"
#include "EmponListFrm.h"
#include "IdentityNumber.h"
#include "ImportWorkbook.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"
#include "qxDBGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

int EmployeeCount()
{
    return Db().ScalarValue(QStringLiteral("select count(*) from employee")).toInt();
}

void Click(QWidget& window, const char* button)
{
    // Finds a button in the window by object name and clicks it directly.
    Child<QPushButton>(window, button)->click();
}

int Page(QWidget& window)
{
    // Valid only for the wizard dialog; 0 is the file page and 2 the mapping page in the tests
    // below.
    return static_cast<TDataImportFrm&>(window).PageIndex();
}

// The source column chosen for a target field on the mapping page.
QComboBox* SourceOf(QWidget& window, const char* field)
{
    // The combo box name is "cmbSource" followed by the field, for example cmbSourceName for Name.
    return Child<QComboBox>(window, qPrintable(QStringLiteral("cmbSource%1").arg(QLatin1String(field))));
}

QStringList IssueTexts(QWidget& window)
{
    // Issue lines in list order, so tests can compare them exactly.
    QStringList texts;
    const auto* list = Child<QListWidget>(window, "lstIssues1");
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class TestDataImportFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup();

    void listWindowImportsAndReopens();
    void missingFileKeepsTheFilePage();
    void brokenFileLeavesTheWizardUsable_data();
    void brokenFileLeavesTheWizardUsable();
    void fileDialogOffersWorkbooksAndCsv();
    void backAndForthBuildsTheRowsOnce();
    void requiredFieldMustBeMapped();
    void rowsWithErrorsAreMendedOrRemoved();
    void updateChoiceChangesWhatHappens();
    void cancelStoresNothing();

private:
    QString Workbook(const QList<QVariantList>& rows, const QString& name = QStringLiteral("职员.xlsx"));
    // Runs the wizard over a fresh employee importer with the hook; true when it ended with OK.
    bool RunWizard(const std::function<void(QDialog&)>& drive);

    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
    QTemporaryDir FDir;
};

void TestDataImportFrm::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    KeyValues().Load();
    WorkingData().Load();
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    // Runs as operator sa with default rights, and adds department 01 with Id 1 so a 销售部 cell maps
    // to a real department.
    CurrentOperatorRight() = ROperatorRight();
    Db().Execute(QStringLiteral("insert into department(Id, Code, Name) values (1, '01', '销售部')"));
    Departments().Reload();
}

void TestDataImportFrm::cleanup()
{
    SetModalHook(nullptr);
    FDb.reset();
    FPrompter.Reset();
}

QString TestDataImportFrm::Workbook(const QList<QVariantList>& rows, const QString& name)
{
    // Writes the rows into a sheet named 花名册 in the temporary folder; the first row is the header.
    const QString path = FDir.filePath(name);
    WriteWorkbook(path, rows, QStringLiteral("花名册"));
    return path;
}

bool TestDataImportFrm::RunWizard(const std::function<void(QDialog&)>& drive)
{
    // The hook captures drive by reference, which holds because Execute returns before RunWizard
    // does.
    SetModalHook([&](QDialog& dialog) {
        drive(dialog);
        return dialog.result();
    });
    TEmployeeImporter importer;
    return TDataImportFrm::Execute(importer);
}

void TestDataImportFrm::listWindowImportsAndReopens()
{
    const QString path =
        Workbook({{QStringLiteral("姓名"), QStringLiteral("部门"), QStringLiteral("出生日期")},
                  {QStringLiteral("O'Brien 欧阳"), QStringLiteral("销售部"), QDate(1990, 1, 2)},
                  {QStringLiteral("李四"), QVariant(), QStringLiteral("2013.3.5")}});
    TEmponListFrm window(nullptr);
    // The window lives on the stack, so delete-on-close is turned off.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.StartUp();
    QCOMPARE(window.findChild<TqxGrid*>(QStringLiteral("DBGrid1"))->RowCount(), 0);
    QStringList pages;
    // Records each page as it is passed: the title and the name of the example file, the sheet,
    // the source chosen for four fields, and the summary. Tel has no matching header, so its
    // source stays empty.
    SetModalHook([&](QDialog& dialog) {
        pages << dialog.windowTitle()
              << QFileInfo(Child<QLineEdit>(dialog, "edtExample1")->text()).fileName();
        Child<QLineEdit>(dialog, "edtExcelFile1")->setText(path);
        Click(dialog, "btnNext1");
        pages << Child<QComboBox>(dialog, "cmbTables1")->currentText();
        Click(dialog, "btnNext1");
        pages << SourceOf(dialog, "Name")->currentText() << SourceOf(dialog, "DutyDeptName")->currentText()
              << SourceOf(dialog, "Birthday")->currentText() << SourceOf(dialog, "Tel")->currentText();
        Click(dialog, "btnNext1");
        pages << Child<QLabel>(dialog, "lblSummary1")->text();
        Click(dialog, "btnOk1");
        return dialog.result();
    });
    window.findChild<QAction*>(QStringLiteral("LoadAction1"))->trigger();
    QCOMPARE(pages,
             (QStringList{QStringLiteral("导入"), QStringLiteral("employee.xlsx"), QStringLiteral("花名册"),
                          QStringLiteral("姓名"), QStringLiteral("部门"), QStringLiteral("出生日期"),
                          QString(), QStringLiteral("共2行: 新增2行, 更新0行, 没有错误")}));
    // After the import the list grid reloads with both new rows, and the apostrophe in the first
    // name is stored unchanged.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n恭喜,数据导入成功.\t\t"));
    QCOMPARE(window.findChild<TqxGrid*>(QStringLiteral("DBGrid1"))->RowCount(), 2);
    REmployee e;
    QVERIFY(TEmployeeSet::LoadEmployee(1, e));
    QCOMPARE(e.Name, QStringLiteral("O'Brien 欧阳"));
    QCOMPARE(e.DutyDeptId.toInt(), 1);
}

void TestDataImportFrm::missingFileKeepsTheFilePage()
{
    const QString path = FDir.filePath(QStringLiteral("无此文件.xlsx"));
    int page = -1;
    QVERIFY(!RunWizard([&](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtExcelFile1")->setText(path);
        Click(dialog, "btnNext1");
        // Next with a missing file must keep the wizard on page 0 and show one message naming the
        // path.
        page = Page(dialog);
        Click(dialog, "btnCancel1");
    }));
    QCOMPARE(page, 0);
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n源文件%1不存在,请检查.").arg(path)});
}

void TestDataImportFrm::brokenFileLeavesTheWizardUsable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("text named xls") << "名单.xls" << QByteArray("姓名\t性别\n") << "不是Excel工作簿";
    // Empty bytes mark this row: the test replaces them with the first 300 bytes of a valid
    // workbook, giving a cut-off file.
    QTest::newRow("truncated xlsx") << "cut.xlsx" << QByteArray() << "已损坏或不完整";
    QTest::newRow("empty sheet") << "empty.csv" << QByteArray("\r\n") << "是空的";
    QTest::newRow("no header") << "data.csv" << QByteArray("2013-03-05,1\n") << "第一行不是标题行";
}

void TestDataImportFrm::brokenFileLeavesTheWizardUsable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString good = Workbook({{QStringLiteral("姓名")}, {QStringLiteral("张三")}});
    if (bytes.isEmpty()) {
        QFile source(good);
        QVERIFY(source.open(QIODevice::ReadOnly));
        bytes = source.readAll().left(300);
    }
    const QString broken = FDir.filePath(name);
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    int pageAfterBroken = -1;
    // After the broken file is rejected on page 0, the same wizard must accept the good file and
    // import its one row.
    QVERIFY(RunWizard([&](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtExcelFile1")->setText(broken);
        Click(dialog, "btnNext1");
        pageAfterBroken = Page(dialog);
        Child<QLineEdit>(dialog, "edtExcelFile1")->setText(good);
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        Click(dialog, "btnOk1");
    }));
    QCOMPARE(pageAfterBroken, 0);
    QVERIFY2(FPrompter.Texts.first().contains(message), qPrintable(FPrompter.Texts.first()));
    QCOMPARE(EmployeeCount(), 1);
}

void TestDataImportFrm::fileDialogOffersWorkbooksAndCsv()
{
    const QString path = Workbook({{QStringLiteral("姓名")}, {QStringLiteral("张三")}});
    // Queued answer for the file dialog that the browse button opens; the prompter also records
    // the filter it was offered.
    FPrompter.FileNames.enqueue(path);
    QString chosen;
    RunWizard([&](QDialog& dialog) {
        Click(dialog, "btnBrowse1");
        chosen = Child<QLineEdit>(dialog, "edtExcelFile1")->text();
        Click(dialog, "btnCancel1");
    });
    QCOMPARE(chosen, path);
    QCOMPARE(FPrompter.Filters, QStringList{QStringLiteral("Excel文件(*.xls *.xlsx);;CSV 文件(*.csv)")});
}

void TestDataImportFrm::backAndForthBuildsTheRowsOnce()
{
    // The empty third row is expected to be skipped, leaving two rows.
    const QString path =
        Workbook({{QStringLiteral("姓名")}, {QStringLiteral("张三")}, {}, {QStringLiteral("李四")}});
    QList<int> counts;
    QVERIFY(RunWizard([&](QDialog& dialog) {
        auto& wizard = static_cast<TDataImportFrm&>(dialog);
        Child<QLineEdit>(dialog, "edtExcelFile1")->setText(path);
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        TqxGrid* grid = Child<TqxGrid>(dialog, "DBGrid1");
        counts << grid->RowCount();
        Click(dialog, "btnPrior1");
        // Going back lands on the mapping page (2); coming forward again must rebuild the rows
        // rather than append them, so every count is 2.
        counts << Page(wizard);
        Click(dialog, "btnNext1");
        counts << grid->RowCount();
        Click(dialog, "btnOk1");
    }));
    QCOMPARE(counts, (QList<int>{2, 2, 2}));
    QCOMPARE(EmployeeCount(), 2);
}

void TestDataImportFrm::requiredFieldMustBeMapped()
{
    // The header 名字 matches no field, so 姓名 stays unmapped and Next on the mapping page must
    // refuse to advance.
    const QString path = Workbook({{QStringLiteral("名字")}, {QStringLiteral("张三")}});
    int page = -1;
    RunWizard([&](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtExcelFile1")->setText(path);
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        page = Page(dialog);
        Click(dialog, "btnCancel1");
    });
    QCOMPARE(page, 2);
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n必须为目标字段“姓名”指定源字段.\t"));
    QCOMPARE(EmployeeCount(), 0);
}

void TestDataImportFrm::rowsWithErrorsAreMendedOrRemoved()
{
    const QString path = Workbook({{QStringLiteral("姓名"), QStringLiteral("出生日期")},
                                   {QStringLiteral("张三"), QStringLiteral("二〇一三年")},
                                   {QStringLiteral("李四"), QStringLiteral("1990-01-02")},
                                   {QStringLiteral("王五"), QStringLiteral("19900230")}});
    QStringList seen;
    QVERIFY(RunWizard([&](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtExcelFile1")->setText(path);
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        // Issues number sheet rows, where the header is row 1, so the first data row is reported
        // as 第2行.
        seen << IssueTexts(dialog);
        // With errors left, OK must refuse and explain why instead of importing.
        Click(dialog, "btnOk1");
        seen << FPrompter.LastText();
        // The first row is mended in the grid, the third removed.
        TqxGrid* grid = Child<TqxGrid>(dialog, "DBGrid1");
        const QModelIndex birthday = grid->Model()->index(0, grid->FieldColumn(QStringLiteral("Birthday")));
        grid->Model()->setData(birthday, QStringLiteral("1988-08-08"));
        // Writing to the model bypasses any editor, so the change signal is emitted by hand to
        // make the wizard check the row again.
        emit grid->EditValueChanged(grid->ColumnField(birthday.column()));
        grid->View()->selectRow(2);
        // Answers the delete confirmation for the third row, whose date is invalid.
        FPrompter.Answers.enqueue(TPrompter::Ok);
        dialog.findChild<QAction*>(QStringLiteral("DeleteAction1"))->trigger();
        seen << Child<QLabel>(dialog, "lblSummary1")->text();
        Click(dialog, "btnOk1");
    }));
    QCOMPARE(seen, (QStringList{QStringLiteral("第2行 错误: 出生日期: \"二〇一三年\" 不是有效的日期"),
                                QStringLiteral("第4行 错误: 出生日期: \"19900230\" 不是有效的日期"),
                                QStringLiteral("\r\n还有2行有错误, 请在表格中修改或删除这些行后再导入.\t"),
                                QStringLiteral("共2行: 新增2行, 更新0行, 没有错误")}));
    REmployee e;
    QVERIFY(TEmployeeSet::LoadEmployee(1, e));
    QCOMPARE(e.Birthday.toDate(), QDate(1988, 8, 8));
    QCOMPARE(EmployeeCount(), 2);
}

void TestDataImportFrm::updateChoiceChangesWhatHappens()
{
    REmployee stored;
    stored.Name = QStringLiteral("赵六");
    stored.Code = QStringLiteral("QH9");
    // The stored employee and the sheet row share this ID number, which makes the row a match for
    // the existing record.
    stored.IdCode = TIdentityNumber::Compose(QStringLiteral("110105"), QDate(1985, 6, 12), 21);
    QVERIFY(TEmployeeSet::SaveEmployee(stored));
    const QString path =
        Workbook({{QStringLiteral("姓名"), QStringLiteral("身份证号"), QStringLiteral("联系电话")},
                  {QStringLiteral("赵六"), stored.IdCode, QStringLiteral("139")}});
    QStringList summaries;
    QVERIFY(RunWizard([&](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtExcelFile1")->setText(path);
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        summaries << Child<QLabel>(dialog, "lblSummary1")->text();
        // Without the update choice the matching row counts as an error; checking it turns the row
        // into an update and refreshes the summary.
        Child<QCheckBox>(dialog, "chkUpdateExisting1")->setChecked(true);
        summaries << Child<QLabel>(dialog, "lblSummary1")->text();
        Click(dialog, "btnOk1");
    }));
    QCOMPARE(summaries,
             (QStringList{QStringLiteral("共1行: 新增0行, 更新0行, 有错误1行(修改或删除后才能导入)"),
                          QStringLiteral("共1行: 新增0行, 更新1行, 没有错误")}));
    QCOMPARE(EmployeeCount(), 1);
    REmployee e;
    QVERIFY(TEmployeeSet::LoadEmployee(stored.Id, e));
    // The update changes the stored record's phone number without adding an employee.
    QCOMPARE(e.Tel, QStringLiteral("139"));
}

void TestDataImportFrm::cancelStoresNothing()
{
    const QString path = Workbook({{QStringLiteral("姓名")}, {QStringLiteral("张三")}});
    QVERIFY(!RunWizard([&](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtExcelFile1")->setText(path);
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        Click(dialog, "btnNext1");
        // Cancelling from the last page must leave the employee table empty.
        Click(dialog, "btnCancel1");
    }));
    QCOMPARE(EmployeeCount(), 0);
}

QTEST_MAIN(TestDataImportFrm)
#include "tst_DataImportFrm.moc"
