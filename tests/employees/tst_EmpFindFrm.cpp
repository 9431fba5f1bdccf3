/*
 * Exercises the employee search dialog on its own and as opened from the employee list's advanced
 * action. Each test gets a fresh schema database, seeded in init with three departments, two pick
 * lists and six persons, two of whom carry a departure record. Dialogs run through a modal hook
 * that fills boxes through SetBox and clicks OK. The scripted prompter records every message for
 * comparison. SetConditions reads back which fields of TEmployeeWhere the dialog filled, so a
 * single-box test sees exactly one condition besides the departed-persons flag.
 */
#include "ComboBox.h"
#include "DepartmentSet.h"
#include "DeptPickFrm.h"
#include "Edit.h"
#include "EmpFindFrm.h"
#include "EmployeeNames.h"
#include "EmponListFrm.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "PickListSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WindowMessages.h"
#include "WorkingData.h"
#include "qxDateTimePicker.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

void Exec(const QString& sql, const TDBParameters& params = {})
{
    Db().Execute(sql, params);
}

// Departments go in by plain SQL with fixed Ids, so persons can refer to Ids 1 to 3 and searches
// can name codes such as "01".
void AddDepartment(int id, const QString& code, const QString& name)
{
    Exec(QStringLiteral("insert into department(Id, Code, Name) values (:Id, :Code, :Name)"),
         {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Code"), code),
          DBParam(QStringLiteral("Name"), name)});
}

// Saves through TEmployeeSet, so the row looks as the program writes it. An invalid birthday is
// stored as null. A failed save ends the whole run through qFatal rather than leaving later tests
// without their persons. Returns the Id the save leaves in the record.
int AddPerson(const QString& name, const QString& sex, const QString& diploma, const QDate& joined,
              const QDate& birthday, int deptId)
{
    REmployee e;
    e.Name = name;
    e.Sex = sex;
    e.Diploma = diploma;
    e.Joindate = joined;
    e.Birthday = birthday.isValid() ? QVariant(birthday) : QVariant();
    e.DutyDeptId = deptId;
    if (!TEmployeeSet::SaveEmployee(e))
        qFatal("employee not saved");
    return e.Id;
}

// A person counts as departed through both steps: the empjout row holding the date, then the
// employee's JoutId pointing at it. As init shows with one past and one future date, a departure
// still to come leaves the person among the employed.
void AddDeparture(int joutId, int empId, const QDate& day)
{
    Exec(QStringLiteral("insert into empjout(Id, EmpId, Disdate) values (:Id, :EmpId, :Disdate)"),
         {DBParam(QStringLiteral("Id"), joutId), DBParam(QStringLiteral("EmpId"), empId),
          DBParam(QStringLiteral("Disdate"), day)});
    Exec(QStringLiteral("update employee set JoutId=:JoutId where Id=:Id"),
         {DBParam(QStringLiteral("JoutId"), joutId), DBParam(QStringLiteral("Id"), empId)});
}

// Puts a value into a search box as the user would: typed text, a chosen item, a ticked date.
void SetBox(QWidget& window, const QString& name, const QVariant& value)
{
    QWidget* control = Child<QWidget>(window, qPrintable(name));
    // The value's type follows the widget: a QDate for pickers, a bool for check boxes, text for
    // the rest.
    if (auto* picker = qobject_cast<TqxDateTimePicker*>(control)) {
        picker->setDate(value.toDate());
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        check->setChecked(value.toBool());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Editable combos take any text, such as a duty not in their list. Fixed ones must already
        // contain the text, and a missing item fails the test with the box's name as the message.
        if (combo->isEditable()) {
            combo->setCurrentText(value.toString());
        } else {
            combo->setCurrentIndex(combo->findText(value.toString()));
            QVERIFY2(combo->currentIndex() >= 0, qPrintable(name));
        }
    } else {
        // Any other name is looked up again as a QLineEdit, so a box that matches none of the
        // types above must be a line edit.
        Child<QLineEdit>(window, qPrintable(name))->setText(value.toString());
    }
}

