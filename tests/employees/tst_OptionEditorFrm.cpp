/*
 * Drives TOptionEditorFrm through EditOptions, which opens it modally. Each test installs a modal
 * hook that receives the dialog, works its named child widgets and returns the result left by a
 * button click. Afterwards the tests read back the keyvalue and options tables, the caches behind
 * KeyValues, WorkingData and PickLists, and the notices caught by a TListener window. init builds
 * a fresh schema database and reloads those caches from it for every test, and cleanup clears the
 * hook and drops the database.
 */
#include "DBGrid.h"
#include "DataSetModel.h"
#include "DepartmentSet.h"
#include "EmpOptionLabelFra.h"
#include "EmponListFrm.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "OptionEditorFrm.h"
#include "PickListSet.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"
#include "WindowMessages.h"
#include "WorkingData.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// A window that counts the notices it receives.
class TListener : public QWidget
{
public:
    // Holds the event types of the label and pick-list notices, in the order they arrive.
    QList<QEvent::Type> Notices;

protected:
    bool event(QEvent* event) override
    {
        // Only these two notice types are recorded, and returning true consumes them; every other
        // event goes to the normal QWidget handling.
        if (event->type() == LabelsChangedMessage || event->type() == PickListsChangedMessage) {
            Notices.append(event->type());
            return true;
        }
        return QWidget::event(event);
    }
};

QString StoredSetting(int keyId)
{
    // Reads the text value of one keyvalue row. A missing row gives a null QVariant and so an
    // empty string, which the cancel test relies on.
    return Db().ScalarValue(QStringLiteral("select Vstr from keyvalue where KeyId=%1").arg(keyId)).toString();
}

int StoredDays(int keyId)
{
    // Integer counterpart of StoredSetting; a missing row reads as 0.
    return Db().ScalarValue(QStringLiteral("select Vint from keyvalue where KeyId=%1").arg(keyId)).toInt();
}

QString StoredListByLabel(const QString& label)
{
    return Db()
        .ScalarValue(QStringLiteral("select List from options where [Label]=:Label"),
                     {DBParam(QStringLiteral("Label"), label)})
        .toString();
}

// The stored list at a position: the row of that number in key order.
QString StoredList(int position)
{
    // Rows are ordered by Key and counted from zero, so position 1 is the second list. With fewer
    // rows the function returns an empty string.
    QSqlQuery query = Db().Query(QStringLiteral("select List from options order by [Key]"));
    for (int row = 0; query.next(); ++row) {
        if (row == position)
            return query.value(0).toString();
    }
    return {};
}

void SelectPickList(QDialog& dialog, const QString& caption)
{
    auto* tree = Child<QTreeWidget>(dialog, "tvPickItems1");
    // Matches the caption exactly; if no item carries it, the check records a failure for the
    // running test.
    const QList<QTreeWidgetItem*> found = tree->findItems(caption, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    tree->setCurrentItem(found.first());
}

void SelectTestList(QDialog& dialog, const QString& name)
{
    auto* list = Child<QListWidget>(dialog, "lstTestItems1");
    // Selecting a list makes the dialog show it in memTestList1; the name must be present in the
    // list.
    list->setCurrentItem(list->findItems(name, Qt::MatchExactly).first());
}

// Edits every page of the dialog the same way.
void EditEveryPage(QDialog& dialog)
{
    // Touches every page (a pick list, a label, both reminder day counts and an assessment list),
    // so a cancel has pending changes everywhere.
    SelectPickList(dialog, QStringLiteral("学历"));
    Child<QPlainTextEdit>(dialog, "memPickList1")->setPlainText(QStringLiteral("博士\n\n硕士"));
    Child<QLineEdit>(dialog, "edtCodeLabel1")->setText(QStringLiteral("工号"));
    Child<QSpinBox>(dialog, "edtContractDays1")->setValue(45);
    Child<QSpinBox>(dialog, "edtCertificateDays1")->setValue(60);
    SelectTestList(dialog, QStringLiteral("考核等级"));
    Child<QPlainTextEdit>(dialog, "memTestList1")->setPlainText(QStringLiteral("甲\n乙"));
}

int Click(QDialog& dialog, const char* button)
{
    Child<QPushButton>(dialog, button)->click();
    // Each hook returns this value, so the result left by the button is what EditOptions receives.
    return dialog.result();
}

} // namespace

class TestOptionEditorFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    void cleanup();

    void pagesFollowTheFlags_data();
    void pagesFollowTheFlags();
    void optionsNeedRightSix();
    void renamedLabelReachesAnOpenList_data();
    void renamedLabelReachesAnOpenList();
    void pickListEditSaved();
    void assessmentListSavedByName();
    void reminderDaysStored_data();
    void reminderDaysStored();
    void cancelStoresNothing();

private:
    // Held through a pointer so that init and cleanup can create and drop one database per test.
    std::unique_ptr<TSchemaTestDatabase> FDb;
    // Records the text of the last message shown; it is reset after every test.
    TScriptedPrompter FPrompter;
};

void TestOptionEditorFrm::init()
{
    // Order matters: the database comes first, and the caches are then closed or reloaded so they
    // read this database instead of the previous test's.
    FDb = std::make_unique<TSchemaTestDatabase>();
    KeyValues().DataSet().Close();
    WorkingData().Load();
    PickLists().Reload(true);
    // Logs in as sa with default rights; every test except optionsNeedRightSix relies on this to
    // open the dialog.
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    CurrentOperatorRight() = ROperatorRight();
}

void TestOptionEditorFrm::cleanup()
{
    // The hook captures a test's locals by reference, so it is cleared before another test could
    // run it.
    SetModalHook(nullptr);
    // The key-value dataset is closed before the database is dropped.
    KeyValues().DataSet().Close();
    FDb.reset();
    FPrompter.Reset();
}

void TestOptionEditorFrm::pagesFollowTheFlags_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("tabs");
    // The tab order is fixed; the flags only choose which pages exist, and ProfilePages is the
    // pick-list and label pair.
    QTest::newRow("main window") << int(TOptionEditorFrm::AllPages)
                                 << QStringList{QStringLiteral("下拉选项"), QStringLiteral("标签定义"),
                                                QStringLiteral("合同选项"), QStringLiteral("证照选项"),
                                                QStringLiteral("提醒选项"), QStringLiteral("考核选项")};
    QTest::newRow("profile") << int(TOptionEditorFrm::ProfilePages)
                             << QStringList{QStringLiteral("下拉选项"), QStringLiteral("标签定义")};
    QTest::newRow("contracts") << int(TOptionEditorFrm::ContractPage)
                               << QStringList{QStringLiteral("合同选项")};
    QTest::newRow("assessments") << int(TOptionEditorFrm::TestPage)
                                 << QStringList{QStringLiteral("考核选项")};
}

void TestOptionEditorFrm::pagesFollowTheFlags()
{
    QFETCH(int, pages);
    QFETCH(QStringList, tabs);
    TOptionEditorFrm dialog(pages);
    QStringList shown;
    for (int i = 0; i < dialog.PageControl1()->count(); ++i)
        shown << dialog.PageControl1()->tabText(i);
    QCOMPARE(shown, tabs);
    // The title is the same whatever pages are shown.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("选项"));
}

void TestOptionEditorFrm::optionsNeedRightSix()
{
    // A login with no rights at all: EditOptions must refuse before building the dialog, so the
    // hook never runs.
    CurrentOperator().LoginId = QStringLiteral("clerk");
    CurrentOperator().Rights.clear();
    bool opened = false;
    SetModalHook([&](QDialog& dialog) {
        opened = true;
        return Click(dialog, "CancelBtn1");
    });
    QVERIFY(!EditOptions(TOptionEditorFrm::AllPages));
    QVERIFY(!opened);
    // The refusal names the required right as 6 and is read from the prompter, since no dialog is
    // shown.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(6).\t"));
}

void TestOptionEditorFrm::renamedLabelReachesAnOpenList_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("keyId");
    QTest::addColumn<QString>("builtIn");
    QTest::addColumn<QString>("renamed");
    // Each field is paired with the keyvalue row that holds its label. The custom field S1 has no
    // built-in label, so its edit starts empty.
    QTest::newRow("code") << "Code" << 125 << "档案号"
                          << "工号";
    QTest::newRow("post") << "DutyName" << 126 << "岗位"
                          << "职务";
    QTest::newRow("custom text") << "S1" << 101 << ""
                                 << "血型";
}

