/*
 * Builds a form from EmployeeForm with TFormBinder and checks the result. The checks cover the
 * widget class chosen for each field kind, labels, placement in a two-column grid, value
 * conversion in both directions, null handling, loading from a map or a getter, storing through a
 * setter, unbound controls and read-only mode. init creates a fresh widget and binder for each
 * test. Build creates the controls under that widget and returns a grid layout, which init
 * installs on the form. cleanup destroys the binder before the widget.
 */
#include "FormBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

namespace {

// Each entry gives the label, the object name, the field kind, the record field and, optionally, a
// fixed width and the choices. A width of 0 fixes no width. The last entry has no field, so it is
// built but bound to nothing.
const QList<TFormField> EmployeeForm = {
    {QStringLiteral("姓名"), QStringLiteral("edtName1"), TFieldKind::Text, QStringLiteral("Name"), 120},
    {QStringLiteral("密码"), QStringLiteral("edtPassword1"), TFieldKind::Password,
     QStringLiteral("Password")},
    {QStringLiteral("年龄"), QStringLiteral("edtAge1"), TFieldKind::Integer, QStringLiteral("Age")},
    {QStringLiteral("工资"), QStringLiteral("edtWage1"), TFieldKind::Float, QStringLiteral("Wage")},
    {QStringLiteral("入职日期"), QStringLiteral("edtJoinDate1"), TFieldKind::Date,
     QStringLiteral("JoinDate")},
    {QStringLiteral("在职"), QStringLiteral("chkActive1"), TFieldKind::Check, QStringLiteral("Active")},
    {QStringLiteral("学历"),
     QStringLiteral("cbxDegree1"),
     TFieldKind::Combo,
     QStringLiteral("Degree"),
     0,
     {QStringLiteral("大专"), QStringLiteral("本科")}},
    {QStringLiteral("性别"),
     QStringLiteral("cbxSex1"),
     TFieldKind::List,
     QStringLiteral("Sex"),
     0,
     {QStringLiteral("男"), QStringLiteral("女")}},
    {QStringLiteral("类型"),
     QStringLiteral("cbxKind1"),
     TFieldKind::ListIndex,
     QStringLiteral("Kind"),
     0,
     {QStringLiteral("正式"), QStringLiteral("试用"), QStringLiteral("临时")}},
    {QStringLiteral("备注"), QStringLiteral("edtNote1"), TFieldKind::Memo, QStringLiteral("Note")},
    {QStringLiteral("说明"), QStringLiteral("lblHint1"), TFieldKind::Text, QString()},
};

} // namespace

class TestFormBinder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsAreBuiltByName_data();
    void controlsAreBuiltByName();
    void labelsAndWidths();
    void gridFlowsInColumnsAndMemoTakesARow();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void nullsReadAsEmptyZeroOrFalse();
    void loadMatchesFieldNamesWithoutCase();
    void getterAndSetterServeAnyRecord();
    void unboundControlsAreLeftAlone();
    void readOnlyForm();

private:
    std::unique_ptr<QWidget> FForm;
    std::unique_ptr<TFormBinder> FBinder;
};

void TestFormBinder::init()
{
    FForm = std::make_unique<QWidget>();
    FBinder = std::make_unique<TFormBinder>(EmployeeForm);
    // The 2 gives two label/control pairs per grid row. Labels sit in grid columns 0 and 2 and
    // controls in columns 1 and 3.
    FForm->setLayout(FBinder->Build(FForm.get(), 2));
}

void TestFormBinder::cleanup()
{
    FBinder.reset();
    FForm.reset();
}

void TestFormBinder::controlsAreBuiltByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::newRow("text") << "edtName1"
                          << "QLineEdit";
    QTest::newRow("password") << "edtPassword1"
                              << "QLineEdit";
    QTest::newRow("integer") << "edtAge1"
                             << "QSpinBox";
    QTest::newRow("float") << "edtWage1"
                           << "QDoubleSpinBox";
    QTest::newRow("date") << "edtJoinDate1"
                          << "QDateEdit";
    QTest::newRow("check") << "chkActive1"
                           << "QCheckBox";
    QTest::newRow("combo") << "cbxDegree1"
                           << "QComboBox";
    QTest::newRow("memo") << "edtNote1"
                          << "QPlainTextEdit";
}

