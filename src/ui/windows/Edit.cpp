/*
 * Holds one picked record of a lookup kind in a box whose hidden "..." button calls the picker
 * registered for that kind in a process-wide map. SetKind shows the button and resets the record.
 * Pick hands the picker a copy of the current value and adopts it only on a true answer. Within
 * this file FValue changes only in SetValue, which also sets the text and emits ValueChanged.
 */
#include "Edit.h"

#include <QStyle>
#include <QToolButton>
#include <map>

namespace {

// A function-local static, so the map exists on first use whatever the order of static setup;
// registering a kind again replaces its picker.
std::map<TLookupKind, TLookupPicker>& Pickers()
{
    static std::map<TLookupKind, TLookupPicker> pickers;
    return pickers;
}

} // namespace

TEdit::TEdit(QWidget* parent) : TqxEdit(parent), FPickButton(new QToolButton(this))
{
    FPickButton->setObjectName(QStringLiteral("btnPick"));
    FPickButton->setText(QStringLiteral("..."));
    FPickButton->setCursor(Qt::ArrowCursor);
    FPickButton->setFocusPolicy(Qt::NoFocus);
    FPickButton->hide();
    connect(FPickButton, &QToolButton::clicked, this, [this] { Pick(); });
}

void TEdit::SetPicker(TLookupKind kind, TLookupPicker picker)
{
    Pickers()[kind] = std::move(picker);
}

void TEdit::SetKind(TLookupKind kind)
{
    FKind = kind;
    // Any kind but None makes the box read-only with the button shown; None hides the button and
    // allows typing.
    const bool lookup = kind != TLookupKind::None;
    setReadOnly(lookup);
    FPickButton->setVisible(lookup);
    // Must follow the visibility change, since the text margin depends on whether the button is
    // hidden.
    PlacePickButton();
    Clear();
}

void TEdit::SetValue(const TLookupValue& value)
{
    FValue = value.IsEmpty() ? TLookupValue() : value;
    setText(LookupText(FKind, FValue));
    // Emitted on every call, even when the value is unchanged.
    emit ValueChanged();
}

void TEdit::SetKeyAndName(const QVariant& key, const QString& name, const QString& code)
{
    TLookupValue value;
    value.Key = key;
    value.Name = name;
    value.Code = code;
    SetValue(value);
}

void TEdit::Clear()
{
    SetValue(TLookupValue());
}

bool TEdit::Pick()
{
    const auto picker = Pickers().find(FKind);
    if (picker == Pickers().end() || !picker->second)
        return false;
    // The picker edits a copy, so a cancelled pick leaves FValue untouched.
    TLookupValue value = FValue;
    if (!picker->second(window(), value))
        return false;
    SetValue(value);
    return true;
}

void TEdit::resizeEvent(QResizeEvent* event)
{
    TqxEdit::resizeEvent(event);
    PlacePickButton();
}

// The button fills the right end inside the frame, and the text stops before it.
void TEdit::PlacePickButton()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int side = height() - 2 * frame;
    // Example: a 24-pixel-high box with a 2-pixel frame gets a 20x20 button at x = width - 22, and
    // a right text margin of 20.
    FPickButton->setGeometry(width() - frame - side, frame, side, side);
    setTextMargins(0, 0, FPickButton->isHidden() ? 0 : side, 0);
}
