/*
 * Adds an optional null state to QDateTimeEdit with a child check box drawn inside its frame.
 * IsNull depends on both the tick and whether the box is shown, and every As getter checks it.
 * Setters write through SetQuietly, whose FWriting flag lets the dateTimeChanged handler tell
 * program writes apart from user edits, which tick the box. Toggling the box greys or restores the
 * text through ShowTick and emits CheckedChanged.
 */
#include "qxDateTimePicker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStyle>

TqxDateTimePicker::TqxDateTimePicker(QWidget* parent) : QDateTimeEdit(parent), FCheckbox(new QCheckBox(this))
{
    FCheckbox->setObjectName(QStringLiteral("chkChecked"));
    FCheckbox->setFocusPolicy(Qt::NoFocus);
    // NoFocus keeps the tab order and keyboard input on the date text.
    FCheckbox->hide();
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    // Runs before the handlers are connected, so construction emits no CheckedChanged.
    SetToday();
    connect(FCheckbox, &QCheckBox::toggled, this, [this](bool checked) {
        ShowTick();
        emit CheckedChanged(checked);
    });
    // A date the user picks or types means the date is wanted.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // Program writes happen inside SetQuietly with FWriting set, so only user edits tick the
        // box.
        if (!FWriting)
            FCheckbox->setChecked(true);
    });
    ShowBackground(Qt::white);
}

bool TqxDateTimePicker::ShowCheckbox() const
{
    // Uses isHidden rather than isVisible, so the answer already holds before the widget is shown.
    return !FCheckbox->isHidden();
}

void TqxDateTimePicker::SetShowCheckbox(bool show)
{
    // ShowTick must follow, because showing or hiding the box changes what IsNull returns.
    FCheckbox->setVisible(show);
    PlaceCheckbox();
    ShowTick();
}

bool TqxDateTimePicker::Checked() const
{
    return FCheckbox->isChecked();
}

void TqxDateTimePicker::SetChecked(bool checked)
{
    FCheckbox->setChecked(checked);
}

bool TqxDateTimePicker::IsNull() const
{
    // With the box hidden the value is never null, whatever the tick.
    return ShowCheckbox() && !Checked();
}

QVariant TqxDateTimePicker::AsDate() const
{
    return IsNull() ? QVariant() : QVariant(date());
}

QVariant TqxDateTimePicker::AsTime() const
{
    return IsNull() ? QVariant() : QVariant(time());
}

QVariant TqxDateTimePicker::AsDateTime() const
{
    return IsNull() ? QVariant() : QVariant(dateTime());
}

void TqxDateTimePicker::SetAsDate(const QVariant& value)
{
    if (value.isNull()) {
        SetToday();
        return;
    }
    // A QDateTime value gives up its date part, and any other value goes through toDate. The
    // current time of day is kept.
    const QDate day =
        value.metaType().id() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    SetQuietly(QDateTime(day, time()));
}

void TqxDateTimePicker::SetAsTime(const QVariant& value)
{
    if (value.isNull()) {
        SetToday();
        return;
    }
    const QTime moment =
        value.metaType().id() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
    // The current date is kept and only the time is replaced.
    SetQuietly(QDateTime(date(), moment));
}

void TqxDateTimePicker::SetAsDateTime(const QVariant& value)
{
    if (value.isNull()) {
        SetToday();
        return;
    }
    SetQuietly(value.toDateTime());
}

void TqxDateTimePicker::SetToday()
{
    // Written quietly so the new date does not tick the box, then unticked explicitly in case it
    // was already ticked.
    SetQuietly(QDate::currentDate().startOfDay());
    FCheckbox->setChecked(false);
}

void TqxDateTimePicker::SetQuietly(const QDateTime& moment)
{
    // dateTimeChanged fires synchronously inside setDateTime, so the handler sees FWriting set.
    FWriting = true;
    setDateTime(moment);
    FWriting = false;
}

void TqxDateTimePicker::focusInEvent(QFocusEvent* event)
{
    ShowBackground(QColor(0, 255, 255));
    QDateTimeEdit::focusInEvent(event);
}

void TqxDateTimePicker::focusOutEvent(QFocusEvent* event)
{
    ShowBackground(Qt::white);
    QDateTimeEdit::focusOutEvent(event);
}

void TqxDateTimePicker::resizeEvent(QResizeEvent* event)
{
    QDateTimeEdit::resizeEvent(event);
    // Places the box again for the new height.
    PlaceCheckbox();
}

// The check box sits at the left end inside the frame, and the text starts after it.
void TqxDateTimePicker::PlaceCheckbox()
{
    const QSize box = FCheckbox->sizeHint();
    // The box starts 2 pixels inside the style's frame and is centred vertically. For example, a
    // height of 24 and a box of 16 give a top of 4.
    const int left = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 2;
    FCheckbox->setGeometry(left, (height() - box.height()) / 2, box.width(), box.height());
    // The text is shifted right by the box width plus 2 only while the box is shown.
    lineEdit()->setTextMargins(ShowCheckbox() ? box.width() + 2 : 0, 0, 0, 0);
}

void TqxDateTimePicker::ShowBackground(const QColor& color)
{
    QPalette coloured = palette();
    coloured.setColor(QPalette::Base, color);
    setPalette(coloured);
}

// An unticked date is shown greyed, as no value.
void TqxDateTimePicker::ShowTick()
{
    QPalette text = lineEdit()->palette();
    // A null value takes the Disabled group's text colour from the widget palette; otherwise it
    // takes the Active one.
    text.setColor(QPalette::Text,
                  palette().color(IsNull() ? QPalette::Disabled : QPalette::Active, QPalette::Text));
    lineEdit()->setPalette(text);
}
