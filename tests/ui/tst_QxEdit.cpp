/*
 * Exercises TqxEdit with Qt Test data-driven slots: each _data slot fills a table, and its paired
 * slot fetches one row at a time, builds a fresh box, drives it and compares the outcome. Typing
 * goes through the Type helper as key events, so the box's key filter for the Decimal, Integer and
 * Text kinds is exercised, while setText bypasses that filter to feed any text to the As readers.
 * Reader tests catch EConvertError and compare its message to the row's expected error, where an
 * empty error means the read must succeed. Focus tests use Show to build a shown, active three-box
 * window, so Enter navigation and focus colours behave as on a real form.
 */
#include "ConvertError.h"
#include "qxEdit.h"

#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

// Registers TEditType with the meta-type system so it can be a QTest::addColumn column and a
// QFETCH type.
Q_DECLARE_METATYPE(TEditType)

namespace {

// Types text key by key as a keyboard or input method would deliver it, non-ASCII characters too.
void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Qt key codes for Latin letters equal the upper-case ASCII codes, so 'a' is sent as
        // Qt::Key_A carrying the text "a". Any character from 0x80 up, such as the full-width
        // digit in the typing rows, is sent as Key_unknown with only its text, the way an input
        // method delivers it.
        const int key = c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        // A press and a release are both sent for each character, so a filter acting on either
        // event sees a complete keystroke.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class TestQxEdit : public QObject
{
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void backspaceIsTakenByNumberBoxes();

    void asDoubleReads_data();
    void asDoubleReads();
    void asDoubleWrites_data();
    void asDoubleWrites();
    void asIntegerReads_data();
    void asIntegerReads();
    void asIntegerZeroEmptiesTheBox();
    void asDateReads_data();
    void asDateReads();
    void asDateWrites_data();
    void asDateWrites();
    void asDateTimeRoundTrip_data();
    void asDateTimeRoundTrip();
    void asVariant_data();
    void asVariant();

    void enterMovesTheFocus();
    void enterStaysWithoutTabOnEnter();
    void focusColours_data();
    void focusColours();

private:
    // A window with three boxes, shown and active, the focus on the first.
    struct TForm
    {
        QWidget Window;
        // Raw pointers to children of Window, created in Show and deleted together with Window
        // when the form goes out of scope.
        TqxEdit* Boxes[3];
    };
    // Builds the form, waits until it is active and puts the focus on the first box; the focus
    // tests must call it before sending any keys.
    static void Show(TForm& form);
};

void TestQxEdit::typing_data()
{
    QTest::addColumn<TEditType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart"); // -1: cursor at the end, nothing selected
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    const auto decimal = TEditType::Decimal;
    const auto integer = TEditType::Integer;
    // Each row lists the edit type, the starting text, the selection start, the selection length,
    // the typed keys and the expected text, in the column order above.
    QTest::newRow("decimal 0 refuses a second 0") << decimal << "0" << -1 << 0 << "0"
                                                  << "0";
    QTest::newRow("decimal 0 accepts a point") << decimal << "0" << -1 << 0 << "."
                                               << "0.";
    QTest::newRow("decimal 0 then point then zeros") << decimal << "0" << -1 << 0 << ".00"
                                                     << "0.00";
    // A second digit after a lone 0 is accepted, so "0" then "5" gives "05"; only another 0 after
    // it is refused.
    QTest::newRow("decimal 0 accepts another digit") << decimal << "0" << -1 << 0 << "5"
                                                     << "05";
    QTest::newRow("decimal 05 refuses 0") << decimal << "05" << -1 << 0 << "0"
                                          << "05";
    QTest::newRow("decimal 1 accepts zeros") << decimal << "1" << -1 << 0 << "00"
                                             << "100";
    QTest::newRow("decimal refuses a second point") << decimal << "1.5" << -1 << 0 << "."
                                                    << "1.5";
    QTest::newRow("decimal refuses a point first") << decimal << "" << -1 << 0 << "."
                                                   << "";
    QTest::newRow("decimal refuses a point before the text") << decimal << "12" << 0 << 0 << "."
                                                             << "12";
    // Every character except the digits is dropped, so "a-1 +x2" leaves "12".
    QTest::newRow("decimal refuses letters, signs and blanks") << decimal << "" << -1 << 0 << "a-1 +x2"
                                                               << "12";
    // The selected point is replaced, so the text still holds a single point afterwards.
    QTest::newRow("decimal: a selected point may be replaced by a point") << decimal << "1.5" << 1 << 1 << "."
                                                                          << "1.5";
    // The whole "0" is selected and replaced, so the new 0 becomes the first character and is
    // accepted.
    QTest::newRow("decimal: selected text does not count") << decimal << "0" << 0 << 1 << "0"
                                                           << "0";
    QTest::newRow("decimal: whole text replaced") << decimal << "3.25" << 0 << 4 << "7"
                                                  << "7";
    // The full-width digit arrives as Key_unknown with non-ASCII text, and the decimal box refuses
    // it.
    QTest::newRow("decimal refuses full-width digits") << decimal << "" << -1 << 0 << "１"
                                                       << "";
    // From "12.5a-" only the digits 1, 2 and 5 pass, giving "125".
    QTest::newRow("integer takes digits only") << integer << "" << -1 << 0 << "12.5a-"
                                               << "125";
    QTest::newRow("integer takes leading zeros") << integer << "" << -1 << 0 << "007"
                                                 << "007";
    QTest::newRow("text takes everything") << TEditType::Text << "" << -1 << 0 << "a.0-.x"
                                           << "a.0-.x";
}

void TestQxEdit::typing()
{
    QFETCH(TEditType, type);
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, typed);
    QFETCH(QString, result);