// The conditions that are set, dates as days.
QVariantMap SetConditions(const TEmployeeWhere& where)
{
    QVariantMap set;
    const TDataSet& fields = where.DataSet();
    for (int i = 0; i < fields.FieldCount(); ++i) {
        const TField* field = fields.Field(i);
        // Null fields are the conditions the dialog left unset.
        if (field->IsNull())
            continue;
        const QVariant value = field->Value();
        // Date-time values are cut to their date so expectations written as QDate compare equal;
        // e.g. dtpJoindate1 set to QDate(2020, 1, 1) is compared as that QDate even if the field
        // holds 2020-01-01 00:00.
        set.insert(field->FieldName(),
                   value.typeId() == QMetaType::QDateTime ? QVariant(value.toDate()) : value);
    }
    return set;
}

using TBoxes = QList<QPair<QString, QVariant>>;

} // namespace

// Registers the box list with the meta-type system, which QTest::addColumn<TBoxes> and QFETCH
// need.
Q_DECLARE_METATYPE(TBoxes)

class TestEmpFindFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boxesFillTheirConditions_data();
    void boxesFillTheirConditions();
    void numberThatIsNoNumberStopsTheSearch();
    void customLabelsAndTheirBroadcast();
    void searchFromTheList_data();
    void searchFromTheList();
    void fruitlessSearchStaysOpen();

private:
    // Rebuilt in init and dropped in cleanup, so each test function and each data row starts on an
    // empty schema.
    std::unique_ptr<TSchemaTestDatabase> FDb;
    // Its Texts list holds the prompts shown during a test and is what the tests compare; cleanup
    // resets it.
    TScriptedPrompter FPrompter;
};

void TestEmpFindFrm::initTestCase()
{
    QH_REQUIRE_ENGINE();
    RegisterDepartmentPicker();
    // Combo boxes ask this provider for their item list by position, so lists set through
    // PickLists() in init reach them.
    TComboBox::SetPickListProvider([](int position) { return PickLists().GetList(position); });
}

void TestEmpFindFrm::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    // Closing the key-value data and reloading WorkingData keeps custom labels cached from a
    // previous test's database from being reused.
    KeyValues().DataSet().Close();
    WorkingData().Load();
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    // Rights start from a default-constructed ROperatorRight in every test; searchFromTheList
    // narrows EmpViewDepts on top of it.
    CurrentOperatorRight() = ROperatorRight();
    AddDepartment(1, QStringLiteral("01"), QStringLiteral("生产中心"));
    AddDepartment(2, QStringLiteral("0100"), QStringLiteral("一车间"));
    AddDepartment(3, QStringLiteral("02"), QStringLiteral("销售部"));
    // The reloads run after the inserts so the cached departments and pick lists include them. The
    // items of lists 1 and 8 are the values the fixed-list rows choose from.
    Departments().Reload();
    PickLists().Reload(true);
    PickLists().SetList(1, QStringLiteral("本科\r\n大专"), true);
    PickLists().SetList(8, QStringLiteral("正式工\r\n临时工"), true);

    const QString man = QStringLiteral("男");
    const QString bachelor = QStringLiteral("本科");
    // Persons are chosen around the combined search. Joins on 2019-12-31 and 2020-12-31 sit just
    // outside and exactly on the bounds of 2020. One person has 大专 and one is female. The May
    // birthdays fall on the 1st, 12th and 30th.
    AddPerson(QStringLiteral("张三"), man, bachelor, QDate(2020, 3, 1), QDate(1990, 5, 12), 1);
    AddPerson(QStringLiteral("李四"), QStringLiteral("女"), bachelor, QDate(2021, 6, 15), QDate(1985, 5, 30),
              2);
    AddPerson(QStringLiteral("王五"), man, bachelor, QDate(2019, 12, 31), QDate(1992, 11, 3), 3);
    AddPerson(QStringLiteral("赵六"), man, QStringLiteral("大专"), QDate(2020, 8, 1), QDate(1988, 5, 1), 2);
    const int qian =
        AddPerson(QStringLiteral("钱七"), man, bachelor, QDate(2020, 5, 20), QDate(1995, 7, 7), 2);
    // Dates relative to today keep this true on any run. 钱七 left five days ago and drops out
    // unless departed persons are included. 孙八 leaves in ten days, has no birthday and still
    // counts as employed.
    AddDeparture(1, qian, QDate::currentDate().addDays(-5));
    const int sun = AddPerson(QStringLiteral("孙八"), man, bachelor, QDate(2020, 12, 31), QDate(), 2);
    AddDeparture(2, sun, QDate::currentDate().addDays(10));
}

