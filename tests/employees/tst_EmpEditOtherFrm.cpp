/*
 * Tests the dialog that edits an employee's other information, custom fields and family, work and
 * education rows, and the frame that lists those history rows for one employee. Each slot gets a
 * fresh schema database in init. Modal dialogs are driven by a hook set through SetModalHook: it
 * reads what the dialog shows, types into its controls, clicks OK or Cancel and returns
 * dialog.result(). Page tests check the values shown, what reaches the save callback and, where
 * the real TEmployeeSet save is used, the stored row. Frame tests check table rows with SQL and
 * the grid's row count. Every prompt is recorded by the scripted prompter and compared word for
 * word.
 */
#include "DBGrid.h"
#include "EmpEditOtherFrm.h"
#include "EmpHistoryFra.h"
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
#include "qxDateTimePicker.h"
#include "qxEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the first value of a scalar query as an int; used with count(*) queries, and an empty
// result reads as 0.
int Count(const QString& sql)
{
    return Db().ScalarValue(sql).toInt();
}

// Finds a field's caption as the text of the QLabel whose buddy is the named control. Returns an
// empty string when no label points at it; if several do, the first found wins.
QString LabelOf(QWidget& window, const char* control)
{
    const QWidget* target = Child<QWidget>(window, control);
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == target)
            return label->text();
    }
    return {};
}