    TqxEdit edit;
    edit.SetEditType(type);
    edit.setText(text);
    // A start of -1 keeps the cursor where setText left it, at the end of the text.
    if (selectionStart >= 0)
        edit.setSelection(selectionStart, selectionLength);
    Type(&edit, typed);
    QCOMPARE(edit.text(), result);
}

void TestQxEdit::backspaceIsTakenByNumberBoxes()
{
    TqxEdit edit;
    edit.SetEditType(TEditType::Decimal);
    edit.setText(QStringLiteral("1.5"));
    // The two backspaces delete the 5 and then the point, leaving "1". Typing ".25" afterwards
    // must succeed, which shows that deleting the point makes the box accept a point again.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("1"));
    QTest::keyClicks(&edit, QStringLiteral(".25"));
    QCOMPARE(edit.text(), QStringLiteral("1.25"));
}

void TestQxEdit::asDoubleReads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty reads 0") << "" << 0.0 << "";
    QTest::newRow("decimal") << "12.5" << 12.5 << "";
    QTest::newRow("blanks around") << " 3 " << 3.0 << "";
    QTest::newRow("negative") << "-0.25" << -0.25 << "";
    QTest::newRow("letters") << "abc" << 0.0 << "\"abc\" 不是有效的数字.";
    QTest::newRow("two points") << "1.2.3" << 0.0 << "\"1.2.3\" 不是有效的数字.";
    QTest::newRow("comma") << "1,5" << 0.0 << "\"1,5\" 不是有效的数字.";
    QTest::newRow("no number") << "nan" << 0.0 << "\"nan\" 不是有效的数字.";
}

void TestQxEdit::asDoubleReads()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, error);

    TqxEdit edit;
    edit.setText(text);
    // If an error is expected but none is thrown, QVERIFY2 fails. If an error is thrown when none
    // is expected, its message is compared with an empty string, which fails.
    try {
        const double read = edit.AsDouble();
        QVERIFY2(error.isEmpty(), "no error raised");
        QCOMPARE(read, value);
    } catch (const EConvertError& e) {
        QCOMPARE(e.Message(), error);
    }
    // A read, whether it succeeds or fails, must leave the box's text unchanged.
    QCOMPARE(edit.text(), text);
}

void TestQxEdit::asDoubleWrites_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("0 empties the box") << 0.0 << "";
    QTest::newRow("decimal") << 12.5 << "12.5";
    QTest::newRow("whole number") << 3000.0 << "3000";
    QTest::newRow("negative") << -0.75 << "-0.75";
    // One third is shown with 15 significant digits.
    QTest::newRow("one third") << 1.0 / 3 << "0.333333333333333";
}

void TestQxEdit::asDoubleWrites()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    TqxEdit edit;
    // The box starts at "99", so the 0.0 row shows that SetAsDouble clears the box rather than
    // just not writing to it.
    edit.setText(QStringLiteral("99"));
    edit.SetAsDouble(value);
    QCOMPARE(edit.text(), text);
    // The value read back is compared with the shown text parsed as a number, because the 15-digit
    // text of one third is not exactly 1.0 / 3.
    QCOMPARE(edit.AsDouble(), text.isEmpty() ? 0.0 : text.toDouble());
}

