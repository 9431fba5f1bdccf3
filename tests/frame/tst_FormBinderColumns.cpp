/*
 * Checks that a form built by TFormBinder caps what can be typed into a control at the length of
 * the database column behind its field. Each data row names a table, a field kind, a field and an
 * optional column, types a run of 'a' characters, and expects Values() to report only the first
 * 'kept' of them. A second test pastes into a memo that is already nearly full and expects only as
 * much of the paste as fits, with the text on both sides intact. init() gives each test a fresh
 * schema database.
 */
#include "FormBinder.h"
#include "TestDatabase.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

namespace {

// Every form built here has one field, so every lookup uses this one control name.
const QString Control = QStringLiteral("ctlValue1");

// Builds a form of one control over the field given and types the text into it.
QString Typed(const QString& table, const TFormField& field, const QString& text)
{
    QWidget form;
    TFormBinder binder({field}, table);
    form.setLayout(binder.Build(&form));
    QTest::keyClicks(binder.Control(Control), text);
    // The result is read back through Values(), keyed by the field name, so the check goes through
    // the binder's own reading of the control rather than the widget text.
    return binder.Values().value(field.Field).toString();
}

// The rows below pass a column only when the field's own name is not the column to measure, as
// with 'employee.Name' or 'Contact'; otherwise it stays empty.
TFormField Field(TFieldKind kind, const QString& field, const QString& column = QString())
{
    return {QStringLiteral("值"), Control, kind, field, 0, QStringList(), column};
}

} // namespace

class TestFormBinderColumns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init() { FDb = std::make_unique<TSchemaTestDatabase>(); }
    void cleanup() { FDb.reset(); }

    void typingStopsAtTheColumnLength_data();
    void typingStopsAtTheColumnLength();
    void memoKeepsTheTextAroundAPaste();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
};

void TestFormBinderColumns::typingStopsAtTheColumnLength_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("kept");

    // Kinds are stored as ints because the data columns are declared int; the test casts them back
    // with TFieldKind(kind).
    const int text = int(TFieldKind::Text);
    const int memo = int(TFieldKind::Memo);
    const int combo = int(TFieldKind::Combo);
    // Name in department allows 30 characters, so typing 40 keeps 30, and typing exactly 30 keeps
    // all of them.
    QTest::newRow("varchar(30)") << "department" << text << "Name"
                                 << "" << 40 << 30;
    QTest::newRow("fits") << "department" << text << "Name"
                          << "" << 30 << 30;
    QTest::newRow("memo varchar(50)") << "department" << memo << "Note"
                                      << "" << 60 << 50;
    // An editable combo is capped the same way as a line edit, here at 50.
    QTest::newRow("editable combo") << "empjoin" << combo << "JoinDuty"
                                    << "" << 60 << 50;
    QTest::newRow("column of another table") << "empjoin" << text << "EmpName"
                                             << "employee.Name" << 40 << 30;
    QTest::newRow("column named apart") << "operator" << text << "Memo"
                                        << "Contact" << 120 << 100;
    // A text column has no length to cap at, so all 300 characters stay; a field without a
    // matching column, or a form without a table, also keeps everything typed.
    QTest::newRow("text column") << "Company" << memo << "Profile"
                                 << "" << 300 << 300;
    QTest::newRow("no such column") << "department" << text << "ParentPath"
                                    << "" << 80 << 80;
    QTest::newRow("no table") << "" << text << "Name"
                              << "" << 40 << 40;
}

void TestFormBinderColumns::typingStopsAtTheColumnLength()
{
    QFETCH(QString, table);
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, column);
    QFETCH(int, typed);
    QFETCH(int, kept);

    // For example, typed 40 and kept 30 expects 'a' repeated 30 times.
    const QString text(typed, u'a');
    QCOMPARE(Typed(table, Field(TFieldKind(kind), field, column), text), text.left(kept));
}

void TestFormBinderColumns::memoKeepsTheTextAroundAPaste()
{
    QWidget form;
    TFormBinder binder({Field(TFieldKind::Memo, QStringLiteral("Note"))}, QStringLiteral("department"));
    form.setLayout(binder.Build(&form));
    auto* memo = static_cast<QPlainTextEdit*>(binder.Control(Control));
    // 45 of the 50 allowed characters are used, which leaves room for 5.
    memo->setPlainText(QString(45, u'a'));
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(10);
    memo->setTextCursor(cursor);
    // The paste is 13 characters inserted at position 10; only its first 5 fit, and the 35
    // characters after the cursor are not pushed out.
    memo->insertPlainText(QStringLiteral("部门描述的一段长文字共十个"));
    QCOMPARE(memo->toPlainText(), QString(10, u'a') + QStringLiteral("部门描述的") + QString(35, u'a'));
}

QTEST_MAIN(TestFormBinderColumns)
#include "tst_FormBinderColumns.moc"