// Turns a date or timestamp QVariant into a QDate so values from either engine compare equal; a
// null QVariant gives an invalid QDate, so two nulls also compare equal.
QDate DateOf(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

// A stored date: a timestamp on PostgreSQL, text on SQLite.
QDate StoredDate(const QString& sql)
{
    const QVariant value = Db().ScalarValue(sql);
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Text is cut to its first ten characters, the yyyy-MM-dd part, so '1999-12-31 00:00:00'
    // parses as 1999-12-31.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// An employee stored with a hiring row, as the profile has it.
REmployee StoredEmployee()
{
    // The tests later load the record by e.Id, so they rely on SaveEmployee setting Id on this
    // copy.
    REmployee e;
    e.Name = QStringLiteral("张三");
    e.Code = QStringLiteral("QH001");
    TEmployeeSet::SaveEmployee(e);
    return e;
}

// A date the user gives: ticking the picker's box and setting the day.
void ChooseDate(QDialog& dialog, const char* name, const QDate& day)
{
    // An unchecked picker stands for no date (unticking one makes the frame test store NULL), so
    // the box must be ticked for the chosen day to count.
    auto* picker = Child<TqxDateTimePicker>(dialog, name);
    picker->setDate(day);
    picker->SetChecked(true);
}

// OkBtn1 runs the page's checks and save; whether the dialog accepted is read back afterwards
// through dialog.result().
void ClickOk(QDialog& dialog)
{
    Child<QPushButton>(dialog, "OkBtn1")->click();
}

// Runs one page of the dialog on a throw-away record with the save given.
bool RunPage(int page, const std::function<bool()>& save)
{
    // Each entry point wants its own record type and save signature, so each case wraps the shared
    // bool() save in a lambda that ignores the record. EducationPage is reached through the
    // default case.
    REmployee employee;
    TRelationshipData family;
    TWorkstoryData work;
    TEducationData education;
    switch (page) {
    case TEmpEditOtherFrm::OtherInfoPage:
        return TEmpEditOtherFrm::EditOtherInfo(employee, [&](const REmployee&) { return save(); });
    case TEmpEditOtherFrm::CustomFieldsPage:
        return TEmpEditOtherFrm::EditCustomFields(employee, [&](const REmployee&) { return save(); });
    case TEmpEditOtherFrm::RelationshipPage:
        return TEmpEditOtherFrm::EditRelationship(family, [&](TRelationshipData&) { return save(); });
    case TEmpEditOtherFrm::WorkstoryPage:
        return TEmpEditOtherFrm::EditWorkstory(work, [&](TWorkstoryData&) { return save(); });
    default:
        return TEmpEditOtherFrm::EditEducation(education, [&](TEducationData&) { return save(); });
    }
}

// Shared rows for the tests that run once per page; the page is stored as int so it can be fetched
// with QFETCH(int, page) and handed to RunPage.
void AddPageRows()
{
    QTest::addColumn<int>("page");
    QTest::newRow("other information") << int(TEmpEditOtherFrm::OtherInfoPage);
    QTest::newRow("custom fields") << int(TEmpEditOtherFrm::CustomFieldsPage);
    QTest::newRow("family") << int(TEmpEditOtherFrm::RelationshipPage);
    QTest::newRow("work") << int(TEmpEditOtherFrm::WorkstoryPage);
    QTest::newRow("education") << int(TEmpEditOtherFrm::EducationPage);
}

// Layout of one history kind as the frame tests see it.
struct THistoryTable
{
    // Table and the two column names are spliced into SQL text; the two control names are object
    // names of the history dialog's line edit and date picker.
    const char* Table;
    const char* TextControl;
    const char* TextColumn;
    const char* DateControl;
    const char* DateColumn;
};

// Indexed directly by the kind's int value, so each row must sit at the value of the matching
// TEmpHistoryFra kind and kind must be 0, 1 or 2.
const THistoryTable& HistoryTable(int kind)
{
    static const THistoryTable tables[] = {
        {"relationship", "edtName1", "Name", "dtpBirthday1", "Birthday"},
        {"workstory", "edtCompany1", "Company", "dtpBeginDate1", "BeginDate"},
        {"education", "edtSchool1", "School", "dtpEndDate1", "EndDate"}};
    return tables[kind];
}

} // namespace

// Holds one database per slot plus the prompter that records every message a test raises.
class TestEmpEditOtherFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        // The database is made before the loads below, so pick lists, key values, working data and
        // the sa operator are read from it; every slot starts as sa unless it switches operator
        // itself.
        FDb = std::make_unique<TSchemaTestDatabase>();
        PickLists().Reload(true);
        KeyValues().Load();
        WorkingData().Load();
        CurrentOperator().LoadOperator(QStringLiteral("sa"));
    }
    void cleanup()
    {
        // The hook is cleared first so a lambda capturing this slot's locals cannot run in a later
        // slot; then the database is dropped and the prompter reset.
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void otherInformationPage_data();
    void otherInformationPage();
    void customFieldsPage_data();
    void customFieldsPage();
    void historyPages_data();
    void historyPages();
    void textThatIsNoNumberStops_data();
    void textThatIsNoNumberStops();
    void cancelCallsNothing_data();
    void cancelCallsNothing();
    void failingSaveKeepsTheDialogOpen_data();
    void failingSaveKeepsTheDialogOpen();

    void historyFrameAddsEditsDeletes_data();
    void historyFrameAddsEditsDeletes();
    void historyFrameLoadsOnlyAnotherEmployee();
    void historyFrameEmptyGrid();
    void historyFrameNeedsRightNine();

private:
    // Owns the per-slot database; reset in cleanup.
    std::unique_ptr<TTestDatabase> FDb;
    // Collects each prompt's text in Texts and takes replies from Answers in order; tests compare
    // Texts with exact messages, including their \r\n and \t padding.
    TScriptedPrompter FPrompter;
};

// Rows give the stored graduation date and height, what the hook types, and what must be saved. A
// null chosenDate or null typedStature leaves that control alone, while an empty but non-null
// string clears it: 'height cleared' types "" over 175 and expects 0 saved.
void TestEmpEditOtherFrm::otherInformationPage_data()
{
    QTest::addColumn<QVariant>("graduateDate");
    QTest::addColumn<int>("stature");
    QTest::addColumn<QDate>("chosenDate");
    QTest::addColumn<QString>("typedStature");
    QTest::addColumn<QVariant>("savedDate");
    QTest::addColumn<int>("savedStature");
    const QVariant graduated(QDate(2010, 7, 1));
    QTest::newRow("stored values kept") << graduated << 175 << QDate() << QString() << graduated << 175;
    QTest::newRow("no date stays empty") << QVariant() << 0 << QDate() << QString() << QVariant() << 0;
    QTest::newRow("date and height given")
        << QVariant() << 0 << QDate(2012, 6, 30) << "180" << QVariant(QDate(2012, 6, 30)) << 180;
    QTest::newRow("height cleared") << graduated << 175 << QDate() << "" << graduated << 0;
}