void TestQxEdit::asIntegerReads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty reads 0") << "" << 0 << "";
    QTest::newRow("number") << "42" << 42 << "";
    QTest::newRow("negative") << "-7" << -7 << "";
    QTest::newRow("decimal") << "4.2" << 0 << "\"4.2\" 不是有效的整数.";
    QTest::newRow("letters") << "十" << 0 << "\"十\" 不是有效的整数.";
    // Eleven nines exceed the largest 32-bit int, 2147483647, so the read must fail and not wrap
    // around.
    QTest::newRow("too large") << "99999999999" << 0 << "\"99999999999\" 不是有效的整数.";
}

void TestQxEdit::asIntegerReads()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QString, error);

    TqxEdit edit;
    edit.setText(text);
    try {
        const int read = edit.AsInteger();
        QVERIFY2(error.isEmpty(), "no error raised");
        QCOMPARE(read, value);
    } catch (const EConvertError& e) {
        QCOMPARE(e.Message(), error);
    }
}

void TestQxEdit::asIntegerZeroEmptiesTheBox()
{
    TqxEdit edit;
    edit.SetAsInteger(15);
    QCOMPARE(edit.text(), QStringLiteral("15"));
    edit.SetAsInteger(0);
    QCOMPARE(edit.text(), QString());
    QCOMPARE(edit.AsInteger(), 0);
}

void TestQxEdit::asDateReads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty reads null") << "" << QVariant() << "";
    QTest::newRow("date") << "2024-02-29" << QVariant(QDate(2024, 2, 29)) << "";
    QTest::newRow("short parts") << "2024-3-5" << QVariant(QDate(2024, 3, 5)) << "";
    QTest::newRow("with time") << "2024-03-05 10:30:00" << QVariant(QDate(2024, 3, 5)) << "";
    QTest::newRow("no such day") << "2023-02-29" << QVariant() << "\"2023-02-29\" 不是有效的日期.";
    QTest::newRow("letters") << "明天" << QVariant() << "\"明天\" 不是有效的日期.";
}

void TestQxEdit::asDateReads()
{
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(QString, error);

    TqxEdit edit;
    edit.setText(text);
    // Each row is checked through both AsDate and AsDateTime, which must agree on null, on the day
    // and on the error message.
    for (const bool withTime : {false, true}) {
        try {
            const QVariant read = withTime ? edit.AsDateTime() : edit.AsDate();
            QVERIFY2(error.isEmpty(), "no error raised");
            QCOMPARE(read.isNull(), value.isNull());
            if (!value.isNull())
                QCOMPARE(withTime ? read.toDateTime().date() : read.toDate(), value.toDate());
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), error);
        }
    }
}

void TestQxEdit::asDateWrites_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("null empties the box") << QVariant() << "";
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "2024-03-05";
    QTest::newRow("moment keeps the day")
        << QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 30))) << "2024-03-05";
    // A string value is parsed and written back as a zero-padded date, and its time of day is
    // dropped.
    QTest::newRow("text") << QVariant(QStringLiteral("2024-3-5 08:00")) << "2024-03-05";
}

void TestQxEdit::asDateWrites()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    TqxEdit edit;
    // The box starts with a date, so the null row shows that SetAsDate clears the box.
    edit.setText(QStringLiteral("2000-01-01"));
    edit.SetAsDate(value);
    QCOMPARE(edit.text(), text);
}

void TestQxEdit::asDateTimeRoundTrip_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");

    QTest::newRow("with time") << QDateTime(QDate(2024, 3, 5), QTime(10, 30, 15)) << "2024-03-05 10:30:15";
    // Midnight is shown as the day alone, and reading it back must still give the same QDateTime,
    // so a text without a time is read as midnight.
    QTest::newRow("midnight shows the day only") << QDate(2024, 3, 5).startOfDay() << "2024-03-05";
}

void TestQxEdit::asDateTimeRoundTrip()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);

    TqxEdit edit;
    edit.SetAsDateTime(moment);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.AsDateTime().toDateTime(), moment);
    edit.SetAsDateTime(QVariant());
    QCOMPARE(edit.text(), QString());
    QVERIFY(edit.AsDateTime().isNull());
}