void TestEmpFindFrm::cleanup()
{
    // Hooks capture the finished test's locals by reference, so the hook is cleared before
    // anything else can open a dialog.
    SetModalHook(nullptr);
    CurrentOperatorRight() = ROperatorRight();
    KeyValues().DataSet().Close();
    WorkingData().Load();
    FDb.reset();
    FPrompter.Reset();
}

void TestEmpFindFrm::boxesFillTheirConditions_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariant>("expected");

    const auto row = [](const char* box, const QVariant& value, const char* condition,
                        const QVariant& expected = QVariant()) {
        // Rows are named after the box. Expected defaults to value, so only number boxes pass it;
        // e.g. the text "20" in edtAge1 must become the integer 20.
        QTest::newRow(box) << QString::fromLatin1(box) << value << QString::fromLatin1(condition)
                           << (expected.isNull() ? value : expected);
    };
    row("edtCode1", QStringLiteral("QH0"), "Code");
    row("edtName1", QStringLiteral("张"), "Name");
    row("cbxSex1", QStringLiteral("女"), "Sex");
    row("cbxEmployType1", QStringLiteral("临时工"), "EmployType");
    row("cbxDuty1", QStringLiteral("会计"), "Duty");
    row("cbxComeFrom1", QStringLiteral("校园招聘"), "ComeFrom");
    row("edtTel1", QStringLiteral("0571"), "Tel");
    row("edtAge1", QStringLiteral("20"), "Age1", 20);
    row("edtAge2", QStringLiteral("45"), "Age2", 45);
    row("dtpJoindate1", QDate(2020, 1, 1), "Joindate1");
    row("dtpJoindate2", QDate(2020, 12, 31), "Joindate2");
    row("edtWorkAge1", QStringLiteral("2"), "WorkAge1", 2);
    row("edtWorkAge2", QStringLiteral("10"), "WorkAge2", 10);
    row("cbxJobTitle1", QStringLiteral("工程师"), "JobTitle");
    row("cbxMarry1", QStringLiteral("已婚"), "Marry");
    row("cbxBirthMonth1", QStringLiteral("5"), "BirthMonth", 5);
    row("cbxBirthDay1", QStringLiteral("31"), "BirthDay", 31);
    row("cbxDiploma1", QStringLiteral("大专"), "Diploma");
    row("cbxDegree1", QStringLiteral("学士"), "Degree");
    row("cbxParty1", QStringLiteral("党员"), "Party");
    row("edtIdCode1", QStringLiteral("3301"), "IdCode");
    row("dtpDisDate1", QDate(2023, 1, 1), "DisDate1");
    row("dtpDisDate2", QDate(2023, 6, 30), "DisDate2");
    row("cbxDisType1", QStringLiteral("辞职"), "DisType");
    row("edtDismarks1", QStringLiteral("家庭"), "Dismarks");
    row("cbxMilivice1", QStringLiteral("退役"), "Milivice");
    row("edtStature1", QStringLiteral("160"), "Stature1", 160);
    row("edtStature2", QStringLiteral("185"), "Stature2", 185);
    row("cbxBloodtype1", QStringLiteral("AB"), "Bloodtype");
    row("cbxReligion1", QStringLiteral("佛教"), "Religion");
    row("dtpGraduateDate1", QDate(2010, 7, 1), "GraduateDate1");
    row("dtpGraduateDate2", QDate(2015, 7, 1), "GraduateDate2");
    row("edtBankId1", QStringLiteral("6222"), "BankId");
    row("edtYiBaoId1", QStringLiteral("YB01"), "YiBaoId");
    row("edtYangBaoId1", QStringLiteral("YL01"), "YangBaoId");
    row("cbxFolk1", QStringLiteral("汉族"), "Folk");
    row("edtNative1", QStringLiteral("杭州"), "Native");
    row("edtSchool1", QStringLiteral("浙江大学"), "School");
}

// Each box fills its own condition and no other; the unticked "包括离职人员" adds employed only.
void TestEmpFindFrm::boxesFillTheirConditions()
{
    QFETCH(QString, box);
    QFETCH(QVariant, value);
    QFETCH(QString, condition);
    QFETCH(QVariant, expected);
    // No apply callback, since the test calls FillWhere directly and never clicks OK.
    TEmpFindFrm window({});
    SetBox(window, box, value);
    TEmployeeWhere where;
    window.FillWhere(where);
    // Disyes false comes from the unticked check box in every row, so the map must hold exactly
    // these two entries.
    const QVariantMap wanted = {{condition, expected}, {QStringLiteral("Disyes"), false}};
    QCOMPARE(SetConditions(where), wanted);
}

