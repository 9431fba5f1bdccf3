/*
 * Qt Test suite that drives the contract windows against a fresh schema database for each test:
 * the contract editor, the contract list, the reminder window and the contract section of an
 * employee profile. init builds the database, resets key values, working data, the logged-in
 * operator, rights and pick lists, then adds departments and two employees whose ids go into
 * FZhang and FLi. Each test works through child widgets found by object name, clicks and triggered
 * actions. It then checks the messages recorded in FPrompter.Texts, table row counts and the names
 * or keys listed. Replies to confirmations are queued in FPrompter.Answers before the action that
 * asks.
 */
#include "ContractEditFrm.h"
#include "ContractFixture.h"
#include "ContractListFrm.h"
#include "DBGrid.h"
#include "EmpContractFra.h"
#include "EmponEditFrm.h"
#include "EventEditorPages.h"
#include "EventWindows.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "OptionEditorFrm.h"
#include "PickListSet.h"
#include "ReportCapture.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"
#include "qxDateTimePicker.h"
#include "qxLabel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace EventFixture;
using namespace ContractFixture;
using TestWidgets::Click;
using TestWidgets::Shown;
using TestWidgets::Trigger;

namespace {

// Joins the captions of the five state links in a fixed order, one space apart: this week, next
// week, expired, valid, open-ended. One string then holds every count, and tests check a part of
// it with startsWith or endsWith.
QString LinkTexts(QWidget& window)
{
    QStringList texts;
    for (const char* name : {"lblThisWeek1", "lblNextWeek1", "lblExpired1", "lblValid1", "lblOpenEnded1"})
        texts << Child<TqxLabel>(window, name)->text();
    return texts.join(u' ');
}

// Returns the first visible top-level widget of type T, or nullptr. This finds a window that an
// action opened without a pointer to it; hidden instances of T are passed over.
template <class T> T* OpenWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

} // namespace

class TestContractWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test function and its data rows.
    void initTestCase()
    {
        QH_REQUIRE_ENGINE();
        RegisterEventWindows();
    }
    void init();
    // Runs after every test function and data row. The modal hook is cleared because hooks capture
    // locals of the finished test by reference, and the prompter is reset so recorded texts and
    // unused answers do not carry over.
    void cleanup()
    {
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void newContractOnTheEditPage();
    void savedContractShowsOnBothPages();
    void typeIsRequired_data();
    void typeIsRequired();
    void deleteAsksAndCloses_data();
    void deleteAsksAndCloses();
    void rightsGuardSaveDeleteAndImport_data();
    void rightsGuardSaveDeleteAndImport();
    void toolbarFoldsDeleteUnderNew();
    void linksCountTheStates();
    void weekLinks();
    void searchPanelQueries();
    void hintWindowUsesTheReminderDays_data();
    void hintWindowUsesTheReminderDays();
    void printing_data();
    void printing();
    void profileShowsTheContractSection();

private:
    // Owns the per-test database; init creates it and cleanup destroys it.
    std::unique_ptr<TTestDatabase> FDb;
    // Records each message shown in Texts and answers confirmations from the Answers queue.
    TScriptedPrompter FPrompter;
    // Employee ids returned by AddEmployee in init; they are 0 until init runs.
    int FZhang = 0;
    int FLi = 0;
};

void TestContractWindows::init()
{
    // The database comes first, since every later step in init reads or writes it.
    FDb = std::make_unique<TSchemaTestDatabase>();
    KeyValues().DataSet().Close();
    WorkingData().Load();
    // Default reminder window of 30 days; hintWindowUsesTheReminderDays overrides it through the
    // options dialog.
    KeyValues().SetInt(TContractKind::ReminderDaysSetting, 30);
    // Tests start as "sa"; rightsGuardSaveDeleteAndImport later switches to "clerk" with no rights
    // to provoke refusals.
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    CurrentOperatorRight() = ROperatorRight();
    PickLists().Reload(true);
    AddDepartments();
    FZhang = AddEmployee(QStringLiteral("张三"), QStringLiteral("QH1"));
    FLi = AddEmployee(QStringLiteral("李四"), QStringLiteral("QH2"));
}

