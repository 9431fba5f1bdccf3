/*
 * Tests the qx controls: link-label colours and clicks, TqxDateTimePicker's tick and null reads,
 * TqxComboBox keys and completion, and focus background colours. It also tests TComboBox pick
 * lists and record items. TForm places the controls under test between two plain line edits in one
 * window, so focus can be moved away to After and the colour change checked. Show must run only
 * after every Add, because it appends After and then waits for the window to become active. Enter
 * and Leave send hover events directly to a widget instead of moving the real mouse.
 */
#include "ComboBox.h"
#include "qxComboBox.h"
#include "qxDateTimePicker.h"
#include "qxLabel.h"
#include "qxMemo.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Expected background colours: Aqua for a focused editable control, Yellow for a focused read-only
// memo, White without focus.
const QColor Aqua(0, 255, 255);
const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);

void Enter(QWidget* widget)
{
    // Local, scene and global positions all mark the point (1, 1) inside the widget.
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(widget, &event);
}

void Leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

QColor Base(const QWidget* widget)
{
    return widget->palette().color(QPalette::Base);
}

// A window with the controls of a test between two plain boxes, shown and active.
class TForm
{
public:
    // Before is added at construction, so every control added later sits between it and After.
    TForm() : FLayout(new QVBoxLayout(&Window)) { Before = Add(new QLineEdit(&Window)); }

    template <class T> T* Add(T* control)
    {
        FLayout->addWidget(control);
        return control;
    }

    // Adds After, shows the window and returns whether it became active. Focus changes only reach
    // widgets in an active window, so the focus-colour tests depend on this.
    bool Show()
    {
        After = Add(new QLineEdit(&Window));
        Window.show();
        return QTest::qWaitForWindowActive(&Window);
    }

    QWidget Window;
    QLineEdit* Before = nullptr;
    QLineEdit* After = nullptr;

private:
    QVBoxLayout* FLayout;
};

} // namespace

class TestQxControls : public QObject
{
    Q_OBJECT

private slots:
    void linkLabelColoursUnderThePointer();
    void labelClicks();

    void pickerStartsUncheckedAtToday();
    void pickerReadsNullWhenUnticked_data();
    void pickerReadsNullWhenUnticked();
    void pickerWritesKeepTheTick();
    void pickerNullUnticksAndSetsToday();
    void pickerDatePickedByTheUserTicks();
    void pickerFocusColour();

    void comboEnterMovesOn();
    void comboDeleteClearsListOnlyChoice_data();
    void comboDeleteClearsListOnlyChoice();
    void comboDoesNotComplete();
    void comboFocusColour();

    void memoFocusColours_data();
    void memoFocusColours();

    void pickListItems_data();
    void pickListItems();
    void comboBindsToPickListPosition();
    void recordItems();

private:
    void Check(TForm& form) { QVERIFY(form.Show()); }
};

void TestQxControls::linkLabelColoursUnderThePointer()
{
    // In link mode the text is blue (0, 0, 255) with a pointing-hand cursor and no underline.
    // Hovering turns it red (255, 0, 0) and underlined, and leaving restores blue. With link mode
    // off, hovering keeps the label's plain colour.
    TqxLabel label(QStringLiteral("未归还(3)"));
    const QColor plainText = label.palette().color(QPalette::WindowText);
    label.SetLinkMode(true);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!label.font().underline());

    Enter(&label);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(label.font().underline());
    Leave(&label);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(!label.font().underline());

    label.SetLinkMode(false);
    Enter(&label);
    QCOMPARE(label.palette().color(QPalette::WindowText), plainText);
    QVERIFY(!label.font().underline());
}

void TestQxControls::labelClicks()
{
    TqxLabel label(QStringLiteral("本周提醒(0)"));
    label.resize(100, 20);
    QSignalSpy clicked(&label, &TqxLabel::Clicked);
    // Only the left button emits Clicked; the right click must not.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
}

void TestQxControls::pickerStartsUncheckedAtToday()
{
    TqxDateTimePicker picker;
    // A new picker shows today, unticked, as "yyyy-MM-dd", without a check box. The tick is only
    // read while the box is shown, so AsDate gives today until SetShowCheckbox(true) makes the
    // unticked picker read null.
    QCOMPARE(picker.date(), QDate::currentDate());
    QVERIFY(!picker.Checked());
    QCOMPARE(picker.displayFormat(), QStringLiteral("yyyy-MM-dd"));
    QVERIFY(!picker.ShowCheckbox());
    QCOMPARE(picker.AsDate(), QVariant(QDate::currentDate()));
    picker.SetShowCheckbox(true);
    QVERIFY(picker.AsDate().isNull());
    QVERIFY(picker.findChild<QCheckBox*>(QStringLiteral("chkChecked"))->isVisibleTo(&picker));
}

void TestQxControls::pickerReadsNullWhenUnticked_data()
{
    QTest::addColumn<bool>("showCheckbox");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("null");

    // Reads are null only when the box is shown and unticked; a hidden box ignores the tick.
    QTest::newRow("check box unticked") << true << false << true;
    QTest::newRow("check box ticked") << true << true << false;
    QTest::newRow("no check box, unticked") << false << false << false;
}