void TestEmpFindFrm::numberThatIsNoNumberStopsTheSearch()
{
    int applied = 0;
    // Counts applications. The count must stay at zero, because the bad number stops the search
    // before the callback runs.
    TEmpFindFrm window([&](TEmployeeWhere&) {
        ++applied;
        return true;
    });
    // Typing takes digits only, pasting anything.
    Child<QTabWidget>(window, "PageControl1")->setCurrentIndex(0);
    Child<QLineEdit>(window, "edtStature1")->setText(QStringLiteral("abc"));
    // OK checks the boxes first. The text is refused with a message, the dialog is not accepted,
    // and the tab at index 2 becomes current so the bad value is in view.
    Child<QPushButton>(window, "OkBtn1")->click();
    QCOMPARE(applied, 0);
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n\"abc\" 不是有效的整数.\t")});
    QCOMPARE(Child<QTabWidget>(window, "PageControl1")->currentIndex(), 2);
}

void TestEmpFindFrm::customLabelsAndTheirBroadcast()
{
    // Labels stored before the window exists show at construction. Labels stored later need
    // WorkingData reloaded and LabelsChangedMessage broadcast; the second half checks this on the
    // two labels still showing their defaults.
    KeyValues().SetStr(125, QStringLiteral("工号"));
    KeyValues().SetStr(128, QStringLiteral("聘用方式"));
    WorkingData().Load();
    TEmpFindFrm window({});
    QCOMPARE(Child<QLabel>(window, "lblCode1")->text(), QStringLiteral("工号"));
    QCOMPARE(Child<QLabel>(window, "lblEmployType1")->text(), QStringLiteral("聘用方式"));
    QCOMPARE(Child<QLabel>(window, "lblDuty1")->text(), QStringLiteral("岗位"));
    QCOMPARE(Child<QLabel>(window, "lblParty1")->text(), QStringLiteral("政貌"));
    KeyValues().SetStr(126, QStringLiteral("职务"));
    KeyValues().SetStr(127, QStringLiteral("党派"));
    WorkingData().Load();
    BroadcastMessage(LabelsChangedMessage);
    QCOMPARE(Child<QLabel>(window, "lblDuty1")->text(), QStringLiteral("职务"));
    QCOMPARE(Child<QLabel>(window, "lblParty1")->text(), QStringLiteral("党派"));
}

void TestEmpFindFrm::searchFromTheList_data()
{
    QTest::addColumn<TBoxes>("boxes");
    QTest::addColumn<QString>("onlyDept"); // the one department the operator may see
    QTest::addColumn<QStringList>("names");

    const QString man = QStringLiteral("男");
    const QString bachelor = QStringLiteral("本科");
    // Of the six persons, 张三 (joined 2020-03-01) and 孙八 (2020-12-31) pass. 王五 joined on
    // 2019-12-31, 李四 is female, 赵六 holds 大专 and 钱七 has departed. Limiting the operator to
    // department 0100 (Id 2) leaves 孙八 alone. Ticking chkDisyes1 brings back 钱七.
    const TBoxes combined = {{QStringLiteral("cbxSex1"), man},
                             {QStringLiteral("cbxDiploma1"), bachelor},
                             {QStringLiteral("dtpJoindate1"), QDate(2020, 1, 1)},
                             {QStringLiteral("dtpJoindate2"), QDate(2020, 12, 31)}};
    QTest::newRow("sex, education and join dates; bounds included")
        << combined << QString() << QStringList{QStringLiteral("张三"), QStringLiteral("孙八")};
    QTest::newRow("the same for an operator of one department")
        << combined << QStringLiteral("0100") << QStringList{QStringLiteral("孙八")};
    QTest::newRow("the same with departed persons")
        << (combined + TBoxes{{QStringLiteral("chkDisyes1"), true}}) << QString()
        << QStringList{QStringLiteral("张三"), QStringLiteral("钱七"), QStringLiteral("孙八")};
    QTest::newRow("every box empty: the employed")
        << TBoxes() << QString()
        << QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"),
                       QStringLiteral("赵六"), QStringLiteral("孙八")};
    // Month 5 matches the birthdays 1990-05-12, 1985-05-30 and 1988-05-01; adding day 30 leaves
    // only 1985-05-30. 孙八 has no birthday, and 钱七 was born in July and has departed.
    QTest::newRow("birth month only, any year")
        << TBoxes{{QStringLiteral("cbxBirthMonth1"), QStringLiteral("5")}} << QString()
        << QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("赵六")};
    QTest::newRow("birth month and day") << TBoxes{{QStringLiteral("cbxBirthMonth1"), QStringLiteral("5")},
                                                   {QStringLiteral("cbxBirthDay1"), QStringLiteral("30")}}
                                         << QString() << QStringList{QStringLiteral("李四")};
    // Code 01 takes in department 0100 as well, so persons of department Ids 1 and 2 are listed.
    // 王五 of 02 and the departed 钱七 are not.
    QTest::newRow("department picked, with the one below it")
        << TBoxes{{QStringLiteral("edtDept1"), QStringLiteral("01")}} << QString()
        << QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("赵六"),
                       QStringLiteral("孙八")};
}