void TestOptionEditorFrm::renamedLabelReachesAnOpenList()
{
    QFETCH(QString, field);
    QFETCH(int, keyId);
    QFETCH(QString, builtIn);
    QFETCH(QString, renamed);
    TEmponListFrm list(nullptr);
    // The list lives on the stack, so delete-on-close is switched off to stop a close from
    // deleting it.
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.StartUp();
    TListener listener;

    QString shown;
    SetModalHook([&](QDialog& dialog) {
        // The label edit's object name is derived from the field by TEmpOptionLabelFra::EditName.
        auto* edit = Child<QLineEdit>(dialog, TEmpOptionLabelFra::EditName(field).toLatin1().constData());
        shown = edit->text();
        edit->setText(renamed);
        return Click(dialog, "OkBtn1");
    });
    QVERIFY(EditOptions(TOptionEditorFrm::ProfilePages));

    QCOMPARE(shown, builtIn);
    // The new label must reach the stored row, the WorkingData cache, the open list's field and,
    // when the column is shown, its grid header.
    QCOMPARE(StoredSetting(keyId), renamed);
    QCOMPARE(WorkingData().Label(keyId), renamed);
    QCOMPARE(list.List().DataSet().FieldByName(field).DisplayLabel(), renamed);
    const int column = list.Grid()->FieldColumn(field);
    // FieldColumn is negative when the field has no visible column; then only the data set label
    // is checked.
    if (column >= 0)
        QCOMPARE(list.Grid()->Model()->headerData(column, Qt::Horizontal).toString(), renamed);
    QVERIFY(listener.Notices.contains(LabelsChangedMessage));
}

void TestOptionEditorFrm::pickListEditSaved()
{
    TListener listener;
    QString shownTitle;
    SetModalHook([&](QDialog& dialog) {
        SelectPickList(dialog, QStringLiteral("学历"));
        Child<QPlainTextEdit>(dialog, "memPickList1")->setPlainText(QStringLiteral("博士\n\n硕士"));
        // Moving to another list and back keeps the edit.
        SelectPickList(dialog, QStringLiteral("民族"));
        SelectPickList(dialog, QStringLiteral("学历"));
        // Reading the editor after coming back shows that the edit survived the switch to another
        // list.
        shownTitle = Child<QPlainTextEdit>(dialog, "memPickList1")->toPlainText();
        return Click(dialog, "OkBtn1");
    });
    QVERIFY(EditOptions(TOptionEditorFrm::PickItemsPage));

    QCOMPARE(shownTitle, QStringLiteral("博士\n\n硕士"));
    // The empty line stays an empty value.
    QCOMPARE(StoredList(1), QStringLiteral("博士\r\n\r\n硕士"));
    // The PickLists cache holds the same text, with lines joined by CRLF.
    QCOMPARE(PickLists().GetList(1), QStringLiteral("博士\r\n\r\n硕士"));
    // Exactly one notice is expected: saving only pick lists does not send the label notice.
    QCOMPARE(listener.Notices, QList<QEvent::Type>{PickListsChangedMessage});
}

