/*
 * Turns a list of TFormField descriptions into Qt controls on a grid, then moves values between
 * those controls and a record through getter and setter callbacks or a QVariantMap. Build creates
 * one control per field in list order, so FControls[i] pairs with FFields[i]. Load, Store, Clear
 * and SetReadOnly rely on that pairing and do nothing before Build has run. The helpers in the
 * anonymous namespace switch on the field kind to create, fill, read and lock each control. Each
 * helper casts to the widget class CreateControl made for that kind, and custom fields are handled
 * by the caller's own callbacks.
 */
#include "FormBinder.h"

#include "Database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>
#include <limits>

namespace {

// An empty date edit sits on its minimum, shown as blank.
const QDate EmptyDate(1900, 1, 1);

// Text has no case body of its own and falls through to the plain QLineEdit after the switch.
QWidget* CreateControl(const TFormField& field, QWidget* parent)
{
    switch (field.Kind) {
    case TFieldKind::Password: {
        auto* edit = new QLineEdit(parent);
        edit->setEchoMode(QLineEdit::Password);
        return edit;
    }
    case TFieldKind::Memo:
        return new QPlainTextEdit(parent);
    case TFieldKind::Integer: {
        auto* spin = new QSpinBox(parent);
        // Integer spin boxes take the full int range and show no arrows, so they act like
        // number-only edits.
        spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        return spin;
    }
    case TFieldKind::Float: {
        auto* spin = new QDoubleSpinBox(parent);
        spin->setRange(-1e12, 1e12);
        spin->setDecimals(2);
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        return spin;
    }
    case TFieldKind::Date: {
        auto* edit = new QDateEdit(parent);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        // The minimum date doubles as the empty value. With the special value text set, the edit
        // shows a blank whenever it sits on the minimum, and it starts there.
        edit->setMinimumDate(EmptyDate);
        edit->setSpecialValueText(QStringLiteral(" "));
        edit->setDate(EmptyDate);
        return edit;
    }
    case TFieldKind::Check:
        return new QCheckBox(field.Label, parent);
    case TFieldKind::Combo:
    case TFieldKind::List:
    case TFieldKind::ListIndex: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(field.Kind == TFieldKind::Combo);
        combo->addItems(field.Items);
        // No item is preselected, so an unloaded combo reads as empty text or as index -1.
        combo->setCurrentIndex(-1);
        return combo;
    }
    case TFieldKind::Custom:
        return field.Custom.Create(parent);
    case TFieldKind::Text:
        break;
    }
    return new QLineEdit(parent);
}

// A plain text edit has no length limit of its own: what goes beyond it is taken back just before
// the cursor, where it was typed or pasted.
void LimitLength(QPlainTextEdit* edit, int size)
{
    // Worked example with size 10: text of 8 characters with 5 pasted at position 3 gives 13
    // characters and leaves the cursor at 8. The excess is 3, so positions 5 to 8, the last three
    // pasted characters, are removed. The removal fires textChanged again, which then finds no
    // excess and returns.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, size] {
        const int excess = int(edit->toPlainText().size()) - size;
        if (excess <= 0)
            return;
        QTextCursor cursor = edit->textCursor();
        // When the cursor sits before the excess, for example at position 0, the cut is taken from
        // the end of the text instead, so the selection never starts below zero.
        const int end = cursor.position() >= excess ? cursor.position() : int(edit->toPlainText().size());
        cursor.setPosition(end - excess);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}

// Only text-holding kinds get a limit. An editable combo limits its own line edit, and every other
// kind ignores the size.
void LimitLength(QWidget* control, TFieldKind kind, int size)
{
    switch (kind) {
    case TFieldKind::Text:
    case TFieldKind::Password:
        static_cast<QLineEdit*>(control)->setMaxLength(size);
        return;
    case TFieldKind::Combo:
        static_cast<QComboBox*>(control)->lineEdit()->setMaxLength(size);
        return;
    case TFieldKind::Memo:
        LimitLength(static_cast<QPlainTextEdit*>(control), size);
        return;
    default:
        return;
    }
}

