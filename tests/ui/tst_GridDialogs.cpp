/*
 * Qt Test suite that drives the sort, column, filter and batch-update dialogs against a small
 * in-memory data set and checks both what each dialog shows and what it does to the data set.
 * Before each test, init builds a fresh data set with seven fields and three rows, plus a
 * TScriptedPrompter; cleanup destroys both. Three helpers reach into the dialogs: List finds the
 * table by object name, Rows flattens a list dialog into "caption mark" strings, and Show waits
 * until the window is exposed so real mouse and key events reach it. Tests press child buttons
 * found by object name or emit widget signals, then compare the results with literal strings.
 */
#include "BatchUpdateFrm.h"
#include "DataSet.h"
#include "FltrDlgFrm.h"
#include "ScriptedPrompter.h"
#include "SortFrm.h"
#include "TestWidgets.h"
#include "xVisibleFrm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// The sort and column dialogs both keep their rows in this child table, so tests can emit its cell
// signals directly.
QTableWidget* List(QWidget& dialog)
{
    return Child<QTableWidget>(dialog, "StringGrid1");
}

// The rows of a list dialog as "caption mark".
QStringList Rows(const TListChoiceFrm& dialog)
{
    QStringList rows;
    // An unmarked row trims to its bare caption, e.g. "编号" rather than "编号 ", which is how the
    // expected lists are written.
    for (int row = 0; row < dialog.RowCount(); ++row)
        rows << (dialog.Caption(row) + u' ' + dialog.Mark(row)).trimmed();
    return rows;
}

// Only tests that send real mouse or key events call this, and they QVERIFY the result, since
// events to an unexposed window may not arrive.
bool Show(QWidget& dialog)
{
    dialog.show();
    return QTest::qWaitForWindowExposed(&dialog);
}

} // namespace

class TestGridDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sortOffersStoredFields_data();
    void sortOffersStoredFields();
    void sortStringPutsItsKeysFirst_data();
    void sortStringPutsItsKeysFirst();
    void doubleClickCyclesTheDirection();
    void upAndDownChangeThePriority();
    void clearingEveryDirectionGivesAnEmptySort();

    void columnDialogTogglesTicks();
    void columnDialogKeepsTheOrder();

    void filterListsVisibleTextFields();
    void filterFindsAQuoteLiterally();
    void emptyKeywordShowsEveryRow();
    void cancelledFilterChangesNothing();

    void batchDialogNeedsAnEntry();

private:
    void AddRow(int id, const QString& name, int days);
    QStringList Ids() const;

    // Both are created anew in init and released in cleanup, so no test sees another test's rows,
    // sort or filter.
    std::unique_ptr<TScriptedPrompter> FPrompter;
    std::unique_ptr<TDataSet> FRows;
};

void TestGridDialogs::init()
{
    FPrompter = std::make_unique<TScriptedPrompter>();
    FRows = std::make_unique<TDataSet>();
    // The fourth argument decides visibility as the dialogs see it: Code, the only field with
    // false, is offered by the sort dialog only when all fields are requested.
    FRows->AddField(TFieldType::Integer, QStringLiteral("Id"), 0, true, QStringLiteral("编号"));
    FRows->AddField(TFieldType::WideText, QStringLiteral("Name"), 30, true, QStringLiteral("姓名"));
    FRows->AddField(TFieldType::Text, QStringLiteral("Code"), 20, false, QStringLiteral("工号"));
    FRows->AddField(TFieldType::Integer, QStringLiteral("Days"), 0, true, QStringLiteral("天数"));
    FRows->AddField(TFieldType::Memo, QStringLiteral("Note"), 0, true, QStringLiteral("备注"));
    FRows->AddField(TFieldType::Blob, QStringLiteral("Photo"), 0, true, QStringLiteral("照片"));
    // Label is calculated from Name by the callback below, and neither the sort nor the filter
    // dialog ever lists it.
    FRows->AddField(TFieldType::WideText, QStringLiteral("Label"), 30, true, QStringLiteral("称呼"))
        ->SetCalculated(true);
    FRows->SetOnCalcFields([](TDataSet& rows) {
        rows.FieldByName(QStringLiteral("Label"))
            .SetAsString(rows.FieldByName(QStringLiteral("Name")).AsString());
    });
    FRows->Open();
    // Days 3, 4, 5 let "Days > 4" leave only Id 3 and make "Days DESC" reverse the load order; the
    // apostrophe in row 2 feeds the quote test.
    AddRow(1, QStringLiteral("王五"), 3);
    AddRow(2, QStringLiteral("O'Brien"), 4);
    AddRow(3, QStringLiteral("李四"), 5);
}

