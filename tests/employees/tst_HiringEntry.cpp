/*
 * Tests the hiring dialog TEmpjoinEditFrm and the pay-grade dialog TEmpSaryEditFrm against a fresh
 * schema database holding two departments and pick lists 8 and 26. ExecuteFor opens its dialog
 * modally, so tests install a modal hook that fills in, confirms or cancels it. DriveModals
 * additionally answers the department picker that the department edit opens. Results are read back
 * from empjoin with EmpjoinRow and compared with the prompter's messages. Some tests build the
 * hiring window directly through SetEmpjoin and show, so it can be checked that the window stays
 * open after a refused save.
 */
#include "DeptPickFrm.h"
#include "Edit.h"
#include "EmpSaryEditFrm.h"
#include "EmpjoinEditFrm.h"
#include "EmployeeSet.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorSet.h"
#include "PickListSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// The Id given to code '02' in init, which DriveModals("02") selects.
constexpr int SalesDept = 2;

void Exec(const QString& sql, const TDBParameters& params = {})
{
    Db().Execute(sql, params);
}

// Takes the first matching row, keyed by lower-cased field names so lookups do not depend on the
// case the driver reports. It returns an empty map when there is no row. Tests compare maps taken
// before and after to show that nothing changed.
QVariantMap EmpjoinRow(int empId)
{
    QSqlQuery query = Db().Query(QStringLiteral("select * from empjoin where EmpId=:EmpId"),
                                 {DBParam(QStringLiteral("EmpId"), empId)});
    QVariantMap row;
    if (query.next()) {
        for (int i = 0; i < query.record().count(); ++i)
            row.insert(query.record().fieldName(i).toLower(), query.value(i));
    }
    return row;
}

// Finds the label whose buddy is the control. It returns an empty string when no label points at
// it.
QString LabelOf(QWidget& window, const char* control)
{
    const QWidget* target = Child<QWidget>(window, control);
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == target)
            return label->text();
    }
    return {};
}

int EmpjoinCount()
{
    return Db().ScalarValue(QStringLiteral("select count(*) from empjoin")).toInt();
}

// An employee whose hiring record holds a department, a post and pay data the dialogs must keep.
int HiredEmployee()
{
    REmployee e;
    e.Name = QStringLiteral("张三");
    e.Code = QStringLiteral("QH001");
    e.DutyDeptId = 1;
    e.DutyName = QStringLiteral("会计");
    TEmployeeSet::SaveEmployee(e);
    // The update only touches an existing empjoin row, so it counts on SaveEmployee having created
    // one. BankId '6222-01' is the value the save tests expect to survive, since no dialog field
    // is set to change it there.
    Exec(QStringLiteral("update empjoin set JoinDeptId=1, JoinDuty='会计', EmployType='临时工', "
                        "BankId='6222-01' where EmpId=:EmpId"),
         {DBParam(QStringLiteral("EmpId"), e.Id)});
    return e.Id;
}

// An employee row alone, as an import can leave it.
int EmployeeWithoutEmpjoin()
{
    // A fixed Id inserted straight into employee, so no empjoin row exists for it; the save test
    // then expects an inserted row.
    Exec(QStringLiteral("insert into employee(Id, Name) values (77, '李四')"));
    return 77;
}

// Fixed values that hiringSaveWritesTheRow reads back from the stored row.
void FillHiring(QDialog& dialog)
{
    Child<QDateEdit>(dialog, "edtJoinDate1")->setDate(QDate(2024, 3, 1));
    Child<QComboBox>(dialog, "cbxEmployType1")->setCurrentText(QStringLiteral("正式工"));
    Child<QComboBox>(dialog, "cbxJoinDuty1")->setCurrentText(QStringLiteral("销售代表"));
    Child<QComboBox>(dialog, "cbxComeFrom1")->setCurrentText(QStringLiteral("校园招聘"));
    Child<QPlainTextEdit>(dialog, "memJoinmarks1")->setPlainText(QStringLiteral("首批员工"));
}

// Runs the modal windows of a test: the department picker answers with the department of code
// ("" for "不选"), every other window goes to window.
void DriveModals(const QString& code, const TModalHook& window = {})
{
    SetModalHook([code, window](QDialog& dialog) {
        // The picker is recognised by its dynamic type. Any other dialog is handed to window.
        auto* picker = dynamic_cast<TDeptPickFrm*>(&dialog);
        if (!picker)
            return window(dialog);
        // An empty code takes the "不选" choice; otherwise the code is selected and confirmed.
        if (code.isEmpty()) {
            picker->PickNone();
        } else {
            picker->SelectCode(code);
            picker->PickSelected();
        }
        return picker->result();
    });
}