QDate ToDate(const QVariant& value)
{
    // Accepts a date-time, a date, or text whose first ten characters are in year-month-day form.
    // Anything else gives an invalid date.
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

void SetValue(QWidget* control, TFieldKind kind, const QVariant& value)
{
    switch (kind) {
    case TFieldKind::Text:
    case TFieldKind::Password:
        static_cast<QLineEdit*>(control)->setText(value.toString());
        return;
    case TFieldKind::Memo:
        static_cast<QPlainTextEdit*>(control)->setPlainText(value.toString());
        return;
    case TFieldKind::Integer:
        static_cast<QSpinBox*>(control)->setValue(value.toInt());
        return;
    case TFieldKind::Float:
        static_cast<QDoubleSpinBox*>(control)->setValue(value.toDouble());
        return;
    case TFieldKind::Date: {
        const QDate date = ToDate(value);
        // Invalid dates, and dates not after the minimum, all become the blank minimum, so a null
        // value clears the edit.
        static_cast<QDateEdit*>(control)->setDate(date.isValid() && date > EmptyDate ? date : EmptyDate);
        return;
    }
    case TFieldKind::Check:
        static_cast<QCheckBox*>(control)->setChecked(value.toBool());
        return;
    case TFieldKind::Combo:
        static_cast<QComboBox*>(control)->setCurrentText(value.toString());
        return;
    case TFieldKind::List: {
        auto* combo = static_cast<QComboBox*>(control);
        // Text that is not among the items makes findText return -1, which leaves nothing chosen.
        combo->setCurrentIndex(combo->findText(value.toString()));
        return;
    }
    case TFieldKind::ListIndex: {
        auto* combo = static_cast<QComboBox*>(control);
        // A null value, or an index at or past the item count, selects nothing.
        const int index = value.isNull() ? -1 : value.toInt();
        combo->setCurrentIndex(index < combo->count() ? index : -1);
        return;
    }
    case TFieldKind::Custom:
        return;
    }
}

QVariant ValueOf(const QWidget* control, TFieldKind kind)
{
    switch (kind) {
    case TFieldKind::Text:
    case TFieldKind::Password:
        return static_cast<const QLineEdit*>(control)->text();
    case TFieldKind::Memo:
        return static_cast<const QPlainTextEdit*>(control)->toPlainText();
    case TFieldKind::Integer:
        return static_cast<const QSpinBox*>(control)->value();
    case TFieldKind::Float:
        return static_cast<const QDoubleSpinBox*>(control)->value();
    case TFieldKind::Date: {
        const QDate date = static_cast<const QDateEdit*>(control)->date();
        // The blank minimum is written as a null value rather than a date, the reverse of how
        // SetValue turns nulls into the blank.
        return date == EmptyDate ? QVariant() : QVariant(date);
    }
    case TFieldKind::Check:
        return static_cast<const QCheckBox*>(control)->isChecked();
    case TFieldKind::Combo:
    case TFieldKind::List:
        return static_cast<const QComboBox*>(control)->currentText();
    case TFieldKind::ListIndex:
        return static_cast<const QComboBox*>(control)->currentIndex();
    case TFieldKind::Custom:
        break;
    }
    return QVariant();
}

void SetControlReadOnly(QWidget* control, TFieldKind kind, bool readOnly)
{
    switch (kind) {
    case TFieldKind::Text:
    case TFieldKind::Password:
        static_cast<QLineEdit*>(control)->setReadOnly(readOnly);
        return;
    case TFieldKind::Memo:
        static_cast<QPlainTextEdit*>(control)->setReadOnly(readOnly);
        return;
    case TFieldKind::Integer:
    case TFieldKind::Float:
    case TFieldKind::Date:
        // Integer, Float and Date controls all derive from QAbstractSpinBox and share its
        // read-only mode.
        static_cast<QAbstractSpinBox*>(control)->setReadOnly(readOnly);
        return;
    case TFieldKind::Check:
    case TFieldKind::Combo:
    case TFieldKind::List:
    case TFieldKind::ListIndex:
    case TFieldKind::Custom:
        // Check boxes, combo boxes and custom controls are disabled instead, since this code has
        // no read-only switch for them.
        control->setEnabled(!readOnly);
        return;
    }
}

} // namespace

TFormBinder::TFormBinder(QList<TFormField> fields, QString table)
    : FFields(std::move(fields)), FTable(std::move(table))
{
}

// Column overrides Field for the length lookup. A dotted name names its own table: "dept.Name"
// asks for table dept, column Name, while a plain "Name" uses the binder's table. When both Column
// and Field are empty the result is 0, which means no limit.
int TFormBinder::ColumnSize(const TFormField& field) const
{
    const QString column = field.Column.isEmpty() ? field.Field : field.Column;
    const qsizetype dot = column.indexOf(u'.');
    if (dot < 0)
        return column.isEmpty() ? 0 : Db().TextSize(FTable, column);
    return Db().TextSize(column.left(dot), column.mid(dot + 1));
}