void TestGridDialogs::cleanup()
{
    FRows.reset();
    FPrompter->Reset();
    FPrompter.reset();
}

// Code, Note and Photo stay unset; only the three fields the tests read are filled before Post.
void TestGridDialogs::AddRow(int id, const QString& name, int days)
{
    FRows->Append();
    FRows->FieldByName(QStringLiteral("Id")).SetAsInteger(id);
    FRows->FieldByName(QStringLiteral("Name")).SetAsString(name);
    FRows->FieldByName(QStringLiteral("Days")).SetAsInteger(days);
    FRows->Post();
}

QStringList TestGridDialogs::Ids() const
{
    QStringList ids;
    // Reads column 0 (Id) of each record RecordCount reports, so the list follows the current sort
    // and filter.
    for (int row = 0; row < FRows->RecordCount(); ++row)
        ids << FRows->TextAt(0, row);
    return ids;
}

void TestGridDialogs::sortOffersStoredFields_data()
{
    // Across both rows, Note (memo), Photo (blob) and the calculated Label are never offered; Code
    // appears only when allFields is true.
    QTest::addColumn<bool>("allFields");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("all fields") << true
                                << QStringList{QStringLiteral("编号"), QStringLiteral("姓名"),
                                               QStringLiteral("工号"), QStringLiteral("天数")};
    QTest::newRow("visible fields") << false
                                    << QStringList{QStringLiteral("编号"), QStringLiteral("姓名"),
                                                   QStringLiteral("天数")};
}

void TestGridDialogs::sortOffersStoredFields()
{
    QFETCH(bool, allFields);
    QFETCH(QStringList, rows);
    TSortFrm dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("排序"));
    dialog.Fill(*FRows, allFields);
    QCOMPARE(Rows(dialog), rows);
    // A freshly filled dialog has no marks, so its sort string is empty.
    QCOMPARE(dialog.SortString(), QString());
}

void TestGridDialogs::sortStringPutsItsKeysFirst_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("sortString");
    QTest::addColumn<QString>("sortLabels");

    const QString id = QStringLiteral("编号");
    const QString code = QStringLiteral("工号");
    // Keys move to the top in key order with their marks, and the other rows follow in Fill order:
    // Name ASC gives 姓名 升序, then 编号, 工号, 天数.
    QTest::newRow("one key") << QStringLiteral("Name ASC")
                             << QStringList{QStringLiteral("姓名 升序"), id, code, QStringLiteral("天数")}
                             << QStringLiteral("Name ASC") << QStringLiteral("姓名 升序");
    QTest::newRow("two keys") << QStringLiteral("Days DESC,Name ASC")
                              << QStringList{QStringLiteral("天数 降序"), QStringLiteral("姓名 升序"), id,
                                             code}
                              << QStringLiteral("Days DESC,Name ASC")
                              << QStringLiteral("天数 降序,姓名 升序");
    // A key without a direction becomes ASC, and the space after the comma is accepted; the output
    // is rewritten as "Name ASC,Days DESC".
    QTest::newRow("title click form")
        << QStringLiteral("Name, Days DESC")
        << QStringList{QStringLiteral("姓名 升序"), QStringLiteral("天数 降序"), id, code}
        << QStringLiteral("Name ASC,Days DESC") << QStringLiteral("姓名 升序,天数 降序");
    // Note is not in the list, so its key is dropped; bare Days becomes "Days ASC" and leads, and
    // 编号, 姓名, 工号 keep Fill order.
    QTest::newRow("key that is not offered")
        << QStringLiteral("Note DESC,Days")
        << QStringList{QStringLiteral("天数 升序"), id, QStringLiteral("姓名"), code}
        << QStringLiteral("Days ASC") << QStringLiteral("天数 升序");
}

void TestGridDialogs::sortStringPutsItsKeysFirst()
{
    QFETCH(QString, sort);
    QFETCH(QStringList, rows);
    QFETCH(QString, sortString);
    QFETCH(QString, sortLabels);
    TSortFrm dialog;
    dialog.Fill(*FRows, true);
    dialog.SetSortString(sort);
    QCOMPARE(Rows(dialog), rows);
    QCOMPARE(dialog.SortString(), sortString);
    QCOMPARE(dialog.SortLabels(), sortLabels);
}