void TestContractWindows::newContractOnTheEditPage()
{
    // A stored contract for 李四 gives the name and type combos values to offer, which the last two
    // checks look for when a new contract is made for 张三.
    InsertContract(1, FLi, QStringLiteral("劳务合同"), QVariant(), QStringLiteral("无固定期限"));
    TContractEditFrm editor;
    editor.NewRecord(EmployeeOf(FZhang));
    QCOMPARE(editor.windowTitle(), QStringLiteral("合同"));
    QVERIFY(!OnViewPage(editor));
    // A new record has Id 0 until it is saved; on the edit page its start and sign dates default
    // to today and the end date stays empty.
    QCOMPARE(editor.Current().Id, 0);
    QCOMPARE(Shown(editor, "edtEmpCode1"), QStringLiteral("QH1"));
    QCOMPARE(Shown(editor, "edtEmpName1"), QStringLiteral("张三"));
    QVERIFY(Child<QLineEdit>(editor, "edtEmpName1")->isReadOnly());
    QCOMPARE(Child<TqxDateTimePicker>(editor, "dtpSigndate1")->AsDate().toDate(), QDate::currentDate());
    QCOMPARE(Child<TqxDateTimePicker>(editor, "dtpValidate1")->AsDate().toDate(), QDate::currentDate());
    QVERIFY(Child<TqxDateTimePicker>(editor, "dtpInvalidate1")->AsDate().isNull());
    auto* types = Child<QComboBox>(editor, "cbxContractType1");
    QVERIFY(types->isEditable());
    QCOMPARE(types->findText(QStringLiteral("无固定期限")) >= 0, true);
    QCOMPARE(Child<QComboBox>(editor, "cbxContractName1")->findText(QStringLiteral("劳务合同")) >= 0, true);
}

void TestContractWindows::savedContractShowsOnBothPages()
{
    TContractListFrm window;
    window.StartUp();
    TEventEditFrm* editor = window.List().AddFor(EmployeeOf(FZhang));
    Child<QLineEdit>(*editor, "edtContractNo1")->setText(QStringLiteral("HT-001"));
    Child<QComboBox>(*editor, "cbxContractType1")->setCurrentText(QStringLiteral("固定期限"));
    auto* from = Child<TqxDateTimePicker>(*editor, "dtpValidate1");
    from->SetAsDate(QDate(2025, 1, 1));
    auto* to = Child<TqxDateTimePicker>(*editor, "dtpInvalidate1");
    to->SetAsDate(QDate(2025, 12, 31));
    to->SetChecked(true);
    Child<QPlainTextEdit>(*editor, "memContractmarks1")->setPlainText(QStringLiteral("首次签订"));
    // Saving with no message switches to the view page; the table was empty, so the contract gets
    // Id 1.
    Click(*editor, "OkBtn1");
    QVERIFY(FPrompter.Texts.isEmpty());
    QVERIFY(OnViewPage(*editor));
    QCOMPARE(editor->Current().Id, 1);
    QCOMPARE(Shown(*editor, "txtContractNo1"), QStringLiteral("HT-001"));
    QCOMPARE(Shown(*editor, "txtInvalidate1"), QStringLiteral("2025-12-31"));
    QCOMPARE(Child<QPlainTextEdit>(*editor, "txtContractmarks1")->toPlainText(), QStringLiteral("首次签订"));

    TContractList& list = window.List();
    QVERIFY(list.LocateKey(1));
    QCOMPARE(list.DataSet().FieldByName(QStringLiteral("ContractType")).AsString(),
             QStringLiteral("固定期限"));
    // Validays counts both ends: 2025-01-01 through 2025-12-31 is 364 days apart, so 365.
    QCOMPARE(list.DataSet().FieldByName(QStringLiteral("Validays")).AsInteger(), 365);

    // Unticking the end date makes the contract open-ended.
    Trigger(*editor, "EditAction1");
    Child<TqxDateTimePicker>(*editor, "dtpInvalidate1")->SetChecked(false);
    Click(*editor, "OkBtn1");
    QVERIFY(Shown(*editor, "txtInvalidate1").isEmpty());
    // Editing and saving again updates the same row instead of adding one.
    QCOMPARE(list.DataSet().RecordCount(), 1);
    QVERIFY(list.DataSet().FieldByName(QStringLiteral("Validays")).IsNull());
    RContract stored;
    // Reads the row back from the table, so the check covers the stored end date and not only the
    // empty caption.
    QVERIFY(TContractSet::LoadNeighbour(1, 0, stored));
    QVERIFY(stored.Invalidate.isNull());
}