void TestQxControls::pickerReadsNullWhenUnticked()
{
    QFETCH(bool, showCheckbox);
    QFETCH(bool, checked);
    QFETCH(bool, null);

    TqxDateTimePicker picker;
    picker.SetShowCheckbox(showCheckbox);
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 20, 30));
    // The value is written before the tick is set, so each row's tick state is what SetChecked
    // chose.
    picker.SetAsDateTime(moment);
    picker.SetChecked(checked);
    QCOMPARE(picker.AsDate().isNull(), null);
    QCOMPARE(picker.AsTime().isNull(), null);
    QCOMPARE(picker.AsDateTime().isNull(), null);
    if (!null) {
        QCOMPARE(picker.AsDate(), QVariant(QDate(2024, 3, 5)));
        QCOMPARE(picker.AsTime(), QVariant(QTime(14, 20, 30)));
        QCOMPARE(picker.AsDateTime(), QVariant(moment));
    }
}

void TestQxControls::pickerWritesKeepTheTick()
{
    TqxDateTimePicker picker;
    picker.SetShowCheckbox(true);
    // Writing a date leaves the picker unticked. Once ticked, a write keeps the tick, a QDateTime
    // passed to SetAsDate contributes only its date, and SetAsTime changes only the time.
    picker.SetAsDate(QDate(2024, 3, 5));
    QVERIFY(!picker.Checked());
    QCOMPARE(picker.date(), QDate(2024, 3, 5));

    picker.SetChecked(true);
    picker.SetAsDate(QDateTime(QDate(2025, 1, 2), QTime(9, 0)));
    QVERIFY(picker.Checked());
    QCOMPARE(picker.AsDate(), QVariant(QDate(2025, 1, 2)));
    picker.SetAsTime(QTime(8, 15));
    QCOMPARE(picker.AsDateTime(), QVariant(QDateTime(QDate(2025, 1, 2), QTime(8, 15))));
}

void TestQxControls::pickerNullUnticksAndSetsToday()
{
    TqxDateTimePicker withBox;
    withBox.SetShowCheckbox(true);
    withBox.SetAsDate(QDate(2020, 6, 1));
    withBox.SetChecked(true);
    // A null write unticks a picker with a box and resets it to today. A picker without a box also
    // resets to today and reads today.
    withBox.SetAsDate(QVariant());
    QVERIFY(!withBox.Checked());
    QCOMPARE(withBox.date(), QDate::currentDate());
    QVERIFY(withBox.AsDate().isNull());

    TqxDateTimePicker plain;
    plain.SetAsDateTime(QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
    plain.SetAsDateTime(QVariant());
    QCOMPARE(plain.AsDate(), QVariant(QDate::currentDate()));
}

void TestQxControls::pickerDatePickedByTheUserTicks()
{
    TqxDateTimePicker picker;
    picker.SetShowCheckbox(true);
    QSignalSpy ticks(&picker, &TqxDateTimePicker::CheckedChanged);
    // A date set through setDate, as the calendar does, ticks the box and emits CheckedChanged
    // once, unlike SetAsDate. Clicking the box afterwards unticks it and reads null again.
    picker.setDate(QDate(2024, 7, 8)); // as the calendar sets it
    QVERIFY(picker.Checked());
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(picker.AsDate(), QVariant(QDate(2024, 7, 8)));

    picker.findChild<QCheckBox*>(QStringLiteral("chkChecked"))->click();
    QVERIFY(picker.AsDate().isNull());
}

void TestQxControls::pickerFocusColour()
{
    TForm form;
    auto* picker = form.Add(new TqxDateTimePicker(&form.Window));
    Check(form);
    QCOMPARE(Base(picker), White);
    picker->setFocus();
    QCOMPARE(Base(picker), Aqua);
    form.After->setFocus();
    QCOMPARE(Base(picker), White);
}

void TestQxControls::comboEnterMovesOn()
{
    TForm form;
    auto* combo = form.Add(new TqxComboBox(&form.Window));
    combo->setEditable(true);
    Check(form);
    combo->setFocus();
    // Return in an editable combo moves focus on to the next control, which here is After.
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.After);
}

void TestQxControls::comboDeleteClearsListOnlyChoice_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("index");

    // Delete clears the choice of a list-only combo to index -1, but leaves an editable combo at
    // index 1.
    QTest::newRow("list only") << false << -1;
    QTest::newRow("editable") << true << 1;
}

void TestQxControls::comboDeleteClearsListOnlyChoice()
{
    QFETCH(bool, editable);
    QFETCH(int, index);

    TqxComboBox combo;
    combo.setEditable(editable);
    combo.addItems({QStringLiteral("男"), QStringLiteral("女")});
    combo.setCurrentIndex(1);
    QTest::keyClick(&combo, Qt::Key_Delete);
    QCOMPARE(combo.currentIndex(), index);
}