void TestGridDialogs::doubleClickCyclesTheDirection()
{
    TSortFrm dialog;
    dialog.Fill(*FRows, true);
    QTableWidget* list = List(dialog);
    // Row 1 is 姓名 (Name) in Fill order; double-clicks step it from no mark to 升序 and then to 降序.
    emit list->cellDoubleClicked(1, 0);
    QCOMPARE(dialog.Mark(1), QStringLiteral("升序"));
    QCOMPARE(dialog.SortString(), QStringLiteral("Name ASC"));
    emit list->cellDoubleClicked(1, 0);
    QCOMPARE(dialog.Mark(1), QStringLiteral("降序"));
    QCOMPARE(dialog.SortString(), QStringLiteral("Name DESC"));
    // This third double-click, on column 1 of the same row, takes 降序 back to no mark and empties
    // the sort string.
    emit list->cellDoubleClicked(1, 1);
    QCOMPARE(dialog.Mark(1), QString());
    QCOMPARE(dialog.SortString(), QString());
}

void TestGridDialogs::upAndDownChangeThePriority()
{
    TSortFrm dialog;
    dialog.Fill(*FRows, true);
    dialog.SetSortString(QStringLiteral("Name ASC,Days DESC"));
    auto* up = Child<QPushButton>(dialog, "btnUp1");
    auto* down = Child<QPushButton>(dialog, "btnDown1");
    // With no current row, both move buttons start disabled.
    QVERIFY(!up->isEnabled() && !down->isEnabled());
    dialog.SetCurrentRow(1);
    QVERIFY(up->isEnabled() && down->isEnabled());
    up->click();
    // Days moves up to index 0, so it becomes the first key and the up button disables at the top.
    QCOMPARE(dialog.SortString(), QStringLiteral("Days DESC,Name ASC"));
    QCOMPARE(dialog.CurrentRow(), 0);
    QVERIFY(!up->isEnabled());
    // Rows now read 天数, 姓名, 编号, 工号; the last row is 工号, so the two clicks below lift it to index
    // 1, between the two keys.
    dialog.SetCurrentRow(dialog.RowCount() - 1);
    QVERIFY(up->isEnabled() && !down->isEnabled());
    // A row without a direction moved above the keys changes nothing in the sort.
    up->click();
    up->click();
    QCOMPARE(dialog.SortString(), QStringLiteral("Days DESC,Name ASC"));
    QCOMPARE(dialog.Caption(1), QStringLiteral("工号"));
}

void TestGridDialogs::clearingEveryDirectionGivesAnEmptySort()
{
    const QStringList loaded = Ids();
    // With Days 3, 4, 5 this reverses the load order to Ids 3, 2, 1.
    FRows->SetSort(QStringLiteral("Days DESC"));
    QVERIFY(Ids() != loaded);
    TSortFrm dialog;
    dialog.Fill(*FRows, true);
    dialog.SetSortString(FRows->Sort());
    // Row 0 is 天数, already 降序, so one double-click clears its direction and leaves no key.
    emit List(dialog)->cellDoubleClicked(0, 0);
    Child<QPushButton>(dialog, "btnOk1")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Applying the empty sort string restores the load order, which the next line checks.
    FRows->SetSort(dialog.SortString());
    QCOMPARE(FRows->Sort(), QString());
    QCOMPARE(Ids(), loaded);
}

void TestGridDialogs::columnDialogTogglesTicks()
{
    TxVisibleFrm dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("列选择"));
    // Each item is {Index, caption, visible}; a tick shows as "√" after the caption.
    dialog.SetItems({{4, QStringLiteral("姓名"), true}, {0, QStringLiteral("编号"), false}});
    QCOMPARE(Rows(dialog), (QStringList{QStringLiteral("姓名 √"), QStringLiteral("编号")}));
    QVERIFY(Show(dialog));
    QTableWidget* list = List(dialog);
    // Row 0 is toggled by a real mouse click, which is why the dialog was shown; row 1 is toggled
    // by the emitted signal.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 0)).center());
    emit list->cellClicked(1, 0);
    Child<QPushButton>(dialog, "btnOk1")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const RColItems items = dialog.Items();
    QCOMPARE(items.size(), 2);
    // Items come back in row order and keep their own Index values, 4 and 0, with both ticks
    // flipped.
    QCOMPARE(items[0].Index, 4);
    QVERIFY(!items[0].Visible);
    QCOMPARE(items[1].Index, 0);
    QVERIFY(items[1].Visible);
}