// "高级" of the list window: the search's boxes become the list's conditions.
void TestEmpFindFrm::searchFromTheList()
{
    QFETCH(TBoxes, boxes);
    QFETCH(QString, onlyDept);
    QFETCH(QStringList, names);
    if (!onlyDept.isEmpty())
        CurrentOperatorRight().EmpViewDepts = {{onlyDept, QString()}};
    TEmponListFrm list(nullptr);
    // The list lives on the stack, so it must not delete itself on close.
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.StartUp();
    // Starting at -1 fails the comparison if the search dialog never reaches the hook.
    int result = -1;
    SetModalHook([&](QDialog& dialog) {
        // The same hook serves the department picker that the pick button opens. It selects the
        // first box's value, which in the department row is the code given for edtDept1.
        if (auto* picker = dynamic_cast<TDeptPickFrm*>(&dialog)) {
            picker->SelectCode(boxes.value(0).second.toString());
            picker->PickSelected();
            return picker->result();
        }
        // edtDept1 is filled only through its pick button, which leads back into this hook for the
        // picker.
        for (const auto& [box, value] : boxes) {
            if (box == u"edtDept1")
                Child<TEdit>(dialog, "edtDept1")->PickButton()->click();
            else
                SetBox(dialog, box, value);
        }
        Child<QPushButton>(dialog, "OkBtn1")->click();
        result = dialog.result();
        return result;
    });
    // The advanced action opens the search as a modal dialog, so the hook above runs inside this
    // call.
    Child<QAction>(list, "AdvancedAction1")->trigger();
    QCOMPARE(result, int(QDialog::Accepted));
    // Both sides are sorted so list order plays no part, and no prompt may have been shown on the
    // way.
    QCOMPARE(ListedNames(list.List()), Sorted(names));
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestEmpFindFrm::fruitlessSearchStaysOpen()
{
    TEmponListFrm list(nullptr);
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.StartUp();
    QList<int> results;
    SetModalHook([&](QDialog& dialog) {
        // The first search matches nobody. The dialog reports this, is not accepted, and can be
        // searched again with changed boxes.
        SetBox(dialog, QStringLiteral("edtName1"), QStringLiteral("无此人"));
        Child<QPushButton>(dialog, "OkBtn1")->click();
        results << dialog.result();
        // Empty text clears the name condition; otherwise the second search would still require
        // the missing name.
        SetBox(dialog, QStringLiteral("edtName1"), QString());
        SetBox(dialog, QStringLiteral("cbxSex1"), QStringLiteral("女"));
        Child<QPushButton>(dialog, "OkBtn1")->click();
        results << dialog.result();
        return dialog.result();
    });
    Child<QAction>(list, "AdvancedAction1")->trigger();
    QCOMPARE(results, QList<int>({QDialog::Rejected, QDialog::Accepted}));
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n没有找到相关记录.\t\t")});
    // The list holds what the second, accepted search found: the one female employee.
    QCOMPARE(ListedNames(list.List()), QStringList{QStringLiteral("李四")});
}

QTEST_MAIN(TestEmpFindFrm)
#include "tst_EmpFindFrm.moc"