void TestEmpEditOtherFrm::otherInformationPage()
{
    QFETCH(QVariant, graduateDate);
    QFETCH(int, stature);
    QFETCH(QDate, chosenDate);
    QFETCH(QString, typedStature);
    QFETCH(QVariant, savedDate);
    QFETCH(int, savedStature);
    // The record is saved and loaded back, so the dialog sees it as the database returns it rather
    // than the in-memory copy.
    REmployee e = StoredEmployee();
    e.Milivice = QStringLiteral("退役");
    e.Degree = QStringLiteral("硕士");
    // The trailing space is checked later on both the dialog's copy and the stored row, so the
    // page must not trim it.
    e.Religion = QStringLiteral("天主教 ");
    e.Specialty = QStringLiteral("会计学");
    e.School = QStringLiteral("青禾大学");
    e.GraduateDate = graduateDate;
    e.YiBaoId = QStringLiteral("YB-1");
    e.YangBaoId = QStringLiteral("YL-2");
    e.Stature = stature;
    e.Bloodtype = QStringLiteral("AB");
    e.Biography = QStringLiteral("简历");
    e.SocialRelation = QStringLiteral("关系");
    e.Rewards = QStringLiteral("奖惩");
    e.Techtitles = QStringLiteral("职称");
    e.Training = QStringLiteral("培训");
    QVERIFY(TEmployeeSet::SaveOtherInfo(e));

    REmployee shown;
    TEmployeeSet::LoadEmployee(e.Id, shown);
    QStringList degrees;
    bool dateShown = false;
    QString statureShown;
    // Reads what the dialog shows before changing anything: the degree list must hold the stored
    // degree, the date box is ticked only when a date is stored, and a height of 0 shows as an
    // empty box.
    SetModalHook([&](QDialog& dialog) {
        auto* degree = Child<QComboBox>(dialog, "cbxDegree1");
        for (int i = 0; i < degree->count(); ++i)
            degrees << degree->itemText(i);
        dateShown = Child<TqxDateTimePicker>(dialog, "dtpGraduateDate1")->Checked();
        statureShown = Child<QLineEdit>(dialog, "edtStature1")->text();
        if (chosenDate.isValid())
            ChooseDate(dialog, "dtpGraduateDate1", chosenDate);
        if (!typedStature.isNull())
            Child<QLineEdit>(dialog, "edtStature1")->setText(typedStature);
        ClickOk(dialog);
        return dialog.result();
    });
    // The real SaveOtherInfo is the save, so both the edited copy and the reloaded row are checked
    // below.
    QVERIFY(TEmpEditOtherFrm::EditOtherInfo(shown, TEmployeeSet::SaveOtherInfo));

    QVERIFY(degrees.contains(QStringLiteral("硕士")));
    QCOMPARE(dateShown, !graduateDate.isNull());
    QCOMPARE(statureShown, stature ? QString::number(stature) : QString());
    REmployee stored;
    QVERIFY(TEmployeeSet::LoadEmployee(e.Id, stored));
    for (const REmployee* record : {&shown, &stored}) {
        // DateOf maps null to an invalid QDate, so null-ness is compared on its own first.
        QCOMPARE(record->GraduateDate.isNull(), savedDate.isNull());
        QCOMPARE(DateOf(record->GraduateDate), DateOf(savedDate));
        QCOMPARE(record->Stature, savedStature);
        QCOMPARE(record->Religion, QStringLiteral("天主教 "));
        QCOMPARE(record->Milivice, e.Milivice);
        QCOMPARE(record->Degree, e.Degree);
        QCOMPARE(record->Specialty, e.Specialty);
        QCOMPARE(record->School, e.School);
        QCOMPARE(record->YiBaoId, e.YiBaoId);
        QCOMPARE(record->YangBaoId, e.YangBaoId);
        QCOMPARE(record->Bloodtype, e.Bloodtype);
        QCOMPARE(record->Biography, e.Biography);
        QCOMPARE(record->SocialRelation, e.SocialRelation);
        QCOMPARE(record->Rewards, e.Rewards);
        QCOMPARE(record->Techtitles, e.Techtitles);
        QCOMPARE(record->Training, e.Training);
    }
    // A successful save must raise no prompt.
    QVERIFY(FPrompter.Texts.isEmpty());
}