void TestGridDialogs::columnDialogKeepsTheOrder()
{
    TxVisibleFrm dialog;
    dialog.SetItems({{0, QStringLiteral("编号"), true},
                     {1, QStringLiteral("姓名"), true},
                     {2, QStringLiteral("天数"), true}});
    auto* up = Child<QPushButton>(dialog, "btnUp1");
    auto* down = Child<QPushButton>(dialog, "btnDown1");
    dialog.SetCurrentRow(1);
    QVERIFY(up->isEnabled() && down->isEnabled());
    // Up then down on the middle row restores the original order, and cancel rejects the dialog.
    up->click();
    down->click();
    QCOMPARE(Rows(dialog),
             (QStringList{QStringLiteral("编号 √"), QStringLiteral("姓名 √"), QStringLiteral("天数 √")}));
    Child<QPushButton>(dialog, "btnCancel1")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestGridDialogs::filterListsVisibleTextFields()
{
    TFltrDlgFrm dialog(*FRows);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("过滤"));
    auto* fields = Child<QListWidget>(dialog, "lstFields1");
    // Only 姓名 is listed: Code is not visible, Label is calculated, and Id, Days, Note and Photo
    // are not plain text fields.
    QCOMPARE(fields->count(), 1);
    QCOMPARE(fields->item(0)->text(), QStringLiteral("姓名"));
    auto* next = Child<QPushButton>(dialog, "btnNext1");
    // Next stays disabled until a field is selected; page 1 of pnlSteps1 is the keyword step.
    QVERIFY(!next->isEnabled());
    fields->setCurrentRow(0);
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(Child<QStackedWidget>(dialog, "pnlSteps1")->currentIndex(), 1);
}

void TestGridDialogs::filterFindsAQuoteLiterally()
{
    TFltrDlgFrm dialog(*FRows);
    QVERIFY(Show(dialog));
    auto* fields = Child<QListWidget>(dialog, "lstFields1");
    fields->setCurrentRow(0);
    // Return in the field list advances like Next; Return in the keyword box accepts the dialog.
    QTest::keyClick(fields, Qt::Key_Return);
    QCOMPARE(Child<QStackedWidget>(dialog, "pnlSteps1")->currentIndex(), 1);
    auto* keyword = Child<QLineEdit>(dialog, "edtKeyword1");
    keyword->setText(QStringLiteral("O'Bri"));
    QTest::keyClick(keyword, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(FRows->Filtered());
    // The apostrophe in "O'Bri" matches as text, so only Id 2 remains and the prompter records
    // nothing.
    QCOMPARE(Ids(), QStringList{QStringLiteral("2")});
    QVERIFY(FPrompter->Texts.isEmpty());
}

void TestGridDialogs::emptyKeywordShowsEveryRow()
{
    // Days > 4 leaves only Id 3 (Days 5), giving the one record checked next.
    FRows->SetFilter(QStringLiteral("Days > 4"));
    FRows->SetFiltered(true);
    QCOMPARE(FRows->RecordCount(), 1);
    TFltrDlgFrm dialog(*FRows);
    auto* fields = Child<QListWidget>(dialog, "lstFields1");
    emit fields->itemDoubleClicked(fields->item(0));
    fields->setCurrentRow(0);
    emit fields->itemDoubleClicked(fields->item(0));
    // Accepting with an empty keyword keeps Filtered set but clears Filter, so all three rows show
    // again.
    Child<QPushButton>(dialog, "btnOk1")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(FRows->Filtered());
    QCOMPARE(FRows->Filter(), QString());
    QCOMPARE(Ids(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

void TestGridDialogs::cancelledFilterChangesNothing()
{
    TFltrDlgFrm dialog(*FRows);
    Child<QListWidget>(dialog, "lstFields1")->setCurrentRow(0);
    Child<QPushButton>(dialog, "btnNext1")->click();
    Child<QLineEdit>(dialog, "edtKeyword1")->setText(QStringLiteral("王"));
    // Cancelling from the keyword page rejects and leaves the data set unfiltered with all three
    // records.
    Child<QPushButton>(dialog, "btnCancel2")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!FRows->Filtered());
    QCOMPARE(FRows->RecordCount(), 3);
}

void TestGridDialogs::batchDialogNeedsAnEntry()
{
    TBatchUpdateFrm dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("修改"));
    // Each item pairs a caption shown in cbxItem1 with the field name returned by ItemFieldName.
    dialog.AddItem(QStringLiteral("姓名"), QStringLiteral("Name"));
    dialog.AddItem(QStringLiteral("天数"), QStringLiteral("Days"));
    QCOMPARE(dialog.Items(), (QStringList{QStringLiteral("姓名"), QStringLiteral("天数")}));
    QCOMPARE(dialog.ItemIndex(), -1);
    QCOMPARE(dialog.Value(), QString());
    auto* ok = Child<QPushButton>(dialog, "btnOk1");
    // With no item chosen, OK does not accept, and result stays Rejected.
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    Child<QComboBox>(dialog, "cbxItem1")->setCurrentIndex(1);
    // Choosing index 1 (天数) and a value lets OK accept; the chosen field name is Days.
    dialog.SetValue(QStringLiteral("7"));
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ItemFieldName(), QStringLiteral("Days"));
    QCOMPARE(dialog.Value(), QStringLiteral("7"));
}

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestGridDialogs)
#include "tst_GridDialogs.moc"