void TestContractWindows::typeIsRequired_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("stored");
    QTest::newRow("empty") << "" << 0;
    // Whitespace alone counts as a missing type, like an empty string; stored is the expected row
    // count of the contracts table.
    QTest::newRow("blank") << "  " << 0;
    QTest::newRow("given") << "固定期限" << 1;
}

void TestContractWindows::typeIsRequired()
{
    QFETCH(QString, type);
    QFETCH(int, stored);
    TContractEditFrm editor;
    // The editor is shown so focus changes take effect and focusWidget reports them.
    editor.show();
    editor.NewRecord(EmployeeOf(FZhang));
    Child<QLineEdit>(editor, "edtContractNo1")->setText(QStringLiteral("HT-9"));
    Child<QComboBox>(editor, "cbxContractType1")->setCurrentText(type);
    // Focus starts on the contract number, so finding it on the type combo afterwards proves the
    // failed save moved it there.
    Child<QLineEdit>(editor, "edtContractNo1")->setFocus();
    Click(editor, "OkBtn1");
    QCOMPARE(Rows(QStringLiteral("contracts")), stored);
    if (stored == 0) {
        // The prompter records the exact text, including the leading "\r\n" and trailing tab.
        QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n类别必须填写\t")});
        QCOMPARE(editor.focusWidget() ? editor.focusWidget()->objectName() : QString(),
                 QStringLiteral("cbxContractType1"));
        QVERIFY(!OnViewPage(editor));
        // A refused save stays on the edit page and keeps what was typed.
        QCOMPARE(Shown(editor, "edtContractNo1"), QStringLiteral("HT-9"));
    } else {
        QVERIFY(FPrompter.Texts.isEmpty());
    }
}

void TestContractWindows::deleteAsksAndCloses_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("cancel keeps it") << int(TPrompter::Cancel) << 2;
    // Two contracts exist, so a delete leaves 1 and a cancel leaves 2, both in the table and in
    // the list.
    QTest::newRow("ok deletes it and closes") << int(TPrompter::Ok) << 1;
}

void TestContractWindows::deleteAsksAndCloses()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    InsertContract(1, FZhang, QStringLiteral("甲"), QVariant());
    InsertContract(2, FZhang, QStringLiteral("乙"), QVariant());
    TContractListFrm window;
    window.StartUp();
    // Locating contract 1 first makes EditCurrent open the editor on it, on the view page.
    window.List().LocateKey(1);
    TEventEditFrm* editor = window.List().EditCurrent();
    QVERIFY(OnViewPage(*editor));
    // The answer is queued before the trigger because the confirmation is asked during it.
    FPrompter.Answers << TPrompter::Button(answer);
    Trigger(*editor, "DeleteAction1");
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n确定要撤消该记录吗?\t")});
    QCOMPARE(Rows(QStringLiteral("contracts")), left);
    QCOMPARE(window.List().DataSet().RecordCount(), left);
    // Only an Ok closes the editor; after Cancel it stays visible.
    QCOMPARE(editor->isVisible(), answer != TPrompter::Ok);
}

void TestContractWindows::rightsGuardSaveDeleteAndImport_data()
{
    QTest::addColumn<QString>("command");
    // right is the number the refusal message must quote for that command.
    QTest::addColumn<int>("right");
    QTest::newRow("确定 needs 27") << "OkBtn1" << 27;
    QTest::newRow("the editor's 删除 needs 28") << "DeleteAction1" << 28;
    // This command string starts with "DeleteAction1" but is not equal to it, so the branch order
    // in the test sends it to the list window.
    QTest::newRow("the list's 删除 needs 28") << "DeleteAction1 of the list" << 28;
    QTest::newRow("从Excel导入... needs 27") << "ImportAction1" << 27;
}