void TestFormBinder::controlsAreBuiltByName()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    auto* control = FForm->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(FBinder->Control(name), control);
}

void TestFormBinder::labelsAndWidths()
{
    auto* name = FForm->findChild<QLineEdit*>(QStringLiteral("edtName1"));
    QCOMPARE(name->width(), 120);
    QCOMPARE(name->minimumWidth(), 120);
    QCOMPARE(name->maximumWidth(), 120);
    QStringList labels;
    for (auto* label : FForm->findChildren<QLabel*>()) {
        labels << label->text();
        // Every QLabel must have a buddy, so each label is tied to its control.
        QVERIFY(label->buddy());
    }
    QVERIFY(labels.contains(QStringLiteral("姓名")));
    // A check box shows its caption as its own text instead of getting a QLabel.
    QVERIFY(!labels.contains(QStringLiteral("在职")));
    QCOMPARE(FForm->findChild<QCheckBox*>(QStringLiteral("chkActive1"))->text(), QStringLiteral("在职"));
    QCOMPARE(FForm->findChild<QLineEdit*>(QStringLiteral("edtPassword1"))->echoMode(), QLineEdit::Password);
    // Combo fields accept typed text, while List fields allow only the offered choices.
    QVERIFY(FForm->findChild<QComboBox*>(QStringLiteral("cbxDegree1"))->isEditable());
    QVERIFY(!FForm->findChild<QComboBox*>(QStringLiteral("cbxSex1"))->isEditable());
}

void TestFormBinder::gridFlowsInColumnsAndMemoTakesARow()
{
    auto* grid = qobject_cast<QGridLayout*>(FForm->layout());
    QVERIFY(grid);
    // Returns the row, column and column span of the named widget in the grid.
    auto cellOf = [grid](const QString& name) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        const int index = grid->indexOf(grid->parentWidget()->findChild<QWidget*>(name));
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return QList<int>{row, column, columnSpan};
    };
    // Fields fill two per row: Name and Password in row 0, Age and Wage in row 1, JoinDate and
    // Active in row 2, Degree and Sex in row 3, and Kind at row 4, column 1.
    QCOMPARE(cellOf(QStringLiteral("edtName1")), (QList<int>{0, 1, 1}));
    QCOMPARE(cellOf(QStringLiteral("edtPassword1")), (QList<int>{0, 3, 1}));
    QCOMPARE(cellOf(QStringLiteral("edtAge1")), (QList<int>{1, 1, 1}));
    QCOMPARE(cellOf(QStringLiteral("chkActive1")), (QList<int>{2, 3, 1}));
    QCOMPARE(cellOf(QStringLiteral("cbxKind1")), (QList<int>{4, 1, 1}));
    // The memo starts a new row of its own and spans it; the next field starts the row after.
    QCOMPARE(cellOf(QStringLiteral("edtNote1")), (QList<int>{5, 1, 3}));
    QCOMPARE(cellOf(QStringLiteral("lblHint1")), (QList<int>{6, 1, 1}));
}