// Three custom numbers and three custom dates per row. The first keeps a stored 0.0, which must
// stay 0.0 rather than become null. The second clears F1 (2.5 becomes null), types 12.75 into F3
// (null becomes 12.75), types into S12 and picks 29 Feb 2024 for D2.
void TestEmpEditOtherFrm::customFieldsPage_data()
{
    QTest::addColumn<QVariantList>("numbers");
    QTest::addColumn<QVariantList>("dates");
    QTest::addColumn<QVariantMap>("typed");
    QTest::addColumn<QDate>("chosenD2");
    QTest::addColumn<QVariantList>("savedNumbers");
    QTest::addColumn<QVariantList>("savedDates");
    const QVariant none;
    const QVariant day(QDate(2020, 1, 2));
    QTest::newRow("stored values kept, zero too")
        << QVariantList{2.5, 0.0, none} << QVariantList{day, none, none} << QVariantMap() << QDate()
        << QVariantList{2.5, 0.0, none} << QVariantList{day, none, none};
    QTest::newRow("numbers typed and cleared, a date chosen")
        << QVariantList{2.5, 0.0, none} << QVariantList{day, none, none}
        << QVariantMap{{"edtF1", ""}, {"edtF3", "12.75"}, {"edtS12", "粤B12345"}} << QDate(2024, 2, 29)
        << QVariantList{none, 0.0, 12.75} << QVariantList{day, QDate(2024, 2, 29), none};
}

void TestEmpEditOtherFrm::customFieldsPage()
{
    QFETCH(QVariantList, numbers);
    QFETCH(QVariantList, dates);
    QFETCH(QVariantMap, typed);
    QFETCH(QDate, chosenD2);
    QFETCH(QVariantList, savedNumbers);
    QFETCH(QVariantList, savedDates);
    // The labels check below expects these two captions on S1 and D1, while S2 and F1, given none
    // here, keep the page's default captions.
    WorkingData().SetLabel(101, QStringLiteral("车牌号"));
    WorkingData().SetLabel(116, QStringLiteral("体检日期"));
    REmployee e = StoredEmployee();
    // CustomTexts, CustomNumbers and CustomDates return arrays of member pointers, so e.*ptr[i]
    // reaches the i-th field: 12 texts, 3 numbers and 3 dates.
    for (int i = 0; i < 12; ++i)
        e.*REmployee::CustomTexts()[i] = QStringLiteral("文字%1").arg(i + 1);
    for (int i = 0; i < 3; ++i) {
        e.*REmployee::CustomNumbers()[i] = numbers[i];
        e.*REmployee::CustomDates()[i] = dates[i];
    }
    e.OtherNote = QStringLiteral("备注");
    QVERIFY(TEmployeeSet::SaveCustomFields(e));
    REmployee shown;
    TEmployeeSet::LoadEmployee(e.Id, shown);

    QStringList labels;
    // Captions are read before typing. Each typed entry is keyed by object name, so every key must
    // name a QLineEdit child.
    SetModalHook([&](QDialog& dialog) {
        labels << LabelOf(dialog, "edtS1") << LabelOf(dialog, "edtS2") << LabelOf(dialog, "dtpD1")
               << LabelOf(dialog, "edtF1");
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            Child<QLineEdit>(dialog, qPrintable(it.key()))->setText(it.value().toString());
        if (chosenD2.isValid())
            ChooseDate(dialog, "dtpD2", chosenD2);
        ClickOk(dialog);
        return dialog.result();
    });
    QVERIFY(TEmpEditOtherFrm::EditCustomFields(shown, TEmployeeSet::SaveCustomFields));

    QCOMPARE(labels, (QStringList{"车牌号", "字符2", "体检日期", "数字1"}));
    REmployee stored;
    QVERIFY(TEmployeeSet::LoadEmployee(e.Id, stored));
    for (const REmployee* record : {&shown, &stored}) {
        QCOMPARE(record->S1, QStringLiteral("文字1"));
        // S12 keeps its stored text unless the row typed into edtS12.
        QCOMPARE(record->S12, typed.value("edtS12", QStringLiteral("文字12")).toString());
        QCOMPARE(record->OtherNote, QStringLiteral("备注"));
        for (int i = 0; i < 3; ++i) {
            const QVariant number = record->*REmployee::CustomNumbers()[i];
            QCOMPARE(number.isNull(), savedNumbers[i].isNull());
            QCOMPARE(number.toDouble(), savedNumbers[i].toDouble());
            const QVariant date = record->*REmployee::CustomDates()[i];
            QCOMPARE(date.isNull(), savedDates[i].isNull());
            QCOMPARE(DateOf(date), DateOf(savedDates[i]));
        }
    }
}