void TestOptionEditorFrm::assessmentListSavedByName()
{
    const QString category = StoredListByLabel(QStringLiteral("考核类别"));
    // Snapshots of other lists, one by label and one by position, prove that only the edited list
    // is written.
    const QString otherList = StoredList(3);
    QString firstShown;
    SetModalHook([&](QDialog& dialog) {
        firstShown = Child<QLabel>(dialog, "lblTestItem1")->text();
        SelectTestList(dialog, QStringLiteral("考核等级"));
        Child<QPlainTextEdit>(dialog, "memTestList1")->setPlainText(QStringLiteral("甲\n乙"));
        // Moving to another list before OK means the edit to 考核等级 must be kept when leaving that
        // list, not read from the editor at save time.
        SelectTestList(dialog, QStringLiteral("考核期间"));
        return Click(dialog, "OkBtn1");
    });
    QVERIFY(EditOptions(TOptionEditorFrm::TestPage));

    // 考核类别 is the list shown before anything is selected.
    QCOMPARE(firstShown, QStringLiteral("考核类别"));
    QCOMPARE(StoredListByLabel(QStringLiteral("考核等级")), QStringLiteral("甲\r\n乙"));
    QCOMPARE(StoredListByLabel(QStringLiteral("考核类别")), category);
    QCOMPARE(StoredList(3), otherList);
    QString cached;
    // GetListByLabel fills the string it is given; the comparison shows the cache was refreshed as
    // well.
    PickLists().GetListByLabel(QStringLiteral("考核等级"), cached);
    QCOMPARE(cached, QStringLiteral("甲\r\n乙"));
}

void TestOptionEditorFrm::reminderDaysStored_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("keyId");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("stored");
    // Typed values are stored as given, 0 included. The 150 typed on the certificate box is kept
    // at 100 because QSpinBox::setValue clamps to the box's range.
    QTest::newRow("contracts") << int(TOptionEditorFrm::ContractPage) << "edtContractDays1" << 122 << 45
                               << 45;
    QTest::newRow("certificates") << int(TOptionEditorFrm::CertificatePage) << "edtCertificateDays1" << 123
                                  << 0 << 0;
    QTest::newRow("probation days") << int(TOptionEditorFrm::PersonReminderPage) << "edtTrialDueDays1" << 141
                                    << 20 << 20;
    QTest::newRow("men's retirement age")
        << int(TOptionEditorFrm::PersonReminderPage) << "edtMenRetirementAge1" << 143 << 62 << 62;
    QTest::newRow("beyond the range")
        << int(TOptionEditorFrm::CertificatePage) << "edtCertificateDays1" << 123 << 150 << 100;
}

void TestOptionEditorFrm::reminderDaysStored()
{
    QFETCH(int, pages);
    QFETCH(QString, box);
    QFETCH(int, keyId);
    QFETCH(int, typed);
    QFETCH(int, stored);
    // 30 is stored first, so the value the dialog shows proves it loads the setting.
    KeyValues().SetInt(keyId, 30);
    int shown = -1;
    SetModalHook([&](QDialog& dialog) {
        auto* days = Child<QSpinBox>(dialog, box.toLatin1().constData());
        shown = days->value();
        days->setValue(typed);
        return Click(dialog, "OkBtn1");
    });
    QVERIFY(EditOptions(pages));
    QCOMPARE(shown, 30);
    // Checked both in the table and through the KeyValues cache.
    QCOMPARE(StoredDays(keyId), stored);
    QCOMPARE(KeyValues().GetInt(keyId), stored);
}

void TestOptionEditorFrm::cancelStoresNothing()
{
    // Values taken before the dialog opens, to compare after the cancel.
    const QString diploma = StoredList(1);
    const QString grades = StoredListByLabel(QStringLiteral("考核等级"));
    KeyValues().SetInt(122, 30);
    TListener listener;
    SetModalHook([&](QDialog& dialog) {
        EditEveryPage(dialog);
        return Click(dialog, "CancelBtn1");
    });
    QVERIFY(!EditOptions(TOptionEditorFrm::AllPages));

    QCOMPARE(StoredList(1), diploma);
    QCOMPARE(StoredListByLabel(QStringLiteral("考核等级")), grades);
    // No label row is written for key 125, so its caption stays the built-in one.
    QCOMPARE(StoredSetting(125), QString());
    QCOMPARE(StoredDays(122), 30);
    QCOMPARE(WorkingData().Caption(125), QStringLiteral("档案号"));
    // Windows opened later fill their drop-downs with the stored lists.
    QCOMPARE(PickLists().GetList(1), diploma);
    QString cached;
    PickLists().GetListByLabel(QStringLiteral("考核等级"), cached);
    QCOMPARE(cached, grades);
    // A cancel sends neither notice.
    QVERIFY(listener.Notices.isEmpty());
}

QTEST_MAIN(TestOptionEditorFrm)
#include "tst_OptionEditorFrm.moc"