QGridLayout* TFormBinder::Build(QWidget* parent, int columns)
{
    auto* grid = new QGridLayout;
    // A columns value below 1 counts as 1. Pair c puts its label in grid column 2c and its control
    // in 2c+1, and only the control columns stretch.
    columns = std::max(columns, 1);
    for (int column = 0; column < columns; ++column)
        grid->setColumnStretch(column * 2 + 1, 1);
    // Rebuilding drops the old control list, so after a second Build the binder refers only to the
    // new controls.
    FControls.clear();
    int row = 0;
    int column = 0;
    for (const TFormField& field : FFields) {
        QWidget* control = CreateControl(field, parent);
        control->setObjectName(field.Name);
        if (field.Width > 0)
            control->setFixedWidth(field.Width);
        if (const int size = ColumnSize(field); size > 0)
            LimitLength(control, field.Kind, size);
        FControls << control;
        const bool wholeRow = field.Kind == TFieldKind::Memo;
        // A memo always starts a fresh row and spans columns*2-1 cells, filling it. With columns 2
        // the memo occupies grid columns 1 to 3, and the next field goes to the following row.
        if (wholeRow && column > 0) {
            ++row;
            column = 0;
        }
        // A check box carries its label as its own text, so its label cell stays empty.
        if (field.Kind != TFieldKind::Check) {
            auto* label = new QLabel(field.Label, parent);
            label->setBuddy(control);
            grid->addWidget(label, row, column * 2, Qt::AlignRight | Qt::AlignVCenter);
        }
        // Fixed-width controls are kept at the left of their cell.
        const Qt::Alignment alignment = field.Width > 0 ? Qt::AlignLeft : Qt::Alignment();
        grid->addWidget(control, row, column * 2 + 1, 1, wholeRow ? columns * 2 - 1 : 1, alignment);
        column = wholeRow ? columns : column + 1;
        if (column >= columns) {
            ++row;
            column = 0;
        }
    }
    return grid;
}

// Searches the built controls one by one by object name. The result is nullptr when no control has
// that name or when Build has not run.
QWidget* TFormBinder::Control(const QString& name) const
{
    for (QWidget* control : FControls) {
        if (control->objectName() == name)
            return control;
    }
    return nullptr;
}

// Controls whose field has an empty Field are skipped, so unbound controls keep whatever they
// show.
void TFormBinder::Load(const TGetter& get)
{
    for (qsizetype i = 0; i < FControls.size(); ++i) {
        if (FFields[i].Kind == TFieldKind::Custom)
            FFields[i].Custom.Load(FControls[i], get);
        else if (!FFields[i].Field.isEmpty())
            SetValue(FControls[i], FFields[i].Kind, get(FFields[i].Field));
    }
}

// Unbound fields are skipped, so the setter never sees them.
void TFormBinder::Store(const TSetter& set) const
{
    for (qsizetype i = 0; i < FControls.size(); ++i) {
        if (FFields[i].Kind == TFieldKind::Custom)
            FFields[i].Custom.Store(FControls[i], set);
        else if (!FFields[i].Field.isEmpty())
            set(FFields[i].Field, ValueOf(FControls[i], FFields[i].Kind));
    }
}

void TFormBinder::Load(const QVariantMap& values)
{
    // When two keys differ only in case, the one later in the map's key order overwrites the
    // other.
    QVariantMap byLowerName;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        byLowerName.insert(it.key().toLower(), it.value());
    Load([&byLowerName](const QString& field) { return byLowerName.value(field.toLower()); });
}

QVariantMap TFormBinder::Values() const
{
    QVariantMap values;
    // Keys keep each field's own spelling rather than a lowercase form.
    Store([&values](const QString& field, const QVariant& value) { values.insert(field, value); });
    return values;
}

void TFormBinder::Clear()
{
    // Unlike Load, Clear also resets unbound controls. It passes a null value, which SetValue
    // turns into empty text, zero, false, the blank date or no selection.
    const TGetter empty = [](const QString&) { return QVariant(); };
    for (qsizetype i = 0; i < FControls.size(); ++i) {
        if (FFields[i].Kind == TFieldKind::Custom)
            FFields[i].Custom.Load(FControls[i], empty);
        else
            SetValue(FControls[i], FFields[i].Kind, QVariant());
    }
}

void TFormBinder::SetReadOnly(bool readOnly)
{
    for (qsizetype i = 0; i < FControls.size(); ++i)
        SetControlReadOnly(FControls[i], FFields[i].Kind, readOnly);
}