// Each row lists control and value pairs the page must show, the picker whose stored date is null
// and so must be unticked, and the picker holding the stored date. Family has no stored date, so
// filledDate is empty and that check is skipped.
void TestEmpEditOtherFrm::historyPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("shownTexts");
    QTest::addColumn<QString>("emptyDate");
    QTest::addColumn<QString>("filledDate");
    QTest::newRow("family") << int(TEmpEditOtherFrm::RelationshipPage)
                            << QStringList{"edtName1",        "李梅",         "edtRelation1", "母亲",
                                           "edtCompanyDuty1", "青禾中学 教师"}
                            << "dtpBirthday1"
                            << "";
    QTest::newRow("work") << int(TEmpEditOtherFrm::WorkstoryPage)
                          << QStringList{"edtCompany1", "青禾公司",     "edtDuty1",
                                         "会计",        "edtAttester1", "王五"}
                          << "dtpEndDate1"
                          << "dtpBeginDate1";
    QTest::newRow("education") << int(TEmpEditOtherFrm::EducationPage)
                               << QStringList{"edtSchool1", "青禾大学",     "edtMajor1",
                                              "本科",       "edtAttester1", "赵六"}
                               << "dtpBeginDate1"
                               << "dtpEndDate1";
}

void TestEmpEditOtherFrm::historyPages()
{
    QFETCH(int, page);
    QFETCH(QStringList, shownTexts);
    QFETCH(QString, emptyDate);
    QFETCH(QString, filledDate);
    const QDate stored(2001, 9, 1);
    // All three records use Id 3 and EmpId 7. One date is null and, for work and education, the
    // other is 1 Sep 2001, matching each row's emptyDate and filledDate.
    TRelationshipData family{3,
                             7,
                             QStringLiteral("李梅"),
                             QStringLiteral("母亲"),
                             QVariant(),
                             QStringLiteral("青禾中学 教师"),
                             QStringLiteral("旧备注")};
    TWorkstoryData work{3,
                        7,
                        QVariant(stored),
                        QVariant(),
                        QStringLiteral("青禾公司"),
                        QStringLiteral("会计"),
                        QStringLiteral("王五"),
                        QStringLiteral("旧备注")};
    TEducationData education{3,
                             7,
                             QVariant(),
                             QVariant(stored),
                             QStringLiteral("青禾大学"),
                             QStringLiteral("本科"),
                             QStringLiteral("赵六"),
                             QStringLiteral("旧备注")};

    QStringList shown;
    bool emptyShownEmpty = false;
    QDate filledShown;
    // Collects name and shown-text pairs so the result compares with shownTexts as a whole, then
    // overwrites the first text box and the note.
    SetModalHook([&](QDialog& dialog) {
        for (int i = 0; i < shownTexts.size(); i += 2)
            shown << shownTexts[i] << Child<QLineEdit>(dialog, qPrintable(shownTexts[i]))->text();
        emptyShownEmpty = !Child<TqxDateTimePicker>(dialog, qPrintable(emptyDate))->Checked();
        if (!filledDate.isEmpty())
            filledShown = Child<TqxDateTimePicker>(dialog, qPrintable(filledDate))->AsDate().toDate();
        Child<QLineEdit>(dialog, qPrintable(shownTexts[0]))->setText(QStringLiteral("新值"));
        Child<QPlainTextEdit>(dialog, "memNote1")->setPlainText(QStringLiteral("新备注"));
        ClickOk(dialog);
        return dialog.result();
    });
    // The save sees the page's values and hands back the row's key.
    int saves = 0;
    // Generic, so one lambda serves all three record types.
    const auto save = [&saves](auto& row) {
        ++saves;
        row.Id = 42;
        return true;
    };
    bool saved = false;
    QVariant emptyAfter;
    QString textAfter, noteAfter;
    switch (page) {
    case TEmpEditOtherFrm::RelationshipPage:
        saved = TEmpEditOtherFrm::EditRelationship(family, save);
        emptyAfter = family.Birthday;
        textAfter = family.Name;
        noteAfter = family.Note;
        // Fields not touched in the dialog must keep their values, and EmpId must survive the
        // edit.
        QCOMPARE(family.Relation, QStringLiteral("母亲"));
        QCOMPARE(family.EmpId, 7);
        QCOMPARE(family.Id, 42);
        break;
    case TEmpEditOtherFrm::WorkstoryPage:
        saved = TEmpEditOtherFrm::EditWorkstory(work, save);
        emptyAfter = work.EndDate;
        textAfter = work.Company;
        noteAfter = work.Note;
        // The stored date must come back unchanged.
        QCOMPARE(DateOf(work.BeginDate), stored);
        QCOMPARE(work.Id, 42);
        break;
    default:
        saved = TEmpEditOtherFrm::EditEducation(education, save);
        emptyAfter = education.BeginDate;
        textAfter = education.School;
        noteAfter = education.Note;
        QCOMPARE(DateOf(education.EndDate), stored);
        QCOMPARE(education.Major, QStringLiteral("本科"));
        QCOMPARE(education.Id, 42);
        break;
    }
    QVERIFY(saved);
    // One OK must call the save exactly once.
    QCOMPARE(saves, 1);
    QCOMPARE(shown, shownTexts);
    QVERIFY(emptyShownEmpty);
    if (!filledDate.isEmpty())
        QCOMPARE(filledShown, stored);
    // The date that was null must stay null after OK rather than gain a default value.
    QVERIFY(emptyAfter.isNull());
    QCOMPARE(textAfter, QStringLiteral("新值"));
    QCOMPARE(noteAfter, QStringLiteral("新备注"));
}