void TestContractWindows::rightsGuardSaveDeleteAndImport()
{
    QFETCH(QString, command);
    QFETCH(int, right);
    InsertContract(1, FZhang, QStringLiteral("甲"), QVariant());
    TContractList_Frm window;
    window.StartUp();
    TEventEditFrm* editor = window.List().EditCurrent();
    // The editor is put in edit mode while "sa" still holds every right; only then are rights
    // removed, so just the command under test meets the check.
    Trigger(*editor, "EditAction1");
    CurrentOperator().LoginId = QStringLiteral("clerk");
    CurrentOperator().Rights.clear();
    // The exact match for the editor's delete is tested before startsWith, which would also match
    // it.
    if (command == u"OkBtn1")
        Click(*editor, "OkBtn1");
    else if (command == u"DeleteAction1")
        Trigger(*editor, "DeleteAction1");
    else if (command.startsWith(u"DeleteAction1"))
        Trigger(window, "DeleteAction1");
    else
        Trigger(window, "ImportAction1");
    QCOMPARE(
        FPrompter.Texts,
        QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(%1).\t").arg(right)});
    // A refusal leaves the one contract in the table and in the list.
    QCOMPARE(Rows(QStringLiteral("contracts")), 1);
    QCOMPARE(window.List().DataSet().RecordCount(), 1);
}

void TestContractWindows::toolbarFoldsDeleteUnderNew()
{
    TContractList_Frm window;
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("合同查询"));
    auto* bar = Child<QToolBar>(window, "ToolBar1");
    // Delete is kept off the toolbar itself and placed at the end of the new button's menu, after
    // a separator.
    QVERIFY(!bar->actions().contains(Child<QAction>(window, "DeleteAction1")));
    QStringList items;
    for (QAction* action : Child<QToolButton>(window, "btnNew1")->menu()->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(items, (QStringList{"新建", "从Excel导入...", "-", "删除"}));
    QStringList setup;
    for (QAction* action : Child<QToolButton>(window, "btnSetup1")->menu()->actions())
        setup << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Only the last two entries of the setup menu are fixed: a separator, then 选项.
    QCOMPARE(setup.mid(setup.size() - 2), (QStringList{"-", "选项"}));

    QString wizard;
    // The hook receives the import dialog instead of letting it run, records its title and rejects
    // it, so the test continues without input and without any message.
    SetModalHook([&wizard](QDialog& dialog) {
        wizard = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    Trigger(window, "ImportAction1");
    QCOMPARE(wizard, QStringLiteral("导入"));
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestContractWindows::linksCountTheStates()
{
    // Inserts six contracts for 张三: yesterday, today, tomorrow, 30 days, 31 days and open-ended.
    // That gives 失效(1) for yesterday, 有效(5) for the other five, and 无固定期限(1).
    InsertAroundToday(FZhang);
    TContractListFrm window;
    window.StartUp();
    QCOMPARE(window.windowTitle(), QStringLiteral("合同库"));
    QCOMPARE(window.List().DataSet().RecordCount(), 6);
    const QString counted = LinkTexts(window);
    QVERIFY2(counted.endsWith(QStringLiteral("失效(1) 有效(5) 无固定期限(1)")), qPrintable(counted));

    // The counts ignore the search panel; a link lists its state and leaves the panel alone.
    Child<QLineEdit>(window, "edtEmpName1")->setText(QStringLiteral("李四"));
    Click(window, "btnQuery1");
    // Every contract belongs to 张三, so the query for 李四 lists none while the link counts stay as
    // before.
    QCOMPARE(window.List().DataSet().RecordCount(), 0);
    QCOMPARE(LinkTexts(window), counted);
    emit Child<TqxLabel>(window, "lblValid1")->Clicked();
    // A state link replaces the list with that state's contracts but leaves 李四 in the name box.
    QCOMPARE(Names(window.List()), QStringLiteral("今天,明天,30天,31天,无期"));
    QCOMPARE(Shown(window, "edtEmpName1"), QStringLiteral("李四"));
    emit Child<TqxLabel>(window, "lblExpired1")->Clicked();
    QCOMPARE(Names(window.List()), QStringLiteral("昨天"));
}

void TestContractWindows::weekLinks()
{
    // Contracts end on week-start day +0, +6, +7, +13, +14 and -1. The this-week link counts days
    // 0 to 6 (2) and next week days 7 to 13 (2), so +14 and -1 fall outside both.
    const QDate sunday = WeekStart();
    InsertContract(1, FZhang, QStringLiteral("本周日"), sunday);
    InsertContract(2, FZhang, QStringLiteral("本周六"), sunday.addDays(6));
    InsertContract(3, FZhang, QStringLiteral("下周日"), sunday.addDays(7));
    InsertContract(4, FZhang, QStringLiteral("下周六"), sunday.addDays(13));
    InsertContract(5, FZhang, QStringLiteral("下下周"), sunday.addDays(14));
    InsertContract(6, FZhang, QStringLiteral("上周六"), sunday.addDays(-1));
    TContractListFrm window;
    window.StartUp();
    QVERIFY(LinkTexts(window).startsWith(QStringLiteral("本周到期(2) 下周到期(2) ")));
    emit Child<TqxLabel>(window, "lblNextWeek1")->Clicked();
    QCOMPARE(Names(window.List()), QStringLiteral("下周日,下周六"));
}

void TestContractWindows::searchPanelQueries()
{
    InsertAroundToday(FZhang);
    InsertContract(7, FLi, QStringLiteral("李四续签"), QVariant(), QStringLiteral("无固定期限"));
    TContractListFrm window;
    window.StartUp();
    // Only the short panel is visible at start: the state combo and keyword box, without pnlMore1.
    QVERIFY(!Child<QWidget>(window, "pnlMore1")->isVisible());
    QVERIFY(Child<QWidget>(window, "cbxInvalidHint1")->isVisible());
    QVERIFY(Child<QWidget>(window, "edtKeyword1")->isVisible());
    auto* state = Child<QComboBox>(window, "cbxInvalidHint1");
    QCOMPARE(state->count(), 5);
    // Five states are offered and none is selected, so the first query is not filtered by state.
    QCOMPARE(state->currentIndex(), -1);
    state->setCurrentText(QStringLiteral("无固定期限"));
    Click(window, "btnQuery1");
    // Open-ended lists 无期 from InsertAroundToday and 李四's contract.
    QCOMPARE(Names(window.List()), QStringLiteral("无期,李四续签"));
    // QH2 is 李四's employee code, so the keyword narrows the list to his contract.
    Child<QLineEdit>(window, "edtKeyword1")->setText(QStringLiteral("QH2"));
    Click(window, "btnQuery1");
    QCOMPARE(Names(window.List()), QStringLiteral("李四续签"));
    Click(window, "btnReset1");
    QCOMPARE(state->currentIndex(), -1);
    QVERIFY(Shown(window, "edtKeyword1").isEmpty());
    auto* to = Child<TqxDateTimePicker>(window, "dtpInvalidate2");
    // An upper bound of today on the end date includes today itself: 昨天 and 今天 are listed, while
    // open-ended contracts are left out.
    to->SetAsDate(QDate::currentDate());
    to->SetChecked(true);
    Click(window, "btnQuery1");
    QCOMPARE(Names(window.List()), QStringLiteral("昨天,今天"));
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestContractWindows::hintWindowUsesTheReminderDays_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("names");
    // The reminder list runs from today through today plus the days, both ends included: 0 gives
    // today only, and 31 adds the 31-day contract. Yesterday's expired contract and the open-ended
    // one never show.
    QTest::newRow("0 days: today only") << 0 << "今天";
    QTest::newRow("30 days") << 30 << "今天,明天,30天";
    QTest::newRow("31 days") << 31 << "今天,明天,30天,31天";
}

void TestContractWindows::hintWindowUsesTheReminderDays()
{
    QFETCH(int, days);
    QFETCH(QString, names);
    InsertAroundToday(FZhang);
    // The days are set on the options' contract page, opened from the list window.
    TContractList_Frm list;
    list.show();
    QStringList pages;
    // The hook runs the options dialog in place: it records the tab captions, sets the days and
    // clicks OK, then returns the dialog's result. The cast to a reference throws if the dialog is
    // another type.
    SetModalHook([&](QDialog& dialog) {
        QTabWidget* tabs = dynamic_cast<TOptionEditorFrm&>(dialog).PageControl1();
        for (int i = 0; i < tabs->count(); ++i)
            pages << tabs->tabText(i);
        Child<QSpinBox>(dialog, "edtContractDays1")->setValue(days);
        Child<QPushButton>(dialog, "OkBtn1")->click();
        return dialog.result();
    });
    Trigger(list, "OptionAction1");
    // Opened from the contract list, the options dialog offers only the contract page.
    QCOMPARE(pages, QStringList{QStringLiteral("合同选项")});

    TContractHintFrm window;
    window.StartUp();
    QCOMPARE(window.windowTitle(), QStringLiteral("合同提醒"));
    QCOMPARE(Names(window.List()), names);
    // "查询" replaces the preset with the empty panel.
    Click(window, "btnQuery1");
    // All six contracts, expired and open-ended included.
    QCOMPARE(window.List().DataSet().RecordCount(), 6);
}

void TestContractWindows::printing_data()
{
    QTest::addColumn<bool>("oneRecord");
    // group is the value the report capture must record for each way of printing.
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("printed");
    // The whole list prints all three contracts in list order; one record prints only 乙.
    QTest::newRow("the list") << false << 20 << "甲|乙|丙|";
    QTest::newRow("the editor's record") << true << 21 << "乙|";
}

void TestContractWindows::printing()
{
    QFETCH(bool, oneRecord);
    QFETCH(int, group);
    QFETCH(QString, printed);
    InsertContract(1, FZhang, QStringLiteral("甲"), QVariant());
    InsertContract(2, FLi, QStringLiteral("乙"), QVariant());
    InsertContract(3, FZhang, QStringLiteral("丙"), QVariant());
    TContractListFrm window;
    window.StartUp();
    // With 2 the print shows only 乙, the contract inserted with id 2; with 0 it prints the list.
    const TPrintedReport report = PrintFromList(window, oneRecord ? 2 : 0);
    QCOMPARE(report.Group, group);
    QCOMPARE(report.Among({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}), printed);
}

void TestContractWindows::profileShowsTheContractSection()
{
    InsertContract(1, FZhang, QStringLiteral("甲"), QVariant());
    InsertContract(2, FLi, QStringLiteral("乙"), QVariant());
    // Contracts 2 and 3 belong to 李四 and 1 to 张三; the profile is 李四's, so its section lists only
    // his two.
    InsertContract(3, FLi, QStringLiteral("丙"), QDate(2030, 1, 1));
    TEmponEditFrm profile;
    REmployees employees;
    QVERIFY(TEmployeeSet::LoadNeighbour(FLi, 0, employees));
    profile.ShowEmployee(employees);
    profile.SelectSection(QStringLiteral("合同管理"));
    auto* frame = profile.findChild<TEmpContractFra*>();
    QVERIFY(frame);
    QCOMPARE(Names(frame->List()), QStringLiteral("乙,丙"));

    // Its editors move through this employee's contracts only.
    frame->List().DataSet().First();
    frame->EditRecord();
    TEventEditFrm* editor = frame->List().Editors().value(0);
    QVERIFY(editor);
    // Next goes from 2 to 3, skipping 张三's contract. At 3, the last of this employee, it stays
    // put.
    Trigger(*editor, "NextAction1");
    QCOMPARE(editor->Current().Id, 3);
    Trigger(*editor, "NextAction1");
    QCOMPARE(editor->Current().Id, 3);

    // A second editor opens for a new contract, already filled in with the profile's employee.
    frame->AddRecord();
    TEventEditFrm* added = frame->List().Editors().value(1);
    QVERIFY(added);
    QCOMPARE(Shown(*added, "edtEmpName1"), QStringLiteral("李四"));

    // The section's query button opens the full contract library as a top-level window, listing
    // every employee's contracts.
    Click(*frame, "btnQuery1");
    auto* library = OpenWindow<TContractListFrm>();
    QVERIFY(library);
    QCOMPARE(Names(library->List()), QStringLiteral("甲,乙,丙"));
    // Deleted so the library window does not stay open into the next test.
    delete library;
}

QTEST_MAIN(TestContractWindows)
#include "tst_ContractWindows.moc"