void TestFormBinder::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("text") << "Name" << QVariant(QStringLiteral("张三")) << QVariant(QStringLiteral("张三"));
    QTest::newRow("password") << "Password" << QVariant(QStringLiteral("p@ss"))
                              << QVariant(QStringLiteral("p@ss"));
    QTest::newRow("integer") << "Age" << QVariant(42) << QVariant(42);
    // The text "37" is converted to the integer 37 for an Integer field.
    QTest::newRow("integer as text") << "Age" << QVariant(QStringLiteral("37")) << QVariant(37);
    QTest::newRow("float") << "Wage" << QVariant(1234.5) << QVariant(1234.5);
    QTest::newRow("negative float") << "Wage" << QVariant(-0.25) << QVariant(-0.25);
    QTest::newRow("date") << "JoinDate" << QVariant(QDate(2024, 3, 5)) << QVariant(QDate(2024, 3, 5));
    // A date field keeps only the date part, so 08:30 on 2023-12-31 reads back as 2023-12-31.
    QTest::newRow("date and time") << "JoinDate" << QVariant(QDateTime(QDate(2023, 12, 31), QTime(8, 30)))
                                   << QVariant(QDate(2023, 12, 31));
    QTest::newRow("date as stored text")
        << "JoinDate" << QVariant(QStringLiteral("2020-02-29 00:00:00")) << QVariant(QDate(2020, 2, 29));
    // Any nonzero integer, here -1, reads back as a checked box.
    QTest::newRow("true written as -1") << "Active" << QVariant(-1) << QVariant(true);
    QTest::newRow("true") << "Active" << QVariant(true) << QVariant(true);
    QTest::newRow("combo choice") << "Degree" << QVariant(QStringLiteral("本科"))
                                  << QVariant(QStringLiteral("本科"));
    QTest::newRow("combo typed text")
        << "Degree" << QVariant(QStringLiteral("硕士")) << QVariant(QStringLiteral("硕士"));
    QTest::newRow("list choice") << "Sex" << QVariant(QStringLiteral("女")) << QVariant(QStringLiteral("女"));
    // A List field given a value it does not offer selects nothing and reads back an empty string.
    QTest::newRow("list value not offered")
        << "Sex" << QVariant(QStringLiteral("未知")) << QVariant(QString());
    QTest::newRow("list position") << "Kind" << QVariant(2) << QVariant(2);
    // Kind offers three choices, positions 0 to 2, so position 3 selects nothing and reads back
    // -1.
    QTest::newRow("list position out of range") << "Kind" << QVariant(3) << QVariant(-1);
    QTest::newRow("memo keeps line breaks")
        << "Note" << QVariant(QStringLiteral("第一行\n第二行")) << QVariant(QStringLiteral("第一行\n第二行"));
}

void TestFormBinder::valuesRoundTrip()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    FBinder->Load(QVariantMap{{field, value}});
    QCOMPARE(FBinder->Values().value(field), stored);
}

void TestFormBinder::nullsReadAsEmptyZeroOrFalse()
{
    FBinder->Load(QVariantMap{{QStringLiteral("Name"), QStringLiteral("x")},
                              {QStringLiteral("Age"), 5},
                              {QStringLiteral("JoinDate"), QDate(2024, 1, 2)},
                              {QStringLiteral("Active"), true},
                              {QStringLiteral("Kind"), 1}});
    // Loading an empty map resets every bound control. Text reads empty, numbers read 0, dates are
    // invalid and shown blank, checks read false and positions read -1.
    FBinder->Load(QVariantMap());
    const QVariantMap values = FBinder->Values();
    QCOMPARE(values.value(QStringLiteral("Name")), QVariant(QString()));
    QCOMPARE(values.value(QStringLiteral("Age")), QVariant(0));
    QCOMPARE(values.value(QStringLiteral("Wage")), QVariant(0.0));
    QVERIFY(!values.value(QStringLiteral("JoinDate")).isValid());
    QCOMPARE(values.value(QStringLiteral("Active")), QVariant(false));
    QCOMPARE(values.value(QStringLiteral("Kind")), QVariant(-1));
    QCOMPARE(FForm->findChild<QDateEdit*>(QStringLiteral("edtJoinDate1"))->text().trimmed(), QString());

    FBinder->Load(QVariantMap{{QStringLiteral("Name"), QStringLiteral("x")}});
    // Clear resets the controls the same way an empty load does.
    FBinder->Clear();
    QCOMPARE(FBinder->Values().value(QStringLiteral("Name")), QVariant(QString()));
}