// Each row puts text that is not a number into a numeric box and gives the exact warning expected:
// the height box wants a whole number, the custom box any number.
void TestEmpEditOtherFrm::textThatIsNoNumberStops_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("height") << int(TEmpEditOtherFrm::OtherInfoPage) << "edtStature1"
                            << "一米八"
                            << "\r\n\"一米八\" 不是有效的整数.\t";
    QTest::newRow("custom number") << int(TEmpEditOtherFrm::CustomFieldsPage) << "edtF2"
                                   << "1.2.3"
                                   << "\r\n\"1.2.3\" 不是有效的数字.\t";
}

void TestEmpEditOtherFrm::textThatIsNoNumberStops()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, message);
    int saves = 0;
    bool stayed = false;
    QString focused;
    SetModalHook([&](QDialog& dialog) {
        // A dialog never shown reports isVisible false, so it is shown to make the stayed-open
        // check meaningful.
        dialog.show();
        // Pasted text gets past the key filter of a numbers-only box.
        Child<QLineEdit>(dialog, qPrintable(control))->setText(text);
        ClickOk(dialog);
        // After the failed check the dialog must still be open, with focus on the offending box.
        stayed = dialog.isVisible();
        focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
        // Cancel ends the run so RunPage returns false.
        Child<QPushButton>(dialog, "CancelBtn1")->click();
        return dialog.result();
    });
    // A save that ran would bump saves, so 0 proves the check stops before the save.
    QVERIFY(!RunPage(page, [&] { return ++saves > 0; }));
    QCOMPARE(saves, 0);
    QVERIFY(stayed);
    QCOMPARE(focused, control);
    QCOMPARE(FPrompter.Texts, QStringList{message});
}

void TestEmpEditOtherFrm::cancelCallsNothing_data()
{
    AddPageRows();
}

