/*
 * A line edit that reads and writes its text as decimals, integers, dates or plain text according
 * to FEditType. It filters typed characters to fit that type, moves the focus on Enter when
 * FTabOnEnter is set, and colours itself while it has the focus. Getters treat blank text as zero
 * or null and throw EConvertError for text that does not parse, and setters write zero as blank
 * text. Dates go through ParseDateTimeText and DecodeDateTime, so the getters and MomentOf accept
 * the same texts.
 */
#include "qxEdit.h"

#include "ConvertError.h"
#include "DataSet.h"

#include <QDateTime>
#include <QKeyEvent>
#include <cmath>

namespace {

bool IsEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A value to write as a moment: dates, moments and their texts; anything else is no moment.
QDateTime MomentOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    default: {
        qint64 moment = 0;
        // Any other type is read through its trimmed text. Text that does not parse gives an
        // invalid QDateTime, which the setters write as blank.
        return ParseDateTimeText(value.toString().trimmed(), moment) ? DecodeDateTime(moment) : QDateTime();
    }
    }
}

} // namespace

TqxEdit::TqxEdit(QWidget* parent) : QLineEdit(parent) {}

double TqxEdit::AsDouble() const
{
    const QString content = text().trimmed();
    if (content.isEmpty())
        return 0;
    bool ok = false;
    const double value = content.toDouble(&ok);
    // Also rejects infinite or NaN results, so only finite numbers are returned.
    if (!ok || !std::isfinite(value))
        throw EConvertError(QStringLiteral("\"%1\" 不是有效的数字.").arg(text()));
    return value;
}

void TqxEdit::SetAsDouble(double value)
{
    // Zero is written as blank, matching AsDouble, which reads blank as 0.
    setText(value == 0 ? QString() : FloatText(value));
}

int TqxEdit::AsInteger() const
{
    const QString content = text().trimmed();
    if (content.isEmpty())
        return 0;
    bool ok = false;
    const int value = content.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("\"%1\" 不是有效的整数.").arg(text()));
    return value;
}

void TqxEdit::SetAsInteger(int value)
{
    setText(value == 0 ? QString() : QString::number(value));
}

QDateTime TqxEdit::ReadMoment() const
{
    qint64 moment = 0;
    // Unlike AsDate and AsDateTime, this throws on blank text too, so those getters check for
    // blank first.
    if (!ParseDateTimeText(text().trimmed(), moment))
        throw EConvertError(QStringLiteral("\"%1\" 不是有效的日期.").arg(text()));
    return DecodeDateTime(moment);
}

QVariant TqxEdit::AsDate() const
{
    // Blank text gives a null QVariant instead of an exception.
    if (text().trimmed().isEmpty())
        return QVariant();
    return ReadMoment().date();
}

void TqxEdit::SetAsDate(const QVariant& value)
{
    const QDateTime moment = MomentOf(value);
    // Only the date is written, in yyyy-MM-dd, and any time part is dropped.
    setText(moment.isValid() ? moment.date().toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

QVariant TqxEdit::AsDateTime() const
{
    if (text().trimmed().isEmpty())
        return QVariant();
    return ReadMoment();
}

void TqxEdit::SetAsDateTime(const QVariant& value)
{
    setText(DateTimeText(MomentOf(value)));
}

QVariant TqxEdit::AsVariant() const
{
    if (text().trimmed().isEmpty())
        return QVariant();
    // The Decimal and Integer cases can throw EConvertError for text that does not parse.
    switch (FEditType) {
    case TEditType::Decimal:
        return AsDouble();
    case TEditType::Integer:
        return AsInteger();
    case TEditType::Text:
        break;
    }
    return text();
}

void TqxEdit::SetAsVariant(const QVariant& value)
{
    // Null clears the box. Other values go through the typed setters, so a Decimal or Integer 0
    // also shows as blank.
    if (value.isNull()) {
        clear();
        return;
    }
    switch (FEditType) {
    case TEditType::Decimal:
        SetAsDouble(value.toDouble());
        break;
    case TEditType::Integer:
        SetAsInteger(value.toInt());
        break;
    case TEditType::Text:
        setText(value.toString());
        break;
    }
}

// Decimal boxes take one "." and not as the first character, and no second leading zero; what is
// selected is about to be replaced, so it does not count.
bool TqxEdit::AcceptsTyped(QChar typed) const
{
    if (FEditType == TEditType::Text)
        return true;
    // Integer boxes take only ASCII digits.
    if (FEditType == TEditType::Integer)
        return IsAsciiDigit(typed);
    QString rest = text();
    int position = cursorPosition();
    if (hasSelectedText()) {
        position = selectionStart();
        // For example, with ".2" selected in "5.2", typing "." sees rest "5" at position 1, so it
        // is accepted.
        rest.remove(position, selectedText().size());
    }
    if (typed == u'.')
        return position > 0 && !rest.contains(u'.');
    if (typed == u'0')
        return rest.contains(u'.') || !rest.startsWith(u'0');
    return IsAsciiDigit(typed);
}

void TqxEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(event) && FTabOnEnter) {
        // Shift+Enter moves the focus back instead of forward.
        focusNextPrevChild(!event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool commandKey = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only single printable characters are filtered, so keys such as Backspace, the arrow keys and
    // Ctrl, Alt or Meta combinations pass through unchanged.
    if (!commandKey && typed.size() == 1 && typed.at(0).isPrint() && !AcceptsTyped(typed.at(0))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TqxEdit::focusInEvent(QFocusEvent* event)
{
    // The FColoured guard means a second focus-in without a focus-out cannot save the coloured
    // palette as the one to restore.
    if (!FColoured) {
        FHadOwnPalette = testAttribute(Qt::WA_SetPalette);
        FLeavePalette = palette();
        QPalette coloured = palette();
        // Read-only boxes get FColorOnReadOnly instead of FColorOnEnter.
        coloured.setColor(QPalette::Base, isReadOnly() ? FColorOnReadOnly : FColorOnEnter);
        setPalette(coloured);
        FColoured = true;
    }
    QLineEdit::focusInEvent(event);
}

void TqxEdit::focusOutEvent(QFocusEvent* event)
{
    if (FColoured) {
        // A widget that had no palette of its own gets an empty palette back, so it takes the
        // inherited colours again.
        setPalette(FHadOwnPalette ? FLeavePalette : QPalette());
        FColoured = false;
    }
    QLineEdit::focusOutEvent(event);
}