void TestQxEdit::asVariant_data()
{
    QTest::addColumn<TEditType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("decimal") << TEditType::Decimal << "1.5" << QVariant(1.5);
    QTest::newRow("integer") << TEditType::Integer << "7" << QVariant(7);
    QTest::newRow("text") << TEditType::Text << "7" << QVariant(QStringLiteral("7"));
    QTest::newRow("empty decimal is null") << TEditType::Decimal << "" << QVariant();
    QTest::newRow("empty integer is null") << TEditType::Integer << "" << QVariant();
    QTest::newRow("empty text is null") << TEditType::Text << "" << QVariant();
}

void TestQxEdit::asVariant()
{
    QFETCH(TEditType, type);
    QFETCH(QString, text);
    QFETCH(QVariant, value);

    TqxEdit edit;
    edit.SetEditType(type);
    edit.setText(text);
    const QVariant read = edit.AsVariant();
    QCOMPARE(read.isNull(), value.isNull());
    // The meta types are compared as well, because QVariant equality may convert between types;
    // without this check an integer box returning a string "7" could still pass.
    QCOMPARE(read.metaType(), value.metaType());
    QCOMPARE(read, value);

    // Writing a null variant must empty the box. Writing the row's value back must then give the
    // original text, so each type round-trips.
    edit.SetAsVariant(QVariant());
    QCOMPARE(edit.text(), QString());
    edit.SetAsVariant(value);
    QCOMPARE(edit.text(), text);
}

void TestQxEdit::Show(TForm& form)
{
    // The layout and the boxes are children of Window, so TForm's destructor frees them.
    auto* layout = new QVBoxLayout(&form.Window);
    for (int i = 0; i < 3; ++i) {
        form.Boxes[i] = new TqxEdit(&form.Window);
        form.Boxes[i]->setObjectName(QStringLiteral("edtBox%1").arg(i + 1));
        layout->addWidget(form.Boxes[i]);
    }
    form.Window.show();
    // QApplication::focusWidget reports focus only for the active window, so the window must be
    // active before the focus checks.
    QVERIFY(QTest::qWaitForWindowActive(&form.Window));
    form.Boxes[0]->setFocus();
    QCOMPARE(QApplication::focusWidget(), form.Boxes[0]);
}

void TestQxEdit::enterMovesTheFocus()
{
    TForm form;
    Show(form);
    QTest::keyClick(form.Boxes[0], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.Boxes[1]);
    QTest::keyClick(form.Boxes[1], Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), form.Boxes[2]);
    // Shift+Return moves the focus backwards, from the third box to the second.
    QTest::keyClick(form.Boxes[2], Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form.Boxes[1]);
    // The Return and Enter keys moved the focus without putting any text into the box they left.
    QCOMPARE(form.Boxes[1]->text(), QString());
}

void TestQxEdit::enterStaysWithoutTabOnEnter()
{
    TForm form;
    Show(form);
    // With TabOnEnter turned off, Return must leave the focus where it is.
    form.Boxes[0]->SetTabOnEnter(false);
    QTest::keyClick(form.Boxes[0], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.Boxes[0]);
}

void TestQxEdit::focusColours_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("editable: aqua") << false << QColor(0, 255, 255);
    QTest::newRow("read-only: yellow") << true << QColor(255, 255, 0);
}

void TestQxEdit::focusColours()
{
    QFETCH(bool, readOnly);
    QFETCH(QColor, colour);

    TForm form;
    Show(form);
    TqxEdit* box = form.Boxes[1];
    // The box is given its own base colour, so the test can tell that leaving restores that colour
    // and not a default one.
    QPalette own = box->palette();
    own.setColor(QPalette::Base, QColor(200, 220, 240));
    box->setPalette(own);
    box->setReadOnly(readOnly);

    box->setFocus();
    // On focus the base colour becomes aqua for an editable box and yellow for a read-only one.
    QCOMPARE(box->palette().color(QPalette::Base), colour);
    form.Boxes[2]->setFocus();
    QCOMPARE(box->palette().color(QPalette::Base), QColor(200, 220, 240));

    // The first box's base colour is saved before SetColorOnEnter, to check that leaving restores
    // it.
    const QColor plain = form.Boxes[0]->palette().color(QPalette::Base);
    form.Boxes[0]->SetColorOnEnter(QColor(10, 20, 30));
    form.Boxes[0]->setFocus();
    QCOMPARE(form.Boxes[0]->palette().color(QPalette::Base), QColor(10, 20, 30));
    box->setFocus();
    QCOMPARE(form.Boxes[0]->palette().color(QPalette::Base), plain);
}

QTEST_MAIN(TestQxEdit)
#include "tst_QxEdit.moc"