void TestEmpEditOtherFrm::cancelCallsNothing()
{
    QFETCH(int, page);
    int saves = 0;
    int shownPage = -1;
    SetModalHook([&](QDialog& dialog) {
        // Confirms that RunPage's entry point opened the page asked for.
        shownPage = static_cast<TEmpEditOtherFrm&>(dialog).Page();
        // Every TqxEdit gets text so Cancel is tried with changed values, which must still neither
        // reach the save nor raise a prompt.
        for (TqxEdit* edit : dialog.findChildren<TqxEdit*>())
            edit->setText(QStringLiteral("1"));
        Child<QPushButton>(dialog, "CancelBtn1")->click();
        return dialog.result();
    });
    QVERIFY(!RunPage(page, [&] { return ++saves > 0; }));
    QCOMPARE(shownPage, page);
    QCOMPARE(saves, 0);
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestEmpEditOtherFrm::failingSaveKeepsTheDialogOpen_data()
{
    AddPageRows();
}

void TestEmpEditOtherFrm::failingSaveKeepsTheDialogOpen()
{
    QFETCH(int, page);
    int saves = 0;
    bool openAfterFailure = false;
    SetModalHook([&](QDialog& dialog) {
        dialog.show();
        ClickOk(dialog);
        // The first save fails, so the dialog must still be visible and not accepted; the second
        // OK then succeeds and closes it.
        openAfterFailure = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        ClickOk(dialog);
        return dialog.result();
    });
    // The first save fails, the second succeeds.
    QVERIFY(RunPage(page, [&] { return ++saves > 1; }));
    QVERIFY(openAfterFailure);
    QCOMPARE(saves, 2);
    // Only the failed save prompts, exactly once.
    QCOMPARE(FPrompter.Texts, QStringList{"保存失败, 记录不存在或被删除"});
}

void TestEmpEditOtherFrm::historyFrameAddsEditsDeletes_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("family") << int(TEmpHistoryFra::Family);
    QTest::newRow("work") << int(TEmpHistoryFra::Work);
    QTest::newRow("education") << int(TEmpHistoryFra::Education);
}

void TestEmpEditOtherFrm::historyFrameAddsEditsDeletes()
{
    QFETCH(int, kind);
    const THistoryTable& table = HistoryTable(kind);
    // The three queries use the kind's table and columns and look only at employee 7.
    const QString rows = QStringLiteral("select count(*) from %1 where EmpId=7").arg(table.Table);
    const QString text = QStringLiteral("select %1 from %2 where EmpId=7").arg(table.TextColumn, table.Table);
    const QString date = QStringLiteral("select %1 from %2 where EmpId=7").arg(table.DateColumn, table.Table);
    TEmpHistoryFra frame(static_cast<TEmpHistoryFra::TKind>(kind));
    auto* grid = Child<TDBGrid>(frame, "DBGrid1");
    // The grid's layout id is 38 plus the kind's int value.
    QCOMPARE(grid->LayoutId(), 38 + kind);
    // Employee 7 has no rows in a fresh database, so the grid starts empty.
    frame.ShowEmployee(7);
    QCOMPARE(grid->RowCount(), 0);

    // Starts as '-' so an empty string afterwards proves the add dialog opened with an empty text
    // box.
    QString shownText = QStringLiteral("-");
    SetModalHook([&](QDialog& dialog) {
        shownText = Child<QLineEdit>(dialog, table.TextControl)->text();
        Child<QLineEdit>(dialog, table.TextControl)->setText(QStringLiteral("第一条"));
        ChooseDate(dialog, table.DateControl, QDate(1999, 12, 31));
        ClickOk(dialog);
        return dialog.result();
    });
    Child<QPushButton>(frame, "btnAdd1")->click();
    QCOMPARE(shownText, QString());
    QCOMPARE(Count(rows), 1);
    QCOMPARE(Db().ScalarValue(text).toString(), QStringLiteral("第一条"));
    // StoredDate copes with the date being a timestamp or text.
    QCOMPARE(StoredDate(date), QDate(1999, 12, 31));
    QCOMPARE(grid->RowCount(), 1);

    SetModalHook([&](QDialog& dialog) {
        shownText = Child<QLineEdit>(dialog, table.TextControl)->text();
        Child<QLineEdit>(dialog, table.TextControl)->setText(QStringLiteral("改过的"));
        // Unticking the date makes the edit store NULL in the date column.
        Child<TqxDateTimePicker>(dialog, table.DateControl)->SetChecked(false);
        ClickOk(dialog);
        return dialog.result();
    });
    Child<QPushButton>(frame, "btnEdit1")->click();
    QCOMPARE(shownText, QStringLiteral("第一条"));
    QCOMPARE(Count(rows), 1);
    QCOMPARE(Db().ScalarValue(text).toString(), QStringLiteral("改过的"));
    QVERIFY(Db().ScalarValue(date).isNull());
    QCOMPARE(grid->RowCount(), 1);
    // The grid's dataset shows the new text, so the grid was refreshed after the save.
    QCOMPARE(grid->DataSet()->FieldByName(QLatin1String(table.TextColumn)).AsString(),
             QStringLiteral("改过的"));

    // The first delete is refused by Cancel and keeps the row; the second is confirmed by Ok and
    // removes it. Both asks show the same message.
    FPrompter.Answers << TPrompter::Cancel << TPrompter::Ok;
    Child<QPushButton>(frame, "btnDelete1")->click();
    QCOMPARE(Count(rows), 1);
    Child<QPushButton>(frame, "btnDelete1")->click();
    QCOMPARE(Count(rows), 0);
    QCOMPARE(grid->RowCount(), 0);
    QCOMPARE(FPrompter.Texts, (QStringList{"\r\n确定要删除吗?\t", "\r\n确定要删除吗?\t"}));
}