void TestQxControls::comboDoesNotComplete()
{
    TForm form;
    auto* combo = form.Add(new TqxComboBox(&form.Window));
    combo->setEditable(true);
    combo->addItems({QStringLiteral("abcdef"), QStringLiteral("xyz")});
    Check(form);
    combo->setFocus();
    // With no completer, typing "ab" stays "ab" instead of being completed to "abcdef".
    QVERIFY(!combo->lineEdit()->completer());
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("ab"));
    QCOMPARE(combo->currentText(), QStringLiteral("ab"));
}

void TestQxControls::comboFocusColour()
{
    TForm form;
    auto* combo = form.Add(new TqxComboBox(&form.Window));
    Check(form);
    combo->setFocus();
    QCOMPARE(Base(combo), Aqua);
    form.After->setFocus();
    QCOMPARE(Base(combo), White);
}

void TestQxControls::memoFocusColours_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("editable: aqua") << false << Aqua;
    QTest::newRow("read-only: yellow") << true << Yellow;
}

void TestQxControls::memoFocusColours()
{
    QFETCH(bool, readOnly);
    QFETCH(QColor, colour);

    TForm form;
    auto* memo = form.Add(new TqxMemo(&form.Window));
    memo->setReadOnly(readOnly);
    Check(form);
    QCOMPARE(Base(memo), White);
    memo->setFocus();
    QCOMPARE(Base(memo), colour);
    form.After->setFocus();
    QCOMPARE(Base(memo), White);
}

void TestQxControls::pickListItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    // ListItems splits on CRLF, a lone LF or a lone CR. Empty text gives no items, and a final
    // line break adds no item. Blank lines inside the text stay as empty items, so "\r\n" alone
    // gives one empty item. Spaces inside an item are kept.
    QTest::newRow("empty text: no items") << "" << QStringList();
    QTest::newRow("lines") << "汉族\r\n回族" << QStringList{"汉族", "回族"};
    QTest::newRow("final line break makes no item") << "汉族\r\n回族\r\n" << QStringList{"汉族", "回族"};
    QTest::newRow("blank lines stay") << "汉族\r\n\r\n回族" << QStringList{"汉族", "", "回族"};
    QTest::newRow("one blank line") << "\r\n" << QStringList{""};
    QTest::newRow("lone line feeds") << "大专\n本科\r硕士" << QStringList{"大专", "本科", "硕士"};
    QTest::newRow("blanks inside an item stay") << " 本科 \r\n" << QStringList{" 本科 "};
}

void TestQxControls::pickListItems()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(TComboBox::ListItems(text), items);
}

void TestQxControls::comboBindsToPickListPosition()
{
    QList<int> asked;
    // The provider is static and shared by every TComboBox. BindPickList asks it for the position
    // once and fills items from the returned text: two names with a blank line between and a final
    // break give three items, the middle one empty. It is cleared at the end because the lambda
    // refers to the local list asked.
    TComboBox::SetPickListProvider([&asked](int position) {
        asked << position;
        return position == 9 ? QStringLiteral("张三\r\n\r\n李四\r\n") : QString();
    });
    TComboBox combo;
    combo.setEditable(true);
    QCOMPARE(combo.PickListPosition(), -1);
    combo.BindPickList(9);
    QCOMPARE(asked, QList<int>{9});
    QCOMPARE(combo.PickListPosition(), 9);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), QStringLiteral("张三"));
    QCOMPARE(combo.itemText(1), QString());
    QCOMPARE(combo.itemText(2), QStringLiteral("李四"));

    // Position 12 gets empty text, so rebinding leaves the combo with no items rather than keeping
    // the old ones.
    combo.BindPickList(12);
    QCOMPARE(combo.count(), 0);
    TComboBox::SetPickListProvider({});
}

void TestQxControls::recordItems()
{
    TComboBox combo;
    // With nothing chosen, SelectedRecord reports Id -1.
    QCOMPARE(combo.SelectedRecord().value(QStringLiteral("Id")), QVariant(-1));
    combo.AddRecordItem(QStringLiteral("管理人员"), {{"Id", 3}, {"Title", QStringLiteral("管理人员")}});
    combo.AddRecordItem(QStringLiteral("生产工人"), {{"Id", 5}, {"Title", QStringLiteral("生产工人")}});

    // SelectKey compares keys by value across types: qlonglong 5 matches the int Id 5, and the
    // text "3" matches 3. An Id that no item has, such as 7, clears the choice to -1, and
    // SelectedRecord then reports Id -1. A null key clears it as well.
    combo.SelectKey(qlonglong(5));
    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(combo.SelectedRecord().value(QStringLiteral("Title")), QVariant(QStringLiteral("生产工人")));
    combo.SelectKey(QStringLiteral("3"));
    QCOMPARE(combo.currentIndex(), 0);
    combo.SelectKey(7);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.SelectedRecord().value(QStringLiteral("Id")), QVariant(-1));
    combo.SelectKey(5);
    combo.SelectKey(QVariant());
    QCOMPARE(combo.currentIndex(), -1);
}

QTEST_MAIN(TestQxControls)
#include "tst_QxControls.moc"