// Pick opens the department picker, which the hook set by DriveModals answers.
void PickDepartmentIn(QDialog& dialog)
{
    Child<TEdit>(dialog, "edtJoinDept1")->Pick();
}

} // namespace

class TestHiringEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        // Registered once for the whole run, before any dialog needs the picker.
        RegisterDepartmentPicker();
    }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        Exec(QStringLiteral("insert into department(Id, Code, Name) values (1, '01', '财务部')"));
        Exec(QStringLiteral("insert into department(Id, Code, Name) values (2, '02', '销售部')"));
        Departments().Reload();
        PickLists().Reload(true);
        // List 8 feeds the employment-type box and list 26 the standard box, as
        // pickListsAndStoredStandardsFillTheBoxes checks.
        PickLists().SetList(8, QStringLiteral("正式工\r\n临时工"), true);
        PickLists().SetList(26, QStringLiteral("1200\r\n1500.5"), true);
        CurrentOperator().LoadOperator(QStringLiteral("sa"));
    }
    void cleanup()
    {
        // The hook is cleared first because hook lambdas capture the finished test's locals by
        // reference.
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void hiringSaveWritesTheRow_data();
    void hiringSaveWritesTheRow();
    void hiringRequiredFields_data();
    void hiringRequiredFields();
    void hiringRefusedSaveStays();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void payGradeStandards_data();
    void payGradeStandards();
    void pickListsAndStoredStandardsFillTheBoxes();
    void entryNeedsRightNine();

private:
    std::unique_ptr<TTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestHiringEntry::hiringSaveWritesTheRow_data()
{
    QTest::addColumn<bool>("hasEmpjoin");
    QTest::addColumn<QString>("keptBankId");
    // With a stored row, the update keeps its BankId. Without one, the inserted row has an empty
    // bankid.
    QTest::newRow("stored row updated") << true << "6222-01";
    QTest::newRow("missing row inserted") << false << "";
}

void TestHiringEntry::hiringSaveWritesTheRow()
{
    QFETCH(bool, hasEmpjoin);
    QFETCH(QString, keptBankId);
    const int empId = hasEmpjoin ? HiredEmployee() : EmployeeWithoutEmpjoin();
    const QString expectedName = hasEmpjoin ? QStringLiteral("张三") : QString();
    QString shownName, shownDept;
    // The window lambda records the name and department shown before editing, then fills the
    // fields, renames the person, picks department 02 and presses OK.
    DriveModals(QStringLiteral("02"), [&](QDialog& dialog) {
        shownName = Child<QLineEdit>(dialog, "edtName1")->text();
        shownDept = Child<TEdit>(dialog, "edtJoinDept1")->text();
        FillHiring(dialog);
        Child<QLineEdit>(dialog, "edtName1")->setText(QStringLiteral("王五"));
        PickDepartmentIn(dialog);
        Child<QPushButton>(dialog, "OkBtn1")->click();
        return dialog.result();
    });
    QVERIFY(TEmpjoinEditFrm::ExecuteFor(empId));
    QCOMPARE(shownName, expectedName);
    // 财务部 is department 1, set by HiredEmployee. Without an empjoin row, nothing is shown.
    QCOMPARE(shownDept, hasEmpjoin ? QStringLiteral("财务部") : QString());

    // The success message uses the typed name, not the stored one.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n操作成功, 王五的入职信息已保存.\t"));
    const QVariantMap row = EmpjoinRow(empId);
    QCOMPARE(row.value("joindeptid").toInt(), SalesDept);
    QCOMPARE(row.value("employtype").toString(), QStringLiteral("正式工"));
    QCOMPARE(row.value("joinduty").toString(), QStringLiteral("销售代表"));
    QCOMPARE(row.value("comefrom").toString(), QStringLiteral("校园招聘"));
    QCOMPARE(row.value("joinmarks").toString(), QStringLiteral("首批员工"));
    // Only the date part is compared, whatever time text the driver appends.
    QCOMPARE(row.value("joindate").toString().left(10), QStringLiteral("2024-03-01"));
    QCOMPARE(row.value("bankid").toString(), keptBankId);
}

void TestHiringEntry::hiringRequiredFields_data()
{
    QTest::addColumn<QString>("employType");
    QTest::addColumn<QString>("deptCode");
    QTest::addColumn<QString>("duty");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    // The checks come in order: the employment type is reported first even when the department and
    // post are also empty. Each row names the control that must take focus.
    QTest::newRow("form of employment first") << ""
                                              << ""
                                              << ""
                                              << "聘用方式必须填写"
                                              << "cbxEmployType1";
    QTest::newRow("department chosen as none") << "正式工"
                                               << ""
                                               << "销售代表"
                                               << "聘用部门必须填写"
                                               << "edtJoinDept1";
    QTest::newRow("post") << "正式工"
                          << "02"
                          << ""
                          << "聘用职务必须填写"
                          << "cbxJoinDuty1";
}

void TestHiringEntry::hiringRequiredFields()
{
    QFETCH(QString, employType);
    QFETCH(QString, deptCode);
    QFETCH(QString, duty);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    const int empId = HiredEmployee();
    REmpjoin empjoin;
    TEmployeeSet::LoadEmpjoin(empId, empjoin);
    const QVariantMap before = EmpjoinRow(empId);

    // The window is built directly, not through ExecuteFor, so after a rejected OK it can still be
    // inspected for focus and visibility.
    TEmpjoinEditFrm window;
    window.SetEmpjoin(empjoin);
    window.show();
    Child<QComboBox>(window, "cbxEmployType1")->setCurrentText(employType);
    Child<QComboBox>(window, "cbxJoinDuty1")->setCurrentText(duty);
    // The hook is set before PickDepartmentIn, so the picker it opens is answered with deptCode.
    DriveModals(deptCode);
    PickDepartmentIn(window);
    window.OkBtn1()->click();

    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n%1\t").arg(message));
    QCOMPARE(window.focusWidget()->objectName(), focused);
    QVERIFY(window.isVisible());
    QCOMPARE(EmpjoinRow(empId), before);
}

void TestHiringEntry::hiringRefusedSaveStays()
{
    const int empId = HiredEmployee();
    REmpjoin empjoin;
    TEmployeeSet::LoadEmpjoin(empId, empjoin);
    REmpjoin handed;
    TEmpjoinEditFrm window;
    window.SetEmpjoin(empjoin);
    // The callback replaces the real save; it returns false to refuse the save and records what it
    // was handed.
    window.SetOnSave([&](const REmpjoin& record) {
        handed = record;
        return false;
    });
    window.show();
    Child<QComboBox>(window, "cbxJoinDuty1")->setCurrentText(QStringLiteral("出纳"));
    window.OkBtn1()->click();

    QCOMPARE(FPrompter.LastText(), QStringLiteral("保存失败, 记录不存在或被删除"));
    QVERIFY(window.isVisible());
    // Fields the window does not show travel to the save unchanged.
    QCOMPARE(handed.JoinDuty, QStringLiteral("出纳"));
    QCOMPARE(handed.BankId, QStringLiteral("6222-01"));
    QCOMPARE(handed.JoinDeptId.toInt(), 1);
    QCOMPARE(handed.EmpId, empId);
}

void TestHiringEntry::cancelWritesNothing_data()
{
    QTest::addColumn<bool>("payGrade");
    QTest::newRow("hiring") << false;
    QTest::newRow("pay grade") << true;
}

// Whichever dialog is used, cancelling after edits must leave the row, the row count and the
// prompter untouched.
void TestHiringEntry::cancelWritesNothing()
{
    QFETCH(bool, payGrade);
    const int empId = HiredEmployee();
    const QVariantMap before = EmpjoinRow(empId);
    const int rows = EmpjoinCount();
    SetModalHook([&](QDialog& dialog) {
        if (payGrade) {
            Child<QComboBox>(dialog, "cbxGangchi1")->setCurrentText(QStringLiteral("三级"));
            Child<QLineEdit>(dialog, "edtBankId1")->setText(QStringLiteral("9999"));
        } else {
            FillHiring(dialog);
        }
        Child<QPushButton>(dialog, "CancelBtn1")->click();
        return dialog.result();
    });
    const bool saved = payGrade ? TEmpSaryEditFrm::ExecuteFor(empId) : TEmpjoinEditFrm::ExecuteFor(empId);
    QVERIFY(!saved);
    QCOMPARE(EmpjoinRow(empId), before);
    QCOMPARE(EmpjoinCount(), rows);
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestHiringEntry::payGradeStandards_data()
{
    QTest::addColumn<QString>("gangchiBZ");
    QTest::addColumn<QString>("jinengBZ");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QVariant>("storedGangchiBZ");
    QTest::addColumn<QVariant>("storedJinengBZ");
    QTest::addColumn<QString>("message");
    // Numeric text is stored as a double. Empty or blank text clears the field to null.
    // Non-numeric text refuses the save, keeping the 1000 written below and the null skill
    // standard, and names the bad text in the message.
    QTest::newRow("numbers") << "1500.5"
                             << "800" << true << QVariant(1500.5) << QVariant(800.0) << "";
    QTest::newRow("both cleared to null") << ""
                                          << " " << true << QVariant() << QVariant() << "";
    QTest::newRow("text is no number")
        << "1200"
        << "八百" << false << QVariant(1000.0) << QVariant() << "\r\n技能标准 \"八百\" 不是有效的数字\t";
}

void TestHiringEntry::payGradeStandards()
{
    QFETCH(QString, gangchiBZ);
    QFETCH(QString, jinengBZ);
    QFETCH(bool, saved);
    QFETCH(QVariant, storedGangchiBZ);
    QFETCH(QVariant, storedJinengBZ);
    QFETCH(QString, message);
    const int empId = HiredEmployee();
    // Gives GangchiBZ a prior value, so the refused case can show that the old value survives.
    Exec(QStringLiteral("update empjoin set GangchiBZ=1000 where EmpId=:EmpId"),
         {DBParam(QStringLiteral("EmpId"), empId)});
    SetModalHook([&](QDialog& dialog) {
        Child<QComboBox>(dialog, "cbxGangchi1")->setCurrentText(QStringLiteral("三级"));
        Child<QComboBox>(dialog, "cbxGangchiBZ1")->setCurrentText(gangchiBZ);
        Child<QComboBox>(dialog, "cbxJinengBZ1")->setCurrentText(jinengBZ);
        Child<QPushButton>(dialog, "OkBtn1")->click();
        return dialog.result();
    });
    QCOMPARE(TEmpSaryEditFrm::ExecuteFor(empId), saved);

    const QVariantMap row = EmpjoinRow(empId);
    QCOMPARE(row.value("gangchi").toString(), saved ? QStringLiteral("三级") : QString());
    QCOMPARE(row.value("gangchibz").isNull(), storedGangchiBZ.isNull());
    QCOMPARE(row.value("gangchibz").toDouble(), storedGangchiBZ.toDouble());
    QCOMPARE(row.value("jinengbz").isNull(), storedJinengBZ.isNull());
    QCOMPARE(row.value("jinengbz").toDouble(), storedJinengBZ.toDouble());
    QCOMPARE(row.value("bankid").toString(), QStringLiteral("6222-01"));
    QCOMPARE(FPrompter.LastText(), message);
}

void TestHiringEntry::pickListsAndStoredStandardsFillTheBoxes()
{
    // Key 125 relabels the code caption in the hiring window. Both key values and WorkingData are
    // loaded around it.
    KeyValues().Load();
    KeyValues().SetStr(125, QStringLiteral("工号"));
    WorkingData().Load();
    REmpjoin empjoin;
    // 1500.5 is one of list 26's two entries, so it becomes the current text. The unset skill
    // standard shows empty.
    empjoin.GangchiBZ = 1500.5;
    TEmpSaryEditFrm pay;
    pay.SetEmpjoin(empjoin);
    auto* standard = Child<QComboBox>(pay, "cbxGangchiBZ1");
    QCOMPARE(standard->count(), 2);
    QCOMPARE(standard->currentText(), QStringLiteral("1500.5"));
    QCOMPARE(Child<QComboBox>(pay, "cbxJinengBZ1")->currentText(), QString());

    TEmpjoinEditFrm hiring;
    auto* employType = Child<QComboBox>(hiring, "cbxEmployType1");
    QCOMPARE(employType->itemText(1), QStringLiteral("临时工"));
    QVERIFY(employType->isEditable());
    QCOMPARE(LabelOf(hiring, "edtCode1"), QStringLiteral("工号"));
    QCOMPARE(LabelOf(hiring, "edtJoinDept1"), QStringLiteral("入职部门"));
}

void TestHiringEntry::entryNeedsRightNine()
{
    const int empId = HiredEmployee();
    // 'wang' gets RightText(10) only. Both ExecuteFor calls must refuse without opening a dialog,
    // each prompting once, and the last prompt is the one for right 9.
    TOperatorSet().AddOperator(QStringLiteral("wang"), {}, TOperator::RightText(10), {}, {}, {});
    CurrentOperator().LoadOperator(QStringLiteral("wang"));
    bool opened = false;
    SetModalHook([&](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    });
    QVERIFY(!TEmpjoinEditFrm::ExecuteFor(empId));
    QVERIFY(!TEmpSaryEditFrm::ExecuteFor(empId));
    QVERIFY(!opened);
    QCOMPARE(FPrompter.Texts.size(), 2);
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(9).\t"));
}

QTEST_MAIN(TestHiringEntry)
#include "tst_HiringEntry.moc"