void TestEmpEditOtherFrm::historyFrameLoadsOnlyAnotherEmployee()
{
    const auto addRow = [](int id, int empId) {
        Db().Execute(QStringLiteral("insert into relationship(Id, EmpId, Name) values (:Id, :EmpId, '某人')"),
                     {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("EmpId"), empId)});
    };
    addRow(1, 7);
    addRow(2, 8);
    TEmpHistoryFra frame(TEmpHistoryFra::Family);
    auto* grid = Child<TDBGrid>(frame, "DBGrid1");
    frame.ShowEmployee(7);
    QCOMPARE(grid->RowCount(), 1);
    // Row 3 is added behind the frame's back; showing the same employee again keeps the rows
    // already loaded, so the count stays 1.
    addRow(3, 7);
    frame.ShowEmployee(7);
    QCOMPARE(grid->RowCount(), 1);
    // Passing true reloads, which now finds both rows of employee 7.
    frame.ShowEmployee(7, true);
    QCOMPARE(grid->RowCount(), 2);
    // Switching to employee 8 loads its single row, and EmpId reports the new employee.
    frame.ShowEmployee(8);
    QCOMPARE(grid->RowCount(), 1);
    QCOMPARE(frame.EmpId(), 8);
}

void TestEmpEditOtherFrm::historyFrameEmptyGrid()
{
    TEmpHistoryFra frame(TEmpHistoryFra::Work);
    frame.ShowEmployee(7);
    bool opened = false;
    SetModalHook([&](QDialog& dialog) {
        opened = true;
        return dialog.result();
    });
    // With an empty grid, Edit and Delete must do nothing: no dialog and no confirmation prompt.
    Child<QPushButton>(frame, "btnEdit1")->click();
    Child<QPushButton>(frame, "btnDelete1")->click();
    QVERIFY(!opened);
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestEmpEditOtherFrm::historyFrameNeedsRightNine()
{
    Db().Execute(QStringLiteral("insert into education(Id, EmpId, School) values (1, 7, '青禾大学')"));
    // Operator wang is made current for this slot only; init loads sa again for the next one.
    TOperatorSet().AddOperator(QStringLiteral("wang"), {}, TOperator::RightText(10), {}, {}, {});
    CurrentOperator().LoadOperator(QStringLiteral("wang"));
    TEmpHistoryFra frame(TEmpHistoryFra::Education);
    frame.ShowEmployee(7);
    bool opened = false;
    SetModalHook([&](QDialog& dialog) {
        opened = true;
        return dialog.result();
    });
    // Each button must be refused before any dialog opens, with one refusal prompt per click.
    for (const char* button : {"btnAdd1", "btnEdit1", "btnDelete1"})
        Child<QPushButton>(frame, button)->click();
    QVERIFY(!opened);
    const QString refused = QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(9).\t");
    QCOMPARE(FPrompter.Texts, (QStringList{refused, refused, refused}));
    // The row is still there, so the refused delete changed nothing.
    QCOMPARE(Count(QStringLiteral("select count(*) from education")), 1);
}

// Creates the application and runs each private slot; the moc include supplies the Q_OBJECT code
// for a class defined in a .cpp file.
QTEST_MAIN(TestEmpEditOtherFrm)
#include "tst_EmpEditOtherFrm.moc"