void TestFormBinder::loadMatchesFieldNamesWithoutCase()
{
    // The keys "NAME" and "age" still reach their controls, because field names are matched
    // without regard to case.
    FBinder->Load(QVariantMap{{QStringLiteral("NAME"), QStringLiteral("李四")}, {QStringLiteral("age"), 30}});
    QCOMPARE(FForm->findChild<QLineEdit*>(QStringLiteral("edtName1"))->text(), QStringLiteral("李四"));
    QCOMPARE(FForm->findChild<QSpinBox*>(QStringLiteral("edtAge1"))->value(), 30);
    // Values reports each field under its declared spelling, not the one used to load it.
    QVERIFY(FBinder->Values().contains(QStringLiteral("Name")));
}

void TestFormBinder::getterAndSetterServeAnyRecord()
{
    QStringList asked;
    // The getter is called once per bound field, in declaration order. The hint entry has no
    // field, so it is never asked for, leaving 10 names.
    FBinder->Load([&asked](const QString& field) {
        asked << field;
        return field == QStringLiteral("Wage") ? QVariant(88.88) : QVariant();
    });
    QCOMPARE(asked, (QStringList{"Name", "Password", "Age", "Wage", "JoinDate", "Active", "Degree", "Sex",
                                 "Kind", "Note"}));
    FForm->findChild<QLineEdit*>(QStringLiteral("edtName1"))->setText(QStringLiteral("王五"));
    QList<QPair<QString, QVariant>> written;
    FBinder->Store([&written](const QString& field, const QVariant& value) {
        written.append({field, value});
    });
    // The setter runs in the same field order, so index 0 is Name and index 3 is Wage. Wage still
    // holds the 88.88 that was loaded.
    QCOMPARE(written.size(), 10);
    QCOMPARE(written[0], (QPair<QString, QVariant>(QStringLiteral("Name"), QStringLiteral("王五"))));
    QCOMPARE(written[3], (QPair<QString, QVariant>(QStringLiteral("Wage"), 88.88)));
}

void TestFormBinder::unboundControlsAreLeftAlone()
{
    auto* hint = FForm->findChild<QLineEdit*>(QStringLiteral("lblHint1"));
    hint->setText(QStringLiteral("保留"));
    FBinder->Load(QVariantMap());
    QCOMPARE(hint->text(), QStringLiteral("保留"));
    // Values holds one entry per bound field, which is 10; the unbound hint is not among them.
    QCOMPARE(FBinder->Values().size(), 10);
}

void TestFormBinder::readOnlyForm()
{
    // Text, memo, date and number controls become read-only, while check boxes and combos are
    // disabled instead. Passing false reverses both.
    FBinder->SetReadOnly(true);
    QVERIFY(FForm->findChild<QLineEdit*>(QStringLiteral("edtName1"))->isReadOnly());
    QVERIFY(FForm->findChild<QPlainTextEdit*>(QStringLiteral("edtNote1"))->isReadOnly());
    QVERIFY(FForm->findChild<QDateEdit*>(QStringLiteral("edtJoinDate1"))->isReadOnly());
    QVERIFY(FForm->findChild<QDoubleSpinBox*>(QStringLiteral("edtWage1"))->isReadOnly());
    QVERIFY(!FForm->findChild<QCheckBox*>(QStringLiteral("chkActive1"))->isEnabled());
    QVERIFY(!FForm->findChild<QComboBox*>(QStringLiteral("cbxSex1"))->isEnabled());
    FBinder->SetReadOnly(false);
    QVERIFY(!FForm->findChild<QLineEdit*>(QStringLiteral("edtName1"))->isReadOnly());
    QVERIFY(FForm->findChild<QCheckBox*>(QStringLiteral("chkActive1"))->isEnabled());
}

// Real widgets are created, so this uses QTEST_MAIN, which provides a full application object,
// rather than the GUI-less main of the other tests.
QTEST_MAIN(TestFormBinder)
#include "tst_FormBinder.moc"
